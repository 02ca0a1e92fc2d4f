#include "engine/calls/PassCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/calls/PassTarget.h"
#include "engine/calls/RunDraws.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using calls::RollOf;

constexpr int kPassKinds = 6;
constexpr int kExtraBlockerTries = 7;
// The most draws each step takes. The depth: the screen's ten (four for
// each of two backs and the blitz habit's two), six cuts for each kind, the
// depth's roll and the drawn depth's four. The route: its roll and the
// depth's two, the sidelines' thirteen, the half's end's five, the last
// seconds' two, the down and distance's seven, going long's six and the
// desperation's one. The play action's five, and the extra blockers' four
// and three for each try.
constexpr std::size_t kMostDepthDraws = 10 + 6 * kPassKinds + 1 + 4;
// The draws each pass of the depth table's loop takes for its cuts: the
// clock's four, the field's one and the last minutes' one.
constexpr std::size_t kCutDraws = 4 + 1 + 1;
constexpr std::size_t kMostRouteDraws = 1 + 2 + 13 + 5 + 2 + 7 + 6 + 1;
constexpr std::size_t kMostPlayActionDraws = 5;
constexpr std::size_t kMostExtraBlockerDraws = 4 + 3 * kExtraBlockerTries;

// A route table by a draw of 1..10, its words numbered while compiling.
using RouteTable = std::array<CallWordLiteral, 10>;
constexpr RouteTable kShortRouteTable{"OUT",   "OUT",   "SLANT", "SLANT", "FLAT",
                                      "HITCH", "HITCH", "CROSS", "CROSS", "CROSS"};
constexpr RouteTable kMediumRouteTable{"OUT",   "FLY",   "SLANT", "SLANT", "CROSS",
                                       "HITCH", "HITCH", "CROSS", "CROSS", "CROSS"};
constexpr RouteTable kLongRouteTable{"OUT",   "CROSS", "SLANT", "SLANT", "HITCH",
                                     "HITCH", "FLY",   "FLY",   "CROSS", "CROSS"};
// A medium call shortened on a late down, and a short one stretched.
constexpr RouteTable kShortenedRouteTable{"OUT",   "SLANT", "SLANT", "HITCH", "HITCH",
                                          "HITCH", "HITCH", "HITCH", "CROSS", "CROSS"};
constexpr RouteTable kStretchedRouteTable{"OUT",   "SLANT", "SLANT", "HITCH", "HITCH",
                                          "HITCH", "HITCH", "CROSS", "CROSS", "CROSS"};
constexpr RouteTable kGoLongRouteTable{"SLANT", "CROSS", "HITCH", "HITCH", "OUT", "OUT", "OUT", "OUT", "OUT", "OUT"};

// Halves go to the even neighbour.
double Round(double value) { return std::nearbyint(value); }

bool IsFleaFlicker(const CallWord& call) { return call.IsOneOf({"FLEAFLKR", "REVERSEFLEAFLKR"}); }

// What every step of the pass reads: the plan's cell and the letters of the
// clock, score and field, and the run of draws the step reads (the batch in
// place on nearly every snap, one by one otherwise).
template <class Draws>
struct PassScene {
  PassScene(Game& game, Draws& draws, const OffenseCallValues& call)
      : game(game),
        draws(draws),
        values(call),
        off(game.Offense()),
        formation(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)),
        labels(EffectiveOffenseFormationOf(off, formation)),
        backs(kFormationTables.formationRBCount[labels]) {
    const SnapSituation& s = game.flow.CoachSituation;
    downBand = std::clamp(static_cast<int>(s.DownBand), 1, kDownBandCount);
    toGoBand = std::clamp(static_cast<int>(s.ToGoBand), 1, kToGoBandCount);
    W = call.RemainingTime;
    S = s.SecondsLeftInGame;
    H = s.SecondsLeftInHalf;
    M = s.ScoreMargin;
    const GameSituation& sit = game.situation;
    B = sit.BallSpot;
    G = sit.YardsToGo;
    down = sit.Down;
    quarter = sit.Quarter;
    timeouts = sit.TimeoutsLeft[sit.OffenseSide];
  }

  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  [[gnu::always_inline]] int Roll(int n) { return draws.Roll(static_cast<std::int16_t>(std::clamp(n, 0, 32767))); }
  double U() { return draws.Real(); }
  bool Coin() { return Roll(2) == 1; }

  int PlayerAt(int slot) const { return off.offenseLineups[formation][slot]; }
  const PlayerBlock& Block(int player) const { return off.players.OrNone(player); }
  int Cell() const { return DownBandIndex(downBand, toGoBand); }

  CallWord& Call() { return game.offense.OffensivePlayCall; }
  CallWord& Route() { return game.offense.PassRoute; }
  void Set(CallWordLiteral call, CallWordLiteral route) {
    Call() = call;
    Route() = route;
  }

  Game& game;
  Draws& draws;
  const OffenseCallValues& values;
  const PlaySide& off;
  const int formation;
  const int labels;
  const int backs;
  int downBand = 1;
  int toGoBand = 1;
  int W = 0, S = 0, H = 0, M = 0, B = 0, G = 0;
  int down = 1, quarter = 1, timeouts = 0;
};

