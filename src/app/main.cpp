/*
 * Starts the program: it seeds the random numbers, prepares the data folders and shows a window
 * naming the data folder until the event loop ends. The application object comes first because Qt
 * widgets, message boxes included, need it.
 */
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "app/RandomDraw.h"
#include "platform/Paths.h"
#include "platform/ui/QtPrompt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fb::SeedRandomFromClock();

  const fb::DataFolders folders = fb::DataFoldersAt(fb::LocateDataRoot());
  fb::QtPrompt prompt(nullptr);
  // Without its folders the program ends with code 1; a failed file copy further down only
  // informs, and the window still opens.
  if (!fb::CreateDataFolders(folders)) {
    prompt.Inform("The data folders could not be created under " + folders.root.string() + ".", "Football");
    return 1;
  }
  if (!fb::FillProgramFolder(fb::InstalledDataFolder(), folders.program)) {
    prompt.Inform("Some program files could not be copied into " + folders.program.string() + ".", "Football");
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Football"));
  auto* label = new QLabel(QString::fromStdString("Data folder: " + folders.root.string()), &window);
  label->setMargin(24);
  window.setCentralWidget(label);
  window.resize(900, 600);
  window.show();
  return QApplication::exec();
}
