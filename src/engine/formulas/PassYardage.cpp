// The first phase of the pass-yardage formula: the mean gain, the longest
// gain allowed, the touchdown chance and the depth of the catch.

#include "engine/formulas/PassYardage.h"

#include <string_view>

#include "engine/formulas/PassFormulaStages.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"

namespace fb {

using namespace std::string_view_literals;

namespace pass {
// Takes the finished figures as the last step of ComputePassYardage. A preview returns before that
// step, so only a real catch reaches it from here.
int DrawPassYards(Call& call, const PassYardageInputs& pass, double M, double S, double b, double depth,
                  PassYardageFigures& out);

// Member by member rather than assigned a fresh set, which moves two texts
// in and destroys them again on every call. The size is pinned on the usual
// 64-bit library, so that a member added without its line here stops the
// build.
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(PassYardageFigures) == 120,
              "a new member of PassYardageFigures needs its reset in ResetPassYardageFigures");
#endif

// On a preview the members that ComputePassYardage does not fill itself, such as ResolvedYards and
// the two texts, keep the values set here.
void ResetPassYardageFigures(PassYardageFigures& y) {
  y.ExpectedPassYards = 0;
  y.PassYardsCap = 0;
  y.TouchdownChance = 0;
  y.CatchDepth = 0;
  y.PassDepth = 0;
  y.ResolvedYards = 0;
  y.EraRunShare = 0;
  y.NewCall.clear();
  y.NewRoute.clear();
  y.LadderPitchReceiver = 0;
}
}  // namespace pass

using namespace pass;

namespace {

// The yardage's figures by kind read from tables built while compiling: each
// kind's chain of tests, laid out again wherever the compiler followed a
// kind already known, made the yardage over a kilobyte longer.
// The share of the yards past 14 a deep receiver's catch adds, none for a
// kind not named.
constexpr ByPassKind kDeepGainShares{0, {{"SHORT", 0.1}, {"MEDIUM", 0.25}, {"LONG", 0.4}, {"BOMB", 0.5}}};
// What the route-plus option adds to the depth and the gain.
constexpr ByPassKind kRoutePlusYards{0, {{"SHORT", 0.5}, {"MEDIUM", 1.5}, {"LONG", 2.5}, {"BOMB", 3.5}}};
// The scoring chance's factor by kind, and its further factor against loose
// coverage; 1 leaves it as it is.
constexpr ByPassKind kScoringFactors{1, {{"SCREEN", 0.85}, {"SHORT", 0.9}, {"LONG", 1.3}, {"BOMB", 1.5}}};
constexpr ByPassKind kLooseScoringFactors{1, {{"SCREEN", 0.1}, {"SHORT", 0.2}, {"MEDIUM", 0.3}}};

}  // namespace

