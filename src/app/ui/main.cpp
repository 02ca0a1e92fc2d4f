/*
 * Starts the program: a splash picture covers the set-up and loading of state and league, then the
 * main window takes over and the event loop runs until exit. The services are locals of main, and
 * the window is given them on construction.
 */
#include <QApplication>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WebLinks.h"
#include "office/DemoPackage.h"
#include "platform/Paths.h"
#include "platform/ui/QtPrompt.h"
#include "platform/ui/QtSpeaker.h"
#include "store/League.h"
#include "store/ProgramState.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Four tenths of the screen's width: 1920 pixels give a picture of 768 by 247.
  QPixmap splashPicture(static_cast<int>(0.4 * screen.width()), static_cast<int>(0.4 * screen.width() / 3.1));
  splashPicture.fill(QColor(0x1f, 0x4e, 0x2c));
  QSplashScreen splash(splashPicture);
  splash.showMessage("  Loading Tolvane..  ", Qt::AlignCenter, Qt::white);
  splash.show();
  // The event loop is not running yet, so the splash needs this to be painted before loading
  // starts.
  QApplication::processEvents();

  fb::ProgramState state;
  state.folders = fb::DataFoldersAt(fb::LocateDataRoot());
  state.demoPackage = fb::InstalledDemoPackage();
  // The set-up keeps window positions in twips.
  state.screen = fb::ScreenExtent{screen.width() * 15, screen.height() * 15};
  fb::League league;
  fb::QtPrompt prompt(nullptr);

  fb::StartUpInitialize(state, league, prompt);
  fb::StartUpLoad(state, league, fb::ListSpeechVoices(), prompt);

  fb::DesktopUrlOpener opener;
  fb::ModalDialogRunner dialogs;
  // Declared after everything it is handed, the window is destroyed first.
  fb::MainWindow window(state, league, prompt, opener, dialogs);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  window.resize(available.width() * 9 / 10, available.height() * 9 / 10);
  window.show();
  splash.finish(&window);
  // Without a window manager the window may never be told it is active; the
  // first activation must run all the same.
  QTimer::singleShot(0, &window, [&window] {
    if (!window.isActiveWindow()) window.Activate();
  });
  return QApplication::exec();
}
