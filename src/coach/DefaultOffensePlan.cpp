// The offensive half of a default plan: how often the team runs in each down
// and distance, what it runs and throws, from which formations, and how it
// reacts to the clock and the score, all scaled from its real season.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "coach/DefaultPlanSupport.h"
#include "coach/DefaultPlans.h"
#include "coach/SnapSituation.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

using namespace default_plan;

// Formation choices are numbered 1 to 5 within each down and to-go band. Replacements start at
// choice 5 and work down, so choice 1 is the last to lose the base formation.
constexpr int kDefaultOffensePlanChoiceCount = 5;

// Offensive formations the generator places.
constexpr std::uint8_t kTwoWideTwoBacks = 1;
constexpr std::uint8_t kThreeWideOneBack = 4;
constexpr std::uint8_t kFourWide = 6;
constexpr std::uint8_t kFourWideTightEnd = 7;
constexpr std::uint8_t kFiveWide = 8;
constexpr std::uint8_t kDoubleTightEndOneBack = 9;
constexpr std::uint8_t kDoubleTightEndTwoBacks = 10;
constexpr std::uint8_t kFullHouse = 12;
// Shares its code with the full house, so a test for kFullHouse also catches a single-wing base
// formation.
constexpr std::uint8_t kSingleWingBase = kFullHouse;

// Seasons the era table cannot stand for are played as a modern season.
constexpr int kDefaultOffensePlanFallbackEraYear = 2006;

constexpr std::uint8_t kDefaultOffensePlanAverageLevel = 2;  // option level "Average"

// Multiplies the team's base run percentage by down (rows) and to-go band.
constexpr std::array<std::array<double, kToGoBandCount>, kDownBandCount> kRunFactor{{
    {2.06, 1.72, 1.3, 1.27, 1.08, 0.87, 0.55},
    {1.37, 1.31, 1.26, 1.08, 0.81, 0.61, 0.25},
    {1.74, 0.7, 0.3, 0.47, 0.38, 0.25, 0.07},
    {1.96, 0.71, 0.45, 0.06, 0, 0, 0},
}};

// Long-yardage ceilings: a run percentage above `above` is multiplied by
// `factor`; a factor of 0 means no ceiling. Rows: down 1, down 2, downs 3-4.
struct RunCeiling {
  double above;
  double factor;
};
// A ceiling scales the whole percentage once it passes `above`; it does not stop it there. On
// second down in band 4, 48.6 exceeds 40 and becomes 34.02.
constexpr std::array<std::array<RunCeiling, kToGoBandCount>, 3> kRunCeiling{{
    {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {60, 0.7}, {55, 0.6}}},
    {{{0, 0}, {0, 0}, {0, 0}, {40, 0.7}, {35, 0.7}, {30, 0.6}, {25, 0.6}}},
    {{{0, 0}, {0, 0}, {25, 0.7}, {20, 0.7}, {15, 0.6}, {10, 0.6}, {5, 0.5}}},
}};

// The rows of kBaseMix fill these fields by position, so reordering them would shift weights to
// other play types without a compile error. The weights are relative and need not add up to 100.
struct PlayMix {
  double draw, inside, outside, screen, shortPass, medium, longPass, bomb;
};
// Rows: down 1, down 2, downs 3-4; columns by to-go band.
constexpr std::array<std::array<PlayMix, kToGoBandCount>, 3> kBaseMix{{
    {{{0, 77, 2, 0, 14, 7, 0, 0},
      {4, 64, 2, 0, 20, 10, 0, 0},
      {4, 53, 5, 1, 20, 16, 2, 1},
      {3, 43, 7, 2, 19, 22, 3, 1},
      {2, 36, 7, 4, 17, 22, 10, 2},
      {4, 20, 10, 9, 19, 29, 7, 1},
      {6, 10, 3, 19, 19, 29, 12, 5}}},
    {{{2, 50, 2, 3, 15, 18, 8, 1.2},
      {2, 44, 7, 3, 21, 16, 6, 1},
      {2, 38, 9, 4, 21, 21, 5, 1},
      {2, 32, 11, 5, 21, 25, 4, 1},
      {3, 23, 12, 7, 17, 32, 4, 1},
      {5, 15, 8, 10, 14, 37, 8, 1},
      {8, 10, 6, 15, 12, 39, 10, 2}}},
    {{{2, 61, 4, 2, 13, 14, 3, 1},
      {3, 30, 7, 10, 26, 20, 3, 1},
      {3, 19, 7, 15, 28, 32, 3, 1},
      {3, 8, 6, 16, 26, 44, 3, 1},
      {3, 5, 4, 11, 12, 58, 8, 1},
      {4, 4, 36, 6, 6, 45, 28, 2},
      {8, 3, 2, 10, 5, 45, 32, 3}}},
}};

