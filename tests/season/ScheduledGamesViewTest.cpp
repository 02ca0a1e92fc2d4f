// The Scheduled Games window's grids built without a window: the order of a
// week, the status and record texts, the marking commands, the standings'
// ranking and the leader grids, with the ten-minute ticker on and off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/ScheduledGamesView.h"

namespace fb {
namespace {

// Both coaches start as "C", the value the coach commands later change and restore. The numbers
// are narrowed to a byte, so the out-of-range weekday 9 used below still arrives as 9.
ScheduleGame ScheduledGamesViewGame(int week, int weekday, int visitor, int home, const char* status = kGameUnplayed) {
  ScheduleGame g;
  g.Week = static_cast<std::uint8_t>(week);
  g.Weekday = static_cast<std::uint8_t>(weekday);
  g.VisitorTeam = static_cast<std::uint8_t>(visitor);
  g.HomeTeam = static_cast<std::uint8_t>(home);
  g.GameStatus = status;
  g.VisitorCoach = "C";
  g.HomeCoach = "C";
  return g;
}

// Holds the inputs of BuildWeekGrid. The team vectors have kTeamSlotCount + 1 entries so that a
// slot number from 1 up indexes them directly and entry 0 stays idle. Slots past 8 keep an empty
// city.
struct Season {
  Season() {
    cities.assign(kTeamSlotCount + 1, "");
    records.assign(kTeamSlotCount + 1, {});
    zones.assign(kTeamSlotCount + 1, 0);
    for (int t = 1; t <= 8; ++t) cities[static_cast<std::size_t>(t)] = "City" + std::to_string(t);
  }
  // Building a grid can correct weekdays in the games it is given, so this is not const and a test
  // can look at the games afterwards.
  WeekGrid Grid(int week, bool ticker = false) {
    return BuildWeekGrid(games, zones, cities, records, week, ticker, false);
  }

