#include "engine/calls/BallCarrier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SlotLabels.h"
#include "engine/calls/OffensePositions.h"
#include "engine/calls/HeldBlock.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/calls/RunDraws.h"
#include "engine/calls/RunWordChoice.h"
#include "engine/calls/WeightRounding.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kSeasonTarget = 0;
constexpr int kPerGameTarget = 1;
constexpr int kTrickRunKind = 4;
constexpr int kCarrierSlotCount = 6;
// A split-wide first back drawn again is drawn at most this often before the
// quarterback takes the ball; the draw could otherwise land on him for ever
// when he is the only back with a weight.
constexpr int kMaxSplitWideRedraws = 20;
constexpr std::int32_t kMaxWeightTotal = 32000;
// The most draws one slot's weight takes: a quarterback's base and tests
// (eleven at most), the run of nine from the late lead on, the blowout's and
// the margin's two each, a receiver's four and a quarterback's on a draw.
constexpr std::size_t kMostCarrierWeightDraws = 11 + 9 + 2 + 2 + 4 + 1;
// And one choice: every slot's weight, a nudge each, the default carrier's
// three, the carrier's draw, the sneak's coin and a quarterback's four.
constexpr std::size_t kMostCarrierChoiceDraws = kCarrierSlotCount * (kMostCarrierWeightDraws + 1) + 3 + 1 + 1 + 4;
// Halves go to even, as every weight of the choice is rounded.
double Whole(double v) { return calls::RoundWeight(v); }

int StatYear(const PlayerStatLine& line, int teamYear) {
  return line.seasonYearByte == 0 ? teamYear : line.seasonYearByte + kSeasonYearByteBase;
}

class CarrierChoice {
 public:
  CarrierChoice(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        off_(game.Offense()),
        lineup_(off_.offenseLineups.at(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount))),
        labels_(EffectiveOffenseFormationOf(off_, game.offense.OffenseFormation)),
        college_(off_.team.levelCode == "C"sv) {
    // Read off the labels compiled from the formation tables: the texts
    // would be looked at letter by letter for each slot of each call.
    const auto& kinds = calls::kOffenseSlotLabels[static_cast<std::size_t>(labels_)];
    for (int s = 1; s <= kCarrierSlotCount; ++s)
      labelKinds_[static_cast<std::size_t>(s)] = kinds[static_cast<std::size_t>(s)];
  }

  void Run() {
    // The snap's call stands until the choice is settled: each draw again
    // starts from it afresh.
    CallWord& snapCall = g_.offense.OffensivePlayCall;
    Word call(snapCall);
    for (int redraws = 0;; ++redraws) {
      if (ChooseOnce(call) == Outcome::Settled) break;
      if (redraws == kMaxSplitWideRedraws) {
        QuarterbackSweep(call);
        break;
      }
      call = snapCall;
    }
    MatchRunningStyle(call);
    if (call.Is("QBSNEAK")) SetCarrier(kQuarterbackSlot);
    call.WriteTo(snapCall);
    g_.offense.BallCarrier = carrier_;
    g_.matchups.CarrierSlot = carrierSlot_;
    // The label is the formation tables' own, which lasts: the name points
    // at it, where a copy of its letters cost a call to copy them.
    g_.narration.cast.CarrierPositionWord.Refer(Label(carrierSlot_));
  }

 private:
  enum class Outcome { Settled, DrawAgain };
  using Word = calls::RunWordChoice;

  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  [[gnu::always_inline]] std::int32_t Roll(double n) {
    return env_.draws.Roll(static_cast<std::int16_t>(std::clamp(n, 0.0, 32767.0)));
  }
  double Real() { return env_.draws.Real(); }
  template <class Draws>
  [[gnu::always_inline]] static std::int32_t RollIn(Draws& run, double n) {
    return run.Roll(static_cast<std::int16_t>(std::clamp(n, 0.0, 32767.0)));
  }
  // Roll's answer for a draw already taken.
  static std::int32_t RollOf(double r, double n) {
    return random_detail::RollOf(r, static_cast<std::int16_t>(std::clamp(n, 0.0, 32767.0)));
  }

