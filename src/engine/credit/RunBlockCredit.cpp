/*
 * Picks the blocker credited with a big hole or charged with a bad run. Both entry points share
 * one weighted draw over the eleven offensive slots and differ in how a rating counts: a good run
 * blocker gains weight for the credit and loses it for the charge. The play call and direction
 * then shift weight along the line. Formation, call, direction and ball carrier must be set first,
 * and the draws come from the game's shared generator, so their order matters.
 */
#include "engine/credit/RunBlockCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/OffensePositions.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/FormationLineups.h"
#include "store/PositionCodes.h"

namespace fb {

namespace {

constexpr int kFirstLineSlot = 7;
// The draw takes a 16-bit whole number.
constexpr double kTotalCap = 32000;

using LineFactors = std::array<double, 5>;  // slots 7..11, left tackle to right tackle

// How the call and its direction spread the credit along the line; calls
// without an entry leave the line as it is.
LineFactors LineFactorsOf(const CallWord& call, const CallWord& direction) {
  // The left-hand rows mirror the right-hand ones: a sweep right triples the right tackle and
  // leaves the left tackle a tenth. Dives and draws ignore the direction, and the other listed
  // calls without R or L fall through to factors of 1.
  const bool right = direction.Is("R");
  const bool left = direction.Is("L");
  if (call.IsOneOf({"DIVE", "DRAW"})) return {0.4, 1, 1.5, 1.5, 0.4};
  if (call.Is("SWEEP") && right) return {0.1, 1, 0.5, 1.5, 3};
  if (call.Is("SWEEP") && left) return {3, 1.5, 0.5, 1, 0.1};
  if (call.Is("PITCH") && right) return {0.1, 0.2, 0.5, 1.5, 3};
  if (call.Is("PITCH") && left) return {3, 1.5, 0.5, 0.2, 0.1};
  if (call.Is("TRAP") && right) return {0.2, 0.3, 1, 1.5, 1};
  if (call.Is("TRAP") && left) return {1, 1.5, 1, 0.3, 0.2};
  if (call.Is("OFFTACKLE") && right) return {0.1, 0.1, 0.3, 1.5, 3};
  if (call.Is("OFFTACKLE") && left) return {3, 1.5, 0.3, 0.1, 0.1};
  return {1, 1, 1, 1, 1};
}

// What a slot's label makes of its blocker: the labels are fixed, so each
// formation's are told apart when the program is built rather than compared
// as text for every slot of every credit.
enum class BlockSlotKind : std::uint8_t { NoCredit, Back, TightEnd, Other };

constexpr BlockSlotKind BlockSlotKindOf(const std::string_view& label) {
  if (FormationLabelIs(label, "QB") || FormationLabelIs(label, "WR")) return BlockSlotKind::NoCredit;
  if (FormationLabelIs(label, "RB")) return BlockSlotKind::Back;
  if (FormationLabelIs(label, "TE")) return BlockSlotKind::TightEnd;
  return BlockSlotKind::Other;
}

constexpr auto kBlockSlotKinds = FormationLabelKinds(kFormationTables.offenseSlotPositions, BlockSlotKindOf);

bool RunBlockOnRoster(const PlaySide& side, int player) {
  // This range test protects the array read that follows.
  if (player < 1 || player > kMaxPlayerSlot) return false;
  const int team = side.players[player].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

enum class BlockCredit { BigHole, BadRun };

// A receiver's position is credited with no block, whatever slot he fills.
constexpr calls::OffensePositionWord kWideReceiver{"WR"};
constexpr calls::OffensePositionWord kBackOrReceiver{"RB-WR"};
constexpr calls::OffensePositionWord kEndOrReceiver{"TE-WR"};

bool PlaysAsReceiver(const PlaySide& side, int player) {
  const PackedPosition position = calls::OffensePositionOf(side, player);
  return kWideReceiver.Of(position) || kBackOrReceiver.Of(position) || kEndOrReceiver.Of(position);
}

int DrawBlocker(Game& game, GameEnvironment& env, BlockCredit credit) {
  const PlaySide& offense = game.Offense();
  const int called = game.offense.OffenseFormation;
  const int formation = called >= 1 && called <= kOffenseFormationCount ? called : 1;
  // The effective formation supplies only the slot labels; the men come from the lineup of the
  // called one.
  const int labelFormation = EffectiveOffenseFormationOf(offense, formation);
  const FormationLineup& lineup = offense.offenseLineups[formation];
  const LineFactors factors = LineFactorsOf(game.offense.OffensivePlayCall, game.offense.PlayDirection);
  const bool bigHole = credit == BlockCredit::BigHole;

  std::array<double, kFormationSlotCount + 1> total{};
  double running = 0;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    const int p = lineup[k];
    double w = 0;
    if (RunBlockOnRoster(offense, p)) {
      const PlayerBlock& block = offense.players[p];
      const int rating = block.ratings.runBlockRating;
      const BlockSlotKind kind = kBlockSlotKinds[static_cast<std::size_t>(labelFormation)][static_cast<std::size_t>(k)];
      const bool line = k >= kFirstLineSlot;
      if (p != game.offense.BallCarrier && kind != BlockSlotKind::NoCredit && !PlaysAsReceiver(offense, p)) {
        if (kind == BlockSlotKind::Back) {
          // A rating of 8 gives a back 80 for a big hole but 4 for a bad run.
          w = bigHole ? rating * 10 : 12 - rating;
        } else if (kind == BlockSlotKind::TightEnd) {
          w = bigHole ? rating * 5 : 12 - rating;
        } else {
          // A lineman rated 8 gets 15 * 6 = 90 for a big hole and 40 for a bad run. Ratings of 1
          // and 2 are used whole, which keeps their weight above zero.
          w = bigHole ? 15 * (rating > 2 ? rating - 2 : rating) : 120 - 10 * rating;
        }
        if (line) w *= factors[static_cast<std::size_t>(k - kFirstLineSlot)];
      }
      // This stands outside the test above, so any rostered man in slots 7 to 11 keeps a small
      // chance, even one whose weight was left at 0.
      if (line) w += 3;
      // The roll is taken only for a bad run, but then for each rostered man. Thresholds run from
      // 7 to 11, so a rating of 9 is halved three times in five.
      if (!bigHole && rating >= env.draws.Roll(5) + 6) w /= 2;
    }
    // Negative weights, as from a rating above 12, count as 0 so that the totals never fall from
    // one slot to the next.
    running += std::max(w, 0.0);
    total[k] = running;
  }

  if (total[kFormationSlotCount] > kTotalCap)
    for (double& t : total) t *= kTotalCap / running;
  const int r = env.draws.Roll(static_cast<std::int16_t>(std::nearbyint(total[kFormationSlotCount])));
  // With totals 30, 30, 90 a roll of 30 goes to slot 3, passing over the weightless slot 2. A roll
  // equal to the last total matches nobody and gives 0.
  for (int k = 1; k <= kFormationSlotCount; ++k)
    if (total[k] > r) return lineup[k];
  return 0;
}

}  // namespace

void FindBigHoleBlocker(Game& game, GameEnvironment& env) {
  game.result.BigHoleBy = 0;
  game.result.BigHoleBy = DrawBlocker(game, env, BlockCredit::BigHole);
}

void FindBadRunBlocker(Game& game, GameEnvironment& env) {
  game.result.BadRunBy = 0;
  const int charged = DrawBlocker(game, env, BlockCredit::BadRun);
  // The blocker is drawn in full first, then dropped in 60 cases of 100, so the generator moves on
  // equally whether or not he is charged.
  game.result.BadRunBy = env.draws.Roll(100) <= 60 ? 0 : charged;
}

}  // namespace fb
