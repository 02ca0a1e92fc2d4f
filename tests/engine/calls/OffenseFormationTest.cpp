#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Game.h"
#include "engine/GamePhases.h"
#include "engine/calls/OffenseFormation.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::RollOf;

// The fixture game on first and ten at midfield in the second quarter, with
// every formation allowed and laid out like formation 1. The lineup check
// only counts its calls, so it takes no draws.
struct FormationFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  OffenseCallValues call;
  int lineupChecks = 0;

  FormationFixture() {
    SeedRandom(11);
    auto& s = game->situation;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = 50;
    s.DrivePlays = 3;
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      environment.rules.OffensivePlatoonsAllowed.at(static_cast<std::size_t>(f)) = 1;
      Offense().offenseLineups[f] = test::FixtureOffenseLineup();
    }
    Judged().DownBand = 1;
    Judged().ToGoBand = 5;
    environment.phases.QuickLoadOffenseLineup = [this](GameFlow&, int) { ++lineupChecks; };
    call.RemainingTime = 600;
  }

  GameEnvironment& Env() { return environment.Env(); }
  PlaySide& Offense() { return game->Side(1); }
  TeamGamePlan& Plan() { return Offense().plan; }
  SnapSituation& Judged() { return game->flow.CoachSituation; }
  // Every choice of the plan at the current bands is `formation`.
  void PlanCalls(int formation) { Plan().OffenseFormationChoice.fill(static_cast<std::uint8_t>(formation)); }
  void Forbid(std::initializer_list<int> formations) {
    for (int f : formations) environment.rules.OffensivePlatoonsAllowed.at(static_cast<std::size_t>(f)) = 0;
  }
  PlayerStatLine& Real(const char* name) { return Offense().players[FixturePlayer(name)].realSeason; }

  int Choose() {
    ChooseOffenseFormation(*game, Env(), call);
    return game->offense.OffenseFormation;
  }
};

