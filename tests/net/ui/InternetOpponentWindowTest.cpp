// "Select a team for your internet opponent.": the side handed to the
// caller makes both sides a person's, and the caller is sent the game and
// the meters; Decline hands no side.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "net/NetFraming.h"
#include "net/session/HostGameSession.h"
#include "net/ui/InternetOpponentWindow.h"
#include "platform/Paths.h"
#include "support/DemoSeason.h"
#include "support/FixtureGame.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// One session and one game serve all three button cases in turn, with Decline last, so the loop
// has to clear whatever a case reads back before the window opens again.
TEST(InternetOpponentWindowTest, TheSideChosenIsTheOpponentsAndTheGameGoesToIt) {
  test::QtApp();
  auto game = test::MakeFixtureGame();
  // Both names are padded with blanks to 15 characters; the button texts checked below end right
  // after the name, so the window has to trim them.
  game->Side(1).team.city = "Harbor City    ";
  game->Side(2).team.city = "Millbrook      ";
  // Indexes 1 and 2 are the two sides. Both start as 'C', so the 'H' expected later for both can't
  // come from the starting values.
  game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  ProgramState program;
  program.InternetHost = true;
  std::vector<std::string> sent;
  // The session's sender is a plain function, so its messages land in a vector with no socket
  // involved and their order and size can be checked at once.
  HostGameSession session(program, [&](std::string_view message) { sent.emplace_back(message); });
  session.Begin();

  // The object name of the button to click and the side the window should answer with, where 0
  // means that no side was handed over.
  struct Case {
    const char* button;
    int remoteSide;
  };
  for (const Case c : {Case{"Command1", 1}, Case{"Command2", 2}, Case{"DECLINECommand", 0}}) {
    sent.clear();
    // The Decline case expects side 0, yet the case before it leaves 2 here, so both numbers go
    // back to 0 first.
    program.RemoteSide = program.HostSide = 0;
    std::vector<int> chosen;
    InternetOpponentWindow window(
        *game,
        [&](int remoteSide) {
          // Answers are collected in a list, not in one variable, so a second answer given while
          // closing would show: {1} passes, {1, 0} fails.
          chosen.push_back(remoteSide);
          if (remoteSide != 0) session.OpponentChosen(*game, remoteSide, false);
        },
        nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Select a team for your internet opponent.");
    EXPECT_EQ(window.findChild<QLabel*>("MessageLabel")->text(), "Select a team for your internet opponent.");
    EXPECT_EQ(window.VisitorButton()->text(), "Internet Opponent will coach Harbor City");
    EXPECT_EQ(window.HomeButton()->text(), "Internet Opponent will coach Millbrook");
    QTest::mouseClick(window.findChild<QPushButton*>(c.button), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible()) << c.button;
    EXPECT_EQ(chosen, std::vector<int>{c.remoteSide}) << c.button << ": one answer, as the window closes";
    if (c.remoteSide == 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(program.RemoteSide, 0);
      continue;
    }
    EXPECT_EQ(program.RemoteSide, c.remoteSide) << c.button;
    // The host gets the other side: 3 - 1 = 2 when the caller takes the visitors, 3 - 2 = 1 when
    // the caller takes the home team.
    EXPECT_EQ(program.HostSide, 3 - c.remoteSide) << c.button;
    EXPECT_EQ(game->situation.CoachControl[1], 'H');
    EXPECT_EQ(game->situation.CoachControl[2], 'H');
    ASSERT_EQ(sent.size(), 3u) << c.button;
    // The size is that of the whole message, tag included, since the tag is read from the start of
    // the same string.
    EXPECT_EQ(sent[0].size(), 195860u);
    EXPECT_TRUE(FindNetTag(std::string_view(sent[0]).substr(0, kNetTagWidth)) == NetTag::GameComing);
    EXPECT_TRUE(FindNetTag(std::string_view(sent[1]).substr(0, kNetTagWidth)) == NetTag::Meter);
    EXPECT_TRUE(FindNetTag(std::string_view(sent[2]).substr(0, kNetTagWidth)) == NetTag::Scout);
    EXPECT_EQ(sent[2].size(), 120020u);
  }
}

// Reports success without opening anything, so the main window can be driven with no browser.
class InternetOpponentWindowNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

// Returns at once without showing the dialog, so a dialog passed to it can't block the test.
class NoRunner final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

TEST(InternetOpponentWindowTest, AHostsLaunchAsksForTheOpponentsSideBeforeTheSetUp) {
  test::QtApp();
  test::DemoSeason season;
  // Set before LocateDataRoot is called, so that start-up finds the demo league; the final
  // argument replaces a value already in the environment.
  setenv("FB_DATA_ROOT", season.league.Root().c_str(), 1);
  ProgramState state;
  League league;
  ScriptedPrompt prompt{PromptAnswer::No};
  state.folders = DataFoldersAt(LocateDataRoot());
  StartUpInitialize(state, league, prompt);
  StartUpLoad(state, league, {}, prompt);
  ASSERT_TRUE(ChooseSeason(state, league, season.Folder().filename().string(), prompt));
  InternetOpponentWindowNoOpener opener;
  NoRunner runner;
  test::RecordingReportPresenter presenter;
  auto window = std::make_unique<MainWindow>(state, league, prompt, opener, runner, &presenter);
  window->show();
  window->Activate();
  // A session is hosted: the opponent is no caller here, so nothing is sent.
  state.InternetHost = true;

  window->ActionFor("League")->trigger();
  TeamChoiceWindow* choice = window->Launches().TeamChoice();
  ASSERT_NE(choice, nullptr);
  choice->TeamList(1)->setCurrentRow(0);
  choice->TeamList(2)->setCurrentRow(1);
  QTest::mouseClick(choice->PlayButton(), Qt::LeftButton);
  auto* opponent = window->findChild<InternetOpponentWindow*>("FBINTERNETCALL");
  ASSERT_NE(opponent, nullptr);
  ASSERT_TRUE(opponent->isVisible());
  EXPECT_EQ(window->findChild<GameSetupDialog*>(), nullptr) << "the set-up waits for the side";
  EXPECT_TRUE(opponent->HomeButton()->text().startsWith("Internet Opponent will coach "));
  // The picture is taken just when the variable names a folder; a normal run skips both the wait
  // and the file.
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opponent));
    opponent->grab().save(QString::fromStdString((std::filesystem::path(folder) / "internet-opponent.png").string()));
  }
  QTest::mouseClick(opponent->HomeButton(), Qt::LeftButton);
  EXPECT_EQ(state.RemoteSide, 2);
  EXPECT_EQ(state.HostSide, 1);
  auto* setup = window->findChild<GameSetupDialog*>();
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->isVisible());

  state.InternetHost = false;
  state.RemoteSide = state.HostSide = 0;
  // The window goes while the data root is still set and the state it refers to still exists; the
  // variable is then removed so that later tests in the process don't inherit it.
  window.reset();
  unsetenv("FB_DATA_ROOT");
}

}  // namespace
}  // namespace fb
