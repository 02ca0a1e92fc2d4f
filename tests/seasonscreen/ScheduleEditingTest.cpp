/*
 * Exercises the editing of a schedule held in memory: erasing, exporting, listing, adding games
 * and changing coaches and weekdays. Games are built directly with their status letters, then a
 * function is run and the schedule or the text it returns is compared. Throughout, games with
 * status E stay in the table but are left out of what is saved, exported or listed. Prompts are
 * answered by a script, and their wording is read back from the history.
 */
#include <gtest/gtest.h>

#include "office/CsvGrid.h"
#include "office/ScheduleImport.h"
#include "platform/Prompt.h"
#include "seasonscreen/ScheduleEditing.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The visitor is coached by the computer and the home team by a human unless a test changes it.
// Weekday 0 stands for a game without a date.
ScheduleGame MakeScheduleGame(std::string status, int week, int visitor, int home, std::string score = {},
                              int weekday = 0) {
  ScheduleGame g;
  g.GameStatus = std::move(status);
  g.Week = static_cast<std::uint8_t>(week);
  g.VisitorTeam = static_cast<std::uint8_t>(visitor);
  g.HomeTeam = static_cast<std::uint8_t>(home);
  g.VisitorCoach = "C";
  g.HomeCoach = "H";
  g.ScoreText = std::move(score);
  g.Weekday = static_cast<std::uint8_t>(weekday);
  return g;
}

class ScheduleEditingTest : public testing::Test {
 protected:
  ScheduleEditingTest() {
    cities[1] = "Alton";
    // The comma in this name is what puts the quoting of the export to the test.
    cities[2] = "Washington, DC";
    cities[3] = "Brisk";
    cities[4] = "Corran";
    schedule.Loaded = true;
  }

  TeamCityTable cities;
  Schedule schedule;
  ScriptedPrompt prompt;
};

// Erasing turns a played game back into an unplayed one without its score, but must not bring a
// removed game back. Saving then drops that game, so three games become two on reloading.
TEST_F(ScheduleEditingTest, ErasedScoresKeepRemovedGamesOut) {
  schedule.ScheduleGames = {MakeScheduleGame("P", 1, 1, 2, "21-14"), MakeScheduleGame("E", 1, 3, 4),
                            MakeScheduleGame("U", 2, 2, 1)};
  EraseAllScores(schedule);
  EXPECT_EQ(schedule.ScheduleGames[0].GameStatus, "U");
  EXPECT_EQ(schedule.ScheduleGames[0].ScoreText, "");
  EXPECT_EQ(schedule.ScheduleGames[1].GameStatus, "E");

  test::TempFolder folder;
  ASSERT_TRUE(SaveSchedule(folder.Path(), cities, schedule, prompt));
  Schedule reloaded;
  ASSERT_TRUE(LoadSchedule(folder.Path(), cities, reloaded, prompt));
  ASSERT_EQ(reloaded.ScheduleGameCount(), 2);
  EXPECT_EQ(ScheduleGameCountText(reloaded), " 2 Games");
}

TEST_F(ScheduleEditingTest, ACityWithACommaExportsQuotedAndImportsBack) {
  schedule.ScheduleGames = {MakeScheduleGame("P", 3, 2, 1, "10- 7"), MakeScheduleGame("E", 3, 3, 4),
                            MakeScheduleGame("N", 4, 4, 2)};
  // The removed game gives no row. Only names with a comma are quoted, and lines end in CR LF.
  CsvGrid grid = ScheduleExportGrid(schedule, cities);
  const std::string text = CsvGridText(grid);
  EXPECT_EQ(text, "3,\"Washington, DC\",Alton\r\n4,Corran,\"Washington, DC\"\r\n");

  const CheckedSchedule back = CheckScheduleText(text, "games.csv", cities);
  ASSERT_EQ(back.message, "");
  ASSERT_EQ(back.games.size(), 2u);
  // The quoted name must come back as one field and find its team again; a split at its comma
  // would match no city.
  EXPECT_EQ(back.games[0].VisitorTeam, 2);
  EXPECT_EQ(back.games[1].HomeTeam, 2);
  EXPECT_EQ(back.games[1].Week, 4);
}

