#include "engine/AudibleChance.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/PlayBox.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kBaseChance = 5;
constexpr int kShownCoverageNormal = 2;
constexpr int kShownCoverageTight = 1;
constexpr int kShownCoverageLoose = 3;
constexpr int kBlitzLookShown = 2;
constexpr int kCertain = 100;
// Above its 10 a goal-line defence is a give-away.
constexpr int kGoalLineReach = 10;
constexpr int kRedLabelChance = 30;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsShortDepth(std::string_view depth) { return depth == "SHORT" || depth == "TIGHT"; }
bool IsDeepDepth(std::string_view depth) { return depth == "DEEP" || depth == "LOOSE"; }

// A coverage played off its normal depth shows more the further the ball is
// from the goal line, and most against long yardage (short coverage) or
// short yardage (deep coverage).
int DepthShown(const Game& g) {
  const auto& d = g.defense;
  const auto& s = g.situation;
  if (d.ShowCoverageOption == kShownCoverageNormal) return 0;
  int chance = 0;
  for (const int line : {10, 20, 30}) {
    if (s.BallSpot <= line) continue;
    if (IsShortDepth(d.CoverageDepth)) {
      chance += 5;
      if (s.YardsToGo > 10) chance += 5;
      if (s.YardsToGo >= 15) chance += 5;
    } else if (IsDeepDepth(d.CoverageDepth)) {
      chance += 5;
      if (s.YardsToGo <= 3) chance += 5;
    }
  }
  return chance;
}

// Blitzers behind the line give the play away, linebackers less than backs;
// a three-man line that sends anybody is expected to.
int BlitzersShown(const Game& g, int defenseTable) {
  const auto& d = g.defense;
  if (d.BlitzOption != 0) return 0;
  const FormationLineup& lineup = g.Defense().defenseLineups.OrNone(d.DefenseFormation);
  const int linemen = kFormationTables.formationDLCount[static_cast<std::size_t>(defenseTable)];
  const auto& labels = kFormationTables.defenseSlotPositions[static_cast<std::size_t>(defenseTable)];
  int chance = 0;
  for (int slot = linemen + 1; slot <= kFormationSlotCount; ++slot) {
    const int p = lineup[slot];
    if (p < 1 || p > kMaxPlayerSlot || d.BlitzFlags[p] != 1) continue;
    const std::string_view label = labels[static_cast<std::size_t>(slot)];
    chance += label == "LB" || label == "OLB" ? 10 : 15;
  }
  if (d.BlitzerCount > 0 && linemen == 3) chance -= 5;
  return chance;
}

// Showing a depth other than the one played, or showing any depth at all
// when the coverage is normal.
bool CoverageDisguised(const DefensiveCall& d) {
  if (IsOneOf(d.CoverageDepth, {"TIGHT", "SHORT", "LOOSE", "DEEP"}))
    return d.ShowCoverageOption == kShownCoverageNormal;
  return d.ShowCoverageOption == kShownCoverageTight || d.ShowCoverageOption == kShownCoverageLoose;
}

int SwapFlag(const DefensiveSwapFlags::ByFormation& flags, int formation) {
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return flags[static_cast<std::size_t>(formation)];
}

int ChanceOf(const GameFlow& f) {
  const Game& g = f.game;
  const auto& d = g.defense;
  const auto& o = g.offense;
  const auto& s = g.situation;
  const int defenseTable = EffectiveDefenseFormationOf(g.Defense(), d.DefenseFormation);
  const int offenseTable = EffectiveOffenseFormationOf(g.Offense(), o.OffenseFormation);

  int chance = kBaseChance + DepthShown(g) + BlitzersShown(g, defenseTable);
  if (CoverageDisguised(d)) chance += 65;
  if (d.RunSupport == 1) chance += 10;
  const int backs = kFormationTables.formationDBCount[static_cast<std::size_t>(defenseTable)];
  const int receivers = kFormationTables.formationWRCount[static_cast<std::size_t>(offenseTable)];
  if (backs < receivers) chance += 10;
  if (backs <= receivers - 2) chance += 10;
  if (SwapFlag(g.swaps.DELBSwap[s.DefenseSide], d.DefenseFormation) == 1) chance += 10;
  if (SwapFlag(g.swaps.OLBSwap[s.DefenseSide], d.DefenseFormation) == 1) chance += 10;
  if (d.DefensivePlayCall.Is("GOALLINE") && s.BallSpot > kGoalLineReach) chance = kCertain;

  // No audible where the rules, the tempo or the call leave no time for one.
  if (g.modes.ComputerBothDefenses || f.rules.AudiblesPerHalf == 0 || s.Tempo != 0 ||
      o.OffensivePlayCall.Is("QBKNEEL") || o.NoHuddle)
    chance = 0;
  if (d.BlitzOption == kBlitzLookShown) chance = kCertain;
  chance = std::min(chance, kCertain);
  if (o.OffensivePlayCall.IsOneOf({"DELAY", "NO-PLAY", "SPIKE"})) chance = 0;
  return chance;
}

}  // namespace

void ComputeAudibleChance(GameFlow& f) {
  f.game.offense.AudibleChance = ChanceOf(f);
  if (!f.game.modes.InstantMode) f.host.UpdateScreen(f.game, ScreenUpdate::ShowAudibleChance);
}

AudibleChanceLabel AudibleChanceLabelOf(int chance) {
  return {"Audible: " + std::to_string(chance) + "%", chance >= kRedLabelChance};
}

}  // namespace fb
