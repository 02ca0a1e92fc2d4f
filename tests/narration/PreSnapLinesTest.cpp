// The situation before the snap: down and distance with the yard line, the
// score, the confused defence, and the hurry-up line of each play kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "narration/NarrationBuilderFixture.h"
#include "narration/PreSnapLines.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Keeps one game across many seeds: a test sets the situation once and calls `Tell` repeatedly.
// Only the script, the cast and the wording generator start afresh on each call, so anything else
// a test sets stays in force.
struct SituationFixture {
  test::TestEnvironment t;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  // The lines told for the situation under narration seed `seed`.
  std::vector<std::string> Tell(std::uint64_t seed) {
    // The script and the cast are cleared so that lines and the confused-defence flag of the last
    // seed do not carry over. The generator is then seeded anew, which makes the same seed repeat
    // the same telling.
    game->narration.Reset();
    game->narration.cast = PlayCast{};
    game->narrationDraws = LocalDraws(seed);
    DescribePrePlaySituation(*game, t.Env());
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
};

// `rfind` with position 0 can match only at the very start, so the text is not searched any
// further.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A roll the situation settles is passed over, not left out: every clock,
// either side of each bound the time remarks roll against, and every gain
// and pass depth take the draws of the rest, whatever is told (the
// confused defence's line draws its wording past them).
TEST(PreSnapLines, TheSituationsRollsTakeTheirDrawsWhateverTheFiguresSettle) {
  struct Figures {
    int clock;
    int gain;
    int kind;
    int depth;
  };
  std::vector<Figures> figures;
  for (const int clock : {0, 150, 239, 240, 299, 300, 499, 500, 599, 600, 699, 700, 799, 800, 900})
    figures.push_back({clock, 4, kPlayKindRun, 0});
  // The gains and depths below use a clock of 420, away from the clock pairs above, so a
  // difference found there comes from the gain or the depth.
  for (const int gain : {-3, 11, 12, 60}) figures.push_back({420, gain, kPlayKindRun, 0});
  for (const int depth : {30, 31}) figures.push_back({420, 4, kPlayKindPass, depth});
  for (int quarter = 1; quarter <= 5; ++quarter) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      // -1 means no count yet. The first set of figures, at clock 0, becomes the yardstick for the
      // others under the same quarter and seed.
      int first = -1;
      for (const Figures& x : figures) {
        SituationFixture f;
        GameSituation& s = f.game->situation;
        s.Quarter = quarter;
        s.ClockSeconds = x.clock;
        s.Tempo = 2;  // no huddle line's draw
        s.Score[1] = s.Score[2] = 7;
        s.Down = 1;
        s.YardsToGo = 10;
        s.BallSpot = 60;
        f.game->result.PlayYards = x.gain;
        f.game->result.PlayKind = x.kind;
        f.game->matchups.PassDepth = x.depth;
        f.Tell(seed);
        // A confused defence costs one draw more for its wording, and its flag is 1 exactly then.
        // Subtracting the flag evens this out: 9 draws with the flag at 1 compare equal to 8 with
        // it at 0.
        const int taken =
            test::DrawsTaken(seed, f.game->narrationDraws) - f.game->narration.cast.DefenseConfusedFlag;
        if (first < 0) first = taken;
        EXPECT_EQ(taken, first) << "quarter " << quarter << " seed " << seed << " clock " << x.clock << " gain "
                                << x.gain << " depth " << x.depth;
      }
    }
  }
}

