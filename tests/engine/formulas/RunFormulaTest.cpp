#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/formulas/RunFormula.h"
#include "engine/formulas/RunFormulaStages.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// A 2017 starting back behind an ordinary line, first and ten at his own 35,
// against a base defence.
RunPlayInputs TypicalRun() {
  RunPlayInputs in;
  in.GameInProgress = true;
  in.BallSpot = 65;
  in.OffenseSeasonYear = in.DefenseSeasonYear = 2017;
  in.EraYardsPerRush = in.DefenseEraYardsPerRush = 4.1;
  in.Call = "OFFTACKLE";
  in.PlayDirection = "R";
  in.CarrierSlot = 1;
  in.RBCount = in.FormationRBCount = 1;
  in.TECount = in.FormationTECount = 1;
  in.WRCount = 3;
  in.DLCount = 4;
  in.LBCount = 3;
  in.DBCount = 4;
  const std::array<const char*, 7> labels{"", "RB", "WR", "WR", "WR", "TE", "QB"};
  for (int k = 1; k <= 6; ++k) {
    in.Slots[k].Label = labels[k];
    in.Slots[k].OffensePosition = labels[k];
    in.Slots[k].Slot = k + 20;
    in.Slots[k].Audible = 5;
  }
  in.Slots[1].RunBlockRating = 2;
  RunCarrier& c = in.Carrier;
  c.Slot = 21;
  c.SeasonYear = 2017;
  c.Real.Games = 16;
  c.Real.RushAttempts = 250;
  c.Real.RushYards = 1050;
  c.Real.RushLong = 45;
  c.Real.RushTD = 8;
  c.Breakaway = 5;
  c.ShortYardage = 5.5;
  c.OffensePosition = "RB";
  in.RunnerYardsPerCarry = c.Real.RushYards / c.Real.RushAttempts;
  in.RunnerLongRun = c.Real.RushLong;
  return in;
}

TEST(RunPreviewLine, FormatsTheFixedColumns) {
  struct Case {
    int gain, firstDown;
    double mean, touchdown;
    bool defenseView;
    const char* text;
  };
  const Case cases[] = {
      {84, 31, 4.2, 2.35, false, " 84%  31%   4.2   2.4"},
      {84, 31, 4.2, 0.05, false, " 84%  31%   4.2   <.1"},
      {7, 0, -1.0, 0.0, false, "  7%   0%  -1.0   <.1"},
      {84, 31, 12.25, 45.0, false, " 84%  31%  12.3  45.0"},  // halves away from zero
      {84, 31, 4.2, 2.35, true, "84%  4.2"},
  };
  for (const Case& c : cases) {
    const std::string line = FormatRunPreviewLine(c.gain, c.firstDown, c.mean, c.touchdown, c.defenseView);
    EXPECT_EQ(line, c.text);
    EXPECT_EQ(line.size(), c.defenseView ? 8U : 21U);
  }
}

TEST(RunPreview, IsPureAndLeavesTheGameGeneratorAlone) {
  const RunPlayInputs in = TypicalRun();
  SeedRandom(7);
  const double expectedNext = RandomReal();
  SeedRandom(7);
  LocalDraws a;
  LocalDraws b;
  const RunPreviewFigures first = ResolveRunPlay(in, RunMode::Preview, a, nullptr);
  const RunPreviewFigures second = ResolveRunPlay(in, RunMode::Preview, b, nullptr);
  EXPECT_EQ(RandomReal(), expectedNext);
  EXPECT_EQ(first.PreviewLine, second.PreviewLine);
  EXPECT_EQ(first.PreviewLine.size(), 21U);
  EXPECT_GT(first.GainChance, 60);
  EXPECT_LE(first.GainChance, 97);
  EXPECT_LE(first.BreakawayChance, 30);
  EXPECT_LE(first.BreakawayChance * 2, first.GainChance + 1);
}

// Counts the draws a formula asks of it.
class CountingDraws final : public FormulaDraws {
 public:
  double Drawn() override {
    ++taken;
    return 0.5;
  }
  int taken = 0;
};

