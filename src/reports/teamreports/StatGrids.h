#pragma once
// The player statistics grids of a team, as the Team Reports window's
// "Players" tab and the roster screen's "Stats" tab show them: pages of
// small text grids ("Offense", "Defense", "Special", "Injuries"), each a
// ranked table with the team's line under it, built in memory. The two
// screens lay their lines out differently; what they share is here.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stats/StatLists.h"
#include "store/PlaySide.h"

namespace fb {

inline constexpr int kStatGridCount = 10;

// One `StatGrid` with its `StatHeaderGrid` under it.
struct StatGridBox {
  int number = 0;  // 1..10
  // Row 0 (title or heading) and one text per data row; the injury grid
  // has three columns, every other grid one.
  std::vector<std::vector<std::string>> rows;
  // Shares of the grid's width that its columns take when it has more than
  // one; empty: the one column takes the whole width.
  std::vector<double> columnShares;
  // The team totals line under the grid; empty with `hasHeader` false when
  // the grid has none.
  std::string totalsLine;
  bool hasHeader = true;
  // `StatGridRowPlayer` of data rows 1.. (index 0 is row 1); 0 none.
  std::vector<int> rowPlayers;
  // Place, with W and H the width and height of `StatPicture` and r the
  // height of row 0: left `left` W, top `top` H + `topRows` r, width
  // `width` W, height r (`heightRows` + 0.2), where `heightRows` counts the
  // rows the grid is drawn high for (row 0 included). The header grid lies
  // directly under it: same left and width, height r.
  double left = 0;
  double top = 0;
  double topRows = 0;
  double width = 0;
  int heightRows = 1;
};

struct StatPage {
  std::vector<StatGridBox> grids;
};

inline constexpr std::array<std::string_view, 4> kStatPageNames = {"Offense", "Defense", "Special", "Injuries"};

// The team's ordered lists and totals for the set shown.
struct StatGridSource {
  const PlaySide& side;
  StatsKindCode set = StatsKindCode::RealSeason;
  int teamNumber = 0;
  StatPlayerLists lists;
  TeamTotals totals;

  const PlaySide& Side() const { return side; }
  const PlayerStatLine& Line(int slot) const { return PlayerStats(side, set, slot); }
};

StatGridSource MakeStatGridSource(const PlaySide& side, int teamNumber, StatsKindCode set);

// The gap the grids of one row keep between them, as a share of the width.
inline constexpr double kStatGridGap = 0.015;
inline constexpr double kStatGridRowLeft = 0.005;

// A whole number as text; `blankForZero` prints nothing for 0.
std::string WholeText(long long value, bool blankForZero = false);
// One decimal, halves away from zero; 0 reads "0.0".
std::string TenthsText(double value);
// The whole part of value × 10 + 0.5, divided by 10.
double NearestTenth(double value);
// part / whole, 0 when there is no whole.
double StatRatio(double part, double whole);
// made × 100 / tried rounded to a tenth; 0 with nothing tried.
double RoundedPercent(int made, int tried);
// A printed column: blanks in front up to `width`; a longer text stands
// whole and pushes the rest of the line to the right.
std::string PrintColumn(std::string_view text, int width);
std::string PrintColumn(long long value, int width);
// A figure right-aligned in `width`; one too long for it keeps its last
// digits.
std::string CutFigure(long long value, int width);
std::string CutTenths(double value, int width);
// The player's short name padded or cut to `width`.
std::string NameColumn(const PlaySide& side, int slot, int width = 15);

// A grid of the page with its title, hidden header and place filled in by
// the caller.
StatGridBox& AddStatGrid(StatPage& page, int number, std::string title);
void AddPlayerRow(StatGridBox& grid, std::string text, int slot);
// The left of a grid that follows the page's last grid in its row.
double NextLeftInRow(const StatPage& page, double gap = kStatGridGap);
// Height in rows before the grid scrolls.
void CapHeight(StatGridBox& grid, int cap);
// Height in rows: every row, and never fewer than `least`.
void FloorHeight(StatGridBox& grid, int least);

// The team's players, in slot order, whose figure lies in 1..`most`,
// largest first and in slot order among equals.
template <class FigureOf>
std::vector<int> RankedTeamSlots(const PlaySide& side, int teamNumber, FigureOf figureOf, int most) {
  std::vector<int> slots;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (side.players[p].player.teamNumber != teamNumber) continue;
    const int value = figureOf(p);
    if (value >= 1 && value <= most) slots.push_back(p);
  }
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) { return figureOf(a) > figureOf(b); });
  return slots;
}

// What the injury grid reads besides the side: whether a game is being
// played, the league's game fatigue rule and the game's ejections of the
// side (null outside a game).
struct InjuryGridInputs {
  const PlaySide& side;
  bool gameInProgress = false;
  bool fatigueRule = false;
  const BySlot<std::uint8_t>* ejected = nullptr;
};

// The three-column grid 1 of the tired, hurt, injured and inactive players
// of the side's team, placed at the page's top left with width 0.5 and
// drawn `heightRows` high as the caller decides. A player hurt for an "R"
// with no plays counted reads "1 Play".
StatGridBox& AddInjuryGrid(const InjuryGridInputs& inputs, StatPage& page);

// The figure columns of a passing, rushing and receiving line, player's or
// team's, as both screens print them.
std::string StatPassingColumns(int attempts, int completions, double completionShare, int yards, double average,
                               int longest, int badPasses, int over25, int interceptions, double interceptionShare,
                               int touchdowns, double touchdownShare, int sacked, double rating);
std::string StatRushingColumns(int attempts, int yards, double average, int over10, int firstDowns, int longest,
                               int touchdowns);
std::string StatReceivingColumns(int receptions, int drops, int targets, int yards, int over25, int firstDowns,
                                 int longest, int touchdowns);
// The yards, average, longest and touchdown columns of a return or
// interception line, each after a blank.
std::string StatReturnColumns(long long yards, double average, long long longest, long long touchdowns);
// The figure columns of a kicker's and a punter's line, after the name. Kick
// distances are counted only in games played here, so only the replay season
// has them.
std::string StatKickingColumns(const PlayerStatLine& line, const PlayerDepthRecord& depth, bool replaySeason);
std::string StatPuntingColumns(const PlayerStatLine& line);

}  // namespace fb
