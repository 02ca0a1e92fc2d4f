// The kickoff's return: a stumble at the catch that settles the return and
// names the tackler credited, the yard lines called from deep, the end of
// the return, and the facts that stay the same whatever words tell them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "narration/KickoffReturnNarration.h"
#include "narration/NarrationBuilderFixture.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using test::AnyLine;
using test::EndsWith;
using test::NarrationBuilderFixture;

// A deep kickoff fielded at `spot` yards from the goal the returner attacks,
// returned `yards`.
void SetReturn(Game& g, int spot, int yards) {
  // The fixture starts out as a run, so the play kind and both fields holding the call have to be
  // replaced.
  g.result.PlayKind = kPlayKindKickoff;
  g.offense.OffensivePlayCall = "KICKDEEP";
  g.kickoff.KickCall = "KICKDEEP";
  // The returner's own yard line is 100 less the spot: 95 is his 5, and 80 yards from there end at
  // the other side's 15.
  g.situation.BallSpot = spot;
  g.result.PlayYards = yards;
  g.narration.cast.CarrierName = "Dunmore";
}

TEST(KickoffReturnNarration, AnOnsideKickKeptByTheReceiversHasNoReturn) {
  NarrationBuilderFixture f;
  SetReturn(*f.game, 60, 0);
  // Has to follow SetReturn, which writes a deep kick into this field.
  f.game->kickoff.KickCall = "KICKONSIDE";
  f.game->kickoff.OnsideRecovered = true;
  DescribeKickReturn(*f.game, f.env);
  // The one line is the hand-off the fixture opens with, so the narrator has added nothing.
  EXPECT_EQ(f.game->narration.LineCount(), 1);
}

// The fall replaces the 25 yards with the 2 drawn, so from the 90 he is down at 10 + 2, the 12.
// Both settings must settle the same yards; only the full one tells the touch.
TEST(KickoffReturnNarration, AReturnerWhoFallsIsTouchedDownByTheTacklerCredited) {
  for (const bool terse : {false, true}) {
    NarrationBuilderFixture f;
    SetReturn(*f.game, 90, 25);
    // A name in the cast that must not be spoken, since the tackler credited is read from the
    // snap.
    f.game->narration.cast.TacklerName = "Nobody";
    PlaySide& covering = f.game->Side(2);
    // Every slot gets a name because the test does not fix which one is credited.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) covering.lastNames[slot] = "Cover" + std::to_string(slot);
    f.environment.program->setup.record.ShortPlayByPlay = terse ? 1 : 0;
    // The step out's d10 of 6 and its shaky check; the fall's shaky check
    // (d2 of 1) and d300 of 1; then the yards, d3 of 2.
    const std::array<double, 7> draws = {0.5, 0.9, 0.9, 0.9, 0.0, 0.0, 0.5};
    {
      ScopedRandomScript script(draws);
      DescribeKickReturn(*f.game, f.env);
    }
    const Game& g = *f.game;
    EXPECT_EQ(g.result.PlayYards, 2);
    ASSERT_NE(g.result.Tackler, 0);
    const std::string tackler = g.snap.TacklerName;
    EXPECT_FALSE(tackler.empty());
    const std::vector<std::string> lines = f.Lines();
    const bool told = AnyLine(
        lines, [&](const std::string& line) { return line == "and " + tackler + " touches him down at the 12!"; });
    EXPECT_EQ(told, !terse);
    EXPECT_FALSE(AnyLine(lines, [](const std::string& line) { return line.find("Nobody") != std::string::npos; }));
  }
}

TEST(KickoffReturnNarration, ReturnsOfNoneAndOneYardEndInTheirOwnWords) {
  struct Case {
    int yards;
    std::string last;
  };
  for (const Case& c : std::vector<Case>{{0, "no return"}, {1, "return of 1"}}) {
    for (int seed = 1; seed <= 30; ++seed) {
      NarrationBuilderFixture f;
      SetReturn(*f.game, 70, c.yards);
      // One seed sets both generators, words here and game draws below, so the number printed on a
      // failure is enough to replay it.
      f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
      SeedRandom(static_cast<std::uint64_t>(seed));
      DescribeKickReturn(*f.game, f.env);
      const std::vector<std::string> lines = f.Lines();
      EXPECT_EQ(lines.back(), c.last) << seed;
    }
  }
}

TEST(KickoffReturnNarration, YardLinesFromDeepReadThirtyAndFortyInTheReturnersHalf) {
  // Counts the scripts that call a 40. Without it the check against 60 and 70 would pass even if
  // no yard line were ever told.
  int calledForty = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    NarrationBuilderFixture f;
    SetReturn(*f.game, 95, 80);
    f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    SeedRandom(static_cast<std::uint64_t>(seed));
    DescribeKickReturn(*f.game, f.env);
    const std::vector<std::string> lines = f.Lines();
    // Spots 70 and 60 are the returner's 30 and 40, so a line ending in either number would be
    // speaking the raw distance to the goal.
    EXPECT_FALSE(AnyLine(lines, [](const std::string& line) { return EndsWith(line, "70") || EndsWith(line, "60"); }));
    if (AnyLine(lines, [](const std::string& line) { return EndsWith(line, "40"); })) ++calledForty;
  }
  EXPECT_GT(calledForty, 0);
}

TEST(KickoffReturnNarration, AShortReturnCallsNoYardLines) {
  for (int seed = 1; seed <= 30; ++seed) {
    NarrationBuilderFixture f;
    SetReturn(*f.game, 95, 18);
    f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    SeedRandom(static_cast<std::uint64_t>(seed));
    DescribeKickReturn(*f.game, f.env);
    // Eighteen yards from his 5 end at the 23, far short of midfield, so neither the cut outside
    // nor the 50 may appear.
    EXPECT_EQ(f.game->marks.CutOutsideFlag, 0);
    EXPECT_FALSE(AnyLine(f.Lines(), [](const std::string& line) { return EndsWith(line, " 50"); }));
  }
}

TEST(KickoffReturnNarration, TheReturnsFactsDoNotHangOnTheWords) {
  NarrationBuilderFixture f;
  SetReturn(*f.game, 95, 45);
  f.game->kickoff.RunningCatch = 1;
  f.game->kickoff.KickToSideline = 1;
  f.game->kickoff.KickBounces = 1;
  // For each of 150 seeds the helper tells two copies of the game, one in full and one short with
  // another word seed, then compares this tuple and the next game draw. The tuple takes in facts
  // the narrator can rewrite, such as the yards after a fall. The environment is passed whole
  // because the helper switches the setting in it.
  test::ExpectSameFactsWhateverTheWords(*f.game, f.environment, DescribeKickReturn, [](const Game& g) {
    return std::make_tuple(g.result.PlayYards, g.result.Tackler, g.result.FumbleState, g.marks.CutOutsideFlag,
                           g.result.OutOfBounds);
  });
}

}  // namespace
}  // namespace fb
