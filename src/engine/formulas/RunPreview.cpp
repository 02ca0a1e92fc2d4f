// Stage 5 of the run formula: the figures a coach sees before calling the
// run, and the 21-character preview line.

#include <algorithm>
#include <cmath>

#include "engine/formulas/RunFormulaStages.h"
#include "platform/NumberFormat.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Last two characters of "  " + x formatted "#0".
std::string R2(double x) {
  // The padding gives a single digit its full width, so 5 becomes " 5" and the columns stay in
  // line.
  const std::string s = "  " + FormatFixed(x, 0);
  return s.substr(s.size() - 2);
}

// Last four characters of "   " + x formatted "#0.0".
std::string R4(double x) {
  const std::string s = "   " + FormatFixed(x, 1);
  return s.substr(s.size() - 4);
}

constexpr double kTouchdownShownAsTrace = 0.1;

}  // namespace

// The offence's line adds up to 1 + 2 + 3 + 2 + 3 + 4 + 2 + 4 = 21 characters. " <.1" is four wide
// like the output of R4, so a trace chance keeps that width. The defence's line drops both scoring
// chances and is 8 long.
std::string FormatRunPreviewLine(int gainChance, int firstDownChance, double expectedGain, double touchdownChance,
                                 bool defenseView) {
  if (defenseView) return R2(gainChance) + "% " + R4(expectedGain);
  return " " + R2(gainChance) + "%  " + R2(firstDownChance) + "%  " + R4(expectedGain) + "  " +
         (touchdownChance < kTouchdownShownAsTrace ? std::string(" <.1") : R4(touchdownChance));
}

// The label gives a first answer, then the alignment may overrule it in either direction. A false
// makes SetRunPreview put kNonsenseRunPreview in place of the figures.
bool RunCallSuitsCarrier(const RunPlayInputs& in) {
  if (in.PreviewDefenseView) return true;
  const std::string_view call = in.Call;
  auto is = [&](std::initializer_list<std::string_view> calls) {
    for (auto c : calls)
      if (call == c) return true;
    return false;
  };
  if (is({"FAKERUN", "FAKERUN-HOLDER", "FAKERUN-KICKER"})) return true;

  // A carrier standing in none of the skill slots has no label to suit.
  const int slot = in.CarrierSlot;
  const bool inSlot = slot >= 1 && slot <= 6;
  // Slot 0 only gives the reference something valid to bind to; the label stays empty and matches
  // none of the branches.
  const RunSlotPlayer& p = in.Slots[inSlot ? slot : 0];
  std::string_view label = inSlot ? std::string_view(p.Label) : std::string_view();
  if (label == "T/W"sv) label = p.OffensePosition == "TE"sv ? "TE" : "WR";
  // The slot right after the backs, so 3 with two backs. It matters only in alignment 6.
  const int snapper = in.FormationRBCount + 1;
  const bool splitBack = in.RbSplitWideCarrierMarks > 0;

  bool ok = false;
  if (label == "RB"sv) {
    ok = is({"RUN", "RUN LEFT", "RUN RIGHT", "INSIDE RUN", "QUICK", "DRAW", "TRAP", "DIVE", "SWEEP", "PITCH", "STRETCH",
             "OFFTACKLE", "OVERTOP", "FAKEREVERSE", "DELAYDRAW"});
    if (in.Alignment == 5 && slot == 1 && is({"FAKEREVERSE", "PITCH"})) ok = false;
    if (splitBack) ok = call == "ENDAROUND"sv;
  } else if (label == "WR"sv) {
    ok = is({"REVERSE", "ENDAROUND", "DOUBLEREV", "STATUE", "RUN"});
    if (in.Alignment == 6 && slot == snapper && is({"REVERSE", "ENDAROUND", "DOUBLEREV", "STATUE"})) ok = false;
  } else if (label == "TE"sv) {
    ok = is({"ENDAROUND", "STATUE", "RUN"});
  } else if (label == "QB"sv) {
    ok = is({"RUN", "RUN LEFT", "RUN RIGHT", "INSIDE RUN", "QBKNEEL", "DRAW", "DIVE", "OFFTACKLE", "OVERTOP", "SWEEP",
             "BOOTLEG", "QBSNEAK", "QBOPTION", "TAKESAFETY"});
    if (in.Alignment == 6 && slot != snapper && is({"REVERSE", "ENDAROUND", "DOUBLEREV"})) ok = true;
  }

  // Within a case the later statements win, so their order is the rule.
  switch (in.Alignment) {
    case 7:  // single wing
      if (slot == 6) ok = true;
      if (slot == 1 && is({"PITCH", "QUICK", "STRETCH", "QBKNEEL", "QBSNEAK"})) ok = false;
      break;
    case 5:  // the back takes the snap
      if (slot == 1 || slot == 6) ok = true;
      // Takes these calls away from slot 6, which the line above had just allowed, and leaves them
      // to slot 1.
      if (is({"QBKNEEL", "QBSNEAK", "BOOTLEG"})) ok = slot == 1;
      if (slot == 1 && is({"PITCH", "QUICK", "STRETCH"})) ok = false;
      break;
    case 6:  // a receiver takes the snap
      if (slot == snapper) ok = true;
      if (slot == 6) ok = false;
      // Trick calls turn the two rules above around: slot 6 and the slots beyond the backs may run
      // them, the snapper may not.
      if (is({"REVERSE", "ENDAROUND", "DOUBLEREV", "STATUE"})) {
        if (slot == 6 || slot > in.FormationRBCount) ok = true;
        if (slot == snapper) ok = false;
      }
      if (slot == snapper && is({"PITCH", "QUICK", "STRETCH", "QBKNEEL", "QBSNEAK", "BOOTLEG"})) ok = false;
      break;
    default:
      break;
  }
  return ok;
}

