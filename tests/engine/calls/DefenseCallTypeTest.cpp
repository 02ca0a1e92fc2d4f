#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/DefenseCallFixture.h"
#include "engine/calls/DefenseCallType.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/RandomDraw.h"
#include "store/GamePlanRecord.h"
#include "support/BatchAsOneByOne.h"

namespace fb {
namespace {

using test::kHigh;
using test::kLow;
using test::RollOf;

// Only the weight of `kind` (1 BASIC .. 5 GOALLINE) in every cell of the plan.
void WeighOnly(TeamGamePlan& plan, int kind, int weight) {
  plan.DefenseCallPreference.fill(0);
  for (int down = 1; down <= 4; ++down) {
    for (int band = 1; band <= 7; ++band) {
      plan.DefenseCallPreference.at(static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))) =
          static_cast<std::uint8_t>(weight);
    }
  }
}

TEST(DefenseCallTalliesTest, CapsTheOffencesTalliesAndReadsItsPassShare) {
  test::DefenseCallFixture f;
  TeamMiscRecord& misc = f.game->Offense().misc;
  misc.pair67 = {6000, 3};
  misc.pair71 = {-4, 20};
  ReadOffenseTallies(*f.game, *f.env, f.call);
  EXPECT_EQ(misc.pair67[0], 5000);
  EXPECT_EQ(misc.pair71[0], 0);
  EXPECT_EQ(f.call.OffenseCallTally, 5027);
  EXPECT_DOUBLE_EQ(f.call.OffensePassShare, 22.0 / 5027);
}

// The call type, its key-or-double tests among its draws, reads the game's
// draws where they lie in its batch. Drawn one by one instead (a script of
// the same reals), it must come to the same call and take as many draws,
// the batch's end falling before, inside or after them.
TEST(DefenseCallTypeTest, KeyOrDoubleTakesTheBatchsDrawsAsItWouldOneByOne) {
  struct Outcome {
    std::string call;
    int marked = 0;
    bool operator==(const Outcome&) const = default;
  };
  for (const int marked : {0, 3}) {
    const auto callType = [marked](FormulaDraws& draws) {
      test::DefenseCallFixture f;
      WeighOnly(f.Plan(), 1, 100);
      f.Plan().KeyRunnersOption.fill(3);
      f.Plan().DoubleReceiversOption.fill(3);
      f.JudgeCoachSituation();
      f.call.MarkedReceiver = marked;
      const GameEnvironment& e = f.environment.Env();
      GameEnvironment env{e.program, e.league, e.rules, e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws, e.tallies};
      ChooseDefenseCallType(*f.game, env, f.call);
      return Outcome{f.game->defense.DefensivePlayCall, f.call.MarkedReceiver};
    };
    SCOPED_TRACE(marked);
    const std::size_t backs[] = {0, 8, 20, 34, 60};
    test::ExpectBatchAsOneByOne(callType, {5u}, backs, 26);
  }
}

TEST(DefenseCallTypeTest, BallOnTheOneIsAGoalLineGuessThreeTimesInFour) {
  for (int roll = 1; roll <= 4; ++roll) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), 2, 100);
    f.game->situation.BallSpot = 1;
    f.game->situation.YardsToGo = 1;
    f.JudgeCoachSituation();
    // History, late-lead, the call, the two late-game rolls, then the first
    // goal-line rule.
    f.Script({kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(roll, 4)});
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    const std::string guess = f.game->defense.DefensivePlayCall;
    EXPECT_EQ(guess, roll < 4 ? "GOALLINE" : "RUN") << roll;

    // Five defensive backs on the field take no goal-line guess; four do.
    for (const int formation : {1, 4}) {
      f.game->defense.DefensivePlayCall = guess;
      f.game->defense.EffectiveDefenseFormation = formation;
      CheckCallAgainstPersonnel(*f.game, *f.env, f.call);
      if (roll < 4) {
        EXPECT_EQ(f.game->defense.DefensivePlayCall, formation == 1 ? "GOALLINE" : "BASIC");
      }
    }
  }
}

