/*
 * Lays out one page of a team's statistics as numbered, positioned grids: offence, defence,
 * special teams with line play, or injuries. `BuildTeamStatGrids` makes one `StatGridSource` for
 * the first three pages and passes it to functions that each place a grid, add a row per player
 * and, in most cases, a totals line. Grids find their place by looking up earlier ones on the same
 * page, so the order of the calls is part of the layout. Grid numbers start again at 1 on each
 * statistics page.
 */
#include "reports/teamreports/TeamStatGrids.h"

#include <limits>

#include "platform/TextGrid.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

constexpr int kTeamGridNameWidth = 12;
// Season totals this large come from damaged records, and the totals lines
// of passing and rushing are left blank rather than show them.
constexpr int kTeamGridAttemptLimit = 1000;
// Line-play and penalty counts above this come from damaged records.
constexpr int kTeamGridMostLinePlay = 199;
constexpr int kTeamGridInjuryRows = 25;

std::string TeamGridName(const StatGridSource& source, int slot, int width = kTeamGridNameWidth) {
  return NameColumn(source.Side(), slot, width);
}

// Spaces so that the next text begins in 1-based column `column`.
std::string TeamGridUpTo(std::string text, int column) { return PadCut(text, column - 1); }

// Positions arrive as values, so callers have finished reading an earlier grid before the new one
// joins the page. `topRows` is a further offset kept apart from `top`: grids stacked below others
// share the same `top` and differ in `topRows`.
StatGridBox& PlaceTeamGrid(StatPage& page, int number, std::string heading, double left, double top, double width,
                           double topRows = 0) {
  StatGridBox& grid = AddStatGrid(page, number, std::move(heading));
  grid.left = left;
  grid.top = top;
  grid.topRows = topRows;
  grid.width = width;
  return grid;
}

// A number not yet placed falls back to the last grid on the page, and the page must hold at least
// one. Place a grid before anything that is positioned from it.
const StatGridBox& TeamGridNumber(const StatPage& page, int number) {
  for (const StatGridBox& grid : page.grids)
    if (grid.number == number) return grid;
  return page.grids.back();
}

double TeamGridRightEdge(const StatGridBox& grid) { return grid.left + grid.width; }

// --- Offence ---------------------------------------------------------------

void AddTeamPassing(const StatGridSource& source, StatPage& page) {
  // Heading and rows are both padded to column 15, which leaves 14 characters for the title or the
  // name; change one and the other must follow.
  StatGridBox& grid = PlaceTeamGrid(
      page, 1, TeamGridUpTo("Passing", 15) + "Att Cmp    C%  Yds  Avg  Lg  Bd 25  In    I%  TD   TD%  Sk  Rate",
      kStatGridRowLeft, 0.01, 0.67);
  const StatPlayerList& passers = source.lists.PasserList;
  // The player lists are walked from 1 to `count` inclusive, here and in the grids below; element
  // 0 is not read.
  for (int i = 1; i <= passers.count; ++i) {
    const int p = passers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    const double attempts = l.passAttempts;
    // The average is yards per completion, not per attempt: 250 yards on 20 completions in 32
    // attempts give 12.5. The percentages do divide by attempts, so the same line shows 62.5 for
    // completions.
    AddPlayerRow(
        grid,
        TeamGridUpTo(TeamGridName(source, p), 15) +
            StatPassingColumns(l.passAttempts, l.completions, NearestTenth(StatRatio(100.0 * l.completions, attempts)),
                               l.passingYards, NearestTenth(StatRatio(l.passingYards, l.completions)), l.longestPass,
                               l.badPasses, l.completionsOf25Plus, l.interceptionsThrown,
                               NearestTenth(StatRatio(100.0 * l.interceptionsThrown, attempts)), l.passingTouchdowns,
                               NearestTenth(StatRatio(100.0 * l.passingTouchdowns, attempts)), l.timesSacked,
                               ComputePasserRating(l)),
        p);
  }
  const TeamTotals& t = source.totals;
  grid.totalsLine = TeamGridUpTo("", 15);
  // 999 attempts are still printed; from 1000 on the line keeps only its 14 leading blanks.
  if (t.TeamPassAttempts < kTeamGridAttemptLimit) {
    const double attempts = t.TeamPassAttempts;
    // Team ratios are passed on as computed, while the players' percentages and averages above are
    // first taken to the nearest tenth.
    grid.totalsLine += StatPassingColumns(
        t.TeamPassAttempts, t.TeamCompletions, StatRatio(100.0 * t.TeamCompletions, attempts), t.TeamPassYards,
        StatRatio(t.TeamPassYards, t.TeamCompletions), t.TeamLongPass, t.TeamBadPasses, t.TeamLongCompletions,
        t.TeamInterceptionsThrown, StatRatio(100.0 * t.TeamInterceptionsThrown, attempts), t.TeamTouchdownPasses,
        StatRatio(100.0 * t.TeamTouchdownPasses, attempts), t.TeamSacksTaken,
        ComputePasserRating(t.TeamPassAttempts, t.TeamCompletions, t.TeamPassYards, t.TeamTouchdownPasses,
                            t.TeamInterceptionsThrown));
  }
  FloorHeight(grid, 6);
}

