// The run, pass and route planners and the defence that answers them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "gamescreen/PlayAnimation.h"

namespace fb {

namespace {

bool AnimIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool AnimStageOk(int s) { return s >= 0 && s < kPathStages; }
bool AnimSlotOk(int k) { return k >= 0 && k <= 11; }

// Cells outside the tables are skipped, so no plan writes past its end.
void AnimSet(PathTable& t, int s, int k, double v) {
  if (AnimStageOk(s) && AnimSlotOk(k)) t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = v;
}
// Out-of-range cells read as kPathUnset, so callers can ask for stages such as L - 3 without a
// bounds check and need only test the result with AnimUnset.
double AnimGet(const PathTable& t, int s, int k) {
  if (!AnimStageOk(s) || !AnimSlotOk(k)) return kPathUnset;
  return t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
}
void AnimHolder(AnimationPaths& p, int s, int marker) {
  if (AnimStageOk(s)) p.BallHolderByStage[static_cast<std::size_t>(s)] = marker;
}
void AnimFlight(AnimationPaths& p, int s) {
  if (AnimStageOk(s)) p.BallInFlightByStage[static_cast<std::size_t>(s)] = 1;
}
int AnimCapStage(int s) { return std::clamp(s, 0, kLastPlannableStage); }
// An exact comparison, so it recognises the mark only while it is untouched. Adding to an unset
// cell gives a number that no longer counts as unset, so code that builds on an earlier stage has
// to make sure that stage was written.
bool AnimUnset(double v) { return v == kPathUnset; }
double AnimFloor(double x) { return std::floor(x); }

// "RB-WR" and "TE-WR" count by the marker they stand in.
std::string AnimClass(const AnimationInput& in, int k, bool hbIsTightEnd) {
  if (k < 1 || k > 11) return {};
  std::string c = in.offenseClass[static_cast<std::size_t>(k)];
  if (c == "RB-WR") return k <= 2 ? "RB" : "WR";
  if (c == "TE-WR") return k == 5 ? "TE" : "WR";
  if (hbIsTightEnd && c == "HB") return "TE";
  return c;
}

// The planners negate this value for positions, because the across tables run with the opposite
// sign: a marker whose value is 8 starts his route at -8. Markers outside 1 to 11 read as 0.
double AnimA0(const AnimationInput& in, int k) {
  return k >= 1 && k <= 11 ? in.offenseAcross0[static_cast<std::size_t>(k)] : 0;
}

}  // namespace

// Stage 0 is left as the struct initialises it, because the planners read the line-up from there.
// The planners rely on the marks set here: the fill step in PlanDefenderPaths copies earlier
// points only into cells that still hold the mark.
AnimationPaths ClearedPaths() {
  AnimationPaths p;
  for (PathTable* t : {&p.PathDownfieldOffense, &p.PathAcrossOffense, &p.PathDownfieldDefense, &p.PathAcrossDefense})
    for (std::size_t s = 1; s < t->size(); ++s) (*t)[s].fill(kPathUnset);
  return p;
}

// Ends the carrier's path on a sideline and bends the stages before it so that he does not jump
// there. A negative side picks the negative sideline, zero or more the positive one. It must run
// after the carrier's points are final and before the defenders are planned, since they aim at
// him.
void ClampCarrierPathToField(AnimationPaths& p, double outOfBoundsSide) {
  const int L = p.LastPathStage;
  const int c = p.CarrierSlot;
  const double S = outOfBoundsSide < 0 ? -kPathSidelineLimit : kPathSidelineLimit;
  PathTable& a = p.PathAcrossOffense;
  const auto clampCell = [&](int s) {
    const double v = AnimGet(a, s, c);
    if (!AnimUnset(v)) AnimSet(a, s, c, std::clamp(v, -kPathSidelineLimit, kPathSidelineLimit));
  };
  AnimSet(a, L, c, S);
  clampCell(L);
  // Keeps the cell k stages before the end within m of the chosen sideline; a cell already closer
  // stays. With m = 2, a point 6 short of the sideline moves to 2 short.
  const auto pull = [&](int k, double m) {
    const int s = L - k;
    if (s < 1) return;
    const double v = AnimGet(a, s, c);
    if (S < -1 && v > S + m) AnimSet(a, s, c, S + m);
    if (S > 1 && v < S - m) AnimSet(a, s, c, S - m);
    clampCell(s);
  };
  pull(1, 2);
  pull(2, 5);
  if (L > 6) {
    pull(1, 2);
    pull(2, 4);
    pull(3, 9);
    pull(4, 12);
  }
  clampCell(L);
}

// Plans one receiver, marker 1 to 5. Depth and route come from rolls unless he is the target or
// the snap target, who take theirs from the play. Points are written from stage 2 on, and the last
// across value goes to RouteEndAcross. RouteDepth and RouteStageCount in p are working values
// shared by successive calls, so the target's count is copied out to TargetRouteStages.
void PlanReceiverRoutes(const AnimationInput& in, AnimationPaths& p, int k, FormulaDraws& d) {
  if (k < 1 || k > 5) return;
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  double X = -AnimA0(in, k);
  p.CarrierAcrossTarget = -AnimA0(in, p.CarrierSlot);
  p.RouteEndAcross[static_cast<std::size_t>(k)] = X;
  const std::string cls = AnimClass(in, k, true);
  const int roll = R(100);
  std::string depth;
  if (cls == "RB") {
    depth = roll <= 95 ? "SHORT" : "MEDIUM";
  } else if (cls == "TE") {
    depth = roll <= 60 ? "SHORT" : (roll >= 63 ? "MEDIUM" : "LONG");
  } else if (cls == "WR") {
    // The order of the tests sets the ranges: up to 10 is SHORT, 11 to 31 LONG, 32 to 75 BOMB, and
    // 76 or more MEDIUM. A roll of 20 gives LONG, one of 50 gives BOMB.
    depth = roll <= 10 ? "SHORT" : (roll >= 76 ? "MEDIUM" : (roll <= 31 ? "LONG" : "BOMB"));
  } else {
    depth = roll <= 60 ? "SHORT" : (roll == 81 || roll == 82 ? "LONG" : "MEDIUM");
  }
  std::string route = R(5) == 1 ? "SLANT" : "HITCH";
  const bool target = k == p.CarrierSlot;
  const bool snapTarget = k == p.SnapTargetMarker && p.SnapTargetMarker != 0;
  if (target) {
    depth = in.call;
    route = in.route;
  } else if (snapTarget) {
    depth = in.callAtSnap;
  }
  // A reference into p: a depth that none of the branches below matches, such as SCREEN, starts
  // from the value already there. The target is not affected, as his depth is set from PassDepth
  // further down.
  double& Y = p.RouteDepth;
  if (AnimIsOneOf(depth, {"SHORT", "SECONDARY"})) {
    const bool rbFlat = R(3) < 3;
    const bool teFlat = R(3) < 2;
    if ((cls == "RB" && rbFlat) || (cls == "TE" && teFlat)) route = "FLAT";
    Y = R(3) + 2;
    if (route == "FLAT") Y = -(R(3) + 3);
  } else if (depth == "MEDIUM") {
    Y = R(4) + 7;
    if (route == "FADE") Y = in.BallSpot + R(5);
  } else if (AnimIsOneOf(depth, {"LONG", "FLEAFLKR"})) {
    if (R(3) == 1) route = "FLY";
    Y = R(6) + 17;
  } else if (AnimIsOneOf(depth, {"BOMB", "HAILMARY"})) {
    route = R(3) == 1 ? "POST" : "FLY";
    Y = R(5) + 30;
  }
  if (target) {
    Y = in.PassDepth;
    // A completed pass must not take the target's route past the end of the play: depth 12 on a
    // play of 8 yards gives min(12, 7) = 7.
    if (in.PassResult == "C") Y = std::min<double>(Y, in.PlayYards - 1);
    route = in.route;
  }
  if (snapTarget) route = in.routeAtSnap;
  if (!target && route == in.route) route = "HITCH";
  if (!snapTarget && route == in.routeAtSnap && !in.routeAtSnap.empty()) route = "HITCH";

  // Moves towards the sideline on the receiver's own side, while inward moves towards the middle
  // and possibly past it: from X = -3, out(8) gives -11 and inward(6) gives 3. X = 0 counts as the
  // negative side.
  const auto out = [&](double n) { return X <= 0 ? X - n : X + n; };
  const auto inward = [&](double n) { return X <= 0 ? X + n : X - n; };
  int& count = p.RouteStageCount;
  double endAcross = X;
  const auto pt = [&](int s, double dn, double ac) {
    AnimSet(D, s, k, dn);
    AnimSet(A, s, k, ac);
  };
  // A depth and route without an entry runs that depth's hitch.
  const auto shortRoute = [&](const std::string& r) -> bool {
    if (AnimIsOneOf(r, {"HITCH", "QUICK"})) {
      count = 2, pt(2, 0.5 * Y, X), pt(3, Y, X), endAcross = X;
    } else if (r == "FLY") {
      count = 2, pt(2, 0.4 * Y, X), pt(3, Y, X), endAcross = X;
    } else if (r == "FLAT") {
      // A flat route first widens to at least 8 unless X is already beyond 7, then drifts 3
      // further, then ends at 20. X = 5 gives 8, 11 and 20. The second clamp is narrower than the
      // first, so X = 20 gives 20, 17 and 20.
      double w = (X < -7 || X > 7) ? X : (X <= 0 ? -8 : 8);
      w = std::clamp(w, -22.0, 22.0);
      const double w2 = std::clamp(w > 0 ? w + 3 : w - 3, -17.0, 17.0);
      const double last = w2 < 0 ? -20 : 20;
      count = 3, pt(2, Y - 3, w), pt(3, Y - 2, w2), pt(4, Y, last), endAcross = last;
    } else if (r == "SHOVEL") {
      const double a2 = R(3) - R(3);
      pt(2, Y, a2);
      const double a3 = R(3) - R(3);
      count = 2, pt(3, Y, a3), endAcross = a3;
    } else if (r == "SLANT") {
      count = 3, pt(2, 0.3 * Y, 0.6 * X), pt(3, 0.6 * Y, 0.3 * X), pt(4, Y, 0), endAcross = 0;
    } else if (r == "OUT") {
      const double a4 = std::clamp(out(8), -21.0, 21.0);
      count = 3, pt(2, Y - 4, X), pt(3, Y - 2, std::clamp(out(4), -19.0, 19.0)), pt(4, Y, a4), endAcross = a4;
    } else if (r == "CROSS") {
      count = 3, pt(2, 0.5 * Y, X), pt(3, Y, X), pt(4, Y, inward(6)), endAcross = inward(6);
    } else {
      return false;
    }
    return true;
  };
  const auto mediumRoute = [&](const std::string& r) {
    if (r == "FADE") {
      double w = (X < -9 || X > 9) ? X : (X <= 0 ? -9 : 9);
      w = std::clamp(w, -kPathSidelineLimit, kPathSidelineLimit);
      const double side = w > 0 ? kPathSidelineLimit : -kPathSidelineLimit;
      pt(2, Y - 3, w), pt(3, Y - 2, side);
      count = 3, pt(4, in.BallSpot + R(6), side), endAcross = side;
    } else if (AnimIsOneOf(r, {"HITCH", "SEAM", "ISOLATE", "QUICK"})) {
      pt(2, 0.5 * Y, X), pt(3, Y + 2, X);
      const double a4 = X + R(2) - R(2);
      count = 3, pt(4, Y, a4), endAcross = a4;
    } else if (r == "FLY") {
      count = 3, pt(2, 0.33 * Y, X), pt(3, 0.66 * Y, X), pt(4, Y, X), endAcross = X;
    } else if (r == "OUT") {
      const double a5 = std::clamp(out(8), -22.0, 22.0);
      count = 4, pt(2, 0.5 * Y, X), pt(3, Y - 1, X), pt(4, Y, out(3)), pt(5, Y, a5), endAcross = a5;
    } else if (r == "CROSS") {
      count = 4, pt(2, Y / 2, X), pt(3, Y, X), pt(4, Y, inward(5)), pt(5, Y, inward(11)), endAcross = inward(11);
    } else {
      count = 4, pt(2, 0.25 * Y, 0.75 * X), pt(3, 0.5 * Y, 0.5 * X), pt(4, 0.75 * Y, 0.25 * X), pt(5, Y, 0);
      endAcross = 0;
    }
  };
  const auto longRoute = [&](const std::string& r) {
    if (AnimIsOneOf(r, {"OUT"})) {
      const double a6 = std::clamp(out(8), -22.0, 22.0);
      pt(2, 0.25 * Y, X), pt(3, 0.5 * Y, X), pt(4, 0.75 * Y, X), pt(5, Y - 1, X);
      count = 5, pt(6, Y, a6), endAcross = a6;
    } else if (r == "CROSS") {
      pt(2, 0.33 * Y, X), pt(3, 0.66 * Y, X), pt(4, Y, X), pt(5, Y, inward(6));
      count = 5, pt(6, Y, inward(13)), endAcross = inward(13);
    } else if (AnimIsOneOf(r, {"SLANT", "SLUGO"})) {
      // The slant closes on a third of the starting width, not on the middle. X = -12 gives M = -4
      // and across values -12, -10, -8, -6 and finally -4; floor takes -11.2 to -12.
      const double M = X / 3;
      pt(2, 0.15 * Y, AnimFloor(0.9 * (X - M) + M)), pt(3, 0.3 * Y, AnimFloor(0.75 * (X - M) + M));
      pt(4, 0.55 * Y, AnimFloor(0.5 * (X - M) + M)), pt(5, 0.75 * Y, AnimFloor(0.25 * (X - M) + M));
      count = 5, pt(7, Y, M), endAcross = M;
    } else {
      pt(2, 0.2 * Y, X), pt(3, 0.4 * Y, X), pt(4, 0.6 * Y, X), pt(5, 0.8 * Y, X);
      count = 5, pt(6, Y, X), endAcross = X;
    }
  };
  bool written = true;
  if (depth == "SHORT") {
    if (!shortRoute(route)) shortRoute("HITCH");
  } else if (AnimIsOneOf(depth, {"MEDIUM", "RBPASS", "WRPASS"})) {
    mediumRoute(route);
  } else if (AnimIsOneOf(depth, {"LONG", "FLEAFLKR"})) {
    longRoute(route);
  } else if (AnimIsOneOf(depth, {"BOMB", "HAILMARY"})) {
    const std::array<double, 5> share = {0.15, 0.32, 0.49, 0.66, 0.83};
    const bool fly = route == "FLY";
    for (int s = 2; s <= 6; ++s) {
      const double f = fly ? 1.0 : 1.0 - 0.2 * (s - 2);
      pt(s, share[static_cast<std::size_t>(s - 2)] * Y, f * X);
    }
    if (fly) {
      count = 6, pt(7, Y, X), endAcross = X;
    } else {
      count = 6, pt(9, Y, 0), endAcross = 0;
    }
  } else if (depth == "SECONDARY") {
    X += R(3) - R(3);
    count = R(2) + 3;
    pt(2, 0.3 * Y, X), pt(3, 0.6 * Y, X);
    for (int s = 4; s <= 19; ++s) pt(s, Y, X);
    endAcross = X;
  } else if (depth == "SCREEN") {
    double v = (X < -7 || X > 7) ? X : (X <= 0 ? -6 : 6);
    v = std::clamp(v, -15.0, 15.0);
    const double v4 = std::clamp(v > 0 ? v + 3 : v - 3, -15.0, 15.0);
    const double v5 = v4 >= 0 ? v4 + 2 : v4 - 2;
    count = 4, pt(2, Y - 7, X), pt(3, Y - 7, v), pt(4, Y - 4, v4), pt(5, Y, v5), endAcross = v5;
    // Two linemen lead the screen, 7 and 8 or 10 and 11 by the receiver's side. Their stage s is
    // built from his stage s + 1, already written above, plus a roll, which keeps them a step
    // ahead and on either side of him.
    const int a = X <= 0 ? 7 : 10;
    const int b = X <= 0 ? 8 : 11;
    for (int s = 2; s <= 4; ++s) {
      const std::array<int, 3> gain = {3 + R(6), 2 + R(5), R(3)};
      const double g = gain[static_cast<std::size_t>(s - 2)];
      AnimSet(D, s, a, AnimGet(D, s + 1, k) + g);
      AnimSet(A, s, a, AnimGet(A, s + 1, k) - R(3));
      AnimSet(D, s, b, AnimGet(D, s + 1, k) + g);
      AnimSet(A, s, b, AnimGet(A, s + 1, k) + R(3));
    }
  } else {
    written = false;
  }
  if (written) p.RouteEndAcross[static_cast<std::size_t>(k)] = endAcross;
  if (target) {
    p.TargetRouteStages = count;
    // On a pass play LastPathStage still holds the 2 that PlanPassPlayPaths stores before its
    // receiver loop, so a three-stage route gives 5. Storing it later would move the interception.
    if (in.PassResult == "I") p.InterceptionStage = count + p.LastPathStage;
  }
}

// Plans a run in steps that overwrite one another, so their order is part of the result. First
// come the ball holders and the stage count, then the carrier's points, the blockers, the
// hand-off, the releases and the cuts, and last the sideline clamp and the defenders, who need the
// finished carrier path. The tables must be cleared and stage 0 must hold the line-up before the
// call.
void PlanRunPlayPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  const auto U = [&] { return d.Real(); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  const std::string& call = in.call;
  const int yards = in.PlayYards;

  // 1, 2, 8: with no marker carrying the ball, marker 1 carries it throughout.
  int b = in.carrierMarker >= 1 && in.carrierMarker <= 11 ? in.carrierMarker : 1;
  if (call == "FAKERUN" || call == "FAKERUN-KICKER") b = 6;
  if (call == "FAKERUN-HOLDER") b = 1;
  p.CarrierSlot = b;
  for (int s = 1; s <= 30; ++s) AnimHolder(p, s, b);
  int snapper = 6;
  if (in.OffenseAlignment == 5 || in.OffenseAlignment == 7) snapper = 1;
  if (in.OffenseAlignment == 6) snapper = in.FormationRBCount + 1;
  AnimHolder(p, 1, snapper);
  AnimHolder(p, 2, snapper);
  // A kneel has holders only: no path, end stage or defender plan is written for it.
  if (call == "QBKNEEL") return;
  const int q = in.OffenseAlignment == 5 ? 1 : 6;

  // 4, 5.
  int start = 3;
  int L = 2;
  if (AnimIsOneOf(call,
                  {"DRAW", "DELAYDRAW", "SWEEP", "PITCH", "QUICK", "BOOTLEG", "ENDAROUND", "FAKEREVERSE", "STRETCH"})) {
    start = 4, L = 3;
  } else if (AnimIsOneOf(call, {"REVERSE", "DOUBLEREV"})) {
    start = 5, L = 3;
  } else if (call == "SCRAMBLE") {
    start = 6, L = 5;
  }
  p.RunStartStage = start;
  // About one stage for each 5 yards, and at least one, so that the division below also works for
  // losses. 12 yards give floor(2.4 + 0.5) = 2 stages of 6. A DIVE then has L = 2 + 2 + 1 = 5, and
  // its carrier stands at 0, 6 and 11 on stages 3 to 5.
  const int n = std::max(1, static_cast<int>(AnimFloor(yards / 5.0 + 0.5)));
  p.CarrierYardsPerStage = static_cast<double>(yards) / n;
  L = AnimCapStage(L + n + 1);
  // 6.
  if (R(4) + 4 < yards || yards >= in.YardsToGo) p.CrowdCueStages[1] = 4;
  if (R(20) + 25 < yards) p.CrowdCueStages[2] = L / 2.0;
  if (R(20) + 40 < yards) p.CrowdCueStages[3] = L - 2;
  if (in.OffenseSide == 1) p.CrowdCueStages = {};
  // 7.
  p.CarrierEndStage = L;
  // CarrierEndStage keeps the stage where the run itself ends; a fumble then adds stages for the
  // return, so 12 return yards add 1 + 2 = 3. AnimCapStage keeps the sum from passing
  // kLastPlannableStage.
  if (in.FumbleState != "N") L = AnimCapStage(L + 1 + static_cast<int>(AnimFloor(in.FumbleReturnYards / 5.0)));
  p.LastPathStage = L;
  // 9, 10.
  for (int s = start; s <= L; ++s) AnimSet(D, s, b, std::min(p.CarrierYardsPerStage * (s - start), yards - 1.0));
  AnimSet(D, L, b, yards - 1);
  // When the play reaches BallSpot the touchdown flag decides the last point. A touchdown of 20
  // yards from spot 20 would end at 19, so it moves to 20 plus a roll plus 2; without the flag the
  // carrier stops at 20.
  if (yards >= in.BallSpot) {
    if (!in.TouchdownFlag) {
      AnimSet(D, L, b, in.BallSpot);
    } else if (AnimGet(D, L, b) < in.BallSpot) {
      AnimSet(D, L, b, in.BallSpot + R(5) + 2);
    }
  }
  // 11.
  const double W = kPathSidelineLimit;
  double T = 0;
  bool negateRight = false;
  if (call == "SCRAMBLE") {
    T = R(5) - R(5);
    if (R(3) == 1) T += R(3) - R(3);
  } else if (call == "REVERSE") {
    T = AnimA0(in, b) >= 1 ? 14 : -14;
  } else if (AnimIsOneOf(call, {"ENDAROUND", "STATUE"})) {
    T = AnimA0(in, b) >= 1 ? 12 : -12;
  } else if (AnimIsOneOf(call, {"PITCH", "BOOTLEG"})) {
    T = -W * (0.35 + 0.15 * U()), negateRight = true;
  } else if (call == "QUICK") {
    T = -W * (0.30 + 0.10 * U()), negateRight = true;
  } else if (AnimIsOneOf(call, {"SWEEP", "FAKEREVERSE", "STRETCH"})) {
    T = -W * (0.25 + 0.15 * U()), negateRight = true;
  } else if (AnimIsOneOf(call, {"FAKERUN", "FAKERUN-KICKER", "FAKERUN-HOLDER"})) {
    T = -(R(2) + 8);
    if (R(2) == 1) T = -T;
  } else if (call == "DIVE") {
    T = R(3) - R(3);
  } else if (call == "OFFTACKLE") {
    T = -(R(2) + 4), negateRight = true;
  } else if (call == "TRAP") {
    T = -(R(3) + 3), negateRight = true;
  }
  if (negateRight && in.direction == "R") T = -T;
  if (call == "FAKEREVERSE") {
    p.FakeReverseMarker = in.FormationRBCount + (in.direction == "L" ? 2 : 1);
    const std::array<double, 5> across = {-7, -4, 0, 5, 11};
    const std::array<double, 8> down = {-7, -8, -8, -9, -9, -8, -7, -7};
    for (int s = 2; s <= 6; ++s) AnimSet(A, s, p.FakeReverseMarker, across[static_cast<std::size_t>(s - 2)]);
    for (int s = 1; s <= 8; ++s) AnimSet(D, s, p.FakeReverseMarker, down[static_cast<std::size_t>(s - 1)]);
  }
  // 12.
  if (in.PlayKind == 1 && in.OutOfBounds) T = T < 0 ? T - 1 : T + 1;
  // On a run of PlayKind 1 that leaves the field, T now has a definite sign, 0 having become 1.
  // ClampCarrierPathToField later chooses the sideline by that sign.
  p.CarrierAcrossTarget = T;
  // 13.
  const double D0 = AnimGet(D, 0, b);
  if (AnimIsOneOf(call, {"DIVE", "TRAP", "OVERTOP", "QBSNEAK"})) {
    AnimSet(D, 2, b, -3);
  } else if (call == "OFFTACKLE") {
    AnimSet(D, 2, b, -5);
  } else if (AnimIsOneOf(call, {"PITCH", "QUICK"})) {
    AnimSet(D, 2, b, D0 + 1), AnimSet(D, 3, b, D0 + 2), AnimSet(D, 4, b, D0 + 2);
  } else if (call == "SCRAMBLE") {
    const double v = -(R(2) + 6);
    AnimSet(D, 2, b, v), AnimSet(D, 3, b, v);
    AnimSet(D, 4, b, v + R(2) - R(2));
    AnimSet(D, 5, b, v + R(2) - R(2));
  } else if (AnimIsOneOf(call, {"SWEEP", "FAKEREVERSE", "STRETCH"})) {
    AnimSet(D, 2, b, D0 + 1), AnimSet(D, 3, b, D0 + 2);
  } else {
    AnimSet(D, 2, b, -6), AnimSet(D, 3, b, -6);
  }
  // 14.
  const double f = in.OutOfBounds ? 1.2 : 1;
  const auto fl = [](double x) { return std::floor(x); };
  // In bounds, T = 14 gives across values -11, -5, 0, 9 and 18 on stages 2 to 6: the carrier
  // starts on his own side and then crosses the field.
  if (call == "REVERSE") {
    AnimSet(A, 2, b, -fl(0.8 * T)), AnimSet(A, 3, b, -fl(0.4 * T)), AnimSet(A, 4, b, fl(0.01 * T));
    AnimSet(A, 5, b, fl(0.7 * T)), AnimSet(A, 6, b, fl(1.3 * T) * f);
  } else if (AnimIsOneOf(call, {"BOOTLEG", "ENDAROUND"})) {
    AnimSet(A, 2, b, -fl(0.3 * T)), AnimSet(A, 3, b, fl(0.5 * T)), AnimSet(A, 4, b, fl(0.9 * T));
    AnimSet(A, 5, b, fl(1.3 * T) * f);
  } else if (call == "PITCH") {
    AnimSet(A, 2, b, fl(0.3 * T)), AnimSet(A, 3, b, fl(0.7 * T)), AnimSet(A, 4, b, fl(T) * f);
  } else if (call == "SCRAMBLE") {
    AnimSet(A, 5, b, fl(0.7 * T)), AnimSet(A, 6, b, fl(T) * f);
  } else if (call == "SWEEP") {
    AnimSet(A, 2, b, fl(0.7 * T)), AnimSet(A, 3, b, fl(T) * f);
  } else {
    AnimSet(A, 2, b, fl(0.5 * T)), AnimSet(A, 3, b, fl(T) * f);
  }
  // 15.
  if (call == "SCRAMBLE") {
    for (int k = 1; k <= 5; ++k) PlanReceiverRoutes(in, p, k, d);
    // PlanReceiverRoutes has just set CarrierAcrossTarget to the same value. The cuts and the
    // sideline clamp below therefore work from the carrier's line-up spot instead of the drawn T.
    T = -AnimA0(in, b);
  }
  // 16.
  for (int k = 1; k <= 11; ++k) {
    const std::string cls = AnimClass(in, k, false);
    if (!(k >= 7 || cls == "TE" || (cls == "RB" && k != b))) continue;
    AnimSet(D, 2, k, 0);
    if (R(2) == 1) AnimSet(D, 2, k, R(2) - R(2));
    if (call == "SCRAMBLE") continue;
    // Each stage builds on the one before, which is why stage 2 is written first. On a gain the
    // forward roll is R(3) instead of R(2), and a longer gain makes the smaller backward roll R(1)
    // likelier, so blockers get further on better plays.
    for (int s = 3; s <= 7; ++s) {
      int a = 2;
      int bb = 2;
      if (yards > 0) {
        a = 3;
        bb = R(4) + R(7) < yards ? 1 : 2;
      }
      AnimSet(D, s, k, AnimGet(D, s - 1, k) + R(a) - R(bb));
    }
  }
  // 17.
  const std::array<double, 5> lineSpots = {-6, -3, 0, 3, 6};
  // This writes stage 0, so the line-up itself changes: the linemen stand 3 apart from -6 to 6,
  // give or take a roll. The off-tackle branch below reads these spots.
  for (int k = 7; k <= 11; ++k) {
    double v = lineSpots[static_cast<std::size_t>(k - 7)];
    if (R(3) < 3) v += R(2) - R(2);
    AnimSet(A, 0, k, v);
  }
  // 18.
  const auto gain = [&] { return R(7) < yards || R(5) == 1 || (yards > 10 && R(10) < 10); };
  const bool left = in.direction == "L";
  const bool right = in.direction == "R";
  if (AnimIsOneOf(call, {"SWEEP", "FAKEREVERSE", "STRETCH"}) && (left || right)) {
    for (int s = 2; s <= 6; ++s) {
      double down = -2;
      if (s == 4) down = R(4) - R(2);
      if (s == 5) down = R(7) - R(2);
      for (int g : {8, 10}) {
        double dn = down;
        if (s == 6) dn = (right && g == 8) ? R(4) - R(4) - R(2) : R(4) + R(4) - R(2);
        double ac = 0;
        if (left) {
          const std::array<double, 5> a8 = {-(R(2) + 5.0), -(R(3) + 8.0), -(R(4) + 9.0), -(R(4) + 8.0), -(R(4) + 8.0)};
          const std::array<double, 5> a10 = {-(R(2) + 2.0), -(R(3) + 4.0), -(R(3) + 7.0), -(R(4) + 5.0), -(R(4) + 5.0)};
          ac = (g == 8 ? a8 : a10)[static_cast<std::size_t>(s - 2)];
        } else {
          const std::array<double, 5> a8 = {4, 6, 8, R(4) + 6.0, R(4) + 5.0};
          const std::array<double, 5> a10 = {R(3) + 5.0, 9, R(4) + 9.0, R(4) + 8.0, R(4) + 8.0};
          ac = (g == 8 ? a8 : a10)[static_cast<std::size_t>(s - 2)];
        }
        AnimSet(D, s, g, dn);
        AnimSet(A, s, g, ac);
      }
    }
  } else if (call == "TRAP" && (left || right)) {
    const int guard = left ? 8 : 10;
    const int tackle = left ? 7 : 11;
    const double sign = left ? -1 : 1;
    for (int s = 2; s <= 6; ++s) {
      double down = -2;
      if (s == 4) down = R(4) - R(2);
      if (s == 5) down = R(7) - R(2);
      if (s == 6) down = R(4) + R(4) - R(2);
      const std::array<double, 5> g = {R(2) + 5.0, R(3) + 8.0, R(4) + 9.0, R(4) + 8.0, R(4) + 8.0};
      const std::array<double, 5> t = {-2, -1, 1, 1, 1};
      AnimSet(D, s, guard, down), AnimSet(A, s, guard, sign * g[static_cast<std::size_t>(s - 2)]);
      AnimSet(D, s, tackle, down), AnimSet(A, s, tackle, -sign * t[static_cast<std::size_t>(s - 2)]);
    }
  } else if (call == "OFFTACKLE" && (left || right)) {
    // The line slides against the run: for direction "L" the across values grow. A high rating can
    // add 1 more at each of the two stages, as the test is rolled afresh each time.
    const double sign = left ? 1 : -1;
    for (int k = 7; k <= 11; ++k) {
      const int rating = in.runBlock[static_cast<std::size_t>(k)];
      double a2 = AnimGet(A, 0, k) + sign * (R(2) - 1);
      if (R(2) == 1 && rating >= R(5) + 5) a2 += sign;
      AnimSet(A, 2, k, a2);
      double a3 = a2 + sign * (R(3) - 1);
      if (R(2) == 1 && rating >= R(5) + 5) a3 += sign;
      AnimSet(A, 3, k, a3);
    }
    if (gain()) {
      const int k = left ? 7 : 11;
      AnimSet(A, 3, k, AnimGet(A, 3, k) + sign * R(2));
    }
  } else if (AnimIsOneOf(call, {"DRAW", "DELAYDRAW"})) {
    for (int k = 7; k <= 11; ++k) {
      double v = -3;
      if (R(3) == 1) v = -3 - R(2);
      if (k == 7 || k == 11) v = -4 - R(2);
      if (k == 8 || k == 10) v = -3 - R(2);
      AnimSet(D, 2, k, v);
      for (int s = 3; s <= 5; ++s) AnimSet(D, s, k, AnimGet(D, s - 1, k) + R(2) - R(2));
    }
    if (gain()) {
      AnimSet(A, 2, 9, -R(3)), AnimSet(A, 2, 8, -2 - R(2)), AnimSet(A, 2, 10, 2 + R(2));
      AnimSet(A, 2, 7, -R(3) - 5), AnimSet(A, 2, 11, R(3) + 5);
    }
  } else if (call == "DIVE") {
    if (gain()) {
      double c = -R(3);
      if (R(2) == 1) c = R(3);
      AnimSet(A, 2, 9, c), AnimSet(A, 2, 8, -3 - R(4)), AnimSet(A, 2, 10, 3 + R(4));
      AnimSet(A, 2, 7, -R(3) - 5), AnimSet(A, 2, 11, R(3) + 5);
    }
  } else if (call == "SCRAMBLE") {
    for (int k = 7; k <= 11; ++k) {
      const double base = (k == 7 || k == 11) ? -7 : (k == 9 ? -3 : -5);
      const double v = base - U();
      for (int s = 2; s <= 5; ++s) AnimSet(D, s, k, v);
    }
  }
  // 19.
  int push = 0;
  if (yards > 10) {
    push = 2;
  } else if (R(5) < yards) {
    push = 1;
  }
  if (push > 0 && !AnimIsOneOf(call, {"DRAW", "DELAYDRAW", "SCRAMBLE", "FAKEREVERSE"})) {
    // Rewrites the linemen's depths from stage 3 to 30, replacing those of the blocking steps
    // above, while their across values stay. Each stage adds to the one before, so stage 2 must
    // already be set.
    for (int s = 3; s <= 30; ++s)
      for (int k = 7; k <= 11; ++k) AnimSet(D, s, k, AnimGet(D, s - 1, k) + R(push));
  }
  // 20.
  AnimSet(D, 1, q, -4);
  if (b != q) {
    if (call == "QUICK") {
      AnimSet(D, 2, q, -2);
    } else if (AnimIsOneOf(call, {"PITCH", "BOOTLEG"})) {
      AnimSet(D, 2, q, -4);
    } else if (AnimIsOneOf(call, {"OFFTACKLE", "SWEEP", "FAKEREVERSE", "STRETCH"})) {
      AnimSet(D, 2, q, AnimGet(D, 0, q) - 1);
    } else if (call == "QBSNEAK") {
      AnimSet(D, 2, q, -1);
    } else if (!AnimIsOneOf(call, {"DIVE", "OVERTOP", "TRAP"})) {
      AnimSet(D, 2, q, -6);
    }
    if (!AnimIsOneOf(call, {"PITCH", "QUICK"})) AnimSet(D, 3, q, -6);
    if (AnimIsOneOf(call, {"PITCH", "QUICK", "SWEEP", "FAKEREVERSE", "STRETCH"})) {
      AnimSet(A, 2, q, left ? -2 : 2);
      if (AnimIsOneOf(call, {"PITCH", "QUICK"})) {
        // A pitch travels through the air, so stage 3 is marked in flight and q keeps his
        // distance. In the other branch q takes the carrier's stage 2 point for the hand-off,
        // which needs steps 13 and 14 to have written it.
        AnimFlight(p, 3);
      } else {
        AnimSet(A, 2, q, AnimGet(A, 2, b));
        AnimSet(D, 2, q, AnimGet(D, 2, b));
      }
    }
    if (AnimIsOneOf(call, {"DIVE", "TRAP", "OFFTACKLE", "SWEEP", "DRAW", "DELAYDRAW", "FAKEREVERSE", "STRETCH"}))
      AnimSet(A, 2, q, AnimGet(A, 2, b));
  }
  // 21: a release starts from stage 1, which no plan of this play has written.
  if (call != "SCRAMBLE") {
    for (int k = 1; k <= 5; ++k) {
      if (k == b || k == p.FakeReverseMarker) continue;
      const std::string cls = AnimClass(in, k, false);
      const bool back = AnimIsOneOf(cls, {"TE", "HB", "RB"});
      if (!back && cls != "WR") continue;
      if (AnimUnset(AnimGet(D, 1, k))) AnimSet(D, 1, k, 0);
      for (int s = 2; s <= 9; ++s) {
        double g = 1;
        // A WR gains 4 a stage, or 3 once s passes a roll taken afresh each time; the others gain
        // 1. Across values scatter round the line-up spot and do not accumulate. These rows
        // replace earlier blocking depths of the same markers on stages 2 to 9.
        if (!back) g = s > R(2) + 3 ? 3 : 4;
        AnimSet(D, s, k, AnimGet(D, s - 1, k) + g);
        AnimSet(A, s, k, -AnimA0(in, k) + R(3) - R(3));
      }
    }
  }
  // 22.
  double x = 0;
  int lastCut = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // lastCut moves only when a cut is made; until then it is 0, so an attempt looks at the
    // earliest stages. A cut needs a stage no later than L, a roll of 1 and a carrier at least 1
    // yard downfield.
    const int s = attempt == 0 ? start + R(2) : lastCut + R(2);
    if (!(s <= L && R(2) == 1 && AnimGet(D, s, b) >= 1)) continue;
    if (T > 0) x = T + 8 * U();
    if (T < 0) x = T - 8 * U();
    if (R(3) == 1 && std::fabs(T) <= R(4)) x = 6 * U() - 6 * U();
    if (R(3) == 1 && std::fabs(T) <= R(2)) x = -4 * U() * U();
    if (R(3) == 1) x += 3 * U() - 3 * U();
    x = std::clamp(x, -17.0, 17.0);
    AnimSet(A, s, b, x);
    lastCut = s;
  }
  // 23.
  if (call == "REVERSE") {
    // The ball changes hands twice: marker 1 meets marker 6 at stage 2, holds the ball at stage 3
    // and meets the carrier there. From stage 4 on, the holder loop at the top has already named
    // the carrier.
    AnimSet(A, 2, 1, AnimGet(A, 2, 6)), AnimSet(D, 2, 1, AnimGet(D, 2, 6));
    AnimHolder(p, 3, 1);
    AnimSet(A, 3, 1, AnimGet(A, 3, b)), AnimSet(D, 3, 1, AnimGet(D, 3, b));
  }
  // 24, 25, 26.
  if (in.OutOfBounds) ClampCarrierPathToField(p, T);
  if (in.FumbleState != "N") p.FumbleStage = std::max(2, L);
  // Comes last because the defenders aim at the carrier's final points, including the sideline
  // clamp just above.
  PlanDefenderPaths(in, p, d);
}

