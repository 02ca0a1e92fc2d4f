// The defensive half of a default plan: the era's run/pass balance decides
// how often each down and distance is played as a run or a pass, and the
// team's pass rush from behind the line decides how much it blitzes.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "coach/DefaultPlanSupport.h"
#include "coach/DefaultPlans.h"
#include "coach/SnapSituation.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

using namespace default_plan;

// Choices and call kinds both count from 1, as DownBandChoiceIndex is given them.
constexpr int kChoiceCount = 5;

// Defensive call kinds of DefenseCallPreference.
constexpr int kBasicCall = 1;
constexpr int kRunCall = 2;
constexpr int kPassCall = 3;
constexpr int kPreventCall = 4;
constexpr int kGoalLineCall = 5;

// Defensive formations the generator places.
constexpr std::uint8_t kFourThree = 1;
constexpr std::uint8_t kThreeFour = 2;
constexpr std::uint8_t kFiveTwo = 3;
constexpr std::uint8_t kThreeThreeNickel = 4;
constexpr std::uint8_t kFourTwoNickel = 5;
constexpr std::uint8_t kFiveOneNickel = 6;
constexpr std::uint8_t kThreeTwoDime = 8;
constexpr std::uint8_t kFourOneDime = 9;
constexpr std::uint8_t kThreeOneQuarter = 10;
constexpr std::uint8_t kFourFourStack = 11;
constexpr std::uint8_t kFiveThreeStack = 12;
// The highest base formation the generator keeps; anything above starts over.
constexpr std::uint8_t kLastKeptBaseFormation = 14;

// These two tests rely on the formation numbers lying in unbroken runs: 4 to 10 here, and 11 to 15
// for the stacks.
constexpr bool IsNickelDimeOrQuarter(int f) { return f >= kThreeThreeNickel && f <= kThreeOneQuarter; }
constexpr bool IsStack(int f) { return f >= kFourFourStack && f <= 15; }

constexpr std::uint8_t kAverageLevel = 2;  // option level "Average"
constexpr int kFallbackEraYear = 2016;

// Expected run share of the offence by down (rows) and to-go band, as a
// multiple of the era's run percentage.
constexpr std::array<std::array<double, kToGoBandCount>, kDownBandCount> kExpectedRunFactor{{
    {2.06, 1.72, 1.3, 1.27, 1.08, 0.87, 0.55},
    {1.37, 1.31, 1.26, 1.08, 0.81, 0.25, 0.05},
    {1.8, 1.2, 0.3, 0.15, 0.05, 0, 0},
    {1.9, 0.7, 0.1, 0.01, 0, 0, 0},
}};

// The BASIC call's share by down (rows: 1, 2, 3-4) and to-go band.
constexpr std::array<std::array<double, kToGoBandCount>, 3> kBasicShare{{
    {15, 25, 55, 60, 55, 35, 20},
    {30, 35, 39, 50, 32, 17, 10},
    {35, 35, 20, 12, 7, 4, 2},
}};

using SpecialTable = std::array<std::array<std::uint8_t, kScoreBandCount>, kTimeBandCount>;
// Rows are time bands and columns score bands. The codes go into the plan as they stand, and from
// 1973 some of them also choose a formation.
constexpr SpecialTable kSpecialAdjustment{{
    {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5},
    {0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 4},
    {0, 0, 0, 1, 2, 2, 0, 0, 4, 4, 5},
    {0, 0, 2, 2, 3, 3, 0, 4, 5, 6, 8},
    {0, 2, 2, 7, 7, 7, 0, 4, 6, 8, 8},
    {0, 2, 7, 7, 7, 7, 0, 6, 8, 8, 8},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Sacks are on record from 1982; before that the pass-rush rating stands in,
// scaled to a season's sacks by how it was rated in its decade.
double PassRushTotal(const PlaySide& side, double draftLeagueSizeFactor) {
  double total = 0.0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!IsTeamPlayer(side, slot)) continue;
    const PlayerBlock& block = side.players[slot];
    const std::string_view pos = TrimBlanks(block.player.defensePosition);
    // Linemen are passed over, so that only the rush from behind the line counts towards the
    // blitz.
    if (pos == "DL" || pos == "DE" || pos == "DT") continue;
    // The season is kept as an offset from a base year, and it is the season of the player's
    // statistics that counts here, not the team's.
    const int statsSeason = block.realSeason.seasonYearByte + kSeasonYearByteBase;
    const double rating = block.ratings.passRushRating;
    if (statsSeason > 1981) {
      total += block.realSeason.sacks;
    } else if (statsSeason >= 1977) {
      // The factor falls with age: a rating of 4 counts as 14 sacks in 1978, 12 in 1965 and 10 in
      // 1950.
      total += rating * 3.5;
    } else if (statsSeason >= 1961) {
      total += rating * 3.0;
    } else {
      total += rating * 2.5;
    }
    // An outside linebacker without a rating still adds something, on top of any sacks counted
    // above.
    if (pos == "OLB" && block.ratings.passRushRating == 0) total += 1.5;
  }
  // A size factor of 100 leaves the total as it is, since 300 / 300 is 1; a factor of 0 cuts it to
  // two thirds.
  if (TrimBlanks(side.team.levelCode) == "D") total *= (200.0 + draftLeagueSizeFactor) / 300.0;
  return total;
}