  std::vector<ScheduleGame> games;
  std::vector<std::string> cities;
  std::vector<TeamStanding> records;
  std::vector<int> zones;
};

TEST(ScheduledGamesViewTest, AWeekIsListedByDayThenHomeTimeZone) {
  Season s;
  s.zones[4] = 3;  // a Pacific home team
  s.games = {ScheduledGamesViewGame(2, 2, 1, 2), ScheduledGamesViewGame(2, 1, 3, 4), ScheduledGamesViewGame(2, 5, 5, 6),
             ScheduledGamesViewGame(2, 1, 7, 8), ScheduledGamesViewGame(2, 0, 2, 1), ScheduledGamesViewGame(3, 4, 1, 3),
             ScheduledGamesViewGame(2, 9, 6, 5)};
  // The indexes count from 1, so 3 means s.games[2], the weekday 5 game. The Pacific game, index
  // 2, comes after index 7 although it stands earlier in the schedule, and the week 3 game, index
  // 6, is left out.
  const WeekGrid grid = s.Grid(2);
  // Thursday; Sunday with the undated and out-of-range games (eastern home
  // teams first, in schedule order); the Pacific Sunday game; Monday.
  EXPECT_EQ(grid.gameIndexes, (std::vector<int>{3, 4, 5, 7, 2, 1}));
  EXPECT_EQ(s.games[4].Weekday, 1) << "an undated game becomes a Sunday game";
  EXPECT_EQ(s.games[6].Weekday, 1);
  EXPECT_EQ(grid.rows[0][1], "Thu");
  EXPECT_EQ(grid.rows[5][1], "Mon");
}

TEST(ScheduledGamesViewTest, StatusAndRecordsFollowTheGameAndTheTicker) {
  Season s;
  s.records[1] = {3, 2, 1};
  s.records[2] = {4, 1, 0};
  // The played game carries records of its own, 1-0 and 0-1, which differ from the teams' current
  // 3-2-1 and 4-1, so the rows show which of the two was used.
  ScheduleGame played = ScheduledGamesViewGame(1, 1, 1, 2, kGamePlayed);
  played.ScoreText = "17-10";
  played.ResultDetailMarker = 99;
  played.WinsAfterGame = {1, 0};
  played.LossesAfterGame = {0, 1};
  played.RushingLeaderLine = "Rusher 100";
  s.games = {ScheduledGamesViewGame(1, 1, 1, 2), ScheduledGamesViewGame(1, 1, 1, 2, kGamePlayNext), played};
  WeekGrid grid = s.Grid(1);
  ASSERT_EQ(grid.rows.size(), 3u);
  EXPECT_EQ(grid.rows[0][0], "Unplayed");
  EXPECT_EQ(grid.rows[0][2], "City1 3-2-1");
  // The record is 4-1-0; a tie count of zero is dropped from the text.
  EXPECT_EQ(grid.rows[0][4], "City2 4-1");
  EXPECT_EQ(grid.rows[1][0], "Play Next");
  EXPECT_EQ(grid.rows[2][0], "17-10   ");
  EXPECT_EQ(grid.rows[2][2], "City1 1-0");
  EXPECT_EQ(grid.rows[2][6], "Rusher 100");

  grid = s.Grid(1, true);
  EXPECT_EQ(grid.rows[2][0], "  Played");
  EXPECT_EQ(grid.rows[2][6], std::string(29, '*'));
  EXPECT_EQ(grid.rows[0][6], "") << "only played games are masked";
}

TEST(ScheduledGamesViewTest, MarkingCommandsChangeOnlyTheirGames) {
  Season s;
  s.games = {ScheduledGamesViewGame(1, 1, 1, 2), ScheduledGamesViewGame(1, 1, 3, 4, kGamePlayed),
             ScheduledGamesViewGame(2, 1, 1, 3), ScheduledGamesViewGame(3, 1, 2, 4)};
  // The list holds the places of week 1's games, here 1 and 2. Marking changes statuses and not
  // the order of the games, so one list serves all four commands.
  const std::vector<int> week1 = s.Grid(1).gameIndexes;
  ApplyMarkCommand(s.games, week1, MarkCommand::SelectWeek);
  EXPECT_EQ(s.games[0].GameStatus, kGamePlayNext);
  EXPECT_EQ(s.games[1].GameStatus, kGamePlayed);
  EXPECT_EQ(s.games[2].GameStatus, kGameUnplayed);
  // SelectAll reaches beyond the list it is given, to the games of weeks 2 and 3.
  ApplyMarkCommand(s.games, week1, MarkCommand::SelectAll);
  EXPECT_EQ(s.games[3].GameStatus, kGamePlayNext);
  ApplyMarkCommand(s.games, week1, MarkCommand::DeselectWeek);
  EXPECT_EQ(s.games[0].GameStatus, kGameUnplayed);
  // The week 2 game is not in the list, so it keeps the mark that SelectAll gave it.
  EXPECT_EQ(s.games[2].GameStatus, kGamePlayNext);
  ApplyMarkCommand(s.games, week1, MarkCommand::DeselectAll);
  EXPECT_FALSE(AnyMarked(s.games));
  EXPECT_EQ(FirstOpenWeek(s.games), 1);

  // Team 3 is the visitor in the played game and the home team in the week 2 game, so both sides
  // are searched but one mark is set.
  MarkTeamGames(s.games, 3);
  EXPECT_EQ(s.games[2].GameStatus, kGamePlayNext);
  EXPECT_EQ(s.games[1].GameStatus, kGamePlayed) << "a played game stays played";
  // Team 4 is at home in games 1 and 3. The coach changes on its own side alone, and in the played
  // game too, unlike a mark.
  SetHumanCoach(s.games, 4);
  EXPECT_EQ(s.games[1].HomeCoach, "H");
  EXPECT_EQ(s.games[3].HomeCoach, "H");
  EXPECT_EQ(s.games[3].VisitorCoach, "C");
  SetAllComputerCoaches(s.games);
  EXPECT_EQ(s.games[3].HomeCoach, "C");

  for (ScheduleGame& g : s.games) g.GameStatus = kGamePlayed;
  EXPECT_EQ(FirstOpenWeek(s.games), 3) << "a played season opens on its last week";
  EXPECT_EQ(FirstOpenWeek({}), 1);
}

TEST(ScheduledGamesViewTest, StandingsRankByKeyWithinEachDivision) {
  // The key is the wins plus 1000 times the winning percentage. In 1975 a tie is half a win: 9 +
  // 593.75 = 602.75. In 1965 the tie is left out of the games as well: 9 + 1000 * 9 / 15 = 609.
  EXPECT_DOUBLE_EQ(StandingKey({9, 6, 1}, 1975), 9 + 1000 * 9.5 / 16);
  EXPECT_DOUBLE_EQ(StandingKey({9, 7, 0}, 1975), 571.5);
  EXPECT_DOUBLE_EQ(StandingKey({9, 6, 1}, 1965), 609);
  EXPECT_DOUBLE_EQ(StandingKey({0, 0, 0}, 1975), 0.001);
  // Slots do not run in division order: 9 belongs to division 4 and 17 to division 2. The pairs 8
  // and 9, and 60 and 61, sit on either side of a boundary.
  for (const auto& [slot, division] : std::vector<std::pair<int, int>>{
           {1, 1}, {8, 1}, {9, 4}, {17, 2}, {25, 5}, {33, 3}, {41, 6}, {49, 7}, {60, 7}, {61, 8}, {192, 18}})
    EXPECT_EQ(DivisionOfSlot(slot), division) << slot;

  SeasonSnapshot season;
  season.cities.assign(kTeamSlotCount + 1, "");
  season.records.assign(kTeamSlotCount + 1, {});
  season.rulesYear = 1975;
  for (int t = 1; t <= 4; ++t) season.cities[static_cast<std::size_t>(t)] = "T" + std::to_string(t);
  season.cities[9] = "Other";
  // The keys are 571.5 for T1 and T3, 602.75 for T2 and 0 for T4, so T2 leads and the equal pair
  // falls back to slot order.
  season.records[1] = {9, 7, 0};
  season.records[2] = {9, 6, 1};
  season.records[3] = {9, 7, 0};
  season.records[4] = {0, 30, 0};  // a season longer than 25 games
  season.divisionNames[1] = "East";
  auto grids = BuildStandings(season, 0, false);
  // One heading row and four teams; the assertion stops the test before the loop below could read
  // past the rows.
  ASSERT_GE(grids[0].rows.size(), 5u);
  EXPECT_EQ(grids[0].rows[0][0], "  East");
  EXPECT_EQ(grids[0].rows[0][1], " W");
  std::vector<std::string> order;
  for (std::size_t r = 1; r <= 4; ++r) order.push_back(grids[0].rows[r][0]);
  EXPECT_EQ(order, (std::vector<std::string>{"  T2", "  T1", "  T3", "  T4"}));
  EXPECT_EQ(grids[0].rows[4][2], "30") << "a long season keeps its record";
  EXPECT_EQ(grids[1].rows[0][0], "  Division") << "division 4 has no name";
  EXPECT_EQ(grids[1].rows[1][0], "  Other");

  // The records are unchanged, so T2 would still rank first if the key were used.
  season.ticker = true;
  grids = BuildStandings(season, 0, false);
  EXPECT_EQ(grids[0].rows[1][0], "  T1") << "the ticker keeps slot order";
  EXPECT_EQ(grids[0].rows[1][1], "****");
}

TEST(ScheduledGamesViewTest, LeaderGridsShowTheTopFiveInTheirFormats) {
  LeagueLeadersRecord leaders;
  // Places count from 1 here, while the places of a finished grid count from 0. Element turns
  // category and place into the one index that the three arrays share.
  const auto set = [&](int category, int place, const char* name, int value) {
    const auto e = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, place));
    leaders.Names[e] = name;
    leaders.TeamAbbreviations[e] = "ABC";
    leaders.Values[e] = static_cast<std::int16_t>(value);
  };
  set(0, 1, "Runner", 1234);
  set(5, 1, "Passer", 1015);
  set(19, 1, "Kicker", 88);
  set(0, 6, "Sixth", 500);
  auto grids = BuildLeaderGrids(leaders, false);
  EXPECT_EQ(grids[0].title, "Rushing Yards");
  EXPECT_EQ(grids[0].places[0][0], "Runner");
  EXPECT_EQ(grids[0].places[0][1], "ABC");
  EXPECT_EQ(grids[0].places[0][2], " 1234");
  // This category is stored in tenths: 1015 is shown as 101.5.
  EXPECT_EQ(grids[5].places[0][2], " 101.5");
  // This one also shows a decimal but is stored whole, so 88 becomes 88.0 and not 8.8.
  EXPECT_EQ(grids[19].places[0][2], " 88.0");
  EXPECT_EQ(grids[0].places[1][0], "") << "a place without a figure stays blank";
  EXPECT_EQ(grids[23].title, "Field Goal - Long");
  grids = BuildLeaderGrids(leaders, true);
  EXPECT_EQ(grids[0].places[0][0], std::string(19, '*'));
}

}  // namespace
}  // namespace fb
