/*
 * Checks the defence's call stage by stage: the plan's repair, the league's formation rules, the
 * choice from the plan, the shifts around the lineup, the lineup itself and at last the complete
 * computer call. A test edits the fixture's plan and situation, then usually runs one stage
 * directly. What one stage leaves for another, such as the base formation and the available
 * formations, travels in f.call, so a test that skips the prologue writes those values by hand.
 * Scripted draws are used up in order, so a real's place in the script decides which roll it
 * feeds, and kHigh follows unless another value is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/DefenseCall.h"
#include "engine/calls/DefenseCallFixture.h"
#include "engine/calls/DefenseCallType.h"
#include "store/GamePlanRecord.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::kHigh;
using test::RollOf;

// Clears the flags before setting the listed ones, because the fixture starts with every formation
// available. An empty list leaves none, which lets a caller add formations from a vector
// afterwards.
void AllowOnly(test::DefenseCallFixture& f, std::initializer_list<int> formations) {
  f.call.FormationAvailable.fill(false);
  for (const int formation : formations) f.call.FormationAvailable.at(formation) = true;
}

TEST(DefenseFormationRulesTest, ForbiddenFormationsStepDownAndTheSearchEnds) {
  struct Case {
    std::vector<int> forbidden;
    int start;
    int base;
    int expected;
  };
  // The base is not the fallback from everywhere: 3 and 16, when forbidden, end at 1 although the
  // base 2 is allowed. From 10 the steps go through 9 to the base, and from 15 down to 11.
  const std::vector<Case> cases = {
      {{7}, 7, 2, 6},
      {{7, 6, 5, 4}, 7, 2, 2},  // 7 to 6, 5, 4, then the base formation
      {{10, 9}, 10, 3, 3},
      {{15, 14, 13, 12}, 15, 1, 11},
      {{3}, 3, 2, 1},
      // Nothing allowed, or only formation 1 forbidden: the search gives up
      // at formation 1.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 7, 2, 1},
      {{1}, 1, 1, 1},
      {{16}, 16, 2, 1},
      {{5, 4}, 5, 5, 1},                       // 5 -> 4 -> the base, 5 again: round and round until the search gives up
      {{15, 14, 13, 12, 11, 6, 5}, 15, 6, 4},  // 15 down to 11, the base 6, then 5 and 4
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    // The fixture allows every formation, so a row bars just the ones it lists.
    for (const int formation : c.forbidden) f.environment.rules.DefensivePlatoonsAllowed.at(formation) = 0;
    f.game->defense.DefenseFormation = c.start;
    f.call.BaseFormation = c.base;
    ApplyLeagueFormationRules(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseFormation, c.expected) << "from " << c.start;
  }
}

TEST(DefenseCallPrologueTest, RepairsThePlanAndCountsTheDefencesView) {
  test::DefenseCallFixture f;
  TeamGamePlan& plan = f.Plan();
  // Returns a reference into the plan's flat table, so the same expression writes a cell before
  // the call and reads the repaired value after it.
  auto choice = [&plan](int down, int band, int n) -> std::uint8_t& {
    return plan.DefenseFormationChoice.at(static_cast<std::size_t>(DownBandChoiceIndex(down, band, n)));
  };
  // 20 lies past the last formation, 16, and so comes back as 1.
  choice(2, 2, 4) = 20;
  choice(3, 4, 1) = 2;
  choice(3, 4, 3) = 12;  // a stack on third and 6 to 8 takes choice 1's value
  choice(3, 5, 1) = 5;
  choice(3, 5, 3) = 11;
  choice(4, 4, 1) = 6;
  choice(4, 4, 3) = 16;
  choice(1, 4, 3) = 13;  // first down keeps its stack
  // The override 9 counts as a formation the plan names, while 30 is past the last one and adds
  // nothing to the available set.
  plan.FormationOverride.at(0) = 9;
  plan.FormationOverride.at(3) = 30;
  plan.BaseDefenseFormation = 17;
  // Formation 3 stands only here in the plan. It becomes the effective formation below, yet stays
  // out of the available set, so a flex entry does not count as a named choice.
  plan.FlexDefenseFormation.at(2) = 3;
  f.game->defense.DefenseFormation = 2;
  // Side 2 defends, so the margin is 3 - 10 = -7 from its view, and the score band must follow
  // that sign.
  f.game->situation.Score[1] = 10;
  f.game->situation.Score[2] = 3;
  f.game->defense.DefensePlatoonChanged = 1;

  BeginDefenseCall(*f.game, *f.env, f.call);

  EXPECT_EQ(choice(2, 2, 4), 1);
  EXPECT_EQ(choice(3, 4, 3), 2);
  EXPECT_EQ(choice(3, 5, 3), 5);
  EXPECT_EQ(choice(4, 4, 3), 6);
  EXPECT_EQ(choice(1, 4, 3), 13);
  // Counting has to come after the repair: 11, 12, 16 and 20 stood in the table before the call
  // and are missing here, replaced by 5, 2, 6 and 1. 13 stays because the stack rule leaves first
  // down alone.
  const std::vector<int> available = {1, 2, 5, 6, 9, 13};
  for (int formation = 1; formation <= kDefenseFormationCount; ++formation) {
    const bool expected = std::find(available.begin(), available.end(), formation) != available.end();
    EXPECT_EQ(f.call.FormationAvailable.at(static_cast<std::size_t>(formation)), expected) << formation;
  }
  EXPECT_EQ(f.call.BaseFormation, 1);
  EXPECT_EQ(f.call.ScoreMargin, -7);
  EXPECT_EQ(f.game->flow.CoachSituation.ScoreMargin, -7);
  EXPECT_EQ(f.game->flow.CoachSituation.ScoreBand, ScoreBandOf(-7));
  // The formation standing when the call began is saved as the previous one, here the 2 set above.
  EXPECT_EQ(f.game->platoons.PreviousDefenseFormation, 2);
  EXPECT_EQ(f.game->defense.EffectiveDefenseFormation, 3);
  EXPECT_EQ(f.game->defense.DefensePlatoonChanged, 0);
}

// The plan's choices are read eight bytes at a time: a choice past the last
// formation is put back to 1 whichever byte of a word (or of the short last
// word) it stands in, and the last formation itself stays.
TEST(DefenseCallPrologueTest, EveryChoicePastTheLastFormationIsRepairedWhereverItStands) {
  struct Case {
    std::size_t index;
    std::uint8_t value;
  };
  // Indices 0 and 7 are the ends of the first eight-byte word, 8 opens the second, 135 closes the
  // seventeenth, and 136 and 139 lie beyond it. The values 128, 200 and 255 have their top bit set
  // and 17 does not, so a test on whole words has to catch both kinds. 16 is the limit that must
  // survive.
  const std::vector<Case> cases = {{0, 17}, {7, 255}, {8, 128}, {100, 16}, {135, 17}, {136, 200}, {139, 17}, {139, 16}};
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    f.Plan().DefenseFormationChoice.at(c.index) = c.value;
    BeginDefenseCall(*f.game, *f.env, f.call);
    const bool past = c.value > kDefenseFormationCount;
    EXPECT_EQ(f.Plan().DefenseFormationChoice.at(c.index), past ? 1 : c.value) << c.index << " " << int{c.value};
    // The fixture's other choices are 1, so formation 16 can be available only through the row
    // that holds 16 itself. A repaired entry must not turn it on.
    EXPECT_EQ(f.call.FormationAvailable.at(kDefenseFormationCount), !past) << c.index << " " << int{c.value};
  }
}

// The formations a plan names are remembered for the two plans a game calls
// from: an edit of a choice (in the table's first word or one further on)
// or of an override between two calls, a third plan, and a plan called
// again after others all read as they stand.
TEST(DefenseCallPrologueTest, AvailableFormationsFollowThePlanAsItStandsAtEachCall) {
  test::DefenseCallFixture f;
  TeamGamePlan& plan = f.Plan();
  const TeamGamePlan start = plan;
  const auto availableAfterCall = [&f] {
    // Starting from empty call values keeps flags of the previous call from passing for the result
    // of this one.
    f.call = {};
    BeginDefenseCall(*f.game, *f.env, f.call);
    std::vector<int> available;
    for (int formation = 1; formation <= kDefenseFormationCount; ++formation)
      if (f.call.FormationAvailable.at(static_cast<std::size_t>(formation))) available.push_back(formation);
    return available;
  };
  // Fills the table with 1 and clears the overrides, so the plan names formation 1, the given
  // choice and, unless overrideAt is negative, one override. The expected lists below follow
  // directly from the arguments.
  const auto withChoice = [&start](std::size_t index, std::uint8_t value, int overrideAt, std::uint8_t override) {
    TeamGamePlan p = start;
    p.DefenseFormationChoice.fill(1);
    p.FormationOverride.fill(0);
    p.DefenseFormationChoice.at(index) = value;
    if (overrideAt >= 0) p.FormationOverride.at(static_cast<std::size_t>(overrideAt)) = override;
    return p;
  };
  const auto alsoChoice = [](TeamGamePlan p, std::size_t index, std::uint8_t value) {
    p.DefenseFormationChoice.at(index) = value;
    return p;
  };
  struct Case {
    TeamGamePlan plan;
    std::vector<int> available;
  };
  // The order of the rows matters, since each runs against what the calls before it left
  // remembered. Index 3 lies in the table's first word and 75 in its tenth, so a comparison that
  // stopped at the first word would miss the 9.
  const std::vector<Case> cases = {
      {withChoice(3, 7, -1, 0), {1, 7}},
      {withChoice(3, 8, -1, 0), {1, 8}},       // one choice edited
      {alsoChoice(withChoice(3, 8, -1, 0), 75, 9), {1, 8, 9}},  // and a second, further on
      {withChoice(3, 8, 12, 11), {1, 8, 11}},  // an override added
      {withChoice(3, 7, -1, 0), {1, 7}},       // back to the first plan
      {withChoice(139, 12, -1, 0), {1, 12}},   // a third plan
      {withChoice(3, 8, 12, 11), {1, 8, 11}},
      {withChoice(139, 12, -1, 0), {1, 12}},
      {withChoice(139, 40, -1, 0), {1}},       // past the last formation: repaired
      {withChoice(139, 12, -1, 0), {1, 12}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    // Overwrites the game's own plan object, so its address stays the same while its contents
    // change. A result remembered by address alone would come out stale here.
    plan = cases[k].plan;
    EXPECT_EQ(availableAfterCall(), cases[k].available) << k;
  }
}

// A plan the call remembers has had its old entries put right; an old
// entry edited into it afterwards, or into the other plan remembered, is
// put right at the next call all the same, and the choice it took counts.
TEST(DefenseCallPrologueTest, OldEntriesEditedInAfterACallAreStillPutRight) {
  test::DefenseCallFixture f;
  TeamGamePlan& plan = f.Plan();
  plan.DefenseFormationChoice.fill(1);
  plan.FormationOverride.fill(0);
  const std::size_t thirdLong = static_cast<std::size_t>(DownBandChoiceIndex(3, 4, 3));
  const std::size_t thirdLongFirst = static_cast<std::size_t>(DownBandChoiceIndex(3, 4, 1));
  // Both plans are copied before the first call and differ in one cell, 1 against 7. The two calls
  // that follow make each of them a plan the game has called from.
  TeamGamePlan other = plan;
  other.DefenseFormationChoice.at(thirdLongFirst) = 7;
  const TeamGamePlan first = plan;
  const auto call = [&f] {
    f.call = {};
    BeginDefenseCall(*f.game, *f.env, f.call);
  };
  call();
  plan = other;
  call();
  for (const bool intoOther : {false, true}) {
    plan = intoOther ? other : first;
    // Choice 1 changes together with the old entry, so the repaired cell must take the new 6.
    // Getting 1 or 7 would mean a value from the remembered plan was used.
    plan.DefenseFormationChoice.at(thirdLongFirst) = 6;
    plan.DefenseFormationChoice.at(thirdLong) = 12;  // a stack on third and 6 to 8: choice 1's value
    call();
    EXPECT_EQ(plan.DefenseFormationChoice.at(thirdLong), 6) << intoOther;
    EXPECT_TRUE(f.call.FormationAvailable.at(6)) << intoOther;
    EXPECT_FALSE(f.call.FormationAvailable.at(12)) << intoOther;
  }
}

TEST(DefenseCallPrologueTest, TimeLeftTakesTheTemposLongestRunoffWhileTheClockRuns) {
  test::DefenseCallFixture f;
  f.game->situation.ClockSeconds = 100;
  // With the clock stopped the full 100 seconds remain. Once it runs, the first bound applies: 100
  // - 38.6 = 61.4, which counts as 62, so the fraction does not cost a whole second. The second
  // bound would have left 80.
  f.game->clock.RunoffHighBound = {38.6, 20, 0};
  BeginDefenseCall(*f.game, *f.env, f.call);
  EXPECT_EQ(f.call.TimeLeftAfterRunoff, 100);
  f.game->situation.ClockStopped = false;
  BeginDefenseCall(*f.game, *f.env, f.call);
  EXPECT_EQ(f.call.TimeLeftAfterRunoff, 62);
}

TEST(DefenseFormationFromPlanTest, SpecialOverrideGoalLineFallbackAndHurryUp) {
  struct Case {
    const char* name;
    int matrix;
    int special;
    int override;
    std::vector<int> available;
    int ball;
    int goalLineRoll;
    int tempo;
    int expected;
  };
  // Availability decides how far a quarter formation falls: 10 becomes 4 where 4 is available,
  // otherwise 1. At the 2 a roll of 2 brings in the base formation 2 and a roll of 1 leaves the
  // choice of 6, while at the 1 the same roll of 1 still gives the base.
  const std::vector<Case> cases = {
      {"matrix quarter falls to 4", 10, 0, 0, {1, 4}, 75, 2, 0, 4},
      {"special quarter falls to 1", 2, 10, 0, {1, 2}, 75, 2, 0, 1},
      {"special quarter falls to 4", 4, 10, 0, {1, 4}, 75, 2, 0, 4},
      {"special formation", 2, 3, 0, {1, 2, 3}, 75, 2, 0, 3},
      {"override beats matrix and special", 2, 3, 5, {1, 2, 3, 5}, 75, 2, 0, 5},
      {"goal line resets the override", 2, 3, 5, {1, 2, 3, 5}, 2, 2, 0, 2},
      {"half the time at the 2", 6, 0, 0, {1, 6}, 2, 1, 0, 6},
      {"always at the 1", 6, 0, 0, {1, 6}, 1, 1, 0, 2},
      {"hurry-up keeps the last formation", 6, 3, 5, {1, 3, 5, 6}, 75, 2, 1, 11},
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    f.Plan().DefenseFormationChoice.fill(static_cast<std::uint8_t>(c.matrix));
    f.Plan().DefenseSpecialFormation.fill(static_cast<std::uint8_t>(c.special));
    f.Plan().FormationOverride.at(0) = static_cast<std::uint8_t>(c.override);
    AllowOnly(f, {});
    for (const int formation : c.available) f.call.FormationAvailable.at(formation) = true;
    f.call.BaseFormation = 2;
    f.game->situation.BallSpot = c.ball;
    f.game->situation.Tempo = c.tempo;
    // Both fields hold 11, a formation no row names, so an 11 afterwards can only mean that the
    // last formation was kept.
    f.game->platoons.PreviousDefenseFormation = 11;
    f.game->defense.DefenseFormation = 11;
    f.game->situation.NewSeries = false;
    // The goal-line roll is the third draw; the second is the roll of ten used on third down.
    f.Script({kHigh, kHigh, RollOf(c.goalLineRoll, 2)});
    ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseFormation, c.expected) << c.name;
    EXPECT_EQ(f.game->situation.NewSeries, c.expected != 11) << c.name;
    // Three draws are taken in every row, even far from the goal or in the hurry-up. Drawing only
    // when needed would shift all later rolls of the game.
    EXPECT_EQ(f.draws->Taken(), 3U) << c.name;
  }
}

TEST(DefenseFormationFromPlanTest, NickelSpecialWaitsOnShortYardageNearTheGoal) {
  test::DefenseCallFixture f;
  f.Plan().DefenseSpecialFormation.fill(8);
  // Formation 8 is available in both halves, so only the distance changes the result: with 1 yard
  // to go the plan's ordinary choice of 1 stands, with 2 the special formation comes in.
  f.game->situation.BallSpot = 20;
  f.game->situation.YardsToGo = 1;
  ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 1);

  f.game->situation.YardsToGo = 2;
  ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 8);
}

TEST(DefenseFormationFromPlanTest, HeavyFrontOfTheLastSnapReturnsToBase) {
  test::DefenseCallFixture f;
  f.Plan().DefenseFormationChoice.fill(13);
  f.call.BaseFormation = 3;
  f.game->defense.EffectiveDefenseFormation = 12;  // three defensive backs
  // 31 is below 41, the least the third-down limit can be, so on first down the return to base
  // does not wait for that limit.
  f.game->situation.BallSpot = 31;
  ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 3);

  // On third down the ball must lie beyond 40 plus a roll of ten.
  f.game->situation.Down = 3;
  // The comparison is strict: a roll of 5 puts the limit at 45, which the ball at 45 does not
  // pass, so 13 stays. A roll of 4 puts it at 44 and the base 3 returns.
  f.game->situation.BallSpot = 45;
  f.Script({kHigh, RollOf(5, 10), kHigh});
  ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 13);
  f.Script({kHigh, RollOf(4, 10), kHigh});
  ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 3);
}

TEST(DefenseFormationFromPlanTest, FlexFormationsAlternateByDrive) {
  struct Case {
    int driveFlex;
    int drivePlays;
    int expected;
    int base;
  };
  // On a drive's first play the number turns over, 0 or 2 giving 1 and 1 giving 2, and the base
  // stays 4. Later in the drive the stored number is kept and becomes the base as well.
  const std::vector<Case> cases = {
      {0, 0, 1, 4}, {1, 0, 2, 4}, {2, 0, 1, 4}, {1, 3, 1, 1}, {2, 3, 2, 2},
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    f.Plan().RotateFlexDefenses = 1;
    f.call.BaseFormation = 4;
    f.game->drive.DriveStartDefenseFormation[2] = c.driveFlex;
    f.game->situation.DrivePlays = c.drivePlays;
    ChooseDefenseFormationFromPlan(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseFormation, c.expected) << c.driveFlex << " " << c.drivePlays;
    EXPECT_EQ(f.call.BaseFormation, c.base) << c.driveFlex << " " << c.drivePlays;
  }
}

TEST(DefenseFormationAdjustTest, BeforeTheLineup) {
  test::DefenseCallFixture f;
  f.game->flow.CoachSituation.BlowoutMode = true;
  AdjustFormationBeforeLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 16);
  EXPECT_TRUE(f.game->situation.NewSeries);

  // One fixture serves the whole test, so the blowout flag has to go off again or formation 16
  // could be chosen in the parts below.
  f.game->flow.CoachSituation.BlowoutMode = false;
  f.call.BaseFormation = 3;
  f.game->defense.DefenseFormation = 0;
  AdjustFormationBeforeLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 3);

  // The dime on third and long, only after 1976.
  f.game->situation.Down = 3;
  f.game->situation.YardsToGo = 20;
  for (const int season : {1976, 1977}) {
    f.call.DefenseSeason = season;
    f.game->defense.DefenseFormation = 6;
    // Scripted anew for each season, so both get the same roll of 1 in 3 and only the year can
    // explain the difference.
    f.Script({RollOf(1, 3)});
    AdjustFormationBeforeLineup(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseFormation, season == 1977 ? 9 : 6) << season;
  }

  // The 5-3 stack near the goal on short yardage shifts to a 5-4 or 6-2.
  f.game->situation.BallSpot = 3;
  // Third down still holds from the part above; only the spot, the distance and the formation are
  // set again.
  f.game->situation.YardsToGo = 1;
  f.game->defense.DefenseFormation = 12;
  f.Script({kHigh, RollOf(1, 3), RollOf(5, 20), RollOf(2, 2), RollOf(2, 2)});
  AdjustFormationBeforeLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 14);
}

TEST(DefenseFormationAdjustTest, AfterTheLineup) {
  test::DefenseCallFixture f;
  f.game->defense.DefensivePlayCall = "PREVENT";
  // The call word, the down and the quarter carry over from one part to the next until they are
  // set again, so the parts depend on their order.
  f.game->situation.Down = 3;
  f.game->situation.YardsToGo = 12;
  f.game->defense.DefenseFormation = 5;
  f.Script({RollOf(1, 2), RollOf(2, 2), kHigh});
  AdjustFormationAfterLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 9);

  f.game->defense.DefenseFormation = 5;
  f.game->situation.YardsToGo = 20;
  f.Script({kHigh, RollOf(5, 5), RollOf(1, 2)});
  AdjustFormationAfterLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 10);

  // A quarter defence the plan never names falls back before the snap.
  AllowOnly(f, {1, 4});
  f.game->defense.DefensivePlayCall = "PASS";
  f.game->situation.Quarter = 2;
  f.game->situation.BallSpot = 60;
  // Set by hand because BeginDefenseCall, which works it out from the clock, does not run here.
  // The clock itself still shows the fixture's 900 seconds.
  f.call.TimeLeftAfterRunoff = 8;
  f.game->defense.DefenseFormation = 6;
  f.Script({RollOf(2, 2), RollOf(3, 3)});
  AdjustFormationAfterLineup(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefenseFormation, 4);
}

TEST(DefenseLineupTest, EffectiveFormationFollowsTheLoadedLineupOnly) {
  // With tempo 1 the effective formation stays at 11 although formation 4 is called and has a
  // lineup. Code that reads the effective formation therefore sees the last one loaded, not the
  // last one called.
  for (const int tempo : {0, 1}) {
    test::DefenseCallFixture f;
    f.game->defense.EffectiveDefenseFormation = 11;
    f.game->defense.DefenseFormation = 4;
    f.game->situation.Tempo = tempo;
    f.game->Defense().defenseLineups[4] = test::FixtureFourThreeLineup();
    LoadDefenseLineup(*f.game, *f.env);
    EXPECT_EQ(f.game->defense.EffectiveDefenseFormation, tempo == 1 ? 11 : 4) << tempo;
  }
}

TEST(ComputerCallDefenseTest, EndsWithAFormationAndACallWord) {
  const std::vector<std::string> words = {"BASIC", "KEY", "DOUBLE", "RUN", "PASS", "PREVENT", "GOALLINE"};
  // One value feeds every draw of a call, so each pass pushes all rolls the same way, from the
  // lowest to the highest. The formation and word differ with it, hence the checks on range and
  // membership instead of exact results.
  for (const double rest : {test::kLow, 0.3, 0.7, kHigh}) {
    test::DefenseCallFixture f;
    // Filling whole tables gives the options the same setting in whichever plan cell the situation
    // selects.
    f.Plan().DefenseCallPreference.fill(20);
    f.Plan().DefenseFormationChoice.fill(6);
    f.Plan().KeyRunnersOption.fill(3);
    f.Plan().DoubleReceiversOption.fill(3);
    f.game->situation.BallSpot = 8;
    f.game->situation.Quarter = 4;
    f.game->situation.ClockSeconds = 100;
    f.game->situation.Score[2] = 14;
    f.Script({}, rest);
    ComputerCallDefense(*f.game, *f.env, PlayBoxCode::Defense);
    const int formation = f.game->defense.DefenseFormation;
    EXPECT_GE(formation, 1) << rest;
    EXPECT_LE(formation, kDefenseFormationCount) << rest;
    EXPECT_NE(std::find(words.begin(), words.end(), f.game->defense.DefensivePlayCall), words.end()) << rest;
    EXPECT_EQ(f.game->platoons.PreviousDefenseFormation, 1) << rest;
  }
}

}  // namespace
}  // namespace fb
