#include "engine/calls/RunCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SlotLabels.h"
#include "engine/calls/BallCarrier.h"
#include "engine/calls/OffensePositions.h"
#include "engine/calls/RunDraws.h"
#include "engine/calls/RunWordChoice.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using calls::RollOf;

constexpr int kRunKindCount = 4;
// The most draws the run's kind takes: the first coin, the kinds' weights
// (the blitz rate's two, four for each kind and one for each of up to five
// receivers), the drawn kind's six, four for each of five trick-run
// candidates, the trick run's limits' three and the late lead's and the
// long yardage's one each.
constexpr std::size_t kMostRunKindDraws = 1 + (2 + 4 * kRunKindCount + 5) + 6 + 5 * 4 + 3 + 2;
// The most the carrier's shaping takes: a receiver's trick run's three, the
// push over the top's four and the counter's one.
constexpr std::size_t kMostShapeDraws = 3 + 4 + 1;

double Whole(double v) { return std::nearbyint(v); }

// The values of the situation every rule of the run reads, named as the
// rules name them, and the run of draws they read (the batch in place on
// nearly every snap, one by one otherwise).
template <class Draws>
struct RunContext {
  Game& game;
  Draws& draws;
  const OffenseCallValues& call;
  PlaySide& off;
  int W, S, H, M, B, G, down, quarter;
  int labels;  // the formation whose slot labels apply
  int downBand, toGoBand;

  RunContext(Game& g, Draws& d, const OffenseCallValues& c)
      : game(g),
        draws(d),
        call(c),
        off(g.Offense()),
        W(c.RemainingTime),
        S(g.flow.CoachSituation.SecondsLeftInGame),
        H(g.flow.CoachSituation.SecondsLeftInHalf),
        M(g.flow.CoachSituation.ScoreMargin),
        B(g.situation.BallSpot),
        G(g.situation.YardsToGo),
        down(g.situation.Down),
        quarter(g.situation.Quarter),
        labels(EffectiveOffenseFormationOf(off, g.offense.OffenseFormation)),
        downBand(std::clamp(g.flow.CoachSituation.DownBand, 1, kDownBandCount)),
        toGoBand(std::clamp(g.flow.CoachSituation.ToGoBand, 1, kToGoBandCount)) {}

  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  [[gnu::always_inline]] std::int32_t Roll(double n) {
    return draws.Roll(static_cast<std::int16_t>(std::clamp(n, 0.0, 32767.0)));
  }
  double U() { return draws.Real(); }
  // The drawn run words, copied as words: a word set from its text would be
  // looked up in the table again.
  const CallWord& Inside() const { return game.offense.InsideRunCall; }
  const CallWord& Outside() const { return game.offense.OutsideRunCall; }
  const FormationLineup& Lineup() const {
    return off.offenseLineups.at(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount));
  }
  std::string_view Label(int slot) const {
    if (slot < 1 || slot > kFormationSlotCount) return {};
    return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(labels)][static_cast<std::size_t>(slot)];
  }
  int RunningBacks() const { return kFormationTables.formationRBCount[static_cast<std::size_t>(labels)]; }
  int WideReceivers() const { return kFormationTables.formationWRCount[static_cast<std::size_t>(labels)]; }
  // The man's position as his side packed it; an empty slot has none.
  PackedPosition Position(int player) const {
    return player == 0 ? PackedPosition{} : calls::OffensePositionOf(off, player);
  }
  const PlayerStatLine& RealLine(int player) const { return PlayerStats(off, StatsKindCode::RealSeason, player); }
  double RushesPerGame(int player) const {
    if (player == 0) return 0;
    const PlayerStatLine& real = RealLine(player);
    return real.rushingAttempts / (real.games + 1.0);
  }

  // A drawn draw play gives way to a plain inside run when a lead is to be
  // protected late.
  template <class Word>
  void KeepLeadOnDraw(Word& word) const {
    if (S < 120 && M > 14) word = Inside();
    if (S < 60 && M > 8) word = Inside();
  }
};

template <class Draws>
std::array<double, kRunKindCount + 1> RunKindWeights(RunContext<Draws>& x) {
  const TeamGamePlan& plan = x.off.plan;
  std::array<double, kRunKindCount + 1> c{};
  for (int k = 1; k <= kRunKindCount; ++k) {
    double w = plan.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(x.downBand, x.toGoBand, k))];
    if (k == 1 && x.call.DefenseCallCount > 10) {
      const double rate = x.call.DefenseBlitzRate;
      if (rate < 0.25 * x.U()) {
        w /= 2;
      } else if (rate > 0.33 + 0.29 * x.U()) {
        w = Whole(1.5 * w);
      }
    }
    // Running the clock down at the end of a half, or trailing late: fewer
    // plain runs. The table is changed as it stands, so the entries not yet
    // formed are untouched.
    {
      const double late = x.U();
      const double deep = x.U();
      if (x.quarter == 2 && x.B < 80 && x.W < RollOf(late, 60) + 30 && RollOf(deep, 10) + 10 < x.B) {
        c[2] *= 0.1;
        c[3] *= 0.2;
      }
    }
    {
      const double late = x.U();
      const double deep = x.U();
      if (x.quarter == 4 && x.M < -7 && x.B < 80 && x.W < RollOf(late, 60) + 30 && RollOf(deep, 10) + 10 < x.B) {
        c[2] *= 0.1;
        c[3] *= 0.2;
      }
    }
    c[static_cast<std::size_t>(k)] = w + c[static_cast<std::size_t>(k - 1)];
    if (k == kRunKindCount && x.WideReceivers() > 0) {
      const FormationLineup& lineup = x.Lineup();
      for (int s = x.RunningBacks() + 1; s <= std::min(5, x.RunningBacks() + x.WideReceivers()); ++s) {
        const int p = lineup[s];
        const double bar = x.U();
        if (calls::kRunningBackReceiver.Of(x.Position(p)) && x.RealLine(p).rushingAttempts > RollOf(bar, 30) + 5)
          c[kRunKindCount] += 10;
      }
    }
  }
  return c;
}

