#pragma once
// The primary and secondary leader lists: each sorts its category's list of
// the pool in place by one of the two exchange sorts and writes ranked lines
// of fixed columns. The sorts are part of the output: the order a sort
// leaves is where the next one starts, so ties fall the same way every time.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/leaders/LeaderPool.h"

namespace fb {

// What a primary list gives the window and the report.
struct PrimaryLeaderList {
  std::string code;     // `CurrentLeaderCategory`, "RUSHING" ...
  std::string caption;  // `Label3`
  std::string heading;  // `Label4`
  std::vector<std::string> lines;
};

// Lines a primary list shows for the window's Top choice (index 20 "All").
int PrimaryViewCount(int viewTopIndex, int count);

// Sorts the category's list and writes its first `lineCount` ranks (fewer
// when the list is shorter). Rushing and receiving yards below -500 and
// negative long gains are set to 0 in the pool as lines are written.
PrimaryLeaderList BuildPrimaryList(LeaderPool& pool, LeaderCategory category, int lineCount);

// The names of the category's secondary statistics in `List3` order.
std::span<const std::string_view> SecondaryStatNames(LeaderCategory category);

// Ranks the category's list by its secondary statistic at `position` of
// `SecondaryStatNames` and returns every line that passes the statistic's
// filter (ranks are positions, so they may skip). A position that names no
// statistic gives no lines.
std::vector<std::string> BuildSecondaryList(LeaderPool& pool, LeaderCategory category, int position);

// Penalties are chosen by text: a text that names no position ranks no one
// ahead, so every entry follows in the list's order.
std::vector<std::string> BuildPenaltyList(LeaderPool& pool, std::string_view choice);

// `ComputeLeaderPasserRating`.
double ComputeLeaderPasserRating(const LeaderEntry& entry);

// Punting's net average, one decimal; 0 without punts.
double LeaderNetPuntAverage(const PlayerStatLine& stats);

// The team abbreviation a line shows: characters 17..19 of a primary line,
// characters 14..16 of a secondary line once its leading blanks are gone.
std::string PrimaryLineTeam(std::string_view line);
std::string SecondaryLineTeam(std::string_view line);

}  // namespace fb
