/*
 * Keeps the receivers' route depths within what the field position and the lineup allow, and turns
 * them into a call. ComboRowLimits works out one row, and ApplyComboLimits clears depths that
 * break it. Both toggling and submitting go through that step, since the ball or formation may
 * have changed after a depth was marked.
 */
#include "gamescreen/ComboPass.h"

#include <algorithm>
#include <string_view>

#include "engine/Game.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kComboPassLongLimit = 15;
constexpr int kComboPassBombLimit = 25;
constexpr int kFewest = 2;
constexpr int kMost = 4;

}  // namespace

ComboRow ComboRowLimits(const Game& game, int k) {
  ComboRow row;
  if (k < 1 || k > kComboReceivers) return {false, false};
  const int spot = game.situation.BallSpot;
  // At spot 20 a long route is allowed and a bomb is not; at 14 neither is, at 25 both are.
  row.longAllowed = spot >= kComboPassLongLimit;
  row.bombAllowed = spot >= kComboPassBombLimit;
  const OffensiveCall& o = game.offense;
  const int formation = std::clamp(o.OffenseFormation, 1, kOffenseFormationCount);
  // Slot positions come from the effective formation, which may be 0, while the lineup below is
  // read by the called formation. The clamps keep both indexes in range.
  const int variant = std::clamp(EffectiveOffenseFormationOf(game.Offense(), formation), 0, kOffenseFormationColumns);
  const std::string_view position =
      kFormationTables.offenseSlotPositions[static_cast<std::size_t>(variant)][static_cast<std::size_t>(k)];
  const int player = game.Offense().offenseLineups[formation][k];
  // The test for player 0 keeps an empty slot from matching an empty wide entry.
  const bool splitWide = player != 0 && ((o.RbWideFlags[1] == 1 && o.RbWidePlayers[1] == player) ||
                                         (o.RbWideFlags[2] == 1 && o.RbWidePlayers[2] == player));
  // A back in the backfield is not sent deep.
  if (position == "RB" && !splitWide) row.bombAllowed = false;
  return row;
}

void ApplyComboLimits(Game& game) {
  auto& depths = game.offense.ComboDepths;
  for (int k = 1; k <= kComboReceivers; ++k) {
    const ComboRow row = ComboRowLimits(game, k);
    int& depth = depths[static_cast<std::size_t>(k)];
    if ((depth == kComboLong && !row.longAllowed) || (depth == kComboBomb && !row.bombAllowed)) depth = kComboNone;
  }
}

void ToggleComboDepth(Game& game, int k, int depth) {
  if (k < 1 || k > kComboReceivers || depth < kComboShort || depth > kComboBomb) return;
  int& current = game.offense.ComboDepths[static_cast<std::size_t>(k)];
  current = current == depth ? kComboNone : depth;
  // The limits run after the change, so a bomb pressed at spot 20 is set and at once cleared.
  // Other rows are checked again too.
  ApplyComboLimits(game);
}

void ClearComboDepths(Game& game) { game.offense.ComboDepths.fill(kComboNone); }

PanelOutcome SubmitComboPass(Game& game) {
  auto& o = game.offense;
  // Cleared first, so a refused submit leaves no combo call standing.
  o.ComboPassCall = 0;
  ApplyComboLimits(game);
  // Counting follows the limits, so cleared depths do not count. Entry 0 is skipped because
  // receivers are numbered from 1.
  const auto marked = std::count_if(o.ComboDepths.begin() + 1, o.ComboDepths.end(), [](int d) { return d > 0; });
  if (marked < kFewest || marked > kMost)
    return PanelOutcome::Refuse("You must select 2-4 receivers to use the Combo Pass!");
  o.ComboPassCall = 1;
  // The snap draws the target and makes the call; until then the call is a
  // pass that no field position forbids.
  o.OffensivePlayCall = "SHORT";
  o.PassRoute.clear();
  return PanelOutcome::Submit();
}

}  // namespace fb