void AddTeamRushing(const StatGridSource& source, StatPage& page) {
  StatGridBox& grid =
      PlaceTeamGrid(page, 2, TeamGridUpTo("Rushing", 14) + "Att  Yds  Avg 10  FD Lg TD", kStatGridRowLeft, 0.28, 0.37);
  const StatPlayerList& rushers = source.lists.RusherList;
  for (int i = 1; i <= rushers.count; ++i) {
    const int p = rushers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    // The 12-character name and one blank fill the 13 characters that the heading and the totals
    // line leave before column 14.
    AddPlayerRow(grid,
                 TeamGridName(source, p) + " " +
                     StatRushingColumns(l.rushingAttempts, l.rushingYards,
                                        NearestTenth(StatRatio(l.rushingYards, l.rushingAttempts)), l.runsOf10Plus,
                                        l.rushingFirstDowns, l.longestRun, l.rushingTouchdowns),
                 p);
  }
  const TeamTotals& t = source.totals;
  grid.totalsLine = TeamGridUpTo("", 14);
  // The same limit as for passing, tested on rushing attempts alone, so damage to one total does
  // not blank the other line.
  if (t.TeamRushAttempts < kTeamGridAttemptLimit)
    grid.totalsLine +=
        StatRushingColumns(t.TeamRushAttempts, t.TeamRushYards, StatRatio(t.TeamRushYards, t.TeamRushAttempts),
                           t.TeamRunsOver10, t.TeamRushFirstDowns, t.TeamLongRun, t.TeamRushTDs);
  FloorHeight(grid, 21);
}

void AddTeamReceiving(const StatGridSource& source, StatPage& page) {
  // Rushing must already be on the page, since its right edge and top place this grid. Receiving
  // and Fumbles continue the row: widths 0.37, 0.43 and 0.16 with two gaps of 0.01 take up 0.98.
  const StatGridBox& rushing = TeamGridNumber(page, 2);
  StatGridBox& grid = PlaceTeamGrid(page, 3, TeamGridUpTo("Receiving", 14) + " Rec Dp  Att  Yds  Avg 25  FD Lg TD",
                                    TeamGridRightEdge(rushing) + 0.01, rushing.top, 0.43);
  const StatPlayerList& receivers = source.lists.ReceiverList;
  for (int i = 1; i <= receivers.count; ++i) {
    const int p = receivers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    // The name gets 10 characters instead of 12 and is then padded to column 14, leaving blanks
    // before the first figure.
    AddPlayerRow(grid,
                 TeamGridUpTo(TeamGridName(source, p, 10), 14) +
                     StatReceivingColumns(l.receptions, l.drops, l.passTargets, l.receivingYards, l.receptionsOf25Plus,
                                          l.receivingFirstDowns, l.longestReception, l.receivingTouchdowns),
                 p);
  }
  const TeamTotals& t = source.totals;
  grid.totalsLine =
      TeamGridUpTo("", 14) + StatReceivingColumns(t.TeamReceptions, t.TeamDrops, t.TeamTargets, t.TeamReceivingYards,
                                                  t.TeamReceptionsOver25, t.TeamReceivingFirstDowns,
                                                  t.TeamLongReception, t.TeamReceivingTDs);
  FloorHeight(grid, 21);
}