// Adjustment codes by time band (rows) and score band.
using DefaultOffensePlanSpecialTable = std::array<std::array<std::uint8_t, kScoreBandCount>, kTimeBandCount>;
// Both indexes start at 0 here, while downs and to-go bands start at 1. After the 1977 season,
// codes 4, 5 and 8 also bring in a four-wide formation.
constexpr DefaultOffensePlanSpecialTable kDefaultOffensePlanSpecialAdjustment{{
    {0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 0, 0, 0, 4, 5, 0, 0, 1, 2, 2},
    {0, 0, 0, 4, 4, 5, 0, 1, 2, 2, 2},
    {0, 0, 5, 5, 8, 8, 1, 2, 2, 2, 2},
    {0, 5, 5, 8, 8, 8, 2, 3, 3, 7, 7},
    {0, 5, 8, 8, 8, 8, 2, 3, 7, 7, 7},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Row of the tables shared by downs 3 and 4.
constexpr std::size_t DownRow(int down) { return static_cast<std::size_t>(std::min(down, 3) - 1); }
// Bands count from 1 and columns from 0, so band 7 reads column 6.
constexpr std::size_t BandColumn(int band) { return static_cast<std::size_t>(band - 1); }

// Season totals weighted by the player's position, which is why the play counts are reals.
// BaseRunPercent may overwrite `runs` after the count.
struct DefaultOffensePlanTeamFigures {
  double runs = 0;
  double passes = 0;
  double qbRuns = 0;
  double qbPasses = 0;
  double trickRuns = 0;
  double trickPasses = 0;
  int tightEnds = 0;
  int receiversOver9 = 0;
  int receiversOver19 = 0;
  bool passingQuarterback = false;  // a quarterback who clearly threw more than he ran
};

bool DefaultOffensePlanIsOneOf(std::string_view pos, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), pos) != codes.end();
}

DefaultOffensePlanTeamFigures CountTeamFigures(const PlaySide& side) {
  DefaultOffensePlanTeamFigures f;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = side.players[slot];
    const std::string_view pos = TrimBlanks(block.player.offensePosition);
    const PlayerStatLine& real = block.realSeason;
    const double rushes = real.rushingAttempts;
    const double catches = real.receptions;
    const double throws = real.passAttempts;

    // The tight-end count looks at the whole roster, whoever holds the slot.
    if (DefaultOffensePlanIsOneOf(pos, {"TE", "TE-WR"}) || (pos == "HB" && rushes < catches)) ++f.tightEnds;
    // Must stay below the tight-end count; moving it up would drop tight ends who carry another
    // team number.
    if (!IsTeamPlayer(side, slot)) continue;

    const bool quarterback = pos == "QB";
    // Four fifths of a quarterback's rushes count as pass plays. With 50 rushes, 300 throws and 20
    // sacks he adds 10 runs and 300 + 20 + 40 = 360 passes.
    f.runs += quarterback ? 0.2 * rushes : rushes;
    f.passes += throws + real.timesSacked + (quarterback ? 0.8 * rushes : 0.0);
    if (quarterback) {
      f.qbRuns += rushes;
      f.qbPasses += throws;
    }
    // Trick plays are weighted up from the few real ones: ten rushes by a wide receiver count as
    // 30 trick runs, on top of the 10 already in `runs`.
    if (DefaultOffensePlanIsOneOf(pos, {"WR", "TE-WR", "TE"})) f.trickRuns += 3.0 * rushes;
    if (pos == "RB-WR" && rushes > catches / 2.0) f.trickRuns += 0.5 * rushes;
    if (DefaultOffensePlanIsOneOf(pos, {"WR", "TE-WR", "TE", "RB", "RB-WR"})) f.trickPasses += 1.1 * throws;
    if (DefaultOffensePlanIsOneOf(pos, {"WR", "RB-WR", "TE-WR"}) && catches > 2) {
      // The two counts overlap: a receiver with 25 catches is in both, so receiversOver19 never
      // exceeds receiversOver9.
      if (catches > 9) ++f.receiversOver9;
      if (catches > 19) ++f.receiversOver19;
    }
    // Accepts any position code that begins with QB, while the rush split above needs exactly
    // "QB". The fewer the throws, the stricter the ratio: 120 throws with 80 rushes passes (80 <
    // 84), but 80 throws with 45 rushes fails (45 is not below 40).
    if (pos.starts_with("QB") && throws > 49 &&
        ((throws > 99 && rushes < 0.7 * throws) || (throws > 69 && rushes < 0.5 * throws))) {
      f.passingQuarterback = true;
    }
  }
  return f;
}