// Plans a pass: the drop and pocket, the receivers, the throw and, after a catch, the run; then
// the defenders and, on top of them, the interception and the deflection. L grows along the way
// and is stored in LastPathStage before another planner reads it. A spike leaves p untouched. As
// for a run, the tables must be cleared first and stage 0 must hold the line-up.
void PlanPassPlayPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  if (in.call == "SPIKE") return;
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  const auto U = [&] { return d.Real(); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  PathTable& DD = p.PathDownfieldDefense;
  PathTable& DA = p.PathAcrossDefense;
  // 1: without a marker for the target, marker 1 is the target.
  const int b = in.carrierMarker >= 1 && in.carrierMarker <= 11 ? in.carrierMarker : 1;
  p.CarrierSlot = b;
  p.SnapTargetMarker = in.snapTargetMarker;
  const int q = in.OffenseAlignment == 5 ? 1 : 6;
  // 2.
  int L = 2;
  double drop = 0;
  double pocket = 0;
  if (in.PassResult == "K" && in.PlayYards >= -5) {
    drop = -(R(2) + 4), pocket = 1 - R(2);
  } else if (in.PassResult == "K" && in.PlayYards < -8) {
    drop = -(R(4) + 7), pocket = -(R(2) + 1);
  } else {
    drop = -(R(2) + 6), pocket = -R(2);
  }
  if (in.call == "SCREEN") pocket = 0, drop = -9;
  AnimSet(D, 2, q, drop);
  AnimHolder(p, 2, q);
  for (int k = 7; k <= 11; ++k) {
    // Gives the pocket its curve: with pocket = -1 the middle marker stands at -1, his neighbours
    // at -3 and the outer two at -5, each less a draw.
    const double base = (k == 7 || k == 11) ? 4 : (k == 9 ? 0 : 2);
    AnimSet(D, 2, k, pocket - base - U());
  }
  // 3, 4, 5: the list of left-handed passers ships empty.
  if (in.RolloutOption) {
    const double w = R(3) + 6;
    const std::array<double, 5> v = {w - 3, w - 1, w + 1, w + 1, w + 1};
    for (int s = 2; s <= 6; ++s) AnimSet(A, s, q, v[static_cast<std::size_t>(s - 2)]);
  } else {
    bool drift = in.PasserOnTheRun;
    if (!drift && R(5) == 1 && R(10) + 10 < in.PassDepth) drift = true;
    if (drift) {
      const double v = in.PasserOnTheRun ? R(2) + 2 : R(2);
      const std::array<double, 4> a = {v - 1, v + 1, v + 1, v + 1};
      for (int s = 3; s <= 6; ++s) AnimSet(A, s, q, a[static_cast<std::size_t>(s - 3)]);
    }
  }
  if (in.PasserOnTheRun) {
    for (int s = 3; s <= 6; ++s)
      if (!AnimUnset(AnimGet(A, s, q))) AnimSet(A, s, q, AnimGet(A, s, q) + 1 + R(3));
  }
  // 6.
  p.LastPathStage = L;
  const bool trick = in.passerMarker >= 1 && in.passerMarker <= 5;
  for (int k = 1; k <= 5; ++k) {
    if (k == 1 && in.OffenseAlignment == 5) continue;
    const std::string label = AnimClass(in, k, false);
    // Backs and tight ends stay in unless the throw, or the call at the snap, is meant for them. A
    // blocker gets at most a stage 2 point here; the fill step in PlanDefenderPaths carries it on
    // to the last stage.
    bool blocks = (label == "RB" || label == "TE") && k != b && k != p.SnapTargetMarker;
    if (trick && k == in.passerMarker) blocks = true;
    if (k == 1 && in.callAtSnap == "FLEAFLKR") blocks = true;
    if (!blocks) {
      PlanReceiverRoutes(in, p, k, d);
      continue;
    }
    if (label == "TE") {
      AnimSet(D, 2, k, -R(2));
      AnimSet(A, 2, k, -AnimA0(in, k) + R(2) - R(2));
    } else if (label == "RB" && in.callAtSnap != "FLEAFLKR") {
      AnimSet(D, 2, k, -R(3));
      AnimSet(A, 2, k, -AnimA0(in, k) + R(2) - R(2));
    }
  }
  // 7, 8.
  const bool backAtOne = in.offenseClass[1] == "RB";
  if (backAtOne && (in.callAtSnap == "FLEAFLKR")) {
    AnimSet(D, 2, 1, -3), AnimSet(A, 2, 1, 0), AnimSet(D, 3, 1, 0), AnimSet(A, 3, 1, 0);
    AnimHolder(p, 3, 1);
    AnimFlight(p, 3);
    AnimHolder(p, 4, q);
    // The target's route is now added to 4 instead of 2, so a five-stage route ends at 4 + 5 - 1 =
    // 8 instead of 6.
    L = 4;
  }
  // 9: a target without route points throws at the end of the drop.
  L = AnimCapStage(L + std::max(1, p.TargetRouteStages) - 1);
  // 10.
  for (int s = 1; s <= L; ++s) AnimHolder(p, s, q);
  // Must follow the loop that names q as holder up to L, because it takes the stages from 3 on for
  // the marker who throws. He stands 6 behind his line-up depth on stages 2 to 4.
  if (trick) {
    AnimFlight(p, 3);
    const int m = in.passerMarker;
    p.PasserMarker = m;
    for (int s = 3; s <= L; ++s) AnimHolder(p, s, m);
    for (int s = 2; s <= 4; ++s) {
      AnimSet(D, s, m, AnimGet(D, 0, m) - 6);
      AnimSet(A, s, m, -AnimA0(in, m));
    }
  }
  // 11, 12.
  const bool sack = in.PassResult == "K";
  // The throw is marked at L and arrives a stage later. On an ordinary pass a short hitch has 2
  // route stages, so L = 2 + 2 - 1 = 3 and the catch is at 4. A sack has no flight and no change
  // of holder.
  if (!sack) {
    AnimFlight(p, L);
    AnimHolder(p, L, b);
  }
  p.CatchStage = L + 1;
  AnimSet(D, p.CatchStage, b, in.PassDepth);
  if (in.PassResult == "C") {
    AnimHolder(p, p.CatchStage - 1, b);
    AnimHolder(p, p.CatchStage, b);
    // 13.
    const double y = in.PlayYards - in.PassDepth;
    // Yards after the catch are cut into n equal steps. 12 yards give per = 5, n = 1 + 2 = 3 and
    // then per = 4. No gain or a loss leaves n at 0, which also avoids dividing by zero.
    double per = y < 5 ? y : 5;
    const int n = per > 0 ? 1 + static_cast<int>(AnimFloor(y / per)) : 0;
    if (in.PassDepth < in.PlayYards && n > 0) per = y / n;
    p.CarrierYardsPerStage = per;
    double prev = in.PassDepth;
    double e = p.RouteEndAcross[static_cast<std::size_t>(b)];
    if (n > 0) {
      for (int j = 1; j <= n + 1; ++j) {
        const int s = L + 1 + j;
        AnimHolder(p, s, b);
        double v = in.PassDepth + j * per;
        // The extra stage at j = n + 1 would overshoot the play, so it is held at PlayYards - 1,
        // and the maximum with prev keeps the carrier from stepping back.
        if (v > in.PlayYards) v = in.PlayYards - 1;
        v = std::max(v, prev);
        AnimSet(D, s, b, v);
        prev = v;
        if (s <= L + n + 1 && R(3) == 1) {
          double m = 0;
          if (e > R(15) + 1) {
            m = -3 * U();
          } else if (e < -(R(15) + 1)) {
            m = 3 * U();
          } else {
            m = 3 * U() + 3 * U();
          }
          if (R(4) == 1 && std::fabs(e) <= 12) m = 3 * U() + 3 * U();
          if (R(3) == 1) m += 3 * U() - 3 * U();
          AnimSet(A, s, b, e + m);
          e += m;
        }
      }
    }
    p.RouteEndAcross[static_cast<std::size_t>(b)] = e;
    L = AnimCapStage(L + n + 1);
    AnimSet(D, L, b, in.PlayYards - 1);
    if (in.PlayYards >= in.BallSpot) {
      const double end = in.TouchdownFlag ? in.BallSpot + R(7) + 2 : in.BallSpot;
      AnimSet(D, L, b, std::max(end, prev));
    }
  }
  p.LastPathStage = L;
  // 14.
  for (int s = 2; s <= L; ++s) {
    const double v = AnimGet(A, s, q);
    AnimSet(A, s, q, (AnimUnset(v) ? 0 : v) + R(2) - R(2));
  }
  // 15.
  if (sack) {
    AnimSet(D, L - 1, q, in.PlayYards + R(2) - R(2));
    AnimSet(D, L, q, in.PlayYards);
  }
  // 16, 17, 18.
  if (in.OutOfBounds) {
    p.CarrierAcrossTarget = -AnimA0(in, b);
    ClampCarrierPathToField(p, p.CarrierAcrossTarget);
  }
  if (in.FumbleState != "N") {
    p.FumbleStage = std::max(2, L);
    if (in.PassResult == "C") p.CarrierEndStage = L;
  }
  PlanDefenderPaths(in, p, d);
  // PlanDefenderPaths may shorten LastPathStage on a sack, so L is read back.
  L = p.LastPathStage;
  // 19.
  const int I = p.InterceptorMarker;
  if (in.PassResult == "I" && I >= 1 && I <= 11) {
    const double ID = in.InterceptionDepth;
    const double IR = in.InterceptionReturnYards;
    // The interceptor has to reach ID at L without a jump, so his earlier points are held within 5
    // yards a stage of it. ID = 20 allows 15 to 25 at L - 1 and 10 to 30 at L - 2.
    for (int back = 1; back <= 3; ++back) {
      const double v = AnimGet(DD, L - back, I);
      if (!AnimUnset(v)) AnimSet(DD, L - back, I, std::clamp(v, ID - 5 * back, ID + 5 * back));
    }
    AnimSet(DD, L, I, ID);
    // An unset target's point takes his last one.
    const auto targetAcross = [&](int s) {
      double v = AnimGet(A, s, b);
      if (AnimUnset(v)) v = p.RouteEndAcross[static_cast<std::size_t>(b)];
      return v;
    };
    AnimSet(DA, L - 1, I, targetAcross(L - 1) + R(3) - R(3));
    AnimSet(DA, L, I, targetAcross(L) + R(3) - R(3));
    const double t = AnimA0(in, b);
    const std::string& route = in.route;
    // For the routes listed, the spot just taken from the target is replaced by one chosen from
    // his line-up; t has the opposite sign to the table, hence negative values for t >= 0. A route
    // in neither list, such as SLANT, keeps the target's spot.
    if (AnimIsOneOf(route, {"OUT", "FLAT", "SCREEN", "FLY"})) {
      if (t >= 0) {
        AnimSet(DA, L - 1, I, -6 - R(5)), AnimSet(DA, L, I, -8 - R(5));
      } else {
        AnimSet(DA, L - 1, I, R(5) + 6), AnimSet(DA, L, I, R(5) + 8);
      }
    } else if (AnimIsOneOf(route, {"HITCH", "CROSS", "POST", "SEAM", "ISOLATE", "QUICK"})) {
      if (t >= 10) {
        AnimSet(DA, L - 1, I, -9 - R(5)), AnimSet(DA, L, I, -11 - R(5));
      } else if (t >= 5) {
        AnimSet(DA, L - 1, I, -3 - R(5)), AnimSet(DA, L, I, -3 - R(5));
      } else if (t >= 0) {
        AnimSet(DA, L - 1, I, -R(5)), AnimSet(DA, L, I, -R(3));
      } else if (t > -5) {
        AnimSet(DA, L - 1, I, R(5)), AnimSet(DA, L, I, R(5));
      } else if (t > -10) {
        AnimSet(DA, L - 1, I, R(5) + 3), AnimSet(DA, L, I, R(5) + 3);
      } else {
        AnimSet(DA, L - 1, I, R(5) + 9), AnimSet(DA, L, I, R(5) + 11);
      }
    }
    AnimHolder(p, L, I);
    // One stage for each full 7 yards of return, and at least one for a positive return. IR = 20
    // gives r = 2 and a depth of ID - 14 before the final adjustment. On returns over 10, left is
    // kept at 5 or more, so no step is shorter than that.
    int r = static_cast<int>(AnimFloor(IR / 7));
    if (IR > 0) r = std::max(r, 1);
    double left = IR;
    for (int j = 0; j < r && L < kLastPlannableStage; ++j) {
      double step = std::min(7.0, left);
      left -= step;
      if (IR > 10 && left < 5) left = 5;
      ++L;
      AnimHolder(p, L, I);
      AnimSet(DD, L, I, AnimGet(DD, L - 1, I) - step);
    }
    for (int s = 3; s <= L; ++s)
      if (AnimUnset(AnimGet(DA, s, I))) AnimSet(DA, s, I, AnimGet(DA, s - 1, I));
    AnimSet(DD, L, I, in.TouchdownFlag ? AnimGet(DD, L, I) - R(7) : AnimGet(DD, L, I) + 3);
    int e1 = 0;
    if (std::fabs(ID - IR) <= 5 && in.PassDepth <= 10) e1 = R(11);
    int e2 = b;
    if (ID < R(10) + 5 && IR < R(10) + 5 && R(2) == 1) e2 = R(11);
    if ((R(10) < 10 && R(10) + 10 < ID) || IR < R(5) + 3) e2 = b;
    for (int chaser : {e1, e2}) {
      if (chaser == 0) continue;
      for (int t2 = 9; t2 >= 1; --t2) {
        if (t2 >= r) continue;
        const int s = L - t2 - 1;
        // Midway between the interceptor's points at s and s - 1, so the chaser trails him by half
        // a stage. With r below 2 there are no such stages, and the chaser gets just his final
        // point.
        AnimSet(D, s, chaser, (AnimGet(DD, s, I) + AnimGet(DD, s - 1, I)) / 2);
        AnimSet(A, s, chaser, (AnimGet(DA, s, I) + AnimGet(DA, s - 1, I)) / 2);
      }
      AnimSet(D, L, chaser, in.TouchdownFlag ? AnimGet(DD, L, I) - R(3) - R(3) : AnimGet(DD, L, I));
      AnimSet(A, L, chaser, AnimGet(DA, L, I));
    }
    p.LastPathStage = L;
  }
  // 20.
  if (p.DeflectorMarker > 0) {
    for (int s = std::min(static_cast<int>(in.lines.size()), L); s >= 2; --s) {
      if (p.BallInFlightByStage[static_cast<std::size_t>(s)] != 1) continue;
      p.DeflectionStage = s;
      AnimSet(DD, s, p.DeflectorMarker, in.PassDepth - 1);
      AnimSet(DA, s, p.DeflectorMarker, AnimGet(A, s, b));
    }
  }
}