TEST_F(ScheduleEditingTest, TheWeekGridGoesFromWednesdayAndGivesUndatedGamesASunday) {
  // Weekdays count from Sunday as 1, and the grid runs 4, 5, 6, 7, 1, 2, 3. Game 3 on day 4
  // therefore comes first, game 2 on day 7 next, and undated game 1, now on day 1, last. Game 4 is
  // removed and does not show.
  schedule.ScheduleGames = {MakeScheduleGame("U", 1, 1, 2, {}, 0), MakeScheduleGame("P", 1, 3, 4, "17-20", 7),
                            MakeScheduleGame("U", 1, 4, 1, {}, 4), MakeScheduleGame("E", 1, 2, 3, {}, 4),
                            MakeScheduleGame("U", 2, 1, 3, {}, 0)};
  const std::vector<WeekGridRow> rows = WeekGridRows(schedule, 1, cities, false);
  ASSERT_EQ(rows.size(), 3u);
  // The number in a row is the game's place in the whole schedule, counted from 1, not its place
  // in the week.
  EXPECT_EQ(rows[0].game, 3);
  EXPECT_EQ(rows[0].day, "Wed");
  EXPECT_EQ(rows[1].game, 2);
  EXPECT_EQ(rows[1].score, "       17-20");
  EXPECT_EQ(rows[2].game, 1);
  EXPECT_EQ(rows[2].day, "Sun");
  EXPECT_EQ(rows[2].visitorCoach, "Computer");
  EXPECT_EQ(rows[2].homeCoach, "Human");
  EXPECT_EQ(schedule.ScheduleGames[4].Weekday, 1) << "every game of the table is dated, not only the week's";
  // With the last argument true the score is withheld and the row says only that the game was
  // played.
  EXPECT_EQ(WeekGridRows(schedule, 1, cities, true)[1].score, "Played");
}

TEST_F(ScheduleEditingTest, ATeamScheduleShowsItsPointsFirstAndStopsAtWeek25) {
  // Rows are ordered by week, so the second game comes first. As visitor in a 7-24 game, team 1
  // has its 7 in front, an @ before the opponent and the opponent's 24 behind; a home game has no
  // @.
  schedule.ScheduleGames = {MakeScheduleGame("P", 2, 1, 3, " 7-24"), MakeScheduleGame("U", 1, 4, 1),
                            MakeScheduleGame("P", 26, 1, 4, "10-3")};
  const std::vector<TeamScheduleRow> rows = TeamScheduleRows(schedule, 1, cities);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].week, 1);
  EXPECT_EQ(rows[0].text, "     Corran   ");
  EXPECT_EQ(rows[1].text, " 7  @Brisk 24");
  EXPECT_EQ(rows[1].score, " 7-24");
}

TEST_F(ScheduleEditingTest, AddingAGameAsksAboutABusyWeekAndRefusesAMissingOrRepeatedTeam) {
  schedule.ScheduleGames = {MakeScheduleGame("U", 5, 1, 3)};
  // The scripted No answers the question about the busy week. A refusal returns 0 and leaves the
  // schedule as it was.
  prompt.Script(PromptAnswer::No);
  EXPECT_EQ(AddScheduleGame(schedule, 5, 1, 4, cities, prompt), 0);
  EXPECT_EQ(prompt.History().back().text, "Alton is already scheduled for week 5. Add another game that week?");
  // Team 0 means that nothing was selected.
  EXPECT_EQ(AddScheduleGame(schedule, 5, 0, 4, cities, prompt), 0);
  EXPECT_EQ(prompt.History().back().text, "You must select both home and road teams!");
  EXPECT_EQ(AddScheduleGame(schedule, 6, 4, 4, cities, prompt), 0);
  EXPECT_EQ(prompt.History().back().text, "Home and Visiting teams must be different!");
  ASSERT_EQ(schedule.ScheduleGameCount(), 1);

  // Neither team plays in week 6, so no question stands in the way, and the result is the new
  // game's number, counted from 1.
  ASSERT_EQ(AddScheduleGame(schedule, 6, 2, 4, cities, prompt), 2);
  const ScheduleGame& added = schedule.ScheduleGames[1];
  EXPECT_EQ(added.GameStatus, "U");
  EXPECT_EQ(added.Week, 6);
  EXPECT_EQ(added.VisitorTeam, 2);
  EXPECT_EQ(added.HomeTeam, 4);
  EXPECT_EQ(added.VisitorCoach + added.HomeCoach, "CC");
  // A new game is undated; the week grid gives such games their Sunday.
  EXPECT_EQ(added.Weekday, 0);
}