TEST(OffenseFormation, RulesThatForbidEveryFormationEndAtFormationOne) {
  FormationFixture fx;
  fx.PlanCalls(1);
  fx.Plan().OffenseSpecialFormation.fill(9);
  fx.Plan().BaseOffenseFormation = 4;  // 9 -> 4 -> 4 ... never allowed
  fx.Forbid({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  EXPECT_EQ(fx.Choose(), 1);
  EXPECT_EQ(fx.lineupChecks, 1);
}

TEST(OffenseFormation, ForbiddenFormationsStepTowardsAnAllowedOne) {
  struct Case {
    int called;
    int special;  // 0: none
    std::vector<int> forbidden;
    int base;
    int expected;
  };
  const std::vector<Case> cases{
      {12, 0, {12}, 0, 1},                         // the plan's own choice falls to 1 at once
      {0, 0, {}, 0, 1},                            // a plan value outside the tables
      {1, 12, {12, 11}, 0, 10},                    // the special formation steps one less each pass
      {1, 9, {9}, 3, 3},                           // 9 takes the base formation
      {1, 10, {10, 9}, 6, 6},                      // 10 -> 9 -> base
      {1, 20, {}, 0, 1},                           // outside the tables
      {1, 5, {5, 4}, 5, 1},                        // 5 -> 4 -> 5 goes round: formation 1
      {1, 12, {12, 11, 10, 9, 8, 7, 6, 5}, 4, 4},  // a long way down still ends where it is allowed
  };
  for (const Case& c : cases) {
    FormationFixture fx;
    fx.PlanCalls(c.called);
    fx.Plan().OffenseSpecialFormation.fill(static_cast<std::uint8_t>(c.special));
    fx.Plan().BaseOffenseFormation = static_cast<std::uint8_t>(c.base);
    for (int f : c.forbidden) fx.Forbid({f});
    EXPECT_EQ(fx.Choose(), c.expected) << "called " << c.called << " special " << c.special;
  }
}

TEST(OffenseFormation, ReceiverFallbacksFollowTheRealSeasonsCatches) {
  struct Case {
    int called;
    int slot5Catches;  // Marsh stands in slot 5
    int slot4Catches;  // Ives stands in slot 4
    int expected;
  };
  const std::vector<Case> cases{
      {5, 2, 40, 4},  // the fifth receiver is not one
      {5, 2, 4, 1},   // and formation 4's fourth either
      {5, 5, 4, 5},   // a fifth receiver with 5 catches keeps the call
      {8, 3, 40, 4},  // 8 -> 6 -> 4
      {7, 4, 40, 7},
  };
  for (const Case& c : cases) {
    FormationFixture fx;
    fx.PlanCalls(c.called);
    fx.Real("Marsh").receptions = static_cast<std::uint8_t>(c.slot5Catches);
    fx.Real("Ives").receptions = static_cast<std::uint8_t>(c.slot4Catches);
    EXPECT_EQ(fx.Choose(), c.expected) << "called " << c.called << " with " << c.slot5Catches;
  }
}

TEST(OffenseFormation, BlowoutLateLeadAndHurryUpOverrideThePlan) {
  struct Case {
    bool blowout;
    int margin;
    int secondsLeft;
    int tempo;
    int expected;
  };
  const std::vector<Case> cases{
      {true, 30, 901, 0, 13},   // leading
      {true, -30, 901, 0, 13},  // trailing
      {false, 9, 39, 0, 1},     // running out the clock
      {false, 3, 29, 0, 1},     // the defence has no timeout left
      {false, 0, 901, 1, 11},   // hurry-up keeps the previous snap's formation
  };
  for (const Case& c : cases) {
    FormationFixture fx;
    fx.PlanCalls(6);
    fx.Real("Marsh").receptions = 40;
    fx.game->platoons.PreviousOffenseFormation = 11;
    fx.Judged().BlowoutMode = c.blowout;
    fx.Judged().ScoreMargin = c.margin;
    fx.Judged().SecondsLeftInGame = c.secondsLeft;
    fx.game->situation.TimeoutsLeft[2] = 0;
    fx.game->situation.Tempo = c.tempo;
    EXPECT_EQ(fx.Choose(), c.expected) << c.margin << " " << c.secondsLeft;
  }
}

TEST(OffenseFormation, FlexRotationAlternatesDrivesAndHoldsWithinOne) {
  struct Case {
    int drivePlays;
    int openedWith;
    int expected;
  };
  const std::vector<Case> cases{{0, 1, 2}, {0, 2, 1}, {0, 0, 1}, {4, 2, 2}, {4, 1, 1}};
  for (const Case& c : cases) {
    FormationFixture fx;
    fx.PlanCalls(2);
    fx.Plan().RotateFlexOffenses = 1;
    fx.Plan().FlexOffenseFormation[1] = 9;
    fx.Plan().FlexOffenseFormation[2] = 4;
    fx.game->situation.DrivePlays = c.drivePlays;
    fx.game->drive.DriveStartOffenseFormation[1] = c.openedWith;
    EXPECT_EQ(fx.Choose(), c.expected) << c.drivePlays << " " << c.openedWith;
    EXPECT_EQ(fx.game->offense.EffectiveOffenseFormation, c.expected == 1 ? 9 : 4);
  }
}

TEST(OffenseFormation, SpecialFormationGivesWayAtTheGoalLine) {
  for (const bool atTheGoal : {false, true}) {
    FormationFixture fx;
    fx.PlanCalls(1);
    fx.Plan().OffenseSpecialFormation.fill(11);
    fx.game->situation.BallSpot = atTheGoal ? 1 : 30;
    fx.game->situation.YardsToGo = 1;
    const std::vector<double> draws{RollOf(1, 5), RollOf(2, 3)};
    ScopedRandomScript script(draws);
    EXPECT_EQ(fx.Choose(), atTheGoal ? 1 : 11);
  }
}

TEST(OffenseFormation, StrongSideRunDirectionAndLineupRecheck) {
  FormationFixture fx;
  fx.Plan().RunWeakLevel.fill(40);
  fx.game->offense.StrongSide = "R";
  fx.game->offense.OffenseFormation = 7;
  fx.game->situation.DrivePlays = 0;
  {
    const std::vector<double> draws{RollOf(1, 2), RollOf(40, 100)};
    ScopedRandomScript script(draws);
    SetStrongSideAndDirection(*fx.game, fx.Env(), fx.call);
  }
  EXPECT_EQ(fx.game->offense.StrongSide, "L");
  EXPECT_EQ(fx.game->offense.PlayDirection, "R");  // the weak side
  EXPECT_TRUE(fx.game->situation.NewSeries);
  EXPECT_TRUE(fx.Judged().LineupRecheck);  // a drive's first play
  EXPECT_EQ(fx.game->platoons.PreviousOffenseFormation, 7);

  fx.game->situation.NewSeries = false;
  fx.game->situation.DrivePlays = 2;
  {
    const std::vector<double> draws{RollOf(1, 2), RollOf(41, 100)};
    ScopedRandomScript script(draws);
    SetStrongSideAndDirection(*fx.game, fx.Env(), fx.call);
  }
  EXPECT_EQ(fx.game->offense.PlayDirection, "L");
  EXPECT_FALSE(fx.game->situation.NewSeries);
  EXPECT_FALSE(fx.Judged().LineupRecheck);
}

TEST(OffenseAlignment, TwoBackSetsTripsAndTheSingleWing) {
  FormationFixture fx;
  fx.game->offense.OffenseFormation = 1;
  fx.Plan().DefaultTwoBackSet = 1;
  fx.Plan().OtherTwoBackSetLevel.fill(3);
  {
    // Two backs: the plan's I-formation unless the other set is drawn.
    const std::vector<double> draws{RollOf(4, 12), RollOf(1, 7), RollOf(1, 10)};
    ScopedRandomScript script(draws);
    ChooseOffenseAlignment(*fx.game, fx.Env(), fx.call);
    EXPECT_EQ(fx.game->offense.OffenseAlignment, 1);
  }
  {
    const std::vector<double> draws{RollOf(3, 12), RollOf(1, 7), RollOf(1, 10)};
    ScopedRandomScript script(draws);
    ChooseOffenseAlignment(*fx.game, fx.Env(), fx.call);
    EXPECT_EQ(fx.game->offense.OffenseAlignment, 0);
  }
  {
    // Three receivers on third and long: trips to the drawn side.
    fx.game->offense.OffenseFormation = 4;
    fx.game->situation.YardsToGo = 12;
    const std::vector<double> draws{RollOf(3, 7), RollOf(1, 10), RollOf(1, 2)};
    ScopedRandomScript script(draws);
    ChooseOffenseAlignment(*fx.game, fx.Env(), fx.call);
    EXPECT_EQ(fx.game->offense.OffenseAlignment, 3);
    EXPECT_EQ(fx.game->offense.StrongSide, "L");
  }
  fx.Plan().AlwaysUseSingleWing = 1;
  ChooseOffenseAlignment(*fx.game, fx.Env(), fx.call);
  EXPECT_EQ(fx.game->offense.OffenseAlignment, 7);
  EXPECT_TRUE(fx.game->situation.NewSeries);
}

TEST(OffenseSplitWide, TightEndsSplitByTheirLevel) {
  // 9 >= Roll(12) for "Often!" marks three snaps in four; "Rarely" one in twelve.
  struct Case {
    int level;
    int roll;
    bool wide;
  };
  const std::vector<Case> cases{{3, 9, true}, {3, 10, false}, {1, 1, true}, {1, 2, false}, {0, 1, false}};
  for (const Case& c : cases) {
    FormationFixture fx;
    fx.game->offense.OffenseFormation = 1;
    fx.Offense().players[FixturePlayer("Marsh")].profile.otherUsageSetting = static_cast<std::uint8_t>(c.level);
    // No back splits wide: first down and ten is not long enough.
    const std::vector<double> draws{RollOf(1, 10), RollOf(1, 2), RollOf(c.roll, 12)};
    ScopedRandomScript script(draws);
    MarkSplitWideReceivers(*fx.game, fx.Env(), fx.call);
    EXPECT_EQ(fx.game->offense.TeWideFlags[1], c.wide ? 1 : 0) << c.level << " " << c.roll;
    EXPECT_EQ(fx.game->offense.TeWidePlayers[1], c.wide ? FixturePlayer("Marsh") : 0);
    EXPECT_EQ(fx.game->offense.RbWideFlags[1] + fx.game->offense.RbWideFlags[2], 0);
  }
}

TEST(OffenseSplitWide, FirstQualifyingBackSplitsWhenTrailingOnLongYardage) {
  FormationFixture fx;
  fx.game->offense.OffenseFormation = 1;
  fx.game->situation.Down = 3;
  fx.game->situation.YardsToGo = 9;  // 27 > Roll(10) + 20 at 1..6
  fx.Judged().ScoreMargin = -7;
  fx.Offense().players[FixturePlayer("Dunmore")].profile.otherUsageSetting = 1;
  fx.Offense().players[FixturePlayer("Ealing")].profile.otherUsageSetting = 3;
  // The first back fails twice, the second passes at the first try.
  const std::vector<double> draws{RollOf(5, 10), RollOf(2, 2),  RollOf(2, 30),
                                  RollOf(9, 30), RollOf(9, 30), RollOf(12, 12)};
  ScopedRandomScript script(draws);
  MarkSplitWideReceivers(*fx.game, fx.Env(), fx.call);
  const OffensiveCall& o = fx.game->offense;
  EXPECT_EQ(o.RbWideFlags[1], 0);
  EXPECT_EQ(o.RbWideFlags[2], 1);
  EXPECT_EQ(o.RbWidePlayers[2], FixturePlayer("Ealing"));
  EXPECT_EQ(o.RbWideSlots[2], 2);
  EXPECT_EQ(script.Remaining(), 0U);

  // Another alignment splits nobody.
  FormationFixture other;
  other.game->offense.OffenseAlignment = 1;
  MarkSplitWideReceivers(*other.game, other.Env(), other.call);
  EXPECT_EQ(other.game->offense.TeWideFlags[1], 0);
}

}  // namespace
}  // namespace fb
