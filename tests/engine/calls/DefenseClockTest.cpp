// Whether a computer defence calls time after a play while the clock runs.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Game.h"
#include "engine/calls/DefenseClock.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Side 1 has the ball, side 2 defends; the clock runs with 10 seconds of
// runoff at most before the next snap.
struct ClockCase {
  // Shown when a check fails. "Ahead by" in these names is the offence's lead: 14 to 7 is ahead by
  // 7.
  const char* name;
  int quarter;
  int clock;
  int offenseScore;
  int defenseScore;
  int down;
  int toGo;
  int ballSpot;
  int timeouts;
  // The defence's own wish, already standing when the decision is made; the answer can keep it or
  // drop it.
  bool wishBefore;
  bool offenseStops;
  int twoPoint;
  bool injury;
  bool wanted;
};

// Builds a fresh game for each case, so no wish or score carries over to the next. It checks the
// margin on the way and returns only the wish.
bool Decide(const ClockCase& c) {
  auto game = test::MakeFixtureGame();
  Game& g = *game;
  GameSituation& s = g.situation;
  s.Quarter = c.quarter;
  s.ClockSeconds = c.clock;
  s.ClockStopped = false;
  s.Tempo = 0;
  // Entry 0 goes with the tempo of 0 set above. A clock of 65 can thus run down to 55, which is
  // what puts that case under a minute.
  g.clock.RunoffHighBound[0] = 10;
  s.Score[1] = c.offenseScore;
  s.Score[2] = c.defenseScore;
  s.Down = c.down;
  s.YardsToGo = c.toGo;
  s.BallSpot = c.ballSpot;
  s.TimeoutsLeft[2] = c.timeouts;
  g.defense.ClockStopWanted[2] = c.wishBefore;
  g.defense.ClockStopWanted[1] = c.offenseStops;
  // Before the fourth quarter the quarter's clock is not the time left in the game, so a fixed 901
  // stands in for it whatever the case's clock says.
  g.flow.CoachSituation.SecondsLeftInGame = c.quarter > 3 ? c.clock : 901;
  g.statMarks.InjuryTimeoutCharged = c.injury ? 1 : 0;
  LeagueRulesRecord rules;
  rules.TwoPointConversions = static_cast<std::uint8_t>(c.twoPoint);
  const DefenseClockAnswer answer = DecideDefenseClockStrategy(g, rules);
  // The margin is the offence's score less the defence's, so 7 to 14 in overtime gives -7. It must
  // be right even where no timeout is wanted.
  EXPECT_EQ(answer.scoreMargin, c.offenseScore - c.defenseScore) << c.name;
  return answer.clockStopWanted;
}

TEST(DefenseClock, ReasonsForAndAgainstATimeout) {
  // Most rows change little from a neighbour, so a failure points at one reason. At 115 seconds
  // two timeouts give a wish and one does not; a lead of 22 to 7 gives one only once two-point
  // tries are allowed.
  const std::vector<ClockCase> cases = {
      {"ahead by 7 with 1:25 left", 4, 85, 14, 7, 1, 10, 70, 1, false, false, 0, false, true},
      {"the offence stops the clock itself", 4, 85, 14, 7, 1, 10, 70, 1, false, true, 0, false, false},
      {"two timeouts and under two minutes", 4, 115, 14, 7, 1, 10, 70, 2, false, false, 0, false, true},
      {"one timeout and under two minutes", 4, 115, 14, 7, 1, 10, 70, 1, false, false, 0, false, false},
      {"no timeout left", 4, 85, 14, 7, 1, 10, 70, 0, false, false, 0, false, false},
      {"ahead by 15 without two-point tries", 4, 85, 22, 7, 1, 10, 70, 1, false, false, 0, false, false},
      {"ahead by 15 with them", 4, 85, 22, 7, 1, 10, 70, 1, false, false, 1, false, true},
      {"an earlier wish stays by 15 at 2:00", 4, 120, 22, 7, 1, 10, 70, 1, true, false, 0, false, true},
      {"but not under a minute after runoff", 4, 65, 22, 7, 1, 10, 70, 1, true, false, 0, false, false},
      {"the defence ahead in overtime", 5, 300, 7, 14, 3, 8, 65, 2, true, false, 0, false, false},
      {"an injury stopped the clock", 4, 85, 14, 7, 1, 10, 70, 1, true, false, 0, true, false},
      {"second quarter, a likely punt", 2, 140, 0, 0, 3, 8, 65, 1, false, false, 0, false, true},
      {"second quarter, fourth and 3 late", 2, 35, 0, 0, 4, 3, 60, 1, false, false, 0, false, true},
      {"second quarter, third and 4", 2, 140, 0, 0, 3, 4, 65, 1, false, false, 0, false, false},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(Decide(c), c.wanted) << c.name;
}

// Uses the score, clock and single timeout of the table's first case, where a timeout is wanted,
// so only the request can hold the wish back.
TEST(DefenseClock, ApplyingWritesTheWishAndItsCopyButACpuRequestChangesNothing) {
  for (const bool cpuRequest : {false, true}) {
    auto game = test::MakeFixtureGame();
    test::TestEnvironment environment;
    Game& g = *game;
    g.situation.Quarter = 4;
    g.situation.ClockSeconds = 85;
    g.situation.Score[1] = 14;
    g.situation.Score[2] = 7;
    g.situation.TimeoutsLeft[2] = 1;
    g.flow.CoachSituation.SecondsLeftInGame = 85;
    // Starts away from the true margin of 14 - 7 = 7, so the last check can tell a written margin
    // from an untouched one.
    g.flow.CoachSituation.ScoreMargin = 0;
    g.offense.ComputerCallRequested = cpuRequest ? 1 : 0;
    ApplyDefenseClockStrategy(g, environment.Env());
    EXPECT_EQ(g.defense.ClockStopWanted[2], !cpuRequest);
    EXPECT_EQ(g.snap.DefenseTimeoutWanted, !cpuRequest);
    EXPECT_EQ(g.flow.CoachSituation.ScoreMargin, cpuRequest ? 0 : 7);
  }
}

}  // namespace
}  // namespace fb
