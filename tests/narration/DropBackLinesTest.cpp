// The passer's drop, the trick set-ups, the fake hand-off, the rush and the
// scramble: how many lines each writes, the subject of a drop told right
// after the passer was named, and the game draws the rush and the scramble
// take whatever the display settings.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/DropBackLines.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Building an environment costs more than a narration: the fixtures share
// one, and each sets the display settings it plays with.
GameEnvironment& DropBackLinesSharedEnvironment() {
  // The static is built on the first call and kept until the program ends. The setting is put back
  // to 0 on each call, so a fixture starts with the full telling even when the one before it
  // switched to the short one.
  static test::TestEnvironment environment;
  environment.Env().program.setup.record.ShortPlayByPlay = 0;
  return environment.Env();
}

struct DropBackFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  // This refers to the shared environment, so SetShort on one fixture changes the setting for any
  // other fixture alive at the time, and building a new fixture resets it.
  GameEnvironment& env = DropBackLinesSharedEnvironment();

  explicit DropBackFixture(std::uint64_t wordSeed = 1) {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        // The name is cut at its comma to leave the last name. Without a comma find returns npos,
        // and substr then keeps the full name.
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
    game->Side(1).roles.longSnapper = static_cast<std::uint8_t>(test::FixtureSlot("Vance"));
    // This seed drives the choice of words only. The game's own draws come from the generator that
    // SeedRandom sets, which lets a test vary one and hold the other.
    game->narrationDraws = LocalDraws(wordSeed);
    game->snap.Passer = test::FixtureSlot("Archer");
    game->offense.BallCarrier = test::FixtureSlot("Hale");
    game->offense.OffensivePlayCall = "MEDIUM";
    game->situation.BallSpot = 40;
    PlayCast& cast = game->narration.cast;
    cast.PasserName = "Archer";
    cast.SnapTakerName = "Archer";
    cast.FirstBackName = "Dunmore";
    cast.PunterName = "Umber";
    cast.KickerName = "Tully";
    cast.HolderName = "Bascom";
    cast.LongSnapperName = "Vance";
  }

  NarrationScript& Script() { return game->narration; }
  void SetShort(bool on) { env.program.setup.record.ShortPlayByPlay = on ? 1 : 0; }
};

// The expected count is 2: the line appended before the call and the single line of the drop.
// Whether that first line holds the passer's name decides between "he" and "Archer", and every
// call and route must keep to this for all thirty seeds.
TEST(DropBackLines, ANormalDropBackIsOneLineAndSaysHeAfterThePasserWasNamed) {
  struct Case {
    const char* call;
    const char* route;
    bool shotgun;
    bool rollout;
  };
  const std::vector<Case> cases = {
      {"SHORT", "SLANT", false, false}, {"SHORT", "QUICK", true, false}, {"MEDIUM", "FADE", false, false},
      {"LONG", "POST", false, false},   {"BOMB", "QUICK", false, false}, {"SCREEN", "", false, true},
  };
  for (const Case& c : cases) {
    for (const bool named : {false, true}) {
      for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        DropBackFixture f(seed);
        f.game->offense.OffensivePlayCall = c.call;
        f.game->offense.PassRoute = c.route;
        f.game->offense.ShotgunOption = c.shotgun;
        f.game->offense.RolloutOption = c.rollout;
        f.Script().Append(named ? "Archer" : "the snap");
        DescribeDropBack(*f.game, f.env);
        ASSERT_EQ(f.Script().LineCount(), 2) << c.call << " seed " << seed;
        EXPECT_EQ(f.game->marks.DropBackLine, 2);
        const std::string& line = f.Script().Text(2).str();
        EXPECT_FALSE(line.empty());
        // This works in both directions: the name must be missing when the line before gave it,
        // and present when it did not.
        EXPECT_EQ(line.find("Archer") == std::string::npos, named) << line;
        if (c.rollout) {
          EXPECT_EQ(line, named ? "he rolls outside" : "Archer sprints outside");
        }
      }
    }
  }
}

