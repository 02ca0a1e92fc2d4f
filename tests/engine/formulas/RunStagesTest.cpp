// Worked examples of the run formula's middle stages, each run alone on a
// situation where every other step of the stage changes nothing, so a case
// shows one rule's effect exactly.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/formulas/RunFormula.h"
#include "engine/formulas/RunFormulaStages.h"

namespace fb {
namespace {

// A 2017 back off tackle to the strong side from a two-tight-end set with a
// lead blocker, a seven-man box, an unnamed defensive call.
RunPlayInputs NeutralRun() {
  RunPlayInputs in;
  in.BallSpot = 75;
  in.Call = "OFFTACKLE";
  in.PlayDirection = "R";
  in.StrongSide = "R";
  in.CarrierSlot = 1;
  in.RBCount = in.FormationRBCount = 1;
  in.TECount = in.FormationTECount = 2;
  in.WRCount = 2;
  in.DLCount = 3;
  in.LBCount = 4;
  in.DBCount = 4;
  in.DefenseCall = "STUNT";
  const std::array<const char*, 7> labels{"", "RB", "TE", "TE", "WR", "WR", "QB"};
  for (std::size_t k = 1; k <= 6; ++k) {
    in.Slots[k].Label = in.Slots[k].OffensePosition = labels[k];
    in.Slots[k].Slot = static_cast<int>(k) + 20;
  }
  in.Slots[1].RunBlockRating = 2;
  RunCarrier& c = in.Carrier;
  c.Slot = 21;
  c.SeasonYear = 2017;
  c.Real.Games = 16;
  c.Real.RushAttempts = 250;
  c.Real.RushYards = 1250;
  c.Real.RushLong = 35;
  c.Breakaway = 13;
  c.ShortYardage = 5.5;
  c.OffensePosition = "RB";
  return in;
}

struct Stage {
  RunPreviewFigures out;
  double m = 0, u = 0, l = 0;
  int G = 0, B = 0;
};

// Runs one stage from a mean m with the other working values set as a back
// with 15 carries a game (10 for the style step) in an era norm of 4.
Stage RunStage(void (*stage)(run::Work&), const RunPlayInputs& in, double m, RunMode mode = RunMode::Real,
               const std::function<void(run::Work&)>& setUp = {}) {
  Stage r;
  LocalDraws draws;
  run::Work w(in, mode, draws, r.out);
  w.m = m;
  w.l = 20;
  w.u = 20;
  w.n = w.E = w.D = 4;
  w.c = 15;
  w.c20 = 10;
  w.label = run::RunLabel::RB;
  w.breakaway = in.Carrier.Breakaway;
  w.leadBlockers = 1;
  if (setUp) setUp(w);
  stage(w);
  r.m = w.m;
  r.u = w.u;
  r.l = w.l;
  r.G = w.G;
  r.B = w.B;
  return r;
}

// A run's call is found from its length and three of its letters and then
// compared in word-wide reads: every call the stages know finds its own bit,
// and a text that shares a call's place but not all its letters (in the
// first four, the first eight or only the middle eight) finds none.
TEST(RunCallBit, EveryKnownCallAndNearMisses) {
  for (std::size_t i = 0; i < std::size(run::kRunCallWords); ++i) {
    const std::string call(run::kRunCallWords[i]);  // read at run time, not while compiling
    EXPECT_EQ(run::RunCallBit(call), std::uint32_t{1} << i) << call;
  }
  for (const char* text : {"DAVE", "BAATLEG", "OFFTXCKLE", "FAKERUN-HXLDER", "BADSNAP-XOLDERRUN", "BADSNAX-KICKERRUN",
                           "dive", "", "DIV", "DIVES", "QBSNEAKS", "BADSNAP-HOLDERRUNS"}) {
    const std::string call(text);
    EXPECT_EQ(run::RunCallBit(call), 0U) << text;
  }
}

TEST(RunMeanAdjustments, OneRuleAtATime) {
  struct Case {
    const char* name;
    std::function<void(RunPlayInputs&)> change;
    double start;
    double mean;
    double carriesForStyle = 10;
  };
  const Case cases[] = {
      {"nothing", [](RunPlayInputs&) {}, 4, 4},
      {"hard count, three linemen, no blitz", [](RunPlayInputs& in) { in.HardCount = 1; }, 4, 3.62},
      {"hard count, four linemen",
       [](RunPlayInputs& in) {
         in.HardCount = 1;
         in.DLCount = 4;
         in.LBCount = 3;
       },
       4, 3.72},
      {"unbalanced line away from the strong side",
       [](RunPlayInputs& in) {
         in.Alignment = 4;
         in.PlayDirection = "L";
       },
       4, 2.5},
      // -0.2 for the unbalanced line, -0.1 for any run without a direction.
      {"unbalanced line, no direction",
       [](RunPlayInputs& in) {
         in.Alignment = 4;
         in.PlayDirection = "";
       },
       4, 3.7},
      // -0.6 for the style, +0.1 for the call.
      {"inside runner sweeping left",
       [](RunPlayInputs& in) {
         in.Call = "SWEEP";
         in.PlayDirection = "L";
         in.Carrier.RushingStyle = 'I';
       },
       4, 3.5, 20},
      {"carrier out of his slot", [](RunPlayInputs& in) { in.SlotFits = false; }, 4, 2},
      {"carrier out of his slot, big mean", [](RunPlayInputs& in) { in.SlotFits = false; }, 8, 3},
      {"long drive late",
       [](RunPlayInputs& in) {
         in.Quarter = 4;
         in.DriveSeconds = 500;
       },
       4, 4.3},
      // +0.3 for the wishbone, -0.1 for the call.
      {"wishbone dive",
       [](RunPlayInputs& in) {
         in.Alignment = 8;
         in.Call = "DIVE";
       },
       4, 4.2},
      {"fake run, punter never punted",
       [](RunPlayInputs& in) {
         in.Call = "FAKERUN";
         in.PunterHasPunts = false;
       },
       4, -3},
      {"every running label in the six slots",
       [](RunPlayInputs& in) {
         const std::array<const char*, 6> labels{"HB", "TE-WR", "RB-WR", "QB-RB", "QB-WR", "QB"};
         for (std::size_t k = 1; k <= 6; ++k) in.Slots[k].OffensePosition = labels[k - 1];
       },
       4, 4},
      // Half a yard for each slot whose label is no running position, however
      // close it comes to one.
      {"look-alike labels in the six slots",
       [](RunPlayInputs& in) {
         const std::array<const char*, 6> labels{"OL", "RB-TE", "WR-QB", "R", "QB RB", "TE-WRS"};
         for (std::size_t k = 1; k <= 6; ++k) in.Slots[k].OffensePosition = labels[k - 1];
       },
       4, 1},
      {"fake run against watched fakes",
       [](RunPlayInputs& in) {
         in.Call = "FAKERUN";
         in.PunterHasPunts = false;
         in.WatchFakes = true;
       },
       4, -5},
  };
  for (const Case& c : cases) {
    RunPlayInputs in = NeutralRun();
    c.change(in);
    const double m =
        RunStage(run::AdjustRunMean, in, c.start, RunMode::Real, [&](run::Work& w) { w.c20 = c.carriesForStyle; }).m;
    EXPECT_NEAR(m, c.mean, 1e-9) << c.name;
  }
}

TEST(RunMeanAdjustments, SlotMisfitHalvesTheLongRunAndFakeRunCapsTheLongestGain) {
  RunPlayInputs in = NeutralRun();
  in.SlotFits = false;
  Stage r = RunStage(run::AdjustRunMean, in, 4);
  EXPECT_DOUBLE_EQ(r.l, 10);
  EXPECT_FALSE(r.out.SlotFitResult);

  in = NeutralRun();
  in.Call = "FAKERUN";
  in.PunterHasPunts = false;
  EXPECT_DOUBLE_EQ(RunStage(run::AdjustRunMean, in, 4).u, 10);
}

// The fifth counted trick run of a game keeps at most 0 at the trick step; a
// preview shows the count without raising it.
TEST(RunMeanAdjustments, RepeatedTrickRuns) {
  RunPlayInputs in = NeutralRun();
  in.Call = "REVERSE";
  in.TrickPlayCount = 4;
  // An era low enough that the reverse's own floor of 0.4 x E stays out of it.
  const auto noFloor = [](run::Work& w) { w.E = -10; };
  Stage real = RunStage(run::AdjustRunMean, in, 4, RunMode::Real, noFloor);
  EXPECT_TRUE(real.out.CountsAsTrick);
  // 4 x 0.4 - 3, then x 1.1 for a back on a reverse.
  EXPECT_NEAR(real.m, (4 * 0.4 - 3) * 1.1, 1e-9);
  Stage preview = RunStage(run::AdjustRunMean, in, 4, RunMode::Preview, noFloor);
  EXPECT_FALSE(preview.out.CountsAsTrick);
  EXPECT_NEAR(preview.m, (4 * 0.5 - 2) * 1.1, 1e-9);
}

// Changes of the mean against the same run with the defence's answer left out.
TEST(RunDefenceResponse, AnswerAgainstThePlainRun) {
  struct Case {
    const char* name;
    const char* call;
    std::function<void(RunPlayInputs&)> change;
    double start;
    double shift;
  };
  const Case cases[] = {
      // -1.3 for the call, -1.2 for a draw against it, -0.3 for the blitzers
      // against it, +2.1 for a draw against blitzers, +0.05 for a four-man line.
      {"draw against a run blitz of three", "DRAW",
       [](RunPlayInputs& in) {
         in.DefenseCall = "RUN";
         in.BlitzerCount = 3;
         in.DLCount = 4;
       },
       5, -0.65},
      {"draw against a run blitz of three, three linemen", "DRAW",
       [](RunPlayInputs& in) {
         in.DefenseCall = "RUN";
         in.BlitzerCount = 3;
       },
       5, -0.75},
      {"reverse into an outside line play", "REVERSE", [](RunPlayInputs& in) { in.LinePlay = "OUTSIDE"; }, 5, -6},
      // The mean reaches the line play at 1: a quarter of the shift.
      {"reverse into an outside line play, small mean", "REVERSE", [](RunPlayInputs& in) { in.LinePlay = "OUTSIDE"; },
       0.8, -1.5},
      {"goal-line defence at the 10", "OFFTACKLE",
       [](RunPlayInputs& in) {
         in.DefenseCall = "GOALLINE";
         in.BallSpot = 10;
       },
       5, -1.5},
      {"pass defence against a sweep", "SWEEP", [](RunPlayInputs& in) { in.DefenseCall = "PASS"; }, 5, 0.7},
      {"safety and corner blitz", "OFFTACKLE", [](RunPlayInputs& in) { in.SafetyBlitz = in.CornerBlitz = true; }, 5, 1},
  };
  for (const Case& c : cases) {
    RunPlayInputs plain = NeutralRun();
    plain.Call = c.call;
    plain.Carrier.Real.RushAttempts = 0;  // no gain floor but the general one
    RunPlayInputs answered = plain;
    c.change(answered);
    if (answered.BallSpot != plain.BallSpot) plain.BallSpot = answered.BallSpot;
    const double before = RunStage(run::ApplyDefenceResponse, plain, c.start).m;
    EXPECT_NEAR(RunStage(run::ApplyDefenceResponse, answered, c.start).m - before, c.shift, 1e-9) << c.name;
  }
}

TEST(RunDefenceResponse, ConservativeDefenceKeepsAThirdOfAReverse) {
  RunPlayInputs in = NeutralRun();
  in.Call = "REVERSE";
  in.Carrier.Real.RushAttempts = 0;
  // 3.8 reaches the attitude step as 4 (+0.1 for four backs on a reverse,
  // +0.1 for a back).
  EXPECT_NEAR(RunStage(run::ApplyDefenceResponse, in, 3.8).m, 4, 1e-9);
  in.Attitude = "CONSERVATIVE";
  EXPECT_NEAR(RunStage(run::ApplyDefenceResponse, in, 3.8).m, 1.32, 1e-9);
}

// A back averaging 5.0 a carry in an era norm of 4 keeps 2.0 to 3.2 by the
// floor, by his carries a game.
TEST(RunDefenceResponse, GainFloorOfAGoodBack) {
  for (auto [carriesPerGame, floor] : {std::pair{0.0, 2.0}, std::pair{10.0, 2.4}, std::pair{40.0, 3.2}}) {
    const RunPlayInputs in = NeutralRun();
    const Stage r =
        RunStage(run::ApplyDefenceResponse, in, -5, RunMode::Real, [c = carriesPerGame](run::Work& w) { w.c = c; });
    EXPECT_NEAR(r.m, floor, 1e-9) << carriesPerGame;
  }
  RunPlayInputs fake = NeutralRun();
  fake.Call = "FAKERUN";
  EXPECT_DOUBLE_EQ(RunStage(run::ApplyDefenceResponse, fake, -9).m, -5);
}

TEST(RunChances, GainChanceStartRoundsAtEachStep) {
  RunPlayInputs in = NeutralRun();
  in.Call = "RUN";
  in.RBCount = 2;
  in.TECount = 1;
  in.Carrier.SeasonYear = 2000;
  in.DLCount = 3;
  in.LBCount = 4;
  // 84 - 3.75 = 80.25 gives 80, less 0.75 gives 79 (rounding once would give
  // 80); x 1.05 + 2 for a back gives 85.
  EXPECT_EQ(RunStage(run::SetRunChances, in, 2.125).G, 85);
}

TEST(RunChances, BreakawayChance) {
  struct Case {
    const char* name;
    std::function<void(RunPlayInputs&)> change;
    int B;
  };
  const Case cases[] = {
      // A breakaway rating of 13 gives 19.5, rounded to 20.
      {"first and ten", [](RunPlayInputs&) {}, 20},
      {"third and four",
       [](RunPlayInputs& in) {
         in.Down = 3;
         in.YardsToGo = 4;
       },
       16},
      // x 0.8 eight times, rounded at each: 16, 13, 10, 8, 6, 5, 4, 3.
      {"third and eleven",
       [](RunPlayInputs& in) {
         in.Down = 3;
         in.YardsToGo = 11;
       },
       3},
      // x 0.9 to 18, at most 2 with 25 carries, halved by the second key.
      {"keyed back with 25 carries",
       [](RunPlayInputs& in) {
         in.DoubledReceiver = in.Carrier.Slot;
         in.Carrier.Real.RushAttempts = 25;
       },
       1},
      {"keyed back with 60 carries",
       [](RunPlayInputs& in) {
         in.DoubledReceiver = in.Carrier.Slot;
         in.Carrier.Real.RushAttempts = 60;
       },
       2},
      {"sneak", [](RunPlayInputs& in) { in.Call = "QBSNEAK"; }, 0},
      {"over the top", [](RunPlayInputs& in) { in.Call = "OVERTOP"; }, 0},
  };
  for (const Case& c : cases) {
    RunPlayInputs in = NeutralRun();
    in.Call = "RUN";
    in.BallSpot = 45;  // no share of the field's length off the chance
    in.Carrier.SeasonYear = 2000;
    c.change(in);
    EXPECT_EQ(RunStage(run::SetRunChances, in, 4).B, c.B) << c.name;
  }
}

// Against a defence that gives everything away the gain chance stops at the
// call's ceiling.
TEST(RunChances, CallCeilingOfTheGainChance) {
  struct Case {
    const char* call;
    int ceiling;
  };
  const Case cases[] = {{"DIVE", 97},    {"QBSNEAK", 97},   {"TRAP", 96},    {"OFFTACKLE", 94}, {"STRETCH", 93},
                        {"DRAW", 92},    {"SWEEP", 91},     {"BOOTLEG", 91}, {"PITCH", 87},     {"QUICK", 87},
                        {"REVERSE", 80}, {"DOUBLEREV", 80}, {"RUN", 97},     {"DELAYDRAW", 97}, {"SCRAMBLE", 97}};
  for (const Case& c : cases) {
    RunPlayInputs in = NeutralRun();
    in.Call = c.call;
    in.Carrier.ShortYardage = 20;
    in.DefenseRushTotal = 0;
    in.DefenseCall = "PREVENT";
    in.Attitude = "CONSERVATIVE";
    in.CoverageKind = "ZONE";
    in.DLCount = 2;
    in.LBCount = 2;
    EXPECT_EQ(RunStage(run::SetRunChances, in, 8).G, c.ceiling) << c.call;
  }
}

TEST(RunChances, TakeSafetyFromTheFive) {
  RunPlayInputs in = NeutralRun();
  in.Call = "TAKESAFETY";
  in.BallSpot = 5;
  const Stage r = RunStage(run::SetRunChances, in, 3);
  EXPECT_EQ(r.G, 0);
  EXPECT_EQ(r.B, 0);
  EXPECT_DOUBLE_EQ(r.m, -95);
  EXPECT_DOUBLE_EQ(r.u, -95);
  EXPECT_DOUBLE_EQ(r.out.LossBase, -95);
}

Stage Preview(RunPlayInputs in, double m, double u, int G, int B, double c) {
  return RunStage(run::SetRunPreview, in, m, RunMode::Preview, [&](run::Work& w) {
    w.u = u;
    w.G = G;
    w.B = B;
    w.c = c;
  });
}

// A back with fewer than 10 real carries and a long run over 30 breaks away
// as far as his longest gain.
TEST(RunPreview, LongGainOfARareBreakawayBack) {
  RunPlayInputs in = NeutralRun();
  in.Carrier.Real.RushLong = 60;
  in.Carrier.Real.RushAttempts = 5;
  EXPECT_DOUBLE_EQ(Preview(in, 2, 40, 80, 5, 1).out.LongGain, 40);
  in.DBCount = 5;
  EXPECT_DOUBLE_EQ(Preview(in, 2, 40, 80, 5, 1).out.LongGain, 36);
  // With 20 carries: 5.5, +5 under 50 carries, +5 under 30.
  in = NeutralRun();
  in.Carrier.Real.RushLong = 60;
  in.Carrier.Real.RushAttempts = 20;
  EXPECT_DOUBLE_EQ(Preview(in, 2, 40, 80, 5, 1).out.LongGain, 15.5);
}

TEST(RunPreview, FirstDownChanceOnShortYardageAndGoalToGo) {
  struct Case {
    const char* call;
    int togo;
    int firstDown;
  };
  // The gain chance (or more with no yards to go), held to 0.9 x G - 1, or
  // to 0.95 x G - 1 for a sneak.
  const Case cases[] = {{"OFFTACKLE", 1, 71}, {"OFFTACKLE", 0, 71}, {"QBSNEAK", 1, 75}};
  for (const Case& c : cases) {
    RunPlayInputs in = NeutralRun();
    in.Call = c.call;
    in.Down = 3;
    in.YardsToGo = c.togo;
    EXPECT_EQ(Preview(in, 4, 20, 80, 5, 15).out.FirstDownChance, c.firstDown) << c.call << c.togo;
  }
  RunPlayInputs in = NeutralRun();
  in.BallSpot = in.YardsToGo = 3;
  const Stage r = Preview(in, 4, 20, 90, 5, 15);
  EXPECT_EQ(r.out.FirstDownChance, static_cast<int>(std::nearbyint(r.out.TouchdownChance)));
  EXPECT_LE(r.out.TouchdownChance, 0.95 * 90 * 0.75 + 1e-9);
}

}  // namespace
}  // namespace fb