TEST(PreSnapLines, DownAndDistanceReadTheDownTheGoalAndTheYardLine) {
  // `start` picks the down-and-distance line out of the telling, and `told` holds every form it
  // may take.
  struct Case {
    int down;
    int toGo;
    int spot;
    std::string start;
    std::set<std::string> told;
  };
  // At spot 3 with 3 to go the line to gain is the goal line, hence "goal" in place of a distance.
  // With 0 to go the distance is told as inches or a foot. Spot 70 is in the offence's own half
  // and reads as 100 - 70 = 30, while 40 and 3 read as they stand.
  const std::vector<Case> cases = {
      {1, 3, 3, "1st", {"1st and goal", "1st and goal at the 3", "1st and goal from the 3"}},
      {4,
       0,
       40,
       "4th",
       {"4th and inches", "4th and a foot", "4th and less than a foot", "4th and inches at the 40",
        "4th and inches from the 40", "4th and a foot at the 40", "4th and a foot from the 40",
        "4th and less than a foot at the 40", "4th and less than a foot from the 40"}},
      {2, 7, 70, "2nd", {"2nd and 7", "2nd and 7 at the 30", "2nd and 7 from the 30"}},
  };
  for (const Case& c : cases) {
    SituationFixture f;
    f.game->situation.Quarter = 1;
    f.game->situation.ClockSeconds = 900;
    f.game->situation.Down = c.down;
    f.game->situation.YardsToGo = c.toGo;
    f.game->situation.BallSpot = c.spot;
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      for (const std::string& line : f.Tell(seed)) {
        // The situation also tells other things, such as the score, and those lines are not judged
        // here.
        if (!StartsWith(line, c.start)) continue;
        EXPECT_TRUE(c.told.contains(line)) << line;
        seen.insert(line);
      }
    }
    // The goal-to-go case sees every form; the other cases at least three.
    EXPECT_GE(seen.size(), 3u) << c.start;
  }
}

TEST(PreSnapLines, ScorelessGameLaterReadsStillScoreless) {
  SituationFixture f;
  f.game->situation.Quarter = 3;
  f.game->situation.ClockSeconds = 30;
  std::set<std::string> scores;
  for (std::uint64_t seed = 1; seed <= 600; ++seed) {
    for (const std::string& line : f.Tell(seed)) {
      // The search word is found in both "no score" and "still scoreless", and would catch other
      // wordings with "score" in them too.
      if (line.find("score") != std::string::npos) scores.insert(line);
    }
  }
  // Equality of the sets works both ways: no other wording may turn up, and both of these must
  // appear somewhere in the 600 seeds.
  EXPECT_EQ(scores, (std::set<std::string>{"no score", "still scoreless"}));
}

TEST(PreSnapLines, OvertimeNeverTellsTheTimeLeft) {
  SituationFixture f;
  f.game->situation.Quarter = 5;
  // 65 seconds would read as 1:05, which is the text looked for below.
  f.game->situation.ClockSeconds = 65;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    for (const std::string& line : f.Tell(seed)) EXPECT_EQ(line.find("1:05"), std::string::npos) << line;
  }
}

TEST(PreSnapLines, ShortPlayByPlayTellsNothingAndLeavesTheDefenceCalm) {
  SituationFixture f;
  f.t.program->setup.record.ShortPlayByPlay = 1;
  // This call stays in force for both tellings below. With the same seed as well, the setting is
  // the only thing changed between them, so it alone accounts for the silence and the calm
  // defence.
  f.game->defense.DefensivePlayCall = "TIME-DEFENSE";
  EXPECT_TRUE(f.Tell(7).empty());
  EXPECT_EQ(f.game->narration.cast.DefenseConfusedFlag, 0);

  f.t.program->setup.record.ShortPlayByPlay = 0;
  const std::vector<std::string> lines = f.Tell(7);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(f.game->narration.cast.DefenseConfusedFlag, 1);
}

TEST(PreSnapLines, HurryUpLineByPlayKind) {
  struct Case {
    int kind;
    std::set<std::string> told;
  };
  // The kickoff's empty string is a real expectation: the opened line stays in the script but gets
  // no words.
  const std::vector<Case> cases = {
      {kPlayKindRun, {"Fixture City in a hurry up", "hurry up offense", "Fixture City hustling to the line"}},
      {kPlayKindPunt, {"Fixture City hurrying the punt team out"}},
      {kPlayKindFieldGoal, {"Fixture City hurrying the field goal team out"}},
      {kPlayKindKickoff, {""}},
  };
  for (const Case& c : cases) {
    SituationFixture f;
    f.game->result.PlayKind = c.kind;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      f.game->narration.Reset();
      f.game->narrationDraws = LocalDraws(seed);
      // The builder writes into a line already opened. The count must therefore stay at 2, which
      // shows it neither adds a line of its own nor joins its words to "before".
      f.game->narration.Append("before");
      f.game->narration.OpenLine();
      DescribeHurryUp(*f.game, f.t.Env());
      ASSERT_EQ(f.game->narration.LineCount(), 2);
      EXPECT_TRUE(c.told.contains(f.game->narration.Text(2).str())) << f.game->narration.Text(2).str();
      EXPECT_EQ(f.game->narration.Text(1), "before");
    }
  }
}

}  // namespace
}  // namespace fb
