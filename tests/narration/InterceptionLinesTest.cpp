// The interception and its return: the pick's spot clamped by the call and
// the bad-pass charge of a lucky pick, decided alike in every display
// setting, and the return's words: no return from the end zone, the pick six
// with its yard marks, and the marks a long script leaves room for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/InterceptionLines.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Checks the narrators of a pick and its return, DescribeInterception and
// DescribeInterceptionReturn, against facts set by hand on a fixture game. The fixture names the
// cast itself because the tests call the narrators directly, without the driver that would fill
// it. The tests change a few fields, run one or both narrators, then read back the script lines or
// the result fields. Two generators matter: ScopedRandomScript feeds the game's draws, which
// decide facts, while narrationDraws picks the words. Where both narrators run, the pick comes
// first.
struct PickFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment te;

  PickFixture() {
    game->offense.OffensivePlayCall = "MEDIUM";
    game->offense.PassRoute = "CURL";
    game->result.PassResult = "I";
    game->marks.DefenderName = "Moss";
    game->narration.cast.CarrierName = "Ives";
    game->narration.cast.PasserName = "Archer";
    // Yards to the goal the offence attacks, so the spot less the pick's depth is the
    // interceptor's own yard line: a pick 12 deep from here is at his 48.
    game->situation.BallSpot = 60;
    game->modes.InstantMode = true;
  }
  void ShortPlayByPlay(bool on) { te.Env().program.setup.record.ShortPlayByPlay = on ? 1 : 0; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
  bool Says(const std::string& text) const {
    for (const std::string& line : Lines())
      if (line == text) return true;
    return false;
  }
};

// The clamped depth is written back into the result, so it is a fact of the game and must come out
// the same where few words are told.
TEST(InterceptionReturn, ThePickSpotIsClampedByTheCallInEverySetting) {
  struct Case {
    std::string call;
    int depth;
    int clamped;
  };
  // LONG lifts 3 to 15 and BOMB lifts 10 to 30, while HAILMARY shows both ends, 10 going up to 35
  // and 80 down to 65. A depth already in range, like FLEAFLKR's 20, stays.
  const std::vector<Case> cases = {
      {"SCREEN", -7, -5}, {"SCREEN", 2, 2},     {"LONG", 3, 15},      {"FLEAFLKR", 20, 20}, {"BOMB", 10, 30},
      {"MEDIUM", 2, 5},   {"HAILMARY", 80, 65}, {"HAILMARY", 10, 35}, {"SHORT", 1, 3},      {"SHORT", 4, 4},
  };
  for (const Case& c : cases) {
    for (const bool shortPlay : {false, true}) {
      PickFixture f;
      f.ShortPlayByPlay(shortPlay);
      f.game->offense.OffensivePlayCall = c.call;
      f.game->result.InterceptionDepth = c.depth;
      f.game->result.InterceptionReturnYards = 4;
      // The short pass's raise draws from the game's generator: 3 here.
      const std::vector<double> draws = {test::RollOf(3, 3)};
      ScopedRandomScript script(draws);
      DescribeInterceptionReturn(*f.game, f.te.Env());
      EXPECT_EQ(f.game->result.InterceptionDepth, c.clamped) << c.call << " " << c.depth << " short " << shortPlay;
      // A SHORT pick under 3 yards uses up the scripted draw; the other rows, SHORT at 4 included,
      // must leave it. A needless draw here would shift every later draw of the game.
      EXPECT_EQ(script.Remaining(), c.call == "SHORT" && c.depth < 3 ? 0U : 1U) << c.call;
    }
  }
}

// A pick 10 deep from the 8 lies 2 yards behind the goal line. The seeds vary the phrase, and
// whichever is chosen must stand alone, with no return total after it.
TEST(InterceptionReturn, NoReturnFromTheEndZoneSaysOnlyThatLine) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    PickFixture f;
    f.game->narrationDraws = LocalDraws(seed);
    f.game->situation.BallSpot = 8;
    f.game->result.InterceptionDepth = 10;
    f.game->result.InterceptionReturnYards = 0;
    DescribeInterceptionReturn(*f.game, f.te.Env());
    ASSERT_EQ(f.game->narration.LineCount(), 1);
    const std::string line = f.game->narration.Text(1).str();
    EXPECT_TRUE(line == "he'll just slide to the ground" || line == "he won't return it" ||
                line == "he won't bring it out")
        << line;
  }
}

