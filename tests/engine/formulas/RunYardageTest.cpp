// The draw of a real run with scripted draws: the branch, the spread inside
// it, the number of draws each path takes, the rounding and the goal line.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "engine/formulas/RunFormula.h"
#include "engine/formulas/RunFormulaStages.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// Every draw not scripted otherwise: RollNumber(n) gives n (for n up to
// 1000), so no one-in-n rule fires, and Random is just under 1.
constexpr double kQuiet = 0.999;
constexpr std::size_t kScriptLength = 200;

// Draws every run takes after its branch when no rule fires:
constexpr std::size_t kAfterBranch = 5 + 3 + 3;  // short of the line on long yardage, computer offence, just short
constexpr std::size_t kCallShapeOffTackle = 1;
constexpr std::size_t kLongRunBonus = 2;
constexpr std::size_t kGoalLine = 1 + 2 + 2 + 3 + 4;  // reach, reach in a game, long-run cut, old-time, scorer
constexpr std::size_t kRareBreakaway = 1 + 1 + 4 + 1 + 1 + 1 + 2 + 1;
constexpr std::size_t kFinalShape = 2;  // safety avoidance, at the 1
constexpr std::size_t kRounding = 1;
constexpr std::size_t kLongPlayMark = 1;
constexpr std::size_t kTail = kAfterBranch + kCallShapeOffTackle + kLongRunBonus + kGoalLine + kRareBreakaway +
                              kFinalShape + kRounding + kLongPlayMark;
// The gain branch past its spread: one in 15, the short-gain step, third and
// long, change of pace, receivers, scramble, big game already.
constexpr std::size_t kGainSteps = 1 + 2 + 1 + 1 + 1 + 2 + 4;

// A 2017 back with no rushing touchdowns (so no goal-line reach), first and
// ten at his own 35, outside a game (no busted plays).
RunPlayInputs Situation() {
  RunPlayInputs in;
  in.GameInProgress = false;
  in.BallSpot = 65;
  in.Down = 1;
  in.YardsToGo = 10;
  in.Call = "OFFTACKLE";
  in.CarrierSlot = 1;
  in.Slots[1].Label = "RB";
  in.Slots[6].Label = "QB";
  RunCarrier& c = in.Carrier;
  c.Slot = 21;
  c.SeasonYear = 2017;
  c.Real.Games = 16;
  c.Real.RushAttempts = 250;
  c.Real.RushYards = 1050;
  c.Real.RushLong = 45;
  return in;
}

// The figures the earlier stages leave. With a gain chance of 80 the loss
// chance is 8; a longest gain of 9 leaves no breakaway, so a plain gain is
// centred on mu = (100 x 4 + 2 x 8) / 80 = 5.2 with a spread of 3.95.
struct Figures {
  double m = 4;
  double u = 9;
  int G = 80;
  int B = 0;
  int gainCopy = 80;
  double lossBase = -2;
  double longGain = 5;
};

struct Drawn {
  RunResult result;
  std::size_t draws = 0;
};

Drawn DrawYards(const RunPlayInputs& in, const Figures& f, const std::vector<double>& prefix,
                const std::map<std::size_t, double>& at = {}) {
  std::vector<double> script(kScriptLength, kQuiet);
  std::copy(prefix.begin(), prefix.end(), script.begin());
  for (auto [index, value] : at) script[index] = value;
  ScopedRandomScript scripted(script);
  GameDraws draws;
  RunPreviewFigures out;
  out.LossBase = f.lossBase;
  out.LongGain = f.longGain;
  run::Work w(in, RunMode::Real, draws, out);
  w.m = f.m;
  w.u = f.u;
  w.G = f.G;
  w.B = f.B;
  w.gainCopy = f.gainCopy;
  w.c = 15;
  w.label = run::RunLabel::RB;
  Drawn d;
  d.result = run::DrawRunYards(w);
  d.draws = kScriptLength - scripted.Remaining();
  return d;
}