// A preview draws nothing at all, not even from the source it is handed, for
// every kind of call, with a team record that a real play would weigh.
TEST(RunPreview, TakesNoDrawForAnyCall) {
  RunPlayInputs in = TypicalRun();
  in.OffenseWon = 10;
  in.OffenseLost = 6;
  for (const char* call : {"OFFTACKLE", "REVERSE", "DOUBLEREV", "QBSNEAK", "OVERTOP", "TAKESAFETY", "QBKNEEL",
                           "FAKERUN", "SCRAMBLE", "BADSNAP"}) {
    in.Call = call;
    CountingDraws draws;
    const RunPreviewFigures f = ResolveRunPlay(in, RunMode::Preview, draws, nullptr);
    EXPECT_EQ(draws.taken, 0) << call;
    EXPECT_FALSE(f.CountsAsTrick) << call;
  }
  CountingDraws real;
  RunResult res;
  ResolveRunPlay(in, RunMode::Real, real, &res);
  EXPECT_GT(real.taken, 0);
}

// The team record weighs only on a real play: a perfect record after six
// games costs 0.2 yards a carry against an even one.
TEST(RunPreview, TeamRecordWeighsOnlyOnARealPlay) {
  RunPlayInputs in = TypicalRun();
  in.GameInProgress = false;
  std::array<double, 2> mean{};
  for (int record = 0; record < 2; ++record) {
    in.OffenseWon = record == 0 ? 0 : 6;
    in.OffenseLost = record == 0 ? 6 : 0;
    LocalDraws d;
    mean[record] = ResolveRunPlay(in, RunMode::Preview, d, nullptr).ExpectedGain;
  }
  EXPECT_DOUBLE_EQ(mean[0], mean[1]);

  RunPreviewFigures out;
  CountingDraws draws;
  run::Work w(in, RunMode::Real, draws, out);
  run::SetUpRunMean(w);
  const double winning = w.y;
  in.OffenseWon = 3;
  in.OffenseLost = 3;
  run::Work even(in, RunMode::Real, draws, out);
  run::SetUpRunMean(even);
  // Then the field position scales it by 1.015 past the 20.
  EXPECT_NEAR(winning - even.y, -0.2 * 1.015, 1e-9);
}

// Stage 1 alone, as a preview, so no draw weighs.
struct FirstStage {
  RunPreviewFigures out;
  double y = 0, l = 0, c = 0;
};
FirstStage SetUpMean(const RunPlayInputs& in) {
  FirstStage r;
  LocalDraws draws;
  run::Work w(in, RunMode::Preview, draws, r.out);
  run::SetUpRunMean(w);
  r.y = w.y;
  r.l = w.l;
  r.c = w.c;
  return r;
}

TEST(RunMeanSetUp, BackWithoutCarriesAndTheEraRunShare) {
  RunPlayInputs in = TypicalRun();
  in.Carrier.Real.RushAttempts = 0;
  in.Carrier.Real.RushYards = 0;
  in.RunnerYardsPerCarry = 0;
  const FirstStage none = SetUpMean(in);
  EXPECT_DOUBLE_EQ(none.l, 9);
  EXPECT_DOUBLE_EQ(none.c, 0);
  // Held up to E - 2.5 = 1.6, then x 1.015 past the 20.
  EXPECT_NEAR(none.y, 1.6 * 1.015, 1e-9);

  // 400 rushes against 550 passes and 6 percent sacks: 40.7 percent, halved
  // while the team's own share is still 0, and held at 25.
  in.EraRushAttempts = 400;
  in.EraPassAttempts = 550;
  in.EraSackPct = 6;
  EXPECT_DOUBLE_EQ(SetUpMean(in).out.EraRunShare, 25);
  in.TeamRunShare = 50;
  EXPECT_NEAR(SetUpMean(in).out.EraRunShare, (400.0 / 983 * 100 + 50) / 2, 1e-9);
}

TEST(RunMeanSetUp, TightEndsInTheFormation) {
  RunPlayInputs in = TypicalRun();
  in.RBCount = 0;  // the back is split wide, so no count reaches four
  const double oneTightEnd = SetUpMean(in).y;
  struct Case {
    int tightEnds;
    int season;
    double shift;
  };
  const Case cases[] = {{0, 2017, -0.3}, {2, 2017, 0.3}, {3, 2017, 0.4}, {3, 1955, 0.4}, {3, 1949, 0}};
  for (const Case& c : cases) {
    in.TECount = c.tightEnds;
    in.OffenseSeasonYear = c.season;
    EXPECT_NEAR(SetUpMean(in).y - oneTightEnd, c.shift, 1e-9) << c.tightEnds << " " << c.season;
  }
}

TEST(RunPreview, ShowsDashesForACallThatDoesNotSuitTheCarrier) {
  RunPlayInputs in = TypicalRun();
  in.CarrierSlot = 2;  // a receiver on a dive
  in.Call = "DIVE";
  LocalDraws d;
  EXPECT_EQ(ResolveRunPlay(in, RunMode::Preview, d, nullptr).PreviewLine, "----------------------------");
  in.PreviewDefenseView = true;
  EXPECT_EQ(ResolveRunPlay(in, RunMode::Preview, d, nullptr).PreviewLine.size(), 8U);
}