// From the 15 a pick 5 deep is at the interceptor's 10, and 90 yards from there reach the other
// goal line. The marks expected start at 30, climb to 50 and count down to 10.
TEST(InterceptionReturn, APickSixOfAShortOutCallsEveryMarkOverTwenty) {
  for (const std::string route : {"OUT", "QUICK", "FLAT"}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      PickFixture f;
      f.game->narrationDraws = LocalDraws(seed);
      f.game->offense.OffensivePlayCall = "SHORT";
      f.game->offense.PassRoute = route;
      f.game->situation.BallSpot = 15;
      f.game->situation.TouchdownFlag = true;
      f.game->situation.DefenseSide = 2;
      f.game->result.InterceptionDepth = 5;
      f.game->result.InterceptionReturnYards = 90;
      DescribeInterceptionReturn(*f.game, f.te.Env());

      const std::vector<std::string> lines = f.Lines();
      const std::vector<std::string> marks = {"30", "40", "50", "40", "30", "20", "10"};
      // Asks for at least 9 lines: one ahead of the seven marks, and the touchdown call behind
      // them. With too few lines the iterators below would start before the vector does.
      ASSERT_GE(lines.size(), marks.size() + 2);
      // Takes the seven lines just ahead of the last, so no other line may come between the marks
      // or between the 10 and the touchdown call.
      const std::vector<std::string> told(lines.end() - 1 - static_cast<long>(marks.size()), lines.end() - 1);
      EXPECT_EQ(told, marks) << route << " seed " << seed;
      EXPECT_EQ(lines.back(), "Touchdown Fixture City!");
      const NarrationScript& s = f.game->narration;
      // The event line and its sound must sit on the touchdown call itself, not on a mark before
      // it.
      EXPECT_EQ(s.NarrationEventLine1, s.LineCount());
      EXPECT_EQ(s.Line(s.LineCount()).effectSound, 60);
    }
  }
}

TEST(InterceptionReturn, ALongScriptLeavesRoomForTheLastMarksOnly) {
  // Pads the script with linesBefore lines, tells the return and gives back the marks in script
  // order. The padding ends in no number, so it is never counted as a mark.
  const auto marksTold = [](int linesBefore, std::uint64_t seed) {
    PickFixture f;
    f.game->narrationDraws = LocalDraws(seed);
    for (int n = 0; n < linesBefore; ++n) f.game->narration.Append("earlier");
    // The visitors intercept, so no home hero's name takes a mark's place.
    f.game->situation.OffenseSide = 2;
    f.game->situation.DefenseSide = 1;
    f.game->situation.BallSpot = 40;
    f.game->result.InterceptionDepth = 10;
    f.game->result.InterceptionReturnYards = 60;  // from the interceptor's 30 to the offence's 10
    DescribeInterceptionReturn(*f.game, f.te.Env());
    std::vector<std::string> marks;
    // Comparing the last two characters finds a mark at the end of a longer phrase as well as one
    // standing alone. The 10, where the return ends, is not looked for.
    for (const std::string& line : f.Lines())
      for (const std::string m : {"20", "30", "40", "50"})
        if (line.size() >= 2 && line.substr(line.size() - 2) == m) marks.push_back(m);
    return marks;
  };
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    EXPECT_EQ(marksTold(0, seed), (std::vector<std::string>{"40", "50", "40", "30", "20"})) << seed;
    // With 16 lines already told, the first four marks are given up and the 20, the last one
    // passed, is kept.
    EXPECT_EQ(marksTold(16, seed), (std::vector<std::string>{"20"})) << seed;
  }
}

TEST(Interception, ShortPlayByPlayTellsThePickAndTheReturnInOneLineEach) {
  PickFixture f;
  f.ShortPlayByPlay(true);
  f.game->result.InterceptionDepth = 12;
  f.game->result.InterceptionReturnYards = 17;
  DescribeInterception(*f.game, f.te.Env());
  DescribeInterceptionReturn(*f.game, f.te.Env());
  ASSERT_EQ(f.Lines(), (std::vector<std::string>{"intercepted by Moss", "return of 17"}));
  EXPECT_EQ(f.game->narration.Line(1).displayCode, 1);
  EXPECT_EQ(f.game->narration.Line(2).displayCode, 1);

  // With the touchdown flag set, the single word takes the place of the yardage line, so the 40
  // yards go untold.
  PickFixture scored;
  scored.ShortPlayByPlay(true);
  scored.game->situation.TouchdownFlag = true;
  scored.game->result.InterceptionReturnYards = 40;
  DescribeInterceptionReturn(*scored.game, scored.te.Env());
  EXPECT_EQ(scored.Lines(), (std::vector<std::string>{"Touchdown"}));
}

