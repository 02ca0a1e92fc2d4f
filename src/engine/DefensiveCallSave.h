#pragma once
// Two small services of the snap. The defensive call can be put aside,
// replaced by a plain "BASIC" call for a comparison resolution, and put back
// unchanged; and a combo pass becomes an ordinary pass at the snap, thrown to
// one of the receivers the offence gave a depth.

#include <array>
#include <string>

#include "engine/GameState.h"

namespace fb {

class Game;
struct GameEnvironment;
class FormulaDraws;

// The defence's end swaps, by side and defensive formation: 1 when the end
// and a linebacker (`DELBSwap`) or the two outside linebackers (`OLBSwap`)
// have changed places.
struct DefensiveSwapFlags {
  using ByFormation = std::array<int, kDefenseFormationCount + 1>;
  BySide<ByFormation> DELBSwap{};
  BySide<ByFormation> OLBSwap{};
};

// One private copy of the defensive call; saves do not nest.
struct SavedDefensiveCall {
  int DefenseFormation = 1;
  std::string DefensivePlayCall;
  std::string CoverageKind;
  std::string CoverageDepth;
  std::string LinePlay;
  std::string CoverageSpread;
  int QBSpy = 0;
  std::string DefenseAttitude;
  int BlitzerCount = 0;
  BySlot<int> BlitzFlags{};
  int DoubledReceiver = 0;
  BySlot<int> DoubledReceivers{};
  // The swaps of the defence side in every formation, so the plain call's
  // reset can clear them all and the restore finds them as they were.
  DefensiveSwapFlags::ByFormation DELBSwap{};
  DefensiveSwapFlags::ByFormation OLBSwap{};
  int BlitzOption = 0;
  int DefaultDeepCount = 0;
  int DeepCountAdjust = 0;
  int RunSupport = 0;
  BySlot<int> CoverageAssignment{};
  int ShowCoverageOption = 0;
};

void SaveDefensiveCall(const Game& game, SavedDefensiveCall& saved);
// The plain call: the base 4-3 (or 3-4 when the defence's plan is built on
// it), "BASIC", everything "NORMAL", no spy, blitz, double or swap.
// `DeepCountAdjust` is the coach's and stays.
// The reset and the restore then assign the coverage and compute the
// match-ups again, drawing from `draws` (a preview's own generator, or the
// game's).
void ResetDefenseToBasic(Game& game, const GameEnvironment& env, FormulaDraws& draws);
void RestoreDefensiveCall(Game& game, const SavedDefensiveCall& saved, const GameEnvironment& env, FormulaDraws& draws);

// Turns the combo into a pass to one receiver given a depth in the call's
// `ComboDepths`, chosen by the game's draws away from double coverage, with
// its call and route. With no receiver to throw to (no depth, or no player in
// any slot with one) the offence throws an ordinary "SHORT" pass to its first
// receiver; false then.
bool PickComboPassTarget(Game& game);

}  // namespace fb