TEST(RunYardage, EachBranchTakesTheDrawsItNames) {
  Figures breakaway;
  breakaway.u = 30;
  breakaway.B = 5;
  breakaway.longGain = 12;
  const Figures plain;
  struct Case {
    const char* name;
    Figures figures;
    std::vector<double> prefix;
    int yards;
    std::size_t branchDraws;  // the branch roll and the branch's own
  };
  const Case cases[] = {
      // Roll 51 of 100: a gain; 5 of 10: mu + Random x sd = 5.2 + 0.999 x 3.95.
      {"gain, centre and one spread", plain, {0.5, 0.45}, 10, 1 + 1 + 1 + kGainSteps},
      // 7 of 10: mu + Random x sd - Random x sd.
      {"gain, two spreads", plain, {0.5, 0.65}, 6, 1 + 1 + 2 + kGainSteps},
      // 85: no gain.
      {"no gain", plain, {0.845}, 0, 1},
      // 100: a loss; 3 of 10: the loss base plus and minus one spread, then
      // whether -2 - Random x 2 reaches it.
      {"loss", plain, {0.995, 0.25}, -2, 1 + 1 + 2 + 1},
      // 3: a breakaway; 3 of 100: the cap, one in three a swing, then the
      // coin and the field for a long one; then the receivers' step.
      {"breakaway at the cap", breakaway, {0.02, 0.025}, 30, 1 + 1 + 1 + 2 + 2},
      // 8 of 100: the cap times Random.
      {"breakaway, share of the cap", breakaway, {0.02, 0.075}, 30, 1 + 1 + 1 + 2},
      // 20 of 100: the cap times Random twice.
      {"breakaway, smaller share of the cap", breakaway, {0.02, 0.195}, 30, 1 + 1 + 2 + 2},
      // 50 of 100, 3 of 10: the long gain less Random x 4; one in seven.
      {"breakaway, long gain", breakaway, {0.02, 0.495, 0.25}, 9, 1 + 1 + 1 + 1 + 1 + 2},
  };
  for (const Case& c : cases) {
    const Drawn d = DrawYards(Situation(), c.figures, c.prefix);
    EXPECT_EQ(d.result.Yards, c.yards) << c.name;
    EXPECT_EQ(d.draws, c.branchDraws + kTail) << c.name;
    EXPECT_FALSE(d.result.TouchdownFlag) << c.name;
  }
}

// In a game the two busted-play rolls follow, and a gain short of the line
// with a good mean takes the three draws of the goal-line cut.
TEST(RunYardage, InAGameTheBustedPlayRollsFollow) {
  RunPlayInputs in = Situation();
  in.GameInProgress = true;
  const Drawn d = DrawYards(in, Figures{}, {0.5, 0.45});
  EXPECT_EQ(d.result.Yards, 10);
  EXPECT_TRUE(d.result.BustedCall.empty());
  EXPECT_EQ(d.draws, 1 + 1 + 1 + kGainSteps + kTail + 3 + 2);
}

// Int(g + Random): 1.4 yards end as 2 yards when the rounding draw is 0.6 or
// more. A mean of 0.96 centres a plain gain on 1.4.
TEST(RunYardage, RoundingDrawDecidesTheLastYard) {
  Figures f;
  f.m = 0.96;
  const std::size_t roundingIndex = 1 + 1 + 2 + kGainSteps + kTail - kLongPlayMark - kRounding;
  for (auto [draw, yards] : {std::pair{0.55, 1}, std::pair{0.65, 2}}) {
    const Drawn d = DrawYards(Situation(), f, {0.5, 0.65}, {{roundingIndex, draw}});
    EXPECT_EQ(d.result.Yards, yards) << draw;
  }
}

TEST(RunYardage, NoGainChanceLeftTurnsAGainIntoNothing) {
  Figures noChance;
  noChance.G = noChance.gainCopy = 1;
  Figures noCopy;
  noCopy.gainCopy = 1;
  for (const Figures& f : {noChance, noCopy}) {
    const Drawn d = DrawYards(Situation(), f, {0.0, 0.65});
    EXPECT_EQ(d.result.Yards, 0) << f.G;
  }
}

