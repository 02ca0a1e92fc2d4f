// The kickoff's lines as the draws pick them.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/Game.h"
#include "engine/kicks/KickoffNarration.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// Fixes the random draws and compares the kickoff's lines and spoken sentence with their exact
// wording. The fixture supplies the kicker's and returner's names, and each test adds the spot,
// yards or flags its sentence depends on. A ScopedRandomScript must be alive while the narration
// runs, because the draws reach the code through the program's generator and not through an
// argument. Line numbers start at 1.
struct NarrationFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  NarrationFixture() {
    game->narration.cast.KickerName = "Lund";
    game->marks.ReturnerName = "Okafor";
  }

  std::string Line(int line) const { return game->narration.Text(static_cast<std::size_t>(line)).str(); }
};

TEST(KickoffNarration, AKickFieldedInTheEndZoneIsToldWithItsDepth) {
  struct Case {
    int ballSpot;
    int pick;
    const char* line;
  };
  // Depth is the ball's spot less 100, so 104 is 4 yards deep and 101 takes the singular "yard".
  // Picks 4 and 5 sit on either side of the change of wording.
  const std::array cases = {
      Case{101, 5, "taken by Okafor 1 yard deep"},
      Case{101, 1, "it's Okafor 1 yard deep"},
      Case{104, 10, "taken by Okafor 4 yards deep"},
      Case{104, 4, "it's Okafor 4 yards deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    NarrationFixture f;
    f.game->situation.BallSpot = c.ballSpot;
    f.game->result.PlayYards = 30;
    // The line, then no bounce: neither one-in-a-hundred nor one-in-fifty.
    const std::array<double, 4> draws = {RollOf(c.pick, 10), test::kHigh, test::kHigh, test::kHigh};
    ScopedRandomScript script(draws);
    NarrateEndZoneFielding(*f.game, f.environment.Env());
    // An unused draw would mean a roll was skipped, even if the line came out right.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(NarrationLineCount(*f.game), 1);
    EXPECT_EQ(f.Line(1), c.line);
  }
}

TEST(KickoffNarration, TheSpokenSentenceNamesTheKickerAndTheReturner) {
  NarrationFixture f;
  f.game->situation.TouchdownFlag = true;
  WriteKickoffSpokenResult(*f.game, f.environment.Env(), KickoffEnding::Touchdown);
  EXPECT_EQ(f.game->marks.SpokenResult, "the kick from Lund is returned for a touchdown by Okafor");

  // The same game is used again, so the flag from the touchdown sentence has to be cleared first.
  f.game->situation.TouchdownFlag = false;
  f.game->result.PlayYards = 23;
  f.game->result.Tackler = 4;
  f.game->snap.TacklerName = "Birch";
  const std::array<double, 1> draws = {RollOf(3, 10)};
  ScopedRandomScript script(draws);
  WriteKickoffSpokenResult(*f.game, f.environment.Env(), KickoffEnding::Returned);
  // The double space and the space before the comma belong to the expected text, as the comparison
  // is exact.
  EXPECT_EQ(f.game->marks.SpokenResult, "the kick from Lund is returned  23 yards by Okafor , Birch on the stop");
}

TEST(KickoffNarration, TheDotsBeforeADeepKickAreWrittenWhateverTheDisplay) {
  for (const bool shortPlayByPlay : {false, true}) {
    NarrationFixture f;
    f.environment.program->setup.record.ShortPlayByPlay = shortPlayByPlay ? 1 : 0;
    const std::array<double, 1> draws = {RollOf(5, 10)};
    ScopedRandomScript script(draws);
    NarrateBeforeKick(*f.game, f.environment.Env(), "KICKDEEP", false);
    EXPECT_EQ(NarrationLineCount(*f.game), 2);
    EXPECT_EQ(f.Line(1), "Lund boots it");
    EXPECT_EQ(f.Line(2), "..");
  }
}

}  // namespace
}  // namespace fb