// The bands are whole-number ranges; a total between two of them (2.5, 10.5,
// a draft-league total) belongs to the lower band.
std::uint8_t BlitzLevelFor(double passRushTotal, int season) {
  // The limits are tested from the top down, so the first one reached decides: a total of 20 gives
  // level 3, and 2.5 gives 0.
  double level = passRushTotal >= 24.0   ? 4.0
                 : passRushTotal >= 18.0 ? 3.0
                 : passRushTotal >= 11.0 ? 2.0
                 : passRushTotal >= 3.0  ? 1.0
                                         : 0.0;
  // Earlier eras blitz less. A total of 20 in 1965 gives 3 * 0.85 = 2.55, which ToPlanByte then
  // turns into the stored byte. Seasons after 1980 keep the full level.
  if (season <= 1960) {
    level *= 0.8;
  } else if (season <= 1970) {
    level *= 0.85;
  } else if (season <= 1980) {
    level *= 0.9;
  }
  return ToPlanByte(std::min(level, 4.0));
}

// Ten punt returns make a man a returner, and it takes at least two such men for a yes.
bool HasMorePuntReturners(const PlaySide& side) {
  int returners = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (IsTeamPlayer(side, slot) && side.players[slot].realSeason.puntReturns > 9) {
      ++returners;
    }
  }
  return returners > 1;
}

// The exponent is applied to a share between 0 and 1, so a value above 1 lowers the run share and
// one below 1 raises it: 0.5 becomes about 0.39 with 1.35 and about 0.55 with 0.85. The 48 test
// must stand before the 46 test, which would otherwise take its cases.
double RunExponent(double eraRunPercent) {
  if (eraRunPercent <= 42.0) return 1.35;
  if (eraRunPercent <= 44.0) return 1.15;
  if (eraRunPercent >= 48.0) return 0.85;
  if (eraRunPercent >= 46.0) return 0.95;
  return 1.0;
}

// The three weights of one down and distance, which together make 100. Only `pass` is a whole
// number at this point.
struct CallWeights {
  double basic, run, pass;
};

// Sets BASIC's share first and splits the rest between run and pass. With an era figure of 45 on
// first down in band 3, x is 58.5 and BASIC 55, which leaves 45. The exponent is 1, so run is
// 26.325, pass rounds from 18.675 to 19, and BASIC ends at 54.675.
CallWeights SituationCallWeights(double eraRunPercent, int down, int band) {
  double x = std::clamp(
      eraRunPercent * kExpectedRunFactor[static_cast<std::size_t>(down - 1)][static_cast<std::size_t>(band - 1)], 0.0,
      100.0);
  // With x at 0 the power below is 0 too, so the pass call takes all that BASIC leaves.
  if ((down >= 3 && band >= 5) || (down == 2 && band == 7)) x = 0.0;

  // Third and fourth down share the last row; fourth down then keeps nine tenths of it, so 35
  // becomes 31.5.
  double basic = kBasicShare[static_cast<std::size_t>(std::min(down, 3) - 1)][static_cast<std::size_t>(band - 1)];
  if (down == 4) basic *= 0.9;
  basic = std::clamp(basic, 0.0, 100.0);

  // This can push x past 100: an era figure of 45 on third down gives 81 and then 137.7. The clamp
  // to `rest` below is what keeps the run weight in bounds.
  if (down >= 3 && band == 1) x *= 1.7;
  if (down == 2 && (band == 4 || band == 5)) x *= 0.7;
  if (down == 1 && band >= 5) x *= 0.6;

  const double rest = 100.0 - basic;
  const double run = std::clamp(rest * std::pow(x / 100.0, RunExponent(eraRunPercent)), 0.0, rest);
  const double pass = RoundHalfEven(rest - run);
  // BASIC is worked out again as the remainder, so it takes up what rounding the pass weight added
  // or dropped.
  return {std::clamp(100.0 - run - pass, 0.0, 100.0), run, pass};
}