TEST_F(ScheduleEditingTest, CoachesAndWeekdaysChangeForTheirGamesOnly) {
  schedule.ScheduleGames = {MakeScheduleGame("U", 1, 1, 2), MakeScheduleGame("U", 2, 3, 1),
                            MakeScheduleGame("U", 2, 3, 4)};
  // The order matters: setting all coaches to the computer after the favourite team would wipe out
  // its human coach, which is set at home and away alike.
  SetAllCoaches(schedule, "C");
  SetFavoriteTeam(schedule, 1);
  EXPECT_EQ(schedule.ScheduleGames[0].VisitorCoach + schedule.ScheduleGames[0].HomeCoach, "HC");
  EXPECT_EQ(schedule.ScheduleGames[1].VisitorCoach + schedule.ScheduleGames[1].HomeCoach, "CH");
  EXPECT_EQ(schedule.ScheduleGames[2].VisitorCoach + schedule.ScheduleGames[2].HomeCoach, "CC");
  std::string odd = "X";
  // A letter other than C or H has no opposite, so it stays and the result is empty.
  EXPECT_EQ(FlipCoach(odd), "");
  EXPECT_EQ(odd, "X");

  SetWeekdays(schedule, 2, 7);
  EXPECT_EQ(schedule.ScheduleGames[0].Weekday, 0);
  EXPECT_EQ(schedule.ScheduleGames[2].Weekday, 7);
  // Week 0 is not a week of its own: the game of week 1, untouched by the call for week 2, is now
  // changed.
  SetWeekdays(schedule, 0, 1);
  EXPECT_EQ(schedule.ScheduleGames[0].Weekday, 1);
}

TEST_F(ScheduleEditingTest, ThePrintedScheduleListsEveryWeekAndSkipsRemovedGames) {
  schedule.ScheduleGames = {MakeScheduleGame("P", 2, 3, 4, "17-20"), MakeScheduleGame("E", 2, 1, 2),
                            MakeScheduleGame("U", 1, 1, 2)};
  const std::vector<std::string> lines = SchedulePrintLines(schedule, cities, "Demo League   ");
  // Two title lines, then three up to the game of week 2, then 49 more: 54 in all, although only
  // two weeks have games to print.
  ASSERT_EQ(lines.size(), 2u + 3u + 49u);
  EXPECT_EQ(lines[0], "Demo League Schedule");
  // Week 1 is printed first although its game is stored last, and blanks hold the place of the
  // missing score.
  EXPECT_EQ(lines[2], " 1  Alton @ Washington, DC       ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], " 2  Brisk @ Corran  17-20");
}

TEST(ConfirmScheduleEditing, AsksOnlyOverPlayedGames) {
  Schedule schedule;
  schedule.ScheduleGames = {MakeScheduleGame("U", 1, 1, 2)};
  // No is the standing answer, so the first call can return true only by not asking; once a game
  // is played, the same answer stops the editing.
  ScriptedPrompt prompt(PromptAnswer::No);
  EXPECT_TRUE(ConfirmScheduleEditing(schedule, prompt));
  EXPECT_TRUE(prompt.History().empty());
  schedule.ScheduleGames[0].GameStatus = "P";
  EXPECT_FALSE(ConfirmScheduleEditing(schedule, prompt));
  EXPECT_EQ(prompt.History().back().kind, PromptKind::Critical);
}

}  // namespace
}  // namespace fb
