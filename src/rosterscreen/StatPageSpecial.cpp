// The "Special" page: returns, kicking and punting for either season, and
// for the replay season the line play, penalties and snaps that only games
// played here record.

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/TextGrid.h"
#include "rosterscreen/StatPageText.h"

namespace fb {

namespace {

// Builds the kicking-game grids for either season and, for the replay season, adds line play,
// penalties and snaps. Grids are found again by number, which works because they are appended in
// number order; later ones derive their place from earlier ones. Vertical places combine a share
// of the height with an offset in rows, so the lower blocks chain down from the kicking grid.
// Returns walk prepared player lists, kicking and punting scan the team's slots, and the replay
// grids rank players by a figure.
constexpr int kReturnHeightCap = 7;
constexpr int kKickingHeightCap = 4;
constexpr int kLinePlayHeightCap = 5;
constexpr int kPenaltyHeightCap = 10;
constexpr int kSnapHeightCap = 11;
// Line-play and penalty counts above this come from damaged records.
constexpr int kMostLinePlayFigure = 199;

std::string StatPageSpecialFigure(long long value, int width) { return CutFigure(value, width); }
double Ratio(double part, double whole) { return StatRatio(part, whole); }

// Grid n must already be at index n - 1; there is no range check. Skipping a grid or adding one
// out of order would make later lookups return the wrong neighbour.
const StatGridBox& GridNumber(const StatPage& page, int number) {
  return page.grids[static_cast<std::size_t>(number - 1)];
}

// Sets the place at once, before any rows are added, so the next grid can measure from this one.
// Callers work out `left` and `topRows` from the existing grids before calling.
StatGridBox& PlaceGrid(StatPage& page, int number, std::string heading, double left, double top, double topRows,
                       double width) {
  StatGridBox& grid = AddStatGrid(page, number, std::move(heading));
  grid.left = left;
  grid.top = top;
  grid.topRows = topRows;
  grid.width = width;
  return grid;
}

// Sums of a table over its listed players; the longest is the largest.
struct ReturnTotals {
  long long returns = 0;
  // Punt returns alone fill this; for kick returns it stays 0 and is not printed.
  long long fairCatches = 0;
  long long yards = 0;
  long long longest = 0;
  long long touchdowns = 0;
};

void AddKickReturns(const StatPageSource& source, StatPage& page) {
  StatGridBox& grid = PlaceGrid(page, 1, "Kick Returns    No   Yds   Avg  Lg TD", kStatGridRowLeft, 0.01, 0, 0.29);
  const StatPlayerList& list = source.lists.KickReturnerList;
  ReturnTotals t;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    std::string line = NameColumn(source.Side(), p);
    line += ' ' + StatPageSpecialFigure(l.kickReturns, 3);
    line += StatReturnColumns(l.kickReturnYards, Ratio(l.kickReturnYards, l.kickReturns), l.longestKickReturn,
                              l.kickReturnTouchdowns);
    AddPlayerRow(grid, std::move(line), p);
    t.returns += l.kickReturns;
    t.yards += l.kickReturnYards;
    t.longest = std::max<long long>(t.longest, l.longestKickReturn);
    t.touchdowns += l.kickReturnTouchdowns;
  }
  // Here the blank follows the count instead of preceding it. 15 + 3 + 1 is still 19 characters,
  // so the yards and the columns after them line up with a row of a 15-character name, a blank and
  // 3 figures.
  std::string totals(15, ' ');
  totals += StatPageSpecialFigure(t.returns, 3);
  totals += ' ';
  totals += StatReturnColumns(t.yards, Ratio(static_cast<double>(t.yards), static_cast<double>(t.returns)), t.longest,
                              t.touchdowns);
  grid.totalsLine = std::move(totals);
  CapHeight(grid, kReturnHeightCap);
}

void AddPuntReturns(const StatPageSource& source, StatPage& page) {
  // Measured while kick returns is the last grid, so punt returns lands to its right.
  const double left = NextLeftInRow(page, 0.01);
  StatGridBox& grid = PlaceGrid(page, 2, "Punt Returns     No FC  Yds   Avg  Lg TD", left, 0.01, 0, 0.29);
  const StatPlayerList& list = source.lists.PuntReturnerList;
  ReturnTotals t;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    std::string line = NameColumn(source.Side(), p);
    line += ' ' + StatPageSpecialFigure(l.puntReturns, 3);
    line += ' ' + StatPageSpecialFigure(l.fairCatches, 2);
    line += StatReturnColumns(l.puntReturnYards, Ratio(l.puntReturnYards, l.puntReturns), l.longestPuntReturn,
                              l.puntReturnTouchdowns);
    AddPlayerRow(grid, std::move(line), p);
    t.returns += l.puntReturns;
    t.fairCatches += l.fairCatches;
    t.yards += l.puntReturnYards;
    t.longest = std::max<long long>(t.longest, l.longestPuntReturn);
    t.touchdowns += l.puntReturnTouchdowns;
  }
  // 16 blanks and two figures of 3 make 22 characters, the same as a row's 15-character name,
  // blank, 3, blank and 2.
  std::string totals(16, ' ');
  totals += StatPageSpecialFigure(t.returns, 3);
  totals += StatPageSpecialFigure(t.fairCatches, 3);
  // The average is total yards over total returns, not a mean of the players' averages: 1 return
  // for 20 and 4 for 20 give 40 / 5 = 8.0.
  totals += StatReturnColumns(t.yards, Ratio(static_cast<double>(t.yards), static_cast<double>(t.returns)), t.longest,
                              t.touchdowns);
  grid.totalsLine = std::move(totals);
  CapHeight(grid, kReturnHeightCap);
}

