#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/formulas/FumbleChance.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"

namespace fb {
namespace {

// A 2017 back with 3 fumbles in 250 carries and 30 catches, running off
// tackle in the first quarter, no one coaching by computer.
FumbleInputs TypicalRun() {
  FumbleInputs in;
  in.Fumbles = 3;
  in.RushAttempts = 250;
  in.Receptions = 30;
  in.BallCarrier = 21;
  in.CarrierSlot = 1;
  in.Call = "OFFTACKLE";
  in.PlayYards = 0;
  in.BallSpot = 65;
  in.OffenseComputer = in.DefenseComputer = false;
  return in;
}

FumbleResult Check(const FumbleInputs& in, std::vector<double> script, std::size_t* left = nullptr) {
  ScopedRandomScript s(script);
  GameDraws g;
  FumbleResult r = CheckFumble(in, g);
  if (left) *left = s.Remaining();
  return r;
}

TEST(FumbleChance, WorkedRunComesOutExactly) {
  const FumbleFigures f = ComputeFumbleChance(TypicalRun());
  // 10 x 3 x 0.7, then x 1.15 (no ball-security call) and x 0.97 (no one keyed).
  EXPECT_DOUBLE_EQ(f.Weight, 21 * 1.15 * 0.97);
  EXPECT_DOUBLE_EQ(f.Denominator, 2801);
  EXPECT_DOUBLE_EQ(f.Displayed, 21 * 1.15 * 0.97 / 2801);
  EXPECT_TRUE(f.Traced);
}

// The remembered defences are named by season and city run together; the
// city is matched without its padding.
TEST(FumbleChance, BallHawkDefencesTakeHalfAgainAsMuch) {
  const double base = ComputeFumbleChance(TypicalRun()).Weight;
  struct Case {
    int year;
    const char* city;
    bool hawk;
  };
  for (const Case& c : {Case{1985, "Chicago        ", true}, Case{1962, "GreenBay", true}, Case{1963, " Chicago", true},
                        Case{1986, "Chicago", false}, Case{1962, "Green Bay", false}, Case{1985, "Chicag", false},
                        Case{1985, "ChicagoX", false}, Case{198, "5Chicago", true}, Case{-1985, "Chicago", false}}) {
    FumbleInputs in = TypicalRun();
    in.DefenseSeasonYear = c.year;
    in.DefenseCity = c.city;
    EXPECT_DOUBLE_EQ(ComputeFumbleChance(in).Weight, c.hawk ? base * 1.5 : base) << c.year << c.city;
  }
}

// The pass formula takes the check's draws without the check: the count must
// follow the check's wherever the result, the call or the field changes it.
TEST(FumbleChance, PassCheckDrawsAreTheChecksOwn) {
  for (const char* result : {"", "C", "K", "X", "I"})
    for (const char* call : {"SHORT", "MEDIUM", "PITCH"})
      for (const char* route : {"", "LADDER"})
        for (const int spot : {0, 1, 60}) {
          FumbleInputs in = TypicalRun();
          in.PlayKind = kFumblePassPlay;
          in.PassResult = result;
          in.Call = call;
          in.PassRoute = route;
          in.BallSpot = spot;
          in.Quarter = 4;
          in.TeamGameFumbles = 2;
          test::CountedDraws checked({}, 0.0);
          CheckFumble(in, checked);
          test::CountedDraws taken({}, 0.0);
          TakePassFumbleCheckDraws(result, call, route, spot, taken);
          EXPECT_EQ(taken.Taken(), checked.Taken()) << result << " " << call << " " << route << " " << spot;
        }
}

TEST(FumbleChance, SparseHandlersStartFromOneFumble) {
  FumbleInputs in = TypicalRun();
  in.Fumbles = 0;
  in.RushAttempts = 10;
  in.Receptions = 4;
  FumbleFigures f = ComputeFumbleChance(in);
  EXPECT_DOUBLE_EQ(f.Denominator, 141);
  EXPECT_DOUBLE_EQ(f.Weight, 1 * 1.15 * 0.97);
  // With 15 handles he keeps his clean record, and the floor of one fumble
  // comes with 100 more handles.
  in.Receptions = 5;
  f = ComputeFumbleChance(in);
  EXPECT_DOUBLE_EQ(f.Denominator, 251);
  // A tenth of A below 30: the shown chance is at least 3 percent.
  EXPECT_DOUBLE_EQ(f.Displayed, 0.03);
}

TEST(FumbleChance, FixedAnswersWhateverTheRoll) {
  struct Case {
    const char* call;
    const char* passResult;
    int kind;
    bool fumble;
  };
  const Case cases[] = {
      {"BADSNAP", "", kFumbleRunPlay, true},   {"FUMBLEPUNT", "", kFumbleRunPlay, true},
      {"QBKNEEL", "", kFumbleRunPlay, false},  {"TAKESAFETY", "", kFumbleRunPlay, false},
      {"WRONGWAY", "", kFumbleRunPlay, false}, {"SLANT", "X", kFumblePassPlay, false},
      {"SLANT", "I", kFumblePassPlay, false},
  };
  for (const Case& c : cases) {
    FumbleInputs in = TypicalRun();
    in.Fumbles = 40;  // a certain fumble were the roll to count
    in.Call = c.call;
    in.PassResult = c.passResult;
    in.PlayKind = c.kind;
    for (double r : {0.0, 0.999}) EXPECT_EQ(Check(in, std::vector<double>(20, r)).Fumble, c.fumble) << c.call << r;
  }
}

TEST(FumbleChance, KneelAndSpikeFigures) {
  FumbleInputs in = TypicalRun();
  in.Call = "QBKNEEL";
  FumbleFigures f = ComputeFumbleChance(in);
  EXPECT_DOUBLE_EQ(f.Denominator, 30000);
  in.Call = "SPIKE";
  in.PlayKind = kFumblePassPlay;
  f = ComputeFumbleChance(in);
  EXPECT_EQ(f.Displayed, 0);
  EXPECT_EQ(f.Weight, 0);
}

TEST(FumbleChance, RollOutOf3000AgainstTheRoundedChance) {
  FumbleInputs in = TypicalRun();
  const FumbleFigures f = ComputeFumbleChance(in);
  const double limit = std::nearbyint(3000 * f.Weight / f.Denominator);  // 25
  // Draws: two team-fumble coins, then the roll.
  EXPECT_TRUE(Check(in, {0.99, 0.99, (limit - 0.5) / 3000}).Fumble);
  EXPECT_FALSE(Check(in, {0.99, 0.99, (limit + 0.5) / 3000}).Fumble);
  const FumbleResult r = Check(in, {0.99, 0.99, 0.0});
  EXPECT_TRUE(r.NewSeries);
  EXPECT_DOUBLE_EQ(r.ChancePercent, f.Weight / f.Denominator * 100);
}

// A scoring play takes none of the roll's draws, only the three coins of the
// team-fumble rule that every check takes.
TEST(FumbleChance, ScoringPlaysMakeNoRoll) {
  FumbleInputs in = TypicalRun();
  in.Fumbles = 40;
  in.PlayYards = in.BallSpot;
  std::size_t left = 0;
  EXPECT_FALSE(Check(in, std::vector<double>(10, 0.0), &left).Fumble);
  EXPECT_EQ(left, 7u);
  in.PlayYards = 5;
  in.TouchdownFlag = true;
  EXPECT_FALSE(Check(in, std::vector<double>(10, 0.0), &left).Fumble);
  EXPECT_EQ(left, 7u);
}

// The draws of a check: two team-fumble coins, the roll, the stand-in
// returner's coin, a PITCH's fumbled-pitch coin, a MEDIUM pass on the LADDER
// route its reach and coin, then the three final coins, whether or not an
// earlier part of a condition already decided it.
TEST(FumbleChance, DrawsEveryConditionNames) {
  struct Case {
    const char* call;
    const char* route;
    int kind;
    std::size_t draws;
  };
  const Case cases[] = {
      {"OFFTACKLE", "", kFumbleRunPlay, 7},
      {"PITCH", "", kFumbleRunPlay, 8},
      {"MEDIUM", "LADDER", kFumblePassPlay, 9},
      {"MEDIUM", "CROSS", kFumblePassPlay, 7},
  };
  for (const Case& c : cases) {
    FumbleInputs in = TypicalRun();
    in.Call = c.call;
    in.PassRoute = c.route;
    in.PlayKind = c.kind;
    for (double r : {0.0, 0.999}) {
      std::size_t left = 0;
      Check(in, std::vector<double>(20, r), &left);
      EXPECT_EQ(20 - left, c.draws) << c.call << " " << c.route << " " << r;
    }
  }
}

// The check reads its draws where they lie in the batch while it holds them
// all, and copies them when it does not: from a fresh batch and from each
// place near its end, the check must come out as the same draws taken one by
// one, and leave the generator at the same real. The inputs fumble often, so
// the rolls decide.
TEST(FumbleChance, ChecksInPlaceAsOneByOneAcrossTheBatch) {
  struct Case {
    const char* call;
    const char* route;
    int kind;
    const char* result;
  };
  const Case cases[] = {
      {"PITCH", "", kFumbleRunPlay, ""},
      {"MEDIUM", "LADDER", kFumblePassPlay, "C"},
      {"OFFTACKLE", "", kFumbleRunPlay, ""},
      {"SHORT", "", kFumblePassPlay, "I"},
  };
  struct Outcome {
    FumbleResult result;
    double next;
  };
  const auto check = [](const Case& c, std::uint64_t seed, std::size_t offset, bool inPlace) {
    FumbleInputs in = TypicalRun();
    in.Call = c.call;
    in.PassRoute = c.route;
    in.PlayKind = c.kind;
    in.PassResult = c.result;
    in.PlayYards = -2;
    in.Fumbles = 300;
    in.Quarter = 1;
    in.TeamGameFumbles = 2;
    in.StandInReturner = seed % 2 == 0;
    SeedRandom(seed);
    SkipReals(offset);
    GameDraws game;
    test::CountedDraws oneByOne;
    FormulaDraws& draws = inPlace ? static_cast<FormulaDraws&>(game) : static_cast<FormulaDraws&>(oneByOne);
    const FumbleResult r = CheckFumble(in, draws);
    return Outcome{r, RandomReal()};
  };
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  for (const Case& c : cases)
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
      for (std::size_t offset : {std::size_t{0}, kBatch - 11, kBatch - 10, kBatch - 9, kBatch - 8, kBatch - 7,
                                 kBatch - 4, kBatch - 3, kBatch - 1, kBatch}) {
        const Outcome one = check(c, seed, offset, false);
        const Outcome place = check(c, seed, offset, true);
        SCOPED_TRACE(::testing::Message() << c.call << " " << c.result << " " << seed << " " << offset);
        EXPECT_EQ(place.result.Fumble, one.result.Fumble);
        EXPECT_EQ(place.result.NewSeries, one.result.NewSeries);
        EXPECT_EQ(place.result.FumbledPitch, one.result.FumbledPitch);
        EXPECT_EQ(place.result.ChancePercent, one.result.ChancePercent);
        EXPECT_EQ(place.next, one.next);
      }
}

TEST(FumbleChance, FumbledPitchOnALossOneTimeInThree) {
  FumbleInputs in = TypicalRun();
  in.Call = "PITCH";
  in.PlayYards = -3;
  in.Fumbles = 200;  // the roll gives a fumble
  // Coins, roll, pitch coin, stand-in coin, final coins.
  EXPECT_TRUE(Check(in, {0.99, 0.99, 0.0, 0.0, 0.99, 0.99, 0.99, 0.99}).FumbledPitch);
  EXPECT_FALSE(Check(in, {0.99, 0.99, 0.0, 0.4, 0.99, 0.99, 0.99, 0.99}).FumbledPitch);
  in.PlayYards = 2;
  EXPECT_FALSE(Check(in, {0.99, 0.99, 0.0, 0.0, 0.99, 0.99, 0.99, 0.99}).FumbledPitch);
}

// A team that has fumbled more often than the quarter number keeps the ball
// at even odds, once for each fumble past it.
TEST(FumbleChance, TeamThatFumbledOftenIsSpared) {
  FumbleInputs in = TypicalRun();
  in.Fumbles = 200;  // a certain fumble from the roll even after halving
  in.Quarter = 1;
  struct Case {
    int teamFumbles;
    std::vector<double> script;  // 2 coins, the roll, the stand-in coin, the 3 final coins
    bool fumble;
  };
  const Case cases[] = {
      {1, {0.99, 0.99, 0.0, 0.99, 0.0, 0.0, 0.0}, true},    {2, {0.99, 0.99, 0.0, 0.99, 0.99, 0.0, 0.0}, true},
      {2, {0.99, 0.99, 0.0, 0.99, 0.0, 0.99, 0.99}, false}, {4, {0.99, 0.99, 0.0, 0.99, 0.99, 0.99, 0.99}, true},
      {4, {0.99, 0.99, 0.0, 0.99, 0.99, 0.99, 0.0}, false},
  };
  for (const Case& c : cases) {
    in.TeamGameFumbles = c.teamFumbles;
    std::size_t left = 1;
    EXPECT_EQ(Check(in, c.script, &left).Fumble, c.fumble) << c.teamFumbles;
    EXPECT_EQ(left, 0u) << c.teamFumbles;
  }
}

TEST(FumbleChance, SituationWeights) {
  const double base = ComputeFumbleChance(TypicalRun()).Weight;
  struct Case {
    const char* name;
    void (*change)(FumbleInputs&);
    double factor;
    double added;
  };
  const Case cases[] = {
      {"ball security", [](FumbleInputs& in) { in.RunSafe = 1; }, 0.33 / 1.15, 0},
      {"aggressive", [](FumbleInputs& in) { in.Attitude = "AGGRESSIVE"; }, 1.25, 0.5 * 1.15 * 0.97},
      {"zone", [](FumbleInputs& in) { in.CoverageKind = "ZONE"; }, 0.85, 0},
      {"old era", [](FumbleInputs& in) { in.OffenseSeasonYear = 1959; }, 1.15, 0},
      {"ball hawks",
       [](FumbleInputs& in) {
         in.DefenseSeasonYear = 1985;
         in.DefenseCity = "Chicago  ";
       },
       1.5, 0},
      {"forced fumbles",
       [](FumbleInputs& in) {
         for (const int forced : {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 30}) in.DefenderForcedFumbles += ForcedFumblesCounted(forced);
       },
       30.0 / 11 > 1.5 ? 1.5 : 30.0 / 11, 0},
      {"sweep into the stunt",
       [](FumbleInputs& in) {
         in.Call = "SWEEP";
         in.PlayDirection = "L";
         in.LinePlay = "LEFT";
       },
       0.5, 0},
  };
  for (const Case& c : cases) {
    FumbleInputs in = TypicalRun();
    c.change(in);
    EXPECT_NEAR(ComputeFumbleChance(in).Weight, base * c.factor + c.added, 1e-9) << c.name;
  }
}

// The check reads its words by number: the game's own word and the same
// text give one answer, and a text the table lacks (padded, say) names none
// of the words the check knows, as its text never matched them.
TEST(FumbleChance, WordsReadAlikeFromTheGameOrAsText) {
  const double base = ComputeFumbleChance(TypicalRun()).Weight;
  struct Case {
    const char* call;
    const char* line;
    double factor;
  };
  for (const Case& c : {Case{"DIVE", "INSIDE", 0.9 * 1.2}, Case{"TRAP", "LEFT", 0.7}, Case{"DIVE ", "INSIDE", 1},
                        Case{"TRAP", "INSIDE ", 0.7}, Case{"trap", "INSIDE", 1}}) {
    FumbleInputs asText = TypicalRun();
    asText.Call = c.call;
    asText.LinePlay = c.line;
    FumbleInputs asWord = TypicalRun();
    asWord.Call = CallWord(c.call);
    asWord.LinePlay = CallWord(c.line);
    EXPECT_NEAR(ComputeFumbleChance(asText).Weight, base * c.factor, 1e-9) << c.call << "/" << c.line;
    EXPECT_EQ(ComputeFumbleChance(asWord).Weight, ComputeFumbleChance(asText).Weight) << c.call << "/" << c.line;
  }
}

TEST(FumbleChance, SackedQuarterbackWhoSeldomRuns) {
  FumbleInputs in = TypicalRun();
  in.PlayKind = kFumblePassPlay;
  in.PassResult = "K";
  in.CarrierIsQuarterback = true;
  in.Fumbles = 8;
  in.RushAttempts = 30;
  in.Receptions = 0;
  in.PassTimesSacked = 35;
  // h = 30 / 66 lies in 0.45..0.55; then x 1.5 for the sack and x 1.1.
  const FumbleFigures f = ComputeFumbleChance(in);
  EXPECT_DOUBLE_EQ(f.Weight, 10 * 8 * 0.7 * 1.5 * 1.1 * 1.15);
  EXPECT_DOUBLE_EQ(f.Denominator, 651);
}

// A worn receiver is weighed by his receiving load, not his rushing load.
TEST(FumbleChance, CatchUsageWeighsTheReceivingLevel) {
  FumbleInputs in = TypicalRun();
  in.PlayKind = kFumblePassPlay;
  in.PassResult = "C";
  in.Call = "MEDIUM";
  in.RushUsageLevel = 3;
  const double base = ComputeFumbleChance(in).Weight / (1.15 * 0.9);
  in.ReceiveUsageLevel = 2;
  EXPECT_NEAR(ComputeFumbleChance(in).Weight, (2 + base) * 1.4 * 1.15 * 0.9, 1e-9);
}

TEST(FumbleChance, OverusedReturnerWeighsMoreThePastTheHigherTrigger) {
  FumbleInputs in = TypicalRun();
  in.PlayKind = kFumbleKickoffPlay;
  in.Call = {};
  in.SpecialTeamsUsagePenalties = true;
  in.UsageTriggers = {10, 20, 30};  // thresholds 1.3, 1.6, 1.9
  in.RealReturns = 9;
  const double base = ComputeFumbleChance(in).Weight / 1.15;
  for (auto [returns, expected] : {std::pair{12.0, base}, std::pair{14.0, (base + 2) * 1.2},
                                   std::pair{17.0, (base + 3) * 1.4}, std::pair{20.0, (base + 4) * 1.6}}) {
    in.ReplayReturns = returns;
    EXPECT_NEAR(ComputeFumbleChance(in).Weight, expected * 1.15, 1e-9) << returns;
  }
}

// A season with no share played yet (a proration of 0) gives no measure of
// overuse, rather than an endless ratio that always finds the heaviest step.
TEST(FumbleChance, ReturnerBeforeAnyShareOfTheSeasonIsNotOverused) {
  FumbleInputs in = TypicalRun();
  in.PlayKind = kFumbleKickoffPlay;
  in.Call = {};
  in.UsageTriggers = {10, 20, 30};
  in.GameReturns = 2;
  const double unpenalised = ComputeFumbleChance(in).Weight;
  in.SpecialTeamsUsagePenalties = true;
  in.UsageProration = 0;
  EXPECT_DOUBLE_EQ(ComputeFumbleChance(in).Weight, unpenalised);
}

// Each of the five double-coverage entries that holds the receiver weighs.
TEST(FumbleChance, ReceiverDoubledInTheLastEntry) {
  FumbleInputs in = TypicalRun();
  in.PlayKind = kFumblePassPlay;
  in.PassResult = "C";
  in.Call = "SHORT";
  in.PassRoute = "HITCH";
  const double base = ComputeFumbleChance(in).Weight;
  in.DoubledReceivers[4] = in.BallCarrier;
  EXPECT_NEAR(ComputeFumbleChance(in).Weight, base * 1.3, 1e-9);
}

}  // namespace
}  // namespace fb