// The base formation and the substitutes chosen to go with it, worked out once for the whole plan.
struct FormationSet {
  std::uint8_t base, nickel, dime, stack;
};

// `run` is the unrounded RUN weight, `pass` the whole PASS weight.
void SetFormationChoices(TeamGamePlan& plan, int down, int band, double run, double pass, const FormationSet& f) {
  // Returns a reference into the plan, so assigning to choice(c) writes the stored formation.
  const auto choice = [&](int c) -> std::uint8_t& {
    return plan.DefenseFormationChoice[DownBandChoiceIndex(down, band, c)];
  };
  const auto setAll = [&](std::array<std::uint8_t, kChoiceCount> formations) {
    for (int c = 1; c <= kChoiceCount; ++c) choice(c) = formations[static_cast<std::size_t>(c - 1)];
  };
  const std::uint8_t n = f.nickel;
  const std::uint8_t d = f.dime;
  const std::uint8_t q = kThreeOneQuarter;
  // A last-chance down is also a passing down. In the branches below the later assignment
  // therefore has to be the more special one, as it overwrites the one before.
  const bool passingDown = down == 2 || (down >= 3 && band >= 5);
  const bool lastChanceDown = down >= 3 && band == 7;
  const bool lateDown = down >= 3;
  const bool shortYardage = band <= 2;
  const bool midYardage = band <= 3;
  const bool laterDown = down >= 2;

  // Every choice starts as the base, so the branches need only name what differs. A pass weight
  // from 1 to 4 matches no branch and keeps the base throughout.
  for (int c = 1; c <= kChoiceCount; ++c) choice(c) = f.base;
  if (pass >= 80.0) {
    setAll({n, n, n, d, d});
    // At 80 or more, first down gets three nickels and two dimes, second down moves on to dime and
    // quarter, and third down in band 7 is all quarter.
    if (passingDown) setAll({n, d, d, q, q});
    if (lastChanceDown) setAll({q, q, q, q, q});
  } else if (pass >= 70.0) {
    choice(2) = choice(3) = choice(4) = n;
    choice(5) = d;
    if (passingDown) setAll({n, n, d, d, q});
    if (lastChanceDown) setAll({d, q, q, d, q});
  } else if (pass >= 60.0) {
    choice(3) = choice(4) = choice(5) = n;
    if (passingDown) setAll({n, n, n, n, d});
    // Changes only the middle choice of the set just placed, giving nickel, nickel, dime, nickel,
    // dime.
    if (lastChanceDown) choice(3) = d;
  } else if (pass >= 5.0) {
    // The shorter the distance, the less run weight it takes to bring in the stack: 30 is enough
    // on third down in bands 1 and 2, while band 4 needs 60.
    if ((run >= 40.0 && lateDown && midYardage) || (run >= 30.0 && lateDown && shortYardage) ||
        (run >= 60.0 && laterDown && band <= 4) || (run >= 50.0 && laterDown && midYardage)) {
      choice(5) = f.stack;
    }
    // This cannot undo the stack set above, which needs band 4 or less.
    if (band >= 6 && run < 35.0) choice(5) = n;
  } else if (pass == 0.0) {
    // With no pass weight at all, each run limit is ten lower than in the branch above.
    if ((run >= 30.0 && lateDown && midYardage) || (run >= 20.0 && lateDown && shortYardage) ||
        (run >= 50.0 && laterDown && band <= 4) || (run >= 40.0 && laterDown && midYardage)) {
      choice(5) = f.stack;
    }
    // Each limit here is higher than its partner above, so whenever choice 4 becomes the stack,
    // choice 5 already is.
    if ((run >= 70.0 && lateDown && midYardage) || (run >= 60.0 && lateDown && shortYardage) ||
        (run >= 80.0 && laterDown && band <= 4) || (run >= 70.0 && laterDown && midYardage)) {
      choice(4) = f.stack;
    }
  }

  // This runs last so that it can correct any branch: with a run weight of 8, a first-down set of
  // three nickels and two dimes becomes base, base, nickel, dime, dime. A base that is itself a
  // nickel, dime or quarter stays as it is.
  if (run > 0.0 && IsNickelDimeOrQuarter(choice(1))) choice(1) = f.base;
  if (run > 5.0 && IsNickelDimeOrQuarter(choice(2))) choice(2) = f.base;
}