// The guess takes its twelve draws wherever the ball is: at the 9 the last
// rule can still call the goal line, from the 10 on none can.
TEST(DefenseCallTypeTest, TheGoalLineGuessTakesItsDrawsWhereverTheBallIs) {
  struct Case {
    int ballSpot;
    const char* expected;
  };
  std::vector<std::size_t> taken;
  for (const Case c : {Case{9, "GOALLINE"}, Case{10, "RUN"}, Case{30, "RUN"}}) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), 2, 100);
    f.game->situation.BallSpot = c.ballSpot;
    f.game->situation.YardsToGo = 1;
    f.JudgeCoachSituation();
    // The five draws before the guess, its first ten, then the last rule's
    // reach at its top and its coin.
    std::vector<double> script(15, kHigh);
    script.push_back(RollOf(10, 10));
    script.push_back(RollOf(1, 5));
    f.Script(script);
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, c.expected) << c.ballSpot;
    taken.push_back(f.draws->Taken());
  }
  EXPECT_EQ(taken[0], taken[1]);
  EXPECT_EQ(taken[0], taken[2]);
}

TEST(DefenseCallTypeTest, MustPassMovesAThreeBackDefenceToANickelOrDime) {
  struct Case {
    int season;
    int sixRoll;
    int tenRoll;
    bool eightAvailable;
    int expected;
  };
  const std::vector<Case> cases = {
      {1990, 1, 1, true, 4}, {1990, 2, 1, true, 5}, {1990, 3, 1, true, 6},  {1990, 4, 1, true, 4},
      {1990, 5, 1, true, 8}, {1990, 6, 1, true, 9}, {1990, 5, 1, false, 4}, {2010, 4, 1, true, 7},
      {2010, 4, 2, true, 4}, {1977, 4, 1, true, 3},
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), 2, 50);
    f.game->flow.CoachSituation.RunPassTendency = RunPassWord::MustPass;
    f.game->defense.EffectiveDefenseFormation = 11;
    f.game->defense.DefenseFormation = 11;
    f.call.BaseFormation = 3;
    f.call.DefenseSeason = c.season;
    f.call.FormationAvailable.at(8) = c.eightAvailable;
    f.Script({kHigh, RollOf(c.sixRoll, 6), RollOf(c.tenRoll, 10)});
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseFormation, c.expected) << c.season << " " << c.sixRoll << " " << c.tenRoll;
    EXPECT_EQ(f.game->defense.DefensivePlayCall, "PASS") << c.season << " " << c.sixRoll;
  }
}

// A slider far towards the run turns the pass weight negative. Its share
// rounds down, -5.43 + 0.5 to -5 and not to -4, before the negative share
// moves to the basic call's: basic 11 - 5 = 6 and run 95 of 101.
TEST(DefenseCallTypeTest, ANegativeShareRoundsDownBeforeItMovesToBasic) {
  for (const int roll : {6, 7}) {
    test::DefenseCallFixture f;
    TeamGamePlan& plan = f.Plan();
    plan.DefenseCallPreference.fill(0);
    for (int down = 1; down <= 4; ++down) {
      for (int band = 1; band <= 7; ++band) {
        for (const auto& [kind, weight] : {std::pair{1, 10}, std::pair{2, 40}, std::pair{3, 20}})
          plan.DefenseCallPreference.at(static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))) =
              static_cast<std::uint8_t>(weight);
      }
    }
    plan.NextGameDefenseRunAdjustment = 30;  // run x 2.25, pass x -0.25
    plan.RunVersusThreeBacksOption.fill(0);
    plan.DefenseSpecialAdjustment.fill(0);
    f.game->situation.YardsToGo = 25;  // past the short-yardage weighting
    f.JudgeCoachSituation();
    f.Script({kHigh, kHigh, RollOf(roll, 101)});
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall == "RUN", roll == 7) << roll;
  }
}

TEST(DefenseCallTypeTest, ZeroWeightsLeaveBasicWithoutKeyOrDouble) {
  for (const int basicWeight : {0, 1}) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), 1, basicWeight);
    f.Plan().KeyRunnersOption.fill(5);
    f.Plan().DoubleReceiversOption.fill(5);
    f.game->Offense().players[test::FixturePlayer("Hale")].ratings.receivingRating = 0;
    f.Script({}, kLow);
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, basicWeight == 0 ? "BASIC" : "KEY");
  }
}

TEST(DefenseCallTypeTest, BasicBranchFollowsTheMarkedReceiverAndTheRunner) {
  struct Case {
    int marked;
    bool runner;
    int quarter;
    int margin;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {7, false, 1, 0, "DOUBLE"},
      {0, true, 1, 0, "KEY"},
      {0, false, 1, 0, "BASIC"},
      {7, true, 4, -3, "BASIC"},  // no double coverage while trailing late
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), 1, 100);
    f.game->situation.Quarter = c.quarter;
    f.game->situation.ClockSeconds = 100;
    f.call.ScoreMargin = c.margin;
    f.call.TimeLeftAfterRunoff = 100;
    f.call.MarkedReceiver = c.marked;
    f.call.RunnerFlag = c.runner;
    f.JudgeCoachSituation();
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, c.expected) << c.marked << " " << c.runner << " " << c.quarter;
  }
}