// The gain passes through a chain of variables, each a further stage of the one before: a and u
// for the receiver, v and C for team and coverage, D and h for route and kind, I, J and K for the
// defense's call, and M for the mean. Beside it run b, the longest gain allowed, depth, where the
// ball is caught, and S, the touchdown chance in percent. Steps multiply and add in turn, so
// changing their order changes the result.
int ComputePassYardage(Game& game, const PassFormulaInputs& inputs, const PassYardageInputs& pass, double baseYards,
                       double longestCatch, PassYardageFigures& out, PassCalibrationTallies& tallies,
                       FormulaDraws& draws) {
  // The yardage steps neither read nor write the outcome figures a call
  // carries: one set for the thread stands in for them, rather than a fresh
  // set of four texts built and destroyed on every catch.
  thread_local PassOutcomeFigures unused;
  Call call(game, inputs, unused, tallies, draws, game.offense.OffensivePlayCall);
  call.preview = game.modes.FormulaPreview == 1;
  call.SetRoute(game.offense.PassRoute);
  call.target = game.offense.BallCarrier;
  call.targetSlot = inputs.matchups.CarrierSlot;
  call.passer = game.snap.Passer;
  const OffensiveCall& oc = game.offense;
  const DefensiveCall& dc = game.defense;
  const PassMatchupFigures& m = inputs.matchups;
  const PassLeagueFigures& lg = inputs.league;
  const EraTables& era = *lg.era;
  const PassKind kind = call.kind;
  const ShortWord route = call.Route();
  const int spot = game.situation.BallSpot;
  const bool man = call.IsMan();
  const bool zone = call.IsZone();
  const int offSide = game.situation.OffenseSide;
  ResetPassYardageFigures(out);

  call.effDef = EffectiveDefenseFormationOf(call.def, dc.DefenseFormation);
  call.effOff = EffectiveOffenseFormationOf(call.off, oc.OffenseFormation);
  const auto ed = static_cast<std::size_t>(call.effDef);
  call.dl = kFormationTables.formationDLCount[ed];
  call.lb = kFormationTables.formationLBCount[ed];
  call.db = kFormationTables.formationDBCount[ed];
  call.qbSlotPlayer = call.OffPlayerAt(kQuarterbackSlot);
  if (call.targetSlot >= 1 && call.targetSlot <= 6) call.targetLabel = ShortWord(call.OffLabel(call.targetSlot));
  const ShortWord label = call.targetLabel;

  double teamRunShare = lg.TeamRunShare[offSide];
  double teamYpc = lg.TeamYardsPerCompletion[offSide];
  if (teamYpc == 0) {
    const TeamPassFigures f = ComputeTeamPassFigures(call.off);
    teamYpc = f.yardsPerCompletion;
    teamRunShare = f.runShare;
  }
  const double eraRunShare = EraRunShareOf(call.off, era, teamRunShare);
  out.EraRunShare = eraRunShare;

  static const PlayerStatLine empty{};
  const PlayerStatLine& tr = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;
  const int targetYear = SeasonYearOf(tr);
  double a = baseYards;
  double b = longestCatch;

  if (a > 7) {
    a *= 1.09;
    if (eraRunShare >= 41) a -= (eraRunShare - 42) * 0.15;
    if (targetYear < 1951) a -= 1;
    if (targetYear == 2017) a += 0.4;
    if (!call.preview) a += lg.LeaguePassYardsAdjust;
  }
  const double o = call.off.team.scheduleStrength;
  const double dsched = call.def.team.scheduleStrength;
  if (lg.LeagueLevel == "C") {
    // A strength of 6 against 3 adds 1.5 for the difference and 0.5 because the defense is below
    // 4, 2 yards in all.
    a += 0.5 * (o - dsched);
    if (o < 4) a -= (4 - o) * 0.5;
    if (dsched < 4) a += (4 - dsched) * 0.5;
  }
  const int Lr = call.Valid(call.target) ? lg.TargetReceivingUsageLevel : 0;
  const int Lp = call.Valid(call.passer) ? call.off.passingUsageLevel[call.passer] : 0;
  // Each usage level costs a yard, and a ceiling tightens by two yards per level: a of 20 at
  // receiver level 2 gives 18, but with an era average of 12 no more than 12 + 6 - 4 = 14.
  double u = std::max(a, 7.0) - Lr;
  if (Lr > 0) u = std::min(u, era.EraYardsPerCompletion(1, targetYear) + 6 - 2 * Lr);
  double v = u - Lp;
  if (Lp > 0) v = std::min(v, era.EraYardsPerCompletion(1, call.OffYear(call.passer)) + 6 - 2 * Lp);
  if (tr.longestReception > 29) b *= 1.2;
  if (dc.SafetyBlitzing) b = b * 1.1 + 5;
  if (dc.CornerbackBlitzing) b = b * 1.1 + 5;
  if (dc.DefensivePlayCall.Is("GOALLINE")) b = b * 1.3 + 10;
  // Comes after the growth above, so that a cap of 60 or more counts as the whole field. A cap of
  // 40 with a longest reception over 29 and a safety blitz becomes 48 and then 57.8; a corner
  // blitz as well takes it past 60 and so to 99.
  if (b >= 60) b = 99;
  if (m.PassSafeOption == 1) v = v * 0.95 - 1;
  if (oc.HeadOutOfBoundsOption) v = v * 0.9 - 2;
  if (m.RunSafeOption == 1) v -= 2;
  if (oc.StayInOption == 1) v = v * 0.9 - 1;
  if (call.db >= 4) v -= 0.1 * std::min(call.db - 3, 4);
  const FormationFit fit = FormationFit::Offense(call.off.plan, call.game.offense.OffenseFormation);
  // Target and quarterback slot are tested separately, so two misfits cut twice: v 12 falls to 9
  // and then 6.75, and b to 49 percent.
  for (const auto& [slot, player] :
       {std::pair{call.targetSlot, call.target}, std::pair{kQuarterbackSlot, call.qbSlotPlayer}}) {
    if (!fit.InPosition(slot, call.OffPos(player).packed())) {
      v = std::min(v * 0.75, 9.0);
      b *= 0.7;
    }
  }
  const int offYear = call.OffTeamYear();
  const int defYear = call.DefTeamYear();
  // Teams of the same year get no correction. Otherwise a 1970 offense against a 1980 defense
  // gains 0.5 and loses 0.25; years before 1960 count as 1960.
  if (offYear != defYear) {
    if (offYear < 1990) v += 0.025 * (1990 - std::max(offYear, 1960));
    if (defYear < 1990) v -= 0.025 * (1990 - std::max(defYear, 1960));
  }
  call.coverMan = call.Valid(call.target) ? game.snap.CoverageAssignment[call.target] : 0;
  const double coverR = call.Blitzes(call.coverMan) ? 0 : call.PassDefenseOf(call.coverMan) * m.PassLengthWeight / 5;
  // Man coverage puts 0.8 of the weight on the duel between target and cover man and 0.2 on the
  // team total, zone the reverse. With a length weight of 5, a target worth 5 against a cover man
  // worth 3 adds 0.8 * 0.09 * 2 = 0.144 in man coverage.
  double C = (man ? v + 0.2 : v - 0.3) + (man ? 0.2 : 0.8) * 0.09 * (pass.CoverageNorm - m.CoverageTotal) +
             (man ? 0.8 : 0.2) * 0.09 * m.PassLengthWeight / 5 * (pass.TargetValue - coverR);
  if (man) {
    C += (2.5 - m.FreeBackHelp) * kFreeBackWeights[kind] * 0.2;
    if (kind == "LONG" || kind == "BOMB") {
      const int shift = dc.DeepCountAdjust;
      if (shift <= -2) C = C * 1.03 + 0.4;
      if (shift == -1) C = C * 1.01 + 0.2;
      if (shift == 1) C *= 0.99;
      if (shift == 2) C = C * 0.97 - 0.2;
      if (shift >= 3) C = C * 0.95 - 0.4;
    }
  }
  if (m.RunSafeOption == 1) C -= 3;
  // Without a known longest catch the cap is built from the mean as it stands here: C 12 gives 18,
  // C 22 gives 55, and C 35 would give 105 and is held to 99.
  if (b <= 0) {
    b = C;
    if (C > 30) {
      b = C * 3;
    } else if (C > 20) {
      b = C * 2.5;
    } else if (C > 10) {
      b = C * 1.5;
    }
    b = std::min(b, 99.0);
  }
  if (call.passer != 0 && call.passer == call.qbSlotPlayer && call.OffPos(call.passer) == "QB") {
    const PlayerStatLine& p = call.Real1(call.off, call.passer);
    const double E = era.EraYardsPerCompletion(1, SeasonYearOf(p));
    const int n = p.passAttempts;
    // The fewer the attempts, the closer C is held to the era average: with E 12 and 20 attempts
    // it stays between 9 and 13. From 100 attempts on only the floor remains.
    C = std::max(C, 0.75 * E);
    if (n < 10)
      C = std::min(C, E);
    else if (n < 30)
      C = std::min(C, E + 1);
    else if (n < 50)
      C = std::min(C, E + 2);
    else if (n < 100)
      C = std::min(C, E + 3);
  }
  if (kind == "SCREEN" || kind == "SHORT") {
    const int row = call.Valid(call.target) ? call.EraRow(call.OffBlock(call.target).player.leagueOfOrigin) : 1;
    double norm = era.EraReceptionNorm(row, targetYear);
    // An unusable norm becomes 40, which also keeps the division valid. 60 receptions against 40
    // add 1.5 yards when the defense calls RUN and 3 when it calls GOALLINE.
    if (norm < 1) norm = 40;
    const double kk = tr.receptions / norm;
    if (dc.DefensivePlayCall.Is("RUN")) C += kk;
    if (dc.DefensivePlayCall.Is("GOALLINE")) C += 2 * kk;
  }
  if (dc.DefenseAttitude.Is("AGGRESSIVE")) C = C * 1.35 + 3;
  if (dc.DefenseAttitude.Is("CONSERVATIVE")) C += 1;
  if (oc.NoHuddle && !call.PreviewOffTheOffenseBox()) C -= 1.5;
  if (game.situation.Tempo != 0) C -= 1;
  if (dc.BlitzOption != 0) C += 1;
  if (route == "SHOVEL") C -= 3;
  if (route == "QUICK") C -= 1;
  if (oc.MotionOption) C -= 0.5;
  // This floor follows the deductions above and can undo them, while the kind's own terms below
  // still apply on top.
  if (call.Valid(call.passer) && call.OffPos(call.passer) == "QB" &&
      call.Real1(call.off, call.passer).passAttempts < 30)
    C = std::max(C, 8.0);
  if (kind == "WRPASS" || kind == "DOUBLEPASS") C += 3;
  if (kind == "SCREEN") C += label != "RB" ? 0.1 : -0.5;
  double D = C;
  if (In(route, {"OUT", "QUICK", "HITCH"})) D = C - 0.5;
  if (route == "FLY") D = C + 0.2;
  if (route == "CROSS") D = C + 0.1;
  if (route == "SLANT") D = C + 0.5;
  // Only the steps from here on see this passer; the quarterback limits above ask for one other
  // than 0 and have been passed over.
  if (call.passer == 0) call.passer = call.qbSlotPlayer;
  double l = tr.receptions > 0 ? static_cast<double>(tr.receivingYards) / tr.receptions : 7;
  if (const PassAlternateFactors* alt = call.Alternate(call.target)) l *= alt->ReceivingYardsFactor / 100;
  double d = 0;
  if (call.off.team.levelCode != "D") {
    // Rescales the receiver's average so that 12.5 stands for his team's level: 15 a catch on a
    // team at 10 gives 18.75, under the cap of 20. Later steps compare d with fixed marks such as
    // 14, which works only on a common scale.
    d = std::min(l * 12.5 / teamYpc, 2 * teamYpc);
  } else {
    const int row = call.Valid(call.passer) ? call.EraRow(call.OffBlock(call.passer).player.leagueOfOrigin) : 1;
    const int year = tr.seasonYearByte == 0 ? 2007 : targetYear;
    d = std::min(l * 12.5 / era.EraYardsPerCompletion(row, year), 25.0);
  }
  const double E = d - 14;
  // F is how far the receiver passes the kind's mark, and h is the gain. F may still be negative
  // here and then lowers h: with D 12, a MEDIUM pass gives 14.5 at d 15.5, where F is 1, and 13.1
  // at d 10.5, where F is -1.
  double F = 0, h = 0;
  if (kind == "DEFLECTL" || kind == "DEFLECTQB") {
    h = 5;
  } else if (kind == "SCREEN") {
    F = (d - 8) / 10;
    h = std::max(0.6 * D + 0.7 * F, 3.0);
  } else if (kind == "SHORT") {
    F = (d - 11) / 5;
    h = 0.75 * D + 0.7 * F;
  } else if (kind == "LONG") {
    F = E / 1.5;
    h = 1.87 * D + 0.7 * F;
  } else if (kind == "BOMB") {
    F = (d - 15) / 0.9;
    h = 4 * D + 0.7 * F;
  } else if (kind == "FLEAFLKR" || kind == "REVERSEFLEAFLKR") {
    h = 2 * D + E / 1.5;
  } else if (kind == "HAILMARY") {
    h = spot <= 50 ? spot : spot <= 55 ? 0.99 * spot : 0.97 * spot;
  } else if (kind == "SECONDARY") {
    F = (d - 8) / 3;
    h = 0.55 * D + 0.7 * F;
  } else {
    F = (d - 13) / 2.5;
    h = 1.15 * D + 0.7 * F;
  }
  if (label == "RB") {
    h *= 1.1;
    if (kind != "SCREEN" && kind != "SHORT") h *= 1.15;
  }
  if (label == "TE") h *= 0.9;
  if (label == "WR") h *= 0.92;
  if (d >= 14) {
    const double share = kDeepGainShares[kind];
    if (share != 0) h += share * E;
  }
  // Floored only now, after h has used the negative value, so that a weak receiver does not deepen
  // the catch. With h 14.5 and F 1 on a MEDIUM pass, G is 13.5 and the depth (47.25 + 21.75) / 5 -
  // 3.7 = 10.1.
  F = std::max(F, 0.0);
  double G = h - F - (kind == "LONG" ? 1 : 0);
  double depth = ((kind == "BOMB" ? G - 6 : G) * 3.5 + h * 1.5) / 5 - 3.7;
  if (route == "OUT") depth -= 1.5;
  if (route == "SLANT") depth -= 1.2;
  if (route == "CROSS") depth -= 0.7;
  const bool wideBack = call.SplitWideBack(call.target);
  if (label == "RB") {
    // A depth of 10 becomes 7.5, and then 4.25 for a back not split wide.
    depth = depth * 0.9 - 1.5;
    if (!wideBack) depth = depth * 0.7 - 1;
  }
  // Several branches throw away the depth worked out so far: deflections, screens and the QUICK
  // and FLAT routes of a SHORT pass get fixed values, the negative ones lying behind the line. The
  // man and zone factors below still scale them, so -5 becomes -5.25 in man coverage.
  if (kind == "DEFLECTL" || kind == "DEFLECTQB") {
    depth = 0;
  } else if (kind == "SCREEN") {
    depth = label == "RB" && !wideBack ? -5 : -1;
  } else if (kind == "SHORT") {
    if (label != "RB") depth += 2;
    if (route == "QUICK") {
      depth = 0;
      if (IsTight(dc.CoverageDepth)) depth = -1;
      if (IsLoose(dc.CoverageDepth)) depth = 1;
      if (dc.DefensivePlayCall.Is("PREVENT")) depth = 2;
    }
    if (route == "FLAT") depth = -4;
  } else if (kind == "LONG") {
    depth += 2.5;
  } else if (kind == "BOMB") {
    depth += 2;
  } else if (kind == "FLEAFLKR" || kind == "REVERSEFLEAFLKR") {
    depth = h - 3;
  } else if (kind != "SECONDARY") {
    depth += 1.2;
    if (label == "RB") depth = depth * 0.8 - 1;
  }
  if (man) depth *= 1.05;
  if (zone) depth *= 0.95;
  if (kind == "LONG" && depth > 35) depth = 35 + (depth - 35) * 0.3;
  if (kind == "BOMB" && depth > 45) depth = 45 + (depth - 45) * 0.3;
  // The kind's cut is read once: worked out at each of the five places, it
  // laid the kind's tests out five times over.
  const double doubledCut = kind == "MEDIUM" ? 1.5 : kind == "LONG" ? 2 : kind == "BOMB" ? 2.5 : 1;
  for (int n = 1; n <= 5; ++n) {
    // Empty entries are 0, so a target of 0 has to be skipped or it would match them. Each entry
    // that names the target cuts the depth again.
    if (dc.DoubledReceivers[n] != call.target || call.target == 0) continue;
    depth -= doubledCut;
  }
  if (oc.RoutePlusOption == 1) {
    const double x = kRoutePlusYards[kind];
    depth += x;
    h += x;
    F = x;
  }
  if (route == "FADE") depth = spot + 5;
  depth = std::min(depth, spot + 5.0);
  // A gain that reaches the goal on a ball caught short of it is set midway between the two: at
  // spot 20, a depth of 10 and h of 25 give 15.
  if (h >= spot && depth < spot) h = (depth + spot) / 2;
  out.CatchDepth = depth;
  out.PassDepth = static_cast<int>(RoundEven(depth));

  call.coverSlot = call.DefSlotOf(call.coverMan);
  const ShortWord coverLabel = call.coverSlot != 0 ? ShortWord(call.DefLabel(call.coverSlot)) : ShortWord{};
  if (In(coverLabel, {"LB", "OLB", "ILB"})) {
    if (label == "WR") h *= man ? 1.3 : zone ? 1.15 : 1;
    if (man && kind == "LONG") h *= 1.15;
    if (man && kind == "BOMB") h *= 1.2;
    if (zone && kind == "LONG") h *= 1.08;
    if (zone && kind == "BOMB") h *= 1.1;
  }
  const CallWord& defCall = dc.DefensivePlayCall;
  if (oc.PlayActionOption) h *= defCall.Is("RUN") ? 1.1 : defCall.Is("PASS") || defCall.Is("PREVENT") ? 0.95 : 0.98;
  h += 0.3;
  if (oc.RolloutOption) h -= 0.4;
  if (oc.ShotgunOption) h -= 0.4;
  if (oc.PistolOption == 1) h -= 0.2;
  double I = h;
  const bool tight = IsTight(dc.CoverageDepth);
  const bool loose = IsLoose(dc.CoverageDepth);
  // Tight coverage trims the short kinds but adds to the deep ones, and loose coverage does the
  // reverse: a BOMB gets 8 more or 2 less.
  if (kind == "SCREEN") I = tight ? h - 2 : loose ? h + 3 : h;
  if (kind == "SHORT") I = tight ? h - 1 : loose ? h + 2 : h;
  if (kind == "LONG") I = tight ? h + 6 : loose ? h - 2 : h;
  if (kind == "BOMB") I = tight ? h + 8 : loose ? h - 2 : h;
  double J = I;
  if (defCall.Is("BASIC") || defCall.Is("RUN")) J = I * 1.05;
  if (defCall.Is("PASS")) J = I * (call.db == 3 ? 0.99 : 0.98);
  if (defCall.Is("PREVENT")) {
    J = I * 0.95;
    if (kind == "BOMB") J = std::min(J, 40.0);
    if (kind == "LONG") J = std::min(J, 30.0);
    if (kind == "MEDIUM") J = std::min(J, 20.0);
  }
  if (defCall.Is("GOALLINE")) J = I * 1.3;
  double K = J;
  if (kind == "SCREEN" && dc.DoubledReceiver == call.target && call.target != 0) K -= 2;
  for (int n = 1; n <= 5; ++n) {
    const int doubled = dc.DoubledReceivers[n];
    if (doubled == 0) continue;
    // Doubling the target costs 3 and doubling someone else frees 1, so one entry on him and two
    // on others come to -1.
    K += doubled == call.target ? -3 : 1;
  }
  if (m.DoubleCoverageCount > 1) K += m.DoubleCoverageCount - 1;
  if (dc.DoubledReceiver > 0) {
    if (!In(kind, {"SHORT", "MEDIUM", "PASS"})) {
      K += 1;
    } else if (route != "FLAT") {
      K += 1.5;
    } else if (dc.DoubledReceiver != call.target) {
      K += 2.5;
    }
  }
  if (call.dl == 5) K *= 1.1;
  if (call.dl == 6) K *= 1.15;
  double M = K;
  const bool inside = route == "SLANT" || route == "CROSS";
  const bool outside = In(route, {"OUT", "FLY", "FLAT"});
  if (dc.CoverageSpread.Is("OUT")) M = inside ? K * 1.15 : outside ? K * 0.85 : K;
  if (dc.CoverageSpread.Is("IN")) M = inside ? K * 0.85 : outside ? K * 1.15 : K;
  if (kind == "FLEAFLKR" || kind == "REVERSEFLEAFLKR")
    M *= defCall.Is("RUN") ? 1.28 : defCall.Is("PASS") || defCall.Is("PREVENT") ? 0.81 : 0.9;
  if (call.OffPos(call.target) == "RB" && kind != "SCREEN") {
    M -= 0.7;
    for (int n = 1; n <= 2; ++n)
      if (oc.RbWideFlags[n] != 0 && oc.RbWidePlayers[n] == call.target) M = M * 1.1 + 0.7;
  }
  if (oc.OffenseAlignment == 2 || oc.OffenseAlignment == 3) M *= 0.9;
  if (oc.OffenseAlignment == 5 || oc.OffenseAlignment == 6) {
    M = M * 0.9 - 1;
    for (const int flag : {oc.OptionPlayFlag, oc.OptionPlayFlag2, oc.OptionPlayFlag3})
      if (flag == 1) M *= 0.9;
  }
  if ((kind == "BOMB" || kind == "FLEAFLKR") && tr.longestReception < 30) M = std::min(M, 0.8 * tr.longestReception);
  if (kind == "LONG" && tr.longestReception < 20) M = std::min(M, 20.0);
  M = std::min(M, b);
  if (kind == "SCREEN") M += call.dl - 3.5;
  const int n = dc.BlitzerCount;
  if (n <= 0) {
    M -= m.DefenseEraFactor * 0.3;
  } else {
    // Both tests hold when all linebackers and backs come, so with 3 and 4 of them, 7 blitzers add
    // 10 and 6 add 5. The next pair does the same for defensive backs alone.
    if (n >= call.lb + call.db) M += 5;
    if (n >= call.lb + call.db - 1) M += 5;
    if (m.DefensiveBackBlitzers >= call.db) M += 5;
    if (m.DefensiveBackBlitzers >= call.db - 1) M += 5;
    M += 0.4 * n;
    if (call.dl <= 3) M -= 0.1;
    if (call.Blitzes(call.coverMan)) {
      M *= 1.1;
      if (man) M *= 1.1;
    }
    const bool corner = dc.CornerbackBlitzing;
    const bool safety = dc.SafetyBlitzing;
    if (kind == "SCREEN") M += 0.6 + n;
    // A corner and a safety blitzing together each add their own term.
    auto byBlitz = [&](double neither, double withCorner, double withSafety) {
      if (!corner && !safety) M += neither;
      if (corner) M += withCorner;
      if (safety) M += withSafety;
    };
    // A SHORT pass against three blitzers, none of them a corner or safety, gains 0.9 here; with
    // both of those the term is 1 + 2 = 3 instead.
    if (kind == "SCREEN" || kind == "SHORT") byBlitz(0.3 * n, 1, 2);
    if (kind == "MEDIUM") byBlitz(0.5, 2, 3);
    if (kind == "LONG") byBlitz(1.5, 3.5, 4);
    if (kind == "BOMB") byBlitz(2.5, 4.5, 5);
  }
  if (defCall.Is("GOALLINE")) M += 10;
  if (dc.RunSupport == 1) M += kind == "LONG" ? 3 : kind == "BOMB" ? 5 : 0;
  // Floors for a receiver with at least one catch. M and b are lifted together so that the floor
  // for the mean stays under the floor for the cap; the comma keeps both assignments within each
  // unbraced branch.
  if (tr.receptions > 0) {
    if (kind == "SCREEN")
      M = std::max(M, 3.0), b = std::max(b, 10.0);
    else if (kind == "SHORT")
      M = std::max(M, 4.0), b = std::max(b, 10.0);
    else if (In(kind, {"LONG", "FLEAFLKR", "REVERSEFLEAFLKR"}))
      M = std::max(M, 18.0), b = std::max(b, 30.0);
    else if (kind == "BOMB") {
      M = std::max(M, 30.0);
      if (spot < 45) M = std::min(M, 40.0);
      if (spot < 40) M = std::min(M, 35.0);
      b = std::max(b, 50.0);
    } else if (kind == "HAILMARY") {
      M = Clamp(M, 45, 60);
      b = std::max(b, 50.0);
    } else if (kind != "SECONDARY") {
      M = std::max(M, 8.0);
      b = std::max(b, 20.0);
    }
  }
  // Has to follow the floors: a LONG pass from 12 yards out was just lifted to at least 18 and
  // comes back to 12.
  M = std::min({M, 60.0, static_cast<double>(spot)});
  if (In(kind, {"RBPASS", "WRPASS", "TEPASS"})) M = std::min(M, 15.0);

  // A cap short of the goal line leaves no touchdown chance, whatever the
  // chance's own steps would give, and nothing else reads them: they are
  // worked out only for a cap that reaches the line (a third of the catches
  // fall short of it).
  b = std::min(b, static_cast<double>(spot));
  double S = 0;
  if (!(b < spot)) {
    const PlayerStatLine& p = call.Valid(call.passer) ? call.Real1(call.off, call.passer) : empty;
    // A percentage: 24 touchdowns on 300 completions start at 8, and a passer without completions
    // starts at 1.
    S = p.completions > 0 ? static_cast<double>(p.passingTouchdowns) / p.completions * 100 : 1;
    S *= 1 - 0.15 * Lp;
    if (pass.CompletionChance > 0) S /= pass.CompletionChance;
    S *= 1.25;
    if (const PassAlternateFactors* alt = call.Alternate(call.passer)) S *= alt->PassingFactor / 100;
    if (spot <= 5)
      S *= 10;
    else if (spot <= 10)
      S *= 7;
    else if (spot <= 15)
      S *= 4;
    else if (spot <= 20)
      S *= 2;
    if (targetYear <= 1975) {
      S *= 1.3;
      if (spot <= 30) S *= 1.3;
    }
    if (label == "RB" && spot > 10 && !wideBack) S *= 0.7;
    S *= 1 - 0.2 * Lr;
    // Measures the receiver against 0.11 touchdowns a catch: 10 on 60 gives 10 / 61 / 0.11, about
    // 1.49. The added 1 avoids a zero divisor, and the caps below keep a man with few catches a
    // game from gaining much by a score or two.
    double f = tr.receivingTouchdowns / (tr.receptions + 1.0) / 0.11;
    if (tr.receptions < tr.games) f = std::min(f, 1.2);
    if (tr.receptions < tr.games / 2.0) f = std::min(f, 1.0);
    f = Clamp(f, 0.1, 3);
    S *= f * (1 - spot * 0.0095);
    S *= kScoringFactors[kind];
    // Each mark that still leaves him short of the goal costs again: a longest catch of 25 from
    // spot 60 falls short with 10, 20 and 30 added, leaving 0.343 of the chance.
    for (const int extra : {10, 20, 30, 40, 50})
      if (tr.longestReception + extra < spot) S *= 0.7;
    if (route == "FLAT") S *= 0.4;
    if (route == "CROSS") S *= 0.9;
    if (route == "HITCH") S *= 0.7;
    if (route == "OUT") S *= 0.3;
    if (route == "SLANT") S *= 1.2;
    if (route == "POST") S *= 0.95;
    if (route == "FLY") S *= 1.05;
    if (route == "LADDER") S *= 1.5;
    if (kind == "HAILMARY") S *= spot > 55 ? 0.9 : spot > 50 ? 0.95 : 0.99;
    if (call.dl == 5) S *= 1.2;
    if (call.dl == 6) S *= 1.4;
    if (dc.RunSupport == 1) S *= 1.3;
    if (oc.HeadOutOfBoundsOption) S *= 0.1;
    if (m.RunSafeOption == 1) S *= 0.5;
    for (int k = 1; k <= 5; ++k) {
      const int doubled = dc.DoubledReceivers[k];
      if (doubled != 0) S *= doubled == call.target ? 0.5 : 1.25;
    }
    if (dc.DoubledReceiver > 0 && In(kind, {"SHORT", "MEDIUM", "PASS"})) {
      if (In(route, {"SLANT", "HITCH", "CROSS", "IN"}))
        S *= 1.3;
      else if (route == "FLAT")
        S *= dc.DoubledReceiver != call.target ? 1.3 : 1;
      else if (route == "FLY" || route == "POST")
        S *= 1.01;
      else
        S *= 1.1;
    }
    if (dc.DefenseAttitude.Is("AGGRESSIVE")) S *= 1.3;
    if (dc.DefenseAttitude.Is("CONSERVATIVE")) S *= 0.7;
    const auto df = static_cast<std::size_t>(std::clamp(dc.DefenseFormation, 1, kDefenseFormationCount));
    // A rating of 30 is neutral and 40 gives 0.8. The clamp above keeps the called formation
    // within the numbered formations.
    S *= 1 - 0.02 * (call.def.formationRatings.FormationPassDefense[df] - 30);
    if (oc.OffenseAlignment == 2 || oc.OffenseAlignment == 3) S *= 0.5;
    if (n > 0) {
      S *= 1 + 0.05 * n;
      for (int s = 4; s <= kFormationSlotCount; ++s) {
        const int player = call.DefPlayerAt(s);
        if (call.Blitzes(player) && In(call.DefPos(player), {"DB", "S", "CB"})) S *= 1.2;
      }
      if (call.Blitzes(call.coverMan)) S *= 1.5;
    }
    if (defCall.Is("PASS") || defCall.Is("PREVENT")) S *= 0.9;
    if (defCall.Is("RUN") || defCall.Is("GOALLINE")) S *= 1.2;
    if (man) S *= 1.4;
    if (zone) S *= 0.6 * 0.8;
    if (man) {
      S *= 1.1;
      const int shift = dc.DeepCountAdjust;
      if (shift <= -2) S *= 1.3;
      if (shift == -1) S *= 1.2;
      if (shift == 1) S *= 0.9;
      if (shift == 2) S *= 0.8;
      if (shift >= 3) S *= 0.7;
      const double help = m.FreeBackHelp;
      // No spare back to help over the top is a bonus to the scoring chance. It
      // once also took the extra term left from the route steps, which is 0 for
      // an average receiver and so took the chance away altogether.
      if (help == 0)
        S *= 1.3;
      else if (help >= 1 && help <= 3)
        S *= 1.1;
      else if (help >= 7 && help <= 10)
        S *= 0.9;
      else if (help >= 11 && help <= 12)
        S *= 0.7;
    }
    if (tight) S *= 1.2;
    if (loose) {
      // Both factors apply, so a SHORT pass keeps 0.7 * 0.2 = 0.14 of its chance and a LONG one
      // 0.7.
      S *= 0.7;
      S *= kLooseScoringFactors[kind];
    }
    // Discards the factors above for this kind; the limits below still work on the 1.
    if (kind == "SECONDARY") S = 1;
    const double B = std::max(spot, 1);
    // The cube of M over the distance bounds the chance from above: 20 of 40 yards allow at most
    // 12.5. The floors below then lift it when the mean nearly reaches the goal, so that 39 of 40
    // gives at least 90.
    S = Clamp(std::min(S, 100 * std::pow(M / B, 3)), 0, 100);
    for (const auto& [share, floorS] :
         {std::pair{0.95, 90.0}, {0.9, 70.0}, {0.85, 60.0}, {0.8, 50.0}, {0.75, 40.0}, {0.7, 30.0}})
      if (M / B > share && S < floorS) S = floorS;
    if (S < 70) {
      if (man) S *= 1.1;
      if (zone) S *= 0.8;
    }
    if (defCall.Is("PREVENT") && spot > 30) S *= 0.5;
    if (b + 1 >= spot) {
      if ((kind == "HAILMARY" && spot <= 50) || (kind == "BOMB" && spot <= 35) || (kind == "LONG" && spot <= 20) ||
          (kind == "MEDIUM" && spot <= 10) || (kind == "SHORT" && spot <= 6) || M >= spot)
        S = 100;
    }
  }
  // With no chance of scoring, a cap at the goal or within a yard of it is pulled back: from spot
  // 50 it becomes 45.
  if (S == 0 && b + 1 >= spot) b = 0.9 * spot;
  const double longest = tr.longestReception;
  // A receiver's long catches set a floor even where the steps above were skipped. The marks rise,
  // so the last one passed decides: a longest of 62 gives 4.
  if (kind == "BOMB")
    for (const auto& [over, floorS] : {std::pair{39, 2.0}, {49, 3.0}, {59, 4.0}, {69, 5.0}})
      if (longest > over) S = std::max(S, floorS);
  if (kind == "LONG")
    for (const auto& [over, floorS] : {std::pair{39, 1.0}, {49, 2.0}, {59, 3.0}})
      if (longest > over) S = std::max(S, floorS);
  if (kind == "HAILMARY" && spot < 61) S = std::max(S, 0.15);
  if (label == "TE" && spot < 4) S = 100;
  // Placed after the other limits because it overrides them: the mean goes to the goal line and
  // the chance to 100, whatever was worked out before.
  if (route == "FADE") {
    M = spot;
    S = 100;
  }
  if (call.preview && route.empty() && (kind == "SHORT" || kind == "MEDIUM")) M -= 0.2;
  // Stored before the preview returns, so a preview gets its figures too but takes no draw and
  // reports a gain of 0.
  out.ExpectedPassYards = M;
  out.PassYardsCap = b;
  out.TouchdownChance = S;
  if (call.preview) return 0;
  return DrawPassYards(call, pass, M, S, b, depth, out);
}

}  // namespace fb
