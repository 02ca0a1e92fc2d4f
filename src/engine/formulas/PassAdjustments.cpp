// Field position, protection, the target and the coverage match-up.

#include <string_view>

#include "engine/formulas/PassFormulaStages.h"
#include "engine/formulas/PassNeutralPoints.h"

namespace fb::pass {

namespace {

// One kind's row: c, i, k and r multiply the running completion, interception, sack and scramble
// chances, kPlus is added to the sack chance after its factor, and d replaces the dump-off chance
// outright.
struct KindFactors {
  PassKindLiteral kind;
  double c, i, k, kPlus, r, d;
};

// Kinds without a row, MEDIUM and AVERAGE among them, skip these factors altogether, so the
// figures reached before this step are on the scale of a medium throw.
constexpr std::array<KindFactors, 7> kKindFactors{{
    {"SCREEN", 1.15, 0.6, 0.35, 0, 0.1, 0},
    {"SHORT", 1.07, 0.85, 0.93, 0, 0.95, 0.15},
    {"LONG", 0.77, 1.5, 1.3, 0, 1.3, 0.25},
    {"BOMB", 0.57, 2.1, 1.6, 0, 1.5, 0.3},
    {"FLEAFLKR", 0.6, 2.1, 1.4, 0.01, 1.3, 0.25},
    {"HAILMARY", 0.05, 5, 2.1, 0.01, 0, 0},
    {"REVERSEFLEAFLKR", 0.15, 1.5, 2.4, 0.01, 0, 0},
}};

// Each kind's row of factors, -1 for a kind without one: the stage reads its
// row once, where a walk of the rows laid out a test and a body for each.
constexpr auto kKindFactorRows = [] {
  // Indexed by the position of the kind's single set bit, which has to agree with the PassKind
  // index that RunPassAdjustments looks the row up with.
  std::array<std::int8_t, kPassKindCount + 1> rows{};
  // Row 0 is a real row, so zeros left in place would give SCREEN's factors to every kind that has
  // none.
  rows.fill(-1);
  for (std::size_t n = 0; n < kKindFactors.size(); ++n)
    rows[static_cast<std::size_t>(std::countr_zero(kKindFactors[n].kind.bit))] = static_cast<std::int8_t>(n);
  return rows;
}();

// The ceiling of the completion chance by kind, and what the route-plus
// option takes off it.
constexpr ByPassKind kCompletionCaps{0.92,
                                     {{"SCREEN", 0.93},
                                      {"SHORT", 0.85},
                                      {"MEDIUM", 0.81},
                                      {"AVERAGE", 0.81},
                                      {"LONG", 0.63},
                                      {"BOMB", 0.53},
                                      {"FAKEPASS-HOLDER", 0.21},
                                      {"FAKEPASS", 0.9}}};
constexpr ByPassKind kRoutePlusCapCuts{0, {{"SHORT", 0.01}, {"MEDIUM", 0.02}, {"AVERAGE", 0.02}, {"LONG", 0.03}, {"BOMB", 0.04}}};

// Completion rate that an average pass defence holds a season's passers to.
double CoverageNormFor(int year) {
  // Each year is the last of its span: 2005 still gives 32.5 and 2006 gives 34.
  if (year <= 1949) return 23;
  if (year <= 1970) return 29.5;
  if (year <= 1980) return 30;
  if (year <= 2005) return 32.5;
  if (year <= 2010) return 34;
  return 34.5;
}

// Added to the season's norm, with four backs as the neutral case; three or fewer share the lowest
// figure and seven or more the highest.
double CoverageNormByBacks(int backs) {
  if (backs <= 3) return -4.5;
  if (backs == 4) return 0;
  if (backs == 5) return 4.5;
  if (backs == 6) return 8.6;
  return 12.3;
}

}  // namespace

// Takes the route-plus cut off the kind's ceiling first, so the later factors scale the reduced
// figure. A LONG pass with route-plus starts at 0.63 - 0.03 = 0.60, a cover rating of 1 makes it
// 0.66, and one odd back 0.693. The 0.97 limit comes last and holds for any stack of bonuses.
double CompletionCapOf(const CompletionCapInputs& in) {
  const PassKind kind = in.kind;
  double cap = kCompletionCaps[kind];
  if (kind == "FAKEPASS") [[unlikely]] {
    // A punter who has already thrown is expected to throw again.
    if (in.gameAttempts > 0 || in.replayAndGameAttempts == in.realAttempts) cap = 0.25;
    // Tested after the line above so that 0.15 wins when both hold. Attempts exactly equal to the
    // real total, zero against zero included, stay at 0.25.
    if (in.replayAndGameAttempts > in.realAttempts) cap = 0.15;
  }
  if (in.routePlus) cap -= kRoutePlusCapCuts[kind];
  // A rating of 2 raises the ceiling by 5 percent, 1 by 10 and 0 by 15.
  if (in.coverRating <= 2) cap *= 1 + 0.05 * (3 - in.coverRating);
  if (in.coverManOutOfPosition) cap *= 1.1;
  // The bonus compounds: two odd backs give 1.1025, not 1.10.
  for (int n = 0; n < in.oddBacks; ++n) cap *= 1.05;
  return std::min(cap, 0.97);
}

// Works on the call's chances in place through references. The order matters: flat shifts come
// first, then the kind's factors scale them, then the match-up and era move the result, and the
// ceiling cuts it. RunPassCoverageDepth later uses the CompletionCap and Tc left here. Returns
// false only for SECONDARY, which leaves before those are set.
bool RunPassAdjustments(Call& call) {
  Game& game = call.game;
  const OffensiveCall& oc = game.offense;
  const PassLeagueFigures& lg = call.lg;
  const PassMatchupFigures& m = call.m;
  PassOutcomeFigures& out = call.out;
  double& c = call.c;
  double& i = call.i;
  double& k = call.k;
  double& r = call.r;
  double& d = call.d;
  const int spot = game.situation.BallSpot;
  const PassKind kind = call.kind;
  static const PlayerStatLine empty{};
  const PlayerStatLine& passer = call.Valid(call.passer) ? call.Real1(call.off, call.passer) : empty;
  const PlayerStatLine& target = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;
  const int passerYear = SeasonYearOf(passer);

  // The spot is the distance to the goal line. Inside 20 each yard nearer costs 0.01, so spot 5
  // loses 0.15 and spot 3, with the extra step, 0.18; spot 20 itself is neutral.
  if (spot < 1 || spot > 20) {
    c += 0.02;
  } else {
    if (spot <= 3) c -= 0.01;
    c -= 0.01 * (20 - spot);
  }
  // A screen pays the yardage penalty a second time: from spot 5 it is down 0.30 in all.
  if (kind == "SCREEN" && spot < 20) c -= 0.01 * (20 - spot);

  if (oc.ComboPassCall == 1 && !call.PreviewOffTheOffenseBox()) {
    // Every slot with a combo depth costs a little, and each doubled-receiver entry naming that
    // slot's player costs another 0.03. An empty slot, player 0, must not match an empty entry.
    for (int s = 1; s <= 5; ++s) {
      if (m.ComboDepths[s] <= 0) continue;
      const int player = call.OffPlayerAt(s);
      c -= 0.015;
      i += 0.005;
      for (int n = 1; n <= 5; ++n)
        if (player != 0 && game.defense.DoubledReceivers[n] == player) c -= 0.03;
    }
  }

  if (call.Valid(call.passer)) {
    const PlayerStatLine& today = call.ThisGame(call.off, call.passer);
    const int sacks = today.timesSacked;
    if (sacks > 3 && sacks + lg.PasserHits >= 8 && today.rushingAttempts + sacks + lg.PasserHits >= 6) [[unlikely]] {
      // Sacks and runs per real game, with 0.1 keeping the division valid for an empty season
      // line. With 40 sacks and 40 runs in 16 games this is about 4.97, so the penalty needs at
      // least 10 sacks and runs today.
      const double w = (passer.timesSacked + passer.rushingAttempts) / (passer.games + 0.1);
      if (sacks + today.rushingAttempts > 1.75 * w + 1) {
        c -= 0.04;
        i = (i + 0.01) * 1.2;
      }
    }
  }

  // A preview outside a game takes a flat charge, without looking at the depth slots or at who is
  // doubled.
  if (oc.ComboPassCall == 1 && call.preview && !call.InGame()) [[unlikely]] {
    c -= 0.03;
    i += 0.006;
  }
  if (m.FreeSafetySlot > 0 && game.defense.RunSupport == 0 && call.DefPos(call.DefPlayerAt(m.FreeSafetySlot)) == "CB")
    c -= 0.01;
  if (oc.OffenseAlignment == 4) k = 1.1 * k + 0.02;
  if (call.Route() == "FLAT") c += call.targetLabel != "RB" ? -0.08 : 0.01;

  // Weight of the shotgun and pistol effects below, both the completion cost and the sack relief.
  // It shrinks for a post-1974 passer with 50 or more attempts in at least five games: 35 attempts
  // a game give 0.7, and it never falls under 0.3.
  double v = 1;
  if (call.Valid(call.qbSlotPlayer)) {
    const PlayerStatLine& q = call.Real1(call.off, call.qbSlotPlayer);
    if (SeasonYearOf(q) > 1974 && q.passAttempts > 49 && q.games > 4) {
      const double z = static_cast<double>(q.passAttempts) / q.games;
      if (z >= 25) v = std::max(1 - 0.03 * (z - 25), 0.3);
    }
  }
  if (oc.ShotgunOption) {
    c -= 0.015 * v;
    k *= 1 - 0.1 * v;
  }
  if (oc.PistolOption == 1) {
    c -= 0.01 * v;
    k *= 1 - 0.05 * v;
  }
  if (!oc.ShotgunOption && oc.PistolOption != 1) {
    c += 0.01;
    k *= 1.03;
  }
  if (oc.RolloutOption) {
    r *= 1.2;
    k *= 0.95;
    c *= 0.95;
  }
  c += 0.015;
  if (call.off.team.levelCode == "D") c += 0.005;

  const TeamRecord& team = call.off.team;
  // Ties count as half a win in the record's effect, which pulls towards even: a 10-2 team loses
  // about 0.017 and a 2-10 team gains as much.
  const int played = team.won + team.lost + team.tied;
  // The record weighs only on a real throw, so a preview skips the roll.
  if (!call.preview && played >= call.Roll(5) + 4) c += 0.05 * (0.5 - (team.won + 0.5 * team.tied) / played);

  // For these kinds a throw from this close can reach the end zone, so only then does the target's
  // scoring record count.
  const bool reachesEndZone = (kind == "SHORT" && spot <= 15) || (kind == "MEDIUM" && spot <= 25) ||
                              (kind == "LONG" && spot <= 35) || (kind == "BOMB" && spot <= 45);
  if (reachesEndZone && target.receptions > 14) {
    // One touchdown per about nine catches (0.11) is par and gives 1. Eleven touchdowns on 50
    // catches give about 1.96, adding 0.019. Targets with few catches per game are held to 1.2 or
    // 1.0, so a lucky handful does not count in full.
    double f = target.receivingTouchdowns / (target.receptions + 1.0) / 0.11;
    if (target.receptions < target.games) f = std::min(f, 1.2);
    if (0.5 * target.games > target.receptions) f = std::min(f, 1.0);
    f = Clamp(f, 0.1, 3);
    c += 0.02 * (f - 1);
  }

  const double eraRunShare = out.EraRunShare;
  // Tested once on entry: chances already near either end are left without these shifts, even if a
  // step inside moves c out of the band.
  if (c > 0.15 && c < 0.85) {
    if (eraRunShare > 41) c -= 0.001 * (eraRunShare - 41);
    if (passerYear < 1951) {
      c -= 0.02;
      i += 0.01;
    }
    if (!call.preview) {
      c += lg.LeagueCompletionAdjust;
      // Demanding more than 1.5 times the correction's size means a negative correction still
      // leaves a positive chance; the sack line below follows the same rule.
      if (i > std::abs(1.5 * lg.LeagueInterceptionAdjust)) i += lg.LeagueInterceptionAdjust;
      if (k > std::abs(1.5 * lg.LeagueSackAdjust)) k += lg.LeagueSackAdjust;
    }
  }

  c *= 1.007;
  i *= 1.2;
  k *= 1.03;
  if (passerYear < 1980) k *= 0.9;

  // Leaves before the era shift and the ceiling, with the sack and scramble chances cleared and
  // the other chances as they stand.
  if (kind == "SECONDARY") {
    k = r = 0;
    return false;
  }
  const int row = kKindFactorRows[kind.Index()];
  const bool named = row >= 0;
  if (named) {
    const KindFactors& f = kKindFactors[static_cast<std::size_t>(row)];
    c *= f.c;
    // A HAILMARY multiplies the interception chance by 5 and then adds 0.1, so 0.03 becomes 0.25.
    i = i * f.i + (kind == "HAILMARY" ? 0.1 : 0);
    k = k * f.k + f.kPlus;
    r *= f.r;
    if (kind == "SHORT" && call.Route() == "QUICK") r *= 0.1;
    d = f.d;
  }
  // AVERAGE has no row either, but is caught first, so it keeps the dump-off chance it came with.
  // Its route is cleared, so the route tests in the later stage find nothing.
  if (kind == "AVERAGE") {
    call.SetRoute(std::string_view());
  } else if (!named) {
    d = call.fake ? 0.05 : 0.2;
    if (call.Route() == "LADDER") c *= 0.9;
  }

  if (call.Valid(call.target)) {
    const int range = call.off.lossFactors.RouteDepthClass[call.target];
    const int targets =
        call.Replay(call.off, call.target).passTargets + call.ThisGame(call.off, call.target).passTargets;
    if (range >= 3 && targets > 29) {
      const double h = static_cast<double>(lg.TargetShortClassTargets) / targets;
      // The limit falls with the target's depth class: 0.15 for class 3, 0.08 for class 4, 0.01
      // for class 5. A deep target rarely used short is then penalised on deeper throws, and one
      // used short over 85 percent of the time on SHORT.
      if (h < 0.15 - 0.07 * (range - 3) && In(kind, {"MEDIUM", "LONG", "BOMB"})) {
        c -= 0.1;
        i += 0.01;
      }
      if (h > 0.85 && kind == "SHORT") {
        c -= 0.1;
        i += 0.01;
      }
    }
  }

  static constexpr std::array<double, 4> kDumpOffByUsage{1, 1.05, 1.2, 1.4};
  // The clamp keeps the index inside the four entries.
  d *= kDumpOffByUsage[std::clamp(call.Lr, 0, 3)];

  if (!call.fake) {
    const double rating = call.CatchRatingOf(call.target);
    const PassAlternateFactors* alt = call.Alternate(call.target);
    double u = alt != nullptr ? alt->AlternateCatchRating - 5 : rating - 5 * call.s;
    // Past 10, extra rating counts half: 14 becomes 12 and adds 0.18. The zero-rating test follows
    // so that -5 overrides even an alternate rating, costing 0.075.
    if (u > 10) u = 10 + 0.5 * (u - 10);
    if (rating == 0) u = -5;
    c += 0.015 * u;
  }

  if (call.IsMan()) {
    call.tallies.manCoverRating += out.CoverRating;
    ++call.tallies.manCoverageCalls;
  }

  const int offYear = call.OffTeamYear();
  const int defYear = call.DefTeamYear();
  if (!call.fake) {
    // Teams of the same year need no correction. Otherwise each side counts its years before 1990,
    // at most 30. A 1970 offence against a 1985 defence gains 0.03 and loses 0.0075.
    if (offYear != defYear) {
      if (offYear < 1990) {
        const int y = std::max(offYear, 1960);
        c += 0.0015 * (1990 - y);
        i -= 0.0003 * (1990 - y);
      }
      if (defYear < 1990) {
        const int y = std::max(defYear, 1960);
        c -= 0.0015 * (1990 - y);
        i += 0.0003 * (1990 - y);
      }
    }
    out.CoverageNorm = CoverageNorm(offYear, call.db);
    // A defence whose coverage total is below the norm for its number of backs raises the
    // completion chance, one above it lowers it. The norm is stored because the yardage preview
    // needs it too.
    c += kCompletionPerCoveragePoint * (out.CoverageNorm - m.CoverageTotal);
    if (offYear > 1979 && call.db < 4) c += 0.03;
    int active = 0;
    // Kept a loop, as the odd backs' count below: laid out place by place,
    // each put its test of a place on a line of code of its own.
#pragma GCC unroll 1
    for (int s = 1; s <= 5; ++s) {
      const int player = call.OffPlayerAt(s);
      if (call.OffLabel(s) != "WR" || !call.Valid(player)) continue;
      const PlayerStatLine& w = call.Real1(call.off, player);
      // A wideout counts as active from about one catch every four games. Two active against four
      // backs is neutral below; three against four adds 0.02.
      if (w.receptions / (w.games + 0.1) >= 0.25) ++active;
    }
    c += 0.02 * (2 + active - call.db);
    const int wideouts = kFormationTables.formationWRCount[call.effOff];
    if (wideouts == 0) {
      c -= 0.01;
    } else if (wideouts == 1) {
      c -= 0.005;
    } else if (wideouts >= 3) {
      c += 0.005;
    }
    double value = out.TargetValue;
    if (call.targetLabel == "RB") {
      value = 2.5;
    } else if (call.targetLabel == "TE") {
      value = 3.5;
    } else if (call.targetLabel == "WR") {
      const int first = kFormationTables.formationRBCount[call.effOff] + 1;
      const double mine = call.CatchRatingOf(call.target);
      // Rank among the wideouts by catch rating, with ties going to the lower slot so that no two
      // share a rank. The best two are worth the same 6, and ranks past 5 read the last entry.
      int rank = 1;
      for (int s = first; s < first + wideouts && s <= 5; ++s) {
        const int other = call.OffPlayerAt(s);
        if (s == call.targetSlot) continue;
        const double theirs = call.CatchRatingOf(other);
        if (theirs > mine || (theirs == mine && s < call.targetSlot)) ++rank;
      }
      static constexpr std::array<double, 6> kValueByRank{0, 6, 6, 3.3, 2.3, 1.8};
      value = kValueByRank[std::min(rank, 5)];
    }
    const ShortWord coverPos = call.DefPos(call.coverMan);
    if (call.IsMan()) {
      // Man coverage weighs the target's value against the cover rating three times as heavily as
      // zone: a value of 6 against a rating of 4 adds 0.03 here and 0.01 there.
      c += 0.015 * (value - out.CoverRating);
      if (call.targetLabel == "WR") {
        if (call.coverMan == 0) {
          c += 0.06;
        } else if (coverPos != "CB" && coverPos != "DB") {
          c += 0.03;
        }
      } else if (call.targetLabel == "TE") {
        if (call.coverMan == 0) {
          c += 0.06;
        } else if (!In(coverPos, {"S", "DB", "CB"})) {
          c += 0.03;
        }
      }
    } else if (call.IsZone()) {
      c += 0.005 * (value - out.CoverRating);
    }
  }

  call.a = std::max(call.a, 1.0);

  const int g = call.Valid(call.target) ? call.EraRow(call.OffBlock(call.target).player.leagueOfOrigin) : 1;
  const int Y = passerYear;
  const EraTables& era = call.era;
  double tc = 0, ti = 0, tk = 0;
  // Without a chosen era the target rates are the mean of the passer's side and the defence's
  // side; a defence figure of zero means none was given, and the era table stands in.
  if (lg.GameEra == 0) {
    const double defC = m.DefenseEraCompletionPct != 0 ? m.DefenseEraCompletionPct : era.EraCompletionPct(g, Y);
    const double defI = m.DefenseEraInterceptionPct != 0 ? m.DefenseEraInterceptionPct : era.EraInterceptionPct(g, Y);
    const double defK = m.DefenseEraSackPct != 0 ? m.DefenseEraSackPct : era.EraSackPct(g, offYear);
    tc = (era.EraCompletionPct(g, Y) + defC) / 2;
    ti = (era.EraInterceptionPct(g, Y) + defI) / 2;
    tk = (defK + era.EraSackPct(g, offYear)) / 2;
  } else if (lg.GameEra == 1) {
    tc = 57;
    ti = 3.2;
    tk = 7.5;
  } else {
    // Each era step is ten years: 2 gives 1935 and 9 gives 2005.
    const int season = 10 * lg.GameEra + 1915;
    tc = era.EraCompletionPct(1, season);
    ti = era.EraInterceptionPct(1, season);
    tk = era.EraSackPct(1, season);
  }
  // Keeps the passer's distance from his own era's rate and moves it onto the target rate. A
  // chance of 0.60 in a 55 percent era becomes 0.62 when the target is 57.
  c = tc / 100 + (c - era.EraCompletionPct(g, Y) / 100);
  i = ti / 100 + (i - era.EraInterceptionPct(g, Y) / 100);
  k = tk / 100 + (k - era.EraSackPct(g, Y) / 100);
  call.Tc = tc / 100;
  call.Tk = tk / 100;

  CompletionCapInputs capIn;
  capIn.kind = kind;
  capIn.realAttempts = passer.passAttempts;
  if (call.Valid(call.passer)) {
    capIn.gameAttempts = call.ThisGame(call.off, call.passer).passAttempts;
    capIn.replayAndGameAttempts = call.Replay(call.off, call.passer).passAttempts + capIn.gameAttempts;
  }
  capIn.routePlus = oc.RoutePlusOption == 1;
  capIn.coverRating = out.CoverRating;
  capIn.coverManOutOfPosition = out.CoverManOutOfPosition == 1;
#pragma GCC unroll 1
  // The slots after the linemen and linebackers belong to the backs; a filled one whose player is
  // no CB, S or DB raises the ceiling.
  for (int s = call.dl + call.lb + 1; s <= kFormationSlotCount; ++s) {
    const int player = call.DefPlayerAt(s);
    if (player != 0 && !In(call.DefPos(player), {"CB", "S", "DB"})) ++capIn.oddBacks;
  }
  out.CompletionCap = CompletionCapOf(capIn);
  c = std::min(c, out.CompletionCap);

  if (spot > 10 && c > 0.06 && !call.fake) {
    // A block total of zero would divide by zero in the level D branch, so it counts as 1.
    const double block = m.PassBlockTotal == 0 ? 1 : m.PassBlockTotal;
    double x = call.off.team.levelCode == "D" ? m.PassRushTotal / (0.4 * block) : m.PassRushTotal / 13.6;
    // An even match gives 0 and a rush half again as strong gives 0.015, held to a limit that is
    // tighter for older defences. A strong rush then helps SCREEN and SHORT and hurts LONG and
    // BOMB.
    x = 0.03 * x - 0.03;
    double limit = 0.03;
    if (defYear <= 1990) limit = 0.02;
    if (defYear <= 1975) limit = 0.01;
    x = Clamp(x, -limit, limit);
    if (kind == "SCREEN") c += 0.6 * x;
    if (kind == "SHORT") c += 0.2 * x;
    if (kind == "LONG") c -= 0.3 * x;
    if (kind == "BOMB") c -= x;
  }
  return true;
}

}  // namespace fb::pass

namespace fb {

using namespace std::string_view_literals;

// Adds the season's figure and the correction for the backs: 2008 with five backs gives 34 + 4.5 =
// 38.5.
double CoverageNorm(int offenseSeasonYear, int defensiveBacks) {
  return pass::CoverageNormFor(offenseSeasonYear) + pass::CoverageNormByBacks(defensiveBacks);
}

}  // namespace fb