// The screen weight against the back's catches, real and replay, and the
// defence's blitz habit.
template <class Draws>
double ScreenWeight(PassScene<Draws>& x, double w) {
  w = Round(w * 1.1);
  const bool exhibition = x.game.situation.GameType == GameTypeCode::Exhibition;
  for (int back = 1; back <= std::min(x.backs, 2); ++back) {
    const PlayerBlock& block = x.Block(x.PlayerAt(back));
    const double a = block.realSeason.receptions / (block.realSeason.games + 0.1);
    const double ar = block.replaySeason.receptions / (block.replaySeason.games + 0.1);
    const double u = x.U();
    const int gamesRoll = x.Roll(3);
    if (a > 1 + u && block.replaySeason.games >= gamesRoll && !exhibition) {
      if (ar > a * (1 + 0.2 * x.U())) w = Round(w / 2);
      if (a > ar * (1 + 0.2 * x.U())) w = Round(w * 1.5);
    }
  }
  if (x.values.DefenseCallCount > 10) {
    const double rate = x.values.DefenseBlitzRate;
    if (rate < 0.25 * x.U())
      w = Round(w / 2);
    else if (rate > 0.33 + 0.29 * x.U())
      w = Round(w * 1.5);
  }
  return w;
}

// The clock, the field and the backs split wide cut into the table as it
// stands on this pass of the loop, formed entries and all.
template <class Draws>
void CutDepthTable(PassScene<Draws>& x, std::array<double, kPassKinds + 1>& C) {
  const OffensiveCall& o = x.game.offense;
  const bool fourth = x.quarter == 4;
  const bool second = x.quarter == 2;
  // The clock's cuts hold only in the second and fourth quarters, the
  // field's roll only inside the 20: elsewhere their draws pass unread.
  if (fourth || second) {
    if (const double roll = x.U(); fourth && x.M < 0 && x.B > 50 && x.W < RollOf(roll, 60) + 60) C[2] = 0;
    if (fourth && x.W < 30 && x.M < -3 && x.B > 20) C[2] = 0;
    if (const double roll = x.U(); fourth && x.M < -8 && x.B > 30 && x.W < RollOf(roll, 60) + 60) {
      C[2] = 0;
      C[3] = C[3] / 2;
    }
    if (const double roll = x.U(); second && x.B > 10 && x.B < 70 && x.W < RollOf(roll, 30) + 30) C[2] = 0;
    if (const double roll = x.U(); second && x.B > 20 && x.B < 70 && x.W < RollOf(roll, 30) + 30) C[3] = 0;
  } else {
    calls::SkipOf(x.draws, 4);
  }
  if (x.backs == 1) {
    if (o.RbWideFlags[1] != 0) C[1] = 0;
  } else if (x.backs >= 2) {
    if (o.RbWideFlags[1] != 0) C[1] = C[1] / 2;
    if (o.RbWideFlags[2] != 0) C[2] = C[1] / 2;
    if (o.RbWideFlags[1] != 0 && o.RbWideFlags[2] != 0) C[1] = 0;
  }
  if (x.B < 10) C[1] = 0;
  if (x.B < 20) {
    if (x.B < x.Roll(10) + 10) C[1] = C[1] * 0.2;
  } else {
    calls::SkipOf(x.draws, 1);
  }
  if (fourth) {
    if (const double roll = x.U(); x.game.situation.ClockSeconds < 120 && x.M < 0 && x.B < RollOf(roll, 20) + 10)
      C[1] = 0;
  } else {
    calls::SkipOf(x.draws, 1);
  }
}

