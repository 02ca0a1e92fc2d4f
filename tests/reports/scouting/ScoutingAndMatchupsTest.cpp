// Scouting tallies on fixture logs, the league table against one team's,
// the match-up analysis of a prepared game (grades, cover assignment, the
// game left as it was) and the team ratings analysis of a generated league.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/compare/TeamRatingsAnalysis.h"
#include "reports/scouting/MatchupAnalysis.h"
#include "reports/scouting/ScoutingTallies.h"
#include "roster/EffectiveRatings.h"
#include "support/DemoSeason.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

// Offence entries: down, to-go class, field zone, formation, play group,
// pattern, run direction, blowout.
void PutEntry(ScoutingLog& log, int entry, std::array<std::uint8_t, 10> fields) {
  // Entry n starts at n * kEntryLength in the flat entries array. All ten bytes are copied, and
  // fields a caller leaves out of the braces are zero, so an eight-field offence entry ends in two
  // zeros.
  std::copy(fields.begin(), fields.end(), log.entries.begin() + entry * ScoutingLog::kEntryLength);
}

// Two runs and two passes, one third down, one blowout and three plays from formation 1. The
// shares expected in the tests are worked out from these four entries, so a change to one of them
// moves several percentages.
ScoutingLog OffenseFixtureLog() {
  ScoutingLog log;
  PutEntry(log, 0, {1, 5, 1, 1, 2, 0, 0, 0});   // 1st and 10, dive from formation 1
  PutEntry(log, 1, {1, 5, 1, 1, 5, 0, 1, 0});   // sweep left
  PutEntry(log, 2, {3, 3, 2, 4, 22, 2, 0, 0});  // 3rd and 6, short slant from formation 4
  PutEntry(log, 3, {2, 5, 1, 1, 21, 5, 0, 1});  // a blowout screen
  return log;
}

std::string Cell(const ScoutGrid& grid, std::size_t row, std::size_t column) { return grid.at(row)[column]; }

// One log is tallied under several filters. The filter holds down, to-go class, field zone and
// formation, where 0 accepts any value, and the last argument says whether blowout plays count.
TEST(ScoutingTest, OffenceSharesFollowTheFiltersAndTheBlowoutChoice) {
  const ScoutingLog log = OffenseFixtureLog();
  EXPECT_EQ(ScoutUsedCount(log), 4);
  const std::vector<const ScoutingLog*> logs{&log};

  const ScoutGrid all = ScoutTallies(ScoutSide::Offense, logs, {}, true);
  // Fatal on failure, because the cells read below need these rows to exist.
  ASSERT_EQ(all.size(), 99u);
  // Label and share form one padded cell, so the leading spaces are part of what is compared.
  EXPECT_EQ(Cell(all, 0, 1), "     Rushing  50.0");
  EXPECT_EQ(Cell(all, 0, 2), "    Passing  50.0");
  // Run types are shares of the runs, not of all plays: one dive in two runs is 50.0, where a base
  // of four plays would give 25.0. The single sweep to the left gives 50.0 in the same way.
  EXPECT_EQ(Cell(all, 2, 1), "        Dive  50.0");
  EXPECT_EQ(Cell(all, 12, 1), "        Left  50.0");
  EXPECT_EQ(Cell(all, 16, 0), "Total Plays: 4");
  // Three of the four plays come from formation 1, and 3 / 4 is 75.0.
  EXPECT_EQ(Cell(all, 1, 0), "2 WR - 2 RB      75.0");

  // Only entry 2 is a third down, so a single short pass makes up the whole tally.
  const ScoutGrid thirdDown = ScoutTallies(ScoutSide::Offense, logs, {3, 0, 0, 0}, false);
  EXPECT_EQ(Cell(thirdDown, 0, 2), "    Passing 100.0") << "a whole share fills the five characters";
  EXPECT_EQ(Cell(thirdDown, 2, 2), "      Short 100.0");
  // With no runs to divide by, the base is held at 1 and the share comes out as 0 / 1 = 0.0.
  EXPECT_EQ(Cell(thirdDown, 1, 1), "        Draw   0.0") << "no runs: base 1";

  // Entry 3 is the one play with the blowout flag set, so 4 - 1 = 3 plays remain.
  const ScoutGrid noBlowouts = ScoutTallies(ScoutSide::Offense, logs, {}, false);
  EXPECT_EQ(Cell(noBlowouts, 16, 0), "Total Plays: 3");

  // The fixture has no fourth down. A log with calls but no match gives one row with a message,
  // while a log without calls gives no rows, so a reader of the grid must handle both.
  const ScoutGrid none = ScoutTallies(ScoutSide::Offense, logs, {4, 0, 0, 0}, true);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(Cell(none, 0, 0), "No Matching Plays");

  const ScoutingLog empty;
  EXPECT_TRUE(ScoutTallies(ScoutSide::Offense, {&empty}, {}, true).empty()) << "no logged call: an empty grid";
}

