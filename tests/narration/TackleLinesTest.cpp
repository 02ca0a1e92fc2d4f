// The result line of a run or a caught pass: the touchdown call and what it
// changes in the game, losses, gains and first downs, the two-point try, and
// the carrier pushed out of bounds.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "narration/NarrationBuilderFixture.h"
#include "narration/TackleLines.h"
#include "platform/Paths.h"
#include "store/RandomDraw.h"
#include "store/TeamNameRules.h"

namespace fb {
namespace {

using test::AnyLine;
using test::NarrationBuilderFixture;

constexpr const char* kLeap = "and he leaps into the stands!";

// The line after the play's end line: the result.
std::string ResultLine(const Game& game) { return game.narration.Text(game.narration.NarrationPlayEndLine + 1).str(); }

TEST(TackleLines, ATouchdownDropsTheFumbleEndsTheHurryUpAndIsCalled) {
  for (int seed = 1; seed <= 50; ++seed) {
    NarrationBuilderFixture f;
    Game& g = *f.game;
    g.situation.TouchdownFlag = true;
    g.situation.Tempo = 1;
    g.situation.BallSpot = 12;
    g.result.PlayYards = 12;
    g.result.FumbleState = "Y";
    g.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    DescribeTackleAndResult(g, f.env);
    EXPECT_EQ(g.result.FumbleState, "N");
    EXPECT_EQ(g.situation.Tempo, 0);
    ASSERT_GT(g.narration.NarrationEventLine1, 0);
    EXPECT_TRUE(test::EndsWith(g.narration.Text(g.narration.NarrationEventLine1).str(), "!"));
  }
}

// The leaping team comes from the shipped team-name table; without the
// table the same home scorer of that season never leaps.
TEST(TackleLines, OnlyAHomeScorerOfALeapingTeamLeapsIntoTheStands) {
  const TeamNameRuleTable shipped = LoadTeamNameRules(InstalledDataFolder());
  for (const bool withTable : {true, false}) {
    int leaps = 0;
    for (int side = 1; side <= 2; ++side) {
      for (int seed = 1; seed <= 200; ++seed) {
        NarrationBuilderFixture f;
        if (withTable) f.environment.program->teamNameRules = shipped;
        Game& g = *f.game;
        g.situation.OffenseSide = side;
        g.situation.DefenseSide = 3 - side;
        g.Side(side).team.city = "Green Bay";
        g.Side(side).team.seasonYear = 1996;
        g.situation.TouchdownFlag = true;
        g.situation.BallSpot = 40;
        g.result.PlayYards = 40;
        g.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
        DescribeTackleAndResult(g, f.env);
        const bool leapt = AnyLine(f.Lines(), [](const std::string& line) { return line == kLeap; });
        if (side == 1) {
          EXPECT_FALSE(leapt) << seed;
        }
        if (leapt) ++leaps;
      }
    }
    if (withTable) {
      EXPECT_GT(leaps, 0);
    } else {
      EXPECT_EQ(leaps, 0);
    }
  }
}

TEST(TackleLines, TheResultLineTellsLossesAndGains) {
  struct Case {
    int kind;
    int yards;
    int toGo;
    bool bang;
    bool firstDown;
  };
  // A 2-yard loss on a run is loud, an 8-yard loss on a pass is not; a gain
  // of exactly the yards to go is a gain, not a first down.
  const std::vector<Case> cases = {
      {kPlayKindRun, -2, 10, true, false},
      {kPlayKindPass, -8, 10, false, false},
      {kPlayKindRun, 10, 10, false, false},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 40; ++seed) {
      NarrationBuilderFixture f;
      Game& g = *f.game;
      g.result.PlayKind = c.kind;
      g.result.PassResult = c.kind == kPlayKindPass ? "C" : "";
      g.result.PlayYards = c.yards;
      g.situation.YardsToGo = c.toGo;
      g.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
      DescribeTackleAndResult(g, f.env);
      const std::string result = ResultLine(g);
      EXPECT_EQ(test::EndsWith(result, "!"), c.bang) << result;
      EXPECT_EQ(AnyLine(f.Lines(), [](const std::string& line) { return line == "first down"; }), c.firstDown);
    }
  }
}

// A gain's rolls that its yards settle are passed over, not left out: every
// gain either side of the bounds the big-gain and long-run rolls need takes
// the draws of the rest, short of the line to gain or just past it.
TEST(TackleLines, TheGainsRollsTakeTheirDrawsWhateverTheGain) {
  for (const int kind : {kPlayKindRun, kPlayKindPass}) {
    for (const bool justPast : {false, true}) {
      for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        int first = -1;
        for (const int yards : {2, 11, 12, 16, 17, 21, 22, 40}) {
          NarrationBuilderFixture f;
          Game& g = *f.game;
          g.result.PlayKind = kind;
          g.result.PassResult = kind == kPlayKindPass ? "C" : "";
          g.result.PlayYards = yards;
          g.situation.YardsToGo = justPast ? yards - 1 : 99;
          g.narrationDraws = LocalDraws(seed);
          DescribeTackleAndResult(g, f.env);
          const int taken = test::DrawsTaken(seed, g.narrationDraws);
          if (first < 0) first = taken;
          EXPECT_EQ(taken, first) << "kind " << kind << " just past " << justPast << " seed " << seed << " yards "
                                  << yards;
        }
      }
    }
  }
}

TEST(TackleLines, ATwoPointTryThatReachesTheGoalIsTwo) {
  NarrationBuilderFixture f;
  Game& g = *f.game;
  g.flow.ConversionKind = "TRYTWO";
  g.situation.BallSpot = 2;
  g.situation.YardsToGo = 2;
  g.result.PlayYards = 2;
  DescribeTackleAndResult(g, f.env);
  EXPECT_EQ(ResultLine(g), "that's two!");
}

TEST(TackleLines, AKneelEndsAfterTheWhistle) {
  NarrationBuilderFixture f;
  f.environment.program->setup.record.FieldOrientation = 1;
  f.game->offense.OffensivePlayCall = "QBKNEEL";
  f.game->result.PlayYards = -1;
  DescribeTackleAndResult(*f.game, f.env);
  EXPECT_EQ(f.game->narration.LineCount(), 1);
  EXPECT_EQ(f.game->narration.Line(1).effectSound, 8);
}

TEST(TackleLines, TheCarrierPushedOutIsToldWithTheSpot) {
  for (int seed = 1; seed <= 40; ++seed) {
    NarrationBuilderFixture f;
    Game& g = *f.game;
    g.result.PlayYards = 10;
    g.situation.BallSpot = 30;
    g.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    DescribeOutOfBoundsTackle(g, f.env);
    const std::vector<std::string> lines = f.Lines();
    EXPECT_TRUE(AnyLine(lines, [](const std::string& line) { return test::EndsWith(line, " 20"); }) ||
                AnyLine(lines, [](const std::string& line) { return line == "he stepped out of bounds"; }))
        << seed;
  }
}

TEST(TackleLines, TheGameChangesDoNotHangOnTheWords) {
  NarrationBuilderFixture f;
  f.game->situation.TouchdownFlag = true;
  f.game->situation.Tempo = 1;
  f.game->situation.BallSpot = 7;
  f.game->result.PlayYards = 7;
  f.game->result.FumbleState = "Y";
  test::ExpectSameFactsWhateverTheWords(
      *f.game, f.environment, DescribeTackleAndResult,
      [](const Game& g) { return std::make_tuple(g.result.FumbleState, g.situation.Tempo, g.result.PlayYards); }, 50);
}

}  // namespace
}  // namespace fb