// The depth drawn, with the screen that needs backs who catch and the rare
// trick plays.
template <class Draws>
void NameDrawnDepth(PassScene<Draws>& x, int kind) {
  CallWord& call = x.Call();
  const auto& sit = x.game.situation;
  switch (kind) {
    case 1: {
      call = "SCREEN"_word;
      x.Route().clear();
      double catches = 0;
      for (int back = 1; back <= x.backs; ++back) {
        const PlayerStatLine& real = x.Block(x.PlayerAt(back)).realSeason;
        catches += static_cast<double>(real.receptions) / std::max<int>(real.games, 1);
      }
      const double u = x.U();
      const int roll = x.Roll(10);
      if (catches < 1 + 2 * u && roll < 10) call = "SHORT"_word;
      break;
    }
    case 2:
      call = "SHORT"_word;
      break;
    case 3:
      call = "MEDIUM"_word;
      break;
    case 4: {
      call = "LONG"_word;
      const bool close = std::abs(sit.Score[sit.OffenseSide] - sit.Score[sit.DefenseSide]) <= 16;
      if (x.Roll(500) == 1 && close && x.B > 40 && x.B < 70) call = x.Roll(10) == 1 ? "REVERSEFLEAFLKR"_word : "FLEAFLKR"_word;
      const int deepRoll = x.Roll(30);
      const int bombRoll = x.Roll(50);
      if (x.B > deepRoll + 30 && bombRoll == 1) call = "BOMB"_word;
      break;
    }
    case 5:
      call = x.B <= 25 ? "LONG"_word : "BOMB"_word;
      break;
    default:
      call = x.Roll(10) == 1 ? "REVERSEFLEAFLKR"_word : "FLEAFLKR"_word;
      if (x.B <= 25) call = "LONG"_word;
      break;
  }
  if (kind >= 4 && x.B <= 15) call = "MEDIUM"_word;
}

template <class Draws>
void SidelineRoutes(PassScene<Draws>& x) {
  if (!x.Call().IsOneOf({"SHORT", "MEDIUM", "LONG"})) return;
  // Each rule wants a team behind, the half's last two minutes or a
  // fourth-quarter lead: without any of them their twelve draws pass unread.
  if (x.M >= 0 && x.H >= 120 && !(x.quarter == 4 && x.M > 0)) {
    calls::SkipOf(x.draws, 12);
    return;
  }
  CallWord& route = x.Route();
  if (const int roll = x.Roll(4); x.M < 0 && x.S < 180 && roll == 1) route = "OUT"_word;
  if (const int roll = x.Roll(30); x.M < 0 && x.timeouts == 0 && x.S < roll + 30) route = "OUT"_word;
  {
    const int chance = x.Roll(3);
    const int fieldRoll = x.Roll(20);
    const int coin = x.Roll(2);
    if (x.H < 120 && chance == 1 && x.B < fieldRoll + 60 && coin == 1) route = "OUT"_word;
  }
  {
    const int timeoutRoll = x.Roll(3);
    const int coin = x.Roll(2);
    if (x.B < 60 && x.timeouts < timeoutRoll && x.H < 120 && coin == 1) route = "OUT"_word;
  }
  for (const int seconds : {90, 45})
    if (const int coin = x.Roll(2); x.B < 60 && x.timeouts == 0 && x.H < seconds && coin == 1) route = "OUT"_word;
  // A late lead would rather keep the clock running.
  const int coin = x.Roll(2);
  const int leadRoll = x.Roll(20);
  const int secondCoin = x.Roll(2);
  if (route.Is("OUT") && x.quarter == 4 && x.M > 0 && (coin == 1 || (x.M > leadRoll && secondCoin == 1)))
    route = x.Coin() ? "HITCH"_word : "SLANT"_word;
}