// The team's own run share pulled towards the middle, with a bonus for
// the run-heavy decades. `runs` is raised for the trick-run share when the
// team has (almost) no runs on record.
double BaseRunPercent(double& runs, double passes, int season, bool college) {
  // The 0.1 keeps the division defined for a team with no attempts at all.
  double r = runs / (runs + passes + 0.1) * 100.0;
  // A share of 10 percent or less is treated as missing data. The caller's run count is
  // overwritten as well, and the trick-run share is later divided by it.
  if (r <= 10.0) {
    r = 25.0;
    runs = 25.0;
  }
  if (!college && r > 80.0) r = 80.0;
  if (runs < 1.0) runs = 1.0;
  // Two parts the team's own share, one part 42: a share of 60 becomes 54, one of 30 becomes 34.
  r = (2.0 * r + 42.0) / 3.0;
  if (season <= 1959) {
    r += 4.0;
  } else if (season <= 1969) {
    r += 2.0;
  } else if (season <= 1978) {
    r += 3.0;
  }
  return r;
}

// Turns the base percentage into one for a single down and band. The order matters: down factor,
// cap, era tilt, second cap, long-yardage ceiling, final clamp. With a base of 45 and a neutral
// era, second down in band 4 gives 45 * 1.08 = 48.6, which the ceiling cuts to 34.02.
double SituationRunPercent(double r0, double eraRunPercent, int down, int band) {
  double x = r0 * kRunFactor[static_cast<std::size_t>(down - 1)][BandColumn(band)];
  x = std::min(x, 95.0);
  if (eraRunPercent > 48.0) {
    x *= 1.1;
  } else if (eraRunPercent < 43.0) {
    x *= 0.94;
  }
  // The era tilt can lift a value past the first cap, so it is capped again. Band 1 is left out
  // and may reach the final limit of 99.
  if (band >= 2) x = std::min(x, 90.0);
  const RunCeiling ceiling = kRunCeiling[DownRow(down)][BandColumn(band)];
  if (ceiling.factor > 0.0 && x > ceiling.above) x *= ceiling.factor;
  return std::clamp(x, 0.0, 99.0);
}

// Writes four run weights and six pass weights for one situation. On fourth down in band 5 the
// screen weight goes from 11 to 19.25, is then held to the short-pass weight of 10.8 and is stored
// as 11.
void SetPlayMix(TeamGamePlan& plan, int down, int band, double trickRunShare, double trickPassShare) {
  PlayMix m = kBaseMix[DownRow(down)][BandColumn(band)];
  // Downs 3 and 4 share a base row, so fourth down is set apart here. In band 1 the inside weight
  // doubles from 61 to 122 and is later capped at 100.
  if (down == 4) {
    if (band == 1) {
      m.inside *= 2.0;
    } else {
      m.draw *= 0.3;
      m.inside *= 0.2;
      m.outside *= 0.2;
      if (band >= 5) {
        m.medium *= 1.2;
        m.longPass *= 1.2;
      }
    }
  }
  m.draw *= 0.45;
  m.outside *= 1.25;
  m.screen *= 1.75;
  m.shortPass *= 0.9;
  // Trick passes are taken out of the medium weight. The result can fall below zero, which the
  // clamp further down turns into 0.
  m.medium -= trickPassShare;
  // Compares the scaled weights, so it has to follow both multiplications above.
  if (m.screen > m.shortPass) m.screen = m.shortPass;
  for (double* w : {&m.draw, &m.inside, &m.outside, &m.bomb}) *w = std::min(*w, 100.0);
  for (double* w : {&m.screen, &m.shortPass, &m.medium, &m.longPass}) *w = std::clamp(*w, 0.0, 100.0);

  const auto run = [&](int kind, double w) {
    plan.RunPreference[DownBandChoiceIndex(down, band, kind)] = ToPlanByte(w);
  };
  const auto pass = [&](int kind, double w) {
    plan.PassPreference[DownBandChoiceIndex(down, band, kind)] = ToPlanByte(w);
  };
  run(1, m.draw);
  run(2, m.inside);
  run(3, m.outside);
  run(4, trickRunShare);
  pass(1, m.screen);
  pass(2, m.shortPass);
  pass(3, m.medium);
  pass(4, m.longPass);
  pass(5, m.bomb);
  pass(6, std::min(trickPassShare, 100.0));
}