TEST(RunPreview, FixedShapeCalls) {
  RunPlayInputs in = TypicalRun();
  in.BallSpot = 95;
  in.CarrierSlot = 6;
  in.Call = "TAKESAFETY";
  LocalDraws d;
  RunPreviewFigures f = ResolveRunPlay(in, RunMode::Preview, d, nullptr);
  EXPECT_EQ(f.GainChance, 0);
  EXPECT_EQ(f.BreakawayChance, 0);
  EXPECT_DOUBLE_EQ(f.LossBase, -5);
  EXPECT_DOUBLE_EQ(f.ExpectedGain, -5);

  in.Call = "QBKNEEL";
  f = ResolveRunPlay(in, RunMode::Preview, d, nullptr);
  EXPECT_EQ(f.GainChance, 0);
  EXPECT_DOUBLE_EQ(f.ExpectedGain, -1);

  for (const char* call : {"QBSNEAK", "OVERTOP"}) {
    in.Call = call;
    f = ResolveRunPlay(in, RunMode::Preview, d, nullptr);
    EXPECT_EQ(f.BreakawayChance, 0);
    EXPECT_LE(f.GainChance, 97);
  }
  EXPECT_LE(f.ExpectedGain, 1.0);
}

TEST(RunPreview, ThirdAndOneGivesTheGainChanceAndGoalToGoTheTouchdownChance) {
  RunPlayInputs in = TypicalRun();
  in.Down = 3;
  in.YardsToGo = 1;
  LocalDraws d;
  RunPreviewFigures f = ResolveRunPlay(in, RunMode::Preview, d, nullptr);
  // The gain chance itself, less the general 0.9 x G - 1 ceiling.
  EXPECT_LE(f.FirstDownChance, f.GainChance);

  in.BallSpot = 3;
  in.YardsToGo = 3;
  in.Down = 1;
  f = ResolveRunPlay(in, RunMode::Preview, d, nullptr);
  EXPECT_EQ(f.FirstDownChance, static_cast<int>(std::nearbyint(f.TouchdownChance)));
  EXPECT_LE(f.TouchdownChance, 0.95 * f.GainChance * 0.75 + 1e-9);
}

// The goal-line defence costs 2 yards less a twentieth of the distance to the
// goal: -1.5 at the 10, -0.5 at the 30.
TEST(RunDefenceResponse, GoalLineDefenceByDistance) {
  for (auto [spot, change] : {std::pair{10, -1.5}, std::pair{30, -0.5}, std::pair{40, 0.0}}) {
    std::array<double, 2> mean{};
    for (int k = 0; k < 2; ++k) {
      RunPlayInputs in = TypicalRun();
      in.BallSpot = spot;
      in.DefenseCall = k == 0 ? "STUNT" : "GOALLINE";
      RunPreviewFigures out;
      LocalDraws d;
      run::Work w(in, RunMode::Preview, d, out);
      w.m = 5;
      w.n = 4.1;
      w.label = run::RunLabel::RB;
      w.c = w.c20 = 15;
      run::ApplyDefenceResponse(w);
      mean[k] = w.m;
    }
    EXPECT_NEAR(mean[1] - mean[0], change, 1e-9) << spot;
  }
}

TEST(RunYards, TakeSafetyFromTheThreeIsASafety) {
  RunPlayInputs in = TypicalRun();
  in.BallSpot = 3;
  in.YardsToGo = 3;
  in.CarrierSlot = 6;
  in.Call = "TAKESAFETY";
  in.GameInProgress = false;  // no busted-play roll
  for (double r : {0.0, 0.5, 0.999}) {
    std::vector<double> script(400, r);
    ScopedRandomScript s(script);
    GameDraws g;
    RunResult res;
    ResolveRunPlay(in, RunMode::Real, g, &res);
    EXPECT_EQ(res.Yards, -97);
    EXPECT_TRUE(res.SafetyFlag);
    EXPECT_FALSE(res.TouchdownFlag);
  }
}

