// The end of a carry: where he went down, the facemask the tackle may draw,
// the slides, and the facts that stay the same whatever words tell them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "narration/EndOfPlay.h"
#include "narration/NarrationBuilderFixture.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using test::AnyLine;
using test::NarrationBuilderFixture;

// The spot may close the line with or without an exclamation mark. Matching at the end and not
// anywhere keeps "at the 2" from being satisfied by "at the 25".
bool EndsAtSpot(const std::string& line, const std::string& spot) {
  return test::EndsWith(line, spot) || test::EndsWith(line, spot + "!");
}

// The yards gained are taken from the ball spot, and a distance above 50 is turned into the
// offence's own yard line: 99 - 1 = 98 gives the 2, 30 - 5 = 25 stays the 25, 60 - 5 = 55 gives
// the 45, and 50 is the same from either side.
TEST(EndOfPlay, TheSpotIsTheYardLineOfEitherHalf) {
  struct Case {
    int ballSpot;
    int yards;
    std::string spot;
  };
  // A tackle at the offence's own 2 is 98 yards from the goal it attacks.
  const std::vector<Case> cases = {
      {99, 1, "at the 2"}, {30, 5, "at the 25"}, {60, 5, "at the 45"}, {50, 0, "at the 50"}};
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 30; ++seed) {
      NarrationBuilderFixture f;
      f.game->situation.BallSpot = c.ballSpot;
      f.game->result.PlayYards = c.yards;
      f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
      // The words and the game's draws have separate generators. Both are seeded, so a failure can
      // be repeated from the seed in its message.
      SeedRandom(static_cast<std::uint64_t>(seed));
      DescribeEndOfPlay(*f.game, f.env);
      const std::vector<std::string> lines = f.Lines();
      EXPECT_TRUE(AnyLine(lines, [&](const std::string& line) { return EndsAtSpot(line, c.spot); }))
          << c.spot << " seed " << seed;
      EXPECT_EQ(f.game->marks.TackleAlreadyTold, 1);
    }
  }
}

TEST(EndOfPlay, ASpotBehindTheGoalLineIsTheGoalLineOrTheEndZone) {
  for (int seed = 1; seed <= 40; ++seed) {
    NarrationBuilderFixture f;
    f.game->situation.BallSpot = 99;
    // A loss of 3 from 99 gives 102, which is past 100 and so behind the offence's own goal line,
    // where no yard line can be named.
    f.game->result.PlayYards = -3;
    f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    DescribeEndOfPlay(*f.game, f.env);
    const std::vector<std::string> lines = f.Lines();
    EXPECT_TRUE(AnyLine(lines, [](const std::string& line) {
      return line.find("at the goal line!") != std::string::npos || line.find("in the end zone!") != std::string::npos;
    })) << seed;
    // The search finds the text anywhere in the line, so it rules out the 10 to the 19 as well as
    // the 1.
    EXPECT_FALSE(AnyLine(lines, [](const std::string& line) { return line.find("at the 1") != std::string::npos; }));
  }
}

TEST(EndOfPlay, NothingIsToldOfAPlayThatScoredOrKnelt) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*set)(Game&);
  };
  const std::array<Case, 4> cases{{
      {"touchdown", [](Game& g) { g.situation.TouchdownFlag = true; }},
      {"kneel", [](Game& g) { g.offense.OffensivePlayCall = "QBKNEEL"; }},
      {"no tackler", [](Game& g) { g.result.Tackler = 0; }},
      {"two points",
       [](Game& g) {
         // The try starts at the 2 and gains 2, so it reaches the goal line: 2 - 2 = 0. It must be
         // recognised as good from these numbers, as this case does not set TouchdownFlag.
         g.flow.ConversionKind = "TRYTWO";
         g.result.PlayYards = 2;
         g.situation.BallSpot = 2;
       }},
  }};
  for (const Case& c : cases) {
    NarrationBuilderFixture f;
    f.game->result.PlayYards = 4;
    // The case runs after the default of 4 yards is set, so that it can replace it, as the
    // two-point try does.
    c.set(*f.game);
    DescribeEndOfPlay(*f.game, f.env);
    EXPECT_EQ(f.game->narration.LineCount(), 1) << c.what;
    // A count of one line does not settle it alone, since the slide further down also leaves one
    // line. The mark at 0 shows that no tackle was told.
    EXPECT_EQ(f.game->marks.TackleAlreadyTold, 0) << c.what;
  }
}

struct FacemaskCase {
  int rule;
  int season;
  double noFlagDraw;
  bool told;
  bool flagged;
};