void AddTeamFumbles(const StatGridSource& source, StatPage& page) {
  const StatGridBox& receiving = TeamGridNumber(page, 3);
  StatGridBox& grid =
      PlaceTeamGrid(page, 4, "Fumbles", TeamGridRightEdge(receiving) + 0.01, TeamGridNumber(page, 2).top, 0.16);
  const StatPlayerList& fumblers = source.lists.FumblerList;
  // Summed from the listed players rather than taken from the team totals, so the totals line
  // agrees with the rows above it.
  long long fumbles = 0;
  for (int i = 1; i <= fumblers.count; ++i) {
    const int p = fumblers.slots[i];
    const int figure = source.Line(p).fumbles;
    fumbles += figure;
    AddPlayerRow(grid, TeamGridName(source, p) + " " + CutFigure(figure, 2), p);
  }
  // 13 blanks stand for the 12-character name and the blank after it, which puts the sum under the
  // players' figures.
  grid.totalsLine = std::string(13, ' ') + CutFigure(fumbles, 2);
  FloorHeight(grid, 21);
}

// --- Defence ---------------------------------------------------------------

struct TeamDefenseGrid {
  const char* heading;
  // Pointers to members let one loop fill all the single-figure grids: this one picks the player
  // list, the next the count to print and add up.
  StatPlayerList StatPlayerLists::*list;
  std::uint8_t PlayerStatLine::*figure;  // null for the interceptions grid
};

// The position in this table gives the grid its number, and numbers 1 and 5 begin the two rows of
// the page. Reordering or inserting entries therefore moves grids as well as renumbering them.
constexpr std::array<TeamDefenseGrid, 8> kTeamDefenseGrids = {{
    {"Tackles", &StatPlayerLists::TacklerList, &PlayerStatLine::tackles},
    {"Sacks", &StatPlayerLists::SackList, &PlayerStatLine::sacks},
    {"Stuffs", &StatPlayerLists::StuffList, &PlayerStatLine::stuffs},
    {"Interceptions No  Yds   Avg  Lg TD", &StatPlayerLists::InterceptionList, nullptr},
    {"Hurries", &StatPlayerLists::HurryList, &PlayerStatLine::hurries},
    {"Forced Fumbles", &StatPlayerLists::ForcedFumbleList, &PlayerStatLine::forcedFumbles},
    {"Fumble Recoveries", &StatPlayerLists::FumbleRecoveryList, &PlayerStatLine::fumblesRecovered},
    {"Deflections", &StatPlayerLists::DeflectionList, &PlayerStatLine::passesDeflected},
}};

