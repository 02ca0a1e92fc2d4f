// The bracket window on the demo league: seeds chosen in order, "Set
// Pairings" with eight seeds a bracket, the round check, a game's Play and a
// played game's box.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "platform/TextTrim.h"
#include "season/PlayoffBracket.h"
#include "seasonscreen/ScheduleEditing.h"
#include "seasonscreen/ui/PlayoffsWindow.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

class RecordingDialogs final : public DialogRunner {
 public:
  // Returns at once without running the dialog, so a window that opens one cannot block the test.
  void Run(QDialog& dialog) override { shown.push_back(dialog.objectName().toStdString()); }
  std::vector<std::string> shown;
};

class PlayoffsWindowTest : public testing::Test {
 protected:
  PlayoffsWindowTest() {
    test::QtApp();
    // The application object has to exist before this first widget is made, which is why QtApp()
    // comes ahead of it.
    window = std::make_unique<PlayoffsWindow>(ReportContext{demo.program, demo.season, reports, demo.prompt, presenter},
                                              dialogs);
    window->show();
    // Holds the team numbers in city order, counted from 0. The seed lists have a blank entry at
    // 0, so list position p stands for teams[p - 1].
    teams = TeamsByCity(demo.season.teams.TeamCities);
  }

  // Seed s takes the team at list position p (the blank entry is 0).
  void Seed(int seed, int position) { window->ChooseSeed(seed, position); }
  QString City(int position) const {
    return QString::fromStdString(std::string(TrimBlanks(demo.season.teams.TeamCities[teams[position - 1]])));
  }

  // The window works on the objects declared here. It comes after them, so it is destroyed before
  // them.
  test::DemoSeason demo;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  RecordingDialogs dialogs;
  std::unique_ptr<PlayoffsWindow> window;
  std::vector<int> teams;
};

TEST_F(PlayoffsWindowTest, EightSeedsPairOneWithEightAndGameNineWaitsForTheFirstRound) {
  // Seeds 1 and 2 are still open, so seed 3 is refused and its list goes back to showing no
  // choice.
  Seed(3, 5);
  EXPECT_EQ(demo.prompt.History().back().text, kHigherSeedFirst);
  EXPECT_EQ(window->SeedList(3).currentIndex(), -1);
  // Fills both brackets, seed s taking list position s. Seed 16 therefore holds teams[15].
  for (int s = 1; s <= 16; ++s) Seed(s, s);
  Playoffs saved;
  // Loading into a separate record proves that the seeds reached the file and not just the season
  // in memory.
  ASSERT_TRUE(LoadPlayoffs(demo.Folder(), saved, demo.prompt));
  EXPECT_EQ(saved.InUse().PlayoffSeedTeams[16], teams[15]) << "a seed is saved once chosen";

  window->SetPairingsClicked();
  // S1-S8, S4-S5, S2-S7, S3-S6 in games 1 to 4.
  const std::array<std::pair<int, int>, 4> pairs{{{1, 8}, {4, 5}, {2, 7}, {3, 6}}};
  // Games count from 1 and the array from 0, hence g - 1. Position and seed are the same number
  // here, so City(8) is seed 8's city.
  for (int g = 1; g <= 4; ++g) {
    const auto [home, visitor] = pairs[static_cast<std::size_t>(g - 1)];
    EXPECT_EQ(window->HomeLabel(g).text(), " " + City(home)) << g;
    EXPECT_EQ(window->VisitorLabel(g).text(), " " + City(visitor)) << g;
    EXPECT_EQ(window->GameButton(g).text(), "Play");
  }
  EXPECT_EQ(window->GameButton(9).text(), "N/A");
  EXPECT_FALSE(window->GameButton(9).isEnabled());

  // Fills game 9 by hand with seed 1 and seed 4, as if they had won games 1 and 2. With both teams
  // present, only the unfinished first round can be the reason for refusing it. GameClicked is
  // called directly because the button is disabled.
  demo.season.playoffs.InUse().PlayoffHomeTeams[9] = static_cast<std::uint8_t>(teams[0]);
  demo.season.playoffs.InUse().PlayoffVisitorTeams[9] = static_cast<std::uint8_t>(teams[3]);
  window->GameClicked(9);
  EXPECT_EQ(demo.prompt.History().back().text, kPreviousRoundOpen);
  EXPECT_EQ(demo.prompt.History().back().title, "Invalid Selection!");
  EXPECT_TRUE(window->isVisible());

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window->resize(1200, 700);
    QApplication::processEvents();
    window->grab().save(QString::fromStdString((std::filesystem::path(folder) / "playoff-bracket.png").string()));
  }

  // A first-round game needs no earlier results. Choosing it closes the window and leaves its
  // number in GameToPlay for the caller to pick up.
  window->GameClicked(2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->GameToPlay(), 2);
}

TEST_F(PlayoffsWindowTest, APlayedGameShowsBoxAndTellsAMissingBoxScore) {
  // A reference into the season's record, so these changes reach the window without a save or a
  // load.
  PlayoffRecord& r = demo.season.playoffs.InUse();
  // Seeds 1 and 9 are the first of each bracket. Two brackets of eight make 8 + 4 + 2 + 1 = 15
  // games, so the two teams meet in game 15, the last one.
  r.PlayoffSeedTeams[1] = static_cast<std::uint8_t>(teams[0]);
  r.PlayoffSeedTeams[9] = static_cast<std::uint8_t>(teams[1]);
  r.PlayoffHomeTeams[15] = static_cast<std::uint8_t>(teams[0]);
  r.PlayoffVisitorTeams[15] = static_cast<std::uint8_t>(teams[1]);
  r.PlayoffWinners[15] = static_cast<std::uint8_t>(teams[1]);
  // A winner is already recorded, so asking for new pairings brings the message that the playoffs
  // have started.
  window->SetPairingsClicked();
  EXPECT_EQ(demo.prompt.History().back().text, kPlayoffsStarted);

  // Shown again, as after a game: a 0-0 game with its winner counts as
  // played.
  window->hide();
  // The window has to be hidden first, since show() on a visible window would not show it anew and
  // the buttons would not be filled again.
  window->show();
  EXPECT_EQ(window->GameButton(15).text(), "Box");
  EXPECT_EQ(window->VisitorLabel(15).text(), " " + City(2) + " 0");
  // The winner alone makes the game count as played, but no box score was stored for it, so the
  // click ends in a message. GameToPlay stays 0, meaning no game was chosen.
  window->GameClicked(15);
  EXPECT_EQ(demo.prompt.History().back().text, kNoBoxScore);
  EXPECT_EQ(window->GameToPlay(), 0);
}

}  // namespace
}  // namespace fb
