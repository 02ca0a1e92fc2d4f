/*
 * Weighs the formation's slots for a second throw, turns the weights into running sums and lets
 * one draw pick among them. SecondLook notes the first target from BallCarrier when it is built,
 * so it must be built before Choose overwrites that field. Weight multiplies up one slot's chance
 * from catch figures, coverage, double teams and blocking duty; Choose then applies the alignment
 * rules, writes the target, the call and the grid row, and ends with the draw for a hurried
 * passer. Both take random draws as they go, so reordering tests changes what later draws decide.
 */
#include "engine/snap/SecondReceiver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kSkillSlots = 5;
constexpr double kStartWeight = 1000;
// The draw of the weighted choice must stay within a 16-bit whole number.
constexpr double kMaxWeightSum = 20000;
// No alternate-reality seasons are kept, so every receiver plays his real one.
constexpr double kRealSeasonPercent = 100;

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

const PlayerStatLine kSecondReceiverNoLine{};

class SecondLook {
 public:
  SecondLook(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        formation_(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)),
        labels_(std::clamp(game.offense.EffectiveOffenseFormation, 1, kOffenseFormationCount)),
        firstTarget_(game.offense.BallCarrier) {}

  void Choose() {
    auto& off = g_.offense;
    std::array<double, kQuarterbackSlot + 1> sums{};
    for (int k = 1; k <= kQuarterbackSlot; ++k) sums[k] = Weight(k);

    // These overrides must come before the running sums, which would otherwise carry a dropped
    // slot's weight into the slots after it. Alignment 7 sets slot 1 to 1 whatever Weight gave, so
    // the total is then never zero.
    const int alignment = off.OffenseAlignment;
    if (alignment == 5) sums[1] = 0;
    if (alignment == 6) {
      const int passerSlot = kFormationTables.formationRBCount[labels_] + 1;
      if (passerSlot >= 1 && passerSlot <= kQuarterbackSlot) sums[passerSlot] = 0;
    }
    if (alignment == 7) sums[1] = 1;
    if (alignment < 5) sums[kQuarterbackSlot] = 0;

    // Weights of 100, 0 and 50 become 100, 100 and 150: a draw of 100 stops at slot 1 and 101 at
    // slot 3, so a slot without weight is passed over.
    for (int k = 2; k <= kQuarterbackSlot; ++k) sums[k] += sums[k - 1];

    int target = 0;
    if (sums[kQuarterbackSlot] == 0) {
      target = PlayerAt(1) == firstTarget_ ? PlayerAt(2) : PlayerAt(1);
    } else {
      if (sums[kSkillSlots] > kMaxWeightSum) {
        const double scale = kMaxWeightSum / sums[kSkillSlots];
        for (int k = 1; k <= kSkillSlots; ++k) sums[k] *= scale;
      }
      const int r = env_.draws.Roll(static_cast<std::int16_t>(std::floor(sums[kSkillSlots] + 0.5)));
      // Rounding can lift the draw above the last sum: 1000.6 rounds to 1001, and a draw of 1001
      // exceeds every sum. The last skill slot then takes it.
      int slot = kSkillSlots;
      for (int k = 1; k <= kSkillSlots; ++k) {
        if (sums[k] >= r) {
          slot = k;
          break;
        }
      }
      target = PlayerAt(slot);
    }

    const int passer = g_.snap.Passer;
    if (target == passer) target = PlayerAt(5);
    if (target == passer) target = PlayerAt(4);

    off.BallCarrier = target;
    off.OffensivePlayCall = "SECONDARY"_word;
    DriveGridRow& row = g_.log.Row(g_.situation.DriveGridRowCount);
    const std::string code(TrimBlanks(row.Column(DriveGridColumn::OffenseCode)));
    row.SetColumn(DriveGridColumn::OffenseCode, code + "/sec");

    if (env_.draws.Roll(1500) == 1) {
      off.OffensivePlayCall = "ODDPASS"_word;
      off.BallCarrier = PlayerAt(kSkillSlots + env_.draws.Roll(6));
    }
    // Read back only now because the rare odd pass above may have replaced the target, and the
    // name must match the final carrier.
    const int carrier = off.BallCarrier;
    g_.narration.cast.CarrierName =
        ValidSlot(carrier) ? std::string(TrimRightBlanks(g_.Offense().lastNames[carrier])) : std::string();

    // The second look gives the rush more time.
    int pressure = 10;
    if (ValidSlot(passer)) {
      const PlayerStatLine& line = g_.Offense().players[passer].realSeason;
      // With 30 sacks in 500 attempts this is 30 / 500.1 * 400 + 0.5, floored to 24. The 0.1 keeps
      // a passer without attempts from dividing by zero.
      pressure = static_cast<int>(std::floor(line.timesSacked / (line.passAttempts + 0.1) * 400 + 0.5));
    }
    pressure = std::clamp(pressure, 10, 60);
    g_.result.PasserHurried = env_.draws.Roll(100) <= pressure;
  }

