#include "engine/calls/PassTarget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SlotLabels.h"
#include "engine/calls/HeldBlock.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/calls/RunDraws.h"
#include "engine/calls/WeightRounding.h"
#include "roster/DepthChart.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using calls::RollOf;

constexpr int kReceiverSlots = 5;
constexpr int kRbSnapAlignment = 5;
constexpr int kWrSnapAlignment = 6;
constexpr int kSingleWingAlignment = 7;
// A lineup that also puts the quarterback among the receivers would make the
// choice draw again for ever; after this many fresh choices the target stands.
constexpr int kSlotSixRedrawLimit = 20;
// The draw takes a 16-bit range, so larger weight totals are scaled to it.
constexpr double kDrawRange = 32000;
// The most draws one slot's weight takes: its usage, lead, pace, overuse,
// score and last runs of draws (22), the touchdown, fumble and last tests'
// single draws (3), the replay pace's four, the blowout's and the late
// margin's two each, a back's nine and the long or deep calls' five.
constexpr std::size_t kMostTargetWeightDraws = 22 + 3 + 4 + 2 + 2 + 9 + 5;
// And one choice: every slot's weight, the target's draw and its fallback,
// and a back's route's four.
constexpr std::size_t kMostTargetChoiceDraws = kReceiverSlots * kMostTargetWeightDraws + 2 + 4;
static_assert(kMostTargetChoiceDraws == kMostPassTargetChoiceDraws, "the pass call's run holds one choice");
// The cover rating each label's target weight is judged against, by the
// slot's own label; 0 for a label that is not judged so.
constexpr std::array<double, 6> kCoverBars = [] {
  std::array<double, 6> bars{};
  bars[static_cast<std::size_t>(SlotLabel::RunningBack)] = 3;
  bars[static_cast<std::size_t>(SlotLabel::WideReceiver)] = 6.1;
  bars[static_cast<std::size_t>(SlotLabel::TightEnd)] = 5;
  return bars;
}();
static_assert(static_cast<std::size_t>(SlotLabel::TightOrWide) < kCoverBars.size());

// Halves go to the even neighbour, as every rounding of the weights does.
double PassTargetRound(double value) { return calls::RoundLikelyPositiveWeight(value); }

