// Coverage depth against the throw, the final limits of every chance and
// the preview figures of the call.

#include <string_view>

#include "engine/formulas/PassFormulaStages.h"
#include "platform/NumberFormat.h"

namespace fb::pass {

using namespace std::string_view_literals;

namespace {

// Pads on the left only. Text already as wide as the column comes back uncut, and the size test
// keeps the unsigned subtraction from wrapping.
std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// "#0.0" right-aligned in four characters.
std::string Fixed1(double x, int width = 4) { return RightAligned(FormatFixed(x, 1), width); }

// The default width of 0 adds no padding.
std::string Whole(double x, int width = 0) { return RightAligned(FormatFixed(x, 0), width); }

// One kind's response to coverage depth. Only the tight or only the loose half is applied to a
// call, and kinds without a row take no shift from this table.
struct DepthRow {
  PassKindLiteral kind;
  bool deepShare;  // scaled by the backs' share rather than the back seven's
  double tightC, tightI, tightPlusC, tightPlusI;
  double looseC, looseI, loosePlusC, loosePlusI;
};

// c moves by the first figure times the share, i by (1 + second figure times
// the share); the R+ columns apply in addition with the route-plus option.
constexpr std::array<DepthRow, 6> kDepthRows{{
    {"SCREEN", false, -0.15, 0.1, 0, 0, 0.05, -0.3, 0, 0},
    {"SHORT", false, -0.09, 0.05, 0.06, -0.015, 0.15, -0.5, 0, 0},
    {"LONG", true, 0.11, -0.1, 0.02, -0.025, -0.11, 0.4, -0.03, 0.13},
    {"BOMB", true, 0.14, -0.3, 0.0225, -0.075, -0.17, 0.5, -0.045, 0.125},
    {"FLEAFLKR", true, 0.14, -0.3, 0.0225, -0.075, -0.17, 0.5, -0.045, 0.125},
    {"HAILMARY", true, 0.14, -0.3, 0.0225, -0.075, -0.17, 0.5, -0.045, 0.125},
}};

// The limits of the interception chance by kind: its floor while the
// defence keeps men in coverage and the share of the passer's base rate it
// keeps then; its ceiling, and the multiple of the base rate past which it is
// brought back to the lower multiple.
constexpr ByPassKind kInterceptionFloors{0.005, {{"SCREEN", 0.001}, {"SHORT", 0.003}, {"LONG", 0.01}, {"BOMB", 0.02}}};
// Multiplied by the base rate after the route shifts, so this floor can lift a chance those shifts
// pushed under the fixed one.
constexpr ByPassKind kBaseInterceptionShares{0.2, {{"SCREEN", 0.05}, {"SHORT", 0.1}, {"LONG", 0.3}, {"BOMB", 0.4}}};
constexpr ByPassKind kInterceptionCeilings{
    0.35,
    {{"SCREEN", 0.1}, {"SHORT", 0.15}, {"MEDIUM", 0.2}, {"LONG", 0.25}, {"BOMB", 0.3}, {"FLEAFLKR", 0.3}, {"HAILMARY", 0.3}}};
// Kinds whose figure here equals the one in kInterceptionBack get a plain limit. BOMB, FLEAFLKR
// and HAILMARY differ: with a base rate of 0.03 a chance of 0.17 stands, but 0.19 is past 0.18 and
// drops to 0.15.
constexpr ByPassKind kInterceptionOver{
    4, {{"SCREEN", 2}, {"SHORT", 3}, {"LONG", 5}, {"BOMB", 6}, {"FLEAFLKR", 6}, {"HAILMARY", 6}}};
constexpr ByPassKind kInterceptionBack{
    4, {{"SCREEN", 2}, {"SHORT", 3}, {"LONG", 5}, {"BOMB", 5}, {"FLEAFLKR", 5}, {"HAILMARY", 5}}};
// The share of the era's completion rate a passer in the quarterback's slot
// keeps at least.
constexpr ByPassKind kQuarterbackFloorShares{
    0.02, {{"SCREEN", 0.45}, {"SHORT", 0.35}, {"MEDIUM", 0.25}, {"LONG", 0.15}, {"BOMB", 0.05}}};
// What the route-plus option adds to the interception chance.
constexpr ByPassKind kRoutePlusInterceptions{
    0, {{"SHORT", 0.001}, {"MEDIUM", 0.01}, {"LONG", 0.003}, {"BOMB", 0.004}}};

}  // namespace

// The test looks at the chance given a catch, while the number shown is the odds for the whole
// throw. Both results are at least four characters wide, which keeps the preview columns in line.
std::string TouchdownOddsField(double touchdownChance, double odds) {
  return touchdownChance >= 0.1 ? Fixed1(odds) : " <.1";
}

namespace {

// Answers whether the target may be thrown to with this route, kind and alignment. The label's own
// rules come first, then the slot and extra-blocker rules that hold for any label. A fake passes
// at once.
bool Available(const Call& call) {
  if (call.fake) return true;
  const Game& game = call.game;
  const OffensiveCall& oc = game.offense;
  ShortWord label = call.targetLabel;
  // The mixed label is settled by the player's position, and anything but TE is treated as WR, so
  // the rules below need no case for it.
  if (label == "T/W") label = ShortWord(call.OffPos(call.target) == "TE" ? "TE" : "WR");
  const int afterBacks = kFormationTables.formationRBCount[call.effOff] + 1;
  const ShortWord route = call.Route();
  const PassKind kind = call.kind;
  const int alignment = oc.OffenseAlignment;
  // A back who is not split wide is refused the downfield routes, a BOMB without a route and a
  // HAILMARY; a back who is split wide is refused the backfield routes instead.
  if (label == "RB") {
    const bool wide = call.SplitWideBack(call.target);
    if (!wide &&
        (In(route, {"QUICK", "FLY", "FADE", "CROSS", "SLANT", "SLUGO", "POST"}) || (kind == "BOMB" && route.empty())))
      return false;
    if (wide && (route == "SHOVEL" || route == "FLAT")) return false;
    if (kind == "HAILMARY" && !wide) return false;
    if ((alignment == 7 || alignment == 5) && call.targetSlot == 1) return false;
  } else if (label == "WR" || label == "TE") {
    if (route == "FLAT" || route == "SHOVEL") return false;
    if (kind == "HAILMARY" && label == "TE" && !call.SplitWideEnd(call.target)) return false;
    if (alignment == 6 && call.targetSlot == afterBacks) return false;
  } else if (label == "QB") {
    // The quarterback can be the target only in these three alignments.
    if (alignment != 5 && alignment != 6 && alignment != 7) return false;
  }
  if ((alignment == 5 || alignment == 7) && call.targetSlot == 1) return false;
  if (alignment == 6 && call.targetSlot == afterBacks) return false;
  const PlayBoxCode box = game.situation.PlayBoxState;
  // The extra-blocker entries are consulted only while one of the offence's boxes is open; a
  // player kept in to block there cannot also be the target.
  if (box == PlayBoxCode::Offense || box == PlayBoxCode::ExtraPointOffense) {
    for (int n = 1; n <= 4; ++n)
      if (oc.ExtraBlockerFlags[n] != 0 && oc.ExtraBlockerPlayers[n] == call.target) return false;
  }
  return true;
}

// Runs the yardage formula on the final chances, then fills the outcome figures, the trace and,
// for a preview, the text lines. It may still change the completion chance, through the reference
// to the call's own value.
void Previews(Call& call) {
  Game& game = call.game;
  PassOutcomeFigures& out = call.out;
  const PassLeagueFigures& lg = call.lg;
  double& c = call.c;
  const double i = call.i;
  const double k = call.k;
  const double r = call.r;
  const double d = call.d;
  const bool secondary = call.kind == "SECONDARY";
  auto& tr = out.trace;

  if (!lg.InstantMode && !secondary) {
    // Trace percentages as they stand before the yardage formula runs. A real throw overwrites
    // most of them further down; a preview keeps these.
    tr.completion = std::max(100 * c, 0.0);
    tr.interception = std::max(100 * i, 0.0);
    tr.sack = std::max(100 * k, 0.2);
    tr.scramble1 = std::max(100 * r, 0.0);
    tr.dumpOff1 = std::max(100 * d, 0.0);
    tr.touchdownOdds = std::min(out.PassTouchdownOdds, 100 * c);
    static const PlayerStatLine empty{};
    const PlayerStatLine& p = call.Valid(call.passer) ? call.Real1(call.off, call.passer) : empty;
    const PlayerStatLine& t = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;
    // A passer without completions is taken at 7 yards each, which also avoids dividing by zero.
    const double perCompletion = p.completions > 0 ? static_cast<double>(p.passingYards) / p.completions : 7;
    // The expected figures are a preview of the yardage formula whatever
    // mode the outcome runs in: it must not draw or change the game.
    const int savedPreview = game.modes.FormulaPreview;
    game.modes.FormulaPreview = 1;
    // The average pass has no route, in the yardage figures too; a preview
    // hands the route back afterwards.
    const std::string savedRoute = game.offense.PassRoute;
    if (call.kind == "AVERAGE") game.offense.PassRoute.clear();
    PassYardageInputs yi;
    yi.CoverageNorm = out.CoverageNorm;
    yi.TargetValue = out.TargetValue;
    yi.CompletionChance = c;
    // Throwaway tallies and an empty source of draws, so this run of the formula adds nothing to
    // the call's own counts.
    PassCalibrationTallies scratch;
    LocalDraws none;
    PassFormulaInputs in{call.m, call.lg};
    ComputePassYardage(game, in, yi, perCompletion, t.longestReception, out.yardage, scratch, none);
    // The mode goes back at once, because a real throw carries on from here and must not stay
    // marked as a preview.
    game.modes.FormulaPreview = savedPreview;
    // After a real AVERAGE throw the route stays cleared; only a preview puts it back.
    if (call.preview) game.offense.PassRoute = savedRoute;
  }
  const PassYardageFigures& y = out.yardage;
  double expected = y.ExpectedPassYards;

  // The route-plus cost is taken after the last limit in RunPassCoverageDepth, so the chance can
  // arrive here up to 0.02 below zero.
  if (c < 0) {
    c = 0;
    expected = 0;
  }
  out.CompletionChance = c;
  out.CompletionPercent = 100 * c;
  out.InterceptionPercent = 100 * i;
  // Only a preview shows its lines; a real play would format them for
  // nobody, on every snap.
  const bool texts = call.preview;
  if (texts) {
    out.PreviewLine = Fixed1(100 * c) + "  " + Fixed1(y.CatchDepth) + "  " + Fixed1(expected) + " " + Fixed1(100 * i);
    out.PassOddsText =
        "  Sack " + Whole(100 * k) + "%" + "  Run " + Whole(100 * r) + "%" + "  Dump " + Whole(100 * d) + "%";
  }
  // Adding one half before cutting the fraction rounds to the nearest whole yard.
  out.RoundedPassYardsCap = IntPart(y.PassYardsCap + 0.5);
  if (c > 0) {
    // The touchdown chance is a percentage given a catch: 40 with a completion chance of 0.5 gives
    // 20. The odds cannot exceed the completion percentage, and a throw with no chance of
    // completion leaves the earlier odds in place.
    out.PassTouchdownOdds = std::min(y.TouchdownChance * c, 100 * c);
    if (texts) {
      out.PreviewLine += "  ";
      out.PreviewLine += TouchdownOddsField(y.TouchdownChance, out.PassTouchdownOdds);
    }
  }
  const int spot = game.situation.BallSpot;
  if (c == out.PassTouchdownOdds && c > 0 && expected < spot) expected = spot;
  const PlayBoxCode box = game.situation.PlayBoxState;
  // In the defence's boxes the line is built afresh, without the interception and touchdown
  // columns.
  if (texts && (box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense))
    out.PreviewLine = Fixed1(100 * c) + " " + Fixed1(y.CatchDepth) + " " + Fixed1(expected);
  if (texts && !call.InGame()) {
    // Outside a game the odds text leads with the share of plays on which the pass is really
    // thrown: 7 percent sacks, 10 dump-offs and 3 scrambles leave 80. It is then appended to the
    // line.
    out.PassOddsText = Whole(100 * (1 - k - d - r)) + "%" + "  " + Fixed1(100 * k, 3) + "%" + " " + Whole(100 * r, 2) +
                       "%" + "  " + Whole(100 * d, 2) + "%";
    out.PreviewLine += "  " + out.PassOddsText;
  }
  if (!secondary && !call.preview) {
    // A spike gains nothing, whatever the yardage formula returned.
    if (call.kind == "SPIKE") expected = 0;
    tr.expectedYards = expected;
    tr.catchDepth = y.CatchDepth;
    tr.completion = 100 * c;
    tr.interception = 100 * i;
    tr.sack = 100 * k;
    tr.scramble2 = 100 * r;
    tr.dumpOff2 = 100 * d;
    tr.passAttempt = 100 * (1 - k - d - r);
    tr.touchdownOdds = std::min(out.PassTouchdownOdds, 100 * c);
  }
  out.yardage.ExpectedPassYards = expected;
  // Clearing comes before the availability test, so the dashes for a call that cannot be made
  // still appear during a game.
  if (call.InGame() && !lg.PrePlayAnalysis) out.PreviewLine.clear();
  // Only a preview's line shows whether the call could be made: a real throw
  // is made whatever it holds, and nothing reads its answer.
  if (texts) {
    out.Available = Available(call);
    if (!out.Available) out.PreviewLine = std::string(28, '-');
  }
}

}  // namespace

// Expects CompletionCap, BaseInterceptionRate and Tc to be filled by the stages before it.
// Coverage, front and defensive call shift the chances first; floors, ceilings and the limits on
// their sums follow, so a shift added after those would escape them. It ends by handing the result
// to Previews.
void RunPassCoverageDepth(Call& call) {
  Game& game = call.game;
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
  const bool tight = IsTight(dc.CoverageDepth);
  const bool loose = IsLoose(dc.CoverageDepth);
  const double y = m.DefenseCoverShare;
  const double x = m.SecondaryCoverShare;
  const bool routePlus = game.offense.RoutePlusOption == 1;
  const int down = game.situation.Down;

  // Tight coverage gets an extra edge on the last downs, small on third and five times larger on
  // fourth.
  if (!call.fake && tight) {
    if (down == 3) c -= 0.01;
    if (down == 4) c -= 0.05;
  }
  // Each kind is listed once, so at most one row applies, and tight is tested before loose. A BOMB
  // against loose coverage with a share of 0.5 loses 0.085 and has its interception chance
  // multiplied by 1.25; route-plus takes another 0.0225 and multiplies by 1.0625.
  for (const DepthRow& row : kDepthRows) {
    if (!(tight || loose)) break;
    if (!(kind == row.kind)) continue;
    const double share = row.deepShare ? x : y;
    if (tight) {
      c += row.tightC * share;
      i *= 1 + row.tightI * share;
      if (routePlus && (row.tightPlusC != 0 || row.tightPlusI != 0)) {
        c += row.tightPlusC * share;
        i *= 1 + row.tightPlusI * share;
      }
    } else {
      c += row.looseC * share;
      i *= 1 + row.looseI * share;
      if (routePlus && (row.loosePlusC != 0 || row.loosePlusI != 0)) {
        c += row.loosePlusC * share;
        i *= 1 + row.loosePlusI * share;
      }
    }
  }
  // MEDIUM has no row in the table, so coverage depth touches it here only when route-plus is on.
  if (kind == "MEDIUM" && routePlus) {
    if (tight) {
      c += 0.028 * x;
      i *= 1 - 0.025 * x;
    } else if (loose) {
      c -= 0.03 * x;
      i *= 1 + 0.1 * x;
    }
  }
  // Costs 0.08 to begin with. Tight coverage gives some of that back and cancels the added
  // interception risk, while loose coverage makes both worse, to 0.035 of added risk in all.
  if (route == "SLUGO") [[unlikely]] {
    c -= 0.08;
    i += 0.01;
    if (tight) {
      c += 0.1 * x;
      i -= 0.01;
    } else if (loose) {
      c -= 0.15 * x;
      i += 0.025;
    }
  }
  // The reverse of the deep throws: tight coverage hurts a quick route and loose coverage helps
  // it, scaled by the back seven's share.
  if (route == "QUICK") {
    if (tight) {
      c -= 0.45 * y;
      i += 0.02;
    } else if (loose) {
      c += 0.15 * y;
      i -= 0.015;
    }
  }
  // A two-man line brings fewer sacks and more time, so the gain grows with the length of the
  // throw; SHORT loses a little and SCREEN is left alone.
  if (call.dl == 2) [[unlikely]] {
    k *= 0.7;
    if (kind == "SHORT") {
      c -= 0.01;
    } else if (kind == "LONG") {
      c += 0.03;
    } else if (kind == "BOMB") {
      c += 0.04;
    } else if (kind != "SCREEN") {
      c += 0.02;
    }
  }
  // With a light front and no blitz, a rush total up to 5 earns a bonus that shrinks as the rush
  // grows; from 6 on there is none.
  if (call.dl < 4 && dc.BlitzerCount == 0 && !call.fake) {
    if (m.PassRushTotal <= 3) {
      c += 0.03;
      i *= 0.7;
    } else if (m.PassRushTotal == 4) {
      c += 0.02;
      i *= 0.8;
    } else if (m.PassRushTotal == 5) {
      c += 0.01;
      i *= 0.9;
    }
  }
  const CallWord& defCall = dc.DefensivePlayCall;
  if (kind != "FAKEPASS") {
    if (kind != "SCREEN") {
      if (defCall.Is("BASIC")) {
        c += 0.01;
        i *= 0.95;
      } else if (defCall.Is("PASS") || defCall.Is("PREVENT")) {
        // With only three backs the flat shifts count a fifth, 0.012 off the completion chance
        // instead of 0.06, but the factor of 1.25 applies in full.
        const double f = call.db == 3 ? 0.2 : 1;
        c -= 0.06 * f;
        i = 1.25 * i + 0.005 * f;
      } else if (defCall.Is("GOALLINE")) {
        if (kind == "SHORT") {
          c -= 0.05;
        } else if (In(kind, {"BOMB", "HAILMARY", "FLEAFLKR", "REVERSEFLEAFLKR"})) {
          c += 0.09;
        } else {
          c += 0.08;
        }
      } else if (defCall.Is("RUN")) {
        c += 0.05;
        // A small chance can go below zero here, under about 0.007; the floors and the limit at
        // zero further down bring it back.
        i = 0.7 * i - 0.005;
      }
    } else if (defCall.Is("BASIC")) {
      // For a screen the effects turn round: the run and goal-line calls hurt it most, and the
      // pass and prevent calls help it.
      c -= 0.06;
      i *= 1.05;
    } else if (defCall.Is("RUN") || defCall.Is("GOALLINE")) {
      c -= 0.18;
      i = 1.2 * i + 0.01;
    } else if (defCall.Is("PASS") || defCall.Is("PREVENT")) {
      c += 0.04;
      i *= 0.6;
    }
  }
  r = std::max(r, 0.0);
  c = std::max(c, 0.0);
  // Holds while the blitz leaves at least one linebacker or back in coverage. If all of them rush,
  // the floors, the route shifts and the cuts to the base rate are skipped.
  if (dc.BlitzerCount < call.lb + call.db) {
    i = std::max(i, kInterceptionFloors[kind]);
    if (route == "QUICK") i -= 0.01;
    if (route == "FLAT") {
      c -= 0.01;
      i -= 0.01;
    }
    if (route == "OUT") {
      c -= 0.015;
      i -= 0.007;
    }
    if (route == "FLY") i += 0.002;
    if (route == "HITCH") i -= 0.003;
    if (route == "CROSS" || route == "POST") {
      c += 0.01;
      i += 0.004;
    }
    if (route == "SLANT") i += 0.008;
    // The base rate is changed in the outcome itself, so the cut also lowers the ceiling taken
    // from it below: 0.03 becomes 0.006, and the limit for MEDIUM falls from 0.12 to 0.024.
    if (dc.DefenseAttitude.Is("CONSERVATIVE")) out.BaseInterceptionRate *= 0.2;
    if (out.CoverManOutOfPosition == 1) {
      if (call.IsZone()) out.BaseInterceptionRate *= 0.8;
      if (call.IsMan()) out.BaseInterceptionRate *= 0.4;
    }
    i = std::max(i, out.BaseInterceptionRate * kBaseInterceptionShares[kind]);
  }
  // The ceiling from RunPassAdjustments is loosened by a fifth to leave room for the coverage
  // shifts: 0.63 becomes 0.756. It is stored back, so running this stage twice on one call would
  // loosen it again.
  out.CompletionCap = std::min(out.CompletionCap * 1.2, 0.95);
  c = std::min(c, out.CompletionCap);
  c = std::max(c, 0.0);
  i = std::max(i, 0.0);
  k = std::max(k, 0.0);
  r = Clamp(r, 0, 0.2);
  d = std::min(d, 0.8);
  k = std::min(k, 0.35);
  // The dump-off gives way so that some chance of a real throw remains. With 0.2 scrambles, 0.3
  // sacks and 0.5 dump-offs, the last falls to 0.4.
  if (r + d + k > 0.9) d = 0.9 - r - k;
  // Without a valid target the class is 0, the shallowest, so a LONG pass loses 0.18 and the
  // deeper kinds 0.24.
  const int range = call.Valid(call.target) ? call.off.lossFactors.RouteDepthClass[call.target] : 0;
  const bool deepKind = In(kind, {"BOMB", "FLEAFLKR", "HAILMARY"});
  if (kind == "SHORT" && call.Valid(call.target) && call.Real1(call.off, call.target).longestReception < 10) c *= 0.9;
  if (kind == "MEDIUM" && range < 2) c -= 0.06;
  if (kind == "LONG") {
    if (range < 3) c -= 0.06 * (3 - range);
    if (range == 5) c += 0.03;
  }
  if (deepKind) {
    if (range < 4) c -= 0.06 * (4 - range);
    if (range == 5) c += 0.03;
  }
  i = std::min(i, kInterceptionCeilings[kind]);
  const double B = out.BaseInterceptionRate;
  // A base rate of zero makes this limit zero and wipes out the interception chance, except for
  // HAILMARY, which the next step lifts to 0.05.
  if (i > kInterceptionOver[kind] * B) i = kInterceptionBack[kind] * B;
  if (kind == "HAILMARY") {
    c = std::max(c, 0.002);
    i = std::max(i, 0.05);
  }
  if (call.passer != 0 && call.passer == call.qbSlotPlayer && call.OffPos(call.passer) == "QB") {
    // With an era rate of 0.57 a SHORT pass keeps at least 0.1995. Only a true quarterback in his
    // own slot has this floor, and it comes after the reductions above so that they cannot
    // undercut it.
    c = std::max(c, call.Tc * kQuarterbackFloorShares[kind]);
    c = std::max(c, 0.01);
  }
  const int spot = game.situation.BallSpot;
  // Comes after the quarterback's floor, so the fade's limit wins over it.
  if (route == "FADE") c = std::min(c, spot <= 5 ? 0.5 : spot <= 10 ? 0.55 : 0.6);
  c = Clamp(c, 0, 0.95);
  // Completion gives way to interception, leaving at least 0.05 for a plain incompletion.
  if (c + i > 0.95) c = 0.95 - i;
  if (kind == "DEFLECTL" || kind == "DEFLECTQB") [[unlikely]] {
    // Deflected passes ignore everything worked out so far and take fixed, equal chances.
    r = d = k = 0;
    c = 0.1;
    i = 0.1;
  }
  if (kind == "SPIKE") r = d = k = c = i = 0;
  if (kind == "PASSTOQB") d = 0;
  if (routePlus) {
    const double extra = kRoutePlusInterceptions[kind];
    // Kinds without an entry, such as AVERAGE, pay no completion cost either.
    if (extra > 0) {
      c -= 0.02;
      i += extra;
    }
  }
  // The era table is shared and read-only here: the yardage formula reads a
  // receptions norm below 1 as 40 instead of repairing the table.

  Previews(call);
}

}  // namespace fb::pass
