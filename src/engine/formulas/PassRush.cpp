// The pass rush, sacks and the situation of the throw.

#include <string_view>

#include "engine/formulas/PassFormulaStages.h"
#include "engine/formulas/PassNeutralPoints.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"

namespace fb::pass {

using namespace std::string_view_literals;

// Totals from 6 to 18 pass through unchanged. Outside them, a change of one point counts for only
// 0.8: a total of 1 gives 3.5 + 0.8 * -2.5 = 1.5, and 23 gives 18 + 0.8 * 5 = 22.
double EffectivePassRush(double P) {
  if (P < 6) return 3.5 + 0.8 * (P - 3.5);
  if (P > 18) return 18 + 0.8 * (P - 18);
  return P;
}

namespace {

// The least sack chance of a throw by kind: the longer the drop, the longer
// the passer holds the ball.
constexpr ByPassKind kSackFloors{
    0.025, {{"SCREEN", 0.01}, {"SHORT", 0.015}, {"LONG", 0.035}, {"BOMB", 0.045}, {"FLEAFLKR", 0.045}, {"HAILMARY", 0.045}}};

// Works on the call's own figures through references, so each step builds on what the last one
// left, and the order of additions, factors and bounds is part of the rule. k is the sack chance.
// It is bounded by kind only near the end, after which ODDPASS alone changes it here.
void SackAndScramble(Call& call) {
  Game& game = call.game;
  const OffensiveCall& oc = game.offense;
  const DefensiveCall& dc = game.defense;
  const PassMatchupFigures& m = call.m;
  double& c = call.c;
  double& i = call.i;
  double& k = call.k;
  double& r = call.r;
  double& d = call.d;
  const PassKind kind = call.kind;
  // The offence's level is one letter, "P", "C" or "D"; any other text
  // matches none of them.
  const std::string_view levelText = call.off.team.levelCode;
  const char level = levelText.size() == 1 ? levelText[0] : '\0';
  const bool man = call.IsMan();
  const bool zone = call.IsZone();

  const double Pe = EffectivePassRush(m.PassRushTotal);
  // A softened rush of 18 adds 0.005 * 6 = 0.03 to the sack chance, and one of 12 adds nothing.
  k += kSackChancePerPassRush * (Pe - kNeutralPassRush);
  if (level == 'P' || level == 'C') k -= 0.003 * (m.SkillPassBlockRaw - m.SkillPassBlockEffective);
  if (level == 'D') k -= 0.005 * (m.PassBlockTotal - 33.5);
  // A first floor, taken before the factors below so that they scale a positive chance. The floor
  // by kind comes later and may be lower, as for a screen.
  k = std::max(k, 0.02);
  double factor = 1;
  // rho equals 14.5 when the softened rush is 14.5, the point where the rush leaves the factor at
  // 1. At level D the blocking counts too, with 37 as its neutral total: a total of 33 adds 0.03 *
  // (37 - 35) = 0.06. A level that is none of the three letters keeps the factor at 1.
  const double rho = (Pe + 29) / 3;
  if (level == 'P' || level == 'C') factor = 1 + 0.02 * (rho - 14.5);
  if (level == 'D') factor = 1 + 0.03 * (rho - 14.5) + 0.03 * (37 - (m.PassBlockTotal + 37) / 2);
  factor = Clamp(factor, 0.7, 1.3);
  d *= factor;
  r *= factor;
  if (call.Route() == "FADE") d = 0;
  // Halves the distance of the scaled catch rating, less 0.2, from 5: a rating of 9 at scale 1
  // gives 5 + 3.8 / 2 = 6.9. The floor of 2 keeps the divisor of the cover rating below well above
  // zero.
  double q = 5 + (call.CatchRatingOf(call.target) * call.s - 0.2 - 5) / 2;
  q = std::max(q, 2.0);
  if (call.targetLabel == "WR") q = std::max(q, 3.5);
  const double h = man || zone ? Clamp(call.out.CoverRating / q, 0.7, 1.3) : 1;
  d *= h;
  // Against man coverage the cover man's rating is set against the target's scaled one: 7 against
  // 5 at scale 1 adds 0.035 - 0.025 = 0.01.
  if (man) k += 0.005 * call.out.CoverRating - 0.005 * call.CatchRatingOf(call.target) * call.s;
  const bool tight = IsTight(dc.CoverageDepth);
  const bool loose = IsLoose(dc.CoverageDepth);
  // Depth works in opposite directions by length of throw: tight coverage raises the sack chance
  // of the short kinds and lowers that of the long ones, and loose coverage does the reverse.
  if (kind == "SCREEN" || kind == "SHORT") k += tight ? 0.01 : loose ? -0.02 : 0;
  if (kind == "LONG" || kind == "FLEAFLKR") k += tight ? -0.02 : loose ? 0.015 : 0;
  if (kind == "BOMB" || kind == "HAILMARY") k += tight ? -0.02 : loose ? 0.03 : 0;
  // The cut compounds, so two extra blockers leave 0.8 * 0.8 = 0.64 of the sack chance. Each also
  // costs c and raises i, about twice as much when somebody blitzes.
  for (int n = 0; n < call.extraBlockers; ++n) {
    k *= 0.8;
    if (dc.BlitzerCount > 0) {
      c -= 0.02;
      i += 0.005;
    } else {
      c -= 0.01;
      i += 0.003;
    }
  }
  if (oc.QBMustPassOption) [[unlikely]] {
    r = 0;
    d = 0;
    k += 0.05;
    i += 0.03;
    c -= 0.06;
  }
  const CallWord& defCall = dc.DefensivePlayCall;
  const bool passDefence = defCall.IsOneOf({"PASS", "PREVENT"});
  const bool runDefence = defCall.IsOneOf({"RUN", "GOALLINE"});
  if (defCall.Is("BASIC")) k *= 0.93;
  if (passDefence) k *= 1.03;
  if (runDefence) k *= 0.88;
  // These kinds take fixed values for r and d, replacing whatever the steps above worked out, even
  // the zeros of a FADE route or of QBMustPassOption. The bound on d further down still applies.
  if (In(kind, {"WRPASS", "RBPASS", "TEPASS", "DOUBLEPASS", "PASSTOQB"})) [[unlikely]] {
    r = kind == "RBPASS" ? 0.2 : 0.05;
    d = 0.15;
  } else if (kind == "HAILMARY") {
    k = r = d = 0;
  }
  for (int n = 1; n <= 2; ++n)
    if (oc.RbWideFlags[n] != 0) k *= 1.2;
  if (oc.PlayActionOption) {
    if (passDefence) {
      k *= 1.15;
    } else if (!runDefence) {
      k *= 1.05;
    }
  }
  // This comes after the factors, so it has the last word over them: a HAILMARY, set to 0 above,
  // comes back up to its floor of 0.045. A kind the floor table does not name gets 0.025.
  k = std::min(std::max(k, kSackFloors[kind]), 0.35);
  d = Clamp(d, 0, 2 * call.d0);
  // Must follow the floor, which would otherwise lift an ODDPASS sack chance off zero again.
  if (kind == "ODDPASS") k = r = d = 0;
  if (kind == "TRICKPASS" || kind == "HAILMARY") r = d = 0;
}

}  // namespace

// Changes c, i and k in place and returns nothing. Sums and factors alternate, so moving a step
// changes the result: 0.5 + 0.05 then * 0.8 gives 0.44, while the other order gives 0.45. A
// secondary throw skips the sack step but goes through all the rest.
void RunPassRush(Call& call, bool secondaryThrow) {
  if (!secondaryThrow) SackAndScramble(call);

  Game& game = call.game;
  const OffensiveCall& oc = game.offense;
  const DefensiveCall& dc = game.defense;
  const PassMatchupFigures& m = call.m;
  const PassLeagueFigures& lg = call.lg;
  double& c = call.c;
  double& i = call.i;
  double& k = call.k;
  const PassKind kind = call.kind;
  const ShortWord route = call.Route();
  const CallWord& defCall = dc.DefensivePlayCall;
  const int spot = game.situation.BallSpot;
  const bool man = call.IsMan();
  const bool zone = call.IsZone();
  const bool passDefence = defCall.IsOneOf({"PASS", "PREVENT"});
  const bool runCall = defCall.Is("RUN");
  static const PlayerStatLine empty{};
  // A target outside the valid slots reads the empty line, so the tests on his season below need
  // no slot check of their own.
  const PlayerStatLine& target = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;

  if (!In(kind, {"DEFLECTL", "DEFLECTQB", "FAKEPASS"})) {
    // Both places of one formation: its layout is looked up once.
    const FormationFit fit = FormationFit::Offense(call.off.plan, call.game.offense.OffenseFormation);
    if (!fit.InPosition(call.targetSlot, call.OffPos(call.target).packed())) {
      c *= 0.8;
      i *= 2;
    }
    if (!fit.InPosition(kQuarterbackSlot, call.OffPos(call.qbSlotPlayer).packed())) {
      // The bounds come after the factors: c of 0.6 becomes 0.48 and is held to 0.45, and i of
      // 0.04 becomes 0.08 and is lifted to 0.15. With the target out of position as well, both
      // penalties apply.
      c = std::min(c * 0.8, 0.45);
      i = std::max(i * 2, 0.15);
    }
  }
  // Asking for more than one catch also keeps the divisions below from dividing by zero.
  if (spot < 4 && !call.IsDoubled(call.target) && target.receptions > 1 && target.receivingTouchdowns > 1) [[unlikely]] {
    const double scoringRate = static_cast<double>(target.receivingTouchdowns) / target.receptions;
    const bool shortCatches = static_cast<double>(target.receivingYards) / target.receptions < 5;
    const double raised = std::min(c + 0.5, 0.9);
    if (call.preview) {
      // A preview draws nothing: it shows the chance the draw would give on
      // average.
      if (shortCatches) c += std::min(scoringRate, 1.0) * (raised - c);
    } else {
      // The number is drawn before the test of short catches, so one is used up either way.
      // Drawing only when the test holds would shift the draws that follow.
      const double u = call.Real();
      if (scoringRate > u && shortCatches) c = raised;
    }
  }
  if (oc.PlayActionOption) {
    if (dc.DoubledReceiver > 0) c += 0.05;
    if (call.Dt == 1) c -= 0.03;
    if (call.db == 3) c += 0.04;
    if (call.db == 4) c += 0.01;
    if (call.db > 4) c -= 0.05 * (call.db - 4);
    if (runCall) c += 0.09;
    if (passDefence) c -= 0.07;
  }
  if (kind == "FLEAFLKR" || kind == "REVERSEFLEAFLKR") [[unlikely]] {
    c *= runCall ? 1.2 : passDefence ? 0.8 : 0.9;
  }
  if (m.RouteAtSnap == "LADDER") {
    i *= 1.15;
    c *= 0.9;
  }
  if (kind == "FAKEPASS-HOLDER" && call.passer != call.off.roles.holder) [[unlikely]] {
    c *= 0.7;
    i += 0.1;
  }
  if (In(kind, {"WRPASS", "DOUBLEPASS", "RBPASS", "TEPASS", "PASSTOQB"})) [[unlikely]] {
    c *= 0.9;
    i = std::max(i, 0.15);
  }
  const ShortWord targetPos = call.OffPos(call.target);
  // No play box of the game is a fake kick's own, so the box never spares
  // the odd target.
  if (!In(targetPos, {"RB", "WR", "TE", "TE-WR", "RB-WR", "QB-WR", "QB-RB", "HB"})) {
    c *= 0.7;
    i *= 1.1;
    // Stacks on the factors just above: a target at an odd position without a catch in his real
    // season keeps 0.49 of c and has i raised by 1.65.
    if (target.receptions == 0) {
      c *= 0.7;
      i *= 1.5;
    }
  }
  const int alignment = oc.OffenseAlignment;
  if (alignment == 4) c -= 0.05;
  if (alignment == 2 || alignment == 3) [[unlikely]] {
    c += 0.02;
    i *= 1.25;
    if (man) {
      c -= 0.05;
      i *= 1.3;
    } else if (zone) {
      c += 0.03;
      i *= 1.15;
    }
  }
  if (alignment == 5 || alignment == 6) [[unlikely]] {
    c -= 0.05;
    if (oc.OptionPlayFlag == 1) c -= 0.05;
    if (oc.OptionPlayFlag2 == 1) c -= 0.05;
    if (oc.OptionPlayFlag3 == 1) c -= 0.06;
  }
  if (alignment == 1 && call.targetLabel == "RB") c -= 0.05;
  if (alignment == 7) [[unlikely]] {
    const int first = call.OffPlayerAt(1);
    if (call.OffYear(first) <= 1935) c += 0.08;
    if (call.target == first && !In(targetPos, {"RB", "RB-WR", "QB-RB"})) c *= 0.9;
    if (call.target == call.qbSlotPlayer && !In(targetPos, {"QB", "QB-WR", "QB-RB"})) c *= 0.9;
  }
  // The spy is kept by defending side, 0 meaning none. When he is also the target's cover man the
  // factors multiply, in man coverage to 1.05 * 1.25 * 1.25, about 1.64.
  const int spy = dc.QBSpy[game.situation.DefenseSide];
  if (spy != 0) [[unlikely]] {
    c *= 1.05;
    if (call.coverMan == spy) {
      c *= 1.25;
      if (man) c *= 1.25;
    }
  }
  // Depth, attitude and blitz each multiply in turn, so normal depth with a normal attitude leaves
  // 0.8 * 0.8 = 0.64 of c.
  if (call.passer != call.qbSlotPlayer && !call.fake) [[unlikely]] {
    if (IsTight(dc.CoverageDepth)) c *= 1.2;
    if (dc.CoverageDepth.IsOneOf({"NORMAL", "DEEP", "LOOSE"})) c *= 0.8;
    if (dc.DefenseAttitude.Is("AGGRESSIVE")) c *= 1.25;
    if (dc.DefenseAttitude.Is("CONSERVATIVE")) c *= 0.5;
    if (dc.DefenseAttitude.Is("NORMAL")) c *= 0.8;
    if (dc.BlitzerCount > 1) c *= 1.1;
  }
  // Later factors leave this zero alone, but later additions, such as the one for each blitzer,
  // can raise i again.
  if (route == "SHOVEL") i = 0;
  if (kind == "FAKEPASS") [[unlikely]] {
    i = std::max(i, 0.2);
    if (game.kick.WatchFakes) {
      c = std::min(c * 0.2, 0.05);
      i *= 3;
    }
  }
  if (kind == "FAKEPASS-HOLDER") [[unlikely]] {
    c = Clamp(c, 0.15, 0.4);
    i = std::max(i, 0.15);
    // Comes after the clamp and overrides its lower bound: c is at least 0.15 there, so half of it
    // is still above 0.05 and the result is 0.05.
    if (lg.FieldGoalDefenseChoice == "WATCHFAKES") {
      c = std::min(c * 0.5, 0.05);
      i = std::max(i, 0.2);
    }
  }
  const GameSituation& sit = game.situation;
  // V counts how pressing the moment is, and stays 0 before third down whatever the clock shows.
  // Fourth down gives 2, and with 300 seconds left in the fourth quarter both clock steps add one,
  // making 4.
  int V = 0;
  if (sit.Down > 2) {
    V = sit.Down - 2;
    if (sit.Quarter > 2 || (sit.Quarter == 2 && sit.ClockSeconds < 180)) ++V;
    if (sit.Quarter > 3 && sit.ClockSeconds < 301) ++V;
  }
  const double pressure = call.Valid(call.passer) ? call.OffBlock(call.passer).depth.pressureRating : 0;
  // A rating of 6.5 is neutral. With V at 2, a passer rated 8.6 gains 0.02 in c and has i and k
  // multiplied by 0.8.
  if (V >= 1) {
    c += (pressure - 6.5) * V * 0.01 / 2.1;
    const double f = 1 + (6.5 - pressure) * V * 0.1 / 2.1;
    i *= f;
    k *= f;
  } else {
    // Without pressure the sign turns round: the same 8.6 passer loses about 0.007 in c, and his i
    // and k grow by about 7 percent.
    c += 0.00333 * (6.5 - pressure);
    const double f = 1 + 0.0333 * (pressure - 6.5);
    i *= f;
    k *= f;
  }
  if (zone) {
    // Held to the valid formations because it indexes the zone ratings directly.
    const auto f = static_cast<std::size_t>(std::clamp(dc.DefenseFormation, 1, kDefenseFormationCount));
    const FormationRatings& fr = call.def.formationRatings;
    if (kind == "SCREEN" || kind == "SHORT") c -= 0.002 * fr.FormationShortZone[f];
    if (kind == "MEDIUM" || kind == "AVERAGE") c -= 0.002 * fr.FormationMediumZone[f];
    if (kind == "LONG" || kind == "BOMB") c -= 0.002 * fr.FormationLongZone[f];
  }
  if (kind == "SCREEN") c += 0.02 * (call.dl - 3.5);
  const bool inside = route == "SLANT" || route == "CROSS";
  const bool outside = In(route, {"OUT", "FLY", "FLAT"});
  if (dc.CoverageSpread.Is("OUT")) {
    if (inside) {
      c *= 1.19;
      i *= 0.7;
    }
    if (outside) {
      c *= 0.92;
      i *= 1.2;
    }
  } else if (dc.CoverageSpread.Is("IN")) {
    if (inside) {
      c *= 0.92;
      i *= 1.1;
      if (route == "SLANT") i *= 1.1;
    }
    if (outside) {
      c *= 1.19;
      i *= 0.7;
    }
  }
  if (dc.DefenseAttitude.Is("AGGRESSIVE")) {
    c *= 0.98;
    i = 1.1 * i + 0.005;
  } else if (dc.DefenseAttitude.Is("CONSERVATIVE")) {
    c *= 1.1;
    i *= 0.5;
  }
  // The board's wind stands in outside a game; the game's own
  // direction is left alone.
  const std::string_view wind = call.InGame() ? lg.WindDirection : lg.BoardWindDirection;
  // The smaller the divisor, the more the wind counts: a speed of 10 moves c by 0.02 on a screen
  // and by 0.05 on a medium throw. Long throws and bombs also lose a further share whichever way
  // it blows, and more against it.
  const double W = kind == "SCREEN" ? 500 : kind == "SHORT" ? 350 : 200;
  if (wind == "+"sv) {
    c += lg.WindSpeed / W;
    if (kind == "LONG") c -= lg.WindSpeed / 250;
    if (kind == "BOMB") c -= 2 * lg.WindSpeed / 250;
  } else if (wind == "-"sv) {
    c -= lg.WindSpeed / W;
    if (kind == "LONG") c -= 2 * lg.WindSpeed / 250;
    if (kind == "BOMB") c -= 4 * lg.WindSpeed / 250;
  }
  if (lg.LeagueLevel == "C") [[unlikely]] {
    const double So = call.off.team.scheduleStrength;
    const double Sd = call.def.team.scheduleStrength;
    // The gaps below 6 and below 4 add up. An offence at 3 against a defence at 7 loses 0.12 for
    // the difference, 0.09 for being under 6 and 0.03 for being under 4, so 0.24 in all.
    c += 0.03 * (So - Sd);
    if (So < 6) c -= 0.03 * (6 - So);
    if (Sd < 6) c += 0.03 * (6 - Sd);
    if (So < 4) c -= 0.03 * (4 - So);
    if (Sd < 4) c += 0.03 * (4 - Sd);
    i += 0.015 * (So - Sd);
    if (So < 6) i -= 0.003 * (6 - So);
    if (Sd < 6) i += 0.003 * (6 - Sd);
    if (So < 4) i -= 0.003 * (4 - So);
    if (Sd < 4) i += 0.003 * (4 - Sd);
  }
  if (sit.Tempo == 1) [[unlikely]] {
    i = 1.25 * i + 0.01;
    c -= 0.06;
  } else if (sit.Tempo == 2) [[unlikely]] {
    i = 1.15 * i + 0.01;
    c -= 0.03;
  }
  if (oc.NoHuddle && !call.PreviewOffTheOffenseBox()) [[unlikely]] {
    i = 1.05 * i + 0.005;
    c -= 0.05;
  }
  for (const int player : {call.passer, call.target}) {
    if (call.Valid(player) && call.off.playsOut[player] > 0) {
      c *= 0.9;
      i *= 1.2;
    }
  }
  c += lg.WeatherFactor / 15;
  const double hf = lg.HomeAdvantage / 3 * 0.01;
  if (!call.InGame()) [[unlikely]] {
    if (lg.HomeTeamCheck == 0) c -= hf;
    if (lg.HomeTeamCheck == 1) c += hf;
  } else if (lg.HomeFieldAdvantage) {
    // Sides 1 and 2 are the visitor and the home team; other sides have no
    // home field.
    const int offSide = sit.OffenseSide;
    const bool visitor = offSide == 1;
    const bool home = offSide == 2;
    if (visitor) c -= hf;
    if (home) c += hf;
    // Holds once the games played reach the season's length: with a length of 16, it is false
    // after 15 games and true after 16.
    const bool lateSeason =
        sit.GameType == GameTypeCode::League && lg.SeasonLengthBySide[offSide] < lg.GamesPlayedBySide[offSide] + 1;
    if (lg.PlayoffGameFlag || lateSeason) {
      if (visitor) {
        c -= 0.01;
        i *= 1.1;
      } else if (home) {
        c += 0.01;
        i *= 0.9;
      }
    }
  }
  if (route == "FADE") [[unlikely]] {
    c *= 0.8;
    if (call.targetLabel == "RB") c *= 0.8;
    // Taken off after the first factors and before the later ones, so spread and coverage scale
    // the loss for distance as well.
    c -= 0.01 * spot;
    if (dc.CoverageSpread.Is("OUT")) c *= 0.7;
    if (dc.CoverageSpread.Is("IN")) c *= 1.2;
    if (man) c *= 1.1;
    if (zone) c *= 0.8;
  }
  if (dc.BlitzOption == 2) c += 0.02;
  if (dc.BlitzOption == 1) c += 0.01;
  if (dc.ShowCoverageOption != 0) c += 0.04;
  // Adds to the earlier screen step on the line's size, which gave 0.01 either way for three or
  // four men.
  if (kind == "SCREEN" && call.dl == 3) c -= 0.03;
  if (kind == "SCREEN" && call.dl == 4) c += 0.03;

  const int n = dc.BlitzerCount;
  // Everything after this return applies to blitzes only, so a step meant for every throw has to
  // stand above it.
  if (n <= 0) {
    c += 0.003 * m.DefenseEraFactor;
    i -= 0.001 * m.DefenseEraFactor;
    return;
  }
  i += 0.005 * n;
  c -= 0.02 * m.BlitzPressure;
  if (kind == "BOMB") c -= 0.06 * n;
  if (kind == "LONG") c -= 0.04 * n;
  if (kind == "MEDIUM") c -= 0.03 * n;
  if (kind == "SHORT") {
    c += 0.01 * n;
    if (route == "SHOVEL") c += 0.02 * m.LinebackerBlitzers;
    if (route == "FLAT") c += 0.01 * m.OutsideLinebackerBlitzers;
    if (route == "QUICK") {
      c += 0.03 * m.OutsideLinebackerBlitzers;
      if (dc.CornerbackBlitzing) c += 0.05;
    }
  }
  if (kind == "SCREEN") {
    c += 0.06 * m.LinebackerBlitzers;
    if (call.targetLabel == "WR") c += 0.05 * m.OutsideLinebackerBlitzers;
  }
  const int keptIn = call.out.BacksKeptIn;
  // Runs once for a blitzing safety and once for a blitzing cornerback. With no back kept in and
  // no extra blocker, each run takes 0.01 + 0.06 = 0.07 from c and adds 0.015 to i. Two backs kept
  // in cancel the second part.
  auto extraBackBlitz = [&] {
    if (call.extraBlockers == 0) {
      c -= 0.01;
      i += 0.005;
    }
    c -= 0.03 * (2 - keptIn);
    i += 0.005 * (2 - keptIn);
  };
  if (dc.SafetyBlitzing) extraBackBlitz();
  if (dc.CornerbackBlitzing) extraBackBlitz();
  if (call.Blitzes(call.coverMan)) {
    if (man) {
      c += 0.15;
      i *= 0.2;
    } else if (zone) {
      c += 0.05;
      i *= 0.5;
    }
  }
  if (kind != "SCREEN") {
    // The tests overlap on purpose of scale: with three linebackers and four backs, six blitzers
    // halve i and seven quarter it. The two tests on blitzing backs can quarter it once more.
    if (n >= call.lb + call.db) i *= 0.5;
    if (n >= call.lb + call.db - 1) i *= 0.5;
    if (m.DefensiveBackBlitzers >= call.db) i *= 0.5;
    if (m.DefensiveBackBlitzers >= call.db - 1) i *= 0.5;
  }
  if (In(kind, {"MEDIUM", "SHORT", "AVERAGE"})) {
    if (In(route, {"OUT", "FLY", "FLAT"})) c += 0.02 * m.OutsideLinebackerBlitzers;
    if (route == "HITCH") {
      if (call.targetLabel == "WR") c += 0.01 * m.OutsideLinebackerBlitzers;
      if (call.targetLabel == "TE")
        c += 0.01 * (call.SplitWideEnd(call.target) ? m.OutsideLinebackerBlitzers : m.InsideLinebackerBlitzers);
      if (call.targetLabel == "RB")
        c += 0.02 * (call.SplitWideBack(call.target) ? m.OutsideLinebackerBlitzers : m.InsideLinebackerBlitzers);
    }
    if (In(route, {"IN", "CROSS", "SLANT"})) c += 0.02 * m.InsideLinebackerBlitzers;
  }
}

}  // namespace fb::pass