template <class Draws>
void EndOfFirstHalf(PassScene<Draws>& x) {
  if (x.quarter != 2) {
    calls::SkipOf(x.draws, 3);
    return;
  }
  const int clockRoll = x.Roll(10);
  const int nearRoll = x.Roll(10);
  const int farRoll = x.Roll(10);
  if (!(x.quarter == 2 && x.W <= clockRoll + 10 && nearRoll + 20 < x.B && x.B < farRoll + 50)) return;
  x.Set("LONG", x.Coin() ? "OUT"_word : "SLANT"_word);
  if (x.B > x.Roll(10) + 25) x.Set("BOMB", "POST");
}

template <class Draws>
void LastSeconds(PassScene<Draws>& x) {
  if (!(x.S < 10 && x.M < -3 && x.B > 30)) return;
  x.Set("LONG", "OUT");
  if (x.Coin()) x.Set("BOMB", x.Coin() ? "POST"_word : "FLY"_word);
}

template <class Draws>
void DownAndDistance(PassScene<Draws>& x) {
  // Read only before the one change each branch may make.
  const CallWord& call = x.Call();
  const bool late = x.down > 2;
  // Each branch takes its draws whatever its tests find; before the late
  // downs, or out of a roll's reach, its rolls are not worked out.
  if (call.Is("MEDIUM")) {
    const auto d = calls::RealsOf<4>(x.draws);
    if (late && ((x.G <= 9 && RollOf(d[0], 3) == 1 && RollOf(d[1], 5) + 4 >= x.G) ||
                 (x.G <= 6 && RollOf(d[2], 3) == 1 && RollOf(d[3], 4) + 2 >= x.G)))
      x.Set("SHORT", kShortenedRouteTable[x.Roll(10) - 1]);
  } else if (call.IsOneOf({"LONG", "BOMB"})) {
    const auto d = calls::RealsOf<2>(x.draws);
    if (late && x.G <= 15 && RollOf(d[0], 2) == 1 && RollOf(d[1], 5) + 10 >= x.G)
      x.Set("MEDIUM", kMediumRouteTable[x.Roll(10) - 1]);
  } else if (call.IsOneOf({"SCREEN", "SHORT"})) {
    const auto d = calls::RealsOf<6>(x.draws);
    if (late && x.G >= 9 &&
        ((x.G >= 10 && RollOf(d[0], 3) == 1 && x.G >= RollOf(d[1], 3) + 9 && x.G < RollOf(d[2], 15) + 15) ||
         (x.G <= 16 && RollOf(d[3], 3) == 1 && x.G >= RollOf(d[4], 3) + 8 && RollOf(d[5], 5) + 11 >= x.G)))
      x.Set("MEDIUM", kStretchedRouteTable[x.Roll(10) - 1]);
  }
}

// One time in five a rule may send the ball deep; the last rule that holds
// decides.
template <class Draws>
void GoingLong(PassScene<Draws>& x) {
  if (x.Roll(5) != 1) return;
  bool deep = false;
  {
    const int marginRoll = x.Roll(30);
    const int clockRoll = x.Roll(480);
    if (x.M < -14 && marginRoll < std::abs(x.M) && x.S < clockRoll) deep = true;
  }
  if (const int roll = x.Roll(200); x.M < -7 && x.S < roll) deep = true;
  if (x.M < 0 && x.S < 60 && x.B > 60) deep = true;
  if (x.down > 2 && x.G > 13 && x.quarter < 4) deep = true;
  if (x.M < -7 && x.G > 15 && x.down > 2 && x.quarter > 2) deep = true;
  if (const int roll = x.Roll(5); x.down > 2 && x.G > roll + 15 && x.M > 0) deep = true;
  if (x.B < 90 && x.G > 15 && x.down > 2 && x.M < 9) deep = true;
  if (x.B < 20) deep = false;
  if (deep) x.Set("LONG", kGoLongRouteTable[x.Roll(10) - 1]);
}

