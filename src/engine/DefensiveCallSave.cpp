/*
 * Sets a defensive call aside, puts a plain one in its place and brings the first one back, and
 * separately turns a combo pass into one definite throw. SaveDefensiveCall only reads the game, so
 * it has to run before ResetDefenseToBasic overwrites the fields. Reset and restore both finish by
 * working out coverage and matchups again, since those follow from the call. The spy and swap
 * settings are kept for the defending side alone, so the same side must be on defence at save and
 * restore. PickComboPassTarget shares none of this; it reads the doubled receivers and writes the
 * offence's call.
 */
#include "engine/DefensiveCallSave.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/PlayLog.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {


constexpr int kThreeFourFormation = 2;
constexpr int kFourThreeFormation = 1;

// Coverage is assigned before the matchups are computed. Both steps are handed the same draws, so
// swapping them could also change which numbers each one gets.
void Recompute(Game& game, const GameEnvironment& env, FormulaDraws& draws) {
  AssignPassCoverage(game, draws);
  ComputePrePlayMatchups(game, env, draws);
}

}  // namespace

// A field added to the reset must be added here and to the restore as well, or the plain value
// would stay in the game.
void SaveDefensiveCall(const Game& game, SavedDefensiveCall& saved) {
  const DefensiveSwapFlags& swaps = game.swaps;
  const DefensiveCall& d = game.defense;
  const std::size_t side = game.situation.DefenseSide;
  saved.DefenseFormation = d.DefenseFormation;
  saved.DefensivePlayCall = d.DefensivePlayCall;
  saved.CoverageKind = d.CoverageKind;
  saved.CoverageDepth = d.CoverageDepth;
  saved.LinePlay = d.LinePlay;
  saved.CoverageSpread = d.CoverageSpread;
  saved.QBSpy = d.QBSpy.at(side);
  saved.DefenseAttitude = d.DefenseAttitude;
  saved.BlitzerCount = d.BlitzerCount;
  saved.BlitzFlags = d.BlitzFlags;
  saved.DoubledReceiver = d.DoubledReceiver;
  saved.DoubledReceivers = d.DoubledReceivers;
  saved.DELBSwap = swaps.DELBSwap.at(side);
  saved.OLBSwap = swaps.OLBSwap.at(side);
  saved.BlitzOption = d.BlitzOption;
  saved.DefaultDeepCount = game.coverage.DefaultDeepCount;
  saved.DeepCountAdjust = d.DeepCountAdjust;
  saved.RunSupport = d.RunSupport;
  saved.CoverageAssignment = game.snap.CoverageAssignment;
  saved.ShowCoverageOption = d.ShowCoverageOption;
}

void ResetDefenseToBasic(Game& game, const GameEnvironment& env, FormulaDraws& draws) {
  DefensiveCall& d = game.defense;
  DefensiveSwapFlags& swaps = game.swaps;
  const std::size_t side = game.situation.DefenseSide;
  // Just two formations can result: a base of 2 stays 2, and any other value, say 5, becomes 1.
  d.DefenseFormation =
      game.Defense().plan.BaseDefenseFormation == kThreeFourFormation ? kThreeFourFormation : kFourThreeFormation;
  d.DefensivePlayCall = "BASIC";
  d.CoverageKind = "NORMAL";
  d.CoverageDepth = "NORMAL";
  d.LinePlay = "NORMAL";
  d.CoverageSpread = "NORMAL";
  d.DefenseAttitude = "NORMAL";
  d.QBSpy.at(side) = 0;
  d.BlitzerCount = 0;
  d.BlitzFlags.fill(0);
  d.DoubledReceiver = 0;
  d.DoubledReceivers.fill(0);
  swaps.DELBSwap.at(side).fill(0);
  swaps.OLBSwap.at(side).fill(0);
  d.BlitzOption = 0;
  d.RunSupport = 0;
  d.ShowCoverageOption = 0;
  Recompute(game, env, draws);
}

void RestoreDefensiveCall(Game& game, const SavedDefensiveCall& saved, const GameEnvironment& env,
                          FormulaDraws& draws) {
  DefensiveCall& d = game.defense;
  DefensiveSwapFlags& swaps = game.swaps;
  const std::size_t side = game.situation.DefenseSide;
  // The copies below may bring back non-zero blitz flags and doubled receivers, so the slot tables
  // can no longer be taken as clear.
  d.SlotTablesClear = false;
  d.DefenseFormation = saved.DefenseFormation;
  d.DefensivePlayCall = saved.DefensivePlayCall;
  d.CoverageKind = saved.CoverageKind;
  d.CoverageDepth = saved.CoverageDepth;
  d.LinePlay = saved.LinePlay;
  d.CoverageSpread = saved.CoverageSpread;
  d.QBSpy.at(side) = saved.QBSpy;
  d.DefenseAttitude = saved.DefenseAttitude;
  d.BlitzerCount = saved.BlitzerCount;
  d.BlitzFlags = saved.BlitzFlags;
  d.DoubledReceiver = saved.DoubledReceiver;
  d.DoubledReceivers = saved.DoubledReceivers;
  swaps.DELBSwap.at(side) = saved.DELBSwap;
  swaps.OLBSwap.at(side) = saved.OLBSwap;
  d.BlitzOption = saved.BlitzOption;
  // The reset does not assign the deep counts or the coverage assignment itself. They are put back
  // before Recompute, which therefore starts from the saved values.
  game.coverage.DefaultDeepCount = saved.DefaultDeepCount;
  d.DeepCountAdjust = saved.DeepCountAdjust;
  d.RunSupport = saved.RunSupport;
  game.snap.CoverageAssignment = saved.CoverageAssignment;
  d.ShowCoverageOption = saved.ShowCoverageOption;
  Recompute(game, env, draws);
}