// How many of the five choices, counted from the last, a formation takes.
int ChoicesFromLast(double real) { return std::clamp(IntPart(0.5 + real), 0, kDefaultOffensePlanChoiceCount); }

// Starts with the base formation in all five choices, then overwrites from the last choice
// backwards; later steps win over earlier ones. At 20 percent runs, (43 - 20) / 8 + 0.5 = 3.375,
// so choices 3 to 5 become three-wide. At 60 percent only choice 5 turns into the heavy formation.
void DefaultOffensePlanSetFormationChoices(TeamGamePlan& plan, int down, int band, double runPercent, int season,
                                           int tightEnds) {
  const auto choice = [&](int c) -> std::uint8_t& {
    return plan.OffenseFormationChoice[DownBandChoiceIndex(down, band, c)];
  };
  const auto setLast = [&](int n, std::uint8_t formation) {
    for (int c = kDefaultOffensePlanChoiceCount; c > kDefaultOffensePlanChoiceCount - n; --c) choice(c) = formation;
  };
  const std::uint8_t base = plan.BaseOffenseFormation;
  for (int c = 1; c <= kDefaultOffensePlanChoiceCount; ++c) choice(c) = base;

  setLast(ChoicesFromLast((43.0 - runPercent) / 8.0), kThreeWideOneBack);
  // The base formation is used as an index here, so the caller must have brought it into range
  // first.
  if (kFormationTables.formationWRCount[base] > 2) {
    setLast(ChoicesFromLast((runPercent - 20.0) / 10.0), kTwoWideTwoBacks);
  }
  setLast(ChoicesFromLast((runPercent - 50.0) / 10.0), season <= 1949 ? kFullHouse : kDoubleTightEndOneBack);
  // For these seasons all five choices are replaced, whatever the base formation and run
  // percentage gave.
  if (season >= 1950 && season <= 1972) setLast(kDefaultOffensePlanChoiceCount, kTwoWideTwoBacks);

  // Without tight ends on the roster the tight-end formations go wide.
  for (int c = 1; c <= kDefaultOffensePlanChoiceCount; ++c) {
    std::uint8_t& f = choice(c);
    if ((f >= 1 && f <= 4) || f == kFullHouse) {
      if (tightEnds == 0) f = kFourWide;
    } else if (f == kFiveWide || f == kDoubleTightEndOneBack) {
      if (tightEnds == 0) f = kFourWide;
      if (tightEnds == 1) f = kThreeWideOneBack;
    } else if (f == kDoubleTightEndTwoBacks) {
      if (tightEnds == 0) f = kFourWide;
      if (tightEnds == 1) f = kThreeWideOneBack;
      if (tightEnds == 2) f = kDoubleTightEndOneBack;
    }
  }
}

// The shotgun level of every situation.
std::uint8_t ShotgunLevelFor(int season, std::string_view city, double r0, bool draftLeague) {
  if (season <= 1964) return 0;
  if (season <= 1974) return city == "Dallas" ? 1 : 0;
  if (season <= 1999) return 1;
  // Both low-run tests can apply, so the steps add up: a base of 38 gives level 3, 35 gives 4, 40
  // stays at 2 and 45 drops to 1.
  int level = 2;
  if (r0 <= 39.0) ++level;
  if (r0 <= 36.0) ++level;
  if (r0 >= 42.0) --level;
  if (draftLeague) level = std::min(level, 3);
  return static_cast<std::uint8_t>(level);
}

