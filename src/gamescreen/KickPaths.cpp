// The punt, place-kick and kickoff planners and the fumble return.
#include <algorithm>
#include <cmath>

#include "gamescreen/PlayAnimation.h"

namespace fb {

namespace {

// Planners compute stages such as `end - 1` or `L - back` that can fall outside the table, so the
// helpers below drop such writes instead of making callers check.
bool KickStageOk(int s) { return s >= 0 && s < kPathStages; }

void KickSet(PathTable& t, int s, int k, double v) {
  if (KickStageOk(s) && k >= 0 && k <= 11) t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = v;
}
// An index outside the table reads as kPathUnset, the same mark the fumble code tests for in an
// unfilled cell. Test for it before doing arithmetic on the result.
double KickGet(const PathTable& t, int s, int k) {
  if (!KickStageOk(s) || k < 0 || k > 11) return kPathUnset;
  return t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
}
void KickHolder(AnimationPaths& p, int s, int marker) {
  if (KickStageOk(s)) p.BallHolderByStage[static_cast<std::size_t>(s)] = marker;
}

}  // namespace

// The offence kicks here, so the returner is defence slot 1, and his downfield figure shrinks as
// he runs back. The steps build on one another: coverage is placed first, the blockers copy it,
// and the return then overwrites the tackler's last stages. Each R() is a fresh roll, so two calls
// in one expression can differ.
void PlanPuntPath(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  PathTable& DD = p.PathDownfieldDefense;
  PathTable& DA = p.PathAcrossDefense;
  // 1.
  double landing = R(9) - R(9);
  if (in.call == "PUNTSIDELINE" || R(4) == 1) {
    landing = R(5) + 12;
    if (R(2) == 1) landing = R(6);
  }
  // The outcome overrides the rolled spot, so this has to follow the sideline choice and precede
  // the store into PuntLandingAcross.
  if (in.KickOutcome == "OB") landing = R(2) == 1 ? 27 : -27;
  if (in.KickOutcome == "BK") landing = 0;
  p.PuntLandingAcross = landing;
  // 2, 3.
  p.LastPathStage = 5;
  p.BallInFlightByStage[3] = 1;
  // A block ends the path at stage 4 with the blocker holding the ball. A roll of 4 picks marker
  // 6, and a depth roll of 2 puts him at -7 before he moves to -15. No coverage or return is
  // planned.
  if (in.KickOutcome == "BK") {
    const int blocker = R(5) + 2;
    p.LastPathStage = 4;
    KickHolder(p, 4, blocker);
    KickSet(DA, 3, blocker, 0);
    KickSet(DD, 3, blocker, -(R(3) + 5));
    KickSet(DA, 4, blocker, 0);
    KickSet(DD, 4, blocker, -15);
    return;
  }
  // 4.
  KickSet(DD, 3, 1, in.KickDistance);
  // With SafetyFlag set nothing is rolled, and the two writes below go to column 0 instead of a
  // slot from 1 to 11.
  const int rusher = in.SafetyFlag ? 0 : R(5) + 6;
  KickSet(DA, 3, rusher, 0);
  KickSet(DD, 3, rusher, -(R(4) + 3));
  KickHolder(p, 4, 1);
  // 5.
  const double K = std::max(20, in.KickDistance);
  for (int s = 1; s <= 11; ++s) {
    if (s == 6) continue;
    const double a0 = -KickGet(A, 0, s);
    KickSet(A, 2, s, std::clamp(a0 + R(2) - R(2), -15.0, 15.0));
    KickSet(A, 3, s, std::clamp(a0 + R(7) - R(7), -11.0, 11.0));
    KickSet(D, 2, s, (s == 1 || s == 2) ? R(3) + 10 : R(5) - R(5));
    // Slots 2 and 4 run close to the landing point: with K at 45 and rolls of 6 and 2 they reach
    // 41. Slot 9 stays shorter, and the others get a depth that doesn't depend on the kick.
    double d3 = 0;
    if (s == 2 || s == 4) {
      d3 = K - R(10) + R(3);
    } else if (s == 9) {
      d3 = K - R(10) - R(5);
    } else {
      d3 = R(15) + 15;
    }
    KickSet(D, 3, s, d3);
    for (int t = 4; t <= 5; ++t) KickSet(D, t, s, KickGet(D, t - 1, s) + ((s == 2 || s == 4) ? 2 : R(2)));
  }
  // 6.
  for (int s : {2, 4}) {
    KickSet(DD, 2, s, KickGet(D, 2, s) + R(3) - R(3));
    KickSet(DA, 2, s, KickGet(A, 2, s) + R(2) - R(2));
  }
  // 7.
  double o = 0;
  // The tests rise and the last match wins, so a 25-yard return gives -5. The shift puts the
  // blockers farther up the returner's way, as he runs toward smaller numbers.
  if (in.KickReturnYards >= 11) o = -3;
  if (in.KickReturnYards > 20) o = -5;
  if (in.KickReturnYards > 30) o = -7;
  for (int s = 2; s <= 11; ++s) {
    if (s == 6) continue;
    KickSet(DD, 3, s, KickGet(D, 3, s) + R(5) - R(5) + o);
    KickSet(DA, 3, s, KickGet(A, 3, s) + R(3) - R(3));
  }
  // 8.
  if (in.KickOutcome == "TB") {
    KickSet(DD, 3, 1, 95 - in.BallSpot);
    p.LastPathStage = 3;
    return;
  }
  if (in.KickOutcome == "OB" || in.KickOutcome == "FC") return;
  // A 20-yard return gives 20 / 3 + 6 = 12 stages. The absolute value lets a loss lengthen the
  // path too.
  const int last = std::min(kLastPlannableStage, std::abs(in.KickReturnYards) / 3 + 6);
  p.LastPathStage = last;
  const double e = in.KickDistance - in.KickReturnYards;
  p.PursuitStartStage = 4;
  for (int t = 4; t <= last; ++t) {
    KickHolder(p, t, 1);
    // He comes back three yards a stage and stops at e. From 45 with a 20-yard return he passes 42
    // and 39 and holds at 25. On a loss e exceeds the catch depth, so he is there at once.
    KickSet(DD, t, 1, std::max(e, KickGet(DD, t - 1, 1) - 3));
  }
  // Side 2 is returning here. The kickoff planner tests for side 2 instead, because there the
  // offence is the returning team. Each cue has its own roll, so a later one can be set without an
  // earlier one.
  if (in.OffenseSide == 1) {
    p.CrowdCueStages = {};
    if (R(10) + 10 < in.KickReturnYards) p.CrowdCueStages[1] = 5;
    if (R(20) + 25 < in.KickReturnYards) p.CrowdCueStages[2] = last / 2.0;
    if (R(20) + 40 < in.KickReturnYards) p.CrowdCueStages[3] = last - 2;
  }
  KickSet(DA, 3, 1, landing);
  for (int t = 4; t <= last; ++t) {
    const double prev = KickGet(DA, t - 1, 1);
    double v = prev;
    // The sideways wobble narrows with the stage and then stops. At stage 12 a roll of 3 in the
    // second test gives 10 < 12, so he keeps his line.
    if (t < R(3) + 3) {
      v = prev + R(5) - R(5);
    } else if (!(R(3) + 7 < t)) {
      v = prev + R(3) - R(3);
    }
    KickSet(DA, t, 1, v);
  }
  p.CarrierSlot = 1;
  p.TacklerMarker = 2;
  // Needs the returner's finished across values. Slot 2 closes in over two stages, replacing his
  // coverage spots, and meets the returner exactly at the last stage unless a touchdown was
  // scored.
  for (int t = last - 2; t <= last - 1; ++t) {
    KickSet(D, t, 2, e - R(2) + R(2));
    KickSet(A, t, 2, KickGet(DA, t, 1) + R(3) - R(3));
  }
  if (!in.TouchdownFlag) {
    KickSet(D, last, 2, KickGet(DD, last, 1));
    KickSet(A, last, 2, KickGet(DA, last, 1));
  }
  if (in.FumbleState != "N") p.FumbleStage = std::max(2, last - 3);
}

void SetUpKickPositions(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  const int end = in.endLine;
  const int pre = in.snapLine;
  // A snapLine of 12 and an endLine of 5 give 9 stages; the lower limit of 2 holds when the two
  // are close or reversed.
  p.LastPathStage = std::clamp(2 + pre - end, 2, kLastPlannableStage);
  for (int s = 3; s <= 5; ++s) KickHolder(p, s, 1);
  p.BallInFlightByStage[3] = 1;
  const double k = 0;
  KickSet(A, end, 6, k);
  if (in.PlayKind == 4) {
    KickSet(A, 2, 6, k);
    for (int s : {2, end - 1, end}) KickSet(D, s, 6, -5);
    KickSet(A, end - 1, 6, k);
  } else {
    KickSet(A, end - 1, 6, k);
    // An ExtraPointKickLine of 0 leaves slot 6 at -5, while 1 moves him back to -18.
    for (int s : {end - 1, end}) KickSet(D, s, 6, -13 * in.ExtraPointKickLine - 5);
  }
  if (in.FumbleState != "N" || in.KickResult == "F") p.FumbleStage = p.LastPathStage;
  if (in.PlayKind == 4) {
    for (int s = 1; s <= 6; ++s) {
      // The first roll sets the size of the second, which favours short steps.
      const int n = R(2);
      KickSet(p.PathDownfieldDefense, 2, s, -R(n));
    }
  }
}

// The roles are the reverse of a punt: the returning team uses the offence tables and the kicking
// team the defence tables, with the kicker in slot 6. Return depth counts from about zero at the
// catch. The returner's path must be complete before the chasers are steered toward it.
void PlanKickoffPath(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  PathTable& DD = p.PathDownfieldDefense;
  PathTable& DA = p.PathAcrossDefense;
  const int returner = in.carrierMarker >= 1 && in.carrierMarker <= 11 ? in.carrierMarker : 1;
  // 1.
  // The kickoff line carries a penalty's move; an unusual spot measures
  // from the rules' own line.
  const int y = in.KickoffYardLine == 30
                    ? 70
                    : (in.KickoffYardLine == 35 ? 65
                                                : (in.KickoffYardLine == 40
                                                       ? 60
                                                       : 100 - (in.KickoffYardLine - in.KickoffSpotAdjustment)));
  // 2.
  double landing = R(9) - R(9);
  if (in.call == "KICKANGLE" || R(4) == 1) {
    landing = R(5) + 10;
    if (R(2) == 1) landing = -landing;
  }
  int distance = in.KickoffDistance;
  if (in.KickoffOutOfBounds) {
    distance = y - R(10) - R(5);
    landing = R(2) == 1 ? 25 : -25;
  }
  p.KickoffLandingAcross = landing;
  // 3.
  double across = landing + (in.OffenseSide == 1 ? -1 : 1);
  if (in.KickoffOutOfBounds) across = std::clamp(across, -kPathSidelineLimit, kPathSidelineLimit);
  KickSet(A, 3, returner, across);
  // Dividing by 99 leaves almost nothing: a 60-yard kick from the 35 gives 5 / 99, about 0.05, so
  // the return starts near zero.
  KickSet(D, 3, returner, (100.0 - distance - in.KickoffYardLine) / 99);
  double lateral = landing;
  // 4.
  p.LastPathStage = 5;
  KickSet(DA, 2, 6, 0);
  KickSet(DD, 2, 6, KickGet(DD, 0, 6) + in.BallSpot - 21 - (in.KickoffYardLine - 30));
  KickHolder(p, 3, 6);
  p.BallInFlightByStage[3] = 1;
  // 5.
  const double c = R(10) + 25 < in.PlayYards ? R(10) + 20 : in.PlayYards + R(5) + 5;
  // 6.
  for (int s = 4; s <= 11; ++s) {
    if (s == returner) continue;
    if (in.call == "KICKONSIDE") {
      KickSet(D, 3, s, (100.0 - distance - in.KickoffYardLine) / 99);
      continue;
    }
    double v = (100.0 - in.KickoffYardLine) / 99 + KickGet(D, 0, s) + in.KickoffYardLine - 2 - (25 + R(5));
    if (s > 6) v -= 3 + R(3);
    KickSet(D, 3, s, v);
    for (int t = 4; t <= 19; ++t) {
      const double prev = KickGet(D, t - 1, s);
      // Blockers advance briskly at first, then only jitter in place once the stage passes the
      // rolled limit.
      KickSet(D, t, s, t > R(2) + 5 ? prev + R(2) - R(2) : prev + R(4) + R(3));
    }
  }
  int last = p.LastPathStage;
  // 7, 8.
  if (!in.KickoffTouchback) {
    KickHolder(p, 4, returner);
    last = std::clamp(2 + in.snapLine - in.endLine, 2, kLastPlannableStage);
    p.LastPathStage = last;
    if (in.OffenseSide == 2) {
      p.CrowdCueStages = {};
      if (R(10) + 25 < in.PlayYards) p.CrowdCueStages[1] = 5;
      if (R(20) + 35 < in.PlayYards) p.CrowdCueStages[2] = last / 2.0;
      if (R(20) + 50 < in.PlayYards) p.CrowdCueStages[3] = last - 2;
    }
    for (int t = 4; t <= last; ++t) {
      KickHolder(p, t, returner);
      // Five yards a stage, capped at the play's yards: 22 yards runs roughly 5, 10, 15, 20, 22.
      KickSet(D, t, returner, std::min<double>(KickGet(D, t - 1, returner) + 5, in.PlayYards));
      if (t == 5) {
        if (R(5) == 1) {
          const double cut = 7 + R(3);
          lateral += R(2) == 1 ? cut : -cut;
        } else {
          lateral += R(9) - R(9);
        }
      } else if (t > 5 && R(3) == 1) {
        lateral += R(5) - R(5);
      }
      lateral = std::clamp(lateral, -(kPathSidelineLimit - 2), kPathSidelineLimit - 2);
      KickSet(A, t, returner, lateral);
    }
    // Forces the exact end spot even if five yards a stage fell short. A touchdown without a
    // fumble carries on a few yards.
    KickSet(D, last, returner, in.TouchdownFlag && in.FumbleState == "N" ? in.PlayYards + R(3) + 3 : in.PlayYards);
  } else {
    for (int t = 3; t <= 15; ++t) KickSet(D, t, returner, -25);
  }
  // 9.
  const auto tacklerSlot = [&] {
    const int s = R(10);
    // Slot 6 is the kicker, who is placed separately, so a 6 becomes 11. Repeated picks are
    // allowed.
    return s == 6 ? 11 : s;
  };
  p.TacklerMarker = tacklerSlot();
  for (int j = 1; j <= 4; ++j) p.ConvergingMarkers[static_cast<std::size_t>(j)] = tacklerSlot();
  // On long returns some chasers may drop out; 0 means no slot, and step 12 skips it.
  if (R(40) + 30 < in.PlayYards) {
    if (R(3) == 1) p.ConvergingMarkers[1] = 0;
    for (int j = 0; j < 3; ++j)
      if (R(3) == 1) p.ConvergingMarkers[2] = 0;
  }
  if (in.call == "KICKONSIDE") p.ConvergingMarkers = {};
  // 10.
  for (int s = 1; s <= 11; ++s) {
    if (s == 6) {
      KickSet(DD, 3, 6, c + 10);
      continue;
    }
    KickSet(DD, 3, s, c + R(7) - R(7));
    KickSet(DA, 3, s, KickGet(DA, 0, s));
  }
  // 11.
  const auto converging = [&](int s) {
    return std::find(p.ConvergingMarkers.begin() + 1, p.ConvergingMarkers.end(), s) != p.ConvergingMarkers.end();
  };
  for (int t = 4; t <= last - 1; ++t) {
    for (int s = 1; s <= 11; ++s) {
      if (s == 6) continue;
      KickSet(DD, t, s, KickGet(DD, t - 1, s) - R(3) + R(3));
      KickSet(DA, t, s, KickGet(DA, t - 1, s));
      const bool chaser = s == p.TacklerMarker || converging(s);
      if ((chaser || R(3) == 1) && R(3) == 1) {
        const double r = KickGet(A, t, returner);
        // Moves a third of the way toward the returner: from 9 with him at 3, the result is 7. The
        // unset test matters on a touchback, where he gets no across values after stage 3 here.
        if (r != kPathUnset) KickSet(DA, t, s, (2 * KickGet(DA, t, s) + r) / 3);
      }
      if (chaser && R(4) + 8 < t) KickSet(DD, t, s, c + 4 * (t - 6) - 3 - R(3));
    }
  }
  // 12.
  for (int j = 1; j <= 4; ++j) {
    const int s = p.ConvergingMarkers[static_cast<std::size_t>(j)];
    if (s != 0) KickSet(DD, last, s, in.PlayYards + (y - distance) + R(5) - R(5));
  }
  // Comes after step 12 so that a tackler who is also a converging marker still ends one yard
  // beyond the returner, on his line.
  if (!in.TouchdownFlag && p.TacklerMarker != 0) {
    KickSet(DD, last, p.TacklerMarker, in.PlayYards + 1);
    for (int t = last - 2; t <= last; ++t) KickSet(DA, t, p.TacklerMarker, KickGet(A, t, returner));
  }
  p.CarrierSlot = returner;
  if (in.FumbleState != "N") p.FumbleStage = std::max(2, last - 3);
}

// Extends a path that is already planned: it reads the carrier's positions and the last stage, and
// L is a reference, so each added stage lengthens the play itself. The "own" tables belong to the
// recovering side, the "other" tables to the chasers.
void PlanFumbleReturn(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  const bool defence = in.FumbleState == "D";
  if (!defence && in.FumbleState != "O") return;
  PathTable& ownD = defence ? p.PathDownfieldDefense : p.PathDownfieldOffense;
  PathTable& ownA = defence ? p.PathAcrossDefense : p.PathAcrossOffense;
  PathTable& otherD = defence ? p.PathDownfieldOffense : p.PathDownfieldDefense;
  PathTable& otherA = defence ? p.PathAcrossOffense : p.PathAcrossDefense;
  int& L = p.LastPathStage;
  int r = p.RecovererMarker >= 1 && p.RecovererMarker <= 11 ? p.RecovererMarker : R(5);
  if (p.CarrierSlot == 0) p.CarrierSlot = 1;
  const int c = p.CarrierSlot;
  // 1.
  const auto fillFromBack = [&](int reach) {
    // Takes the nearest earlier across value that is set; stages below zero read as unset, so the
    // search can run off the start.
    for (int back = 2; back <= reach && KickGet(ownA, L, r) == kPathUnset; ++back)
      KickSet(ownA, L, r, KickGet(ownA, L - back, r));
  };
  if (defence) {
    KickSet(ownD, L, r, KickGet(p.PathDownfieldOffense, L, c));
    KickSet(ownA, L, r, KickGet(p.PathAcrossOffense, L, c));
    fillFromBack(12);
  } else {
    KickSet(ownD, L, r, in.PlayYards);
    for (int s : {L - 1, L}) {
      const double v = KickGet(p.PathAcrossOffense, s, c);
      // Jitter on an unset value would hide the mark that fillFromBack looks for.
      KickSet(ownA, s, r, v == kPathUnset ? kPathUnset : v + R(3) - R(3));
    }
    fillFromBack(11);
  }
  // 2.
  const double K = KickGet(p.PathAcrossOffense, 0, c);
  const std::string& route = in.route;
  const bool outs = route == "OUT" || route == "FLAT" || route == "SCREEN" || route == "FLY";
  const bool ins = route == "HITCH" || route == "CROSS" || route == "POST" || route == "SEAM" || route == "ISOLATE";
  if (in.PlayKind == 2 && (outs || ins)) {
    const int r5 = R(5);
    const int r3 = R(3);
    double a = 0;
    double b = 0;
    if (outs) {
      // The carrier's starting side picks the direction, toward and past the middle. For an OUT
      // from 8 with a roll of 2, the last two stages become -9 and -13.
      if (K >= 5) {
        a = -7 - r5, b = -11 - r5;
      } else if (K >= 0) {
        a = -6 - r5, b = -11 - r5;
      } else if (K > -5) {
        a = 6 + r5, b = 11 + r5;
      } else {
        a = 7 + r5, b = 11 + r5;
      }
    } else if (K >= 10) {
      a = -9 - r5, b = -11 - r5;
    } else if (K >= 5) {
      a = -3 - r5, b = -3 - r5;
    } else if (K >= 0) {
      a = -r5, b = -r3;
    } else if (K > -5) {
      a = r5, b = r5;
    } else if (K > -10) {
      a = 3 + r5, b = 3 + r5;
    } else {
      a = 9 + r5, b = 11 + r5;
    }
    KickSet(ownA, L - 1, r, a);
    KickSet(ownA, L, r, b);
  }
  // 3, 4.
  KickHolder(p, L, r);
  // A 23-yard return takes four stages of 7, 7, 7 and 2; 14 yards takes 7, 7 and 0. Reaching the
  // stage limit cuts the rest off.
  const int n = in.FumbleReturnYards / 7 + 1;
  int left = in.FumbleReturnYards;
  for (int j = 0; j < n && L < kLastPlannableStage; ++j) {
    const int step = std::min(7, left);
    left -= step;
    ++L;
    KickHolder(p, L, r);
    KickSet(ownD, L, r, KickGet(ownD, L - 1, r) + (defence ? -step : step));
  }
  // 5.
  if (KickGet(ownA, 2, r) == kPathUnset) KickSet(ownA, 2, r, KickGet(ownA, 0, r));
  // Runs upward so that each gap, including the stages just added, inherits the value before it.
  for (int s = 3; s <= L; ++s)
    if (KickGet(ownA, s, r) == kPathUnset) KickSet(ownA, s, r, KickGet(ownA, s - 1, r));
  // 6.
  if (defence) {
    KickSet(ownD, L, r, in.TouchdownFlag ? KickGet(ownD, L, r) - R(7) : KickGet(ownD, L, r) + 3);
  } else {
    KickSet(ownD, L, r, KickGet(ownD, L, r) + 3);
  }
  if (in.TouchdownFlag) return;
  // 7, 8.
  int q = R(11);
  // A 0 removes this chaser in the loop below.
  if (std::abs(in.InterceptionDepth - in.InterceptionReturnYards) > 5 || in.PassDepth > 20) q = 0;
  const int g = in.PlayYards - in.FumbleReturnYards;
  int q2 = g >= 11 ? R(5) + 6 : (g < -20 ? R(5) : R(11));
  if (R(3) < 3 || in.InterceptionReturnYards < R(5) + 3) q2 = c;
  for (int chaser : {q, q2}) {
    if (chaser == 0) continue;
    for (int t = 9; t >= 1; --t) {
      if (t >= n) continue;
      // The chaser trails by half a stage, midway between two of the recoverer's positions. With n
      // at 4 and L at 16 this fills stages 12, 13 and 14, and the chaser then meets him at 16.
      const int s = L - t - 1;
      KickSet(otherD, s, chaser, (KickGet(ownD, s, r) + KickGet(ownD, s - 1, r)) / 2);
      KickSet(otherA, s, chaser, (KickGet(ownA, s, r) + KickGet(ownA, s - 1, r)) / 2);
    }
    KickSet(otherD, L, chaser, KickGet(ownD, L, r));
    KickSet(otherA, L, chaser, KickGet(ownA, L, r));
  }
}

}  // namespace fb