// Kicking and punting need this test because they walk the side's whole slot range, not a prepared
// list.
bool OfTeam(const StatPageSource& source, int slot) {
  return source.Side().players[slot].player.teamNumber == source.teamNumber;
}

// Rows come in slot order, not ranked, and no totals line is written. The replay flag and the
// depth record go to the column text, which is built elsewhere for both seasons.
void AddKicking(const StatPageSource& source, StatPage& page) {
  StatGridBox& grid =
      PlaceGrid(page, 3, "Kicking         XPM XPA   XP%  FGM FGA   FG%  Ave/A Ave/G    40+   50+   Lg   Pts",
                kStatGridRowLeft, 0.01, 9.5, 0.59);
  grid.hasHeader = false;
  const bool replay = source.set == StatsKindCode::ReplaySeason;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(source, p)) continue;
    const PlayerStatLine& l = source.Line(p);
    // One attempt of either kind is enough: a kicker with 3 extra points and no field goal tried
    // is listed, one with neither is left out.
    if (l.extraPointsAttempted + l.fieldGoalsAttempted <= 0) continue;
    AddPlayerRow(grid, NameColumn(source.Side(), p) + StatKickingColumns(l, source.Side().players[p].depth, replay), p);
  }
  CapHeight(grid, kKickingHeightCap);
}

void AddPunting(const StatPageSource& source, StatPage& page) {
  // Hangs 4.5 rows below kicking: 9.5 + 4.5 = 14. Moving the kicking grid moves punting and the
  // replay grids that measure from it.
  const double topRows = GridNumber(page, 3).topRows + 4.5;
  StatGridBox& grid = PlaceGrid(page, 4, "Punting          No   Yds  Lg TB BK 20   Ret  Yds    Net   Gross",
                                kStatGridRowLeft, 0.01, topRows, 0.50);
  grid.hasHeader = false;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(source, p)) continue;
    const PlayerStatLine& l = source.Line(p);
    if (l.punts <= 0) continue;
    AddPlayerRow(grid, NameColumn(source.Side(), p) + StatPuntingColumns(l), p);
  }
  CapHeight(grid, kKickingHeightCap);
}

// Fixes the side and the team so that callers supply just the figure, as a function of the slot,
// and the largest count to accept.
template <class FigureOf>
std::vector<int> RankedSlots(const StatPageSource& source, FigureOf figureOf, int most) {
  return RankedTeamSlots(source.Side(), source.teamNumber, figureOf, most);
}

void AddLinePlay(const StatPageSource& source, StatPage& page, int number, std::string_view title,
                 std::uint8_t PlayerLineStats::*figure) {
  double left = kStatGridRowLeft;
  // Grid 5 starts the row, 4.5 rows below punting: 14 + 4.5 = 18.5.
  double topRows = GridNumber(page, 4).topRows + 4.5;
  // Grids 6 and 7 continue the row from the last grid added, so the three must be added one after
  // another, with nothing between them.
  if (number > 5) {
    left = NextLeftInRow(page, 0.005);
    topRows = page.grids.back().topRows;
  }
  StatGridBox& grid = PlaceGrid(page, number, std::string(title), left, 0.01, topRows, 0.18);
  // One function serves both the ranking and the printed figure, so order and text cannot
  // disagree. It widens the byte to int.
  const auto figureOf = [&](int p) { return static_cast<int>(source.Side().players[p].lineStats.*figure); };
  long long total = 0;
  for (const int p : RankedSlots(source, figureOf, kMostLinePlayFigure)) {
    AddPlayerRow(grid, NameColumn(source.Side(), p) + ' ' + StatPageSpecialFigure(figureOf(p), 3), p);
    total += figureOf(p);
  }
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += StatPageSpecialFigure(total, 4);
  CapHeight(grid, kLinePlayHeightCap);
}