// Returns true when a receiver was drawn and false when the fallback was used. Either way the play
// kind, call, route and ball carrier are set.
bool PickComboPassTarget(Game& game) {
  OffensiveCall& off = game.offense;
  const auto& comboDepths = off.ComboDepths;
  const PlaySide& offense = game.Offense();
  const auto receiverAt = [&](int slot) {
    return static_cast<int>(offense.offenseLineups.at(off.OffenseFormation).at(slot));
  };

  game.result.PlayKind = kPlayKindPass;

  // A slot can only be drawn to effect when it has both a depth and a
  // player; with none the draw below would never end.
  int firstReceiver = 0;
  bool anyTarget = false;
  for (int s = 1; s <= kReceiverSlotCount; ++s) {
    // Remembers the first filled slot even if it has no depth, because the fallback needs someone
    // to throw to. It stays 0 when every slot is empty.
    if (firstReceiver == 0) firstReceiver = receiverAt(s);
    if (comboDepths.at(s) > 0 && receiverAt(s) != 0) anyTarget = true;
  }
  if (!anyTarget) {
    off.OffensivePlayCall = "SHORT";
    off.PassRoute = "HITCH";
    off.BallCarrier = firstReceiver;
    return false;
  }

  int slot = 0;
  int receiver = 0;
  for (;;) {
    slot = RollNumber(kReceiverSlotCount);
    receiver = receiverAt(slot);
    // A usable slot starts at 100 and is halved for each entry that doubles its receiver: 100, 50,
    // 25. At 50 a roll of 51 or more rejects the slot and a new one is drawn, so doubled receivers
    // are thrown to less often but not ruled out.
    int weight = comboDepths.at(slot) > 0 && receiver != 0 ? 100 : 0;
    for (int i = 1; i <= kReceiverSlotCount; ++i)
      if (game.defense.DoubledReceivers.at(i) == receiver) weight /= 2;
    if (weight >= RollNumber(100)) break;
  }

  const std::string_view label =
      kFormationTables.offenseSlotPositions.at(off.EffectiveOffenseFormation).at(slot);
  const bool back = label == "RB";
  const bool wideReceiver = label == "WR";
  // Later rolls overwrite earlier ones, so SLANT wins over CROSS and CROSS over OUT. The roll
  // stands before the position test, so it is drawn for a back too, who ends with HITCH or OUT.
  std::string route = "HITCH";
  if (RollNumber(10) == 1) route = "OUT";
  if (RollNumber(10) == 1 && !back) route = "CROSS";
  if (RollNumber(3) == 1 && !back) route = "SLANT";

  std::string call;
  const int spot = game.situation.BallSpot;
  switch (comboDepths.at(slot)) {
    case 1:
      call = "SHORT";
      break;
    case 2:
      call = "MEDIUM";
      if (RollNumber(10) == 1 && wideReceiver) route = "FLY";
      break;
    case 3:
      // Below spot 20 the throw is shortened: 19 gives MEDIUM, 20 gives LONG.
      call = spot < 20 ? "MEDIUM" : "LONG";
      if (RollNumber(10) == 1 && wideReceiver) route = "FLY";
      break;
    default:
      call = "BOMB";
      route = "FLY";
      // The coin is tossed for every receiver, a wide one or not.
      if (const bool coin = RollNumber(2) == 1; !wideReceiver || coin) route = "POST";
      // The two limits work in turn. Spot 25 gives LONG with FLY; spot 15 passes through LONG and
      // ends as MEDIUM, still with FLY.
      if (spot < 30) {
        call = "LONG";
        route = "FLY";
      }
      if (spot < 20) call = "MEDIUM";
      break;
  }

  // This comes after the depth is settled, so it can replace any route chosen above, including the
  // FLY of a shortened bomb. A call that is still BOMB keeps its route and uses no roll here.
  if (call != "BOMB" && off.HeadOutOfBoundsOption && RollNumber(2) == 1) route = "OUT";

  off.OffensivePlayCall = call;
  off.PassRoute = route;
  off.BallCarrier = receiver;
  return true;
}

}  // namespace fb