// A seeded game must draw the same sequence whoever coaches the offence: the
// computer-offence step takes its draws even for a human offence.
TEST(RunYards, DrawsTheSameNumberWhoeverCoachesTheOffence) {
  RunPlayInputs in = TypicalRun();
  in.GameInProgress = false;
  in.Down = 3;
  in.YardsToGo = 4;
  for (double r : {0.5, 0.6, 0.8, 0.95}) {  // the coin says no: no draw follows
    std::array<std::size_t, 2> left{};
    for (int k = 0; k < 2; ++k) {
      in.OffenseComputer = k == 1;
      std::vector<double> script(400, r);
      ScopedRandomScript s(script);
      GameDraws g;
      RunResult res;
      ResolveRunPlay(in, RunMode::Real, g, &res);
      left[k] = s.Remaining();
    }
    EXPECT_EQ(left[0], left[1]) << r;
    EXPECT_LT(left[0], 400u);
  }
}

TEST(RunYards, ConservativeDefenceNearTheGoalLetsHimScore) {
  RunPlayInputs in = TypicalRun();
  in.BallSpot = 8;
  in.YardsToGo = 8;
  in.Attitude = "CONSERVATIVE";
  in.GameInProgress = false;
  SeedRandom(3);
  for (const char* call : {"DIVE", "SWEEP", "OFFTACKLE"}) {
    in.Call = call;
    for (int i = 0; i < 50; ++i) {
      GameDraws g;
      RunResult res;
      ResolveRunPlay(in, RunMode::Real, g, &res);
      EXPECT_TRUE(res.TouchdownFlag);
      EXPECT_EQ(res.Yards, 8);
    }
  }
}

TEST(RunYards, KneelEndsAtZeroOrMinusOne) {
  RunPlayInputs in = TypicalRun();
  in.CarrierSlot = 6;
  in.Call = "QBKNEEL";
  SeedRandom(11);
  int zeros = 0;
  for (int i = 0; i < 2000; ++i) {
    GameDraws g;
    RunResult res;
    ResolveRunPlay(in, RunMode::Real, g, &res);
    ASSERT_TRUE(res.Yards == 0 || res.Yards == -1) << res.Yards;
    EXPECT_TRUE(res.BustedCall.empty());
    zeros += res.Yards == 0;
  }
  EXPECT_NEAR(zeros / 2000.0, 0.2, 0.05);
}

TEST(RunYards, TypicalRushIsPlausibleForTheEra) {
  const RunPlayInputs in = TypicalRun();
  SeedRandom(2017);
  constexpr int kRuns = 20000;
  double total = 0;
  int losses = 0;
  for (int i = 0; i < kRuns; ++i) {
    GameDraws g;
    RunResult res;
    ResolveRunPlay(in, RunMode::Real, g, &res);
    ASSERT_GE(res.Yards, -99);
    ASSERT_LE(res.Yards, 99);
    total += res.Yards;
    losses += res.Yards < 0;
  }
  // League rushing in 2017 averaged a little above four yards a carry.
  EXPECT_GT(total / kRuns, 3.0);
  EXPECT_LT(total / kRuns, 5.5);
  EXPECT_GT(losses, kRuns / 50);
  EXPECT_LT(losses, kRuns / 4);
}