// Answers the offence's plan with paths for the eleven defenders. TacklerMarker and
// RecovererMarker are read but not assigned here, so p must already hold them. The function also
// changes the offence: it fills unset points, pulls back depths far beyond BallSpot and, on a
// sack, makes marker 6 the carrier and may shorten the path.
void PlanDefenderPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& d) {
  const auto R = [&](int n) { return d.Roll(static_cast<std::int16_t>(n)); };
  const auto U = [&] { return d.Real(); };
  PathTable& D = p.PathDownfieldOffense;
  PathTable& A = p.PathAcrossOffense;
  PathTable& DD = p.PathDownfieldDefense;
  PathTable& DA = p.PathAcrossDefense;
  const bool sack = in.PassResult == "K";
  const bool pass = in.PlayKind == 2 || in.PlayKind == 62;
  // 1.
  if (sack) {
    p.CarrierSlot = 6;
    if (p.LastPathStage > 4) p.LastPathStage = static_cast<int>(std::lround(0.8 * p.LastPathStage));
  }
  int& L = p.LastPathStage;
  std::array<int, 5>& conv = p.ConvergingMarkers;
  // 2.
  if (in.hurrierMarker > 0) conv[1] = in.hurrierMarker;
  if (in.secondRusherMarker > 0) conv[2] = in.secondRusherMarker;
  // 3.
  if (in.PlayKind > 1 && in.PassDepth >= R(10) + 5)
    for (int j = 1; j <= 4; ++j)
      if (conv[static_cast<std::size_t>(j)] <= in.FormationDLCount) conv[static_cast<std::size_t>(j)] = 0;
  if (in.PlayKind == 2 && in.PlayYards - in.PassDepth < 3) conv = {};
  if ((in.PlayKind == 2 || in.PlayKind == 62) && R(20) + 20 < in.PlayYards) conv = {};
  if (in.PassResult == "I" || in.PassResult == "X") conv = {};
  if (in.PlayKind < 3 || R(5) == 1)
    for (int j = 1; j <= 4; ++j)
      if (R(5) == 1) conv[static_cast<std::size_t>(j)] = 0;
  // 4.
  for (int k = 1; k <= 6; ++k) {
    // Running from L down, each gap is filled from the nearest earlier point. With points at 2 and
    // 5 and L = 6, stage 6 copies 5, and stages 4 and 3 copy 2. The test back < s stops short of
    // stage 0, so a row without points stays unset.
    for (int s = L; s >= 2; --s) {
      if (AnimGet(D, s, k) > in.BallSpot + 5) AnimSet(D, s, k, in.BallSpot + R(4) + 3);
      for (PathTable* t : {&A, &D}) {
        const int reach = t == &A ? 29 : 39;
        for (int back = 1; back <= reach && back < s && AnimUnset(AnimGet(*t, s, k)); ++back)
          AnimSet(*t, s, k, AnimGet(*t, s - back, k));
      }
    }
  }
  // 5.
  for (int k = 1; k <= 11; ++k) {
    // Stage 0 depth counts with the opposite sign: -5 there becomes 7 here. TIGHT or SHORT
    // coverage makes that 5 and LOOSE 9, while a lineman's depth is drawn afresh.
    AnimSet(DD, 2, k, 2 - AnimGet(DD, 0, k));
    AnimSet(DA, 2, k, AnimGet(DA, 0, k));
    const std::string pos = in.defensePosition[static_cast<std::size_t>(k)];
    if (AnimIsOneOf(pos, {"DE", "DT", "DL"})) {
      AnimSet(DD, 2, k, R(2) - 1);
    } else if (AnimIsOneOf(in.coverageDepth, {"TIGHT", "SHORT"})) {
      AnimSet(DD, 2, k, AnimGet(DD, 2, k) - 2);
    } else if (in.coverageDepth == "LOOSE") {
      AnimSet(DD, 2, k, AnimGet(DD, 2, k) + 2);
    }
  }
  // 6, 7: blitzers step in and the two outside linemen widen, twice over.
  const auto deeper = [&](int k, int more) {
    // Lowers the depth; a result still at 0 or above is replaced by -R(2), so a blitzer standing 7
    // deep crosses the line at once. The second round lowers him further from there.
    double v = AnimGet(DD, 2, k) - (1 + R(more));
    if (v >= 0) v = -R(2);
    if (sack && k == p.TacklerMarker && v > -2) v -= 2;
    AnimSet(DD, 2, k, v);
  };
  for (int pass2 = 0; pass2 < 2; ++pass2) {
    for (int k = 1; k <= 11; ++k) {
      if (!in.defenseBlitzes[static_cast<std::size_t>(k)]) continue;
      double a = AnimGet(DA, 2, k);
      if (a < -13) {
        a += 3 + R(3);
      } else if (a < -6) {
        a += 1 + R(2);
      } else if (a > 13) {
        a -= 3 + R(3);
      } else if (a > 6) {
        a -= 1 + R(2);
      } else {
        a = a - R(2) + R(2);
      }
      AnimSet(DA, 2, k, a);
      deeper(k, 4);
    }
  }
  for (int pass2 = 0; pass2 < 2; ++pass2) {
    for (int k = 1; k <= 2; ++k) {
      double a = AnimGet(DA, 2, k);
      if (a < -6) {
        a -= U();
      } else if (a > 6) {
        a += U();
      } else {
        a = a - R(2) + R(2);
      }
      AnimSet(DA, 2, k, a);
      deeper(k, 2);
    }
  }
  // 8.
  if (!in.PassResult.empty()) {
    for (int k = 1; k <= 11; ++k) {
      if (!AnimIsOneOf(in.defenseSlotLabel[static_cast<std::size_t>(k)], {"DL", "DT", "DE", "DE-LB"})) continue;
      const int rush = in.passRush[static_cast<std::size_t>(k)];
      const auto push = [&](bool screen) {
        int n = R(2);
        if (R(2) == 1 && R(2) < rush) ++n;
        if (screen && in.callAtSnap == "SCREEN") n += R(2);
        return n;
      };
      AnimSet(DD, 3, k, AnimGet(DD, 2, k) - R(push(true)));
      AnimSet(DD, 3, k, AnimGet(DD, 3, k) - (R(push(false)) + 1));
      if ((in.rushPressure || in.PassResult == "R") && R(3) <= 2) {
        double v = AnimGet(DD, 3, k) - R(2);
        if (rush >= R(5)) v -= 1;
        AnimSet(DD, 3, k, v);
      }
    }
    // 9.
    for (int s5 = 1; s5 <= 5; ++s5) {
      const int d = in.coverMarker[static_cast<std::size_t>(s5)];
      if (d < 1 || d > 11 || in.defenseBlitzes[static_cast<std::size_t>(d)]) continue;
      for (int t = 2; t <= p.CatchStage; ++t) {
        const double od = AnimGet(D, t, s5);
        const double oa = AnimGet(A, t, s5);
        if (AnimUnset(od) || AnimUnset(oa) || od <= 0) continue;
        AnimSet(DA, t, d, oa);
        // By default the cover man stands beyond his receiver. A play that gains more than the
        // pass depth, or a roll, puts him 2 to 4 yards short instead: with od = 10, at 8, 7 or 6.
        // Receiver points filled in step 4 are read here.
        double v = od + 2 + R(2);
        if (in.PassDepth < in.PlayYards || R(3) == 1 || (R(2) == 1 && R(5) + 7 < in.PassDepth)) {
          v = od - 2;
          if (in.PlayYards - in.PassDepth > 2 || R(3) == 1) v -= 1;
          if (in.PlayYards - in.PassDepth > 4 || R(3) == 1) v -= 1;
        }
        AnimSet(DD, t, d, v);
      }
    }
  }
  // 10.
  if (p.TackleStage == 0) p.TackleStage = L;
  // The number of interpolation steps, later held to at least 1 because the loop below divides by
  // it. After a catch both the start and the count are taken from CatchStage instead.
  int n = L - p.PursuitStartStage + 1;
  if (in.PlayKind == 2 && in.PassResult == "C") {
    p.PursuitStartStage = p.CatchStage;
    n = std::max(1, L - p.CatchStage - 1);
  }
  if (p.PursuitStartStage < 2) p.PursuitStartStage = 2;
  n = std::max(n, 1);
  // 11.
  const int c = p.CarrierSlot;
  const double cd = AnimGet(D, p.TackleStage, c);
  const double ca = AnimGet(A, p.TackleStage, c);
  for (int k = 1; k <= 11; ++k) {
    if (sack && k != p.TacklerMarker) continue;
    double bd = AnimGet(DD, 2, k);
    double ba = AnimGet(DA, 2, k);
    if (in.PlayKind == 2) {
      // On a pass the pursuit starts from the defender's latest point past the line, so that it
      // does not send him back from his coverage to stage 2.
      for (int s = 20; s >= 3; --s) {
        if (AnimGet(DD, s, k) > 0) {
          bd = AnimGet(DD, s, k), ba = AnimGet(DA, s, k);
          break;
        }
      }
    }
    const double g = pass ? in.PlayYards - in.PassDepth : in.PlayYards;
    // The share of the way to the carrier's spot at the tackle stage: 0 keeps the defender at his
    // base, 1 brings him there. With f = 0.25, a base depth of 12 and the carrier at 4, he ends at
    // 0.25 * 4 + 0.75 * 12 = 10. Later tests override or scale earlier results, so their order
    // sets the priority.
    double f = 0.2 + 0.1 * U();
    const int dl = in.FormationDLCount;
    if (k <= dl && in.PlayKind == 1 && R(7) + 2 >= in.PlayYards) {
      f = 0.2 + 0.2 * U();
    } else if (k > dl && k <= dl + in.FormationLBCount && in.PlayKind == 1 && R(7) + 5 >= in.PlayYards) {
      f = 0.3 + 0.2 * U();
    } else if (k > dl + in.FormationLBCount && g >= R(5) + 10) {
      f = 0.5 + 0.2 * U();
    }
    if (in.PlayKind == 2 && ((in.PassResult == "C" && in.PlayYards < in.PassDepth + R(4) + 4) || sack)) f = 0;
    if (k == p.TacklerMarker) {
      f = in.TouchdownFlag && in.FumbleState == "N" ? 0.9 + 0.05 * U() : 1;
    } else if (std::find(conv.begin() + 1, conv.end(), k) != conv.end()) {
      f = 0.6 + 0.3 * U();
      if (R(20) + 5 < in.PlayYards && R(10) < 7) f *= 0.5 + 0.5 * U();
      if (R(20) + 15 < in.PlayYards && R(10) < 9) f *= 0.5 + 0.5 * U();
      if (in.TouchdownFlag && R(10) < in.PlayYards) f = std::min(f, 0.8);
    }
    if (in.FumbleState == "D" && k == p.RecovererMarker) f = 1;
    if (in.PlayKind == 2 && !sack && in.PlayYards < in.PassDepth + R(2) + 2 && f < 0.5) f = 0;
    // With an unset mark at either end the interpolation would yield false positions, so such a
    // defender keeps the points he has.
    if (AnimUnset(cd) || AnimUnset(ca) || AnimUnset(bd) || AnimUnset(ba)) continue;
    const double td = f * cd + (1 - f) * bd;
    const double ta = f * ca + (1 - f) * ba;
    for (int i = 1; i <= n; ++i) {
      const int s = p.PursuitStartStage + i;
      double v = bd + (td - bd) * i / n;
      if (k == p.TacklerMarker && pass && in.PassDepth + 7 < in.PlayYards && i < n) {
        const double carrier = AnimGet(D, s, c);
        if (!AnimUnset(carrier) && v >= carrier) v = carrier - R(2);
      }
      AnimSet(DD, s, k, v);
      AnimSet(DA, s, k, ba + (ta - ba) * i / n);
    }
  }
  // 12.
  const int t = p.TacklerMarker;
  if (t > 0 && !in.TouchdownFlag && !AnimUnset(ca)) {
    AnimSet(DA, p.TackleStage, t, ca + (R(2) == 1 ? -0.3 : 0.3));
    double down = in.PlayYards - 2.5;
    if (in.PlayKind == 1) {
      // 12 - FormationDBCount is the marker of the first defensive back: with 4 of them, markers 8
      // to 11 get the wider limit. On a short run the tackler stands half a yard beyond the end of
      // the play, otherwise 2.5 yards short of it.
      if (in.PlayYards < R(10) || (t >= 12 - in.FormationDBCount && in.PlayYards < R(10) + 5))
        down = in.PlayYards + 0.5;
    } else if (pass && in.PlayYards - in.PassDepth < R(5)) {
      down = in.PlayYards + 0.5;
    }
    AnimSet(DD, p.TackleStage, t, down);
  }
  // 13.
  if (in.FumbleState == "D" && t > 0) {
    AnimSet(DA, L, t, AnimGet(A, L, c));
    AnimSet(DD, L, t, in.PlayYards);
  }
  // A fumble the offence kept: the offence's cell numbered like the tackler
  // takes the ball's last spot; the recovery's own plan then places the
  // player who fell on it.
  if (in.FumbleState == "O" && t > 0) {
    AnimSet(A, L, t, AnimGet(A, L, c));
    AnimSet(D, L, t, in.PlayYards);
  }
}

}  // namespace fb