std::uint8_t QbOptionLevelFor(const DefaultOffensePlanTeamFigures& f, int season, bool college) {
  // The minimum counts keep a handful of plays from setting the level and also rule out a division
  // by zero.
  if (!(f.qbRuns > 30.0 && f.qbPasses > 100.0)) return 0;
  const double share = f.qbRuns / f.qbPasses;
  if (college) return share > 0.4 ? 2 : share > 0.2 ? 1 : 0;
  return season > 2009 && share > 0.2 ? 1 : 0;
}

// Formations that need more receivers than the team has.
void FitReceiverDepth(TeamGamePlan& plan, const DefaultOffensePlanTeamFigures& f) {
  const int over9 = f.receiversOver9;
  const int over19 = f.receiversOver19;
  for (int d = 1; d <= kDownBandCount; ++d) {
    for (int b = 1; b <= kToGoBandCount; ++b) {
      for (int c = 1; c <= kDefaultOffensePlanChoiceCount; ++c) {
        std::uint8_t& formation = plan.OffenseFormationChoice[DownBandChoiceIndex(d, b, c)];
        // The tests run from widest to narrowest on the same cell, so one visit can step down
        // several times. With two receivers over 9 catches and one over 19, five-wide becomes
        // four-wide, then three-wide, then two-wide with two backs.
        if (over9 < 5 && formation == kFiveWide) formation = kFourWide;
        if (over19 < 3 || over9 < 4) {
          if (formation == kFourWide || formation == kFourWideTightEnd) formation = kThreeWideOneBack;
          // Replaces the third choice whatever formation it holds, heavy ones included.
          if (over19 < 2 && c == 3) formation = kTwoWideTwoBacks;
        }
        if (over19 < 2 || over9 < 3) {
          if (formation == kThreeWideOneBack) formation = kTwoWideTwoBacks;
          if (over19 < 1 && c == 3) formation = kTwoWideTwoBacks;
        }
      }
    }
  }
}

// The same rescaling the plan loader applies to older plans.
void FinalScaling(TeamGamePlan& plan) {
  // Works on the stored bytes in place, so running this function twice would raise the percentages
  // twice.
  for (std::uint8_t& cell : plan.RunPercent) cell = ToPlanByte(std::min(cell * 1.03, 100.0));
  // From band 2 on, third and fourth down are derived from the second-down value already scaled
  // above: 40 becomes 41, which gives 14 and 6. Their own percentages from SituationRunPercent
  // survive only in band 1, though they have already shaped the formation choices.
  for (int b = 2; b <= kToGoBandCount; ++b) {
    const double second = plan.RunPercent[DownBandIndex(2, b)];
    plan.RunPercent[DownBandIndex(3, b)] = ToPlanByte(0.35 * second);
    plan.RunPercent[DownBandIndex(4, b)] = ToPlanByte(0.15 * second);
  }
  for (int b = 3; b <= kToGoBandCount; ++b) {
    for (int d = 3; d <= 4; ++d) {
      std::uint8_t& draw = plan.RunPreference[DownBandChoiceIndex(d, b, 1)];
      std::uint8_t& inside = plan.RunPreference[DownBandChoiceIndex(d, b, 2)];
      std::uint8_t& outside = plan.RunPreference[DownBandChoiceIndex(d, b, 3)];
      // The sum is taken before any of the three is written, because they refer to the plan's own
      // cells. Weights 1, 19 and 9 add up to 29 and become 20, 6 and 3; the trick-run weight is
      // untouched.
      const double sum = draw + inside + outside;
      draw = ToPlanByte(0.7 * sum);
      inside = ToPlanByte(0.2 * sum);
      outside = ToPlanByte(0.1 * sum);
    }
  }
}

}  // namespace