// The team's average comes from the summed yards and interceptions, not from the players'
// averages. One player with 2 for 30 yards and another with 1 for 0 give 30 / 3 = 10, where
// averaging 15 and 0 would give 7.5. The longest return starts at 0, so the totals line never
// shows less than that.
void FillTeamInterceptions(const StatGridSource& source, const StatPlayerList& list, StatGridBox& grid) {
  long long interceptions = 0, yards = 0, longest = 0, touchdowns = 0;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    interceptions += l.interceptions;
    yards += l.interceptionReturnYards;
    longest = std::max<long long>(longest, l.longestInterceptionReturn);
    touchdowns += l.interceptionReturnTouchdowns;
    AddPlayerRow(grid,
                 TeamGridName(source, p, 13) + " " + CutFigure(l.interceptions, 2) +
                     StatReturnColumns(l.interceptionReturnYards, StatRatio(l.interceptionReturnYards, l.interceptions),
                                       l.longestInterceptionReturn, l.interceptionReturnTouchdowns),
                 p);
  }
  // 13 blanks and a three-wide count take the same 16 characters as the row's 13-character name,
  // blank and two-wide count, so the return columns line up and the sum gains a digit.
  grid.totalsLine = std::string(13, ' ') + CutFigure(interceptions, 3) +
                    StatReturnColumns(yards, StatRatio(static_cast<double>(yards), static_cast<double>(interceptions)),
                                      longest, touchdowns);
}

void AddTeamDefenseGrids(const StatGridSource& source, StatPage& page) {
  for (std::size_t i = 0; i < kTeamDefenseGrids.size(); ++i) {
    const TeamDefenseGrid& shape = kTeamDefenseGrids[i];
    const int number = static_cast<int>(i) + 1;
    // Grids 1 to 4 form the upper row and 5 to 8 the lower. The others take their left edge from
    // `NextLeftInRow` and their top from the grid before them.
    const bool startsRow = number == 1 || number == 5;
    const double left = startsRow ? kStatGridRowLeft : NextLeftInRow(page);
    // Must be worked out before `PlaceTeamGrid` runs: until then the last grid on the page is the
    // left neighbour, afterwards it would be the new grid itself.
    const double top = number == 1 ? 0.01 : number == 5 ? 0.48 : page.grids.back().top;
    StatGridBox& grid = PlaceTeamGrid(page, number, shape.heading, left, top, shape.figure == nullptr ? 0.32 : 0.17);
    const StatPlayerList& list = source.lists.*shape.list;
    // A null figure marks the interceptions grid, which has several columns, its own totals and a
    // width of 0.32 instead of 0.17. The pointer must not be used to read a player's line in that
    // case.
    if (shape.figure == nullptr) {
      FillTeamInterceptions(source, list, grid);
    } else {
      long long sum = 0;
      for (int k = 1; k <= list.count; ++k) {
        const int p = list.slots[k];
        const int value = source.Line(p).*shape.figure;
        sum += value;
        AddPlayerRow(grid, TeamGridName(source, p) + " " + CutFigure(value, 3), p);
      }
      // 12 blanks and four places equal the row's name, blank and three places, so the sum ends in
      // the same column with room for one more digit.
      grid.totalsLine = std::string(12, ' ') + CutFigure(sum, 4);
    }
    FloorHeight(grid, number <= 4 ? 15 : 11);
  }
}

// --- Special teams and line play ---------------------------------------------

struct TeamReturnSums {
  long long returns = 0;
  // Filled by punt returns only; for kick returns it stays 0 and is not printed.
  long long fairCatches = 0;
  long long yards = 0;
  long long longest = 0;
  long long touchdowns = 0;
};

void AddTeamKickReturns(const StatGridSource& source, StatPage& page) {
  StatGridBox& grid = PlaceTeamGrid(page, 1, "Kick Returns No   Yds   Avg  Lg TD", kStatGridRowLeft, 0.01, 0.32);
  const StatPlayerList& list = source.lists.KickReturnerList;
  TeamReturnSums t;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    AddPlayerRow(grid,
                 TeamGridName(source, p) + " " + CutFigure(l.kickReturns, 3) +
                     StatReturnColumns(l.kickReturnYards, StatRatio(l.kickReturnYards, l.kickReturns),
                                       l.longestKickReturn, l.kickReturnTouchdowns),
                 p);
    // The totals are built from the listed returners as their rows are added, not from the team
    // totals of the source.
    t.returns += l.kickReturns;
    t.yards += l.kickReturnYards;
    t.longest = std::max<long long>(t.longest, l.longestKickReturn);
    t.touchdowns += l.kickReturnTouchdowns;
  }
  // Total yards over total returns, so a player with many returns weighs more than one with a
  // single long one.
  grid.totalsLine = std::string(12, ' ') + CutFigure(t.returns, 3) + " " +
                    StatReturnColumns(t.yards, StatRatio(static_cast<double>(t.yards), static_cast<double>(t.returns)),
                                      t.longest, t.touchdowns);
  FloorHeight(grid, 7);
}