TEST(ScoutingTest, DefenceTalliesAverageTheBlitzers) {
  ScoutingLog log;
  // down, to go, zone, formation, call group, coverage, blitzers, key or
  // double, attitude, blowout.
  PutEntry(log, 0, {1, 5, 1, 1, 1, 1, 2, 1, 1, 0});
  // Entries 1 and 2 share call group 3 and coverage 4, which makes the Pass and Man-Normal shares
  // two in four.
  PutEntry(log, 1, {2, 3, 1, 1, 3, 4, 0, 0, 2, 0});
  PutEntry(log, 2, {3, 3, 1, 2, 3, 4, 1, 2, 0, 0});
  PutEntry(log, 3, {3, 3, 1, 2, 2, 7, 0, 0, 0, 0});
  const ScoutGrid grid = ScoutTallies(ScoutSide::Defense, {&log}, {}, true);
  // The blitzer counts are 2, 0, 1 and 0, so two calls of four are blitzes.
  EXPECT_EQ(Cell(grid, 1, 2), "        Blitz%  50.0");
  // The average is taken over blitzing calls alone: (2 + 1) / 2 = 1.5. Over all four calls it
  // would be 0.75.
  EXPECT_EQ(Cell(grid, 2, 2), "  Ave Blitzers   1.5");
  EXPECT_EQ(Cell(grid, 3, 1), "         Pass  50.0");
  EXPECT_EQ(Cell(grid, 11, 1), "   Man-Normal  50.0");
  EXPECT_EQ(Cell(grid, 17, 0), "Total Plays: 4");
  // Second down leaves only entry 1, which sends no blitzer. The cell stays blank instead of
  // dividing by zero.
  const ScoutGrid noBlitz = ScoutTallies(ScoutSide::Defense, {&log}, {2, 0, 0, 0}, true);
  EXPECT_EQ(Cell(noBlitz, 2, 2), "") << "no blitzer: no average";
}

// Plays are pooled over the logs before shares are taken. If shares were averaged team by team,
// the two empty logs would pull each one down to a third.
TEST(ScoutingTest, TheLeagueTableEqualsTheTeamsWhenOneTeamHoldsAllLogs) {
  const ScoutingLog team = OffenseFixtureLog();
  const ScoutingLog empty;
  const ScoutFilter filter{1, 0, 0, 0};
  EXPECT_EQ(ScoutTallies(ScoutSide::Offense, {&empty, &team, &empty}, filter, true),
            ScoutTallies(ScoutSide::Offense, {&team}, filter, true));

  // A fresh league's logs read from its folder: nothing logged anywhere.
  test::DemoSeason fresh(4, 7);
  const LeagueScoutingLogs league = ReadLeagueScoutingLogs(fresh.Folder(), fresh.season.teams.TeamCities);
  EXPECT_EQ(league.listed.size(), 4u);
  // The grid is empty and has no "No Matching Plays" row, since none of the logs holds a call.
  EXPECT_TRUE(ScoutTallies(ScoutSide::Defense, league.Logs(ScoutSide::Defense), {}, true).empty());

  const std::vector<std::string> lines =
      ScoutReportLines("Riverton Scouting Report: Offense", ScoutSide::Offense, filter,
                       ScoutTallies(ScoutSide::Offense, {&team}, filter, true));
  // The filter {1, 0, 0, 0} is spelled out here: 1 reads as 1st and each 0 as Any.
  EXPECT_EQ(lines[2], "Down: 1st     To Go: Any     Yards To Goal: Any     Formation: Any     ");
  // The second cell of the grid's first row starts at character 29, and 12 characters cover its
  // label without the share.
  EXPECT_EQ(lines[4].substr(29, 12), "     Rushing");
}

