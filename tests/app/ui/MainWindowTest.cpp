/*
 * Drives the real main window on a temporary data root, with fakes at its edges: prompts are
 * scripted, addresses and window class names are recorded, and reports go to a recording
 * presenter. The fixture runs the start-up steps in the program's order and then builds, shows and
 * activates the window. Tests change the shared ProgramState directly and call Activate to make
 * the window take the change in. They then read the outcome from the widgets, the recorders or the
 * disk.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "platform/RecordFile.h"
#include "platform/ui/QtSpeaker.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

class MainWindowRecordingOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override {
    opened.push_back(url.toString().toStdString());
    return true;
  }
  std::vector<std::string> opened;
};

// Notes the window's class name, namespace included, and returns without running it. To the main
// window this looks like a window the user closed at once, so whatever a command does after its
// window runs straight away.
class MainWindowRecordingRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override { shown.push_back(dialog.metaObject()->className()); }
  std::vector<std::string> shown;
};

// Delivers the event directly, so no real pointer has to be over the widget. sendEvent returns
// only after the handler has run, which is why the event can live on the stack.
void SendEnter(QWidget* widget) {
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(widget, &enter);
}

void SendMouseMove(QWidget* widget) {
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 300), QPointF(5, 300), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A first start on an empty data root, as the program runs it.
class MainWindowTest : public ::testing::Test {
 protected:
  // The order matters: the data root variable has to be set before the root is located, the
  // folders have to be known before start-up works in them, and the league has to be loaded before
  // the window is built on it. The final 1 of setenv replaces a value left in the environment.
  MainWindowTest() {
    test::QtApp();
    setenv("FB_DATA_ROOT", root_.Path().c_str(), 1);
    state_.folders = DataFoldersAt(LocateDataRoot());
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, ListSpeechVoices(), prompt_);
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, runner_, &presenter_);
    window_->resize(1200, 800);
    window_->show();
    window_->Activate();
  }
  ~MainWindowTest() override {
    // The window works on the fixture's state and folders, so it goes while these and the
    // environment variable are still in place. Without the explicit reset it would outlive the
    // unsetenv, since members are destroyed after this body.
    window_.reset();
    unsetenv("FB_DATA_ROOT");
  }

  // Collects the enabled entries in menu order, which the expected list of windows relies on.
  // Entries that only open a submenu are left out, as they have no action of their own to test.
  std::vector<QAction*> EnabledCommands() const {
    std::vector<QAction*> out;
    for (const MenuEntry& e : MainMenuEntries()) {
      QAction* a = window_->ActionFor(e.control);
      if (!e.submenu && a->isEnabled()) out.push_back(a);
    }
    return out;
  }

  test::TempFolder root_;
  ProgramState state_;
  League league_;
  // Questions for which a test has scripted nothing are answered No, including those asked during
  // start-up in the constructor.
  ScriptedPrompt prompt_{PromptAnswer::No};
  MainWindowRecordingOpener opener_;
  MainWindowRecordingRunner runner_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, AFreshStartMakesTheDataRootAndShowsEveryCommand) {
  const DataFolders& f = state_.folders;
  for (const fs::path& p : {f.root, f.photos, f.logos, f.stadiums, f.sounds, f.seasons, f.playDiagrams, f.uniforms})
    EXPECT_TRUE(fs::is_directory(p)) << p;
  // The mark is decoded from the bytes on disk, not taken from state_, so a value set only in
  // memory would fail here.
  std::array<std::uint8_t, ProgramSetupRecord::kLength> bytes{};
  ReadRecord(f.program / kProgramSetupFileName, ProgramSetupRecord::kLength, 1, bytes);
  EXPECT_EQ(DecodeRecord<ProgramSetupRecord>(bytes).MediaUnpackedMark, kMediaUnpackedMark);
  ASSERT_FALSE(prompt_.History().empty());
  // The stadium question has to be the last thing start-up asks. The prompt's No then explains why
  // no address was opened.
  EXPECT_EQ(prompt_.History().back().text, kStadiumPackageQuestion);
  EXPECT_TRUE(opener_.opened.empty()) << "answered No";

  for (int i = 0; i < kCommandLabelCount; ++i) {
    const QLabel* label = window_->CommandLabel(i);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), CommandLabels()[static_cast<std::size_t>(i)].caption);
    EXPECT_GT(label->width(), 0);
  }
  EXPECT_EQ(window_->CommandLabel(0)->toolTip(), " Play Scheduled Games ");
  EXPECT_GT(window_->CommandLabel(8)->width(), window_->CommandLabel(0)->width()) << "Encyclopedia is wider than Play";

  const QList<QAction*> top = window_->menuBar()->actions();
  ASSERT_EQ(top.size(), kMainMenuCount);
  for (int m = 0; m < kMainMenuCount; ++m)
    EXPECT_EQ(top[m]->text().toStdString(), kMainMenuCaptions[static_cast<std::size_t>(m)]);
  for (const MenuEntry& e : MainMenuEntries()) {
    QAction* a = window_->ActionFor(e.control);
    ASSERT_NE(a, nullptr) << e.control;
    EXPECT_EQ(a->text().toStdString(), e.caption);
  }
  // The enum value serves as an index into the menu bar, so the order of MainMenu and the order of
  // the menus have to agree.
  const QList<QAction*> help = top[static_cast<int>(MainMenu::Help)]->menu()->actions();
  ASSERT_EQ(help.size(), 3);
  EXPECT_EQ(help[2]->text(), "About");
  EXPECT_GT(state_.layout.ScreenScaleX, 0.3);
}

// Triggers each enabled command and demands a visible trace, then checks the reverse, that a
// command without a window is disabled. The closing list also fixes which window each command
// opens, so a new, removed or reordered menu entry that runs a window has to be reflected there.
TEST_F(MainWindowTest, EveryEnabledCommandOpensSomething) {
  // Taken once before the loop, so a command that changes the enabling does not alter which
  // commands are tried.
  const std::vector<QAction*> enabled = EnabledCommands();
  ASSERT_FALSE(enabled.empty());
  for (QAction* action : enabled) {
    const std::string control = action->objectName().toStdString();
    EXPECT_TRUE(window_->HasCommand(control)) << control;
    // A window opened without waiting shows by itself; it is closed again
    // so that the next command finds the main window free.
    const auto openWindows = [] {
      std::vector<QDialog*> shown;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) shown.push_back(dialog);
      return shown;
    };
    // Adds up the ways a command can show itself: prompts, opened addresses, windows given to the
    // runner, reports shown and dialogs visible by themselves. A command that opens one unwaited
    // dialog, for example, raises the last part from 0 to 1 and so the sum by one.
    const auto seen = [this, &openWindows] {
      return prompt_.History().size() + opener_.opened.size() + runner_.shown.size() +
             static_cast<std::size_t>(presenter_.windowShows) + openWindows().size();
    };
    const std::size_t before = seen();
    // trigger runs the connected command before it returns, so the sum can be taken again
    // immediately. Only growth is required, as one command may both prompt and open a window.
    action->trigger();
    const std::size_t after = seen();
    EXPECT_GT(after, before) << control << " did nothing the user could see";
    for (QDialog* dialog : openWindows()) dialog->close();
  }
  // And nothing without its window is offered.
  for (const MenuEntry& e : MainMenuEntries()) {
    // Submenu entries are skipped because they carry no command and would otherwise be expected to
    // be disabled.
    if (!e.submenu && !window_->HasCommand(e.control)) {
      EXPECT_FALSE(window_->ActionFor(e.control)->isEnabled()) << e.control;
    }
  }

  // One window per line, in menu order, so that each command's window
  // stands on its own line.
  EXPECT_EQ(runner_.shown, (std::vector<std::string>{
                               "fb::PlayoffPictureWindow",
                               "fb::TeamInformationForm",
                               "fb::TeamGraphicsForm",
                               "fb::TeamListForm",
                               "fb::FBLEAGUETOOLS",
                               "fb::ScheduleEditorWindow",
                               "fb::RulesWindow",
                               "fb::FBdraft",
                               "fb::FBDRAFTORDER",
                               "fb::FBDRAFTGENERALMANAGERS",
                               "fb::FBENCYCLOPEDIA",
                               "fb::searchform",
                               "fb::FBEDITRECORDS",
                               "fb::FBEDITRECORDS",
                               "fb::FBLEAGUENOTEBOOK",
                               "fb::GameSetupDialog",
                               "fb::FBInstallSeasonFromZip",
                               "fb::SETUPFORM",
                               "fb::PhraseTableEditor",
                               "fb::StadiumEditor",
                               "fb::TEAMCOMPAREFORM",
                               "fb::FbValidAwards",
                               "fb::TEAMREPORTS",
                               "fb::LEADERFORM",
                               "fb::TEAMCOMPAREFORM",
                               "fb::FBWEEKREPORTS",
                               "fb::FbBoxSearch",
                               "fb::FBGAMELOG",
                               "fb::FBLeagueScoutingReport",
                               "fb::FBTeamRatingsAnalysis",
                               "fb::FBDATABASE",
                               "fb::PlayAnalysisWindow",
                               "fb::FbPlayerResearch",
                               "fb::FBCREATEWEBSITE",
                               "fb::PlayoffPictureWindow",
                               "fb::BACKUPLEAGUEFORM",
                               "fb::IMPORTGAMESFORM",
                               "fb::EXPORTCOACHESFORM",
                               "fb::IMPORTCOACHESFORM",
                               "fb::FBMODEL",
                               "fb::BLANKLEAGUE",
                               "fb::FBCOPYDATABASE",
                               "fb::FBZIPLEAGUEFILES",
                               "fb::FbExportLeagueData",
                               "fb::FbImportTeamColorsNicknamesLogos",
                               "fb::NarratorTranslationEditor",
                               "fb::FBabout",
                           }));
  EXPECT_TRUE(window_->ActionFor("RESUMEmenu")->isEnabled());
  EXPECT_FALSE(window_->ActionFor("InternetChat")->isEnabled()) << "no connection";
  EXPECT_TRUE(window_->ActionFor("InternetDisconnect")->isEnabled());
}

// The two window flags take effect at the next Activate, so each change is followed by one. A game
// window switches off just the entries marked offInGame, while an autoplay window disables whole
// menus and the labels.
TEST_F(MainWindowTest, AGameOrAutoplayWindowSwitchesCommandsOff) {
  state_.windows.gameWindow = true;
  window_->Activate();
  for (const MenuEntry& e : MainMenuEntries()) {
    if (e.offInGame) {
      EXPECT_FALSE(window_->ActionFor(e.control)->isEnabled()) << e.control;
    }
  }
  // Two commands that have to stay usable during a game are named outright, because the loop above
  // looks only at entries marked offInGame.
  EXPECT_TRUE(window_->ActionFor("AboutMenu")->isEnabled());
  EXPECT_TRUE(window_->ActionFor("ReinstallSoundFilesMenu")->isEnabled());
  // The labels are inert: no highlight and no exit.
  SendEnter(window_->CommandLabel(3));
  EXPECT_FALSE(window_->CommandLabelHighlighted(3));
  QTest::mouseClick(window_->CommandLabel(kExitCommandIndex), Qt::LeftButton);
  EXPECT_TRUE(window_->isVisible());

  // The game flag is cleared first so that what follows is the effect of the autoplay flag alone.
  state_.windows.gameWindow = false;
  state_.windows.autoplayWindow = true;
  window_->Activate();
  const QList<QAction*> top = window_->menuBar()->actions();
  for (int m = 0; m < kMainMenuCount; ++m)
    EXPECT_EQ(top[m]->isEnabled(), static_cast<MainMenu>(m) == MainMenu::Help) << m;
  for (int i = 0; i < kCommandLabelCount; ++i) EXPECT_FALSE(window_->CommandLabel(i)->isEnabled()) << i;

  state_.windows.autoplayWindow = false;
  window_->Activate();
  // The list fetched earlier still serves here: the menus are switched on again, not rebuilt.
  for (int m = 0; m < kMainMenuCount; ++m) EXPECT_TRUE(top[m]->isEnabled());
  EXPECT_TRUE(window_->CommandLabel(kExitCommandIndex)->isEnabled());
}

TEST_F(MainWindowTest, AHoveredLabelIsHighlightedUntilTheMouseLeavesForTheWindow) {
  SendEnter(window_->CommandLabel(3));
  EXPECT_TRUE(window_->CommandLabelHighlighted(3));
  // No leave event is sent to label 3. Entering label 5 is by itself enough to move the highlight,
  // so at most one of the two is lit.
  SendEnter(window_->CommandLabel(5));
  EXPECT_TRUE(window_->CommandLabelHighlighted(5));
  EXPECT_FALSE(window_->CommandLabelHighlighted(3));
  // The move goes to the area behind the labels, which is what ends the highlight. Every label is
  // checked, not just the last one entered.
  SendMouseMove(window_->centralWidget());
  for (int i = 0; i < kCommandLabelCount; ++i) EXPECT_FALSE(window_->CommandLabelHighlighted(i));
  SendEnter(window_->CommandLabel(2));
  window_->Activate();
  EXPECT_FALSE(window_->CommandLabelHighlighted(2)) << "activation gives every label its normal look";
}

TEST_F(MainWindowTest, TheSetupLabelOpensTheGamePreferencesAndTheLeaderLinesFollowThem) {
  const int setup = 11;
  // Guards the fixed index: if the labels are reordered, the test stops here instead of clicking
  // some other command.
  ASSERT_EQ(window_->CommandLabel(setup)->text(), "Setup");
  // The leader lines are built from the preferences as saved: a change made
  // behind the window's back is read again after the window closes.
  state_.setup.record.OpeningLeadersChoice = 2;
  // The file now holds 2 while memory is set to 0 on the next line. The runner returns without
  // touching either, so finding 2 afterwards proves that the preferences were read from disk
  // again. Had the window kept its copy, the value would still be 0.
  SaveProgramSetup(state_.setup, prompt_);
  state_.setup.record.OpeningLeadersChoice = 0;
  QTest::mouseClick(window_->CommandLabel(setup), Qt::LeftButton);
  EXPECT_EQ(runner_.shown, (std::vector<std::string>{"fb::GameSetupDialog"}));
  EXPECT_EQ(state_.setup.record.OpeningLeadersChoice, 2);
}

TEST_F(MainWindowTest, TheSeasonChooserSwitchesTheLeague) {
  fs::create_directories(state_.folders.seasons / "2018");
  // The folder was made after the fixture's activation, so the window has to be activated again
  // before the chooser lists it.
  window_->Activate();
  auto* box = window_->findChild<QComboBox*>("OpeningSeasonList");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), "2018");
  box->setCurrentIndex(0);
  // Qt sends activated only for a choice made by the user. Setting the index from code does not
  // send it, so the signal is emitted by hand.
  Q_EMIT box->activated(0);
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), state_.folders.seasons / "2018");
  EXPECT_TRUE(box->isEnabled());
  window_->Activate();
  EXPECT_EQ(box->placeholderText(), "2018");
}

TEST_F(MainWindowTest, ExitAsksWhileAGameIsOpenAndTheCloseBoxCleansEmptyPictures) {
  const fs::path emptyPhoto = state_.folders.photos / "Blank.jpg";
  // Opening and closing the stream without writing leaves a file of zero length, the kind the
  // clean-up looks for.
  std::ofstream(emptyPhoto).close();
  prompt_.ClearHistory();

  state_.GameInProgress = true;
  // The answer has to be queued before close, which asks its question before it returns. No keeps
  // the window open and must also leave the clean-up undone, so the empty photo is still there.
  prompt_.Script(PromptAnswer::No);
  window_->close();
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].title, "Exit");
  EXPECT_TRUE(fs::exists(emptyPhoto));

  prompt_.Script(PromptAnswer::Yes);
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(fs::exists(emptyPhoto)) << "the close box removes empty pictures";
}

// Exit by the label differs from the close box in one respect seen here: the empty photo stays. No
// question is expected because no game is in progress.
TEST_F(MainWindowTest, TheExitLabelEndsAtOnceWithoutTheCleanUp) {
  const fs::path emptyPhoto = state_.folders.photos / "Blank.jpg";
  std::ofstream(emptyPhoto).close();
  prompt_.ClearHistory();
  QTest::mouseClick(window_->CommandLabel(kExitCommandIndex), Qt::LeftButton);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_TRUE(fs::exists(emptyPhoto));
}

}  // namespace
}  // namespace fb