void AddTeamPuntReturns(const StatGridSource& source, StatPage& page) {
  // Stands to the right of Kick Returns, so grid 1 has to be placed first.
  StatGridBox& grid = PlaceTeamGrid(page, 2, "Punt Returns  No FC  Yds   Avg  Lg TD",
                                    TeamGridRightEdge(TeamGridNumber(page, 1)) + 0.01, 0.01, 0.34);
  const StatPlayerList& list = source.lists.PuntReturnerList;
  TeamReturnSums t;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    AddPlayerRow(grid,
                 TeamGridName(source, p) + " " + CutFigure(l.puntReturns, 3) + " " + CutFigure(l.fairCatches, 2) +
                     StatReturnColumns(l.puntReturnYards, StatRatio(l.puntReturnYards, l.puntReturns),
                                       l.longestPuntReturn, l.puntReturnTouchdowns),
                 p);
    t.returns += l.puntReturns;
    t.fairCatches += l.fairCatches;
    t.yards += l.puntReturnYards;
    t.longest = std::max<long long>(t.longest, l.longestPuntReturn);
    t.touchdowns += l.puntReturnTouchdowns;
  }
  // Both sums are three wide: the fair-catch sum takes in the blank that separates the two counts
  // in a row, and the return columns still begin after 19 characters.
  grid.totalsLine = std::string(13, ' ') + CutFigure(t.returns, 3) + CutFigure(t.fairCatches, 3) +
                    StatReturnColumns(t.yards, StatRatio(static_cast<double>(t.yards), static_cast<double>(t.returns)),
                                      t.longest, t.touchdowns);
  FloorHeight(grid, 7);
}

// For the grids that go through every player slot instead of a prepared list; without this test
// players of other teams held in the side would be listed too.
bool TeamGridOnTeam(const StatGridSource& source, int slot) {
  return source.Side().players[slot].player.teamNumber == source.teamNumber;
}

void AddTeamKicking(const StatGridSource& source, StatPage& page) {
  // Hangs 9.5 rows below Kick Returns. Punting is placed 4.5 rows further down at 14 and the
  // line-play grids another 4.5 down at 18.5, so changing this offset moves them all.
  StatGridBox& grid =
      PlaceTeamGrid(page, 3, "Kicking      XPM XPA   XP%  FGM FGA   FG%  Ave/A Ave/G    40+   50+   Lg   Pts",
                    kStatGridRowLeft, 0.01, 0.67, TeamGridNumber(page, 1).topRows + 9.5);
  grid.hasHeader = false;
  const bool replay = source.set == StatsKindCode::ReplaySeason;
  // Rows follow slot order and are not ranked by any figure.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!TeamGridOnTeam(source, p)) continue;
    const PlayerStatLine& l = source.Line(p);
    // One kind of attempt is enough: a player with field goals but no extra points still gets a
    // row.
    if (l.extraPointsAttempted <= 0 && l.fieldGoalsAttempted <= 0) continue;
    AddPlayerRow(grid, TeamGridName(source, p) + StatKickingColumns(l, source.Side().players[p].depth, replay), p);
  }
  FloorHeight(grid, 4);
}

