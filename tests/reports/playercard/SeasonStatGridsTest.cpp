/*
 * Checks the grids of the statistics page from their bare layout to their place on the page.
 * PrepareStatGrid gives one grid its headings, labels and sizes, BuildStatGrids fills the whole
 * set from a card context, and PlaceStatGrids turns sizes into positions. The filling tests mostly
 * write figures into a SeasonStatCard's stat lines and depth record, then build and compare cells
 * as text. Built grids hold finished text, so a test that changes a figure builds again. The last
 * test fills the grids from a team loaded out of a played league.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/league/PlayedLeague.h"
#include "reports/playercard/SeasonStatCard.h"
#include "reports/playercard/SeasonStatGrids.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

using test::SeasonStatCard;

// Row numbers for Cell in a grid with a heading row. The heading is row 0, so the data rows start
// at 1, although cells.rows holds the data rows alone.
constexpr int kReal = 1;
constexpr int kReplay = 2;
constexpr int kToday = 3;

// The figure cells of a row, column 1 onward, as one list.
std::vector<std::string> Figures(const StatGrid& grid, int row) {
  std::vector<std::string> cells;
  // Column 0 is the row's label and is left out, so the first entry of an expected list stands for
  // column 1.
  for (std::size_t c = 1; c < grid.cells.columns.size(); ++c) cells.push_back(grid.Cell(row, static_cast<int>(c)));
  return cells;
}

// A blank row in the form Figures returns. The count is the grid's columns without the label; a
// wrong count fails the comparison even when the cells are blank.
std::vector<std::string> Empty(std::size_t count) { return std::vector<std::string>(count); }

struct PreparedCase {
  int grid;
  bool wideTab;
  int column;
  // Compared exactly, so leading blanks count.
  const char* heading;
  int width;
};

TEST(SeasonStatGridsTest, HeadingsAndWidthsFollowTheRowUnit) {
  // Row unit 231: a plain column is 2u, narrowed or widened by its heading
  // as read, whatever blank the wide tab puts in front.
  const PreparedCase cases[] = {
      {kPassingStatGrid, false, 0, "Passing", 859},
      {kPassingStatGrid, false, 1, "   Att", 462},
      {kPassingStatGrid, false, 6, " Lg", 370},
      {kPassingStatGrid, false, 12, "TD%", 471},
      {kPassingStatGrid, false, 13, "  Sk", 416},
      {kPassingStatGrid, false, 14, " Rate", 508},
      {kPassingStatGrid, true, 14, "  Rate", 508},
      {kReceivingStatGrid, false, 1, " No", 393},
      {kReceivingStatGrid, true, 1, "  No", 393},
      {kKickingStatGrid, false, 13, "", 231},
      {kKickingStatGrid, true, 13, " ", 231},
      {kKickingStatGrid, false, 3, " XP%", 531},
      {kKickingStatGrid, false, 7, "Avg/A", 578},
      {kPuntingStatGrid, false, 10, "Gross", 578},
      {kDefenseStatGrid, false, 4, "   Stf", 462},
      {kDefenseStatGrid, false, 15, "   Int", 416},
      {kGamesStatGrid, false, 1, "   G", 370},
      {kPlayingTimeStatGrid, false, 0, "Playing Time", 1086},
      {kPlayingTimeStatGrid, false, 1, " Total", 508},
      {kPlayingTimeStatGrid, true, 1, "  Total", 508},
      {kPlayingTimeStatGrid, true, 2, "    %", 462},
      {kUsageStatGrid, false, 2, "    Rep", 693},
      {kGameHighsStatGrid, false, 0, "Game Highs", 1155},
      {kGameHighsStatGrid, false, 1, "", 578},
  };
  // The expected widths are multiples of the unit, rounded: 1.6 x 231 = 369.6 gives 370 for " Lg",
  // and 2.5 x 231 = 577.5 gives 578 for "Gross".
  for (const PreparedCase& c : cases) {
    const StatGrid grid = PrepareStatGrid(c.grid, {kStandardStatRowUnit, c.wideTab});
    const GridColumn& column = grid.cells.columns.at(static_cast<std::size_t>(c.column));
    EXPECT_EQ(column.heading, c.heading) << "grid " << c.grid << " column " << c.column;
    EXPECT_EQ(column.width, c.width) << "grid " << c.grid << " column " << c.column;
  }

  const StatGrid passing = PrepareStatGrid(kPassingStatGrid, {});
  EXPECT_EQ(passing.width, 7037);
  // Four rows of 231, the heading and three data rows, plus 69 make 993.
  EXPECT_EQ(passing.height, 993);
  EXPECT_EQ(passing.cells.rows.size(), 3U);
  EXPECT_EQ(passing.Cell(3, 0), "Today");
  EXPECT_EQ(StatGridMetricsFor(8.25, 14999).rowUnit, kStandardStatRowUnit);
  // The wide tab begins at exactly 15000, so both sides of the limit are tried.
  EXPECT_FALSE(StatGridMetricsFor(8.25, 14999).wideTab);
  EXPECT_TRUE(StatGridMetricsFor(8.25, 15000).wideTab);
}

TEST(SeasonStatGridsTest, LinePlayGridHasNoHeadingRowAndKeepsItsWidths) {
  const StatGrid narrow = PrepareStatGrid(kLinePlayStatGrid, {});
  // Without a heading row, Cell counts from the first data row: row 0 is already "Penalties" and
  // row 7 is the last of the eight.
  EXPECT_FALSE(narrow.headingRow);
  ASSERT_EQ(narrow.cells.rows.size(), 8U);
  EXPECT_EQ(narrow.Cell(0, 0), "Penalties");
  EXPECT_EQ(narrow.Cell(7, 0), "MVP");
  EXPECT_EQ(narrow.cells.columns[0].width, 1502);
  EXPECT_EQ(narrow.cells.columns[1].width, 693);
  // 1502 + 693 + 69 = 2264. The height is 8 x 231 + 69 = 1917, with nothing added for a heading.
  EXPECT_EQ(narrow.width, 2264);
  EXPECT_EQ(narrow.height, 1917);
  // In this grid the wide tab's blank goes in front of the row labels.
  EXPECT_EQ(PrepareStatGrid(kLinePlayStatGrid, {kStandardStatRowUnit, true}).Cell(2, 0), " Sacks Allowed");
}

TEST(SeasonStatGridsTest, PlayerWithoutFiguresShowsLabelsOnly) {
  SeasonStatCard card;
  // The side has games played and the context a game in progress, yet neither may fill a row for a
  // player whose own figures are zero.
  card.side->load.SideGamesPlayed = 4;
  const auto grids = BuildStatGrids(card.Context(true), {});
  for (int g = 0; g < kStatGridCount; ++g) {
    const StatGrid& grid = grids[static_cast<std::size_t>(g)];
    for (const auto& row : grid.cells.rows) {
      EXPECT_FALSE(row[0].empty()) << "grid " << g;
      for (std::size_t c = 1; c < row.size(); ++c) EXPECT_EQ(row[c], "") << "grid " << g << " column " << c;
    }
  }
  EXPECT_EQ(grids[kRushingStatGrid].Cell(0, 0), "Rushing");
  EXPECT_EQ(grids[kRushingStatGrid].cells.fixedBackColor, 0);
}

// The current-game line is filled before each build, so the blank rows come from the context's
// flag alone. With the flag on, 40 yards / 9 carries = 4.44 shows as "4.4".
TEST(SeasonStatGridsTest, TodayRowsOnlyWhileAGameIsPlayed) {
  SeasonStatCard card;
  card.Line(StatsKindCode::CurrentGame).rushingAttempts = 9;
  card.Line(StatsKindCode::CurrentGame).rushingYards = 40;
  card.Line(StatsKindCode::CurrentGame).games = 1;
  EXPECT_EQ(Figures(BuildStatGrids(card.Context(false), {})[kRushingStatGrid], kToday), Empty(7));
  EXPECT_EQ(Figures(BuildStatGrids(card.Context(false), {})[kGamesStatGrid], kToday), Empty(1));
  const auto during = BuildStatGrids(card.Context(true), {});
  EXPECT_EQ(Figures(during[kRushingStatGrid], kToday),
            (std::vector<std::string>{"9", "40", "4.4", "0", "0", "0", "0"}));
  EXPECT_EQ(during[kGamesStatGrid].Cell(kToday, 1), "1");
}

// One nonzero figure of the right kind opens a row, and its other cells then read "0" or "0.0"
// instead of blank. The averages therefore have to cope with a zero divisor, as for 25 rushing
// yards without a carry.
TEST(SeasonStatGridsTest, RunnerPasserAndReceiverRows) {
  SeasonStatCard card;
  PlayerStatLine& real = card.Line(StatsKindCode::RealSeason);
  real.rushingYards = 25;  // no attempts: a row all the same
  real.passAttempts = 300;
  real.completions = 200;
  real.passingYards = 2500;
  real.passingTouchdowns = 20;
  real.interceptionsThrown = 10;
  real.longestPass = 71;
  real.timesSacked = 22;
  real.drops = 2;  // a row without a catch
  PlayerStatLine& replay = card.Line(StatsKindCode::ReplaySeason);
  replay.timesSacked = 3;  // sacked, never threw
  replay.receptions = 4;
  replay.receivingYards = 50;
  replay.passTargets = 7;

  const auto grids = BuildStatGrids(card.Context(), {});
  EXPECT_EQ(Figures(grids[kRushingStatGrid], kReal), (std::vector<std::string>{"0", "25", "0.0", "0", "0", "0", "0"}));
  // The average is per completion, 2500 / 200 = 12.5. The last figure agrees with the NFL passer
  // rating: (66.67 - 30) x 0.05 = 1.833, (8.333 - 3) x 0.25 = 1.333, 6.667 x 0.2 = 1.333 and 2.375
  // - 3.333 x 0.25 = 1.542 add up to 6.042, and 6.042 / 6 x 100 = 100.7.
  EXPECT_EQ(Figures(grids[kPassingStatGrid], kReal),
            (std::vector<std::string>{"300", "200", "66.7", "2500", "12.5", "71", "0", "0", "10", "3.3", "20", "6.7",
                                      "22", "100.7"}));
  EXPECT_EQ(Figures(grids[kPassingStatGrid], kReplay),
            (std::vector<std::string>{"0", "0", "0.0", "0", "0.0", "0", "0", "0", "0", "0.0", "0", "0.0", "3", "0.0"}));
  EXPECT_EQ(Figures(grids[kReceivingStatGrid], kReal),
            (std::vector<std::string>{"0", "2", "0", "0", "0", "0.0", "0", "0", "0", "0"}));
  EXPECT_EQ(Figures(grids[kReceivingStatGrid], kReplay),
            (std::vector<std::string>{"4", "0", "7", "0", "50", "12.5", "0", "0", "0", "0"}));
}

TEST(SeasonStatGridsTest, ReturnPuntingAndFumbleRows) {
  SeasonStatCard card;
  PlayerStatLine& real = card.Line(StatsKindCode::RealSeason);
  real.fairCatches = 3;  // fair catches alone open the row
  real.kickReturns = 4;
  real.kickReturnYards = 90;
  real.longestKickReturn = 40;
  real.punts = 10;
  real.puntingYards = 450;
  real.puntTouchbacks = 2;
  real.puntReturnYardsAllowed = 60;
  real.fumblesRecovered = 1;
  PlayerStatLine& replay = card.Line(StatsKindCode::ReplaySeason);
  replay.puntsBlocked = 1;  // blocked, no punt counted

  const auto grids = BuildStatGrids(card.Context(), {});
  EXPECT_EQ(Figures(grids[kPuntReturnStatGrid], kReal), (std::vector<std::string>{"0", "3", "0", "0.0", "0", "0"}));
  EXPECT_EQ(Figures(grids[kKickReturnStatGrid], kReal), (std::vector<std::string>{"4", "90", "22.5", "40", "0"}));
  // The last two figures are net and gross average. Net takes off the return yards and 20 for each
  // touchback: (450 - 60 - 2 x 20) / 10 = 35.0, against 450 / 10 = 45.0.
  EXPECT_EQ(Figures(grids[kPuntingStatGrid], kReal),
            (std::vector<std::string>{"10", "450", "0", "2", "0", "0", "0", "60", "35.0", "45.0"}));
  EXPECT_EQ(Figures(grids[kPuntingStatGrid], kReplay),
            (std::vector<std::string>{"0", "0", "0", "0", "1", "0", "0", "0", "0.0", "0.0"}));
  EXPECT_EQ(Figures(grids[kFumbleStatGrid], kReal), (std::vector<std::string>{"0", "1", "0"}));
}

TEST(SeasonStatGridsTest, KickerShowsDistancesOnlyForTheSetsThatKeepThem) {
  SeasonStatCard card;
  for (StatsKindCode set : {StatsKindCode::RealSeason, StatsKindCode::ReplaySeason, StatsKindCode::CurrentGame}) {
    PlayerStatLine& line = card.Line(set);
    line.extraPointsAttempted = 10;
    line.extraPointsMade = 9;
    line.fieldGoalsAttempted = 8;
    line.fieldGoalsMade = 5;
    line.fieldGoalsAttempted40Plus = 3;
    line.fieldGoalsMade40Plus = 2;
    line.longestFieldGoal = 48;
  }
  PlayerDepthRecord& depth = card.Player().depth;
  // The first element belongs to the replay season and the second to the current game, so 300
  // reaches the "Replay" row and 120 the "Today" row.
  depth.fieldGoalAttemptYards = {300, 120};
  depth.fieldGoalMadeYards = {170, 100};

  const auto grids = BuildStatGrids(card.Context(true), {});
  const StatGrid& kicking = grids[kKickingStatGrid];
  // Columns 7 to 9 stay blank in the real season's row, even though its line has the 40+ counts
  // set. Column 12 is points: 9 + 5 x 3 = 24.
  EXPECT_EQ(Figures(kicking, kReal), (std::vector<std::string>{"9", "10", "90.0", "5", "8", "62.5", "", "", "", "",
                                                               "48", "24", "", "", "", "", ""}));
  // 300 / 8 attempts = 37.5, 170 / 5 made = 34.0, and 2 of 3 from 40 or more = 66.7.
  EXPECT_EQ(Figures(kicking, kReplay), (std::vector<std::string>{"9", "10", "90.0", "5", "8", "62.5", "37.5", "34.0",
                                                                 "66.7", "", "48", "24", "", "", "", "", ""}));
  EXPECT_EQ(kicking.Cell(kToday, 7), "15.0");
  EXPECT_EQ(kicking.Cell(kToday, 9), "66.7");
  EXPECT_EQ(kicking.Cell(0, 9), " 40+");
}

TEST(SeasonStatGridsTest, KickoffsShowInTheReplayRowAlone) {
  SeasonStatCard card;
  PlayerDepthRecord& depth = card.Player().depth;
  // The second elements are nonzero and the first build has a game in progress, so the blank
  // "Today" row shows that the current game's kickoffs are kept out of it.
  depth.kickoffs = {10, 2};
  depth.kickoffFigure = {4, 1};        // touchbacks
  depth.kickoffDistance = {250, 50};   // the receiving team's starting spots
  depth.kickoffsCounted = {6, 1};      // returned
  depth.kickoffYardTotal = {132, 25};  // return yards allowed

  auto grids = BuildStatGrids(card.Context(true), {});
  // Kickoffs fill columns 14 to 17 and leave the kicks at goal blank. The two averages have
  // different divisors: 250 / 10 kickoffs = 25.0, but 132 / 6 returned = 22.0.
  EXPECT_EQ(Figures(grids[kKickingStatGrid], kReplay),
            (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "", "", "", "10", "4", "25.0", "22.0"}));
  EXPECT_EQ(Figures(grids[kKickingStatGrid], kToday), Empty(17));

  // With no return counted, the return average goes blank although its yard total is still 132.
  // The starting spot is divided by all kickoffs and stays 25.0.
  depth.kickoffsCounted = {0, 0};
  grids = BuildStatGrids(card.Context(), {});
  EXPECT_EQ(grids[kKickingStatGrid].Cell(kReplay, 16), "25.0");
  EXPECT_EQ(grids[kKickingStatGrid].Cell(kReplay, 17), "");
}

TEST(SeasonStatGridsTest, DefenderRows) {
  SeasonStatCard card;
  PlayerStatLine& real = card.Line(StatsKindCode::RealSeason);
  real.sacks = 4;  // sacks and forced fumbles alone open no row
  real.forcedFumbles = 1;
  PlayerStatLine& replay = card.Line(StatsKindCode::ReplaySeason);
  replay.tackles = 30;
  replay.sacks = 2;
  replay.interceptions = 2;
  replay.interceptionReturnYards = 35;
  replay.longestInterceptionReturn = 30;
  replay.interceptionReturnTouchdowns = 1;
  PlayerDepthRecord& depth = card.Player().depth;
  depth.blitzes = {8, 0};
  depth.defensivePlays = {0, 0};  // no plays counted: the share reads as nothing
  depth.passesAgainst = {20, 0};
  depth.completionsAllowed = {11, 0};
  depth.missedTackles = {3, 0};

  const auto grids = BuildStatGrids(card.Context(), {});
  EXPECT_EQ(Figures(grids[kDefenseStatGrid], kReal), Empty(19));
  // Column 9 is the share of plays on which he blitzed, ".0" without plays even though 8 blitzes
  // are set. Column 13 is 11 / 20 = 55.0 and column 17 is 35 / 2 = 17.5.
  EXPECT_EQ(Figures(grids[kDefenseStatGrid], kReplay),
            (std::vector<std::string>{"30", "2", "", "", "", "", "3", "8", ".0", "", "20", "11", "55.0", "", "2", "35",
                                      "17.5", "30", "1"}));

  // 6 / 80 is 7.5 percent. With 1200 plays it is 0.5, shown as ".5" because this column drops a
  // zero before the point.
  depth.defensivePlays = {80, 0};
  depth.blitzes = {6, 0};
  EXPECT_EQ(BuildStatGrids(card.Context(), {})[kDefenseStatGrid].Cell(kReplay, 9), "7.5");
  depth.defensivePlays = {1200, 0};
  EXPECT_EQ(BuildStatGrids(card.Context(), {})[kDefenseStatGrid].Cell(kReplay, 9), ".5");
}

// The expected places are worked out from the prepared sizes, so they follow a change in a grid's
// widths; the fixed numbers are the gaps. Several are parts of the unit, rounded: 69 is 0.3 x 231,
// 116 is 0.5, 162 is 0.7 and 393 is 1.7.
TEST(SeasonStatGridsTest, GridsFollowEachOtherOnThePage) {
  constexpr int u = kStandardStatRowUnit;
  std::array<StatGridSize, kStatGridCount> sizes{};
  for (int g = 0; g < kStatGridCount; ++g) {
    // The default metrics use the same row unit that is passed to PlaceStatGrids below; sizes and
    // gaps would not belong together otherwise.
    const StatGrid grid = PrepareStatGrid(g, {});
    sizes[static_cast<std::size_t>(g)] = {grid.width, grid.height};
  }
  const auto size = [&sizes](int g) { return sizes[static_cast<std::size_t>(g)]; };

  // A tall page: the defence grid goes to its foot.
  auto places = PlaceStatGrids(sizes, {120, 150}, 16000, 12000, u);
  // Captures places by reference, so after the second layout is assigned it reads the new
  // positions.
  const auto bottom = [&](int g) { return places[static_cast<std::size_t>(g)].top + size(g).height; };
  EXPECT_EQ(places[kReceivingStatGrid].left, 120 + size(kRushingStatGrid).width + 116);
  EXPECT_EQ(places[kReceivingStatGrid].top, 150);
  EXPECT_EQ(places[kPassingStatGrid].top, bottom(kRushingStatGrid) + 69);
  EXPECT_EQ(places[kKickingStatGrid].top, bottom(kPuntingStatGrid) + 69);
  EXPECT_EQ(places[kFumbleStatGrid].left, 120 + size(kPassingStatGrid).width + 116);
  EXPECT_EQ(places[kDefenseStatGrid].top, 12000 - size(kDefenseStatGrid).height - 393);
  // Placed from the right: the grid's right edge ends 162 short of the page width.
  EXPECT_EQ(places[kLinePlayStatGrid].left, 16000 - size(kLinePlayStatGrid).width - 162);
  EXPECT_EQ(places[kGamesStatGrid].top, 150);
  EXPECT_EQ(places[kPlayingTimeStatGrid].top, places[kPassingStatGrid].top);
  EXPECT_EQ(places[kGameHighsStatGrid].top, bottom(kPlayingTimeStatGrid) + 100);

  // A short one: it follows the kicking grid.
  places = PlaceStatGrids(sizes, {120, 150}, 16000, 6000, u);
  EXPECT_EQ(places[kDefenseStatGrid].top, bottom(kKickingStatGrid) + 69);
}

// Every player of a team that has played a few weeks: the "Replay" row
// holds his replay season. A returned kickoff starts where the return ended,
// a touchback at the 20, so the kicker's starting spots add up to more than
// the yards his kickoffs were returned: the two totals are not read the
// wrong way round.
TEST(SeasonStatGridsTest, PlayedTeamShowsItsReplaySeason) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  // Without a week played the replay figures would be empty and the loop would have little to
  // compare.
  ASSERT_GT(played.played, 0);
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load{played.Folder(),      played.season.rules,      played.season.teams.TeamCities,
                       played.program.parks, played.program.eraTables, played.prompt};
  ASSERT_TRUE(LoadTeam(*side, 1, load));
  int kickers = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    // Slots whose player is not of team 1, the team loaded above, are passed over.
    if (side->players[slot].player.teamNumber != 1) continue;
    PlayerCardContext context{played.program, played.season, played.prompt, *side, 1, slot};
    const auto grids = BuildStatGrids(context, {});
    const PlayerBlock& block = side->players[slot];
    // A player without replay games has a blank cell, not "0".
    const std::string games = block.replaySeason.games == 0 ? "" : std::to_string(block.replaySeason.games);
    EXPECT_EQ(grids[kGamesStatGrid].Cell(kReplay, 1), games) << slot;
    // Checked only with carries: without them the cell may be blank, or "0" if another rushing
    // figure opened the row.
    if (block.replaySeason.rushingAttempts > 0) {
      EXPECT_EQ(grids[kRushingStatGrid].Cell(kReplay, 1), std::to_string(block.replaySeason.rushingAttempts));
    }
    // Must come before the kickoff cells are parsed: they are blank without kickoffs, and stod and
    // stoi throw on an empty string.
    if (block.depth.kickoffs[kSeasonElement] == 0) continue;
    ++kickers;
    const StatGrid& kicking = grids[kKickingStatGrid];
    // Turns the average back into a total: 25.0 over 10 kickoffs gives 250. The shown average is
    // rounded to a tenth, so the total can be off by up to 0.05 for each kickoff.
    const double startTotal = std::stod(kicking.Cell(kReplay, 16)) * std::stoi(kicking.Cell(kReplay, 14));
    const int returned = block.depth.kickoffsCounted[kSeasonElement];
    // Column 17 is blank when no kickoff was returned, so the total is set to zero instead of
    // parsing it.
    const double returnTotal = returned == 0 ? 0 : std::stod(kicking.Cell(kReplay, 17)) * returned;
    EXPECT_GT(startTotal, returnTotal) << slot;
    // Each touchback adds 20 to the starting spots, so 4 of them alone make 80, and the returned
    // kickoffs can only add to that.
    EXPECT_GE(startTotal, 20.0 * std::stoi(kicking.Cell(kReplay, 15))) << slot;
  }
  // Makes sure the kickoff checks ran at least once; a team without a kicker would otherwise pass
  // unchecked.
  EXPECT_GE(kickers, 1);
}

}  // namespace
}  // namespace fb