namespace run {

namespace {

// The chance, in percent times yards, that a plain gain centred on mu with
// spread sd reaches the target; each term only when its point gets there.
double LineCrossing(double mu, double sd, double k, double target, bool roundEach) {
  // Sums up to four partial shares of k. With mu 4, sd 2.75, k 50 and target 10, only the
  // three-spread point gets there: 2.25 / 8.25 * 0.1 * 50 = 1.36, or 1 when rounded. A spread of
  // zero gives 0, and fabs keeps the divisor positive for a negative one, which arises when mu is
  // under 1.25.
  double est = 0;
  auto add = [&](double term) { est = roundEach ? RoundEven(est + term) : est + term; };
  if (mu + 3 * sd >= target && sd != 0) add((mu + 3 * sd - target) / std::fabs(3 * sd) * 0.1 * k);
  if (mu >= target && sd != 0) add((mu - target) / std::fabs(sd) * 0.4 * k);
  if (mu + sd >= target && sd != 0) add((mu + sd - target) / std::fabs(sd) * 0.1 * k);
  if (mu + sd >= target && sd != 0) add((mu + sd - target) / std::fabs(2 * sd) * 0.4 * k);
  return est;
}

}  // namespace

// The weights 5, 5, 30 and 60 make up 100. A cap of 40 with a long gain of 12 gives (180 + 100 +
// 300 + 720) / 100 = 13.
double BreakawayAverage(double cap, double longGain) {
  return (5 * 0.9 * cap + 5 * 0.5 * cap + 30 * 0.25 * cap + 60 * longGain) / 100;
}

// G and B refer into the work, so the change to B is seen by whoever reads w afterwards. The
// first-down chance is worked out before w.m and w.u are brought in line with each other, the
// touchdown chance after it; swapping them changes both.
void SetRunPreview(Work& w) {
  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  const RunnerLine& real = car.Real;
  RunPreviewFigures& out = w.out;
  int& G = w.G;
  int& B = w.B;
  const bool thirdOrFourth = in.Down >= 3;

  // Long gain.
  double lg = std::min(w.m * 2.75, 15.0);
  // Few carries make the long run weigh more. With 8 rushes and a mean of 4, 11 grows to 21 and
  // then to at least w.u, where the cap below holds it.
  if (real.RushLong > 30) {
    if (real.RushAttempts < 50) lg += 5;
    if (real.RushAttempts < 30) lg += 5;
    if (real.RushAttempts < 10) lg = std::max(lg, w.u);
  }
  if (w.label == RunLabel::RB && w.m > 5 && w.c < 5) lg += 3;
  if ((w.label == RunLabel::WR || w.label == RunLabel::TE) && w.m >= 3) lg += 3;
  lg = std::min(lg, w.u);
  if (in.DBCount <= 3) {
    lg *= 1.2;
  } else if (in.DBCount == 5) {
    lg *= 0.9;
  } else if (in.DBCount == 6) {
    lg *= 0.8;
  } else if (in.DBCount == 7) {
    lg *= 0.7;
  }
  if (w.overuse) lg *= 0.8;
  out.LongGain = lg;

  // Chance split.
  const int L = RoundEvenInt(0.4 * (100 - G));
  // The no-gain share is what remains, so the three always make 100: a G of 55 gives 18 losses and
  // 27 without gain.
  out.LossChance = L;
  out.NoGainChance = 100 - G - L;
  const bool noBreakaway = w.CallIs({"OVERTOP", "QBKNEEL", "TAKESAFETY", "QBSNEAK"});
  B = noBreakaway ? 0 : std::max(B, 1);
  // The plain gains, those that do not break away. At least 1, because the next step divides by
  // it.
  const int k = std::max(G - B, 1);

  const double a = BreakawayAverage(w.u, lg);
  // Solves for the average plain gain that makes breakaways, losses and plain gains together come
  // out at w.m. With w.m 4, B 5, a 13, a LossBase of -2, L 18 and k 50, this is (400 - 65 + 36) /
  // 50 = 7.42.
  const double mu = (100 * w.m - B * a - out.LossBase * L) / k;
  const double sd = mu - 1.25;

  // First-down chance.
  const int togo = in.YardsToGo;
  double fd = 0;
  // The chances shown to a coach: a run no one is shown leaves them 0 and
  // works out only the means the draw reads.
  if (!w.shown) {
  } else if (togo == 0) {
    fd = RoundEven(G + 0.5 * (100 - G));
  } else if (togo == 1) {
    fd = G;
  } else {
    fd = LineCrossing(mu, sd, k, togo, true);
    if (w.c < 20) fd = RoundEven(fd * (1 - (20 - w.c) * 0.01));
    // One tenth comes off for each yard from 4 up to the distance, at most eight times: 6 to go
    // keeps about 73%.
    if (thirdOrFourth)
      for (int t = 4; t <= 11; ++t)
        if (togo >= t) fd = RoundEven(fd * 0.9);
    // The shares of B, 0.05, 0.05, 0.3 and 0.6, match the weights in BreakawayAverage and add up
    // to the whole of B once the long gain too passes the marker.
    if (w.u > togo) fd = RoundEven(fd + 0.05 * B);
    if (0.5 * w.u > togo) fd = RoundEven(fd + 0.05 * B);
    if (0.25 * w.u > togo) fd = RoundEven(fd + 0.3 * B);
    if (lg > togo) fd = RoundEven(fd + 0.6 * B);
    if (w.overuse) fd = RoundEven(fd * 0.95);
    // The first-down chance stays within the chance of a gain. The limits for long distances come
    // last: with 10 to go, a mean under 5 allows 20 and a mean under 4 allows 15.
    fd = std::clamp(fd, 0.0, static_cast<double>(G));
    fd = std::max(fd, std::floor(0.5 * w.m));
    if (togo > 7) {
      if (w.m < 0.5 * togo) fd = std::min(fd, 20.0);
      if (w.m < 0.4 * togo) fd = std::min(fd, 15.0);
    }
  }

  w.m = std::min(w.m, w.u);
  // For a carrier at usage level 0, a G of 55 and a longest gain of 20 hold the mean to 11.
  if (car.RushUsageLevel == 0) w.m = std::min(w.m, G / 100.0 * w.u);
  w.u = std::max(w.u, w.m);

  // Touchdown chance.
  const int spot = in.BallSpot;
  double td = 0;
  if (!w.shown) {
  } else if (spot == 0) {
    td = G + 0.5 * (100 - G);
  } else if (spot == 1) {
    td = G;
  } else {
    // Unlike the first-down call, this one sets a least spread of 1.5 and leaves the terms
    // unrounded, so small chances survive.
    td = LineCrossing(mu, std::max(sd, 1.5), k, spot, false);
    if (w.c < 20) td *= 1 - (20 - w.c) * 0.01;
    const double t0 = td;
    if (thirdOrFourth)
      for (int t = 4; t <= 11; ++t)
        if (spot >= t) td *= 0.9;
    if (w.u > spot) td += 0.05 * B;
    if (0.5 * w.u > spot) td += 0.05 * B;
    if (0.25 * w.u > spot) td += 0.3 * B;
    if (lg > spot) td += 0.6 * B;
    // If the breakaway shares lifted the chance above t0, a used carrier loses that lift and a
    // tenth of t0 per level: level 2 leaves 80% of t0.
    if (car.RushUsageLevel > 0 && td > t0) td = t0 * (1 - 0.1 * car.RushUsageLevel);
  }

  // Applied in AdjustRunMean already, but terms added after it, such as weather and home field,
  // can bring the mean back above -3.
  if (in.Call == "FAKERUN"sv && !in.PunterHasPunts && w.m > -3) {
    w.m = -3;
    w.u = 10;
  }

  out.ExpectedGain = w.m;
  out.LongestGain = w.u;
  out.GainChance = G;
  out.BreakawayChance = B;
  out.OveruseFlag = w.overuse;
  w.gainCopy = G;
  // A run that is not shown stops here, with both scoring chances and the preview line in out left
  // as they were.
  if (!w.shown) return;

  // Touchdown caps for a run that is short of the goal on average.
  if (spot > 2) {
    constexpr struct {
      double share;
      double cap;
    } kCaps[] = {{0.2, 15}, {0.25, 20}, {0.3, 25}, {0.35, 30}, {0.4, 35}, {0.45, 40}};
    // The shares rise, so the first match is the tightest cap. From the 20 a mean of 4.5 passes
    // 0.2 * 20 = 4 but not 0.25 * 20 = 5, and the cap is 20. From 0.45 of the distance on there is
    // none.
    for (const auto& cap : kCaps)
      if (w.m < cap.share * spot) {
        td = std::min(td, cap.cap);
        break;
      }
    td = std::max(td, 0.0);
  }

  // Final chances. The 4 takes the factor of the spots beyond it.
  if (w.CallIs({"OVERTOP", "QBSNEAK"})) {
    // Replaces whatever was worked out above: a G of 80 gives 75.
    fd = RoundEven(0.95 * G - 1);
  } else if (fd > 0.9 * G) {
    fd = RoundEven(0.9 * G - 1);
  }
  td = std::min(td, 0.95 * G);
  if (spot > 1 && td <= G) {
    if (spot == 2) {
      td *= 0.8;
    } else if (spot == 3) {
      td *= 0.75;
    } else {
      td *= 0.65;
    }
  }
  // When the marker is the goal line, a first down is a touchdown, so both chances must agree.
  // This has to follow the last change to td.
  if (togo == spot) fd = RoundEven(td);
  out.FirstDownChance = static_cast<int>(fd);
  out.TouchdownChance = td;

  // Preview line.
  if (!in.PrePlayAnalysis && in.GameInProgress) {
    out.PreviewLine.clear();
  } else {
    out.PreviewLine = FormatRunPreviewLine(G, out.FirstDownChance, w.m, td, in.PreviewDefenseView);
  }
  // Comes after the line is built, so it also replaces one that was just cleared.
  if (!RunCallSuitsCarrier(in)) out.PreviewLine = kNonsenseRunPreview;
}

}  // namespace run

}  // namespace fb