// This works on the weights as stored.
void SetGoalLineAndPrevent(TeamGamePlan& plan, int down, int band) {
  const auto weight = [&](int kind) -> std::uint8_t& {
    return plan.DefenseCallPreference[DownBandChoiceIndex(down, band, kind)];
  };
  if (band == 1) weight(kGoalLineCall) = ToPlanByte(weight(kRunCall) * 1.5);
  if (band == 2) weight(kGoalLineCall) = ToPlanByte(weight(kRunCall) * 0.75);

  const double pass = weight(kPassCall);
  double prevent = weight(kPreventCall);
  // PREVENT is a part of the PASS weight that grows with the down: a PASS weight of 60 in band 6
  // gives 6, 12 and, from third down, 30.
  if (band >= 6) {
    if (down == 1) prevent = pass * 0.1;
    if (down == 2) prevent = pass * 0.2;
  }
  if (down >= 3) {
    if (band == 5) prevent = pass * 0.3;
    if (band >= 6) prevent = pass * 0.5;
  }
  weight(kPreventCall) = ToPlanByte(std::min(prevent, 50.0));

  const std::uint8_t base = plan.BaseDefenseFormation;
  // These cuts come last because they override the weights just set: a base with extra backs gives
  // up RUN and GOAL LINE, and a stack halves PASS and gives up PREVENT.
  if (IsNickelDimeOrQuarter(base)) {
    weight(kRunCall) = 0;
    weight(kGoalLineCall) = 0;
  } else if (IsStack(base)) {
    weight(kPassCall) = ToPlanByte(weight(kPassCall) * 0.5);
    weight(kPreventCall) = 0;
  }
}

}  // namespace