void AddPenalties(const StatPageSource& source, StatPage& page) {
  // Penalties stands in the top row, right of punt returns, although it is added after the
  // line-play grids. Its left and top are copied out before the new grid is appended.
  const StatGridBox& puntReturns = GridNumber(page, 2);
  const double left = puntReturns.left + puntReturns.width + 0.05;
  const double top = puntReturns.top;
  StatGridBox& grid = PlaceGrid(page, 8, "Penalties", left, top, 0, 0.20);
  const auto lineOf = [&](int p) -> const PlayerLineStats& { return source.Side().players[p].lineStats; };
  long long penalties = 0;
  long long yards = 0;
  // Players are ranked by the number of penalties; the yards do not affect the order.
  for (const int p : RankedSlots(
           source, [&](int s) { return static_cast<int>(lineOf(s).penalties); }, kMostLinePlayFigure)) {
    const PlayerLineStats& l = lineOf(p);
    AddPlayerRow(
        grid,
        NameColumn(source.Side(), p) + ' ' + StatPageSpecialFigure(l.penalties, 3) + '-' + WholeText(l.penaltyYards),
        p);
    penalties += l.penalties;
    yards += l.penaltyYards;
  }
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += StatPageSpecialFigure(penalties, 4) + '-' + WholeText(yards);
  CapHeight(grid, kPenaltyHeightCap);
}

void AddSnaps(const StatPageSource& source, StatPage& page, int number) {
  // Number 9 means offense and anything else defense, which also picks the neighbour, the snap
  // counter and the position shown.
  const bool offense = number == 9;
  // The penalties grid, number 8, comes between grids 7 and 9 in the page
  // but stands elsewhere.
  const StatGridBox& before = GridNumber(page, offense ? 7 : 9);
  // Offense stands 0.05 right of "Sacks Allowed", defense 0.02 right of the offense grid.
  const double left = before.left + before.width + (offense ? 0.05 : 0.02);
  // Both snap grids start level with punting, at 14 rows, not with the line-play grid they take
  // their left from.
  const double topRows = GridNumber(page, 4).topRows;
  StatGridBox& grid = PlaceGrid(page, number, offense ? "Snaps-Offense" : "Snaps-Defense", left, 0.01, topRows, 0.21);
  grid.hasHeader = false;
  const auto snapsOf = [&](int p) {
    const PlayerDepthRecord& d = source.Side().players[p].depth;
    return static_cast<int>((offense ? d.offensivePlays : d.defensivePlays)[kSeasonElement]);
  };
  // Season snaps can pass the line-play limit of 199 in ordinary play, so the ranking gets the
  // largest int as its limit.
  for (const int p : RankedSlots(source, snapsOf, std::numeric_limits<int>::max())) {
    const PlayerRecord& player = source.Side().players[p].player;
    std::string line = PadCut(offense ? player.offensePosition : player.defensePosition, 5);
    line += ' ' + NameColumn(source.Side(), p);
    line += ' ' + StatPageSpecialFigure(snapsOf(p), 4);
    AddPlayerRow(grid, std::move(line), p);
  }
  CapHeight(grid, kSnapHeightCap);
}

}  // namespace

// The calls must stay in number order. Penalties as number 8 has to come before the snaps, or grid
// 10, looking up number 9, would find another grid.
void AddSpecialTeamGrids(const StatPageSource& source, StatPage& page) {
  AddKickReturns(source, page);
  AddPuntReturns(source, page);
  AddKicking(source, page);
  AddPunting(source, page);
  // Outside the replay season the page ends with four grids, so nothing may look up number 5 or
  // above there.
  if (source.set != StatsKindCode::ReplaySeason) return;
  AddLinePlay(source, page, 5, "Big Holes", &PlayerLineStats::bigHoles);
  AddLinePlay(source, page, 6, "Bad Runs", &PlayerLineStats::badRuns);
  AddLinePlay(source, page, 7, "Sacks Allowed", &PlayerLineStats::sacksAllowed);
  AddPenalties(source, page);
  AddSnaps(source, page, 9);
  AddSnaps(source, page, 10);
}

}  // namespace fb