TEST(Interception, TheGameDrawsGiveTheSameChargeWithShortPlayByPlayOnAndOff) {
  // A passer who never throws picks is always unlucky; the jumped route and
  // the quick call are passed up, then the coin charges him a bad pass.
  const std::vector<double> lucky = {test::RollOf(99, 100), test::kHigh, test::kHigh, 0.5, test::RollOf(1, 2)};
  // Both settings must use up all five draws. One that skipped a check because its words are not
  // shown would leave a draw over and hand the coin the wrong number.
  for (const bool shortPlay : {false, true}) {
    PickFixture f;
    f.ShortPlayByPlay(shortPlay);
    f.game->result.InterceptionRatePct = 0;
    ScopedRandomScript script(lucky);
    DescribeInterception(*f.game, f.te.Env());
    EXPECT_EQ(script.Remaining(), 0U);
    EXPECT_TRUE(f.game->result.BadThrow) << "short " << shortPlay;
    if (!shortPlay) {
      EXPECT_EQ(f.game->narration.LineCount(), 3);
    }
  }

  // Many plays: the facts follow the game's draws alone, whatever is shown.
  for (int play = 0; play < 200; ++play) {
    // One list of draws is made for each play and replayed in both settings; drawing afresh inside
    // the loop below would compare two different games.
    std::vector<double> draws;
    LocalDraws source(static_cast<std::uint64_t>(play) + 11);
    for (int n = 0; n < 12; ++n) draws.push_back(source.Real());
    std::vector<std::pair<bool, int>> facts;
    std::vector<std::size_t> left;
    for (const bool shortPlay : {false, true}) {
      PickFixture f;
      f.ShortPlayByPlay(shortPlay);
      // The two word seeds always differ, 71 and 72 for play 10, so a fact that leaned on the
      // narration's draws could show up as a mismatch.
      f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(play) * 7 + (shortPlay ? 1 : 2));
      f.game->penalty.candidates.CoverManName = "Nash";
      // The remainders mix the cases: play 6 is a SHORT OUT at rate 2 and depth 1, which needs the
      // raise's draw, and play 7 a LONG CURL at rate 3 and depth 2, which does not.
      f.game->offense.OffensivePlayCall = play % 3 == 0 ? "SHORT" : "LONG";
      f.game->offense.PassRoute = play % 2 == 0 ? "OUT" : "CURL";
      f.game->result.InterceptionRatePct = play % 4;
      f.game->result.InterceptionDepth = play % 5;
      f.game->result.InterceptionReturnYards = play % 40;
      ScopedRandomScript script(draws);
      DescribeInterception(*f.game, f.te.Env());
      DescribeInterceptionReturn(*f.game, f.te.Env());
      facts.emplace_back(f.game->result.BadThrow, f.game->result.InterceptionDepth);
      // Counting the draws left catches a setting that takes more or fewer of them even when the
      // facts happen to agree.
      left.push_back(script.Remaining());
    }
    ASSERT_EQ(facts[0], facts[1]) << "play " << play;
    ASSERT_EQ(left[0], left[1]) << "play " << play;
  }
}

// Code 0 on the earlier line and 1 on the last show that the colours turn at the pick and leave
// what was told before alone. Only the pick is described here, so the last line is its own.
TEST(Interception, ThePickLinesTurnTheScriptToTheDefenceColours) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    PickFixture f;
    f.game->narrationDraws = LocalDraws(seed);
    f.game->narration.Append("Archer throws deep");
    f.game->result.InterceptionDepth = 12;
    f.game->result.InterceptionReturnYards = 6;
    f.game->result.InterceptionRatePct = 5;
    const std::vector<double> draws(8, test::kHigh);
    ScopedRandomScript script(draws);
    DescribeInterception(*f.game, f.te.Env());
    const NarrationScript& s = f.game->narration;
    ASSERT_GT(s.LineCount(), 1);
    EXPECT_EQ(s.Line(1).displayCode, 0);
    EXPECT_EQ(s.Line(s.LineCount()).displayCode, 1) << s.Text(s.LineCount());
    EXPECT_NE(s.Text(s.LineCount()).find('!'), std::string::npos) << s.Text(s.LineCount());
  }
}

}  // namespace
}  // namespace fb