// The key-or-double tests take the same draws whatever they find: all of
// them with no receiver marked, all but the loaded backs' six with one. A
// basic call then takes that many more than a run call, which takes none.
TEST(DefenseCallTypeTest, KeyOrDoubleTakesItsDrawsWhateverTheyShow) {
  for (const int marked : {0, 7}) {
    for (const double rest : {kLow, kHigh}) {
      std::size_t taken[2] = {};
      for (const int kind : {1, 2}) {
        test::DefenseCallFixture f;
        WeighOnly(f.Plan(), kind, 100);
        f.Plan().KeyRunnersOption.fill(3);
        f.Plan().DoubleReceiversOption.fill(3);
        f.call.MarkedReceiver = marked;
        f.call.RunnerFlag = true;
        f.Script({}, rest);
        ChooseDefenseCallType(*f.game, *f.env, f.call);
        EXPECT_EQ(f.game->defense.DefensivePlayCall.Is("RUN"), kind == 2);
        taken[kind - 1] = f.draws->Taken();
      }
      EXPECT_EQ(taken[0] - taken[1], marked == 0 ? 32U : 26U) << marked << " " << rest;
    }
  }
}

TEST(DefenseCallTypeTest, LateScoreOverridesTheGuess) {
  struct Case {
    int kind;
    int margin;
    const char* expected;
    int formation;
  };
  const std::vector<Case> cases = {
      {3, -15, "RUN", 3},  // far behind on short yardage: expect the run, in the base formation
      {2, 15, "PASS", 6},  // far ahead: expect the pass
      {2, -15, "RUN", 3},  //
      {3, -3, "PASS", 6},  //
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    WeighOnly(f.Plan(), c.kind, 100);
    f.game->situation.Quarter = 4;
    f.game->situation.ClockSeconds = 200;
    f.game->situation.BallSpot = 50;
    f.game->defense.DefenseFormation = 6;
    f.call.BaseFormation = 3;
    f.call.ScoreMargin = c.margin;
    f.call.TimeLeftAfterRunoff = 200;
    f.JudgeCoachSituation();
    ChooseDefenseCallType(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, c.expected) << c.kind << " " << c.margin;
    EXPECT_EQ(f.game->defense.DefenseFormation, c.formation) << c.kind << " " << c.margin;
  }
}

TEST(DefenseCallPersonnelTest, TheGuessMustSuitTheMenOnTheField) {
  struct Case {
    const char* word;
    int formation;
    int yardsToGo;
    int ballSpot;
    double rest;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"RUN", 4, 1, 75, kLow, "RUN"},          // five backs, three linemen: the short-yardage exception
      {"RUN", 4, 1, 75, kHigh, "BASIC"},       //
      {"RUN", 5, 1, 75, kHigh, "RUN"},         // five backs, four linemen
      {"RUN", 5, 16, 75, kHigh, "BASIC"},      // ... but not on first and 16
      {"RUN", 8, 1, 75, kLow, "BASIC"},        // six backs
      {"PREVENT", 11, 10, 75, kLow, "BASIC"},  // three backs
      {"PREVENT", 1, 10, 20, kHigh, "PASS"},   // too near the goal
      {"PASS", 12, 12, 75, kLow, "PASS"},      // three backs may guess pass on long yardage
      {"PASS", 12, 12, 75, kHigh, "BASIC"},    //
      {"PASS", 13, 12, 75, kLow, "BASIC"},     // two backs never
  };
  for (const Case& c : cases) {
    test::DefenseCallFixture f;
    f.game->defense.DefensivePlayCall = c.word;
    f.game->defense.EffectiveDefenseFormation = c.formation;
    f.game->situation.YardsToGo = c.yardsToGo;
    f.game->situation.BallSpot = c.ballSpot;
    f.Script({}, c.rest);
    CheckCallAgainstPersonnel(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefensivePlayCall, c.expected) << c.word << " against " << c.formation;
  }

  test::DefenseCallFixture f;
  f.game->defense.DefensivePlayCall = "RUN";
  f.game->offense.EffectiveOffenseFormation = 6;  // four wide receivers
  f.game->situation.YardsToGo = 5;
  CheckCallAgainstPersonnel(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefensivePlayCall, "BASIC");
}

