// Stage 4 of the run formula: the breakaway chance, the call's typical loss
// and the gain chance. B and G are whole percents; every step that scales
// them rounds halves to even.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/formulas/RunFormulaStages.h"

namespace fb::run {

using namespace std::string_view_literals;

namespace {

struct CallFigure {
  std::string_view call;
  double value;
};

// These factors scale B, so the 0 of OVERTOP and QBSNEAK wipes the breakaway out whatever the
// earlier steps gave. A call without a row keeps B as it is.
constexpr CallFigure kBreakawayFactor[] = {
    {"DRAW", 1.05},     {"DELAYDRAW", 1.2},   {"STRETCH", 1.03}, {"SWEEP", 1.05},  {"PITCH", 1.2},
    {"QBPITCH", 1.2},   {"FAKEREVERSE", 1.2}, {"QUICK", 1.2},    {"REVERSE", 1.5}, {"DIVE", 0.85},
    {"OFFTACKLE", 0.9}, {"OVERTOP", 0},       {"QBSNEAK", 0},    {"TRAP", 1},      {"BOOTLEG", 1},
    {"ENDAROUND", 1.3}, {"DOUBLEREV", 1.7},
};

constexpr CallFigure kLossBase[] = {
    {"DRAW", -2},      {"DELAYDRAW", -4.5}, {"STRETCH", -1.5}, {"SWEEP", -2.5}, {"FAKEREVERSE", -2.5}, {"PITCH", -3.5},
    {"QBPITCH", -3.5}, {"QUICK", -4},       {"BOOTLEG", -3},   {"DIVE", -1},    {"OFFTACKLE", -0.5},   {"OVERTOP", -1},
    {"QBSNEAK", -0.5}, {"TRAP", -1},        {"ENDAROUND", -5}, {"REVERSE", -6}, {"DOUBLEREV", -7},
};
constexpr double kOtherLossBase = -2;
// Replaces the table's -4.5 when the carrier of a DELAYDRAW is not labelled RB.
constexpr double kDelayDrawLossNotBack = -8;

constexpr CallFigure kGainCeiling[] = {
    {"DIVE", 97},  {"QBSNEAK", 97},   {"TRAP", 96},        {"OFFTACKLE", 94}, {"STRETCH", 93},
    {"DRAW", 92},  {"SWEEP", 91},     {"FAKEREVERSE", 91}, {"BOOTLEG", 91},   {"PITCH", 87},
    {"QUICK", 87}, {"ENDAROUND", 80}, {"REVERSE", 80},     {"DOUBLEREV", 80},
};
constexpr double kOtherGainCeiling = 97;
constexpr double kBreakawayCeiling = 30;

// A table by the call's place in the stages' list of calls, 0 for a call
// outside it, made while compiling: the run reads its figure in one step
// instead of comparing its call with the table's words one by one.
using ByCall = std::array<double, std::size(kRunCallWords) + 1>;

// Place 0 and every call without a row keep the otherwise value. A call's single bit gives its
// place: bit value 4 has two trailing zeros and lands at 3.
template <std::size_t N>
consteval ByCall ByCallOf(const CallFigure (&table)[N], double otherwise) {
  ByCall byCall{};
  byCall.fill(otherwise);
  std::uint32_t named = 0;
  for (const auto& row : table) {
    const std::uint32_t bit = RunCallBit(row.call);
    // A throw reached in a consteval function stops the build, so a misspelt call cannot get into
    // a running program.
    if (bit == 0) throw "a run call the stages do not know";
    // The first row for a call was the one read; a second would be a slip.
    if ((named & bit) != 0) throw "a run call named twice in one table";
    named |= bit;
    byCall[static_cast<std::size_t>(std::countr_zero(bit)) + 1] = row.value;
  }
  return byCall;
}

constexpr ByCall kBreakawayByCall = ByCallOf(kBreakawayFactor, 1);
constexpr ByCall kLossBaseByCall = ByCallOf(kLossBase, kOtherLossBase);
constexpr ByCall kGainCeilingByCall = ByCallOf(kGainCeiling, kOtherGainCeiling);

double Lookup(const ByCall& table, const Work& w) {
  // Zero has to be caught first, because countr_zero of 0 gives the full width of the type and not
  // a place in the table.
  const auto at = w.callBit == 0 ? 0 : static_cast<std::size_t>(std::countr_zero(w.callBit)) + 1;
  return table[at];
}

// The chances are worked as whole numbers held in doubles: every step either
// rounds to a whole number or adds whole numbers far inside the range a
// double holds exactly, so each value is the int the step gives, and the
// forty-odd scalings a run skip the int's trip out of the double and back.
// A zero rounds to +0, as the int's did.
double Whole(double x) { return RoundHalfToEvenWhole(x); }

// The usual "x factor, then add" step on a whole-percent chance; adding no
// zero changes no product's rounding.
double Scale(double v, double factor) { return Whole(v * factor); }
// The addend goes in before the rounding, so this differs from scaling first and adding later. For
// 85, 0.9 and -3 it rounds 73.5 to 74, while rounding 76.5 first would give 76 and then 73.
double Scale(double v, double factor, double add) { return Whole(v * factor + add); }

}  // namespace

// B and G each pass through a chain of rounded steps, so the order is part of the result and
// factors cannot be merged or swapped freely. B is worked first, then the loss base and the
// changes to w.m and w.u, then G, which reads the changed w.m. At the end B is held to half of G,
// and both go into w and w.out.
void SetRunChances(Work& w) {
  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  const RunnerLine& real = car.Real;
  const double share = in.CoverShare;
  const bool qbNotKeyed = in.DoubledReceiver == 0 || in.DoubledReceiver != in.Slots[6].Slot;
  const bool thirdOrFourth = in.Down >= 3;
  double B;

  // Breakaway chance.
  B = Whole(w.breakaway * (car.SeasonYear > 2007 ? 1.8 : 1.5));
  if (car.RushUsageLevel >= 1) B = Scale(B, 0.8);
  // A long best run counts against B, more so as w.c rises, and stops counting at 75. With
  // RushLong 60 and w.c 18 the factor is 1 - 20 * 0.007 = 0.86; at w.c 10 or less there is no cut.
  if (real.RushLong > 40) {
    double k = 0;
    if (w.c > 20) {
      k = 0.01;
    } else if (w.c > 15) {
      k = 0.007;
    } else if (w.c > 10) {
      k = 0.004;
    }
    if (k > 0) B = Scale(B, 1 - (std::min(real.RushLong, 75.0) - 40) * k);
  }
  if (w.CarrierKeyed()) B = Scale(B, 0.9);
  if (w.OtherKeyed()) B = Scale(B, 1.2);
  if (w.overuse) B = Scale(B, 0.9);
  // A keyed carrier with few carries is capped here, at 3 for 40 carries for example, and above 90
  // there is no cap. It limits B only at this point, since later factors can raise it again.
  if (w.CarrierKeyed()) {
    const double carries = real.RushAttempts;
    if (carries <= 10) {
      B = std::min(B, 1.0);
    } else if (carries <= 30) {
      B = std::min(B, 2.0);
    } else if (carries <= 50) {
      B = std::min(B, 3.0);
    } else if (carries <= 70) {
      B = std::min(B, 4.0);
    } else if (carries <= 90) {
      B = std::min(B, 5.0);
    }
  }
  if (in.OffenseSeasonYear <= 1975) B = Scale(B, 1.3);
  B = Scale(B, Lookup(kBreakawayByCall, w));
  if (in.Attitude == "AGGRESSIVE"sv) B = Scale(B, 1.3);
  if (in.Attitude == "CONSERVATIVE"sv) B = Scale(B, 0.7);
  if (in.RunSafe == 1) B = Scale(B, 0.1);
  if (in.CoverageKind == "MAN"sv) {
    B = Scale(B, 1.1);
    const int shift = in.DeepCoverShift;
    if (shift <= -2) {
      B = Scale(B, 1.3);
    } else if (shift == -1) {
      B = Scale(B, 1.2);
    } else if (shift == 1) {
      B = Scale(B, 0.9);
    } else if (shift == 2) {
      B = Scale(B, 0.8);
    } else if (shift >= 3) {
      B = Scale(B, 0.7);
    }
  } else if (in.CoverageKind == "ZONE"sv) {
    B = Scale(B, 0.75);
  }
  // A quarterback in slot 6 who is himself the doubled man matches neither branch, so the spy
  // leaves B alone.
  if (in.QBSpy > 0) {
    if (in.CarrierSlot == 6 && qbNotKeyed) {
      B = Scale(B, 0.5);
    } else if (in.CarrierSlot != 6) {
      B = Scale(B, 1.1);
    }
  }
  if (in.HeadOutOfBounds) B = Scale(B, 0.3);
  if (in.RunSupport == 1) B = Scale(B, 1.2);
  // Four backs are neutral: six give a factor of 0.8 and three give 1.1.
  B = Scale(B, 1 - 0.1 * (in.DBCount - 4));
  B = Scale(B, 1 + 0.1 * in.BlitzerCount);
  if (in.CornerBlitz) B = Scale(B, 1.2);
  if (in.SafetyBlitz) B = Scale(B, 1.3);
  const RunDefence dc = w.defence;
  if (dc == RunDefence::Basic) B = Scale(B, 1.05);
  if (dc == RunDefence::Pass) B = Scale(B, 0.85);
  if (dc == RunDefence::Prevent) B = Scale(B, 0.4);
  if (dc == RunDefence::Run) B = Scale(B, 1.5);
  if (dc == RunDefence::GoalLine) B = Scale(B, 2.5);
  const bool tight = in.CoverageDepth == "SHORT"sv || in.CoverageDepth == "TIGHT"sv;
  const bool deep = in.CoverageDepth == "DEEP"sv || in.CoverageDepth == "LOOSE"sv;
  if (tight) B = Scale(B, 1 + 0.2 * share);
  if (deep) B = Scale(B, 1 - 0.3 * share);
  // This comes on top of the 0.9 and the cap above. With w.c below 3, a B of 20 falls to 10 and
  // then to 3.
  if (w.CarrierKeyed()) {
    B = Scale(B, 0.5);
    if (w.c < 3) {
      B = Scale(B, 0.3);
    } else if (w.c < 5) {
      B = Scale(B, 0.5);
    } else if (w.c < 7) {
      B = Scale(B, 0.7);
    }
  }
  if (w.OtherKeyed()) B = Scale(B, 1.1);
  // One cut for each yard of distance from 4 to 11, rounded every time. The rounding matters for
  // small values: 2 gives 1.6 and returns to 2, so it never falls, while a single factor of 0.8 to
  // the eighth would take it to 0.
  if (thirdOrFourth)
    for (int k = 4; k <= 11; ++k)
      if (in.YardsToGo >= k) B = Scale(B, 0.8);
  if (in.BallSpot > 49) B = Scale(B, 1 - 0.01 * (in.BallSpot - 50));
  if (w.label == RunLabel::WR || w.label == RunLabel::TE) B = Scale(B, 1.2);
  if (w.label == RunLabel::QB) B = Scale(B, 1.1);

  // Loss base.
  double loss = Lookup(kLossBaseByCall, w);
  if (w.CallIs({"DELAYDRAW"}) && w.label != RunLabel::RB) loss = kDelayDrawLossNotBack;
  if (w.label == RunLabel::RB) {
    if (w.m <= 2) {
      loss -= 0.6;
    } else if (w.m <= 3) {
      loss -= 0.3;
    }
  }
  w.out.LossBase = loss;
  // The floor comes after the loss base has read w.m and before the out-of-bounds cuts, so those
  // can still take it down to -2.8.
  w.m = std::max(w.m, -2.0);

  // Out of bounds.
  if (in.HeadOutOfBounds) {
    if (w.CallIs({"PITCH", "REVERSE", "ENDAROUND", "DOUBLEREV", "QUICK"})) {
      w.m -= 0.8;
    } else if (w.CallIs({"SWEEP", "FAKEREVERSE"})) {
      w.m -= 0.6;
    } else if (w.CallIs({"STRETCH"})) {
      w.m -= 0.5;
    } else if (w.CallIs({"OFFTACKLE"})) {
      w.m -= 0.4;
    } else {
      w.m -= 0.2;
    }
    B = Scale(B, 0.5);
    w.u *= 0.5;
  }

  // Gain chance.
  const bool sneak = w.CallIs({"OVERTOP", "QBSNEAK"});
  double G;
  // Only the gain chance sees the cap of 5.5; w.m itself keeps its value.
  const double mc = std::min(w.m, 5.5);
  if (!sneak) {
    // A value of 4 gives 84, and below 2.5 the slope doubles: 1.5 gives 79 and then 77. For a back
    // that becomes 77 * 1.05 + 2, rounded to 83.
    double G0 = Whole(84 + (mc - 4) * 2);
    if (mc < 2.5) G0 = Whole(G0 + (mc - 2.5) * 2);
    if (w.label != RunLabel::RB && w.label != RunLabel::QB) {
      G0 = Scale(G0, 0.8);
    } else if (w.label == RunLabel::QB) {
      G0 = Scale(G0, 0.9);
      if (w.m > 5) G0 = Scale(G0, 1.08);
    } else {
      G0 = Scale(G0, 1.05, 2);
    }
    // A w.c of 15 breaks even; 6 adds 2 and takes 5, a net loss of 3.
    G = Whole(G0 + 5 * w.c / 15 - 5);
  } else if (w.label == RunLabel::RB) {
    G = Whole(92 + (mc - 4) * 0.1);
  } else if (w.label == RunLabel::QB) {
    G = Whole(84 + (mc - 4) * 0.1);
  } else {
    G = 0;
  }

  if (w.c < 1) {
    G -= 3;
  } else if (w.c < 2) {
    G -= 2;
  } else if (w.c < 3) {
    G -= 1;
  }
  if (w.overuse) G -= 3;

  if (thirdOrFourth) {
    // Adds to the cost of the distance below, so fourth and 1 loses 3 and then 2.
    if (in.Down == 4 && in.YardsToGo < 4) G -= 3;
    if (in.YardsToGo == 0) {
      G -= 3;
    } else if (in.YardsToGo == 1) {
      G -= 2;
    } else if (in.YardsToGo == 2) {
      G -= 1;
    } else if (in.YardsToGo >= 5) {
      // The loop over 5 to 10 yards further down adds to this as well: third and 8 gains 3 here
      // and 4 there.
      G += std::min(in.YardsToGo - 5, 10);
    }
  } else if (in.YardsToGo > 10) {
    G += 3;
  }

  if (in.Tempo != 0 || in.NoHuddle) G = Scale(G, 0.98, -1);

  // Field position.
  const int spot = in.BallSpot;
  if (spot <= 2) {
    G = Scale(G, 0.8, -1);
  } else if (spot <= 5) {
    G = Scale(G, 0.83, -1);
  } else if (spot <= 7) {
    G = Scale(G, 0.87, -1);
  } else if (spot <= 10) {
    G = Scale(G, 0.89, -1);
  } else if (spot <= 15) {
    G = Scale(G, 0.91);
  } else if (spot <= 20) {
    G = Scale(G, 0.93);
  }

  if (w.leadBlockers == 0 && w.CarrierIsBack()) G -= w.CallIs({"DIVE", "DRAW", "TRAP", "OFFTACKLE"}) ? 5 : 3;

  G -= 3 * car.RushUsageLevel;
  // 5.5 is neutral. A rating of 8 adds 7.5, and since ties go to the even number, both 80 and 81
  // end at 88.
  G = Whole(G + (car.ShortYardage - 5.5) * 3);
  if (car.SeasonYear > 2007) G = Scale(G, 0.97);
  G -= 10 * in.RbSplitWideCarrierMarks;

  // Line match-up; sneaks lean on it twice.
  const int lineTerms = sneak ? 2 : 1;
  for (int t = 0; t < lineTerms; ++t) {
    if (in.OffenseLevelCode == 'D') G = Whole(G + (in.LineBlockTotal - 41) * 0.3);
    G = Whole(G + (66 - in.DefenseRushTotal) * 0.2);
  }
  if (sneak) G = std::min(G, 95.0);

  // Call.
  if (!sneak) {
    if (w.CallIs({"DRAW"})) {
      G = Scale(G, 0.9, -3);
    } else if (w.CallIs({"DELAYDRAW"})) {
      G = Scale(G, 0.9, -5);
      if (w.label != RunLabel::RB) G = Scale(G, 0.85);
    } else if (w.CallIs({"STRETCH"})) {
      G = Scale(G, 1.01);
    } else if (w.CallIs({"FAKEREVERSE"})) {
      G = Scale(G, 0.9, -3);
    } else if (w.CallIs({"PITCH"}) || w.CallIs({"QBPITCH"})) {
      G = Scale(G, 0.88, -4);
    } else if (w.CallIs({"SWEEP"})) {
      G = Scale(G, 0.91, -2);
    } else if (w.CallIs({"QUICK"})) {
      G = Scale(G, 0.75);
    } else if (w.CallIs({"BOOTLEG"})) {
      G = Scale(G, 0.87);
    } else if (w.CallIs({"DIVE"})) {
      G = Scale(G, 1.06, 2);
    } else if (w.CallIs({"OFFTACKLE"})) {
      G = Scale(G, 1.03, 1);
    } else if (w.CallIs({"TRAP"})) {
      G = Scale(G, 1.01);
    } else if (w.CallIs({"ENDAROUND"})) {
      G = Scale(G, 0.87, -2);
    } else if (w.CallIs({"REVERSE"})) {
      G = Scale(G, 0.82, -3);
    } else if (w.CallIs({"DOUBLEREV"})) {
      G = Scale(G, 0.75, -5);
    }
  }

  // A rating of 6 holds G to 89, or 92 on a sneak. The steps after this can lift it again, so the
  // limits near the end set their own bound.
  G = std::min(G, Whole(car.ShortYardage + (sneak ? 86 : 83)));

  if (in.Attitude == "AGGRESSIVE"sv) G -= 3;
  if (in.Attitude == "CONSERVATIVE"sv) G += 5;

  // Depth works in opposite directions on the two chances: deep coverage cut B above and raises G
  // here, and tight coverage does the reverse. At share 1 a G of 80 becomes 86 when deep and 76
  // when tight.
  if (deep) G = Scale(G, 1 + 0.02 * share, 4 * share);
  if (tight) G = Scale(G, 1 - 0.02 * share, -2 * share);

  if (in.CoverageKind == "ZONE"sv) G += 4;
  if (in.CoverageKind == "MAN"sv) {
    const int shift = in.DeepCoverShift;
    if (shift <= -2) {
      G += 3;
    } else if (shift == -1) {
      G += 2;
    } else if (shift == 2) {
      G -= 1;
    } else if (shift >= 3) {
      G -= 2;
    }
  }

  if (in.QBSpy > 0 && in.CarrierSlot == 6 && qbNotKeyed) G = Scale(G, 0.95);

  G -= 3 * in.BlitzerCount;
  if (in.SafetyBlitz) G = Scale(G, 0.9);
  if (in.CornerBlitz) G = Scale(G, 0.9);

  if (dc == RunDefence::Pass) G = Scale(G, 1.05, 1);
  if (dc == RunDefence::Prevent) G = Scale(G, 1.1, 2);
  if (dc == RunDefence::Run) G = Scale(G, 0.9);
  if (dc == RunDefence::GoalLine) G = Scale(G, 0.85);

  // Men in the box.
  const int box = in.DLCount + in.LBCount;
  // Seven men are the neutral case and have no branch.
  if (box <= 4) {
    G = Scale(G, 1.09, 3);
  } else if (box == 5) {
    G = Scale(G, 1.06, 2);
  } else if (box == 6) {
    G = Scale(G, 1.03, 1);
  } else if (box == 8) {
    G = Scale(G, 0.95, -1);
  } else if (box > 8) {
    G = Scale(G, 0.92, -2);
  }

  if (in.WRCount == 3) G -= 1;
  if (in.WRCount == 4) G -= 2;
  if (in.WRCount == 5) G -= 3;
  if (in.TECount == 0) G = Scale(G, 0.95, -3);
  if (in.TECount == 2) G = Scale(G, 1.05, 1);
  if (in.TECount == 3) G = Scale(G, 1.1, 2);

  // Without a back the cut applies twice: 80 goes to 74 and then to 68.
  if (in.RBCount <= 1) {
    G = Scale(G, 0.95, -2);
    if (in.RBCount == 0) G = Scale(G, 0.95, -2);
    if (w.CallIs({"DIVE"})) G = Scale(G, 0.95, -2);
    if (w.CallIs({"TRAP"})) G = Scale(G, 0.95, -1);
  }

  // fabs makes the penalty a cost whichever sign it is stored with.
  if (w.CarrierKeyed()) G = Whole(G - 10 * std::fabs(car.KeyedRunPenalty));
  if (w.OtherKeyed()) G = Scale(G, 1.05, 2);

  if (in.RunSafe == 1) G = Scale(G, 0.85);

  // A back who scores near the goal.
  if (spot < 6 && w.label == RunLabel::RB) {
    // Four touchdowns per hundred carries is neutral. A back with none comes to -5, cut to -3, and
    // the added 1 keeps a back without carries from dividing by zero.
    const double x = std::clamp(real.RushTD / (real.RushAttempts + 1) / 0.04 * 5 - 5, -3.0, 3.0);
    G = Whole(G + x);
  }

  // Third and fourth down: only the yards the distance reaches
  // count, as in the breakaway and first-down steps.
  if (thirdOrFourth)
    for (int k = 5; k <= 10; ++k)
      if (in.YardsToGo >= k) G += 1;

  // Strong down linemen.
  for (int k = 1; k <= std::min(in.DLCount, 11); ++k) {
    const RunDefLineman& dl = in.DefLinemen[k];
    if (dl.RunDefenseRating > 7) G = Scale(G, 0.99);
    if (dl.Stuffs > 9) G = Scale(G, 0.99);
    if (dl.Stuffs > 19) G = Scale(G, 0.99);
  }

  // Overrides everything worked out for G so far, but the limits below still apply, so a scramble
  // ends at 97 at most.
  if (w.CallIs({"SCRAMBLE"})) G = 100;

  // Limits.
  G = std::min(G, Whole(car.ShortYardage + 90));
  G = std::clamp(G, 0.0, 97.0);
  B = std::clamp(B, 0.0, kBreakawayCeiling);
  // With B already at 30 or less, this bites only when G is below 59: a G of 20 holds B to 10.
  B = std::min(B, Whole(G / 2.0));

  G = std::min(G, Whole(Lookup(kGainCeilingByCall, w)));

  // Calls of a fixed shape.
  if (w.CallIs({"QBKNEEL"})) {
    G = 0;
    w.out.LossBase = -1;
    B = 0;
    w.m = -1;
    w.u = -1;
  } else if (w.CallIs({"OVERTOP"})) {
    w.m = std::min(w.m, 1.0);
    w.out.LossBase = -1;
    B = 0;
    w.u = std::min(w.u, 2.0);
  } else if (w.CallIs({"TAKESAFETY"})) {
    G = 0;
    B = 0;
    // The distance back to the offence's own goal line: from spot 95 it is -5, and w.u and the
    // loss base take the same value.
    w.m = in.BallSpot - 100;
    w.u = w.m;
    w.out.LossBase = w.u;
  }
  // Both values are whole by now, so the casts drop nothing.
  w.G = static_cast<int>(G);
  w.B = static_cast<int>(B);
  w.out.GainChance = w.G;
  w.out.BreakawayChance = w.B;
}

}  // namespace fb::run