template <class Draws>
void DrawRunKind(RunContext<Draws>& x, calls::RunWordChoice& word) {
  const std::array<double, kRunKindCount + 1> c = RunKindWeights(x);
  if (c[kRunKindCount] < 1) return;
  const std::int32_t v = x.Roll(Whole(c[kRunKindCount]));
  int kind = 0;
  for (int k = 1; k <= kRunKindCount && kind == 0; ++k)
    if (v <= Whole(c[static_cast<std::size_t>(k)])) kind = k;
  switch (kind) {
    case 1:
      word = "DRAW"_word;
      x.KeepLeadOnDraw(word);
      break;
    case 2: {
      word = x.Inside();
      const double bar = x.U();
      const double rare = x.U();
      if (x.down * x.G >= RollOf(bar, 10) + 18 && RollOf(rare, 100) == 1) word = "DRAW"_word;
      break;
    }
    case 3: {
      word = x.Outside();
      {
        const double coin = x.U();
        const double lead = x.U();
        if (x.quarter == 4 && x.W < 160 && x.M > RollOf(lead, 30) && RollOf(coin, 3) == 1) word = x.Inside();
      }
      if (const double coin = x.U(); x.B > 95 && RollOf(coin, 3) == 1) word = x.Inside();
      {
        const double coin = x.U();
        const double shortage = x.U();
        if (x.G <= 1 && RollOf(coin, 3) == 1 && RollOf(shortage, 2) - 1 >= x.G) word = x.Inside();
      }
      break;
    }
    case 4:
      word = "TRICK-RUN"_word;
      if (x.quarter > 3 && x.M > 0 && x.W < 360) word = x.Inside();
      break;
    default:
      break;
  }
}

template <class Draws>
void MarkTrickRunCandidates(RunContext<Draws>& x, calls::RunWordChoice& word) {
  const FormationLineup& lineup = x.Lineup();
  for (int s = 1; s <= 5; ++s) {
    const int p = lineup[s];
    const PackedPosition position = x.Position(p);
    const bool quarterbackWide = calls::kQuarterbackReceiver.Of(position);
    const bool backWide = calls::kRunningBackReceiver.Of(position);
    // Only a quarterback or a back who plays wide can start a trick run:
    // for any other man the four draws are passed over unread.
    if (!quarterbackWide && !(backWide && s > x.RunningBacks())) {
      calls::SkipOf(x.draws, 4);
      continue;
    }
    const double perGame = x.RushesPerGame(p);
    const double u1 = x.U();
    const bool rare = x.Roll(30) == 1;
    const double u2 = x.U();
    const bool coin = x.Roll(5) == 1;
    if ((quarterbackWide && perGame > 3 * u1 && rare) || (backWide && s > x.RunningBacks() && perGame > 5 * u2 && coin))
      word = "TRICK-RUN"_word;
  }
}

// A trick run is for the open field and a game still to be won.
template <class Draws>
void LimitTrickRun(RunContext<Draws>& x, calls::RunWordChoice& word) {
  if (!word.Is("TRICK-RUN")) return;
  if (const std::int32_t r = x.Roll(10); r < 10 && x.M > 22 && x.W < 360) word = x.Inside();
  if (x.B <= x.Roll(10) + 10) word = x.Outside();
  if (x.B > 85) word = x.Outside();
  if (x.S < 150) word = x.Outside();
  if (x.H < 90) word = x.Outside();
  if (const std::int32_t r = x.Roll(3); r < 3 && x.down > 2 && x.G > 10) word = x.Outside();
  if (x.B <= 10) word = x.Outside();
  if (x.B > 90) word = x.Outside();
}

template <class Draws>
void RunKindFrom(Game& game, const OffenseCallValues& call, Draws& draws) {
  RunContext<Draws> x(game, draws, call);
  game.result.PlayKind = kPlayKindRun;
  calls::RunWordChoice word(x.Roll(2) == 1 ? x.Outside() : x.Inside());
  DrawRunKind(x, word);
  MarkTrickRunCandidates(x, word);
  LimitTrickRun(x, word);
  if (const double late = x.U(); x.M > 13 && x.quarter > 3 && x.S < RollOf(late, 450) + 300) word = x.Inside();
  {
    const double rare = x.U();
    if (x.G > 15 && RollOf(rare, 10) == 1) {
      word = "DRAW"_word;
      x.KeepLeadOnDraw(word);
    }
  }
  word.WriteTo(game.offense.OffensivePlayCall);
}