// The base formation has to be settled first, since the substitute formations, the overrides and
// the final weight cuts all follow from it. Afterwards each down and distance gets its weights,
// then its formations, then GOAL LINE and PREVENT.
void GenerateDefaultDefensePlan(TeamGamePlan& plan, const DefaultPlanInputs& inputs) {
  const PlaySide& side = inputs.side;
  const int season = side.team.seasonYear;

  plan.CoverTightEndRatingMinimum = 8;
  plan.CoverTightEndAvgMinimum = 15;
  for (std::uint8_t* option : {&plan.OnsideKickOption, &plan.SidelinePuntOption, &plan.EndZoneKickReturnOption,
                               &plan.BlockPuntsOption, &plan.LongFieldGoalOption}) {
    *option = kAverageLevel;
  }
  // Option 2 needs both an early season and a team with two returners; every other case gets 1.
  plan.DeepPuntReturnersOption = season <= 1985 && HasMorePuntReturners(side) ? 2 : 1;
  // A base already in the plan is kept when it lies from 1 to 14; 0 or a higher number becomes the
  // 4-3.
  if (plan.BaseDefenseFormation == 0 || plan.BaseDefenseFormation > kLastKeptBaseFormation) {
    plan.BaseDefenseFormation = kFourThree;
  }
  plan.NextGameDefenseRunAdjustment = 5;
  plan.CornerMatchOption = 0;

  const int eraYear = season < 1920 || season > 2050 ? kFallbackEraYear : season;
  // This replaces even a base that was kept above.
  if (EraRunShare(inputs.era, eraYear) > 54 && season < 1951) plan.BaseDefenseFormation = kFiveThreeStack;

  // One level serves the whole plan: each cell of all four blitz tables gets the same value.
  const std::uint8_t blitz = BlitzLevelFor(PassRushTotal(side, inputs.draftLeagueSizeFactor), season);
  const bool oldEra = eraYear < 1973;
  for (int cell = 0; cell < kDownBandCount * kToGoBandCount; ++cell) {
    for (auto* table :
         {&plan.ManCoverageOption, &plan.VaryCoverDepthOption, &plan.LineSlantOption, &plan.KeyRunnersOption,
          &plan.DoubleReceiversOption, &plan.DoubleTwoReceiversOption, &plan.RunVersusThreeBacksOption,
          &plan.QbSpyOption, &plan.AggressiveOption, &plan.ConservativeOption, &plan.DefensiveBackBlitzOption}) {
      (*table)[static_cast<std::size_t>(cell)] = kAverageLevel;
    }
    plan.CornerbackSwapOption[static_cast<std::size_t>(cell)] = oldEra ? 0 : 1;
    plan.DefensiveEndSwapOption[static_cast<std::size_t>(cell)] = 0;
    plan.OutsideLinebackerSwapOption[static_cast<std::size_t>(cell)] = 0;
    for (auto* table :
         {&plan.BlitzOneOption, &plan.BlitzTwoOption, &plan.BlitzThreeOption, &plan.BlitzFourPlusOption}) {
      (*table)[static_cast<std::size_t>(cell)] = blitz;
    }
  }
  if (oldEra) plan.CornerMatchOption = 1;
  plan.GoalLineInside = 10;

  const std::uint8_t base = plan.BaseDefenseFormation;
  // A 3-4 base brings the 3-3 nickel, the 3-2 dime and the 5-3 stack; a 4-3 base brings the 4-2
  // nickel, the 4-1 dime and the 4-4 stack.
  const FormationSet formations{
      base,
      base == kThreeFour ? kThreeThreeNickel
      : base == kFiveTwo ? kFiveOneNickel
                         : kFourTwoNickel,
      base == kFourThree ? kFourOneDime : kThreeTwoDime,
      base == kThreeFour ? kFiveThreeStack : kFourFourStack,
  };
  for (int k = 1; k <= kOffenseFormationCount; ++k) {
    // Offensive formations count from 1 in the tables and from 0 in the plan. Three receivers call
    // for the nickel, four for the dime or, with one tight end, the quarter; one or two leave 0.
    const int wide = kFormationTables.formationWRCount[k];
    std::uint8_t override = 0;
    if (wide == 0 || wide == 5) override = kThreeOneQuarter;
    if (wide == 3) override = formations.nickel;
    if (wide == 4) override = kFormationTables.formationTECount[k] == 1 ? kThreeOneQuarter : formations.dime;
    plan.FormationOverride[static_cast<std::size_t>(k - 1)] = override;
  }

  // The era share is taken again here with a wider span of
  // seasons the table is trusted for.
  plan.DefenseCallPreference.fill(0);
  const int callEraYear = season < 1920 || season > 2100 ? kFallbackEraYear : season;
  // Rounds halves up, and the whole number matters to RunExponent: 45.5 becomes 46 and so gets
  // 0.95 instead of 1.
  const double eraRunPercent = std::floor(EraRunShare(inputs.era, callEraYear) + 0.5);
  for (int d = 1; d <= kDownBandCount; ++d) {
    for (int b = 1; b <= kToGoBandCount; ++b) {
      const CallWeights w = SituationCallWeights(eraRunPercent, d, b);
      const auto weight = [&](int kind) -> std::uint8_t& {
        return plan.DefenseCallPreference[DownBandChoiceIndex(d, b, kind)];
      };
      weight(kBasicCall) = ToPlanByte(w.basic);
      weight(kRunCall) = ToPlanByte(w.run);
      // Short yardage is never played as a pass, though BASIC was sized as if it were.
      weight(kPassCall) = b == 1 ? 0 : ToPlanByte(w.pass);
      // The formations go by the weights before storing, so in band 1 they still see the pass
      // weight that was stored as 0.
      SetFormationChoices(plan, d, b, w.run, w.pass, formations);
      // Must follow the three assignments above, as it reads RUN and PASS back from the plan.
      SetGoalLineAndPrevent(plan, d, b);
    }
  }

  // Guess run a little more the closer the goal line.
  plan.DefenseFieldPositionAdjustment.fill(0);
  for (int entry : {0, 3, 4}) plan.DefenseFieldPositionAdjustment[static_cast<std::size_t>(entry)] = 1;
  plan.DefenseFieldPositionAdjustment[5] = 2;

  for (int t = 0; t < kTimeBandCount; ++t) {
    for (int s = 0; s < kScoreBandCount; ++s) {
      const std::uint8_t a = kSpecialAdjustment[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)];
      std::uint8_t formation = 0;
      // Before 1973 the adjustment is stored without a formation. From then on, codes 4 to 6 bring
      // the 3-3 nickel and code 8 the 3-2 dime, while the other codes leave 0.
      if (season >= 1973) {
        if (a == 4 || a == 5 || a == 6) formation = kThreeThreeNickel;
        if (a == 8) formation = kThreeTwoDime;
      }
      plan.DefenseSpecialAdjustment[TimeScoreIndex(t, s)] = a;
      plan.DefenseSpecialFormation[TimeScoreIndex(t, s)] = formation;
    }
  }
}

}  // namespace fb