// A run that reaches the goal line is ruled short when the first take-back
// coin comes up (1 of 10) and RollNumber(3) reaches the yards: always from
// the 1, two times in three from the 2, one time in three from the 3.
TEST(RunYardage, GoalLineTakeBack) {
  struct Case {
    int spot;
    double coin;
    double reach;  // RollNumber(3)
    bool touchdown;
  };
  const Case cases[] = {
      {1, kQuiet, kQuiet, true}, {1, 0.0, 0.0, false}, {2, 0.0, 0.4, false},
      {2, 0.0, 0.0, true},       {3, 0.0, 0.7, false}, {3, 0.0, 0.5, true},
  };
  // The take-back coin follows the rounding draw.
  const std::size_t coinIndex = 1 + 1 + 2 + kGainSteps + kTail - kLongPlayMark;
  for (const Case& c : cases) {
    RunPlayInputs in = Situation();
    in.BallSpot = c.spot;
    in.YardsToGo = c.spot;
    const Drawn d = DrawYards(in, Figures{}, {0.5, 0.65}, {{coinIndex, c.coin}, {coinIndex + 1, c.reach}});
    EXPECT_EQ(d.result.Yards, c.spot) << c.spot << " " << c.coin << " " << c.reach;
    EXPECT_EQ(d.result.TouchdownFlag, c.touchdown) << c.spot << " " << c.coin << " " << c.reach;
    // Three coins and their reaches.
    EXPECT_EQ(d.draws, coinIndex + 6 + kLongPlayMark) << c.spot;
  }
}

TEST(RunYardage, FixedShapeCalls) {
  struct Case {
    const char* call;
    int spot;
    std::vector<double> prefix;  // branch roll first
    int yards;
    bool safety;
  };
  const Case cases[] = {
      {"TAKESAFETY", 3, {0.5}, -97, true},
      {"TAKESAFETY", 30, {0.5}, -70, true},
      // Four times in five a kneel loses a yard; the fifth it is 0.
      {"QBKNEEL", 65, {0.995, 0.25}, -1, false},
      // A bad snap without a shotgun or pistol: -2 x Random, then Int(g + Random).
      {"BADSNAP", 65, {0.845}, -1, false},
  };
  for (const Case& c : cases) {
    RunPlayInputs in = Situation();
    in.Call = c.call;
    in.BallSpot = c.spot;
    in.CarrierSlot = 6;
    const Drawn d = DrawYards(in, Figures{}, c.prefix);
    EXPECT_EQ(d.result.Yards, c.yards) << c.call;
    EXPECT_EQ(d.result.SafetyFlag, c.safety) << c.call;
  }
}

// The draws of the fixed-shape calls in the order written: the left draw of
// a difference first, and a bad snap's plain draw before the set's own.
TEST(RunYardage, FixedShapeDrawsInTheOrderWritten) {
  // After the no-gain roll and the draws every run takes after its branch.
  constexpr std::size_t kShape = 1 + kAfterBranch;
  struct Case {
    const char* name;
    const char* call;
    bool shotgun;
    int pistol;
    const char* holder;
    std::map<std::size_t, double> at;  // from kShape on
    int yards;
    std::size_t shapeDraws;
  };
  const Case cases[] = {
      {"plain bad snap: -2 x 0.5", "BADSNAP", false, 0, "", {{0, 0.5}}, -1, 1},
      // -3 - 3 x 0.5 after the plain draw, then the two one-in-n rolls.
      {"shotgun bad snap", "BADSNAP", true, 0, "", {{0, 0.5}, {1, 0.5}}, -4, 4},
      {"pistol bad snap", "BADSNAP", false, 1, "", {{0, 0.5}, {1, 0.25}}, -2, 4},
      // RollNumber(5) - RollNumber(5) - 3: 1 - 5 - 3, and the other way round.
      {"holder run, short", "BADSNAP-HOLDERRUN", false, 0, "K", {{0, 0.0}, {1, 0.9}}, -7, 4},
      {"holder run, long", "BADSNAP-HOLDERRUN", false, 0, "K", {{0, 0.9}, {1, 0.0}}, 1, 4},
      // One in ten RollNumber(7) - RollNumber(7) = 1 - 7; a quarterback
      // holding then one in ten RollNumber(20) - RollNumber(7) = 20 - 1.
      {"quarterback holding",
       "BADSNAP-HOLDERRUN",
       false,
       0,
       "QB",
       {{2, 0.0}, {3, 0.0}, {4, 0.9}, {6, 0.0}, {7, 0.95}, {8, 0.0}},
       19,
       10},
  };
  for (const Case& c : cases) {
    RunPlayInputs in = Situation();
    in.Call = c.call;
    in.Shotgun = c.shotgun;
    in.Pistol = c.pistol;
    in.HolderPosition = c.holder;
    std::map<std::size_t, double> at;
    for (auto [index, value] : c.at) at[kShape + index] = value;
    const Drawn d = DrawYards(in, Figures{}, {0.845}, at);
    EXPECT_EQ(d.result.Yards, c.yards) << c.name;
    EXPECT_EQ(d.draws, 1 + kTail - kCallShapeOffTackle + c.shapeDraws) << c.name;
  }
}