void AddTeamPunting(const StatGridSource& source, StatPage& page) {
  StatGridBox& grid = PlaceTeamGrid(page, 4, "Punting       No   Yds  Lg TB BK 20   Ret  Yds    Net   Gross",
                                    kStatGridRowLeft, 0.01, 0.55, TeamGridNumber(page, 3).topRows + 4.5);
  grid.hasHeader = false;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!TeamGridOnTeam(source, p)) continue;
    const PlayerStatLine& l = source.Line(p);
    // A player without a punt gets no row, so the grid may hold none at all.
    if (l.punts <= 0) continue;
    AddPlayerRow(grid, TeamGridName(source, p) + StatPuntingColumns(l), p);
  }
  FloorHeight(grid, 5);
}

// Serves grids 5 to 7, told apart by the member pointer. Grid 5 starts a new row under Punting,
// and each later one stands beside the number before it, so they must be added in rising order
// after grid 4.
void AddTeamLinePlay(const StatGridSource& source, StatPage& page, int number, const char* heading,
                     std::uint8_t PlayerLineStats::*figure) {
  double left = kStatGridRowLeft;
  double topRows = TeamGridNumber(page, 4).topRows + 4.5;
  if (number > 5) {
    const StatGridBox& before = TeamGridNumber(page, number - 1);
    left = TeamGridRightEdge(before) + 0.01;
    topRows = before.topRows;
  }
  StatGridBox& grid = PlaceTeamGrid(page, number, heading, left, 0.01, 0.16, topRows);
  // Ranking, printing and summing all read the figure through this one function, so they cannot
  // disagree about which count is shown.
  const auto figureOf = [&](int p) { return static_cast<int>(source.Side().players[p].lineStats.*figure); };
  long long total = 0;
  // The total covers only the slots the ranking returns; a player it leaves out adds nothing.
  for (const int p : RankedTeamSlots(source.Side(), source.teamNumber, figureOf, kTeamGridMostLinePlay)) {
    AddPlayerRow(grid, TeamGridName(source, p) + ' ' + CutFigure(figureOf(p), 3), p);
    total += figureOf(p);
  }
  grid.totalsLine = std::string(15, ' ') + CutFigure(total, 4);
  FloorHeight(grid, 10);
}

void AddTeamPenalties(const StatGridSource& source, StatPage& page) {
  const StatGridBox& puntReturns = TeamGridNumber(page, 2);
  // Although numbered 8, this grid belongs to the top row, to the right of Punt Returns, and takes
  // its vertical position from there.
  StatGridBox& grid = PlaceTeamGrid(page, 8, "Penalties", TeamGridRightEdge(puntReturns) + 0.01, puntReturns.top, 0.18,
                                    puntReturns.topRows);
  // The written return type matters: without it the lambda would hand back a copy of the whole
  // record at each call.
  const auto lineOf = [&](int p) -> const PlayerLineStats& { return source.Side().players[p].lineStats; };
  long long penalties = 0;
  long long yards = 0;
  // Ranked by the number of penalties alone; the yards are printed and summed but do not affect
  // the order.
  for (const int p : RankedTeamSlots(
           source.Side(), source.teamNumber, [&](int s) { return static_cast<int>(lineOf(s).penalties); },
           kTeamGridMostLinePlay)) {
    const PlayerLineStats& l = lineOf(p);
    AddPlayerRow(grid, TeamGridName(source, p, 10) + ' ' + CutFigure(l.penalties, 3) + '-' + WholeText(l.penaltyYards),
                 p);
    penalties += l.penalties;
    yards += l.penaltyYards;
  }
  grid.totalsLine = std::string(11, ' ') + CutFigure(penalties, 4) + '-' + WholeText(yards);
  FloorHeight(grid, 10);
}