template <class Draws>
void Desperation(PassScene<Draws>& x) {
  if (x.M < 0 && x.S < 60 && x.timeouts == 0 && x.B > 50) x.Call() = "LONG"_word;
  if (x.M < 0 && x.S < 30 && x.B > 40) x.Set("BOMB", x.Coin() ? "POST"_word : "FLY"_word);
}

}  // namespace

template <class Draws>
void ChoosePassDepth(Game& game, const OffenseCallValues& call, Draws& draws) {
  PassScene<Draws> x(game, draws, call);
  std::array<double, kPassKinds + 1> C{};
  // Outside the second and fourth quarters, from the 20 out and with no
  // back split wide no cut can apply: each pass of the loop only takes the
  // cuts' six draws.
  const OffensiveCall& o = game.offense;
  const bool cuts = x.quarter == 2 || x.quarter == 4 || x.B < 20 || o.RbWideFlags[1] != 0 || o.RbWideFlags[2] != 0;
  for (int k = 1; k <= kPassKinds; ++k) {
    double w = x.off.plan.PassPreference[static_cast<std::size_t>(DownBandChoiceIndex(x.downBand, x.toGoBand, k))];
    if (k == 2) w = Round(w * 1.05);
    if (k == 1 && x.backs >= 1) w = ScreenWeight(x, w);
    if (cuts) {
      CutDepthTable(x, C);
    } else {
      calls::SkipOf(x.draws, kCutDraws);
    }
    C[k] = w + C[k - 1];
  }
  if (C[kPassKinds] < 1) return;
  const int v = x.Roll(static_cast<int>(Round(C[kPassKinds])));
  for (int k = 1; k <= kPassKinds; ++k) {
    if (v <= Round(C[k])) {
      NameDrawnDepth(x, k);
      return;
    }
  }
}

template <class Draws>
void ChoosePassRoute(Game& game, const OffenseCallValues& call, Draws& draws) {
  PassScene<Draws> x(game, draws, call);
  const int r = x.Roll(10);
  // Read only before the one branch taken changes it.
  const CallWord& depth = x.Call();
  if (depth.Is("SCREEN")) {
    x.Route().clear();
  } else if (depth.Is("SHORT")) {
    x.Route() = r == 5 && x.B < 10 ? "OUT"_word : kShortRouteTable[r - 1];
  } else if (depth.Is("MEDIUM")) {
    x.Route() = kMediumRouteTable[r - 1];
    const int fieldRoll = x.Roll(15);
    const int chance = x.Roll(5);
    if (x.B < fieldRoll && chance == 1) x.Route() = "FADE"_word;
  } else if (depth.Is("LONG")) {
    x.Route() = kLongRouteTable[r - 1];
  } else if (depth.Is("BOMB")) {
    x.Route() = x.Coin() ? "FLY"_word : "POST"_word;
    if (x.B < 25) x.Set("LONG", "HITCH");
    if (x.B < 15) x.Set("MEDIUM", "HITCH");
  }
  SidelineRoutes(x);
  EndOfFirstHalf(x);
  LastSeconds(x);
  DownAndDistance(x);
  GoingLong(x);
  Desperation(x);
}

template <class Draws>
void ChoosePlayAction(Game& game, const OffenseCallValues& call, Draws& draws) {
  PassScene<Draws> x(game, draws, call);
  OffensiveCall& o = game.offense;
  // The five draws are taken whatever the rules find; past four yards to go
  // neither roll of the yards can reach, and the plan's level is not read.
  const auto d = calls::RealsOf<5>(x.draws);
  if (x.G <= 4) {
    const int level = x.off.plan.PlayActionLevel[static_cast<std::size_t>(x.Cell())];
    if (RollOf(d[0], 4) >= x.G && level >= RollOf(d[1], 10)) o.PlayActionOption = true;
    if (x.G <= 3 && level != 0 && RollOf(d[2], 3) >= x.G && RollOf(d[3], 7) == 1) o.PlayActionOption = true;
  }
  if (o.PistolOption == 1 && RollOf(d[4], 2) == 1) o.PlayActionOption = false;
  // No fake without a back to fake to.
  const bool onlyBackWide = x.backs == 1 && o.RbWideFlags[1] != 0;
  const bool bothBacksWide = x.backs == 2 && o.RbWideFlags[1] != 0 && o.RbWideFlags[2] != 0;
  if (IsFleaFlicker(o.OffensivePlayCall) || x.backs == 0 || onlyBackWide || bothBacksWide) o.PlayActionOption = false;
}