TEST(DefenseCallAttitudeTest, EmptyBackfieldNeverKeepsARunGuess) {
  struct Case {
    int offenseFormation;
    int splitWide;
    const char* word;
    double rest;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {8, 0, "RUN", kLow, "PASS"},          {8, 0, "RUN", kHigh, "BASIC"}, {4, 1, "RUN", kHigh, "BASIC"},
      {8, 0, "KEY", kLow, "PASS"},          {8, 0, "KEY", kHigh, "KEY"},   {4, 0, "RUN", kLow, "RUN"},
      {8, 0, "GOALLINE", kLow, "GOALLINE"},
  };
  for (const Case& c : cases) {
    for (const bool fourAvailable : {true, false}) {
      test::DefenseCallFixture f;
      f.game->offense.EffectiveOffenseFormation = c.offenseFormation;
      f.game->offense.RbWideFlags[1] = c.splitWide;
      f.game->defense.DefensivePlayCall = c.word;
      f.game->defense.DefenseFormation = 12;
      f.call.FormationAvailable.at(4) = fourAvailable;
      f.Script({}, c.rest);
      ChooseAttitudeAndLatePrevent(*f.game, *f.env, f.call);
      EXPECT_EQ(f.game->defense.DefensivePlayCall, c.expected) << c.word << " against " << c.offenseFormation;
      const bool moved = std::string(c.expected) == "PASS";
      EXPECT_EQ(f.game->defense.DefenseFormation, moved ? (fourAvailable ? 4 : 1) : 12) << c.word;
    }
  }
}

// The attitude's step reads its draws where they lie in the batch. Late in
// a close fourth quarter against an empty backfield, where it takes the
// most, it must come to the same call and take as many draws as one by one,
// the batch's end falling before, inside or after them.
TEST(DefenseCallAttitudeTest, TakesTheBatchsDrawsAsItWouldOneByOne) {
  struct Outcome {
    std::string call;
    std::string attitude;
    std::string depth;
    bool operator==(const Outcome&) const = default;
  };
  std::vector<std::size_t> backs;
  for (std::size_t left = 1; left <= 20; ++left) backs.push_back(left);
  for (const int margin : {-8, 3, 16}) {
    const auto step = [margin](FormulaDraws& draws) {
      test::DefenseCallFixture f;
      GameSituation& s = f.game->situation;
      s.Quarter = 4;
      s.ClockSeconds = 100;
      s.BallSpot = 45;
      f.call.ScoreMargin = margin;
      f.call.TimeLeftAfterRunoff = 30;
      f.Plan().AggressiveOption.fill(4);
      f.Plan().ConservativeOption.fill(4);
      f.JudgeCoachSituation();
      f.game->offense.EffectiveOffenseFormation = 8;  // no backs
      f.game->defense.DefensivePlayCall = "BASIC";
      f.game->defense.CoverageDepth = "DEEP";
      const GameEnvironment& e = f.environment.Env();
      GameEnvironment env{e.program, e.league, e.rules, e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws, e.tallies};
      ChooseAttitudeAndLatePrevent(*f.game, env, f.call);
      const DefensiveCall& d = f.game->defense;
      return Outcome{d.DefensivePlayCall, d.DefenseAttitude, d.CoverageDepth};
    };
    SCOPED_TRACE(margin);
    test::ExpectBatchAsOneByOne(step, {1u, 2u}, backs, 0);
  }
}

TEST(DefenseCallAttitudeTest, AttitudeAndLatePrevent) {
  for (const int option : {0, 4}) {
    test::DefenseCallFixture f;
    f.Plan().AggressiveOption.fill(static_cast<std::uint8_t>(option));
    f.Script({}, kLow);
    ChooseAttitudeAndLatePrevent(*f.game, *f.env, f.call);
    EXPECT_EQ(f.game->defense.DefenseAttitude, option == 0 ? "NORMAL" : "AGGRESSIVE");
  }

  test::DefenseCallFixture f;
  f.game->situation.Quarter = 4;
  f.game->situation.BallSpot = 50;
  f.call.ScoreMargin = 3;
  f.call.TimeLeftAfterRunoff = 10;
  f.game->defense.DefensivePlayCall = "RUN";
  f.game->defense.BlitzerCount = 2;
  f.game->defense.BlitzFlags[9] = 1;
  f.Script({}, kLow);
  ChooseAttitudeAndLatePrevent(*f.game, *f.env, f.call);
  EXPECT_EQ(f.game->defense.DefensivePlayCall, "PREVENT");
  EXPECT_EQ(f.game->defense.CoverageDepth, "DEEP");
  EXPECT_EQ(f.game->defense.BlitzerCount, 0);
  EXPECT_EQ(f.game->defense.BlitzFlags[9], 0);
}

}  // namespace
}  // namespace fb