void AddTeamSnaps(const StatGridSource& source, StatPage& page, int number) {
  const bool offense = number == 9;
  const StatGridBox& punting = TeamGridNumber(page, 4);
  // Offence stands beside Punting and defence beside offence, so grid 9 must be placed before grid
  // 10. The gap between the two is only 0.002: with Punting at 0.55 and both snap grids at 0.21,
  // the row takes up 0.982.
  const double left = offense ? TeamGridRightEdge(punting) + 0.01 : TeamGridRightEdge(TeamGridNumber(page, 9)) + 0.002;
  StatGridBox& grid = PlaceTeamGrid(page, number, offense ? "Snaps-Offense" : "Snaps-Defense", left, punting.top, 0.21,
                                    punting.topRows);
  grid.hasHeader = false;
  // Picks the offensive or defensive plays by the grid being built and reads their season element,
  // for the ranking as well as for the printed count.
  const auto snapsOf = [&](int p) {
    const PlayerDepthRecord& d = source.Side().players[p].depth;
    return static_cast<int>((offense ? d.offensivePlays : d.defensivePlays)[kSeasonElement]);
  };
  // The largest int as the limit means no snap count is too high, unlike the line-play figures
  // with their limit of 199.
  for (const int p : RankedTeamSlots(source.Side(), source.teamNumber, snapsOf, std::numeric_limits<int>::max())) {
    const PlayerRecord& player = source.Side().players[p].player;
    // The position shown matches the grid, so a player with snaps on both sides can appear in each
    // under a different position.
    AddPlayerRow(grid,
                 PadCut(offense ? player.offensePosition : player.defensePosition, 5) + ' ' +
                     TeamGridName(source, p, 11) + ' ' + CutFigure(snapsOf(p), 4),
                 p);
  }
  FloorHeight(grid, 20);
}

// The order of the calls is fixed by the layout: Punting needs Kicking, which needs Kick Returns,
// and the replay grids are positioned from Punting, Punt Returns and one another.
void AddTeamSpecialGrids(const StatGridSource& source, StatPage& page) {
  AddTeamKickReturns(source, page);
  AddTeamPuntReturns(source, page);
  AddTeamKicking(source, page);
  AddTeamPunting(source, page);
  // Line play, penalties and snaps are shown for the replay season only; any other set ends with
  // the four kicking and return grids.
  if (source.set != StatsKindCode::ReplaySeason) return;
  AddTeamLinePlay(source, page, 5, "Big Holes", &PlayerLineStats::bigHoles);
  AddTeamLinePlay(source, page, 6, "Bad Runs", &PlayerLineStats::badRuns);
  AddTeamLinePlay(source, page, 7, "Sacks Allowed", &PlayerLineStats::sacksAllowed);
  AddTeamPenalties(source, page);
  AddTeamSnaps(source, page, 9);
  AddTeamSnaps(source, page, 10);
}

}  // namespace

// Pages 0, 1 and 2 are offence, defence and special teams, and 3 is the injury list. Any other
// number gives a page without grids.
StatPage BuildTeamStatGrids(const PlaySide& side, int teamNumber, StatsKindCode set, int page, bool gameInProgress,
                            bool fatigueRule) {
  StatPage built;
  // Handled before the source is made because injuries depend on neither `teamNumber` nor `set`;
  // the game and fatigue flags, in turn, matter to this page alone.
  if (page == 3) {
    StatGridBox& grid = AddInjuryGrid(InjuryGridInputs{side, gameInProgress, fatigueRule, nullptr}, built);
    FloorHeight(grid, kTeamGridInjuryRows);
    return built;
  }
  if (page < 0 || page > 2) return built;
  // Made once, after the page number is checked, and shared by the page's grids, so they all read
  // the same lists and totals.
  const StatGridSource source = MakeStatGridSource(side, teamNumber, set);
  if (page == 0) {
    AddTeamPassing(source, built);
    AddTeamRushing(source, built);
    AddTeamReceiving(source, built);
    AddTeamFumbles(source, built);
  } else if (page == 1) {
    AddTeamDefenseGrids(source, built);
  } else {
    AddTeamSpecialGrids(source, built);
  }
  return built;
}

}  // namespace fb
