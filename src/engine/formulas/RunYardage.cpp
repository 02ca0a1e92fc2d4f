// Stage 6 of the run formula, a real play only: one roll picks a breakaway,
// a gain, no gain or a loss, a spread inside the branch gives the yards, and
// the fixed-shape calls, goal-line and rare-play rules have their say.
//
// Every draw a condition names is taken even when another part of the
// condition already decides it, in the order the condition reads, so the
// number of draws a play takes depends only on which rules it reaches; hence
// the locals drawn ahead of most tests. A rule written for one call (the
// call shapes, the final shape) is reached by that call alone.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/formulas/RunOfDraws.h"
#include "engine/formulas/RunFormulaStages.h"

namespace fb::run {

using namespace std::string_view_literals;

namespace {

// The last roll of the rare breakaway runs from 1 to this number and wins when it is no higher
// than the tally z, so a tally of 5 means 5 chances in 15000.
constexpr int kRareBreakawayOdds = 15000;
constexpr double kLongestRun = 99;
// Applied before the call shapes only, so a bad snap, a fumbled punt snap or a deliberate safety
// can still lose more than this.
constexpr double kDeepestLoss = -12;

// The stage's draws as a run of draws gives them: read in place from the
// batch on nearly every play, one by one near its end or while a test's
// script runs.
template <class Run>
class YardDraws {
 public:
  explicit YardDraws(Run& run) : run_(run) {}
  double Draw() { return run_.Real(); }
  // The range is narrowed to 16 bits, so a caller with a computed range has to cap it first, as
  // the goal-line reach does.
  int Roll(int n) { return run_.Roll(static_cast<std::int16_t>(n)); }
  // C++ leaves the order of an operator's operands open, so a difference of
  // two draws takes them one statement at a time, the left one first.
  double DrawDifference(double left, double right) {
    // Equal arguments give a spread centred on zero that thins toward its ends: 6 and 6 land
    // between -6 and 6, most often near 0.
    const double first = Draw() * left;
    return first - Draw() * right;
  }
  // Rolls start at 1, so 5 and 5 give -4 to 4, and 10 and 3 give -2 to 9.
  int RollDifference(int left, int right) {
    const int first = Roll(left);
    return first - Roll(right);
  }
  Run& run_;
};

// A stretch of draws the stage takes whatever the play, in their order.
template <std::size_t N, class Run>
[[gnu::always_inline]] inline std::array<double, N> RealsFrom(YardDraws<Run>& d) {
  // Left unset because the loop fills every element; index order is draw order, so moving an index
  // in a caller changes which draw a rule reads.
  std::array<double, N> r;
  for (double& x : r) x = d.run_.Real();
  return r;
}

// Carries one figure, g, from the branch roll to the final rounding. Later rules overwrite what
// earlier ones decided, so their order is part of the result. Label, m, G and B are worked on as
// local copies, while the loss and no-gain chances are written back through w.out.
template <class Run>
RunResult DrawYards(Work& w, Run& run) {
  YardDraws<Run> d(run);

  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  const RunnerLine& real = car.Real;
  RunPreviewFigures& out = w.out;
  RunResult res;
  const int spot = in.BallSpot;
  const int togo = in.YardsToGo;
  const double share = in.CoverShare;
  RunLabel s = w.label;
  double m = w.m;
  int G = w.G;
  int B = w.B;
  double longGain = out.LongGain;

  // Preparation.
  double Q = std::floor(w.u);
  const int quarter = std::max(in.Quarter, 1);
  if (in.GameInProgress) {
    // The two shifts cancel when the computer runs both teams.
    if (m > 1 && m < 8) {
      if (in.DefenseComputer) m -= 0.25;
      if (in.OffenseComputer) m += 0.25;
    }
    // The margin is signed, so only an offence that is ahead slows down: by 21 or more from the
    // fourth quarter, or by 26 or more from the second. An m of 4.5 drops to 3.5, and an m of 6
    // drops to 4.
    const bool blowout = (in.ScoreMargin > 20 && quarter >= 4) || (in.ScoreMargin > 25 && quarter > 1);
    if (blowout && m > 2 && G < 90) {
      m = std::min(m - 1, 4.0);
      Q = std::min(Q * d.Draw(), 20.0);
    }
  }
  // No breakaway is planned longer than the field left, and the usual long gain is held under the
  // same cap.
  Q = std::min(Q, static_cast<double>(spot));
  longGain = std::min(longGain, Q);
  G = std::clamp(G, 0, 99);
  // Two fifths of what G leaves goes to losses and the rest to no gain, so the three shares add up
  // to 100. With G at 60, L is 16 and noGain is 24.
  const int L = RoundEvenInt(0.4 * (100 - G));
  const int noGain = 100 - G - L;
  out.LossChance = L;
  out.NoGainChance = noGain;
  B = w.CallIs({"OVERTOP", "QBKNEEL", "TAKESAFETY", "QBSNEAK"}) ? 0 : std::max(B, 1);
  // With nine yards or less to break into there is no breakaway, and its rolls fall to the plain
  // gain.
  if (Q <= 9) B = 0;
  // The centre and spread of a plain gain are set by the cap before a
  // runner without carries has his breakaway shortened below.
  const int k = std::max(G - B, 1);
  const double a = BreakawayAverage(Q, longGain);
  // Solves for the plain gain that makes the whole table average m. With m 4, B 5, a 20, a loss
  // base of -2, L 16 and k 55, it is (400 - 100 + 32) / 55, about 6.04.
  const double mu = (100 * m - B * a - out.LossBase * L) / k;
  // Chosen so that mu less one full spread is 1.25, which keeps the downward draws of a plain gain
  // above a yard.
  const double sd = mu - 1.25;
  const double lossBase = out.LossBase;
  // The new label takes a scramble out of the receiver and running back rules below, whoever
  // carries the ball.
  if (w.CallIs({"SCRAMBLE"})) s = RunLabel::QB;
  if (real.RushAttempts <= 0) {
    if (Q > 9) Q = 5 + d.Draw() * 10;
    if (longGain > 7) longGain = 7 + d.Draw() * 5;
  }

  double g = 0;
  // One roll picks the branch. With B 5, G 60 and noGain 24, rolls 1 to 5 break away, 6 to 60
  // gain, 61 to 84 gain nothing and 85 to 100 lose.
  const int R = d.Roll(100);
  if (R <= B) {
    // Breakaway branch.
    const int r = d.Roll(100);
    // Five rolls in a hundred give the full cap, five a part of it, and 29 a part of a part, about
    // a quarter of it on average; the other 61 stay near the usual long gain.
    if (r <= 5) {
      g = Q;
      const int swing = d.Roll(3);
      if (Q >= 21 && swing == 1) g += d.DrawDifference(20, 20);
      const int coin = d.Roll(2);
      const int deep = d.Roll(30);
      // Starts again from Q, so a swing added just above is dropped. The roll asks for 51 to 80
      // yards of field ahead.
      if (g > 30 && coin == 1 && spot >= deep + 50) g = Q - d.DrawDifference(25, 25);
    } else if (r <= 10) {
      g = Q * d.Draw();
    } else if (r <= 39) {
      const double part = Q * d.Draw();
      g = part * d.Draw();
    } else {
      const int t = d.Roll(10);
      if (t == 1) {
        g = longGain + d.Draw() * 20;
      } else if (t <= 6) {
        g = longGain - d.Draw() * 4;
      } else {
        g = longGain - d.DrawDifference(6, 6);
      }
      if (d.Roll(7) == 1 && g >= 16) {
        // The sign is settled in its own statement so that its roll comes before the draw for the
        // size.
        const double sign = d.Roll(2) == 1 ? 1 : -1;
        g += sign * d.Draw() * 15;
      }
      // The floor comes before the cap, so with m under 1 a breakaway ends between 3 and 5 yards.
      g = std::max(g, 3.0);
      if (m < 1) g = std::min(g, 5.0);
    }
    const double few = d.Draw() * 3;
    const int coin = d.Roll(3);
    if ((s == RunLabel::WR || s == RunLabel::TE) && w.c <= few && coin == 1 && g > togo) g += d.Draw() * 7;
  } else if (R <= G) {
    // Gain branch.
    const int t = d.Roll(10);
    // One roll in ten stretches up to three spreads above the centre. Rolls 2, 3, 4 and 6 fall
    // below it, 5 rises above it, and 7 to 10 scatter to both sides.
    if (t == 1) {
      g = mu + d.Draw() * sd * 3;
    } else if (t <= 4 || t == 6) {
      g = mu - d.Draw() * sd;
    } else if (t == 5) {
      g = mu + d.Draw() * sd;
    } else {
      g = mu + d.DrawDifference(sd, sd);
    }
    if (d.Roll(15) == 1) {
      if (d.Roll(10) == 1) {
        g += d.Draw() * 18;
      } else {
        g -= d.Draw();
      }
    }
    // On a late down a plain gain that made the line is often replaced by a stop. With 3 to go, g
    // 4.5 and j 2, x is 3.5: one time in four the run grows to 15, otherwise it ends at 1, j yards
    // short.
    if (in.Down >= 3 && g >= togo && real.RushLong > 9) {
      if (togo >= d.Roll(3) + 2 && g <= togo + 5) {
        const int j = d.Roll(3);
        const double x = g - togo + j;
        g = d.Roll(4) == 1 ? g + 3 * x : togo - j;
      }
    }
    const auto cut = RealsFrom<2>(d);
    const int often = Work::RollOf(cut[0], 100);
    const int light = Work::RollOf(cut[1], 20);
    // Thins out gains that just clear the line. Since g is less than four yards past it, taking
    // off three usually leaves the run short: with 5 to go, 6 becomes 3. One in five gets up to 12
    // yards more instead.
    if (g > togo && g >= 3 && g < togo + 4 && w.c < 20 && often < 31 && w.c < light) {
      if (d.Roll(5) == 1) {
        g += d.Draw() * 12;
      } else {
        g -= 3;
      }
    }
    // Third and long: every carrier but a receiver.
    const int longTogo = d.Roll(4);
    if (s != RunLabel::WR && in.Down > 2 && togo >= longTogo + 3 && g >= togo && g < togo + 4) {
      if (d.Roll(5) == 1) {
        g += d.Draw() * 12;
      } else {
        g -= 3;
      }
    }
    const double paceCarries = 3 + d.Draw() * 7;
    if (s == RunLabel::RB && w.c <= paceCarries && g > togo) {
      g += d.Draw() * 5;
      if (w.c < 1 + d.Draw() * 4) g += d.Draw() * 3;
      // Once the bonus carries the run to the goal line it is set up to three yards back, so the
      // bonus does not score here; later rules still may.
      if (g >= spot) g = spot - d.Draw() * 3;
    }
    const double receiverCarries = 1 + d.Draw() * 3;
    if ((s == RunLabel::WR || s == RunLabel::TE) && w.c <= receiverCarries && g > togo) {
      g += d.Draw() * 10;
      if (g >= spot) g = spot - d.Draw() * 3;
    }
    const auto scramble = RealsFrom<2>(d);
    const double scrambleMean = 3 + scramble[0] * 4;
    const int scrambleCoin = Work::RollOf(scramble[1], 2);
    if (w.CallIs({"SCRAMBLE"}) && m > scrambleMean && g >= 3 && scrambleCoin == 1) {
      // A scramble up to four yards short is lifted to the line or one past it. The next test
      // reads the new g, so it cuts only those still short: with 8 to go, 5 becomes 8 or 9, while
      // 3 drops to 1.
      if (g < togo && togo <= g + 4) g = togo + d.Roll(2) - 1;
      if (g < togo) g = std::max(g - 3, 1.0);
    }
    const RunnerCarries& today = car.ThisGame;
    const auto big = RealsFrom<4>(d);
    const bool big1 = Work::RollOf(big[0], 2) == 1 && g > 10;
    const double bigReach = 20 + big[1] * 20;
    const bool big2 = Work::RollOf(big[2], 2) == 1 && g > bigReach;
    const bool big3 = Work::RollOf(big[3], 2) == 1 && g > 30 && today.RushLong > 30;
    // A big gain is redrawn under ten yards when the runner already has a big day. With 150 yards
    // so far, the first test passes on rolls 1 to 49; the others ask for an early quarter or a
    // long run today.
    if (big1 || big2 || big3) {
      const bool a1 = d.Roll(100) + 100 < today.RushYards;
      const bool a2 = d.Roll(50) + 100 < today.RushYards && quarter < 3;
      const bool a3 = today.RushLong > 20 + d.Draw() * 30;
      if (a1 || a2 || a3) g = d.Draw() * 10;
    }
    // The branch ends between 1 and 5 yards when m is under 1, so none of the cuts above can turn
    // a gain into a loss.
    if (m < 1) g = std::min(g, 5.0);
    g = std::max(g, 1.0);
  } else if (R <= G + noGain) {
    g = 0;
  } else {
    // Loss branch.
    const double span = std::fabs(lossBase) - 1;
    const int t = d.Roll(10);
    if (t == 1) {
      g = lossBase + d.Draw() * span;
    } else if (t == 2) {
      g = lossBase - d.Draw() * span;
    } else {
      g = lossBase + d.DrawDifference(span, span);
    }
    // The threshold lies between -2 and -4, so a base of -3 is deepened on about half the draws,
    // while one above -2 is left alone.
    if (-2 - d.Draw() * 2 >= lossBase) {
      if (d.Roll(10) == 1) {
        g += 0.33;
      } else {
        g -= d.Draw() * 3;
      }
    }
    // Comes after the 0.33 above, which could otherwise lift a small loss over -1.
    g = std::min(g, -1.0);
  }

  // After the branch, for every run.
  {
    const int down = in.Down;
    const auto drawn = RealsFrom<5>(d);
    const int first = Work::RollOf(drawn[0], 5);
    const int second = Work::RollOf(drawn[1], 3);
    const int third = Work::RollOf(drawn[2], 3);
    const int fourth = Work::RollOf(drawn[3], 2);
    // What counts as long varies by roll: 11 to 15 yards on first down, 11 to 13 on second, 5 to 7
    // on third, and 4 or 5 on fourth.
    const bool longYardage = (down == 1 && togo >= first + 10) || (down == 2 && togo >= second + 10) ||
                             (down == 3 && togo >= third + 4) || (down == 4 && togo >= fourth + 3);
    const int reach = Work::RollOf(drawn[4], 3);
    if (longYardage && g >= 4 && !w.CallIs({"SCRAMBLE"}) && g >= togo - reach) {
      const int late = d.Roll(10);
      const int carries = d.Roll(50);
      const int fresh = d.Roll(10);
      const bool a1 = down > 2 && late < 6;
      const bool a2 = real.RushAttempts < carries && fresh < 10;
      // Ends two or three yards short of the line: with 12 to go, 10 or 9. The floor keeps a short
      // distance from turning the gain into a loss.
      if (a1 || a2) g = std::max(togo - d.Roll(2) - 1.0, 1.0);
    }
  }
  {
    const auto drawn = RealsFrom<3>(d);
    const int margin = Work::RollOf(drawn[0], 10);
    const double stretch = drawn[1];
    const int coin = Work::RollOf(drawn[2], 2);
    // Gives a computer offence a late-down conversion on half the runs that stop between 1 and 3.5
    // yards short, except close to the goal line.
    if (in.OffenseComputer && spot >= margin + 5 && in.Down > 2 && g >= 1 && g < togo &&
        togo <= g + 1 + stretch * 2.5 && coin == 1)
      g = togo + d.Draw() * 2;
  }
  {
    const auto drawn = RealsFrom<3>(d);
    const double longRun = drawn[0];
    const double shortfall = drawn[1];
    const int coin = Work::RollOf(drawn[2], 3);
    // One long run in three that would stop within a few yards of the goal line is carried in.
    if (g > 10 + longRun * 10 && g < spot && spot <= g + shortfall * 7 && coin == 1) g = spot;
  }
  g = std::max(g, kDeepestLoss);

  // Call shapes.
  // The call as it stands: a busted play below replaces it for every rule
  // after it.
  std::string_view call = in.Call;
  // Lifts g to `below` except on one roll in `odds`, then applies the hard floor. For a draw play,
  // nine in ten lose no more than 4 and the tenth no more than 5.
  auto floorOften = [&](double below, int odds, double floor) {
    if (d.Roll(odds) != 1 && g < below) g = below;
    g = std::max(g, floor);
  };
  if (w.CallIs({"FAKERUN", "FAKERUN-HOLDER", "FAKERUN-KICKER"})) {
    if (g >= spot) g = spot - d.Roll(10);
  } else if (w.CallIs({"SCRAMBLE"})) {
    g = std::max(g, 1.0);
  } else if (w.CallIs({"DIVE"})) {
    g = std::max(g, -1.0);
  } else if (w.CallIs({"TRAP"})) {
    g = std::max(g, -2.0);
  } else if (w.CallIs({"OFFTACKLE"})) {
    if (d.Roll(10) != 1 && g < -2) g = -2;
  } else if (w.CallIs({"DRAW", "SWEEP", "STRETCH", "FAKEREVERSE"})) {
    floorOften(-4, 10, -5);
  } else if (w.CallIs({"PITCH", "DELAYDRAW", "QUICK"})) {
    floorOften(-4, 5, -8);
  } else if (w.CallIs({"STATUE"})) {
    floorOften(-4, 5, -11);
  } else if (w.CallIs({"BADSNAP"})) {
    // The plain snap's draw is taken first whatever the set, as for a
    // fumbled punt snap.
    g = -2 * d.Draw();
    if (in.Shotgun) {
      g = -3 - 3 * d.Draw();
      if (d.Roll(5) == 1) g = -d.Roll(4) - 6;
      if (d.Roll(20) == 1) g = -d.Roll(10) - 10;
    }
    // Tested after the shotgun, so its figures win if both sets are marked.
    if (in.Pistol == 1) {
      g = -2 - 2 * d.Draw();
      if (d.Roll(5) == 1) g = -d.Roll(3) - 4;
      if (d.Roll(20) == 1) g = -d.Roll(7) - 7;
    }
  } else if (w.CallIs({"TAKESAFETY"})) {
    // Only has to be past the goal line; the final shape puts the exact spot in its place.
    g = spot - 101;
  } else if (w.CallIs({"QBKNEEL"})) {
    g = d.Roll(5) == 1 ? 0 : -1;
  } else if (w.CallIs({"FUMBLEPUNT"})) {
    g = -d.Roll(7) - 8;
    if (d.Roll(5) == 1 && spot < 71) g = -d.Roll(15) - 15;
    if (in.PuntQuick) g = -d.Roll(7) - 3;
  } else if (w.CallIs({"FUMBLEPUNT-RUN"})) {
    g = -d.Roll(3) - 8;
    if (in.CarrierSlot == 6 && in.PuntQuick) {
      g = -d.Roll(8);
      const double v = real.RushYards / (real.RushAttempts + 0.1);
      // From here on, the later tests of m, among them the rare breakaway's, use this runner's own
      // average. The 0.1 in the divisor covers a runner with no carries.
      m = v;
      const double sure = 4 * d.Draw();
      if (d.Roll(2) == 1 && v > sure) g = -d.Roll(3);
      const bool r1 = d.Roll(3) == 1;
      const double runner = 3 * d.Draw();
      const bool r2 = d.Roll(2) == 1 && v > runner;
      if (r1 || r2) {
        g = d.RollDifference(10, 3);
        const int coin = d.Roll(5);
        const double breaker = 4 + 3 * d.Draw();
        if (coin == 1 && v > breaker) g = d.Roll(20);
      }
    }
    if (d.Roll(3) == 1) g += d.Roll(10);
    if (d.Roll(50) == 1) g = d.Roll(30);
    if (d.Roll(10000) == 1) g = d.Roll(100);
  } else if (w.CallIs({"BADSNAP-HOLDERRUN"}) || w.CallIs({"BADSNAP-KICKERRUN"})) {
    g = d.RollDifference(5, 5) - 3;
    if (d.Roll(10) == 1) g = d.RollDifference(7, 7);
    if (d.Roll(20) == 1) g = w.CallIs({"BADSNAP-HOLDERRUN"}) ? d.Roll(30) : d.Roll(20);
    const std::string_view pos = in.HolderPosition;
    if (w.CallIs({"BADSNAP-HOLDERRUN"}) && (pos == "QB"sv || pos == "RB"sv || pos == "WR"sv)) {
      if (d.Roll(10) == 1) g = d.RollDifference(20, 7);
      if (d.Roll(1000) == 1) g = d.Roll(100);
    }
  } else if (w.CallIs({"OVERTOP", "QBSNEAK"})) {
    // Only the loss share matters here, as these calls have no breakaway. The rolls that follow
    // each replace the result, so the last one that passes decides.
    if (d.Roll(100) > L) {
      g = d.Roll(30) == 1 ? 2 : 1;
    } else {
      g = d.Roll(10) == 1 ? -1 : 0;
    }
    if (d.Roll(2) == 1 && in.CarrierSlot == 6) g = 1;
    if (d.Roll(2) == 1 && (in.LinePlay == "LEFT"sv || in.LinePlay == "RIGHT"sv || in.LinePlay == "OUTSIDE"sv)) g = 1;
    if (d.Roll(3) == 1 && in.LinePlay == "INSIDE"sv) g = 0;
    if (d.Roll(5) == 1 && w.CarrierKeyed()) g = 0;
    if (d.Roll(2) == 1 && (w.defence == RunDefence::Pass || w.defence == RunDefence::Prevent)) g = 1;
  }
  {
    const auto drawn = RealsFrom<2>(d);
    const int reach = Work::RollOf(drawn[0], 20);
    const int coin = Work::RollOf(drawn[1], 4);
    if (g > reach + 50 && coin == 1) g += d.Roll(20);
  }

  // Goal-line rules.
  double r = real.RushTD / (real.RushAttempts + 1) * 100 * 0.95;
  // A defence total of 39 leaves the rate unchanged and a higher one lowers it; a negative total
  // counts as zero, which keeps the divisor at 1 or more.
  r *= 40 / (std::max(in.RunDefenseTotal, 0.0) + 1);
  if (in.OffenseLevelCode == 'D') r *= in.LineBlockTotal / 38;
  if (car.RushUsageLevel == 1) r *= 0.8;
  if (car.RushUsageLevel == 2) r *= 0.6;
  if (car.RushUsageLevel == 3) r *= 0.4;
  if (car.SeasonYear <= 1982) {
    r *= 1.3;
    if (spot <= 30) r *= 1.3;
  }
  const RunnerCarries& replay = car.Replay;
  // Requiring carries and touchdowns in both lines keeps the ratio below defined.
  if (in.OffenseSeasonYear == in.DefenseSeasonYear && in.OffenseLevelCode != 'D' && real.RushAttempts > 25 &&
      real.RushTD > 1 && replay.RushAttempts > 25 && replay.RushTD > 1) {
    const double q = (replay.RushTD / replay.RushAttempts) / (real.RushTD / real.RushAttempts);
    // Pulls the rate back toward the real season. At q 1.2 a draw under two thirds gives the
    // strong cut of 0.7, any other the mild 0.9; a replay scoring too seldom is raised in the same
    // way.
    if (q > 1 + 0.3 * d.Draw()) {
      r *= 0.7;
    } else if (q > 1.01) {
      r *= 0.9;
    } else if (q < 1 - 0.3 * d.Draw()) {
      r *= 1.3;
    } else if (q < 0.99) {
      r *= 1.1;
    }
  }
  double h = 0;
  // Passing this test means r is at least 1, so the roll inside has a range of at least 1. With r
  // at 5, h falls between 8 and 12; a failed test leaves h at 0 and switches the goal-line push
  // off.
  if (r >= d.Roll(2)) {
    // A draw takes a 16-bit range.
    const int whole = static_cast<int>(std::min(std::floor(r), 32767.0));
    h = std::min(1.2 * r + d.Roll(whole) + 1, 20.0);
  }
  const auto reachDraws = RealsFrom<2>(d);
  const int reachCoin = Work::RollOf(reachDraws[0], 10);
  const int reachCarries = Work::RollOf(reachDraws[1], 20);
  if (in.GameInProgress && h > 0 && reachCoin < 5 && reachCarries + 10 < real.RushAttempts && spot <= h) {
    const double push = 4 * d.Draw();
    if (G > 20 && g < spot && spot <= g + h && r >= push) g = spot;
    // Also reads a run the push just lifted to the line, so a poor scorer can still be stopped one
    // or two yards short.
    if (G < 95 && g >= spot) {
      if (r == 0) g = spot - d.Roll(2);
      if (3 * d.Draw() >= r) g = spot - d.Roll(2);
    }
  }
  // Comes after the goal-line push, so coverage changes only the reported rate and the scorer test
  // just below.
  if (spot > 19) {
    if (in.CoverageDepth == "LOOSE"sv || in.CoverageDepth == "DEEP"sv) r *= 1 + 0.3 * share;
    if (in.CoverageDepth == "TIGHT"sv || in.CoverageDepth == "SHORT"sv) r *= 1 - 0.3 * share;
  }
  res.RunnerTouchdownRate = r;
  // A gain already past the line must clear it by more than two yards, so the two-yard cut alone
  // cannot undo a first down.
  if (in.GameInProgress && G < 90 && m > 3 && spot > 20 && g > 2 && (g < togo || g > togo + 2)) {
    const double scorer = 8 * d.Draw();
    if (d.Roll(2) == 1 && r > scorer) g -= 2;
    if (d.Roll(2) == 1 && car.SeasonYear < 1976) g -= 1;
  }
  {
    const auto drawn = RealsFrom<2>(d);
    const int longest = Work::RollOf(drawn[0], 10);
    const int often = Work::RollOf(drawn[1], 10);
    // Nine times in ten, a back with a modest longest run and ten or more carries is brought back
    // to within five yards of that run.
    if (s == RunLabel::RB && real.RushAttempts > 9 && real.RushLong < longest + 20 && g > real.RushLong && g > 10 &&
        often != 1)
      g = real.RushLong + d.DrawDifference(5, 5);
  }
  // From here to the rare breakaway's roll every draw is taken whatever the
  // play: nineteen at once.
  const auto late = RealsFrom<19>(d);
  {
    const bool a1 = Work::RollOf(late[0], 2) == 1;
    const bool a2 = Work::RollOf(late[1], 10) >= spot;
    const bool a3 = Work::RollOf(late[2], 10) + 1926 >= in.OffenseSeasonYear;
    if (a1 && a2 && a3) g = spot;
  }
  {
    const bool a1 = real.RushTD >= Work::RollOf(late[3], 10);
    const bool a2 = g > 3 + late[4] * 3;
    const bool a3 = spot < Work::RollOf(late[5], 15) + 5;
    const bool a4 = Work::RollOf(late[6], 5) == 1;
    if (a1 && a2 && a3 && a4) g = spot;
  }

  // Rare breakaway.
  {
    // Builds up winning numbers for the last roll: up to 5 from the runner, then multiplied for
    // defences that leave room behind them. A tally of 5 against a goal-line defence is 15, one
    // chance in 1000.
    double z = 1;
    if (m > 3 + late[7] * 5) z += 1;
    if (real.RushAttempts >= Work::RollOf(late[8], 100)) z += 1;
    const bool l1 = Work::RollOf(late[9], 50) < real.RushLong;
    const bool l2 = Work::RollOf(late[10], 50) < real.ReceivingLong;
    const bool l3 = Work::RollOf(late[11], 50) < real.InterceptionLong;
    const int returnRoll = Work::RollOf(late[12], 50);
    const bool l4 = returnRoll < real.KickReturnLong;
    const bool l5 = returnRoll < real.PuntReturnLong;
    if (l1 || l2 || l3 || l4 || l5) z += 2;
    if (w.defence == RunDefence::GoalLine) z *= 3;
    if (in.CoverageDepth == "SHORT"sv || in.CoverageDepth == "TIGHT"sv) z = RoundEven(z * (1 + 0.5 * share));
    if (in.RunSupport == 1) z = RoundEven(z * 1.6);
    if (in.SafetyBlitz) z *= 2;
    if (in.CornerBlitz) z *= 2;
    if (in.BlitzerCount >= Work::RollOf(late[13], 5)) z *= 2;
    if (in.WeatherFactor < -0.2 * late[14]) z *= 2;
    const double handles = real.KickReturns + real.PuntReturns + real.Receptions + real.RushAttempts;
    const bool noHandles = handles <= 1;
    const bool lowGain = G < Work::RollOf(late[15], 20) + 5;
    const bool qbNoLong = in.CarrierSlot == 6 && real.RushLong < 30;
    const bool fixedCall = w.CallIs({"QBKNEEL", "OVERTOP", "QBSNEAK", "SCRAMBLE-PITCH"});
    const int deepCoin = Work::RollOf(late[16], 10);
    const int deepSpot = Work::RollOf(late[17], 40);
    const bool deepOwn = deepCoin < 9 && deepSpot + 60 < spot;
    // Vetoes come after the multipliers, and a zero cannot win because the roll starts at 1.
    if (noHandles || m < 0.5 || lowGain || qbNoLong || fixedCall || deepOwn) z = 0;
    if (s != RunLabel::RB) z = RoundEven(0.5 * z);
    if (z >= Work::RollOf(late[18], kRareBreakawayOdds)) {
      g = d.Roll(2) == 1 ? 100 : d.Roll(80) + 20;
      g = std::min(g, static_cast<double>(spot));
    }
  }

  // Busted plays.
  if (in.GameInProgress && !w.CallIs({"QBKNEEL"})) {
    int limit = 300;
    // Outside ages 2 to 50 the odds stay at 1 in 300. At 22, four rolls in five make it 1 in 200;
    // at 30, three in seven make it 1 in 500.
    const int age = in.Slots[6].Age;
    if (age >= 2 && age <= 50) {
      if (age < d.Roll(7) + 27) {
        if (d.Roll(5) + 20 >= age) limit = 200;
      } else {
        limit = 500;
      }
    }
    if (d.Roll(limit) == 1) {
      call = "BUSTED";
      res.BustedCall = call;
      res.BustedCarrier = 6;
      g = 3 - d.Roll(7);
      if (d.Roll(100) == 1) g = d.Roll(50);
    }
    // Rolled even after the first bust, and replaces its call, carrier and yards when it hits.
    if (d.Roll(5000) == 1) {
      call = "BUSTEDL";
      res.BustedCall = call;
      res.BustedCarrier = d.Roll(5) + 6;
      g = 3 - d.Roll(7);
      if (d.Roll(100) == 1) g = d.Roll(50);
    }
  }

  // Final shape.
  if (call == "QBKNEEL"sv && g > 0) g = -1;
  if (call == "OVERTOP"sv) g = std::min(g, 2.0);
  if (call == "QBSNEAK"sv && g > d.Roll(5)) g = d.Roll(3);
  if (call == "SCRAMBLE-PITCH"sv) {
    g = d.RollDifference(5, 5);
    if (d.Roll(100) < real.RushAttempts) {
      if (d.Roll(10) == 1) g = d.Roll(20);
      if (d.Roll(100) == 1) g = real.RushLong;
    }
  }
  const auto closing = RealsFrom<2>(d);
  // Nine in ten runs that would end in a safety stop a yard short of it: from spot 95, a loss of 6
  // becomes 4.
  if (Work::RollOf(closing[0], 10) != 1 && spot - g >= 100) g = spot - 99;
  // Follows the rescue above so that a deliberate safety is not undone, and gives exactly the 100
  // the scoring below tests for.
  if (call == "TAKESAFETY"sv || call == "WRONGWAY"sv) g = spot - 100;
  if (g > Work::RollOf(closing[1], 10) + 10 && spot - std::floor(g + 0.5) == 1) g = spot - d.Roll(4);
  if ((G < 2 || w.gainCopy < 2) && g > 0) g = 0;
  // The rounding that follows adds a draw and takes the floor, so 3.3 becomes 4 about three times
  // in ten and the average is kept.
  g = std::min(g, kLongestRun);

  // Rounding.
  int yards = static_cast<int>(std::floor(g + d.Draw()));

  // Scoring.
  res.TouchdownFlag = false;
  if (yards >= spot) {
    yards = spot;
    if (!in.DefenseHoldMark) {
      res.TouchdownFlag = true;
      // Ruled short of the line: often from the 1, seldom from farther out.
      const int coin1 = d.Roll(10);
      const int near1 = d.Roll(3);
      // From the 1 this roll is sure to cover the distance, so one score in ten is denied; from
      // the 3 it is one in thirty, and from the 4 out only the two rarer tests remain.
      if (coin1 == 1 && near1 >= yards) res.TouchdownFlag = false;
      const int coin2 = d.Roll(100);
      const int near2 = d.Roll(10);
      if (coin2 == 1 && yards < near2) res.TouchdownFlag = false;
      const int coin3 = d.Roll(500);
      const int near3 = d.Roll(100);
      if (coin3 == 1 && yards < near3) res.TouchdownFlag = false;
    }
  }
  if (spot < 11 && in.Attitude == "CONSERVATIVE"sv && !in.DefenseHoldMark && call != "OVERTOP"sv &&
      call != "WRONGWAY"sv && call != "QBKNEEL"sv) {
    res.TouchdownFlag = true;
    yards = spot;
  }
  if (yards < spot) res.TouchdownFlag = false;
  // Spot less yards is where the ball ends up; 100 or more is a safety, and the loss is trimmed to
  // end on the goal line.
  if (spot - yards > 99) {
    yards = spot - 100;
    res.SafetyFlag = true;
  }
  res.Yards = yards;

  res.LongPlayMark = 0;
  const double longScore = 10 + d.Draw() * 20;
  // Tests the unrounded g. Both chances are drawn, and either is enough.
  if (res.TouchdownFlag && g > longScore) {
    const double reach1 = 99 * d.Draw();
    const bool a1 = d.Roll(10) < 8 && g > reach1;
    const double reach2 = 20 + 79 * d.Draw();
    const bool a2 = d.Roll(10) < 8 && g > reach2;
    if (a1 || a2) res.LongPlayMark = 1;
  }
  return res;
}

}  // namespace

// The lambda takes its run as auto, so one body of rules serves batched and single draws alike.
RunResult DrawRunYards(Work& w) {
  return clock_draws::Run(w.draws, kMostRunYardDraws, [&w](auto& run) { return DrawYards(w, run); });
}

}  // namespace fb::run
