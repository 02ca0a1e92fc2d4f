// The phrases that tell a kick's flight.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/kicks/KickFlightPhrases.h"
#include "support/CountedDraws.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;
using Phrase = void (*)(Game&, GameEnvironment&);

// Runs the phrases that describe a kick in flight on a fresh game with scripted draws, then reads
// the narration back. The fixture opens the line with "Kick away, ", so a test can tell a phrase
// that continues the line from one that starts another. Say rebuilds the environment around a
// counting draw source and returns the draws taken, and Line reads the first line. Kickoff values
// must be set on the game before Say is called.
struct PhraseFixture {
  PhraseFixture() { game->narration.Append("Kick away, "); }

  // Runs the phrase on `script`; returns the draws it took.
  std::size_t Say(Phrase phrase, std::vector<double> script) {
    // Past the end of the script draws go on at 0.5 and still count, so a phrase that takes too
    // many fails on the count.
    test::CountedDraws draws(std::move(script), 0.5);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    phrase(*game, env);
    return draws.Taken();
  }

  std::string Line() const { return game->narration.Text(1).str(); }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST(KickFlightPhrases, EachPhraseTakesOneDrawAndGoesOnTheCurrentLine) {
  struct Case {
    Phrase phrase;
    int draw;
    const char* text;
  };
  const Case cases[] = {
      {AddLineDriveKickPhrase, 3, "low line drive kick"}, {AddLineDriveKickPhrase, 4, "low liner"},
      {AddLineDriveKickPhrase, 5, "line drive kick"},     {AddSidelineKickPhrase, 2, "towards the sideline"},
      {AddSidelineKickPhrase, 4, "near the sideline"},    {AddSidelineKickPhrase, 10, "heading towards the sideline"},
  };
  for (const Case& c : cases) {
    PhraseFixture f;
    EXPECT_EQ(f.Say(c.phrase, {RollOf(c.draw, 10)}), 1U) << c.text;
    EXPECT_EQ(f.Line(), std::string("Kick away, ") + c.text);
    EXPECT_EQ(f.game->narration.LineCount(), 1);
  }
}

TEST(KickFlightPhrases, BounceIsNeverNamedInsideTheFiveYardLine) {
  // The kick comes down at the receiving team's goal line (35 + 65 = 100).
  struct Case {
    int backDraw;  // of 15
    std::vector<double> more;
    const char* yardLine;
    std::size_t draws;
  };
  // The spot is 100 less the first draw: 6 gives 94, told as the 6. A draw of 5 gives 95, so
  // another draw replaces it, and 90 + 1 = 91 is told as the 9. The last draw counted in these
  // rows is the unscripted 0.5.
  const Case cases[] = {
      {6, {}, "6", 2},
      {15, {}, "15", 2},
      // 95 and more: 90 + a draw of 5.
      {5, {RollOf(1, 5)}, "9", 3},
      {1, {RollOf(5, 5)}, "5", 3},
  };
  for (const Case& c : cases) {
    PhraseFixture f;
    f.game->kickoff.KickSpot = 35;
    f.game->kickoff.KickoffDistance = 65;
    std::vector<double> script{RollOf(c.backDraw, 15)};
    script.insert(script.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(f.Say(AddKickBouncePhrase, script), c.draws) << c.yardLine;
    EXPECT_EQ(f.Line(), std::string("Kick away, it bounces at the ") + c.yardLine);
    EXPECT_EQ(f.game->kickoff.BounceYardText, c.yardLine);
  }
}

TEST(KickFlightPhrases, PhraseStartsTheFirstLineOfAnEmptyScript) {
  PhraseFixture f;
  // Clears the opening the fixture wrote, so the phrase has no line to continue.
  f.game->narration.Reset();
  f.Say(AddSidelineKickPhrase, {RollOf(1, 10)});
  EXPECT_EQ(f.game->narration.LineCount(), 1);
  EXPECT_EQ(f.Line(), "towards the sideline");
}

}  // namespace
}  // namespace fb
