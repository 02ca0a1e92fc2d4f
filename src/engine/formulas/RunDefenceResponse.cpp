// Stage 3 of the run formula: the defence's call, attitude, coverage, blitz
// and line play answer the run, and the gain floor keeps a good back's mean.

#include <algorithm>

#include "engine/formulas/RunFormulaStages.h"

namespace fb::run {

using namespace std::string_view_literals;

namespace {

// Line-play shifts of one call group: outside, inside, and the left and right
// line plays against a run to the left / right.
struct LinePlayRow {
  // Shifts to the mean against a full-strength run; ApplyDefenceResponse multiplies them by g
  // before adding them.
  double outside;
  double inside;
  // The first word is the defence's line play and the last letter the run's direction, so leftVsR
  // is a left line play against a run to the right.
  double leftVsL, leftVsR;
  double rightVsL, rightVsR;
};

// The four side values are equal because a dive with no direction takes leftVsL in place of all of
// them; changing one alone would break that.
constexpr LinePlayRow kDiveRow{0.6, -0.2, 0.2, 0.2, 0.2, 0.2};
constexpr LinePlayRow kTrapRow{0.45, -0.15, 0.5, -0.2, -0.2, 0.5};
constexpr LinePlayRow kOffTackleRow{0, 0, 0.3, -0.2, -0.2, 0.3};
constexpr LinePlayRow kSweepRow{-0.75, 0.25, 0.6, -0.5, -0.5, 0.6};
constexpr LinePlayRow kPitchRow{-0.9, 0.3, 0.8, -0.7, -0.7, 0.8};
// The zeros mean that a left or right line play leaves reverses and end-arounds alone.
constexpr LinePlayRow kReverseRow{-6, 2, 0, 0, 0, 0};
constexpr double kTrapCounterShift = 0.3;
constexpr double kDefaultGainFloor = -3;
constexpr double kFakeRunGainFloor = -5;

}  // namespace

// Moves w.m in place, one group of effects after another. The order counts: the attitude and spy
// steps multiply whatever has gathered so far, the line-play scale reads the mean just before its
// own shift, and the floor comes last. Needs label, n, c, c20 and overuse from SetUpRunMean.
void ApplyDefenceResponse(Work& w) {
  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  double& m = w.m;
  const RunDefence dc = w.defence;
  const bool trick = w.CallIs({"REVERSE", "ENDAROUND", "DOUBLEREV"});

  // Defensive backs.
  m += 0.1 * (in.DBCount - 4);
  // Comes on top of the 0.1 for each back above four. A sweep against six backs gets 0.2 - 0.4 =
  // -0.2. Eight or more backs get the linear part alone.
  if (w.CallIs({"SWEEP", "PITCH", "REVERSE", "ENDAROUND", "DOUBLEREV"})) {
    if (in.DBCount <= 3) {
      m += 0.7;
    } else if (in.DBCount == 4) {
      m += 0.1;
    } else if (in.DBCount == 5) {
      m -= 0.1;
    } else if (in.DBCount == 6) {
      m -= 0.4;
    } else if (in.DBCount == 7) {
      m -= 0.6;
    }
  }

  // Carrier position.
  if (w.label != RunLabel::RB && m > 1) {
    // Carriers outside the RB slot gain here only when the mean is already above 1: at 2 a QB goes
    // to 2.5 and a receiver to 3.6.
    m = w.label == RunLabel::QB ? m + 0.5 : m * 1.3 + 1;
  } else if (w.label == RunLabel::RB) {
    m += 0.1;
    // Since c20 stops at 20, this costs 0.1 at most.
    if (w.c20 > 10) m -= (w.c20 - 10) * 0.01;
  }

  // Defensive call.
  if (dc == RunDefence::Basic) {
    m += trick ? 0.1 : 0.2;
  } else if (dc == RunDefence::Pass || dc == RunDefence::Prevent) {
    if (w.CallIs({"SWEEP", "PITCH"})) {
      m += 0.7;
    } else if (trick || w.CallIs({"SCRAMBLE"})) {
      m += 0.6;
    } else {
      m += 0.9;
    }
  } else if (dc == RunDefence::GoalLine) {
    // The penalty fades with BallSpot: -1.9 at 2, nothing at 40, and a gain of 1.75 at 75, where a
    // goal-line call is out of place.
    m = m - 2 + in.BallSpot * 0.05;
  } else if (dc == RunDefence::Run) {
    // With exactly five backs the run call bites at a fifth of its strength: a sweep loses 0.26
    // instead of 1.3.
    const double f = in.DBCount == 5 ? 0.2 : 1;
    double a = 1.3;
    if (w.CallIs({"DIVE"})) a = 0.9;
    if (w.CallIs({"TRAP"})) a = 1;
    if (trick) a = 2.5;
    m -= f * a;
  }

  // Draws.
  if (w.CallIs({"DRAW", "DELAYDRAW", "STATUE"})) {
    // Adds to the step for the same call above, so a draw against BASIC ends at 0.2 - 0.7 = -0.5.
    if (dc == RunDefence::Basic) m -= 0.7;
    if (dc == RunDefence::Pass || dc == RunDefence::Prevent) m += 0.3;
    if (dc == RunDefence::Run || dc == RunDefence::GoalLine) m -= 1.2;
    if (w.CallIs({"DELAYDRAW"}) && (dc == RunDefence::Basic || dc == RunDefence::Run || dc == RunDefence::GoalLine))
      m -= 0.5;
  }

  // Attitude.
  if (in.Attitude == "AGGRESSIVE"sv) {
    // A mean of 3 becomes 4.1, and a trap takes that to 5.74. The multipliers also deepen a
    // negative mean: -2 becomes -1.9, then -2.66 on a trap.
    double M = 1.2 * m + 0.5;
    if (in.RunCounter) M += 1;
    if (w.CallIs({"ENDAROUND", "REVERSE", "DOUBLEREV", "FAKEREVERSE"})) {
      m = 1.2 * M;
    } else if (w.CallIs({"DRAW", "DELAYDRAW", "BOOTLEG"})) {
      m = 1.5 * M;
    } else if (w.CallIs({"TRAP"})) {
      m = 1.4 * M;
    } else {
      m = M;
    }
  } else if (in.Attitude == "CONSERVATIVE"sv) {
    // Factors alone, with no flat part, so a negative mean is drawn towards zero instead of being
    // pushed down.
    double M = 1.1 * m;
    if (in.RunCounter) M *= 0.6;
    if (w.CallIs({"ENDAROUND", "REVERSE", "DOUBLEREV", "FAKEREVERSE", "DELAYDRAW"})) {
      m = 0.3 * M;
    } else if (w.CallIs({"DRAW"})) {
      m = 0.5 * M;
    } else if (w.CallIs({"TRAP"})) {
      m = 0.7 * M;
    } else {
      m = M;
    }
  }

  // Quarterback spy.
  if (in.QBSpy > 0) {
    if (in.CarrierSlot == 6) {
      // The zero test matters when slot 6 is empty: its roster slot is then 0 and would match a
      // DoubledReceiver of 0, as if the carrier were doubled.
      if (in.DoubledReceiver != in.Slots[6].Slot || in.DoubledReceiver == 0) m *= 0.6;
    } else {
      m *= 1.1;
    }
  }

  // Coverage depth.
  const double share = in.CoverShare;
  if (w.CallIs({"DOUBLEREV", "REVERSE", "ENDAROUND", "BOOTLEG"})) {
    if (in.CoverageDepth == "TIGHT"sv || in.CoverageDepth == "SHORT"sv) m *= 1 + 0.2 * share;
    if (in.CoverageDepth == "DEEP"sv || in.CoverageDepth == "LOOSE"sv) m *= 1 - 0.2 * share;
  }

  if (in.ShowCoverage != 0) m += 0.3;
  if (in.BlitzOption == 2) m += 0.3;

  // Blitz.
  const int n = in.BlitzerCount;
  if (n > 0) {
    m += in.DLCount > 3 ? 0.05 : -0.05;
    // Three blitzers on a pass call add 0.45; on a run call they take away 0.3.
    if (dc != RunDefence::Run) {
      m += n * (dc == RunDefence::Pass || dc == RunDefence::Prevent ? 0.15 : 0.1);
      if (in.BlitzOption == 1) m -= 0.2;
    } else {
      m -= n * 0.1;
    }
    if (w.CallIs({"DRAW", "DELAYDRAW"})) m += 0.7 * n;
    if (w.CallIs({"PITCH", "QUICK", "SWEEP"})) {
      // The flat 0.5 near the end comes as well, so a corner blitz is worth 1.5 to a pitch.
      if (in.CornerBlitz) m += 1;
      if (in.SafetyBlitz) m += 1;
    }
  }

  // Double coverage.
  m += 0.3 * in.DoubledEntries;
  // Adds one for each double cover that has no back available to play it.
  if (in.DoubleCoverBacksAvailable < in.DoubleCoverageCount) m += in.DoubleCoverageCount - in.DoubleCoverBacksAvailable;

  // Line play, scaled down for a run that goes nowhere anyway.
  const double g = m >= 4 ? 1 : std::max(m / 4, 0.25);
  const LinePlayRow* row = nullptr;
  if (w.CallIs({"DIVE", "DRAW", "DELAYDRAW"})) {
    row = &kDiveRow;
  } else if (w.CallIs({"TRAP"})) {
    row = &kTrapRow;
  } else if (w.CallIs({"OFFTACKLE"})) {
    row = &kOffTackleRow;
  } else if (w.CallIs({"SWEEP", "STRETCH", "FAKEREVERSE"})) {
    row = &kSweepRow;
  } else if (w.CallIs({"PITCH", "QUICK"})) {
    row = &kPitchRow;
  } else if (trick) {
    row = &kReverseRow;
  }
  // Calls outside the groups, such as BOOTLEG or SCRAMBLE, have no row and skip line play.
  if (row != nullptr) {
    const std::string_view lp = in.LinePlay;
    const std::string_view dir = in.PlayDirection;
    const bool diveGroup = row == &kDiveRow;
    if (lp == "OUTSIDE"sv) {
      m += row->outside * g;
    } else if (lp == "INSIDE"sv) {
      m += row->inside * g;
    } else if (lp == "LEFT"sv || lp == "RIGHT"sv) {
      const bool left = lp == "LEFT"sv;
      if (dir == "L"sv) {
        m += (left ? row->leftVsL : row->rightVsL) * g;
      } else if (dir == "R"sv) {
        m += (left ? row->leftVsR : row->rightVsR) * g;
      } else if (diveGroup) {
        m += row->leftVsL * g;
      }
      // Paid whatever the direction: a counter trap to the left against LEFT gets (0.5 + 0.3) * g.
      if (row == &kTrapRow && in.RunCounter) m += kTrapCounterShift * g;
    }
  }

  if (in.SafetyBlitz) m += 0.5;
  if (in.CornerBlitz) m += 0.5;

  // Gain floor.
  double f = kDefaultGainFloor;
  const RunnerLine& real = car.Real;
  // No carries gives an average of 0, which leaves the default floor in force.
  double realAverage = real.RushAttempts > 0 ? real.RushYards / real.RushAttempts : 0;
  if (in.AlternateReality) realAverage *= car.YardsFactor / 100;
  if (w.label == RunLabel::RB && realAverage > 0) {
    const double nn = w.n;
    // Held from below first: a broken era row with a negative norm must not
    // hand std::clamp an empty range.
    f = std::min(std::max(0.6 * nn + 0.04 * (w.c - 10), 0.5 * nn), 0.8 * nn);
    if (real.RushAttempts <= 10) f -= (10 - real.RushAttempts) * 0.05;
    f -= 0.3 * car.RushUsageLevel;
    if (w.CarrierKeyed()) f -= 0.5;
    if (w.OtherKeyed()) f += 0.2;
    if (in.DBCount > 4) f += 0.1 * (in.DBCount - 4);
    if (in.DLCount > 4) f -= 0.1 * (in.DLCount - 4);
    if (dc == RunDefence::GoalLine) f -= 0.6;
    if (dc == RunDefence::Run) f -= 0.5;
    if (dc == RunDefence::Pass) f += 0.2;
    if (dc == RunDefence::Prevent) f += 0.4;
    if (in.LinePlay != "NORMAL"sv) f -= 0.5;
    if (in.BallSpot < 20) f -= (20 - in.BallSpot) * 0.01;
    if (w.overuse) f -= 0.5;
    // The hold at zero comes before the style steps, so a runner used against his style can still
    // have a floor of -1.
    f = std::max(f, 0.0);
    if (car.RushingStyle == 'I' && w.CallIs({"SWEEP", "PITCH", "STRETCH", "FAKEREVERSE", "QUICK"})) f -= 1;
    if (car.RushingStyle == 'O' && w.CallIs({"DIVE", "TRAP"})) f -= 1;
  }
  if (w.CallIs({"FAKERUN"})) f = kFakeRunGainFloor;
  // The floor only lifts the mean; a higher one passes unchanged.
  m = std::max(m, f);
}

}  // namespace fb::run
