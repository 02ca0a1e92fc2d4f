// The moments around the throw: the sack's backwards run, its escape from
// the end zone and its one short line, the rollout that takes the pocket
// line's place, and the coverage remarks. Their words only; the game's
// draws are left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/PocketLines.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// A fresh fixture for each seed leaves the wording as the one thing that varies. The defaults are
// a sack of Archer by Abbot with the ball at spot 60; a test overrides what it needs before it
// runs a builder, because the builders read the game as they find it.
struct PocketFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment te;

  explicit PocketFixture(std::uint64_t seed = 1) {
    // The wording draws from a generator of its own, so a seed picks the words while the game's
    // generator can be scripted separately.
    game->narrationDraws = LocalDraws(seed);
    game->offense.OffensivePlayCall = "MEDIUM";
    game->result.PassResult = "K";
    game->marks.SackerName = "Abbot";
    game->narration.cast.PasserName = "Archer";
    game->narration.cast.CarrierName = "Ives";
    game->narration.cast.TacklerName = "Abbot";
    game->situation.BallSpot = 60;
    game->modes.InstantMode = true;
  }
  // Script lines count from 1 and the vector from 0, so `Text(2)` is `lines[1]`.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
  // Runs a builder with the game's generator scripted, and checks that it
  // took none of its draws.
  template <class Builder>
  void RunLeavingGameDraws(Builder builder) {
    // One scripted value is enough to catch a stray draw: the builder would use it up and leave 0
    // where 1 must remain. A failed `ASSERT` returns from this helper only, so the calling test
    // still goes on to its own checks.
    const std::vector<double> draws = {0.5};
    ScopedRandomScript script(draws);
    builder(*game, te.Env());
    ASSERT_EQ(script.Remaining(), 1U);
  }
};

TEST(Sack, ALongLossAlwaysRunsBackwardsBeforeTheSack) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    PocketFixture f(seed);
    f.game->result.PlayYards = -16;
    f.RunLeavingGameDraws(DescribeSack);
    const std::vector<std::string> lines = f.Lines();
    // Must hold before the indexing below, since the "going to his right" form also reads the
    // third line.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_TRUE(lines[0] == "scrambling backwards!" || lines[0] == "fading way back!" ||
                lines[0] == "being forced backwards!")
        << lines[0];
    EXPECT_TRUE(lines[1] == "this looks bad!" ||
                (lines[1] == "going to his right" && lines[2] == "now going to his left!"))
        << lines[1];
  }
}

TEST(Sack, AnEndZoneEscapeIsAnsweredByTheSpotOfTheSack) {
  // A null `answer` means the question must not be asked at all.
  struct Case {
    int ballSpot;
    int yards;
    const char* answer;
  };
  // The spot counts the yards to the goal being attacked, so at 95 there are 5 yards behind the
  // ball. A loss of 5 or 6 reaches 100 or 101, in the end zone: "nope!". A loss of 4 stops at 99:
  // "yes, barely!". Losses of 3 and 7, ending at 98 and 102, are too clear to be asked about.
  const std::vector<Case> cases = {
      {95, -5, "nope!"}, {95, -6, "nope!"}, {95, -4, "yes, barely!"}, {95, -3, nullptr}, {95, -7, nullptr}};
  for (const Case& c : cases) {
    // Counts the seeds that asked, as the question is only one of the possible wordings.
    int asked = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      PocketFixture f(seed);
      f.game->situation.BallSpot = c.ballSpot;
      f.game->result.PlayYards = c.yards;
      f.RunLeavingGameDraws(DescribeSack);
      const std::vector<std::string> lines = f.Lines();
      for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n] != "did he make it out of the end zone?") continue;
        ++asked;
        ASSERT_NE(c.answer, nullptr) << c.yards;
        // The question may not be the script's last line; its answer is read from the next one.
        ASSERT_LT(n + 1, lines.size());
        EXPECT_EQ(lines[n + 1], c.answer) << c.yards;
      }
    }
    // Without this a builder that never asked would pass, because the checks above run only on a
    // question.
    if (c.answer != nullptr) {
      EXPECT_GT(asked, 0) << c.yards;
    }
  }
}