 private:
  int PlayerAt(int slot) const {
    if (slot < 1 || slot > kFormationSlotCount) return 0;
    return g_.Offense().offenseLineups[formation_][slot];
  }

  double Weight(int slot) {
    const int player = PlayerAt(slot);
    const PlayerBlock* block = ValidSlot(player) ? &g_.Offense().players[player] : nullptr;
    // Read where they are kept: a copy of each line was most of a weight's
    // work, and an empty slot reads the zeros of a line nobody holds.
    const PlayerStatLine& real = block != nullptr ? block->realSeason : kSecondReceiverNoLine;
    const PlayerStatLine& replay = block != nullptr ? block->replaySeason : kSecondReceiverNoLine;
    const double perCatch = real.receivingYards / (real.receptions + 0.01);
    double realRate = real.receptions / (real.games + 0.01);
    if (env_.rules.AlternateRealityMode == 1) realRate *= kRealSeasonPercent / 100;
    const double replayRate = replay.receptions / (replay.games + 0.01);

    double w = kStartWeight;
    const std::string_view label = TrimBlanks(kFormationTables.offenseSlotPositions[labels_][slot]);
    if (label == "RB"sv) {
      // A back gets this factor twice whatever his figures, so 1000 becomes 2250; passing both
      // tests between brings it to 5062.5.
      w *= 1.5;
      if (6 + 3 * env_.draws.Real() > perCatch) w *= 1.5;
      if (replayRate < realRate * (1 + 0.2 * env_.draws.Real())) w *= 1.5;
      w *= 1.5;
    } else if (label == "WR"sv) {
      w *= 0.85;
    } else if (label == "TE"sv) {
      w *= 0.9;
    } else if (label == "QB"sv) {
      const int alignment = g_.offense.OffenseAlignment;
      // Replaces the weight instead of scaling it. A 0 here still becomes 1 at the end of the
      // method, so Choose clears the quarterback's slot itself for alignments under 5.
      w = alignment >= 5 && alignment <= 7 ? 500 : 0;
    }

    if (env_.draws.Roll(7) >= real.receptions) w *= 0.3;

    const int cover = ValidSlot(player) ? g_.snap.CoverageAssignment[player] : 0;
    if (cover == 0 || (ValidSlot(cover) && g_.defense.BlitzFlags[cover] == 1)) w *= 3;

    // Needs catches in both seasons, or the ratio means nothing. With draws of 0.5, a man at 1.15
    // times his real catch rate or more is halved and one at 0.85 or less is raised by half.
    if (realRate > 0 && replayRate > 0) {
      const double ratio = replayRate / realRate;
      if (ratio >= 1 + 0.3 * env_.draws.Real()) {
        w *= 0.5;
      } else if (ratio <= 1 - 0.3 * env_.draws.Real()) {
        w *= 1.5;
      }
    }

    for (int k = 1; k <= 5; ++k) {
      if (player != 0 && g_.defense.DoubledReceivers[k] == player) {
        w *= 0.3;
        break;
      }
    }

    // Nothing leaves the loop early, so a man listed twice as a blocker is cut twice.
    const double blockerFactor = g_.defense.BlitzerCount == 0 ? 0.3 : 0.1;
    for (int c = 1; c <= 4; ++c) {
      if (g_.offense.ExtraBlockerFlags[c] != 0 && g_.offense.ExtraBlockerPlayers[c] == player) w *= blockerFactor;
    }

    // The added 1 keeps a heavily cut man in the draw. The tests that rule a slot out must follow
    // it, or their 0 would become 1.
    w = player == firstTarget_ ? 0 : w + 1;
    // An empty slot is nobody to throw to.
    if (player == 0) w = 0;
    if (g_.offense.ComboPassCall != 0 && slot <= kSkillSlots && g_.offense.ComboDepths[slot] > 1) w = 0;
    return w;
  }

  Game& g_;
  GameEnvironment& env_;
  const int formation_;
  const int labels_;
  const int firstTarget_;
};

}  // namespace

void ChooseSecondReceiver(Game& game, GameEnvironment& env) { SecondLook(game, env).Choose(); }

}  // namespace fb
