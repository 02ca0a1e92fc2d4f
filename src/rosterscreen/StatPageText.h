#pragma once
// What the statistics pages share: the team's lists and totals for the set
// shown, and the pieces every fixed-column line is built from. Used only by
// the page builders of the Stats tab.

#include <string>
#include <string_view>

#include "engine/stats/StatLists.h"
#include "rosterscreen/RosterContext.h"
#include "rosterscreen/StatPages.h"

namespace fb {

struct StatPageSource {
  RosterContext& context;
  StatsKindCode set = StatsKindCode::RealSeason;
  int teamNumber = 0;
  StatPlayerLists lists;
  TeamTotals totals;

  const PlaySide& Side() const { return context.side; }
  const PlayerStatLine& Line(int slot) const { return PlayerStats(context.side, set, slot); }
};

// The gap the grids of one row keep between them, as a share of the width.
inline constexpr double kStatGridGap = 0.015;
inline constexpr double kStatGridRowLeft = 0.005;

// A whole number as text; `blankForZero` prints nothing for 0.
std::string WholeText(long long value, bool blankForZero = false);
// One decimal, halves away from zero; 0 reads "0.0".
std::string TenthsText(double value);
// The whole part of value × 10 + 0.5, divided by 10.
double NearestTenth(double value);
// A printed column: blanks in front up to `width`; a longer text stands
// whole and pushes the rest of the line to the right.
std::string PrintColumn(std::string_view text, int width);
std::string PrintColumn(long long value, int width);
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

void AddOffenseGrids(const StatPageSource& source, StatPage& page);
void AddDefenseGrids(const StatPageSource& source, StatPage& page);
void AddInjuryGrid(RosterContext& context, StatPage& page);
void AddSpecialTeamGrids(const StatPageSource& source, StatPage& page);

}  // namespace fb