// A first draw of 0.0 always hits the 1 in 200, so whether a facemask is told hangs on the rule
// and the season alone: rule 3 in 2015 tells it, rule 2 or the season 2009 does not. The second
// draw then settles the flag: 0.5 misses the 1 in 50 and the flag is thrown, 0.0 hits it and the
// foul goes unpunished.
TEST(EndOfPlay, AFacemaskIsToldOnlyUnderTheFiveOrFifteenRuleAfter2009) {
  // The game's draws: the facemask's 1 in 200, then its 1 in 50 to go
  // without a flag.
  const std::vector<FacemaskCase> cases = {
      {3, 2015, 0.5, true, true},
      {3, 2015, 0.0, true, false},
      {3, 2009, 0.5, false, false},
      {2, 2015, 0.5, false, false},
  };
  for (const FacemaskCase& c : cases) {
    for (int seed = 1; seed <= 20; ++seed) {
      NarrationBuilderFixture f;
      // The tally is set to 0 so that the check at the end counts this play's flag alone.
      f.env.tallies.FacemaskTally = 0;
      f.environment.rules.PenaltyRuleFacemask = static_cast<std::uint8_t>(c.rule);
      f.environment.rules.RulesYear = static_cast<std::int16_t>(c.season);
      f.game->result.PlayYards = 4;
      f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
      const std::array<double, 2> draws = {0.0, c.noFlagDraw};
      {
        // The inner block ends the scripted draws as soon as the play is told, before anything is
        // checked.
        ScopedRandomScript script(draws);
        DescribeEndOfPlay(*f.game, f.env);
      }
      const std::vector<std::string> lines = f.Lines();
      const bool told =
          AnyLine(lines, [](const std::string& line) { return line.find("by the facemask!") != std::string::npos; });
      EXPECT_EQ(told, c.told) << c.rule << " " << c.season << " seed " << seed;
      // FacemaskSeen holds the number of the script line that told the flagged foul, and 0 stands
      // for no flag. That is why it can be used to look the line up.
      const int flagLine = f.game->penalty.FacemaskSeen;
      EXPECT_EQ(flagLine > 0, c.flagged);
      if (flagLine > 0) {
        EXPECT_NE(f.game->narration.Text(flagLine).find("facemask"), std::string::npos);
      }
      // A foul told without a flag counts as missed. With no foul told, both the flag and the miss
      // stay at 0.
      EXPECT_EQ(f.game->penalty.FacemaskMissed, c.told && !c.flagged ? 1 : 0);
      EXPECT_EQ(f.env.tallies.FacemaskTally, c.flagged ? 1 : 0);
    }
  }
}

// With ReturnSafe set the tackle gives way to a single line. The seeds may choose among the three
// endings, but none of them may add a second line.
TEST(EndOfPlay, ASafeReturnerSlidesInsteadOfBeingTackled) {
  for (int seed = 1; seed <= 30; ++seed) {
    NarrationBuilderFixture f;
    f.game->result.PlayKind = kPlayKindPunt;
    f.game->offense.OffensivePlayCall = "PUNTRETURN";
    f.game->kick.ReturnSafe = 1;
    f.game->kick.KickReturnYards = 5;
    f.game->result.PlayYards = 5;
    f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    DescribeEndOfPlay(*f.game, f.env);
    ASSERT_EQ(f.game->narration.LineCount(), 1);
    const std::string& line = f.game->narration.Text(1).str();
    EXPECT_TRUE(line == "he slides down" || line == "he goes to the ground" || line == "he steps out of bounds")
        << line;
  }
}

TEST(EndOfPlay, OutOfBoundsAndTheFacemaskDoNotHangOnTheWords) {
  NarrationBuilderFixture f;
  f.environment.rules.PenaltyRuleFacemask = 3;
  f.environment.rules.RulesYear = 2015;
  f.game->marks.CutOutsideFlag = 1;
  f.game->result.PlayYards = 9;
  // The play is told with differing words and the tuple must come out equal each time.
  // FacemaskSeen is reduced to whether it is above 0, because the line number itself may move when
  // the words take more or fewer lines.
  test::ExpectSameFactsWhateverTheWords(*f.game, f.environment, DescribeEndOfPlay, [](const Game& g) {
    return std::make_tuple(g.result.OutOfBounds, g.penalty.FacemaskSeen > 0, g.penalty.FacemaskMissed,
                           g.marks.TackleAlreadyTold);
  });
}

}  // namespace
}  // namespace fb