// The instant path leaves the shown chances unworked: the draws, the result
// and every figure the play goes on with stay the shown run's.
TEST(RunYards, AnUnshownRunDrawsAndEndsAsTheShownOne) {
  struct Case {
    const char* name;
    int spot, down, togo, usage;
    const char* call;
    bool punterHasPunts;
  };
  const Case cases[] = {
      {"first and ten", 65, 1, 10, 0, "OFFTACKLE", true},  {"third and long", 40, 3, 12, 0, "SWEEP", true},
      {"at the goal line", 2, 4, 2, 0, "DIVE", true},      {"the one", 1, 3, 1, 0, "QBSNEAK", true},
      {"a worn back", 30, 2, 6, 2, "DRAW", true},          {"a fake without punts", 50, 4, 8, 0, "FAKERUN", false},
      {"fourth and nothing", 70, 4, 0, 1, "OVERTOP", true},
  };
  for (const Case& c : cases) {
    RunPlayInputs in = TypicalRun();
    in.BallSpot = c.spot;
    in.Down = c.down;
    in.YardsToGo = c.togo;
    in.Carrier.RushUsageLevel = c.usage;
    in.Call = c.call;
    in.PunterHasPunts = c.punterHasPunts;
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      SeedRandom(seed);
      GameDraws shownDraws;
      RunResult shown;
      const RunPreviewFigures a = ResolveRunPlay(in, RunMode::Real, shownDraws, &shown);
      const double afterShown = RandomReal();
      SeedRandom(seed);
      GameDraws unshownDraws;
      RunResult unshown;
      const RunPreviewFigures b = ResolveUnshownRunPlay(in, unshownDraws, &unshown);
      ASSERT_EQ(RandomReal(), afterShown) << c.name << " " << seed;
      EXPECT_EQ(unshown.Yards, shown.Yards) << c.name << " " << seed;
      EXPECT_EQ(unshown.TouchdownFlag, shown.TouchdownFlag) << c.name;
      EXPECT_EQ(unshown.SafetyFlag, shown.SafetyFlag) << c.name;
      EXPECT_EQ(unshown.LongPlayMark, shown.LongPlayMark) << c.name;
      EXPECT_EQ(unshown.BustedCall, shown.BustedCall) << c.name;
      EXPECT_EQ(unshown.RunnerTouchdownRate, shown.RunnerTouchdownRate) << c.name;
      EXPECT_EQ(b.ExpectedGain, a.ExpectedGain) << c.name;
      EXPECT_EQ(b.LongestGain, a.LongestGain) << c.name;
      EXPECT_EQ(b.LongGain, a.LongGain) << c.name;
      EXPECT_EQ(b.GainChance, a.GainChance) << c.name;
      EXPECT_EQ(b.LossChance, a.LossChance) << c.name;
      EXPECT_EQ(b.NoGainChance, a.NoGainChance) << c.name;
      EXPECT_EQ(b.BreakawayChance, a.BreakawayChance) << c.name;
      EXPECT_EQ(b.CountsAsTrick, a.CountsAsTrick) << c.name;
      EXPECT_EQ(b.OveruseFlag, a.OveruseFlag) << c.name;
      EXPECT_EQ(b.FirstDownChance, 0) << c.name;
      EXPECT_EQ(b.TouchdownChance, 0) << c.name;
      EXPECT_TRUE(b.PreviewLine.empty()) << c.name;
    }
  }
}

// Answers from a few reals, a near-zero one often, so the one-in-n rules of
// the rare paths fire far more often than in play; counts every draw.
class RarePathDraws final : public FormulaDraws {
 public:
  explicit RarePathDraws(std::uint64_t seed) : pick_(seed) {}
  double Drawn() override {
    ++taken;
    constexpr double kReals[] = {0.0, 0.0, 0.0, 0.2, 0.5, 0.8, 0.999};
    return kReals[pick_.Roll(static_cast<std::int16_t>(std::size(kReals))) - 1];
  }
  std::size_t taken = 0;

 private:
  LocalDraws pick_;
};

// The yardage stage reads the batch in place for as many draws as it may
// take, so no play may take more: one that did would read past the batch.
TEST(RunYards, NoPlayTakesMoreDrawsThanTheStageReadsInPlace) {
  std::size_t most = 0;
  for (const char* call : {"OFFTACKLE", "SWEEP", "DRAW", "PITCH", "SCRAMBLE", "BADSNAP", "FUMBLEPUNT", "FUMBLEPUNT-RUN",
                           "BADSNAP-HOLDERRUN", "OVERTOP", "QBSNEAK", "SCRAMBLE-PITCH", "QBKNEEL", "FAKERUN"}) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      RunPlayInputs in = TypicalRun();
      in.Call = call;
      in.BallSpot = 1 + static_cast<int>(seed * 37 % 99);
      in.Down = 1 + static_cast<int>(seed % 4);
      in.YardsToGo = static_cast<int>(seed * 7 % 15);
      in.Shotgun = seed % 2 == 0;
      in.Pistol = seed % 3 == 0 ? 1 : 0;
      in.PuntQuick = seed % 5 < 3;
      in.CarrierSlot = seed % 2 == 0 ? 6 : 1;
      in.HolderPosition = "QB";
      in.OffenseComputer = true;
      in.Slots[6].Age = 25 + static_cast<int>(seed % 10);
      in.Carrier.ThisGame = {20, 150, 40, 1};
      in.Carrier.Replay = {30, 120, 25, 3};
      in.Carrier.Real.RushTD = 12;
      RunPreviewFigures out;
      RarePathDraws draws(seed);
      run::Work w(in, RunMode::Real, draws, out);
      run::SetUpRunMean(w);
      run::AdjustRunMean(w);
      run::ApplyDefenceResponse(w);
      run::SetRunChances(w);
      run::SetRunPreview(w);
      const std::size_t before = draws.taken;
      run::DrawRunYards(w);
      most = std::max(most, draws.taken - before);
    }
  }
  EXPECT_LE(most, run::kMostRunYardDraws);
  // The walk reaches the long paths, not only the common ones.
  EXPECT_GT(most, 90U);
}

}  // namespace
}  // namespace fb
