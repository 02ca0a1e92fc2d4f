// Stage 2 of the run formula: the offence's alignment, options, call and
// situation, the blocking match-up and the runner's style move the mean.

#include <algorithm>
#include <cmath>

#include "engine/formulas/RunFormulaStages.h"

namespace fb::run {

using namespace std::string_view_literals;

namespace {

// These codes are matched against in.Alignment. RunCallSuitsCarrier in RunPreview.cpp tests 5, 6
// and 7 as bare numbers, so a renumbering here has to be carried over there.
constexpr int kAlignmentIFormation = 1;
constexpr int kAlignmentUnbalanced = 4;
constexpr int kAlignmentRbSnap = 5;
constexpr int kAlignmentWrSnap = 6;
constexpr int kAlignmentSingleWing = 7;
constexpr int kAlignmentWishbone = 8;

// The line's run defence total of an average front.
constexpr double kAverageRunDefenseTotal = 37;

// The first letter goes in the high byte, so 'R','B' gives 0x5242. Going through unsigned char
// keeps a negative char from spreading its sign over the upper bits, and constexpr is what lets
// the result stand as a case label.
constexpr unsigned LetterPair(char a, char b) {
  return static_cast<unsigned>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
}

// RB, HB, WR, TE, QB, TE-WR, RB-WR, QB-RB and QB-WR. Read as letter pairs:
// six slots a run, each compared with nine words, made this step alone cost
// more than the rest of the stage.
bool IsRunningPosition(std::string_view p) {
  // The length is settled before a letter is read, so an empty or one-letter position falls
  // through to false without indexing past its end.
  if (p.size() == 2) {
    switch (LetterPair(p[0], p[1])) {
      case LetterPair('R', 'B'):
      case LetterPair('H', 'B'):
      case LetterPair('W', 'R'):
      case LetterPair('T', 'E'):
      case LetterPair('Q', 'B'):
        return true;
      default:
        return false;
    }
  }
  // Order counts in the pairs: "RB-WR" passes, "WR-RB" does not.
  if (p.size() != 5 || p[2] != '-') return false;
  const unsigned first = LetterPair(p[0], p[1]);
  const unsigned second = LetterPair(p[3], p[4]);
  if (second == LetterPair('W', 'R'))
    return first == LetterPair('T', 'E') || first == LetterPair('R', 'B') || first == LetterPair('Q', 'B');
  return first == LetterPair('Q', 'B') && second == LetterPair('R', 'B');
}

int OptionFlagsSet(const RunPlayInputs& in) {
  return static_cast<int>(std::count(in.OptionFlags.begin(), in.OptionFlags.end(), 1));
}

}  // namespace

// The steps work on a running mean, so their order is part of the formula: 0.5 taken off before
// the slot-fit halving ends up costing 0.25, taken off after it the full 0.5. w.m is written only
// at the end and holds the incoming mean until then, while w.l, w.u and w.leadBlockers change
// along the way.
void AdjustRunMean(Work& w) {
  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  const RunSlotPlayer& qb = in.Slots[6];
  // Worked in a local and stored once: the inputs' doubles might, for all the
  // compiler knows, lie over the work's mean, so every change to it was
  // stored before the next figure the stage read.
  double m = w.m;
  // False only for a preview during a game without PreviewOffenseView. The audible and no-huddle
  // costs below are then left out of the figure.
  const bool offenseView = !in.GameInProgress || !w.Preview() || in.PreviewOffenseView;
  const bool drawLike = w.CallIs({"DRAW", "DELAYDRAW", "SCRAMBLE"});

  if ((in.Alignment == kAlignmentRbSnap || in.Alignment == kAlignmentWrSnap || in.Alignment == kAlignmentSingleWing) &&
      in.CarrierSlot == 6)
    m *= 0.7;

  // A rating of 3 costs 0.2 + 0.6 = 0.8.
  if (in.RunSupport == 1) m = m - 0.2 - 0.2 * in.FreeSafetyRunDefense;

  // Option runs.
  const int options = OptionFlagsSet(in);
  // Two options cost 1 yard at level 'C' and 2 at other levels. Alignments 5 and 6 charge each
  // option another 0.5 further down.
  m -= 0.5 * options;
  if (in.OffenseLevelCode != 'C') m -= 0.5 * options;

  // Trick runs wear off as the defence sees them again.
  if (w.CallIs({"REVERSE", "ENDAROUND", "DOUBLEREV", "STATUE"})) {
    // A runner with fewer rushes this game than w.c is spared the wear, unless the call is
    // DOUBLEREV or his label is RB or QB. With w.c below 1 nobody is spared.
    const bool freshRunner = w.c >= 1 && car.ThisGame.RushAttempts < w.c;
    const bool counted = !freshRunner || w.CallIs({"DOUBLEREV"}) || w.label == RunLabel::RB || w.label == RunLabel::QB;
    if (counted) {
      // A real run includes itself in k, a preview takes the count as it stands and never marks
      // the play as a trick.
      w.out.CountsAsTrick = !w.Preview();
      const int k = in.TrickPlayCount + (w.Preview() ? 0 : 1);
      // A mean of 5 becomes 3 at k = 2 (3.5, capped), 2 at k = 3, 0.5 at k = 4 and -1 from k = 5
      // on. A k of 0 or 1 leaves it alone.
      if (k == 2) {
        m = std::min(m * 0.7, 3.0);
      } else if (k == 3) {
        m = std::min(m * 0.6 - 1, 2.0);
      } else if (k == 4) {
        m = std::min(m * 0.5 - 2, 1.0);
      } else if (k >= 5) {
        m = std::min(m * 0.4 - 3, 0.0);
      }
    }
  }

  // Shotgun: a passing quarterback gives little away by it.
  if (in.Shotgun) {
    // f is the share of the shotgun cost that applies. At 35 passes a game it is 1 - 10 * 0.02 =
    // 0.8, so a plain run loses 0.32 instead of 0.4; the floor of 0.2 is reached at 65 a game. The
    // test on games also keeps the division away from zero.
    double f = 1;
    if (qb.SeasonYear > 1974 && qb.PassAttempts > 49 && qb.Games > 4) {
      const double a = qb.PassAttempts / qb.Games;
      if (a >= 25) f = std::max(1 - (a - 25) * 0.02, 0.2);
    }
    m -= f * (drawLike ? 0.1 : 0.4);
  }

  // Pistol.
  if (in.Pistol == 1) {
    if (in.CarrierSlot == 6) {
      m -= drawLike ? 0.05 : 0.15;
    } else {
      m -= drawLike ? 0.1 : 0.3;
    }
  }

  // Audible.
  if (offenseView && in.AudibleOffered == 1) {
    // Whose Audible rating counts depends on the alignment: slot 6 as a rule, slot 1 for codes 5
    // and 7, the slot after the backs for code 6. The clamp keeps that index within 1 to 6. A
    // rating of 7 costs 0.1 + 0.3 = 0.4, and even a 10 still costs 0.1.
    int callerSlot = 6;
    if (in.Alignment == kAlignmentRbSnap || in.Alignment == kAlignmentSingleWing) callerSlot = 1;
    if (in.Alignment == kAlignmentWrSnap) callerSlot = std::clamp(in.FormationRBCount + 1, 1, 6);
    m = m - 0.1 - (10 - in.Slots[callerSlot].Audible) * 0.1;
  }

  // The quarterback's rating, as in the audible adjustment.
  if (in.AudiblesPerHalf != 0 && in.AudibleOffered == 0) m += (10 - qb.Audible) * 0.005 + 0.01;

  // The cap comes before the deductions, so with one option the mean leaves here at 5 at the most.
  if (in.Alignment == kAlignmentRbSnap || in.Alignment == kAlignmentWrSnap) m = std::min(m, 6.0) - 0.5 - 0.5 * options;

  // A mean of 4 gives 1.2, held to 1.0. Later terms still move it, which is why the 0.3 floor is
  // applied again after the lead blockers.
  if (w.CallIs({"QBSNEAK"})) m = std::clamp(m * 0.3, 0.3, 1.0);
  if (w.CallIs({"OVERTOP"})) m = std::clamp(m * 0.5, 0.2, 1.0);

  // Slot fit.
  w.out.SlotFitResult = in.SlotFits;
  if (!in.SlotFits) {
    // w.l is halved here, ahead of the long-run additions, so those additions count in full.
    m = std::min(0.5 * m, 3.0);
    w.l *= 0.5;
  }

  if (in.WRCount == 5) m -= 0.7;
  if (in.WRCount == 4) m -= 0.5;
  if (in.WRCount == 3) m -= 0.3;

  if (in.Alignment == kAlignmentUnbalanced) {
    if (in.PlayDirection.empty()) {
      m -= 0.2;
    } else if (in.PlayDirection == in.StrongSide) {
      m += 0.2;
    } else {
      m -= 1.5;
    }
  }

  if (in.Tempo == 1) m -= 0.5;
  if (in.Tempo == 2) m -= 0.2;
  if (offenseView && in.NoHuddle) m -= 0.5;

  // Long-run figure.
  if (w.l >= 30) w.l += 5;
  if (w.defence == RunDefence::GoalLine) w.l += 10;
  if (in.SafetyBlitz) w.l += 5;
  if (in.CornerBlitz) w.l += 5;
  // The jump to 99 has to follow the additions and the ball spot has to come last. Starting from
  // 47 on a goal-line defence, 47 + 5 + 10 = 62 turns into 99, and with the ball at 30 that ends
  // as 31.
  if (w.l >= 60) w.l = 99;
  if (w.l > in.BallSpot) w.l = in.BallSpot + 1;

  // Kept as the lower bound for w.u further down, so the hard count, the match-up and the other
  // terms in between do not pull the longest gain under this mean.
  const double m0 = m;
  if (in.HardCount == 1) {
    m = 0.98 * m - 0.1;
    if (in.DLCount <= 3) m -= 0.1;
    if (in.BlitzerCount == 0) m -= 0.1;
  }
  if (in.RunSafe == 1) m = std::min(m * 0.7, 2.5);
  if (in.StayIn == 1) m *= 0.9;

  // Line match-up.
  if (in.OffenseLevelCode != 'D') {
    // Outside level 'D' both sides are measured against a norm: a defence total of 47 costs 0.11 *
    // 10 = 1.1 whatever the blockers do. Level 'D' sets the line's blocking, less 2, directly
    // against the defence total.
    m += 0.11 * (kAverageRunDefenseTotal - in.RunDefenseTotal) + 0.11 * (in.SkillBlockTotal - in.BaseSkillBlockTotal);
  } else {
    m += 0.11 * (in.LineBlockTotal - 2 - in.RunDefenseTotal);
  }

  // A defence worn down by a long drive late in the game.
  if (in.Quarter > 3) {
    // The bands exclude each other and their lower ends are open: 480 seconds adds 0.2, 360 adds
    // nothing.
    if (in.DriveSeconds > 480) {
      m += 0.3;
    } else if (in.DriveSeconds > 420) {
      m += 0.2;
    } else if (in.DriveSeconds > 360) {
      m += 0.1;
    }
  }

  // Slots 1 to 6 are checked and slot 0 is not, so the charge runs from 0 to 3 yards. An empty
  // position is charged as well.
  for (int slot = 1; slot <= 6; ++slot)
    if (!IsRunningPosition(in.Slots[slot].OffensePosition)) m -= 0.5;

  // College sacks counted as rushes: the carrier's own average with
  // them taken out corrects the mean by the difference only, so the mean stays
  // on the yards-per-carry scale the later stages assume.
  if (in.LeagueLevel == 'C' && in.OffenseSeasonYear == in.DefenseSeasonYear && in.OffenseSeasonYear > 1999) {
    const RunnerLine& r = car.Real;
    // Each sack leaves the carries and gives back 7 yards. With 100 rushes for 300 yards and 20
    // sacks, 440 / 80 = 5.5 against 3.0 adds 2.5. Without a carry left over, nothing is added.
    const double left = r.RushAttempts - r.PassTimesSacked;
    const double withoutSacks = left > 0 ? (r.RushYards + 7 * r.PassTimesSacked) / left : 0;
    const double withSacks = r.RushAttempts > 0 ? r.RushYards / r.RushAttempts : 0;
    if (left > 0 && r.PassTimesSacked > 0) m += withoutSacks - withSacks;
  }

  m -= 1.5 * in.RbSplitWideCarrierMarks;

  // Direction.
  if (in.PlayDirection.empty()) {
    m -= 0.1;
  } else if (in.TECount == 1 || in.TECount == 3) {
    m += in.PlayDirection == in.StrongSide ? 0.1 : -0.2;
  }

  // Wishbone.
  if (in.Alignment == kAlignmentWishbone) {
    if (w.CallIs({"DIVE"})) {
      m += 0.3;
    } else if (w.CallIs({"TRAP"})) {
      m += 0.2;
    } else if (w.CallIs({"SWEEP"})) {
      m -= 0.1;
    } else if (w.CallIs({"PITCH"})) {
      m -= 0.2;
    } else {
      m -= 0.05;
    }
  }

  // Two backs.
  if (in.RBCount == 2) {
    m += 0.05;
    if (car.SeasonYear < 2000) m -= 0.1;
    if (in.Alignment == kAlignmentIFormation) m += in.CarrierSlot == 1 ? 0.25 : -1;
    if (in.CarrierSlot == 2 && car.RunBlockRating > 1) m += 0.2;
  }

  // College schedule strength.
  if (in.LeagueLevel == 'C') {
    const double off = in.OffenseScheduleStrength;
    const double def = in.DefenseScheduleStrength;
    // The thresholds stack. An offence at 3 against a defence at 7 loses 2 for the gap, 0.9 for
    // being under 6 and 0.3 for being under 4, 3.2 in all.
    m += 0.5 * (off - def);
    if (off < 6) m -= (6 - off) * 0.3;
    if (def < 6) m += (6 - def) * 0.3;
    if (off < 4) m -= (4 - off) * 0.3;
    if (def < 4) m += (4 - def) * 0.3;
  }

  // Longest gain and fakes.
  w.u = std::max(m0, w.l);
  // A mean already at -3 or lower is kept, along with its longest gain. Watching for fakes then
  // sets -5 whatever came before.
  if (w.CallIs({"FAKERUN"})) {
    if (!in.PunterHasPunts && m > -3) {
      m = -3;
      w.u = 10;
    }
    if (in.WatchFakes) m = -5;
  }
  if (w.CallIs({"FAKERUN-HOLDER", "FAKERUN-KICKER"})) {
    if (!car.Holder) m = 0;
    if (in.FieldGoalWatchFakes) m = std::min(m - 5, 0.0);
  }

  m += in.WeatherFactor * 1.5;

  // Home field.
  const double h = in.HomeFieldStrength != 0 ? in.HomeFieldStrength : in.ParkHomeAdvantage;
  // Outside a game HomeTeamCheck alone picks the sign. In a game OffenseSide does: 1 counts
  // against the run, 2 for it, and other values cancel the term. A strength of 6 is worth 0.2
  // yards.
  if (!in.GameInProgress) {
    m += (in.HomeTeamCheck ? 1 : -1) * h / 3 * 0.1;
  } else if (in.HomeFieldAdvantage) {
    const double sign = in.OffenseSide == 1 ? -1 : in.OffenseSide == 2 ? 1 : 0;
    m += sign * h / 3 * 0.1;
    if (in.PlayoffGame || (in.LeagueGame && in.SeasonGamesReached)) m += sign * 0.1;
  }

  // Blocking match-up by call and direction. On the right side the
  // outside runs meet the right side's defenders like every other call.
  const double M = in.BlockMiddle - in.DefendMiddle;
  const double L = in.BlockLeft - in.DefendLeft;
  const double R = in.BlockRight - in.DefendRight;
  const std::string_view dir = in.PlayDirection;
  // Adds k times the edge of the side the run goes to, straight into the local mean: at k = 0.05
  // an edge of 10 is worth half a yard. A run with no direction meets both sides when the flag
  // allows it; STRETCH passes false and then gets nothing.
  auto sides = [&](double k, bool noDirectionBoth) {
    if (dir == "L"sv) {
      m += k * L;
    } else if (dir == "R"sv) {
      m += k * R;
    } else if (dir.empty() && noDirectionBoth) {
      m += k * L + k * R;
    }
  };
  if (w.CallIs({"DIVE", "DRAW", "DELAYDRAW"})) {
    m += 0.03 * M;
  } else if (w.CallIs({"TRAP"})) {
    m += 0.02 * M;
    sides(0.02, true);
  } else if (w.CallIs({"OFFTACKLE"})) {
    m += 0.025 * M;
    sides(0.025, true);
  } else if (w.CallIs({"PITCH", "QUICK"})) {
    sides(0.05, true);
  } else if (w.CallIs({"SWEEP", "FAKEREVERSE"})) {
    sides(0.04, true);
  } else if (w.CallIs({"STRETCH"})) {
    sides(0.03, false);
  }

  // Rushing style.
  const bool inside = w.CallIs({"DIVE", "TRAP"});
  const bool outside = w.CallIs({"SWEEP", "PITCH", "STRETCH", "FAKEREVERSE", "QUICK"});
  const double c20 = w.c20;
  // At a c20 of 20, style 'I' gains 0.1 + 0.4 = 0.5 inside and loses 0.3 + 0.3 = 0.6 outside.
  // Calls in neither group, such as DRAW or OFFTACKLE, are not touched.
  switch (car.RushingStyle) {
    case 'I':
      if (inside) m += 0.1 + 0.02 * c20;
      if (outside) m -= 0.3 + 0.03 * (30 - c20);
      break;
    case 'O':
      if (inside) m -= 0.2 + 0.02 * (30 - c20);
      if (outside) m += 0.05 + 0.015 * c20;
      break;
    case 'Q':
      if (inside || outside) m -= 0.3 + 0.02 * (30 - c20);
      break;
    default:
      break;
  }

  // A quarterback carrying.
  if (w.label == RunLabel::QB) {
    const RunnerLine& r = car.Real;
    const double carries = r.RushAttempts;
    const double attempts = r.PassAttempts;
    // The test for more than 100 attempts stands before the two divisions by attempts and so
    // guards them.
    if (in.OffenseLevelCode == 'C' && car.SeasonYear >= 2000 && carries > 50 && attempts > 100 &&
        r.PassTimesSacked / attempts > 0.1 && carries / attempts > 0.7)
      m += 1;
    if (attempts < carries) m += 0.5;
    // The added 1 keeps the ratio finite for a man without a pass.
    const double ratio = carries / (attempts + 1);
    if (in.OffenseSeasonYear > 1984 && carries < attempts) {
      if (ratio < 0.03) {
        m += 1.4;
      } else if (ratio < 0.05) {
        m += 0.9;
      } else if (ratio < 0.07) {
        m -= 0.1;
      } else if (ratio < 0.09) {
        m -= 0.6;
      } else {
        m -= 0.8;
      }
    }
    // This comes on top of the bonus for more carries than passes. A level 'C' carrier of 1990
    // with 180 carries and 100 passes has a ratio of 1.78 and collects 0.5 + 1 + 1.5 + 1.5 = 4.5.
    if (in.OffenseLevelCode == 'C' && carries > 29 && ratio > 0.25) {
      if (ratio > 1.5) {
        m += 1;
      } else if (ratio > 1.2) {
        m += 0.5;
      }
      if (car.SeasonYear < 2000) {
        m += 1.5;
        if (ratio > 1.5) {
          m += 1.5;
        } else if (ratio > 1) {
          m += 1;
        } else if (ratio > 0.5) {
          m += 0.5;
        }
      }
    }
  }

  // Near the goal.
  if (in.BallSpot < 20) {
    // Grows toward the goal line: at the 5, a reverse loses 15 * 0.03 = 0.45.
    const double near = 20 - in.BallSpot;
    if (w.CallIs({"PITCH"})) m -= near * 0.015;
    if (w.CallIs({"ENDAROUND", "REVERSE"})) m -= near * 0.03;
    if (w.CallIs({"SWEEP"})) m -= near * 0.01;
  }

  // Call shift.
  if (w.CallIs({"TRAP", "DIVE"})) m -= 0.1;
  if (w.CallIs({"SWEEP"})) m += 0.1;
  if (w.CallIs({"PITCH"})) m += 0.2;
  if (w.CallIs({"REVERSE", "ENDAROUND", "DOUBLEREV"})) {
    if (w.label == RunLabel::WR || w.label == RunLabel::TE) {
      // A mean of 3 becomes 6.2. A poor one is lifted to 2 for a WR and to 1 for a TE.
      m = m * 1.4 + 2;
      if (w.label == RunLabel::WR) m = std::max(m, 2.0);
      m = std::max(m, 1.0);
    } else {
      m *= 1.1;
    }
    // The cap of 15 precedes the floors taken from w.E, so a large w.E can still carry the mean
    // past it. Each branch then raises w.u to at least the new mean.
    m = std::min(m, 15.0);
    if (w.CallIs({"REVERSE"})) {
      m = std::max(m, 0.4 * w.E);
      w.u = std::max(w.u, m + 1);
    } else if (w.CallIs({"ENDAROUND"})) {
      m = std::max(m, 0.3 * w.E);
      w.u = std::max(w.u, m);
    } else {
      m = std::max(m, 0.5 * w.E);
      w.u = std::max(w.u, m + 2);
    }
  }

  // Workhorse bonus, shared when the backfield has two workhorses.
  int workhorses = 0;
  // With two bonuses in slots 1 to 3, the carrier gets 70% of his own; the others' amounts are not
  // added.
  for (int slot = 1; slot <= 3; ++slot)
    if (in.Slots[slot].WorkhorseBonus > 0) ++workhorses;
  const double f = workhorses >= 2 ? 0.7 : 1;
  if (w.defence != RunDefence::GoalLine && w.defence != RunDefence::Run && w.label == RunLabel::RB &&
      car.WorkhorseBonus > 0 && !w.CarrierKeyed() && in.DBCount > 3)
    m += car.WorkhorseBonus * f;

  // Lead blockers and keys.
  w.leadBlockers = 0;
  // The bound of 6 keeps a larger back count from walking beyond the skill slots.
  for (int slot = 1; slot <= std::min(in.FormationRBCount, 6); ++slot)
    if (in.Slots[slot].RunBlockRating > 1) ++w.leadBlockers;
  const int b = w.leadBlockers;
  // With three backs the missing lead block costs 3.5 without a blocker, 2 with one and 0.5 with
  // more. KeyedRunPenalty is added, so it takes a negative value to lower the mean.
  if (w.CarrierKeyed()) {
    m += car.KeyedRunPenalty;
    m -= 0.2 * car.RushUsageLevel;
    if (in.RBCount == 2 && b == 0) m -= 1.5;
    if (in.RBCount == 3) {
      if (b == 0) m -= 3;
      if (b == 1) m -= 1.5;
      m -= 0.5;
    }
  }
  // Charged on top of the keyed costs above, not in place of them.
  if (b == 0 && w.CarrierIsBack()) {
    if (w.CallIs({"DIVE", "DRAW", "TRAP"})) {
      m -= 0.7;
    } else if (w.CallIs({"OFFTACKLE"})) {
      m -= 0.5;
    } else {
      m -= 0.3;
    }
  }

  if (w.CallIs({"QBSNEAK", "OVERTOP"})) m = std::max(m, 0.3);

  // Coverage kind.
  if (w.CallIs({"SCRAMBLE"})) {
    // The 0.1 avoids dividing by zero carries. 300 yards on 50 carries give 3.79, held to 3.5,
    // which adds 5.6 against man and 3.5 against zone. Through 1985 the same line gives 3.03.
    double v = car.Real.RushYards / (car.Real.RushAttempts + 0.1) * 0.6 + 0.2;
    if (car.SeasonYear <= 1985) v *= 0.8;
    v = std::min(v, 3.5);
    if (in.CoverageKind == "MAN"sv) m += 1.6 * v;
    if (in.CoverageKind == "ZONE"sv) m += v;
  }
  // w.u has already been raised, so against man the mean may pass it here; SetRunPreview later
  // holds the mean to w.u.
  if (w.CallIs({"ENDAROUND", "REVERSE", "DOUBLEREV"})) {
    if (in.CoverageKind == "MAN"sv) m = m * 1.3 + 1;
    if (in.CoverageKind == "ZONE"sv) m *= 0.7;
  }

  // Men in the box.
  const int box = in.DLCount + in.LBCount;
  // Seven men in the box, or fewer than four, change nothing.
  if (box == 4) {
    m += 0.2;
  } else if (box == 5 || box == 6) {
    m += 0.1;
  } else if (box >= 8) {
    m -= 0.1;
  }
  w.m = m;
}

}  // namespace fb::run