template <class Draws>
void MarkExtraPassBlockers(Game& game, const OffenseCallValues& call, Draws& draws) {
  PassScene<Draws> x(game, draws, call);
  OffensiveCall& o = game.offense;
  const int level = x.off.plan.ExtraPassBlockersLevel[static_cast<std::size_t>(x.Cell())];
  // The four draws are taken whatever the level; a level below 2 beats no
  // roll of it, and its other rolls are not worked out.
  const auto d = calls::RealsOf<4>(x.draws);
  if (!(level > 1 && level > RollOf(d[0], 5) &&
        (x.down * x.G >= RollOf(d[1], 15) + 10 || RollOf(d[2], 3) == 1 || x.G >= RollOf(d[3], 5) + 11)))
    return;
  int marked = 0;
  for (int attempt = 0; attempt < kExtraBlockerTries; ++attempt) {
    const int s = x.Roll(4);
    const int holdRoll = x.Roll(9);
    const int countRoll = x.Roll(2);
    const SlotLabel label = calls::kOffenseSlotLabels[static_cast<std::size_t>(x.labels)][static_cast<std::size_t>(s)];
    if (label != SlotLabel::RunningBack && label != SlotLabel::TightEnd) continue;
    // Only a back or a tight end is asked how he likes to block.
    const int player = x.PlayerAt(s);
    const int h = x.Block(player).profile.passBlockChoice;
    if (h * h >= holdRoll && marked < countRoll + 1 && o.ExtraBlockerFlags[s] == 0) {
      o.ExtraBlockerFlags[s] = 1;
      o.ExtraBlockerPlayers[s] = player;
      ++marked;
    }
  }
}

// The steps are explicitly made for the one-by-one run, the kind a
// scripted test's draws come in; the batch's kind is compiled into the pass
// call.
template void ChoosePassDepth(Game&, const OffenseCallValues&, clock_draws::OneByOne&);
template void ChoosePassRoute(Game&, const OffenseCallValues&, clock_draws::OneByOne&);
template void ChoosePlayAction(Game&, const OffenseCallValues&, clock_draws::OneByOne&);
template void MarkExtraPassBlockers(Game&, const OffenseCallValues&, clock_draws::OneByOne&);

// The steps and the target's first choice read their draws as one run
// where they lie in the batch: a run of its own for each part tested the
// batch and the generator's kind again and passed over its draws apart. A
// target drawn again (rare) takes its draws after the run, and the steps
// after it a run of their own after those.
// The steps are compiled into the pass call: each runs once a call, and out
// of line each paid a call, a return and its register saves.
[[gnu::flatten]] void CallPass(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  constexpr std::size_t kMostAfterTargetDraws = kMostPlayActionDraws + kMostExtraBlockerDraws;
  const bool settled = calls::RunReadingInPlace(
      env.draws, kMostDepthDraws + kMostRouteDraws + kMostPassTargetChoiceDraws + kMostAfterTargetDraws,
      [&](auto& draws) {
        calls::WithPlaceHeld(draws, [&](auto& steps) {
          ChoosePassDepth(game, call, steps);
          ChoosePassRoute(game, call, steps);
        });
        if (!ChoosePassTargetFrom(game, env, draws)) return false;
        calls::WithPlaceHeld(draws, [&](auto& steps) {
          ChoosePlayAction(game, call, steps);
          MarkExtraPassBlockers(game, call, steps);
        });
        return true;
      });
  if (settled) return;
  RedrawPassTarget(game, env);
  calls::RunReadingInPlace(env.draws, kMostAfterTargetDraws, [&](auto& draws) {
    ChoosePlayAction(game, call, draws);
    MarkExtraPassBlockers(game, call, draws);
  });
}

}  // namespace fb