template <class Draws>
void ShapeFrom(Game& game, const OffenseCallValues& call, Draws& draws) {
  RunContext<Draws> x(game, draws, call);
  OffensiveCall& o = game.offense;
  const FormationLineup& lineup = x.Lineup();
  const auto setCarrierSlot = [&](int slot) {
    game.matchups.CarrierSlot = slot;
    // The formation tables' label lasts: the name points at it.
    game.narration.cast.CarrierPositionWord.Refer(x.Label(slot));
  };

  int slot = 0;
  for (int s = kQuarterbackSlot; s >= 1 && o.BallCarrier != 0; --s) {
    if (lineup[s] == o.BallCarrier) {
      slot = s;
      break;
    }
  }
  setCarrierSlot(slot);
  // The carrier's label as a number: it is tested up to four times.
  const SlotLabel label = SlotLabelOf(x.Label(slot));
  if (label == SlotLabel::Quarterback && o.OffensivePlayCall == x.Outside()) o.OffensivePlayCall = "BOOTLEG"_word;

  if (o.OffensivePlayCall.Is("TRICK-RUN")) {
    CallWord& word = o.OffensivePlayCall;
    if (label == SlotLabel::Quarterback) {
      word = "BOOTLEG"_word;
      if (x.Roll(10) == 1) word = "DELAYDRAW"_word;
    } else if (label == SlotLabel::TightEnd) {
      word = "ENDAROUND"_word;
    } else if (label == SlotLabel::WideReceiver) {
      word = "ENDAROUND"_word;
      if (x.Roll(7) == 1) word = "REVERSE"_word;
      if (x.Roll(20) == 1) word = "STATUE"_word;
      if (x.Roll(30) == 1) word = "DOUBLEREV"_word;
    } else {
      word = "DRAW"_word;
      if (x.Roll(30) == 1) word = "DELAYDRAW"_word;
      x.KeepLeadOnDraw(word);
    }
  }

  {
    // A down bar of 3 or 4 and a shortage of 0 or 1: only a third or fourth
    // down with a yard or less to go asks for the rolls and the rest.
    const double downBar = x.U();
    const double shortage = x.U();
    const double coin = x.U();
    const GameSituation& sit = game.situation;
    if (x.down >= 3 && x.G <= 1 && x.down >= RollOf(downBar, 2) + 2 && RollOf(shortage, 2) - 1 >= x.G &&
        RollOf(coin, 3) == 1 && o.OffensivePlayCall == x.Inside() &&
        (sit.ClockSeconds > 60 || sit.Quarter == 1 || sit.Quarter == 3) &&
        std::abs(sit.Score[sit.OffenseSide] - sit.Score[sit.DefenseSide]) <= 10) {
      o.OffensivePlayCall = "OVERTOP"_word;
      if (const bool even = x.Roll(2) == 1; label == SlotLabel::Quarterback && even) o.OffensivePlayCall = "QBSNEAK"_word;
    }
  }

  // Out of trips left the quarterback keeps it himself.
  if (o.OffenseAlignment == 2) {
    o.BallCarrier = lineup[kQuarterbackSlot];
    o.OffensivePlayCall = "DRAW"_word;
    setCarrierSlot(kQuarterbackSlot);
  }

  o.PlayActionOption = false;
  o.ShotgunOption = false;
  o.PistolOption = 0;
  o.RunCounterOption = false;
  const double counterDraw = x.U();
  if (o.OffensivePlayCall.IsOneOf({"TRAP", "OFFTACKLE", "SWEEP", "PITCH"})) {
    const int counter = x.off.plan.RunCounterLevel[static_cast<std::size_t>(DownBandIndex(x.downBand, x.toGoBand))];
    if (counter * 10 >= RollOf(counterDraw, 100)) o.RunCounterOption = true;
  }
}

}  // namespace

// Each step reads its draws where they lie in the batch, where a draw inline
// tests the batch and the generator's kind at each of its sites.
void ChooseRunKind(Game& game, GameEnvironment& env, const OffenseCallValues& call) {
  calls::RunReadingInPlace(env.draws, kMostRunKindDraws, [&](auto& draws) { RunKindFrom(game, call, draws); });
}

void ShapeRunByCarrier(Game& game, GameEnvironment& env, const OffenseCallValues& call) {
  calls::RunReadingInPlace(env.draws, kMostShapeDraws, [&](auto& draws) { ShapeFrom(game, call, draws); });
}

// The kind's and the shaping's runs are compiled into the run call: each
// runs once a call, and out of line each paid a call, a return and its
// register saves.
[[gnu::flatten]] void CallRun(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  ChooseRunKind(game, env, call);
  ChooseRunBallCarrier(game, env);
  ShapeRunByCarrier(game, env, call);
}

}  // namespace fb