class TargetChoice {
 public:
  TargetChoice(Game& game, GameEnvironment& env)
      : game_(game),
        env_(env),
        off_(game.Offense()),
        def_(game.Defense()),
        formation_(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)),
        labels_(EffectiveOffenseFormationOf(off_, formation_)),
        passer_(Passer()),
        splitWide_(SplitWide(game.offense)),
        call_(game.offense.OffensivePlayCall),
        route_(game.offense.PassRoute) {}

  void Choose() {
    ChooseOnce();
    if (QuarterbackDrawn()) Redraw();
  }

  // The first choice, from the run of draws the pass call's steps before
  // and after it read: false when it must be drawn again.
  template <class Draws>
  bool ChooseFirstFrom(Draws& run) {
    ChooseOnceFrom(run);
    return !QuarterbackDrawn();
  }

  void Redraw() {
    for (int redraw = 1;; ++redraw) {
      ChooseOnce();
      if (!QuarterbackDrawn() || redraw == kSlotSixRedrawLimit) return;
    }
  }

 private:
  bool QuarterbackDrawn() const {
    return game_.offense.OffenseAlignment < kWrSnapAlignment && game_.offense.BallCarrier == PlayerAt(kQuarterbackSlot);
  }

  // The draws of the run a slot's weight reads (the batch in place on nearly
  // every snap, one by one otherwise); a run of them that every weight takes,
  // whatever its tests find, is read as an array in its order.
  template <class Draws>
  static int RollIn(Draws& d, int n) {
    return d.Roll(static_cast<std::int16_t>(std::clamp(n, 0, 32767)));
  }

  int PlayerAt(int slot) const { return off_.offenseLineups[formation_][slot]; }
  std::string_view LabelAt(int slot) const { return kFormationTables.offenseSlotPositions[labels_][slot]; }
  const PlayerBlock& Block(int player) const { return off_.players.OrNone(player); }

  // The player who throws, as the snap will take him: the quarterback, or
  // the back or receiver a direct snap goes to. The snap's own record of the
  // passer may still name the last play's passer, of the other team.
  int Passer() const {
    if (game_.offense.OffenseAlignment == kRbSnapAlignment) return PlayerAt(1);
    if (game_.offense.OffenseAlignment == kWrSnapAlignment)
      return PlayerAt(kFormationTables.formationRBCount[labels_] + 1);
    return PlayerAt(kQuarterbackSlot);
  }

  // Whether a back or a tight end stands split wide.
  static bool SplitWide(const OffensiveCall& o) {
    return (o.RbWideFlags[1] | o.RbWideFlags[2] | o.TeWideFlags[1] | o.TeWideFlags[2]) != 0;
  }

  // A back or tight end split wide plays as a wide receiver.
  std::string_view WorkingLabel(int slot, int player) const {
    const std::string_view label = LabelAt(slot);
    const OffensiveCall& o = game_.offense;
    if (label == "RB"sv && (slot == 1 || slot == 2) && o.RbWideFlags[slot] != 0 && o.RbWidePlayers[slot] == player)
      return "WR";
    if (label == "TE"sv) {
      const int a = slot - kFormationTables.formationRBCount[labels_] - kFormationTables.formationWRCount[labels_];
      if ((a == 1 || a == 2) && o.TeWideFlags[a] != 0 && o.TeWidePlayers[a] == player) return "WR";
    }
    return label;
  }

  static double YardsPerCatch(const PlayerStatLine& line, double none) {
    return line.receptions > 0 ? static_cast<double>(line.receivingYards) / line.receptions : none;
  }

  // A choice reads its draws where they lie in the batch: a draw inline
  // tests the batch and the generator's kind at each of some forty sites a
  // slot, and copies the runs it takes.
  void ChooseOnce() {
    calls::RunReadingInPlace(env_.draws, kMostTargetChoiceDraws, [&](auto& run) { ChooseOnceFrom(run); });
  }

  // The weights are worked out by a copy of the choice, and from a copy of
  // the run's place: through this choice's own members and the caller's run,
  // each call word written on the way (any byte may alias them) sent the
  // slots' reads of the lineup and the side, and the run's place, back to
  // memory.
  template <class Draws>
  void ChooseOnceFrom(Draws& shared) {
    TargetChoice choice = *this;
    calls::WithPlaceHeld(shared, [&](auto& run) __attribute__((always_inline)) { choice.WeighAndDraw(run); });
  }

  template <class Draws>
  [[gnu::always_inline]] void WeighAndDraw(Draws& run) {
    std::array<double, kReceiverSlots + 1> weights{};
    const int alignment = game_.offense.OffenseAlignment;
    const bool firstSlotSnaps = alignment == kRbSnapAlignment || alignment == kSingleWingAlignment;
    for (int s = firstSlotSnaps ? 2 : 1; s <= kReceiverSlots; ++s) weights[s] = SlotWeight(s, run);
    // The last slot weighed names the position until the target's own slot
    // does; the word is written once, when the target is settled.
    std::string_view word = WorkingLabel(kReceiverSlots, PlayerAt(kReceiverSlots));

    if (alignment == kWrSnapAlignment) {
      const int firstReceiver = kFormationTables.formationRBCount[labels_] + 1;
      if (firstReceiver <= kReceiverSlots) weights[firstReceiver] = 0;
    }
    for (int s = 1; s <= 4; ++s)
      if (game_.offense.ExtraBlockerFlags[s] == 1) weights[s] = 0;

    DrawTarget(weights, run);
    KeepOffThePasser();
    const PlayerStatLine& real = Block(game_.offense.BallCarrier).realSeason;
    const double v = YardsPerCatch(real, 0);
    if ((call_.Is("LONG") || call_.Is("BOMB")) && v < 10) {
      call_ = "MEDIUM"_word;
      route_ = "HITCH"_word;
    }
    NameTheSlot(word);
    // The word is the formation tables' own or a literal, which last: the
    // name points at it, where a copy of its letters cost a call to copy them.
    game_.narration.cast.CarrierPositionWord.Refer(word);
    const bool back = word == "RB"sv;
    FitRouteToBack(v, back, run);
    if (route_.Is("FLAT") && !back) route_ = "HITCH"_word;
    if (call_.Is("SCREEN")) route_ = "SCREEN"_word;
  }

  template <class Draws>
  void DrawTarget(const std::array<double, kReceiverSlots + 1>& weights, Draws& run) {
    OffensiveCall& o = game_.offense;
    o.BallCarrier = 0;
    std::array<double, kReceiverSlots + 1> running{};
    for (int s = 1; s <= kReceiverSlots; ++s) running[s] = running[s - 1] + weights[s];
    const double total = running[kReceiverSlots];
    if (total > kDrawRange)
      for (int s = 1; s <= kReceiverSlots; ++s) running[s] = PassTargetRound(kDrawRange / total * running[s]);
    const int x = RollIn(run, static_cast<int>(running[kReceiverSlots]));
    for (int s = 1; s <= kReceiverSlots; ++s) {
      if (running[s] >= x) {
        o.BallCarrier = PlayerAt(s);
        return;
      }
    }
    o.BallCarrier = PlayerAt(RollIn(run, kReceiverSlots));
  }

  void KeepOffThePasser() {
    OffensiveCall& o = game_.offense;
    const int passer = passer_;
    if (o.BallCarrier != passer) return;
    o.BallCarrier = PlayerAt(5);
    game_.matchups.CarrierSlot = 5;
    if (o.BallCarrier == passer) {
      o.BallCarrier = PlayerAt(4);
      game_.matchups.CarrierSlot = 4;
    }
  }

  // The highest slot that holds the target names him.
  void NameTheSlot(std::string_view& word) {
    const int target = game_.offense.BallCarrier;
    for (int s = kQuarterbackSlot; s >= 1; --s) {
      if (PlayerAt(s) != target) continue;
      game_.matchups.CarrierSlot = s;
      word = WorkingLabel(s, target);
      return;
    }
  }

  // A back does not run the deep or crossing routes of a receiver.
  template <class Draws>
  void FitRouteToBack(double yardsPerCatch, bool back, Draws& run) {
    if (!back) return;
    if (call_.Is("BOMB")) {
      call_ = "LONG"_word;
      route_ = "HITCH"_word;
    }
    const bool depthFits = call_.Is("SHORT") || call_.Is("MEDIUM") || call_.Is("LONG");
    if (!depthFits || (!route_.Is("SLANT") && !route_.Is("CROSS"))) return;
    route_ = "HITCH"_word;
    if (RollIn(run, 5) == 1) route_ = "OUT"_word;
    if (RollIn(run, 3) == 1 && call_.Is("SHORT")) route_ = "FLAT"_word;
    const double rnd = run.Real();
    const int coin = RollIn(run, 2);
    if (5 + 4 * rnd > yardsPerCatch && coin == 1) route_ = "FLAT"_word;
  }

  // WorkingLabel as a number, from the slot's own label read as one.
  SlotLabel WorkingLabelKind(int slot, int player, SlotLabel own) const {
    if (!splitWide_) [[likely]]
      return own;
    const OffensiveCall& o = game_.offense;
    if (own == SlotLabel::RunningBack && (slot == 1 || slot == 2) && o.RbWideFlags[slot] != 0 &&
        o.RbWidePlayers[slot] == player)
      return SlotLabel::WideReceiver;
    if (own == SlotLabel::TightEnd) {
      const int a = slot - kFormationTables.formationRBCount[labels_] - kFormationTables.formationWRCount[labels_];
      if ((a == 1 || a == 2) && o.TeWideFlags[a] != 0 && o.TeWidePlayers[a] == player) return SlotLabel::WideReceiver;
    }
    return own;
  }

  template <class Draws>
  double SlotWeight(int slot, Draws& run) {
    const int p = PlayerAt(slot);
    if (p == 0) return 0;
    const SlotLabel ownLabel =
        calls::kOffenseSlotLabels[static_cast<std::size_t>(labels_)][static_cast<std::size_t>(slot)];
    const SlotLabel label = WorkingLabelKind(slot, p, ownLabel);

    const PlayerBlock& block = calls::Held(off_.players[p]);
    const PlayerStatLine& real = block.realSeason;
    const PlayerStatLine& replay = block.replaySeason;
    const PlayerStatLine& today = calls::Held(off_.gameStats[p]);
    const GameSituation& sit = game_.situation;
    const int catchRating = block.ratings.receivingRating;
    double W = 0;
    auto scale = [&W](double factor) { W = PassTargetRound(W * factor); };

    // Usage: his receiving target per game, against his replay pace.
    const int perGame = block.ratings.catchTargets[1];
    const int season = block.ratings.catchTargets[0];
    const auto usage = calls::RealsOf<5>(run);
    double w = perGame;
    w = w > 3 + 2 * usage[0] ? 0.9 * w : 1.3 * w;
    const double r = replay.receptions / (replay.games + 1.0);
    // A roll is worked out only once the cheap tests beside it hold: every
    // roll is at least 1 and at most its range, so a test that a roll's
    // bounds already settle needs no roll. The draws are taken all the same.
    if (perGame == 0 && season > 0 && season >= RollOf(usage[1], 20)) w = 1;
    W = PassTargetRound(100 * w);

    // Already busy today.
    const int busyBar = 2 * sit.Quarter;
    for (int test = 0; test < 2; ++test)
      if (today.receptions > busyBar &&
          today.receptions >= busyBar + RollOf(usage[static_cast<std::size_t>(2 + test)], 3))
        scale(0.5);

    if (real.receivingTouchdowns > 4 && real.receivingTouchdowns >= RollOf(usage[4], 10) + 4) {
      if (RollIn(run, 20) < sit.BallSpot)
        scale(0.85);
      else
        W *= 2;
    }

    // Ball security while protecting a late lead.
    const auto late = calls::RealsOf<2>(run);
    if (sit.Quarter == 4 && sit.ClockSeconds < RollOf(late[0], 360) + 360 &&
        sit.Score[sit.OffenseSide] - sit.Score[sit.DefenseSide] > RollOf(late[1], 10)) {
      const double touches = real.receptions + real.rushingAttempts + real.kickReturns + real.puntReturns + 1.0;
      if (real.fumbles / touches > 0.05 * run.Real()) scale(0.5);
    }

    const auto pace = calls::RealsOf<3>(run);
    if (w > pace[0]) W += 50;

    ReplayPace(W, w, r, replay.games, pace[1], pace[2], run);

    if (block.ratings.offenseFormationSlots[0] == 0 && block.ratings.offenseFormationSlots[3] == 0) scale(1.5);
    // A receiver's overuse counts in his receiving level; the passing level
    // rises only for passers. Then three tests of his freshness.
    const auto overuse = calls::RealsOf<4>(run);
    if (const int level = off_.receivingUsageLevel[p]; level > 0 && level >= RollOf(overuse[0], 3)) scale(0.1);
    const double meter = off_.fatigueMeter[p];
    const auto tired = [&](double draw, int fresh) {
      if (meter < fresh + 5 && meter < RollOf(draw, 5) + fresh) scale(0.5);
    };
    tired(overuse[1], 90);
    tired(overuse[2], 85);
    tired(overuse[3], 80);
    const double cover = def_.players.OrNone(game_.snap.CoverageAssignment[p]).ratings.passDefenseRating;
    // The cover's rating against the label's own bar, read from a table: a
    // test of each label would be a branch that each slot's label sends
    // the other way.
    if (const double bar = kCoverBars[static_cast<std::size_t>(ownLabel)]; bar != 0) scale(1 + 0.1 * (bar - cover));

    if (game_.flow.CoachSituation.BlowoutMode) {
      if (catchRating >= RollIn(run, 5) + 5) scale(0.25);
      if (RollIn(run, 4) >= catchRating) scale(1.5);
    }

    const int margin = std::abs(game_.flow.CoachSituation.ScoreMargin);
    const auto score = calls::RealsOf<4>(run);
    if (sit.Quarter > 3 && margin >= RollOf(score[0], 10) + 10 && w >= RollOf(score[1], 4) + 2) scale(0.25);
    if (w > 5 + 4 * score[2]) W *= 2;
    if (sit.Quarter > 2 && sit.Down > 2 && margin < RollOf(score[3], 7) + 7) {
      if (catchRating >= RollIn(run, 5) + 5) W *= 2;
      if (RollIn(run, 4) >= catchRating) scale(0.5);
    }

    if (p == passer_) W = 0;
    W = std::max(W, 0.0);

    const double t = YardsPerCatch(real, 7);
    if (real.receptions > 0) W += 1;
    W = PassTargetRound(W + real.receptions / 10.0);

    ByLabel(W, w, label, block, run);
    ByDepth(W, w, t, label, real, run);

    if (call_.Is("BOMB") && label == SlotLabel::WideReceiver) W += 5;
    if (call_.Is("LONG") && label == SlotLabel::WideReceiver) W += 3;
    if (call_.Is("LONG") && label == SlotLabel::TightEnd) W += 1;

    const auto today3 = calls::RealsOf<4>(run);
    if (today.receptions > 1 &&
        RollOf(today3[0], static_cast<std::int16_t>(std::clamp(3 * sit.Quarter, 0, 32767))) < today.receptions)
      scale(0.3);
    if (today.receptions > 8 && RollOf(today3[1], 5) + 7 < today.receptions) scale(0.3);
    if (today.receivingYards > 101 && RollOf(today3[2], 100) + 100 < today.receivingYards) scale(0.3);

    if (env_.rules.AlternateRealityMode == 1) scale(off_.load.alternateReality[p].ReceivingUsage / 100.0);

    const int depthClass = off_.lossFactors.RouteDepthClass[p];
    if (call_.Is("MEDIUM") && depthClass < 2) scale(sit.YardsToGo < 10 ? 0.3 : sit.YardsToGo == 10 ? 0.1 : 0.01);
    if ((call_.Is("LONG") && depthClass < 3) || (call_.Is("BOMB") && depthClass < 4)) scale(0.01);

    if (replay.games > 1 && replay.games >= RollOf(today3[3], 5) + 1 && r > w * (1 + 0.1 * run.Real())) scale(0.7);
    return W;
  }

  // How his replay catches keep pace with his usage target.
  template <class Draws>
  void ReplayPace(double& W, double w, double r, int replayGames, double gamesDraw, double rnd, Draws& run) {
    auto scale = [&W](double factor) { W = PassTargetRound(W * factor); };
    if (!(w > 0 && r > 0 && RollOf(gamesDraw, 3) < replayGames && w > 1 + 2 * rnd)) return;
    const double q = r / w;
    if (q > 1.15)
      scale(0.3);
    else if (q > 1.05)
      scale(0.5);
    else if (q > 1.01)
      scale(0.7);
    else if (q < 0.95)
      scale(1.7);
    else if (q < 0.99)
      scale(1.3);
    if (w > 2 + 2 * run.Real()) {
      if (w > r + run.Real()) scale(1.5);
      if (w > 2 * r + run.Real()) scale(1.5);
      if (r > w + run.Real()) scale(0.7);
    }
  }

  // The depth charts and the real season, by the position he plays now.
  template <class Draws>
  void ByLabel(double& W, double w, SlotLabel label, const PlayerBlock& block, Draws& run) {
    auto scale = [&W](double factor) { W = PassTargetRound(W * factor); };
    const PlayerStatLine& real = block.realSeason;
    const int ball = game_.situation.BallSpot;
    const bool firstMarkClear = block.player.passTargetSettings[0] == 0;
    const bool fourthMarkClear = block.player.passTargetSettings[3] == 0;
    if (label == SlotLabel::WideReceiver) {
      scale(1.1);
      const auto d = calls::RealsOf<4>(run);
      if (ball <= 15 && RollOf(d[0], 10) + 5 >= ball) scale(0.4);
      if (real.receptions > 11 && firstMarkClear && (fourthMarkClear || RollOf(d[1], 2) == 1)) {
        const int chart = DepthNumber(block, DepthChart::WR);
        if (chart > 0 && chart < RollOf(d[2], 4) + 3 && RollOf(d[3], 15) + 10 < real.receptions) W *= 2;
      }
    } else if (label == SlotLabel::TightEnd) {
      W *= 4;
      const auto d = calls::RealsOf<3>(run);
      if (ball <= 12 && RollOf(d[0], 7) + 5 >= ball) W *= 3;
      if (real.receptions > 11 && firstMarkClear) {
        const int chart = DepthNumber(block, DepthChart::TE);
        if (chart > 0 && chart <= RollOf(d[1], 2) + 7 && RollOf(d[2], 15) + 10 < real.receptions) W *= 2;
      }
    } else if (label == SlotLabel::RunningBack) {
      const auto d = calls::RealsOf<9>(run);
      if (1 + d[0] > w) scale(0.7);
      if (w > 2 + 2 * d[1]) scale(1.5);
      if (w > 3 + 3 * d[2]) scale(1.5);
      if (ball <= 15 && RollOf(d[3], 10) + 5 >= ball) scale(0.8);
      for (std::size_t k = 0; k < 2; ++k) {
        const int floor = k == 0 ? 15 : 35;
        const double rnd = d[5 + 2 * k];
        if (real.receptions > floor + 1 && RollOf(d[4 + 2 * k], 15) + floor < real.receptions &&
            real.receptions > real.rushingAttempts * (1 + rnd))
          W *= 3;
      }
      if (real.receptions > 20 && firstMarkClear) {
        const int chart = DepthNumber(block, DepthChart::RB);
        if (chart > 0 && chart <= RollOf(d[8], 2) + 6) W *= 3;
      }
    }
  }

  // Whether his real yards per catch suit the depth called.
  template <class Draws>
  void ByDepth(double& W, double w, double t, SlotLabel label, const PlayerStatLine& real, Draws& run) {
    auto scale = [&W](double factor) { W = PassTargetRound(W * factor); };
    const int longest = real.longestReception;
    if (call_.Is("SCREEN")) {
      route_.clear();
      if (label == SlotLabel::RunningBack) {
        if (w > 1) W *= 10;
      } else {
        scale(0.2);
      }
    } else if (call_.Is("SHORT")) {
      if (t < 5 + run.Real()) W = 0;
    } else if (call_.Is("LONG")) {
      const auto d = calls::RealsOf<4>(run);
      if (t < 9 + d[0]) W = 0;
      if (t >= 10 + 4 * d[1]) W *= 5;
      if (t >= 12 + 5 * d[2]) W *= 5;
      if (longest < RollOf(d[3], 15) + 15) scale(0.5);
      if (longest < 20) W = 0;
      if (label == SlotLabel::WideReceiver) W *= 2;
      if (label == SlotLabel::TightEnd) scale(1.5);
      if (label == SlotLabel::TightEnd && t > 11 + 3 * run.Real()) scale(1.2);
    } else if (call_.Is("BOMB")) {
      if (t < 10) W = 0;
      const auto d = calls::RealsOf<4>(run);
      if (t >= 11 + 8 * d[0]) W *= 5;
      if (t >= 14 + 10 * d[1]) W *= 5;
      if (longest < RollOf(d[2], 15) + 15) scale(0.5);
      if (longest < 20) W = 0;
      if (longest < RollOf(d[3], 10) + 30) scale(0.5);
      if (longest < 35) W = 0;
      if (label == SlotLabel::RunningBack) scale(0.01);
      if (label == SlotLabel::WideReceiver) W *= 4;
      if (label == SlotLabel::TightEnd) scale(1.1);
      if (label == SlotLabel::TightEnd && t > 11 + 3 * run.Real()) scale(1.5);
    } else {
      const auto d = calls::RealsOf<2>(run);
      if (6 + d[0] > t) scale(0.5);
      if (longest < RollOf(d[1], 7) + 7) scale(0.5);
      if (label == SlotLabel::RunningBack) scale(1.5);
      if (label == SlotLabel::TightEnd) scale(1.2);
    }
  }

  Game& game_;
  GameEnvironment& env_;
  const PlaySide& off_;
  const PlaySide& def_;
  const int formation_;
  const int labels_;
  // The alignment and the lineup stand still through the choice: every
  // slot's weight and the redraw test ask for the same passer.
  const int passer_;
  // Nearly every snap splits nobody wide: each slot's label then stands as
  // it is, with no test of the label, whose answer changes from slot to
  // slot. The marks stand still through the choice.
  const bool splitWide_;
  CallWord& call_;
  CallWord& route_;
};

}  // namespace

void ChoosePassTarget(Game& game, GameEnvironment& env) { TargetChoice(game, env).Choose(); }

template <class Draws>
bool ChoosePassTargetFrom(Game& game, GameEnvironment& env, Draws& run) {
  return TargetChoice(game, env).ChooseFirstFrom(run);
}

// The lineup and the alignment the choice reads stand still between the
// first choice and its redraws: a choice made afresh reads them as the first
// one did.
void RedrawPassTarget(Game& game, GameEnvironment& env) { TargetChoice(game, env).Redraw(); }

template bool ChoosePassTargetFrom(Game&, GameEnvironment&, calls::ReadsInPlace&);
template bool ChoosePassTargetFrom(Game&, GameEnvironment&, clock_draws::OneByOne&);

}  // namespace fb
