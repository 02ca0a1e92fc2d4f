// The set-up of a pass call and the passer's base rates.

#include "engine/formulas/FumbleChance.h"
#include "engine/formulas/PassFormulaStages.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"

namespace fb::pass {

using namespace std::string_view_literals;

namespace {

// Passers whose interception rate looks too clean for the attempts behind it.
double InterceptionFloorByAttempts(double a) {
  if (a < 5) return 0.07;
  if (a < 10) return 0.05;
  if (a < 30) return 0.03;
  if (a < 50) return 0.01;
  return 0.005;
}

// The opening roll is taken whatever the kind, and a named kind then replaces its result with
// further rolls. A plain SHORT pass therefore uses two draws, a QUICK one three and a FLAT one
// four; moving or skipping a roll would shift the draws that follow. A kind not named keeps the
// opening roll plus 8.
int PassDepthFor(Call& call) {
  int depth = call.Roll(5) + 8;
  const PassKind kind = call.kind;
  if (kind == "SCREEN") {
    depth = call.Roll(3);
  } else if (kind == "SHORT") {
    depth = call.Roll(5) + 5;
    if (call.Route() == "QUICK") depth = call.Roll(5);
    if (call.Route() == "FLAT" || call.Route() == "SHOVEL") {
      const int out = call.Roll(3);  // drawn before the one taken off it
      depth = out - call.Roll(3);
    }
  } else if (kind == "MEDIUM") {
    depth = call.Roll(8) + 9;
  } else if (kind == "LONG") {
    depth = call.Roll(10) + 17;
  } else if (kind == "BOMB") {
    depth = call.Roll(15) + 35;
  }
  return depth;
}

}  // namespace

// Fills the call step by step, and the order matters: the formations index the player counts, the
// passer is settled before his statistics are read, and counts become rates before the usage,
// fatigue and audible steps adjust them. On return c and i are chances per attempt, r is runs per
// attempt, and k is sacks per attempt or run, raised by the passer's usage level.
void RunPassSetup(Call& call) {
  Game& game = call.game;
  const PassLeagueFigures& lg = call.lg;
  PassOutcomeFigures& out = call.out;
  const int offSide = game.situation.OffenseSide;

  call.effDef = EffectiveDefenseFormationOf(call.def, game.defense.DefenseFormation);
  call.effOff = EffectiveOffenseFormationOf(call.off, game.offense.OffenseFormation);
  out.EffectiveOffenseFormation = call.effOff;
  out.EffectiveDefenseFormation = call.effDef;
  const auto ed = static_cast<std::size_t>(call.effDef);
  call.dl = kFormationTables.formationDLCount[ed];
  call.lb = kFormationTables.formationLBCount[ed];
  call.db = kFormationTables.formationDBCount[ed];
  call.qbSlotPlayer = call.OffPlayerAt(kQuarterbackSlot);
  if (call.targetSlot >= 1 && call.targetSlot <= 6) call.targetLabel = ShortWord(call.OffLabel(call.targetSlot));

  // Team figures: game preparation leaves them; outside a game they
  // are worked out here without storing them.
  call.teamYardsPerCompletion = lg.TeamYardsPerCompletion[offSide];
  call.teamRunShare = lg.TeamRunShare[offSide];
  call.teamCatchRating = lg.TeamCatchRating[offSide];
  // A zero marks figures that were not prepared, so all three are replaced together, before the
  // era run share below is worked out from them.
  if (call.teamYardsPerCompletion == 0) [[unlikely]] {
    const TeamPassFigures f = ComputeTeamPassFigures(call.off);
    call.teamYardsPerCompletion = f.yardsPerCompletion;
    call.teamRunShare = f.runShare;
    call.teamCatchRating = f.catchRating;
  }

  PassCalibrationTallies& t = call.tallies;
  ++t.calls;
  t.coverageTotal += call.m.CoverageTotal;
  t.passRushTotal += call.m.PassRushTotal;
  t.passBlockTotal += call.m.PassBlockTotal;
  t.linePassRushTotal += call.m.LinePassRushTotal;
  t.catchRating += call.CatchRatingOf(call.target);

  const double eraRunShare = EraRunShareOf(call.off, call.era, call.teamRunShare);
  out.EraRunShare = eraRunShare;

  // Only a real throw needs a depth; a preview draws nothing.
  if (!call.preview) out.PassDepth = PassDepthFor(call);

  const std::string& level = call.off.team.levelCode;
  call.s = level == "P" || level == "C" ? call.teamCatchRating / 5 : 1;
  out.TargetValue = 5;

  call.coverMan = call.Valid(call.target) ? game.snap.CoverageAssignment[call.target] : 0;
  double coverRating = call.coverMan != 0 ? call.PassDefenseOf(call.coverMan) : 0;
  call.coverSlot = call.DefFirstSlotOf(call.coverMan);
  // A blitzing cover man defends nobody, so his rating drops to 0, though he stays recorded as the
  // cover man and his slot is still checked for position.
  if (call.coverMan == 0 || call.Blitzes(call.coverMan)) coverRating = 0;
  if (call.coverSlot != 0) {
    const FormationFit fit = FormationFit::Defense(call.def.plan, game.defense.DefenseFormation);
    if (!fit.InPosition(call.coverSlot, call.DefPos(call.coverMan).packed())) out.CoverManOutOfPosition = 1;
  }
  out.CoverRating = IntPart(coverRating + 0.5);

  // Only the draws of the check matter here, so a preview skips it;
  // the snap driver makes the check that counts after the play.
  if (!call.preview && call.Valid(call.target))
    TakePassFumbleCheckDraws(game.result.PassResult, call.kind.text(), call.Route().text(), game.situation.BallSpot,
                             call.draws);

  call.extraBlockers = call.ExtraBlockerMarks();
  int backs = kFormationTables.formationRBCount[call.effOff];
  if (backs > 3) backs = 2;
  for (int s = 1; s <= 2; ++s)
    if (call.OffLabel(s) == "RB" && game.offense.ExtraBlockerFlags[s] == 0) --backs;
  out.BacksKeptIn = backs;

  const int alignment = game.offense.OffenseAlignment;
  // Read afresh because backs has been reduced above. With alignment 6 the passer stands in the
  // slot after the backs, slot 3 for two of them. FAKEPASS is tested last so that the punter
  // replaces whomever the alignment chose.
  const int backCount = kFormationTables.formationRBCount[call.effOff];
  if (alignment == 5) call.passer = call.OffPlayerAt(1);
  if (alignment == 6) call.passer = call.OffPlayerAt(backCount + 1);
  if (alignment == 7 && call.kind != "RBPASS") call.passer = call.OffPlayerAt(1);
  if (call.kind == "FAKEPASS") call.passer = call.off.roles.punter;
  out.Passer = call.passer;

  static const PlayerStatLine empty{};
  const PlayerStatLine& p = call.Valid(call.passer) ? call.Real1(call.off, call.passer) : empty;
  const PlayerStatLine& tr = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;

  // These are references, so each change lands in the call itself. They start as season counts; c
  // and i become rates at the division by a, while r and k stay counts until the last steps.
  double& a = call.a;
  double& c = call.c;
  double& i = call.i;
  double& r = call.r;
  double& k = call.k;
  a = p.passAttempts;
  c = p.completions;
  i = p.interceptionsThrown;
  if (const PassAlternateFactors* alt = call.Alternate(call.passer)) {
    c *= alt->CompletionFactor / 100;
    i *= alt->InterceptionFactor / 100;
  }

  double m = p.rushingAttempts;
  if (level == "C" && SeasonYearOf(p) >= 2000) m = p.rushingAttempts - p.timesSacked;
  if (m < 1) m = 1;
  r = 0.72 * m;
  if (call.IsZone()) r *= 0.5;
  // The second test reads the r that the first may have cut, so a ratio of 0.04 becomes 0.032 and
  // then 0.0256, while 0.06 is cut once to 0.048. The added 0.1 avoids a division by zero.
  if (r / (a + 0.1) < 0.05) r *= 0.8;
  if (r / (a + 0.1) < 0.07) r *= 0.8;
  if (a > 10) {
    const double q = static_cast<double>(p.rushingAttempts) / p.passAttempts;
    if (q >= 0.25) {
      r *= 0.5;
    } else if (q >= 0.2) {
      r *= 0.6;
    } else if (q >= 0.15) {
      r *= 0.7;
    }
  }
  if (call.fake) r *= 0.25;

  k = p.timesSacked;

  if (a >= 1) {
    c /= a;
    i /= a;
    if (!call.fake) c = std::min(c, 0.75);
    const double clean = a >= 50 ? 0.005 : 0.01;
    if (i < clean) i = InterceptionFloorByAttempts(a);
  } else {
    // With a set to 1 the later divisions hold, but p.passAttempts stays 0, which is why steps
    // below that need the real number test that instead.
    a = 1;
    c = 0.25;
    i = 0.1;
  }

  int yp = SeasonYearOf(p);
  if (yp < 1920 || yp > 2050) yp = 2009;

  call.Lr = call.Valid(call.target) ? lg.TargetReceivingUsageLevel : 0;
  call.Lp = call.Valid(call.passer) ? call.off.passingUsageLevel[call.passer] : 0;
  if (call.Lr >= 1) {
    double f = 1;
    // f adds weight for a receiver who seldom caught: at a run share of 42.5 the rate is 2.5, and
    // 0.5 catches a game give 1.5 - 0.2 = 1.3. From half the rate upwards the clamp holds it at 1.
    const double rate = 2.5 + (42.5 - eraRunShare) / 20;
    const double perGame = tr.receptions / (tr.games + 0.1);
    if (perGame < rate) f = 1.5 - perGame / rate;
    f = Clamp(f, 1, 1.5);
    static constexpr std::array<double, 4> kC{0, 0.03, 0.07, 0.12};
    static constexpr std::array<double, 4> kI{0, 0.01, 0.03, 0.05};
    const auto L = static_cast<std::size_t>(std::min(call.Lr, 3));
    c -= kC[L] * f;
    i += kI[L] * f;
  }
  if (call.Lp >= 1) {
    double f = 1;
    const double rate = 192.5 - eraRunShare;
    if (p.passAttempts < rate) f = 1.5 - p.passAttempts / rate;
    f = Clamp(f, 1, 1.5);
    static constexpr std::array<double, 4> kC{0, 0.02, 0.05, 0.09};
    static constexpr std::array<double, 4> kI{0, 0.01, 0.02, 0.03};
    const auto L = static_cast<std::size_t>(std::min(call.Lp, 3));
    c -= kC[L] * f;
    i += kI[L] * f;
    // These limits use the full usage level, not the one held to 3 for the tables. At level 2 an
    // era completion figure of 60 caps c at 0.54, and an era interception figure of 3 lifts i to
    // at least 0.04.
    c = std::min(c, call.era.EraCompletionPct(1, yp) / 100 - 0.03 * call.Lp);
    i = std::max(i, call.era.EraInterceptionPct(1, yp) / 100 + 0.01 * (call.Lp - 1));
  }

  if (call.Valid(call.target)) {
    const double meter = call.off.fatigueMeter[call.target];
    if (meter < 79.5) c = c - 0.01 - (79.5 - meter) * 0.001;
  }

  if (lg.SeasonUsagePenalties) {
    const double P = p.passAttempts;
    c = c + 0.009 - 0.003 * P / 250;
    i = i + 0.003 - 0.001 * P / 250;
  }

  const bool passerIsQbSlot = call.passer != 0 && call.passer == call.qbSlotPlayer;
  if (passerIsQbSlot && call.OffPos(call.passer) == "QB")
    c = std::max(c, call.era.EraCompletionPct(1, SeasonYearOf(p)) / 100 - 0.13 - 0.02 * call.Lp);

  if (!passerIsQbSlot && !call.fake) [[unlikely]] {
    const double eraC = call.era.EraCompletionPct(1, SeasonYearOf(p)) / 100;
    double share = 0.7;
    bool settled = false;
    // A passer without attempts is judged by his touches: ten or more give 35 percent of the era
    // rate, one to nine give 25. With none, c is set outright, even downwards, where the other
    // shares can only raise it.
    if (p.passAttempts <= 0) {
      const int u = p.rushingAttempts + p.receptions;
      if (u >= 10) {
        share = 0.35;
      } else if (u >= 1) {
        share = 0.25;
      } else {
        c = 0.15 * eraC;
        settled = true;
      }
    }
    if (!settled) c = std::max(c, share * eraC);
  }

  // Recorded before the audible and small-sample steps, so these outputs can differ from the final
  // c and i.
  out.BaseCompletionRate = c;
  out.BaseInterceptionRate = i;

  int q = call.qbSlotPlayer;
  if (alignment == 5 || alignment == 7) q = call.OffPlayerAt(1);
  if (alignment == 6) [[unlikely]] {
    const int called = game.offense.OffenseFormation;
    const int calledBacks =
        called >= 1 && called <= kOffenseFormationCount ? kFormationTables.formationRBCount[called] : 0;
    q = call.OffPlayerAt(calledBacks + 1);
  }
  const double audible = call.Valid(q) ? call.OffBlock(q).depth.audibleRating : 0;
  const bool audibleUsed = game.offense.AudibleOffered > 0;
  if (audibleUsed && !call.PreviewOffTheOffenseBox()) {
    c = c - 0.01 - (10 - audible) * 0.01;
    i *= 1.1;
  }
  // The audibles a coach could have called and did not: never in a game
  // between two computer coaches, so watching such a game changes nothing.
  if (lg.AudiblesPerHalf > 0 && !lg.InstantMode && !lg.ComputerOnlyGame && !audibleUsed) {
    c += (10 - audible) * 0.0005 + 0.001;
    i = i * 0.99 - 0.0005;
  }

  int y3 = SeasonYearOf(p);
  if (y3 < 1920 || y3 > 2100) y3 = 2006;

  if (a <= 10) {
    i = std::max(i, 0.05);
  } else if (a <= 50) {
    i = std::max(i, 0.03);
  } else if (a <= 100) {
    i = std::max(i, 0.01);
  } else {
    i = std::max(i, 0.005);
  }
  if (a < 100 && !call.fake) c = std::min(c, 0.75);
  if (a < 20 && !call.fake && call.Valid(call.passer)) {
    const int later =
        call.Replay(call.off, call.passer).passAttempts + call.ThisGame(call.off, call.passer).passAttempts;
    // The replay has caught up with a small real sample, a test that a passer with no real
    // attempts meets at once. At an era rate of 0.60 the man in the quarterback slot is kept
    // between 0.45 and 0.55, while others get at most 0.20.
    if (later >= p.passAttempts) {
      const double eraC = call.era.EraCompletionPct(1, y3) / 100;
      i = std::max(i, 0.15);
      c = std::min(c, eraC - 0.05);
      if (passerIsQbSlot) {
        c = std::max(c, eraC - 0.15);
      } else {
        c = std::min(c, 0.2);
      }
    }
  }

  r = std::min(r, 0.2 * a);
  if (p.passAttempts < 4 && !call.fake && r < 0.15) r = 0.15;
  if (game.offense.OptionPlayFlag3 == 1) [[unlikely]] {
    if (call.db <= 3) {
      r *= 1.2;
    } else if (call.db == 4) {
      r *= 1.5;
    } else {
      r *= 1.8;
    }
  }
  // The count is kept because r becomes a rate on the next line, while sacks are spread over
  // attempts and runs together: 400 attempts, 40 runs and 33 sacks give r 0.1 and k 33 / 440 =
  // 0.075.
  const double g = r;
  r /= a;
  k = std::min(k, 0.35 * a);
  k = std::max(k, 0.02 * a);
  if (p.passAttempts < 4 && k < 0.05) k = 0.05;
  k /= a + g;
  k += 0.02 * call.Lp;
  if (call.Lp > 0 && k < 0.05 * call.Lp) k = 0.05 * call.Lp;
}

}  // namespace fb::pass
