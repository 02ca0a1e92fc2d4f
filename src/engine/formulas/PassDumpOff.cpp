// The dump-off chance, double coverage, the coverage kind against the route
// and the defence's interception strength.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/formulas/PassFormulaStages.h"

namespace fb::pass {

using namespace std::string_view_literals;

namespace {

// Interceptions per team season that a season's defences made.
double EraInterceptionNorm(int year) {
  // The two exact years must be tested before the ranges, or 1982 would get 18 and 1987 would get
  // 16. Each range test relies on the earlier ones having failed.
  if (year == 1982 || year == 1987) return 12.25;  // strike seasons
  if (year <= 1944) return 16;
  if (year <= 1959) return 21;
  if (year <= 1966) return 20;
  if (year <= 1984) return 18;
  if (year <= 1991) return 16;
  if (year <= 2005) return 14;
  if (year <= 2008) return 13.5;
  return 14;
}

// Class 1..3 of a split-wide receiver by yards per catch and rating.
int SplitWideClass(const PlayerStatLine& line, double rating) {
  // The added 0.1 keeps a receiver without catches from dividing by zero; with no yards either he
  // gets y = 0 and ends in class 3.
  const double y = line.receivingYards / (line.receptions + 0.1);
  // Class 2 is the default and a later test overwrites an earlier one. A rating of 8 with 9 yards
  // per catch stays 2, while 7.5 yards makes him class 3 whatever his rating.
  int w = 2;
  if (rating > 4 && y >= 12) w = 1;
  if (rating > 6 && y >= 11) w = 1;
  if (rating < 7 && y < 10) w = 3;
  if (y < 8) w = 3;
  return std::clamp(w, 1, 3);
}

// What a linebacker covering the target gives a deep throw, by coverage.
constexpr ByPassKind kManLinebackerCover{0, {{"LONG", 0.06}, {"BOMB", 0.12}}};
constexpr ByPassKind kZoneLinebackerCover{0, {{"LONG", 0.03}, {"BOMB", 0.06}}};

// Adds to c in place, and the kind, motion and route terms stack. A LONG throw on a FLY route
// against man gets -0.01 + 0.02 + 0.01 = +0.02. Each "not man" arm means zone, so call it only
// when one of the two is on.
void CoverageAgainstRoute(Call& call) {
  const bool man = call.IsMan();
  double& c = call.c;
  const PassKind kind = call.kind;
  const ShortWord route = call.Route();
  c += man ? -0.01 : 0.01;
  if (kind == "SCREEN") {
    c += man ? 0 : -0.04;
  } else if (kind == "LONG") {
    c += man ? 0.02 : -0.03;
  } else if (kind == "BOMB") {
    c += man ? 0.03 : -0.04;
  } else if (kind == "MEDIUM") {
    c += man ? -0.001 : 0.002;
  } else {
    c += man ? -0.002 : 0.02;
  }
  if (call.game.offense.MotionOption) c += man ? 0.005 : -0.015;
  if (route == "POST") c += man ? -0.01 : 0.01;
  if (route == "FLY" || route == "CROSS") c += man ? 0.01 : -0.01;
  if (route == "SLANT") c += man ? 0.01 : -0.02;
  if (route == "HITCH") c += man ? -0.01 : 0.01;
}

}  // namespace

// Changes the call's c, i, k, r and d in place through references. Additions and multiplications
// are mixed, so moving a step changes the result. The dump-off chance and the doubling terms come
// first, as they also apply to fakes.
void RunPassDumpOff(Call& call) {
  Game& game = call.game;
  const OffensiveCall& oc = game.offense;
  const DefensiveCall& dc = game.defense;
  const PassMatchupFigures& m = call.m;
  PassOutcomeFigures& out = call.out;
  double& c = call.c;
  double& i = call.i;
  double& k = call.k;
  double& r = call.r;
  double& d = call.d;
  const PassKind kind = call.kind;
  const ShortWord route = call.Route();
  const int spot = game.situation.BallSpot;
  const bool man = call.IsMan();
  const bool zone = call.IsZone();
  static const PlayerStatLine empty{};
  const PlayerStatLine& target = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;
  const double eraRunShare = out.EraRunShare;

  if (dc.BlitzOption == 1) k *= 0.9;
  // Remembered for the doubling loop below, where a man double on the target cancels the gain from
  // doubles on other receivers.
  call.Dt = man && call.IsDoubled(call.target) ? 1 : 0;
  if (oc.OffenseAlignment == 5 || oc.OffenseAlignment == 6) d *= 0.7;
  if (route == "LADDER" || route == "SHOVEL") d = 0;
  // Keeps the chance as it stands before the defence's call, the field position and the coverage
  // change it.
  call.d0 = d;

  const CallWord& defCall = dc.DefensivePlayCall;
  if (defCall.Is("PASS") || defCall.Is("PREVENT")) d *= 1.05;
  if (defCall.Is("RUN")) d *= 0.8;
  if (dc.DefenseAttitude.Is("AGGRESSIVE")) {
    k *= 1.1;
    d *= 1.05;
  } else if (dc.DefenseAttitude.Is("CONSERVATIVE")) {
    k *= 0.8;
    d *= 0.8;
  }
  // From 30 out the factor is a flat 0.95; closer in it grows by 0.02 a yard, so spot 10 gives 1 +
  // 0.02 * 20 = 1.4.
  d *= spot > 29 ? 0.95 : 1 + 0.02 * (30 - spot);
  if (route == "QUICK") d *= 0.2;
  if (route == "SLANT") d *= 0.95;

  if (man && d > 0.1) {
    for (int n = 1; n <= 5; ++n) {
      const int doubled = dc.DoubledReceivers[n];
      if (doubled == 0) continue;
      // The factors compound over the five places: the target and one other receiver doubled give
      // 1.2 * 0.9 = 1.08.
      d *= doubled == call.target ? 1.2 : 0.9;
    }
    d = std::max(d, 0.0);
  }
  // The cover share scales the effect: tight coverage with a share of 1 gives a SHORT throw 1.1
  // and a LONG one 0.85, a share of 0.5 only 1.05 and 0.925.
  if (IsTight(dc.CoverageDepth)) {
    if (kind == "SHORT") d *= 1 + 0.1 * m.DefenseCoverShare;
    if (kind == "LONG" || kind == "BOMB") d *= 1 - 0.15 * m.DefenseCoverShare;
  } else if (IsLoose(dc.CoverageDepth)) {
    if (kind == "SHORT") d *= 1 - 0.15 * m.SecondaryCoverShare;
    if (kind == "LONG" || kind == "BOMB") d *= 1 + 0.1 * m.SecondaryCoverShare;
  }
  // The floor must come before the PASSTOQB line, which would otherwise have its zero raised to
  // 0.01.
  if (d < 0.01 && kind != "SCREEN") d = 0.01;
  if (kind == "PASSTOQB") d = 0;

  // A throw seldom meets a doubled receiver: the body, laid out for each of
  // the five places, is kept apart from the tests every throw runs.
  for (int n = 1; n <= 5; ++n) {
    const int doubled = dc.DoubledReceivers[n];
    if (doubled == 0) [[likely]] continue;
    if (doubled == call.target) {
      // The loss is in per cent and carries its sign: -12 takes 0.12 off c, while i gains 0.0012
      // from its absolute value. The validity test guards the array index.
      const double penalty = call.Valid(call.target) ? call.off.lossFactors.DoubleCoverageLoss[call.target] : 0;
      c += penalty / 100;
      i += std::abs(penalty) / 10000;
      c *= 1 - 0.04 * call.Lr;
      i *= 1 + 0.04 * call.Lr;
      if (kind == "SHORT") c -= 0.08;
      if (kind == "MEDIUM") c -= 0.02;
    } else if (call.Dt != 1) {
      // A double spent on someone else helps the target, once for each such double. An era run
      // share of 54 adds another 0.005 * 4 = 0.02 to c.
      c += 0.03;
      i -= 0.005;
      if (eraRunShare > 50) c += 0.005 * (eraRunShare - 50);
    }
  }
  if (m.DoubleCoverageCount > 1) c += 0.03 * (m.DoubleCoverageCount - 1);
  if (m.DoubleCoverBacksAvailable < m.DoubleCoverageCount) {
    if (kind == "SHORT") c += 0.06;
    if (kind == "MEDIUM") c += 0.02;
  }
  if (dc.DoubledReceiver > 0) {
    // Run-heavy eras damp every term of this block: a share up to 42.5 gives 1, a share of 60
    // about 0.6.
    const double f = eraRunShare > 42.5 ? std::pow(42.5 / eraRunShare, 1.5) : 1;
    const bool onTarget = dc.DoubledReceiver == call.target;
    double W = 0.005, w = 0.005;
    if (In(kind, {"SCREEN", "SHORT", "MEDIUM", "PASS"})) {
      W = 0.02;
      w = 0.01;
      if (route == "FLAT") {
        W = 0.01;
        w = 0.003;
        // This stacks with the two steps below. With f = 1, a SHORT throw to the FLAT away from
        // the doubled man gains 0.05 + 0.01 + 0.03 = 0.09 in c.
        if (!onTarget) {
          c += 0.05 * f;
          i -= 0.01 * f;
        }
      }
    }
    c += f * W;
    i -= f * w;
    if (kind == "SCREEN" || route == "FLAT") {
      if (onTarget) {
        c -= 0.2 * f;
        if (kind == "SCREEN") c -= 0.05 * f;
        i += 0.05 * f;
      } else {
        c += 0.03 * f;
        i -= 0.005 * f;
      }
    }
  }

  // A fake keeps only the changes made so far; it skips the matchup and era terms below and never
  // reaches the trick play count.
  if (call.fake) return;

  if (man) i *= 1.1;
  if (zone) i *= 0.7;
  if (man || zone) CoverageAgainstRoute(call);
  if (man && (kind == "LONG" || kind == "BOMB")) {
    const int shift = dc.DeepCountAdjust;
    if (shift <= -2) {
      c += 0.03;
    } else if (shift == -1) {
      c += 0.02;
    } else if (shift == 1) {
      c -= 0.01;
    } else if (shift == 2) {
      c -= 0.02;
    } else if (shift >= 3) {
      c -= 0.03;
    }
  }
  if (call.off.team.levelCode == "D") k = std::max((k + call.Tk) / 2, 0.02);
  if (oc.HardCountOption == 1) {
    c *= 0.98;
    if (call.dl <= 3) c *= 0.99;
    if (dc.BlitzerCount == 0) c *= 0.99;
  }
  // Scales only what has been built up to here; later additions to c and i come in at full size.
  // As it follows the floor on d, it can take d below 0.01.
  if (m.PassSafeOption == 1) [[unlikely]] {
    i *= 0.2;
    c *= 0.4;
    k *= 0.1;
    r *= 0.1;
    d *= 0.1;
  }
  const int offYear = call.OffTeamYear();
  double q = 0;
  if (offYear <= 1959) q = 0.5;
  if (offYear <= 1949) q = 0.75;
  if (offYear <= 1939) q = 1;
  int keptInEnds = 0;
  for (int s = 1; s <= 4; ++s)
    if (call.OffLabel(s) == "TE" && oc.ExtraBlockerFlags[s] != 0) ++keptInEnds;
  // Ends kept in to block count against the receivers: from 1960 on, two wide receivers with one
  // such end give V = 1. The q steps are halves and quarters, which a double holds exactly, so
  // comparing with 1 is sound.
  const double V = kFormationTables.formationWRCount[call.effOff] + q - keptInEnds;
  auto byKind = [&](double screen, double shortKind, double longKind, double bomb, double other) {
    if (kind == "SCREEN") return screen;
    if (kind == "SHORT") return shortKind;
    if (kind == "LONG") return longKind;
    if (kind == "BOMB") return bomb;
    return other;
  };
  if (V <= 0) c -= byKind(0.03, 0.06, 0.11, 0.14, 0.09);
  if (V == 1) c -= byKind(0.02, 0.04, 0.08, 0.11, 0.07);
  if (offYear > 1949 && kFormationTables.formationRBCount[call.effOff] == 3) {
    c -= 0.05;
    i += 0.01;
    if (kind == "LONG") c -= 0.03;
    if (kind == "BOMB") c -= 0.09;
  }

  const bool trickKind =
      In(kind, {"FLEAFLKR", "REVERSEFLEAFLKR", "PASSTOQB", "RBPASS", "TEPASS", "WRPASS", "DOUBLEPASS"});
  if (trickKind || route == "LADDER") [[unlikely]] {
    bool counts = true;
    if (In(kind, {"RBPASS", "TEPASS", "WRPASS"}) && call.Valid(call.passer)) {
      const PlayerStatLine& p = call.Real1(call.off, call.passer);
      if (p.games > 0) {
        const double rate = static_cast<double>(p.passAttempts) / p.games;
        const int targetToday = call.Valid(call.target) ? call.ThisGame(call.off, call.target).passAttempts : 0;
        if (rate >= 1 && rate > targetToday) counts = false;
      }
    }
    if (counts) {
      int& count = game.prepared.TrickPlayCount[game.situation.OffenseSide];
      // A preview reads the count but must not raise it, since it leaves the game unchanged.
      if (!call.preview) ++count;
      const int n = count;
      // The first counted trick play costs nothing. On the second a c of 0.8 becomes min(0.56,
      // 0.5) = 0.5, and each further one up to the fifth cuts deeper.
      if (n == 2) {
        c = std::min(c * 0.7, 0.5);
        i *= 1.5;
      } else if (n == 3) {
        c = std::min(c * 0.6, 0.4);
        i *= 2;
      } else if (n == 4) {
        c = std::min(c * 0.5, 0.3);
        i *= 2.5;
      } else if (n > 4) {
        c = std::min(c * 0.4, 0.2);
        i *= 3;
      }
    }
  }
  if (dc.RunSupport == 1) [[unlikely]] {
    if (kind == "LONG") {
      c += 0.05;
      i -= 0.01;
    }
    if (kind == "BOMB") {
      c += 0.11;
      i -= 0.02;
    }
  }
  // Help of 3.5 is the break-even point: less raises c and more lowers it, in proportion to the
  // weight of the kind.
  if (man) c += 0.0025 * kFreeBackWeights[kind] * (3.5 - m.FreeBackHelp);
  const ShortWord coverLabel = call.coverSlot != 0 ? ShortWord(call.DefLabel(call.coverSlot)) : ShortWord{};
  const bool linebackerCover = In(coverLabel, {"LB", "OLB", "ILB"});
  if (call.targetLabel == "WR" && linebackerCover) {
    if (man) {
      c += 0.18;
      d *= 0.4;
    } else if (zone) {
      c += 0.05;
      d *= 0.8;
    }
  }
  if (linebackerCover) {
    // Comes on top of the wide receiver bonus above: a BOMB to a WR covered by a linebacker in man
    // gains 0.18 + 0.12 = 0.30.
    if (man) c += kManLinebackerCover[kind];
    if (zone) c += kZoneLinebackerCover[kind];
  }
  const double rating = call.CatchRatingOf(call.target);
  const bool deepKind = In(kind, {"BOMB", "FLEAFLKR", "HAILMARY", "REVERSEFLEAFLKR"});
  if (call.targetLabel == "RB") {
    if (!call.SplitWideBack(call.target)) {
      if (kind == "LONG") {
        c *= 0.9;
      } else if (deepKind) {
        c *= 0.8;
      } else if (kind != "SCREEN") {
        c *= 0.95;
      }
    } else {
      // A higher class costs more on longer throws: class 3 multiplies c by 0.97 on MEDIUM and
      // 0.94 on LONG.
      const int w = SplitWideClass(target, rating);
      if (route == "FLAT") c -= 0.06;
      if (kind == "SCREEN") c *= 0.8;
      if (kind == "SHORT") c *= 0.95;
      if (kind == "MEDIUM") c *= 1 - 0.01 * w;
      if (kind == "LONG") c *= 1 - 0.02 * w;
    }
  } else if (call.targetLabel == "WR") {
    if (kind == "SCREEN") {
      c *= 0.8;
      i = 1.2 * i + 0.005;
    }
  } else if (call.targetLabel == "TE") {
    if (!call.SplitWideEnd(call.target)) {
      if (kind == "SCREEN") {
        c *= 0.82;
        i = 1.15 * i + 0.005;
      } else if (kind == "SHORT") {
        c *= 1.01;
        if (route == "OUT") c *= 0.96;
      } else if (kind == "MEDIUM") {
        c *= 0.96;
      } else if (kind == "LONG") {
        c *= 0.91;
      } else if (deepKind) {
        c *= 0.85;
      }
    } else {
      const int w = SplitWideClass(target, rating);
      if (kind == "SCREEN") c *= 0.8;
      if (kind == "MEDIUM") c *= 1 - 0.01 * w;
      if (kind == "LONG") c *= 1 - 0.025 * w;
      if (deepKind) c *= 1 - 0.03 * w;
    }
  }

  const int defYear = call.DefTeamYear();
  double eraNorm = EraInterceptionNorm(defYear);
  const std::string_view defLevel = call.def.team.levelCode;
  if (defLevel == "C") eraNorm *= 0.6;
  if (defLevel == "D") eraNorm *= 0.95;
  double B = eraNorm / 3.2;
  // The three tests are cumulative, so 1965 takes all of them: 20 / 3.2 * 1.331 is about 8.3.
  if (defYear <= 1970) B *= 1.1;
  if (defYear <= 1980) B *= 1.1;
  if (defYear <= 1990) B *= 1.1;
  const double seasonLength = call.lg.SeasonLengthBySide[game.situation.DefenseSide];
  double X = 0;
  // The receivers' cover men, read once for the eight defenders asked; a
  // receiver slot without a man leaves -1, which no defender is.
  std::array<int, 5> coverMen{};
  if (man) {
    for (int o = 1; o <= 5; ++o) {
      const int receiver = call.OffPlayerAt(o);
      coverMen[static_cast<std::size_t>(o - 1)] = call.Valid(receiver) ? game.snap.CoverageAssignment[receiver] : -1;
    }
  }
  for (int s = 4; s <= kFormationSlotCount; ++s) {
    const int player = call.DefPlayerAt(s);
    if (!call.Valid(player)) continue;
    const PlayerStatLine& line = call.Real1(call.def, player);
    if (line.games <= 0) continue;
    // Projects each defender's interceptions per game onto a full season; the check above keeps
    // out zero games. In man, a defender covering none of the five receivers adds about 30 per
    // cent more.
    X += static_cast<double>(line.interceptions) / line.games * seasonLength;
    if (man) {
      const bool covers = std::find(coverMen.begin(), coverMen.end(), player) != coverMen.end();
      if (!covers) X += line.interceptions / (line.games + 0.1) * 0.3 * seasonLength;
    }
  }
  if (man && call.Valid(call.coverMan)) {
    const PlayerStatLine& cover = call.Real1(call.def, call.coverMan);
    if (cover.games > 0) {
      int bonus = 0;
      if (out.CoverRating == 10) bonus = 3;
      if (out.CoverRating == 9) bonus = 2;
      if (out.CoverRating == 8) bonus = 1;
      const double pace = seasonLength * (cover.interceptions + bonus) / cover.games;
      // B is the pace that leaves X unchanged. In 2010 it is 14 / 3.2 = 4.375, so a cover man at 8
      // gives f = 1.83 and X grows by about 1.58. The cap of 3 limits the growth to 2.4.
      const double f = std::min(pace / B, 3.0);
      X = 0.3 * X + 0.7 * f * X;
    }
  }
  const double edge = Clamp((out.CoverRating - rating * call.s) * (man ? 0.8 : 0.4), -3, 3);
  X += edge;
  if (defLevel == "C") X *= 0.6;
  // When defence and target are five or more years apart, this holds the factor on i between 0.25
  // and 2.5.
  if (std::abs(defYear - call.OffYear(call.target)) >= 5) X = Clamp(X, 0.25 * eraNorm, 2.5 * eraNorm);
  i *= X / eraNorm;
  const PassAlternateFactors* alt = call.Alternate(call.target);
  // A better catcher lowers i: a scaled rating of 5 gives 1 and 12 gives 0.5. An alternate
  // season's rating, where there is one, replaces the real one and is not scaled by s.
  const double g = Clamp(alt != nullptr ? 7 / (alt->AlternateCatchRating + 2) : 7 / (2 + rating * call.s), 0.5, 1.5);
  i *= g;
}

}  // namespace fb::pass