// Counts the roster, derives the base run percentage, settles the base formation, fills each down
// and band, then applies the receiver limits and final scaling. The formation choices copy the
// base formation, so it must be final before the loop.
DefaultOffenseOutcome GenerateDefaultOffensePlan(TeamGamePlan& plan, const DefaultPlanInputs& inputs) {
  const PlaySide& side = inputs.side;
  const int season = side.team.seasonYear;
  const std::string_view level = TrimBlanks(side.team.levelCode);
  const bool college = level == "C";
  DefaultOffensePlanTeamFigures figures = CountTeamFigures(side);
  DefaultOffenseOutcome outcome;

  // The fallback year serves only the era lookup. The season tests below use the real year, so a
  // 1915 team still gets the single-wing rules.
  const int eraYear = season < 1920 || season > 2050 ? kDefaultOffensePlanFallbackEraYear : season;
  const double eraRunPercent = EraRunShare(inputs.era, eraYear);

  plan.NextGameOffenseRunAdjustment = 5;
  plan.AlwaysUseWishbone = 0;
  plan.DefaultTwoBackSet = 0;
  // OtherTwoBackSetLevel is written only for these seasons; for earlier ones it keeps what the
  // plan held.
  if (season > 1999) {
    plan.DefaultTwoBackSet = 1;
    plan.OtherTwoBackSetLevel.fill(1);
  }
  if (plan.BaseOffenseFormation == 0 || plan.BaseOffenseFormation > kOffenseFormationCount) {
    plan.BaseOffenseFormation = kTwoWideTwoBacks;
  }

  // Has to come before the trick-run share, since it may replace figures.runs.
  const double r0 = BaseRunPercent(figures.runs, figures.passes, season, college);

  plan.AlwaysUseSingleWing = 0;
  bool singleWing = season <= 1944 || (r0 > 60.0 && season < 1950);
  if (season > 1934 && figures.passingQuarterback) singleWing = false;
  if (singleWing) {
    plan.AlwaysUseSingleWing = 1;
    // The flag and the base formation are separate: a 1942 team with a base of 62 gets the flag
    // but keeps its own base formation.
    if (season < 1940 || r0 >= 65.0) {
      plan.BaseOffenseFormation = kSingleWingBase;
      outcome.singleWingBase = true;
    }
  }

  // Adding 1 avoids a division by zero. With 30 trick runs and 399 runs the share is 7.5, which is
  // cut to 7.
  const double trickRunShare = std::min(figures.trickRuns / (figures.runs + 1.0) * 100.0, 7.0);
  const double trickPassShare = figures.trickPasses / (1.0 + 1.9 * figures.passes) * 100.0;

  const std::uint8_t shotgun = ShotgunLevelFor(season, TrimBlanks(side.team.city), r0, level == "D");
  const std::uint8_t pistol = season > 2009 ? 1 : 0;
  const std::uint8_t qbOption = QbOptionLevelFor(figures, season, college);
  for (int d = 1; d <= kDownBandCount; ++d) {
    for (int b = 1; b <= kToGoBandCount; ++b) {
      // The unrounded value also goes to the formation choices; only the stored cell is rounded.
      const double x = SituationRunPercent(r0, eraRunPercent, d, b);
      const int cell = DownBandIndex(d, b);
      plan.RunPercent[cell] = ToPlanByte(x);
      SetPlayMix(plan, d, b, trickRunShare, trickPassShare);
      DefaultOffensePlanSetFormationChoices(plan, d, b, x, season, figures.tightEnds);

      plan.ShotgunLevel[cell] = shotgun;
      plan.PistolLevel[cell] = pistol;
      for (auto* table : {&plan.HardCountLevel, &plan.PlayActionLevel, &plan.RunCounterLevel, &plan.RunWeakLevel,
                          &plan.ExtraPassBlockersLevel, &plan.SpareOffenseLevel}) {
        (*table)[cell] = kDefaultOffensePlanAverageLevel;
      }
      plan.QbOptionPlaysLevel[cell] = qbOption;
    }
  }

  // Run a little more the closer the goal line.
  plan.OffenseFieldPositionAdjustment.fill(0);
  for (int entry : {0, 3, 4}) plan.OffenseFieldPositionAdjustment[static_cast<std::size_t>(entry)] = 1;
  plan.OffenseFieldPositionAdjustment[5] = 2;

  for (int t = 0; t < kTimeBandCount; ++t) {
    for (int s = 0; s < kScoreBandCount; ++s) {
      const std::uint8_t a =
          kDefaultOffensePlanSpecialAdjustment[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)];
      const bool spreadOut = season > 1977 && (a == 4 || a == 5 || a == 6 || a == 8);
      plan.OffenseSpecialAdjustment[TimeScoreIndex(t, s)] = a;
      plan.OffenseSpecialFormation[TimeScoreIndex(t, s)] = spreadOut ? kFourWide : 0;
    }
  }

  // Both steps need the complete tables: the receiver limits rewrite choices made above, and the
  // scaling reads second down to set the later downs.
  FitReceiverDepth(plan, figures);
  FinalScaling(plan);
  return outcome;
}

}  // namespace fb