TEST(MatchupTest, GradesRoundToEvenAndHoldToTheScale) {
  // The halves show the rounding: 6.5 goes down to 6 and 7.5 up to 8, while rounding halves up
  // would make 6.5 a 7. Grades beyond the ends are held to the end words, as with 12 - 3 + 5 = 14
  // and 2 - 9 + 5 = -2.
  const std::pair<double, std::string_view> cases[] = {
      {12 - 3 + 5, "Excellent+"},          {2 - 9 + 5, "Very Poor-"},        {5 - (30.0 - 30) / 4, "Average"},
      {5 - (70.0 - 30) / 4, "Very Poor-"}, {5 + (35 - 34.5) / 4, "Average"}, {5 + (55 - 34.5) / 4, "Excellent+"},
      {5 + (14 - 34.5) / 4, "Very Poor-"}, {6.5, "Above Average"},           {7.5, "Very Good"}};
  for (const auto& [grade, word] : cases) EXPECT_EQ(MatchupGradeWord(grade), word) << grade;
}

TEST(MatchupTest, APreparedGamesMatchUpsLeaveTheGameAsItWas) {
  test::PreparedLeague prepared;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(prepared.LoadFirstSnap(*game));
  PlaySide& offense = game->Side(1);
  PlaySide& defense = game->Side(2);
  // Every receiver catches at 12 and every defender covers at 3.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // With equal ratings throughout, the grade is 12 - 3 + 5 = 14 whichever defender is assigned,
    // so the cover rows can be checked without knowing the pairs.
    offense.players[p].ratings.receivingRating = 12;
    defense.players[p].ratings.passDefenseRating = 3;
  }
  // The defence's run front set so that the average run reads 35.
  auto rated = std::make_unique<PlaySide>(offense);
  FormationRatingContext context;
  context.gameInProgress = true;
  CalculateFormationRatings(*rated, context);
  // A run reads as block - defence + 28. With block B the defence becomes B - 7, and B - (B - 7) +
  // 28 = 35.
  defense.formationRatings.FormationRunDefense[1] = rated->formationRatings.FormationRunBlock[1] + 28 - 35;
  // Copied after the set-up above and before the analysis, so that a difference found later can
  // only come from the analysis.
  const FormationRatings offenseBefore = offense.formationRatings;
  const FormationRatings defenseBefore = defense.formationRatings;

  const MatchupGrids grids = MatchupAnalysis(*game, 1, 1);
  ASSERT_EQ(grids.cover.size(), 7u);
  // Rows 2 to 6 are the five receivers, and the two rows above them are not match-ups.
  for (std::size_t r = 2; r < grids.cover.size(); ++r) {
    // The receiving rating of 12 is printed as 10+.
    EXPECT_NE(grids.cover[r][0].find("(10+) vs "), std::string::npos) << grids.cover[r][0];
    EXPECT_EQ(grids.cover[r][1], "Excellent+");
  }
  // The average run of 35 grades (35 - 34.5) / 4 = 0.125 above the middle, printed as 0.1, and
  // 5.125 rounds to Average.
  EXPECT_EQ(grids.run[1], (std::vector<std::string>{"Average Run", "0.1", "Average"}));
  EXPECT_EQ(grids.zone.size(), 5u);

  EXPECT_EQ(offense.formationRatings.FormationRunBlock, offenseBefore.FormationRunBlock)
      << "the game's side is rated as a copy";
  EXPECT_EQ(offense.formationRatings.FormationPassBlock, offenseBefore.FormationPassBlock);
  EXPECT_EQ(defense.formationRatings.FormationRunDefense, defenseBefore.FormationRunDefense);

  // Each receiver has his own defender.
  CoverSwitches switches;
  const std::vector<MatchupCover> covers = TempCover(offense, 1, defense, 1, switches);
  ASSERT_EQ(covers.size(), 5u);
  std::vector<int> defenders;
  for (const MatchupCover& c : covers) defenders.push_back(c.defender);
  // std::unique only finds equal neighbours, so the slots are sorted first. Sorting also brings a
  // 0, meaning nobody covers, to the front for the last check.
  std::sort(defenders.begin(), defenders.end());
  EXPECT_EQ(std::unique(defenders.begin(), defenders.end()), defenders.end());
  EXPECT_GT(defenders.front(), 0);

  // A blitzing linebacker covers nobody when the defence rotates.
  BySlot<int> blitzers{};
  // Everyone who covered in the first assignment now blitzes, so the second call has to take
  // linebackers and safeties out of cover.
  for (const MatchupCover& c : covers) blitzers[c.defender] = 1;
  switches.rotateWhenBlitzing = true;
  switches.blitzers = &blitzers;
  for (const MatchupCover& c : TempCover(offense, 1, defense, 1, switches)) {
    if (c.defender == 0) continue;
    // Finds the defender's position through his slot in the lineup of formation 1. A player
    // outside that lineup gets an empty position and passes the check below.
    const std::string_view slot = [&] {
      for (int s = 1; s <= kFormationSlotCount; ++s)
        if (defense.defenseLineups[1][s] == c.defender)
          return kFormationTables.defenseSlotPositions[1][static_cast<std::size_t>(s)];
      return std::string_view();
    }();
    // Only linebackers and safeties are barred from covering while they blitz; a blitzer at
    // another position may still be assigned.
    EXPECT_FALSE(blitzers[c.defender] == 1 && (slot == "LB" || slot == "OLB" || slot == "ILB" || slot == "S"));
  }
}