// The trick is taken from PlayCallAtSnap; OffensivePlayCall keeps the fixture's "MEDIUM"
// throughout. The first line is fixed for each trick, while the number of lines may vary with the
// seed between fewest and most. The 57 yards of the holder's fake are the ball spot of 40 with 17
// added.
TEST(DropBackLines, TrickSetUpsTellTheirOwnLines) {
  struct Case {
    const char* call;
    const char* first;
    int fewest;
    int most;
  };
  const std::vector<Case> cases = {
      {"FAKEPASS", "Umber back to punt", 3, 3},  {"FAKEPASS-HOLDER", "57 yard attempt for Tully", 4, 5},
      {"FLEAFLKR", "hand off to Dunmore", 2, 3}, {"RBPASS", "Archer fades back to pass", 5, 6},
      {"WRPASS", "hand off to Archer", 3, 3},    {"DOUBLEPASS", "Archer fades back to pass", 5, 5},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      DropBackFixture f(seed);
      f.game->drive.PlayCallAtSnap = c.call;
      DescribeDropBack(*f.game, f.env);
      const NarrationScript& s = f.Script();
      EXPECT_EQ(s.Text(1), c.first) << c.call;
      EXPECT_GE(s.LineCount(), c.fewest) << c.call;
      EXPECT_LE(s.LineCount(), c.most) << c.call;
    }
  }
}

TEST(DropBackLines, AFakeHandOffToldInFullNamesTheFirstBack) {
  int told = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    DropBackFixture f(seed);
    f.game->result.PassResult = "C";
    DescribeHandoffOrPlayAction(*f.game, f.env);
    const NarrationScript& s = f.Script();
    // A fake is told either in one line or in three. The count is asserted first because the
    // branches below read lines by number.
    ASSERT_TRUE(s.LineCount() == 1 || s.LineCount() == 3) << s.LineCount();
    if (s.LineCount() == 3) {
      ++told;
      EXPECT_NE(s.Text(1).find("Dunmore"), std::string::npos) << s.Text(1);
      EXPECT_EQ(s.Text(2), "Archer still has it");
      EXPECT_EQ(s.Text(3), "great play action!");
    } else {
      EXPECT_EQ(s.Text(1), "play action");
    }
  }
  // Without this the test could pass on sixty short tellings and never check the back's name.
  EXPECT_GT(told, 0);
}

// The game's draws the rush and the scramble take, and the hurrier named.
struct RushFacts {
  int hurrier = 0;
  // This is the value drawn right after the narration. Two runs from one seed agree on it when
  // they have taken the same number of draws, so it shows up an extra or a skipped draw that
  // changed nothing else.
  double nextGameDraw = 0;
  int lines = 0;

  // The comparison covers every field, lines included, which is why the test below evens out the
  // line counts before it compares.
  bool operator==(const RushFacts&) const = default;
};

// The two runs being compared get the same word seed and the same game seed. SeedRandom comes
// after the fixture is built, so nothing drawn while building can shift the game's sequence.
RushFacts Rush(std::uint64_t gameSeed, bool shortPlayByPlay, int scrambleYards) {
  DropBackFixture f(gameSeed * 31);
  f.SetShort(shortPlayByPlay);
  f.game->result.PasserHurried = true;
  f.game->marks.HurrierName = "Abbot";
  f.game->drive.PasserScrambleYards = scrambleYards;
  SeedRandom(gameSeed);
  DescribeCoverageAndRush(*f.game, f.env);
  DescribeScramble(*f.game, f.env);
  // The values in a braced list are evaluated from left to right, and the draw comes after both
  // descriptions have run.
  return {f.game->result.Hurrier, RandomReal(), f.Script().LineCount()};
}

TEST(DropBackLines, TheRushAndTheScrambleTakeTheSameGameDrawsWithTheShortPlayByPlay) {
  int namedChasers = 0;
  // The pair covers a play with no scramble and one with a scramble of 6 yards.
  for (const int yards : {0, 6}) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      const RushFacts told = Rush(seed, false, yards);
      RushFacts shortened = Rush(seed, true, yards);
      EXPECT_EQ(shortened.lines, 0);
      EXPECT_GE(told.lines, 2);
      // The line counts are meant to differ, so the full run's count is copied over. What remains
      // to be compared is the hurrier and the next draw.
      shortened.lines = told.lines;
      EXPECT_EQ(shortened, told) << "seed " << seed;
      if (told.hurrier != 0) ++namedChasers;
    }
  }
  // At least one run must name a hurrier; otherwise the comparison would only ever have matched
  // zeros.
  EXPECT_GT(namedChasers, 0);
}

}  // namespace
}  // namespace fb