TEST(Sack, ShortPlayByPlayTellsTheSackInOneLine) {
  PocketFixture f;
  f.te.Env().program.setup.record.ShortPlayByPlay = 1;
  // The long loss and the fumble are set on purpose: the full telling runs backwards on a long
  // loss and may tell a strip, so a single line shows that the short setting overrides both.
  f.game->result.PlayYards = -20;
  f.game->result.FumbleState = "Y";
  f.RunLeavingGameDraws(DescribeSack);
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"sacked by Abbot"}));
}

TEST(Sack, AStripIsMarkedForTheFumbleNarration) {
  int strips = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    PocketFixture f(seed);
    f.game->result.FumbleState = "Y";
    f.RunLeavingGameDraws(DescribeSack);
    // Not every wording tells a strip, so seeds without one are passed over and the final count
    // makes sure some seed had one.
    if (f.game->marks.StripSackTold == 0) continue;
    ++strips;
    const NarrationScript& s = f.game->narration;
    // The mark holds a line number counted from 1; 0 names no line and must not reach `Text`.
    ASSERT_GT(s.NarrationEventLine2, 0);
    EXPECT_NE(s.Text(s.NarrationEventLine2).find("Abbot"), std::string::npos);
  }
  EXPECT_GT(strips, 0);
}

TEST(PocketTime, TheRolloutTakesThePocketLinesPlace) {
  int rollouts = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    PocketFixture f(seed);
    Game& game = *f.game;
    const int quarterback = game.Offense().offenseLineups[1][6];
    game.snap.Passer = quarterback;
    // Taken by reference, so the figures land in the game's own statistics. 90 carries in 16 games
    // is between 5 and 6 a game, a passer who runs enough for the test to expect a rollout within
    // 60 seeds.
    PlayerStatLine& real = PlayerStats(game.Offense(), StatsKindCode::RealSeason, quarterback);
    real.rushingAttempts = 90;
    real.games = 16;
    game.narration.Append("Archer drops back");
    f.RunLeavingGameDraws(DescribePocketTime);
    const std::vector<std::string> lines = f.Lines();
    const std::string& last = lines.back();
    const std::vector<std::string> rolloutLines = {"is forced out of the pocket", "steps up and rolls outside",
                                                   "rolls out of the pocket", "rolls out to buy some time"};
    if (std::find(rolloutLines.begin(), rolloutLines.end(), last) != rolloutLines.end()) {
      ++rollouts;
      // The line before names the passer, so the rollout line does not.
      EXPECT_EQ(lines.size(), 2U) << last;
      EXPECT_EQ(last.find("Archer"), std::string::npos) << last;
    }
  }
  EXPECT_GT(rollouts, 0);
}

TEST(ReceiverOpen, CoverageRemarksByKind) {
  struct Case {
    int remark;
    std::vector<std::string> allowed;
  };
  // Kind 1 may go without a remark, but kind 3 must be told on every seed.
  const std::vector<Case> cases = {
      {1, {"open"}},
      {3, {"two guys on him", "he's double covered", "double covered", "triple covered!"}},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      PocketFixture f(seed);
      f.game->result.PassResult = "X";
      f.game->marks.pass.CoverageRemark = c.remark;
      f.game->situation.BallSpot = 70;
      f.RunLeavingGameDraws(DescribeReceiverOpen);
      // A flag left at 0 has to agree with the script: nothing told means no line was added, not
      // even an empty one.
      if (f.game->marks.pass.CoverageToldFlag == 0) {
        EXPECT_NE(c.remark, 3) << "double coverage is always remarked";
        EXPECT_EQ(f.game->narration.LineCount(), 0);
        continue;
      }
      ASSERT_EQ(f.game->narration.LineCount(), 1);
      const std::string line = f.game->narration.Text(1).str();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), line), c.allowed.end()) << line;
    }
  }
}

}  // namespace
}  // namespace fb