TEST(TeamRatingsAnalysisTest, EveryTeamIsListedAndAClickSortsItsColumn) {
  test::DemoSeason demo(6, 11);
  auto analysis = AnalyseTeamRatings(demo.program, demo.season, demo.prompt);
  ASSERT_TRUE(analysis);
  ASSERT_EQ(analysis->teams.size(), 6u);
  // The last argument is the column to sort by, and 0 keeps the order of analysis->teams, which
  // the row by row comparison relies on.
  const TeamRatingsGrid unsorted = OffenseRatingsGrid(*analysis, 1, 0);
  ASSERT_EQ(unsorted.rows.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(unsorted.rows[i][0], demo.season.teams.TeamCities[analysis->teams[i].slot]);

  const TeamRatingsGrid byRunBlock = OffenseRatingsGrid(*analysis, 1, 1);
  // Sorting is from high to low and ties are allowed. The cells are compared as numbers, because
  // as text "9" would come after "10".
  for (std::size_t i = 1; i < byRunBlock.rows.size(); ++i)
    EXPECT_GE(std::stoi(byRunBlock.rows[i - 1][1]), std::stoi(byRunBlock.rows[i][1]));
  const TeamRatingsGrid byTotal = DefenseRatingsGrid(*analysis, 3, 1);
  ASSERT_EQ(byTotal.headers.size(), 8u);
  for (std::size_t i = 1; i < byTotal.rows.size(); ++i)
    EXPECT_GE(std::stoi(byTotal.rows[i - 1][1]), std::stoi(byTotal.rows[i][1]));
  // Stars: the defence names each player rated above 8.
  for (const auto& row : byTotal.rows) {
    // A team without stars has an empty cell, for which size() - 3 would wrap round and substr
    // would throw.
    if (!row[7].empty()) {
      EXPECT_EQ(row[7].substr(row[7].size() - 3), "   ");
    }
  }
}

}  // namespace
}  // namespace fb