// A busted play is a new call: the rules after it no longer see the old one.
// An OVERTOP keeps no two-yard cap and a TAKESAFETY gives no safety.
TEST(RunYardage, BustedPlayReplacesTheCallForTheRulesAfterIt) {
  struct Case {
    const char* call;
    std::size_t shapeDraws;
  };
  for (const Case& c : {Case{"OVERTOP", 7}, Case{"TAKESAFETY", 0}}) {
    RunPlayInputs in = Situation();
    in.GameInProgress = true;
    in.Call = c.call;
    const std::size_t bust = 1 + kAfterBranch + c.shapeDraws + kLongRunBonus + kGoalLine + kRareBreakaway;
    // RollNumber(300) = 1, 3 - RollNumber(7), then one in 100 RollNumber(50) = 46.
    const Drawn d = DrawYards(in, Figures{}, {0.845}, {{bust, 0.0}, {bust + 2, 0.0}, {bust + 3, 0.9}});
    EXPECT_EQ(d.result.BustedCall, "BUSTED") << c.call;
    EXPECT_EQ(d.result.Yards, 46) << c.call;
    EXPECT_FALSE(d.result.SafetyFlag) << c.call;
  }
}

TEST(RunYardage, TalliesOfARealRun) {
  RunPlayInputs in = Situation();
  in.DefenseCall = "BASIC";
  in.DefenseFormation = 3;
  in.Down = 3;
  in.YardsToGo = 2;
  in.RunDefenseTotal = 40;
  RunCalibrationTallies t;
  for (int yards : {-3, 0, 12, 55}) {
    RunResult r;
    r.Yards = yards;
    TallyRun(in, r, t);
  }
  EXPECT_EQ(t.Runs, 4);
  EXPECT_EQ(t.LossRuns, 1);
  EXPECT_EQ(t.GainRuns, 2);
  EXPECT_EQ(t.TenYardRuns, 2);
  EXPECT_EQ(t.FiftyYardRuns, 1);
  EXPECT_DOUBLE_EQ(t.RunDefenseSum, 160);
  EXPECT_EQ(t.BySituation[RunCalibrationTallies::kThirdShort].Count, 4);
  EXPECT_EQ(t.BySituation[RunCalibrationTallies::kThirdShort].Yards, 64);
  EXPECT_EQ(t.BaseDefenseByFormation[3].Count, 4);
  EXPECT_EQ(t.InsideTwenty.Count, 0);

  // A blitz, a key or a goal-line call is not the plain base defence.
  in.BlitzerCount = 1;
  RunResult r;
  r.Yards = 4;
  TallyRun(in, r, t);
  EXPECT_EQ(t.BaseDefense.Count, 4);
  EXPECT_EQ(t.Runs, 5);
}

}  // namespace
}  // namespace fb
