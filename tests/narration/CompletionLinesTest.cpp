// The catch and the run after it: the great-catch line, the announced catch
// that a hit turns into a drop, the cut to the sideline, and the facts the
// builders decide whatever the play-by-play setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "narration/CompletionLines.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/PassStory.h"

namespace fb {
namespace {

using test::kHigh;
using test::PassStory;
using test::RollOf;
using test::Script;

TEST(CompletionLines, AGreatCatchLineAlwaysEndsInAnExclamation) {
  struct Case {
    std::string style;
    int named;
    int spotTold;
    std::string ending;
  };
  const std::vector<Case> cases = {
      {"DIVE", 0, 1, "!!"},          // a diving line already ends in "!"
      {"LEAP", 0, 0, "at the 30!"},  // the catch spot goes before the "!"
      {"GREAT", 1, 1, "catch!"},     // "great catch" or "amazing catch"
      {"DIVE", 1, 0, "at the 30!"},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      PassStory s;
      s.G().narrationDraws = LocalDraws(seed);
      s.G().marks.pass.CatchStyle = c.style;
      s.G().marks.pass.ReceiverNamedFlag = c.named;
      s.G().marks.pass.YardLineToldFlag = c.spotTold;
      s.G().marks.pass.CatchSpotPhrase = " at the 30";
      DescribeGreatCatch(s.G(), s.Env());
      const std::string line = s.LastLine();
      ASSERT_TRUE(line.ends_with(c.ending)) << c.style << " seed " << seed << ": " << line;
      EXPECT_EQ(s.G().marks.pass.YardLineToldFlag, 1);
    }
  }
}

TEST(CompletionLines, TheDiveOrLeapToldIsTheCatchStyleTheReviewReads) {
  for (const std::string style : {"DIVE", "LEAP"}) {
    for (const bool shortPlay : {false, true}) {
      PassStory s;
      s.SetShort(shortPlay);
      s.G().marks.pass.CatchStyle = style;
      DescribeReachForBall(s.G(), s.Env());
      EXPECT_EQ(s.G().marks.DivingCatch, style == "DIVE" ? 1 : 0);
      EXPECT_EQ(s.G().marks.LeapingCatch, style == "LEAP" ? 1 : 0);
      EXPECT_EQ(s.G().marks.pass.ReceiverNamedFlag, 1);
      EXPECT_EQ(s.G().narration.LineCount(), shortPlay ? 0 : 1);
    }
  }
}

TEST(CompletionLines, ACatchCalledThenKnockedLooseCountsAsADrop) {
  struct Case {
    std::string result;
    double missedDraw;  // the third announcement draw: 20 in 100 on an incompletion
    bool dropped;
  };
  const std::vector<Case> cases = {
      {"X", RollOf(20, 100), true},
      {"X", RollOf(21, 100), false},
      {"C", RollOf(1, 100), false},
  };
  for (const Case& c : cases) {
    PassStory s;
    s.G().result.PassResult = c.result;
    s.G().result.PlayYards = c.result == "C" ? 12 : 0;
    s.G().matchups.PassDepth = 8;
    const std::vector<double> draws = Script({kHigh, kHigh, c.missedDraw});
    ScopedRandomScript script(draws);
    DescribeCatchAndHit(s.G(), s.Env());
    EXPECT_EQ(s.G().result.PassDropped, c.dropped) << c.result;
    EXPECT_EQ(s.G().marks.pass.ReceiverHitTold, 1);
    EXPECT_EQ(s.G().marks.pass.ReceiverHitFlag, 1);
    if (c.dropped) {
      const std::string first = s.G().narration.Text(1).str();
      EXPECT_TRUE(first == "caught by Hale" || first == "complete to Hale") << first;
    }
  }
}

// A long catch and run past every yard-line mark; the cut to the sideline
// at the first mark is the draw of 1 in 10 after its room draw.
TEST(CompletionLines, TheCutOutsideIsDecidedWithOrWithoutTheWords) {
  struct Case {
    std::string route;
    double cutDraw;
    int cut;
  };
  const std::vector<Case> cases = {
      {"CROSS", RollOf(1, 10), 1},
      {"CROSS", RollOf(2, 10), 0},
      {"OUT", RollOf(1, 10), 0},
  };
  for (const Case& c : cases) {
    for (const bool shortPlay : {false, true}) {
      PassStory s;
      s.SetShort(shortPlay);
      Game& g = s.G();
      g.offense.PassRoute = c.route;
      g.situation.BallSpot = 80;
      g.result.PlayYards = 75;
      g.result.PassResult = "C";
      g.matchups.PassDepth = 5;
      // Gate, call, room, missed tackle (two), then the first mark: reached,
      // its line, the cut's room and the cut.
      const std::vector<double> draws =
          Script({kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(1, 10), kHigh, c.cutDraw});
      ScopedRandomScript script(draws);
      DescribeAfterCatchMove(g, s.Env());
      EXPECT_EQ(g.marks.CutOutsideFlag, c.cut) << c.route << " short " << shortPlay;
      EXPECT_EQ(g.marks.MissedTackleCount, 0);
      if (!shortPlay) {
        int markLines = 0;
        for (const std::string& line : s.Lines()) {
          for (const char* mark : {"40", "50", "30", "20", "10"}) {
            if (line.ends_with(mark)) ++markLines;
          }
        }
        EXPECT_LE(markLines, 6);
        EXPECT_GE(markLines, 1);
      }
    }
  }
}

// The same game draws give the same facts with the short play-by-play on
// and off, and leave the game's generator at the same place.
TEST(CompletionLines, TheSettingChangesTheWordsOnly) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    struct Facts {
      bool dropped;
      int firstDown;
      int cut;
      int missed;
      int dive;
      int leap;
      int named;
      double next;
      bool operator==(const Facts&) const = default;
    };
    std::vector<Facts> facts;
    std::vector<int> lineCounts;
    for (const bool shortPlay : {false, true}) {
      PassStory s;
      s.SetShort(shortPlay);
      Game& g = s.G();
      LocalDraws setup(seed);
      g.narrationDraws = LocalDraws(seed * 31 + (shortPlay ? 1 : 0));
      const char* styles[] = {"GREAT", "LEAP", "DIVE"};
      const char* calls[] = {"SHORT", "MEDIUM", "LONG", "SCREEN", "BOMB"};
      const char* routes[] = {"CROSS", "OUT", "HITCH", "FLAT", "SLANT"};
      g.marks.pass.CatchStyle = styles[setup.Roll(3) - 1];
      g.offense.OffensivePlayCall = calls[setup.Roll(5) - 1];
      g.offense.PassRoute = routes[setup.Roll(5) - 1];
      g.situation.BallSpot = 20 + setup.Roll(79);
      g.matchups.PassDepth = setup.Roll(20);
      g.result.PlayYards = g.matchups.PassDepth + setup.Roll(static_cast<std::int16_t>(g.situation.BallSpot)) - 1;
      g.result.PassResult = "C";
      g.marks.pass.DifficultCatchFlag = setup.Roll(2) - 1;
      g.marks.pass.ReceiverHitFlag = setup.Roll(3) == 1 ? 1 : 0;
      g.marks.pass.ReceiverNamedFlag = setup.Roll(2) - 1;
      SeedRandom(seed);
      if (g.marks.pass.DifficultCatchFlag == 1) {
        DescribeReachForBall(g, s.Env());
        DescribeGreatCatch(g, s.Env());
      } else {
        DescribeCompletion(g, s.Env());
      }
      if (g.marks.pass.ReceiverHitFlag == 1 && g.marks.pass.ReceiverHitTold == 0) DescribeCatchAndHit(g, s.Env());
      DescribeAfterCatchMove(g, s.Env());
      facts.push_back({g.result.PassDropped, g.marks.FirstDownTold, g.marks.CutOutsideFlag, g.marks.MissedTackleCount,
                       g.marks.DivingCatch, g.marks.LeapingCatch, g.marks.pass.ReceiverNamedFlag, RandomReal()});
      lineCounts.push_back(g.narration.LineCount());
    }
    ASSERT_EQ(facts[0], facts[1]) << "seed " << seed;
    ASSERT_GE(lineCounts[0], lineCounts[1]) << "seed " << seed;
  }
}

}  // namespace
}  // namespace fb
