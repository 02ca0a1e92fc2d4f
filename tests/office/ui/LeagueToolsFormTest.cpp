/*
 * Tests the league tools window on a season that already has played games, so that a reset has
 * results to clear. Tasks are picked through check boxes and lists, and one button carries them
 * out; the tests then read team, roster and schedule data to see the effect. Other cases cover
 * which boxes keep their state between openings, what happens when a question is answered No, and
 * what Cancel leaves for the program to do.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "office/ui/LeagueToolsForm.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class LeagueToolsFormTest : public ::testing::Test {
 protected:
  // The order matters: weeks are marked, games are played, and the season is then opened again, so
  // the tests begin with the results as they stand on disk.
  LeagueToolsFormTest() : demo_(4, 11) {
    test::QtApp();
    demo_.MarkWeeks(1);
    demo_.Play(5);
    demo_.Open();
  }

  // Uses a fatal assertion and so returns void; when it fails, only this helper is left.
  void Show(FBLEAGUETOOLS& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  // The check names the missing control, which findChild alone would not do: it just returns null
  // for a wrong name or type.
  template <class W>
  W* Control(FBLEAGUETOOLS& form, const char* name) {
    W* widget = form.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  test::DemoSeason demo_;
};

TEST_F(LeagueToolsFormTest, TheWindowOpensWithItsListsAndClearedTasks) {
  FBLEAGUETOOLS form(demo_.program, demo_.season, demo_.prompt);
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Tolvane League Tools");
  auto* weeks = Control<QComboBox>(form, "WeeksList");
  // "None" comes first, so an entry's index is its number of weeks: index 20 reads "20 weeks".
  ASSERT_EQ(weeks->count(), 22);
  EXPECT_EQ(weeks->currentIndex(), 0);
  EXPECT_EQ(weeks->itemText(0), "None");
  EXPECT_EQ(weeks->itemText(20), "20 weeks");
  EXPECT_EQ(Control<QComboBox>(form, "FileTypeList")->currentText(), ".jpg");
  EXPECT_FALSE(Control<QPushButton>(form, "DeletePlayoffFolderCommand")->isEnabled());
  EXPECT_EQ(Control<QPushButton>(form, "Command2")->text(), "Reset League &Statistics");

  // "Delete Teams" and the photo names keep their state; the other task
  // boxes start cleared at every opening.
  Control<QCheckBox>(form, "EraseTeamsCheck")->setChecked(true);
  Control<QCheckBox>(form, "LastFirstCheck")->setChecked(true);
  Control<QCheckBox>(form, "RESETCheck")->setChecked(true);
  form.hide();
  // The same window object is shown again, so it is the showing that clears RESETCheck, not a new
  // construction.
  Show(form);
  EXPECT_TRUE(Control<QCheckBox>(form, "EraseTeamsCheck")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(form, "LastFirstCheck")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(form, "RESETCheck")->isChecked());
}

TEST_F(LeagueToolsFormTest, ResetZeroesEveryTeamsResultsAndClosesTheWindow) {
  FBLEAGUETOOLS form(demo_.program, demo_.season, demo_.prompt);
  Show(form);
  const fs::path film = demo_.Folder() / "Game.flm";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // reset has to delete it.
  std::ofstream(film) << "x";
  Control<QCheckBox>(form, "RESETCheck")->setChecked(true);
  QTest::mouseClick(Control<QPushButton>(form, "Command2"), Qt::LeftButton);

  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(fs::exists(film));
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    // Slots without a city have no team, so there is no record to check.
    if (TrimBlanks(demo_.season.teams.TeamCities[t]).empty()) continue;
    const TeamRecord team = ReadTeamRecord(demo_.Folder(), t);
    // The sum of wins, losses and ties is 0 when each of them has been cleared.
    EXPECT_EQ(team.won + team.lost + team.tied, 0) << t;
    EXPECT_EQ(team.seasonTotals, (std::array<std::int16_t, TeamRecord::kSeasonTotalCount>{})) << t;
  }
  for (const ScheduleGame& game : demo_.season.schedule.ScheduleGames) EXPECT_EQ(game.GameStatus, kGameUnplayed);
}

TEST_F(LeagueToolsFormTest, WeeksOffFromTheListRestsThePlayers) {
  // Finds the first slot in use, since slot 1 may be empty.
  int team = 1;
  while (TrimBlanks(demo_.season.teams.TeamCities[team]).empty()) ++team;
  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(demo_.Folder(), team, kSevenRecordRosterFormat, *roster);
  (*roster)[1].player.injuryGames = 5;
  // The injury is written to the roster file before the window opens, because the task works on
  // the files of the league.
  WriteRoster(demo_.Folder(), team, *roster);

  FBLEAGUETOOLS form(demo_.program, demo_.season, demo_.prompt);
  Show(form);
  // Index 3 stands for three weeks. The player was out for 5 games, so 5 - 3 = 2 remain.
  Control<QComboBox>(form, "WeeksList")->setCurrentIndex(3);
  QTest::mouseClick(Control<QPushButton>(form, "Command2"), Qt::LeftButton);

  ReadRoster(demo_.Folder(), team, kSevenRecordRosterFormat, *roster);
  EXPECT_EQ((*roster)[1].player.injuryGames, 2);
}

TEST_F(LeagueToolsFormTest, ADeclinedTaskKeepsTheWindowAndCancelAsksForTheNews) {
  FBLEAGUETOOLS form(demo_.program, demo_.season, demo_.prompt);
  Show(form);
  // The answer must be in place before the click, as the question is asked while the click is
  // handled.
  demo_.prompt.Script(PromptAnswer::No);
  QTest::mouseClick(Control<QPushButton>(form, "Command4"), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].text, "Reset " + demo_.Folder().string() + "/ league files for drafting?");

  // Cleared first, so that finding it true afterwards shows that Cancel set it.
  demo_.program.NewsRebuildPending = false;
  QTest::mouseClick(Control<QPushButton>(form, "Command1"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(demo_.program.NewsRebuildPending);
}

}  // namespace
}  // namespace fb