  std::string_view Label(int slot) const {
    if (slot < 1 || slot > kCarrierSlotCount) return {};
    return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(labels_)][static_cast<std::size_t>(slot)];
  }
  SlotLabel LabelKind(int slot) const {
    if (slot < 1 || slot > kCarrierSlotCount) return SlotLabel::Other;
    return labelKinds_[static_cast<std::size_t>(slot)];
  }
  int RunningBacks() const { return kFormationTables.formationRBCount[static_cast<std::size_t>(labels_)]; }
  const PlayerStatLine& RealLine(int player) const { return off_.players.at(player).realSeason; }
  int RealRushes(int player) const { return player == 0 ? 0 : RealLine(player).rushingAttempts; }
  int Margin() const {
    return g_.situation.Score[g_.situation.OffenseSide] - g_.situation.Score[g_.situation.DefenseSide];
  }
  int TrickRunWeight() const {
    const SnapSituation& s = g_.flow.CoachSituation;
    return off_.plan.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(
        std::clamp(s.DownBand, 1, kDownBandCount), std::clamp(s.ToGoBand, 1, kToGoBandCount), kTrickRunKind))];
  }

  void SetCarrier(int slot) {
    carrier_ = lineup_[slot];
    carrierSlot_ = slot;
  }

  void QuarterbackSweep(Word& call) {
    call = "SWEEP"_word;
    SetCarrier(kQuarterbackSlot);
  }

  // What a slot's weight asks of the call, the same for every slot.
  struct CallKind {
    bool draw;
    bool inside;
    bool trick;
    // A receiver's weight ends at 0 on a draw or an inside run, and when the
    // plan gives trick runs no weight, whatever his tests find.
    bool receiversOut;
  };

  CallKind KindOf(const Word& call) const {
    CallKind kind{call.Is("DRAW"), call.Is(g_.offense.InsideRunCall),
                  call.IsOneOf({"TRICK-RUN", "REVERSE", "ENDAROUND", "STATUE"}) && !(call.Is(g_.offense.OutsideRunCall)),
                  false};
    kind.receiversOut = kind.draw || kind.inside || TrickRunWeight() == 0;
    return kind;
  }

  // A choice reads its draws where they lie in the batch, where a draw
  // inline tests the batch and the generator's kind at each of its sites.
  Outcome ChooseOnce(Word& call) {
    return calls::RunReadingInPlace(env_.draws, kMostCarrierChoiceDraws, [&](auto& run) { return ChooseOnceFrom(call, run); });
  }

  template <class Draws>
  Outcome ChooseOnceFrom(Word& call, Draws& run) {
    std::array<double, kCarrierSlotCount + 1> weights{};
    const CallKind kind = KindOf(call);
    for (int s = 1; s <= kCarrierSlotCount; ++s) weights[static_cast<std::size_t>(s)] = SlotWeight(s, kind, run);
    for (int s = 1; s <= kCarrierSlotCount; ++s) Nudge(s, weights[static_cast<std::size_t>(s)], run);
    PickDefaultCarrier(run);
    DrawCarrier(weights, run);
    FallBackToQuarterback(call);
    CallSneak(call, run);
    return FitCallToCarrier(call, run);
  }

  template <class Draws>
  double SlotWeight(int s, const CallKind& call, Draws& run) {
    const int p = lineup_[s];
    if (p == 0) return 0;
    const PlayerBlock& b = calls::Held(off_.players.at(p));
    const PlayerStatLine& real = b.realSeason;
    const PlayerStatLine& replay = b.replaySeason;
    const PlayerStatLine& now = calls::Held(off_.gameStats[p]);
    const GameSituation& sit = g_.situation;
    const SnapSituation& coach = g_.flow.CoachSituation;
    const SlotLabel label = LabelKind(s);
    const bool quarterback = s == kQuarterbackSlot;
    // A man with no carry this season ends with no weight whatever his tests
    // find (the nudge clears it), so his tests are passed over and only their
    // draws taken. The quarterback's draws hang on his tests: his weight is
    // always worked out.
    if (!quarterback && real.rushingAttempts == 0) {
      calls::SkipOf(run, DrawsOfNonRunner(label, call));
      return 0;
    }
    // So does a receiver's where the call leaves receivers out; only the
    // roll of his carries after his bar hangs on what he is.
    const PackedPosition position = calls::OffensePositionOf(off_, p);
    const bool backWide = calls::kRunningBackReceiver.Of(position);
    const bool quarterbackWide = calls::kQuarterbackReceiver.Of(position);
    if (!quarterback && IsReceiverSlotLabel(label) && call.receiversOut) {
      calls::SkipOf(run, DrawsOfNonRunner(label, call) - 1);
      if (const std::int32_t bar = RollIn(run, 25); backWide && real.rushingAttempts >= bar)
        calls::SkipOf(run, 1);
      return 0;
    }
    // The base: his rushing target per game, shaded for workhorses and for
    // quarterbacks who seldom run. His replay pace counts for a college
    // offence alone, and his yards a carry for a quarterback alone.
    double w = b.ratings.runTargets[kPerGameTarget];
    w = w > 5 + 5 * run.Real() ? 0.9 * w : 1.3 * w;
    if (quarterback && !college_) {
      w *= 0.55;
      if (w < 2.5 + 4 * run.Real()) w *= 0.1;
    }
    double g = 0;
    if (college_) {
      g = replay.rushingAttempts / (replay.games + 1.0);
      if (quarterback && off_.team.seasonYear < 1980 && g > w) w *= 0.7;
      w -= real.timesSacked / (real.games + 1.0);
      g -= replay.timesSacked / (replay.games + 1.0);
    }
    const int seasonTarget = b.ratings.runTargets[kSeasonTarget];
    if (const bool targetDrawn = seasonTarget >= RollIn(run, 10);
        real.rushingAttempts > 0 && b.ratings.runTargets[kPerGameTarget] == 0 && seasonTarget > 0 && targetDrawn &&
        real.rushingAttempts >= replay.rushingAttempts && real.rushingYards > 0)
      w = 1;

    double W = Whole(100 * w);
    const auto scale = [&W](double f) { W = Whole(W * f); };

    if (quarterback) {
      const double realPerCarry = real.rushingYards / (real.rushingAttempts + 1.0);
      if (!college_) {
        const double r1 = run.Real();
        const double r2 = run.Real();
        if (w < 1.5 + r1 && realPerCarry < 2.2 + r2 && RunningBacks() >= 1) W = 0;
      } else {
        scale(0.7);
        if (real.timesSacked > (0.3 + 0.3 * run.Real()) * real.rushingAttempts) scale(0.05);
        if (real.passAttempts > 20 && real.rushingAttempts > 20 && StatYear(real, off_.team.seasonYear) < 2000) {
          if (static_cast<double>(real.rushingAttempts) / real.passAttempts >= 0.4 + 0.6 * run.Real()) scale(5);
          if (w > 1 && g > 1 && replay.games > 1) {
            if (g / w > 1 + 0.3 * run.Real()) scale(0.5);
            if (g / w < 1 - 0.3 * run.Real()) scale(1.5);
          }
        }
        const double r = run.Real();
        if (const bool coin = RollIn(run, 2) == 1; 3 * r > realPerCarry && coin) W = 0;
      }
      if (now.rushingAttempts >= 5 * sit.Quarter) scale(0.5);
      if (!env_.rules.IsCollege()) {
        if (realPerCarry < 3 + 2 * run.Real()) scale(0.3);
        if (realPerCarry < 2 + run.Real()) scale(0.03);
      }
    }

    // Protecting a late lead: a fumbler gets the ball less.
    // From here to the freshness tests every draw is taken. A roll is worked
    // out only once the cheap tests beside it hold: every roll is at least 1
    // and at most its range, so a test its bounds settle needs no roll.
    const auto load = calls::RealsOf<9>(run);
    if (sit.Quarter == 4 && sit.ClockSeconds < RollOf(load[0], 360) + 360 && Margin() > RollOf(load[1], 10)) {
      const double touches = real.receptions + real.rushingAttempts + real.kickReturns + real.puntReturns + 1.0;
      if (real.fumbles / touches > 0.05 * load[2]) scale(0.5);
    }
    if (now.rushingAttempts > 1 && RollOf(load[3], 10 * sit.Quarter) < now.rushingAttempts) scale(0.5);
    if (now.rushingAttempts > 26 && RollOf(load[4], 15) + 25 < now.rushingAttempts) scale(0.5);
    if (now.rushingYards > 151 && RollOf(load[5], 50) + 150 < now.rushingYards) scale(0.5);
    switch (off_.rushingUsageLevel[p]) {
      case 1:
        scale(0.2);
        break;
      case 2:
        scale(0.1);
        break;
      case 3:
        scale(0.01);
        break;
      default:
        break;
    }
    if (w <= 1 && now.rushingAttempts > 0) W = 0;
    const double fresh = off_.fatigueMeter[p];
    // Three tests of his freshness.
    const auto tired = [&](double draw, int line) {
      if (fresh < line + 5 && fresh < RollOf(draw, 5) + line) scale(0.5);
    };
    tired(load[6], 90);
    tired(load[7], 85);
    tired(load[8], 80);
    if (b.ratings.offenseFormationSlots[0] == 0) scale(1.5);
    if (coach.BlowoutMode) {
      if (w >= RollIn(run, 4) + 2) scale(0.5);
      if (w <= RollIn(run, 3)) scale(1.5);
      if (IsReceiverSlotLabel(label)) W = 0;
    }
    {
      const auto margin = calls::RealsOf<2>(run);
      if (std::abs(coach.ScoreMargin) >= RollOf(margin[0], 10) + 10 && w >= RollOf(margin[1], 4) + 2) scale(0.5);
    }

    if (label == SlotLabel::RunningBack && W < 0.1 * w) W = Whole(w);
    if (IsReceiverSlotLabel(label) && sit.Quarter == 4 && Margin() > 0) W = 0;
    scale(10);
    if (label == SlotLabel::Quarterback && sit.YardsToGo < 1) scale(1.3);
    if (IsReceiverSlotLabel(label)) {
      {
        const bool coin = RollIn(run, 10) == 1;
        const bool paceKept =
            replay.rushingAttempts / (replay.games + 1.0) <= real.rushingAttempts / (real.games + 1.0) || coin;
        if (sit.Down < 3 && sit.YardsToGo < 11 && sit.Quarter < 4 && real.rushingAttempts > 0 && real.games > 0 &&
            paceKept)
          scale(6);
      }
      if (const bool coin = RollIn(run, 2) != 1; now.rushingAttempts > 0 && !(quarterbackWide && coin)) W = 0;
      if (const std::int32_t bar = RollIn(run, 25);
          backWide && label != SlotLabel::RunningBack && real.rushingAttempts >= bar)
        W = 10 * W + RollIn(run, real.rushingAttempts);
      if (TrickRunWeight() == 0) W = 0;
    }

    if (call.draw) {
      if (label == SlotLabel::Quarterback) {
        if (const std::int32_t r = RollIn(run, 5); sit.Down == 3 && sit.YardsToGo >= r + 5) scale(1.1);
      }
      if (label != SlotLabel::RunningBack && label != SlotLabel::Quarterback) W = 0;
    }
    if (call.inside) {
      if (label == SlotLabel::Quarterback && sit.YardsToGo <= 3) scale(1.1);
      if (IsReceiverSlotLabel(label)) W = 0;
    }
    if (call.trick) {
      if (label == SlotLabel::RunningBack || label == SlotLabel::Quarterback) scale(0.01);
      if (IsReceiverSlotLabel(label)) scale(100);
    }

    if (quarterbackWide) scale(100);
    if (env_.rules.AlternateRealityMode == 1) scale(off_.load.alternateReality[p].RushUsage / 100.0);
    return W;
  }

  // The draws SlotWeight takes for a man other than the quarterback who has
  // not carried this season: the base's two, the run of nine from the late
  // lead on, the blowout's two, the margin's two, a receiver's three (his
  // bar of at least 1 is never reached, so no roll of his carries follows)
  // and the quarterback label's on a draw.
  std::size_t DrawsOfNonRunner(SlotLabel label, const CallKind& call) const {
    std::size_t n = 2 + 9 + 2;
    if (g_.flow.CoachSituation.BlowoutMode) n += 2;
    if (IsReceiverSlotLabel(label)) n += 3;
    if (call.draw && label == SlotLabel::Quarterback) n += 1;
    return n;
  }

  template <class Draws>
  void Nudge(int s, double& W, Draws& run) {
    const int p = lineup_[s];
    if (p == 0) return;
    const int rushes = RealLine(p).rushingAttempts;
    const SlotLabel label = LabelKind(s);
    if (label == SlotLabel::RunningBack) {
      if (RollIn(run, 20) < rushes) W += 1;
      if (rushes > 50) W += 1;
      if (rushes > 100) W += 1;
      if (rushes > 20 && W < 0.01 * rushes) W = rushes;
    } else if (label == SlotLabel::Quarterback) {
      if (RollIn(run, 100) < rushes) W += 1;
    }
    if (rushes == 0) W = 0;
  }

  template <class Draws>
  void PickDefaultCarrier(Draws& run) {
    int slot = RealRushes(lineup_[1]) < RollIn(run, 3) ? kQuarterbackSlot : 1;
    const std::int32_t busy = RollIn(run, 30);
    const bool coin = RollIn(run, 10) == 1;
    if (LabelKind(1) != SlotLabel::RunningBack && busy + 30 < RealRushes(lineup_[kQuarterbackSlot]) && coin)
      slot = kQuarterbackSlot;
    SetCarrier(slot);
  }

  template <class Draws>
  void DrawCarrier(std::array<double, kCarrierSlotCount + 1>& weights, Draws& run) {
    // A negative weight (a college back's sacks outweighing his runs) would
    // shift the running totals onto the wrong man, the first slot's too.
    std::array<double, kCarrierSlotCount + 1> running{};
    for (int s = 1; s <= kCarrierSlotCount; ++s) {
      const auto i = static_cast<std::size_t>(s);
      running[i] = running[i - 1] + std::max(0.0, weights[i]);
    }
    const double total = std::min<double>(running[kCarrierSlotCount], kMaxWeightTotal);
    if (total <= 0) return;
    const std::int32_t x = RollIn(run, total);
    for (int s = 1; s <= kCarrierSlotCount; ++s) {
      if (running[static_cast<std::size_t>(s)] >= x) {
        SetCarrier(s);
        return;
      }
    }
  }

  void FallBackToQuarterback(Word& call) {
    if (carrier_ == 0 || RealRushes(carrier_) == 0) {
      carrier_ = lineup_[kQuarterbackSlot];
      call = "DRAW"_word;
    }
    carrierSlot_ = 0;
    for (int s = kCarrierSlotCount; s >= 1 && carrier_ != 0; --s) {
      if (lineup_[s] == carrier_) {
        carrierSlot_ = s;
        break;
      }
    }
  }

  template <class Draws>
  void CallSneak(Word& call, Draws& run) {
    const int toGo = g_.situation.YardsToGo;
    if (LabelKind(carrierSlot_) == SlotLabel::Quarterback && toGo == 0) {
      call = "QBSNEAK"_word;
      return;
    }
    if (const bool coin = RollIn(run, 4) == 1; toGo == 1 && coin && !college_) call = "QBSNEAK"_word;
  }

  template <class Draws>
  Outcome FitCallToCarrier(Word& call, Draws& run) {
    const SlotLabel label = LabelKind(carrierSlot_);
    if (label == SlotLabel::Quarterback) {
      const std::int32_t r = RollIn(run, 10);
      // A quarterback's draw and his sneak are the play itself: turning
      // a fourth-and-inches sneak into a sweep most of the time would undo
      // the reason he was given the ball.
      if (call.IsOneOf({"DRAW", "QBSNEAK"})) return Outcome::Settled;
      if (r == 10) {
        call = RunningBacks() > 0 ? "BOOTLEG"_word : "SWEEP"_word;
      } else if (r != 1) {
        call = "SWEEP"_word;
      } else if (call.IsOneOf({"PITCH", "STRETCH", "ENDAROUND", "REVERSE", "OFFTACKLE", "TRAP", "QUICK"})) {
        call = RunningBacks() > 0 ? "BOOTLEG"_word : "SWEEP"_word;
        const std::int32_t runs = RollIn(run, 50);
        const bool coin = RollIn(run, 2) == 1;
        if (college_ && RealRushes(lineup_[kQuarterbackSlot]) >= runs + 30 && coin) {
          const std::int32_t kind = RollIn(run, 10);
          call = kind == 1 ? "DIVE"_word : kind == 2 ? "TRAP"_word : kind == 3 ? "OFFTACKLE"_word : "SWEEP"_word;
        }
      }
    } else if (label == SlotLabel::RunningBack) {
      if (call.IsOneOf({"ENDAROUND", "REVERSE", "BOOTLEG", "QBSNEAK"})) call = "SWEEP"_word;
      if (g_.offense.RbWideFlags[1] != 0 && g_.offense.RbWidePlayers[1] == carrier_) {
        const bool rare = RollIn(run, 100) == 1;
        const bool second = RollIn(run, 100) == 100;
        if (rare && (RunningBacks() < 2 || second)) {
          QuarterbackSweep(call);
          return Outcome::Settled;
        }
        return Outcome::DrawAgain;
      }
    } else if (IsReceiverSlotLabel(label)) {
      if (call.Is(g_.offense.InsideRunCall) || call.Is(g_.offense.OutsideRunCall) || call.Is("DRAW")) {
        call = "ENDAROUND"_word;
        if (const bool coin = RollIn(run, 3) == 1; coin && label == SlotLabel::WideReceiver) call = "REVERSE"_word;
      }
    }
    return Outcome::Settled;
  }

  void MatchRunningStyle(Word& call) {
    if (carrier_ == 0) return;
    const PlayerBlock& b = off_.players.at(carrier_);
    const std::string_view style = position_word::TrimStoredBlanks(b.player.rushingStyle);
    const double perGame = std::min(20.0, b.realSeason.rushingAttempts / (b.realSeason.games + 0.01));
    const bool quarterback = carrier_ == lineup_[kQuarterbackSlot];
    if (call.IsOneOf({"DIVE", "TRAP"}) || call.Is(g_.offense.InsideRunCall)) {
      if (const double r = Real(); !quarterback && style == "O"sv && 25 * r > perGame) {
        call = Roll(3) == 1 ? "PITCH"_word : "SWEEP"_word;
        g_.offense.PlayDirection = Roll(2) == 1 ? "R"_word : "L"_word;
      }
    }
    if (call.IsOneOf({"SWEEP", "PITCH", "QUICK"}) || call.Is(g_.offense.OutsideRunCall)) {
      if (const double r = Real(); style == "I"sv && 25 * r > perGame) {
        call = "TRAP"_word;
        if (Roll(3) == 1) call = "OFFTACKLE"_word;
        if (Roll(3) == 1) {
          call = "DIVE"_word;
          g_.offense.PlayDirection = "";
        }
      }
    }
  }

  Game& g_;
  GameEnvironment& env_;
  const PlaySide& off_;
  const FormationLineup& lineup_;
  int labels_ = 0;
  bool college_ = false;
  std::array<SlotLabel, kCarrierSlotCount + 1> labelKinds_{};
  int carrier_ = 0;
  int carrierSlot_ = 0;
};

}  // namespace

// The choice's parts are compiled into its entry: the running style's
// match and the small look-ups each choice makes a few times paid a call of
// their own each.
[[gnu::flatten]] void ChooseRunBallCarrier(Game& game, GameEnvironment& env) { CarrierChoice(game, env).Run(); }

}  // namespace fb
