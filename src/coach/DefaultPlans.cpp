// The ready-made quick defences and the fourth-down table.

#include "coach/DefaultPlans.h"

#include <array>
#include <string>
#include <string_view>

namespace fb {
namespace {

// Must equal the number of table rows: with fewer rows the remaining entries would be zero-filled
// and written out with blank labels.
constexpr int kQuickDefenseCount = 20;
// Length of the blitz list that is cleared for each defence, not the number of blitzers a row can
// name, which is three.
constexpr int kBlitzListLength = 9;
constexpr std::uint8_t kFourthDownAverage = 2;

// Coverage and line-play codes as the quick-defence editor lists them.
constexpr std::uint8_t kMan = 0;
constexpr std::uint8_t kTightMan = 1;
constexpr std::uint8_t kLooseMan = 2;
constexpr std::uint8_t kShortZone = 4;
constexpr std::uint8_t kDeepZone = 5;
constexpr std::uint8_t kLineNormal = 0;
constexpr std::uint8_t kLineInside = 1;
constexpr std::uint8_t kLineOutside = 2;

// Rows fill these fields by position, so a new field in the middle would shift the values after
// it. The labels point at string literals, which live as long as the program.
struct QuickDefense {
  std::string_view label;
  std::uint8_t formation;
  std::uint8_t coverage;
  std::uint8_t doubleOne;
  std::uint8_t doubleTwo;
  std::uint8_t keyRunner;
  std::uint8_t linePlay;
  // Entries of the blitz list (the defenders behind the down linemen), 0 = none.
  std::array<std::uint8_t, 3> blitzers;
};

// The row order fixes the slot each defence takes in the plan. In the last column, {1, 3} names
// list entries 1 and 3, while {} leaves all three at 0.
constexpr std::array<QuickDefense, kQuickDefenseCount> kQuickDefenses{{
    {"3-3 Double-1 Tight", 4, kTightMan, 1, 0, 0, kLineNormal, {}},
    {"3-3 Double-1 Loose", 4, kLooseMan, 1, 0, 0, kLineNormal, {}},
    {"3-3 Double-1 Blitz-1", 4, kMan, 1, 0, 0, kLineNormal, {1}},
    {"3-3 Double-2 Tight", 4, kTightMan, 1, 1, 0, kLineNormal, {}},
    {"3-2 Double-2 Loose", 8, kLooseMan, 1, 1, 0, kLineNormal, {}},
    {"3-3 Double-1 Blitz-2", 4, kMan, 1, 0, 0, kLineNormal, {1, 3}},
    {"4-1 Double-2", 9, kMan, 1, 1, 0, kLineNormal, {}},
    {"3-1 Double-2 Blitz-1", 10, kMan, 1, 1, 0, kLineNormal, {1}},
    {"4-3 Blitz-3", 1, kMan, 0, 0, 0, kLineNormal, {1, 2, 3}},
    {"2-4 Blitz-2", 7, kMan, 0, 0, 0, kLineNormal, {1, 4}},
    {"3-3 Short Zone", 4, kShortZone, 0, 0, 0, kLineNormal, {}},
    {"3-3 Deep Zone", 4, kDeepZone, 0, 0, 0, kLineNormal, {}},
    {"4-3 Run Key", 1, kMan, 0, 0, 1, kLineNormal, {}},
    {"5-3 Run Key", 12, kMan, 0, 0, 1, kLineNormal, {}},
    {"5-4 Run Key", 13, kMan, 0, 0, 1, kLineNormal, {}},
    {"6-2 Run Key", 14, kMan, 0, 0, 1, kLineNormal, {}},
    {"6-3 Run Key", 15, kMan, 0, 0, 1, kLineNormal, {}},
    {"5-3 Run Tight", 12, kTightMan, 0, 0, 1, kLineNormal, {}},
    {"4-3 Run Inside", 1, kMan, 0, 0, 1, kLineInside, {}},
    {"4-3 Run Outside", 1, kMan, 0, 0, 1, kLineOutside, {}},
}};

}  // namespace

// Copies the table row by row into the plan's parallel arrays. `k` counts from 1 for the blitz
// index, `i` from 0 for the arrays.
void SetDefaultQuickDefenses(TeamGamePlan& plan) {
  for (int k = 1; k <= kQuickDefenseCount; ++k) {
    const QuickDefense& q = kQuickDefenses[static_cast<std::size_t>(k - 1)];
    const auto i = static_cast<std::size_t>(k - 1);
    plan.QuickDefenseLabel[i] = std::string(q.label);
    plan.QuickDefenseFormation[i] = q.formation;
    plan.QuickDefenseCoverage[i] = q.coverage;
    plan.QuickDefenseDoubleOne[i] = q.doubleOne;
    plan.QuickDefenseDoubleTwo[i] = q.doubleTwo;
    plan.QuickDefenseKeyRunner[i] = q.keyRunner;
    // The table has no column for this setting, so all twenty defences get 0.
    plan.QuickDefenseRunSupport[i] = 0;
    plan.QuickDefenseLinePlay[i] = q.linePlay;
    // Clears the whole list first; otherwise blitzers from the plan's previous defence in this
    // slot would remain.
    for (int entry = 1; entry <= kBlitzListLength; ++entry)
      plan.QuickDefenseBlitzer[QuickDefenseBlitzerIndex(k, entry)] = 0;
    // Each number is a position in the list, not a value to store: {1, 4} sets entries 1 and 4 to
    // 1. Zeros are padding and must be skipped, since entries start at 1.
    for (std::uint8_t entry : q.blitzers) {
      if (entry != 0) plan.QuickDefenseBlitzer[QuickDefenseBlitzerIndex(k, entry)] = 1;
    }
  }
}

void SetDefaultFourthDownPlan(TeamGamePlan& plan) { plan.FourthDownPlan.fill(kFourthDownAverage); }

}  // namespace fb
