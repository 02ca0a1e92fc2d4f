/*
 * Checks how UpdateDownAndDistance turns a finished play into the next ball spot, down, distance
 * and possession. A test writes the situation and the play's result straight into the Game held by
 * ChainsFixture, then calls Run, which does the one update. Most plays are rows of a table fed to
 * a single parameterised test; the separate tests after it cover the drive chart, the statistics,
 * repeated updates and stopped plays. BallSpot counts the yards to the goal line under attack, so
 * a gain lowers it and a change of possession turns it into 100 minus itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameEnvironment.h"
#include "engine/clock/DownAndDistance.h"
#include "engine/stats/GameRecords.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Side 1 has the ball in a pro league of today, second quarter, both sides
// coached by the computer and nobody watching.
struct ChainsFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  ChainsFixture() {
    environment.rules.RulesYear = 2017;
    environment.rules.LeagueLevel = "P";
    GameSituation& s = game->situation;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    game->modes.InstantMode = true;
  }

  void Run() { UpdateDownAndDistance(*game, environment.Env()); }
};

// One row of the table: setUp shapes a fresh fixture, and the numbers and flags are what the
// situation must read after one update. Side 1 starts with the ball, so an offenseSide of 2 means
// possession changed.
struct ChainsCase {
  std::string name;
  std::function<void(ChainsFixture&)> setUp;
  int ballSpot;
  int down;
  int yardsToGo;
  int offenseSide;
  bool firstDown;
  bool touchdown = false;
};

void Situation(ChainsFixture& f, int spot, int down, int toGo) {
  f.game->situation.BallSpot = spot;
  f.game->situation.Down = down;
  f.game->situation.YardsToGo = toGo;
}

void Rush(ChainsFixture& f, int yards) {
  f.game->result.PlayKind = kPlayKindRun;
  f.game->result.PlayYards = yards;
}

void Pass(ChainsFixture& f, const char* result, int yards) {
  f.game->result.PlayKind = kPlayKindPass;
  f.game->result.PassResult = result;
  f.game->result.PlayYards = yards;
}

// The spot of an interception comes from its depth, not from PlayYards, which stays 0. From 40
// yards out, a depth of 20 puts the catch 20 from the goal line; the other side then has 80 to go,
// and a return of 15 leaves 65.
void Intercepted(ChainsFixture& f, int depth, int returnYards) {
  Pass(f, "I", 0);
  f.game->result.InterceptionDepth = depth;
  f.game->result.InterceptionReturnYards = returnYards;
}

class DownAndDistancePlayTest : public ::testing::TestWithParam<ChainsCase> {};

TEST_P(DownAndDistancePlayTest, MovesTheBallAndTheChains) {
  const ChainsCase& c = GetParam();
  ChainsFixture f;
  c.setUp(f);
  f.Run();
  const GameSituation& s = f.game->situation;
  EXPECT_EQ(s.BallSpot, c.ballSpot);
  EXPECT_EQ(s.Down, c.down);
  EXPECT_EQ(s.YardsToGo, c.yardsToGo);
  EXPECT_EQ(s.OffenseSide, c.offenseSide);
  EXPECT_EQ(s.DefenseSide, 3 - c.offenseSide);
  EXPECT_EQ(s.FirstDownFlag, c.firstDown);
  EXPECT_EQ(s.TouchdownFlag, c.touchdown);
}

const ChainsCase kChainsCases[] = {
    ChainsCase{"LossOnThirdAndTwo",
               [](ChainsFixture& f) {
                 Situation(f, 30, 3, 2);
                 Rush(f, -4);
               },
               34, 4, 6, 1, false},
    ChainsCase{"InterceptionReturned",
               [](ChainsFixture& f) {
                 Situation(f, 40, 2, 10);
                 Intercepted(f, 20, 15);
               },
               65, 1, 10, 2, false},
    ChainsCase{"InterceptionInTheEndZoneIsATouchback",
               [](ChainsFixture& f) {
                 // Twenty yards deep from the 15 is five yards past the goal line, so without a
                 // return side 2 starts from its own 20, with 80 to go.
                 Situation(f, 15, 2, 10);
                 Intercepted(f, 20, 0);
               },
               80, 1, 10, 2, false},
    ChainsCase{"TurnoverOnDowns",
               [](ChainsFixture& f) {
                 // The run ends 33 yards out, three short of the line to gain, which the other
                 // side sees as 100 - 33 = 67.
                 Situation(f, 35, 4, 5);
                 Rush(f, 2);
               },
               67, 1, 10, 2, false},
    ChainsCase{"OldRulesEndZonePassOnFourthDownIsATouchback",
               [](ChainsFixture& f) {
                 // The pass comes down five yards past the goal line. In 1970 that brings the ball
                 // out to the 20; the next row, the same play in 1975, gives it over at the snap
                 // spot, 100 - 15 = 85.
                 f.environment.rules.RulesYear = 1970;
                 Situation(f, 15, 4, 5);
                 Pass(f, "X", 0);
                 f.game->matchups.PassDepth = 20;
               },
               80, 1, 10, 2, false},
    ChainsCase{"EndZonePassOnFourthDownFrom1975",
               [](ChainsFixture& f) {
                 f.environment.rules.RulesYear = 1975;
                 Situation(f, 15, 4, 5);
                 Pass(f, "X", 0);
                 f.game->matchups.PassDepth = 20;
               },
               85, 1, 10, 2, false},
    ChainsCase{"MeasuredShortLeavesInches",
               [](ChainsFixture& f) {
                 // By the numbers alone, three yards on third and three would be enough. The
                 // measurement overrules them: it is fourth down, and 0 to go stands for less than
                 // a yard.
                 Situation(f, 50, 3, 3);
                 Rush(f, 3);
                 f.game->snap.MeasureResult = "SHORT";
               },
               47, 4, 0, 1, false},
    ChainsCase{"MeasuredGoodIsAFirstDown",
               [](ChainsFixture& f) {
                 Situation(f, 50, 3, 3);
                 Rush(f, 3);
                 f.game->snap.MeasureResult = "GOOD";
               },
               47, 1, 10, 1, true},
    ChainsCase{"FumbleRecoveredIntoTheEndZoneScoresWithoutASwap",
               [](ChainsFixture& f) {
                 // The run reaches the 35, so the recovering side has 65 yards to go and its
                 // return of 70 scores. OffenseSide stays 1 with the ball at 0, because a
                 // touchdown is left without a swap.
                 Situation(f, 40, 1, 10);
                 Rush(f, 5);
                 f.game->result.FumbleState = "D";
                 f.game->result.FumbleReturnYards = 70;
               },
               0, 1, 0, 1, false, true},
    ChainsCase{"FirstDownInsideTheTenIsFirstAndGoal",
               [](ChainsFixture& f) {
                 Situation(f, 20, 2, 5);
                 Rush(f, 12);
               },
               8, 1, 8, 1, true},
    ChainsCase{"KickingTeamRecoversAMuffedPunt",
               [](ChainsFixture& f) {
                 // The punt travels from 60 to 20, and "O" keeps the ball with the kicking side.
                 // FirstDownFlag stays false although a new series begins.
                 Situation(f, 60, 4, 8);
                 f.game->result.PlayKind = kPlayKindPunt;
                 f.game->result.FumbleState = "O";
                 f.game->kick.KickDistance = 40;
               },
               20, 1, 10, 1, false},
    ChainsCase{"CollegeOvertimeSeriesStartsAtThe25",
               [](ChainsFixture& f) {
                 f.environment.rules.LeagueLevel = "C";
                 f.game->situation.Quarter = 5;
                 Situation(f, 40, 2, 10);
                 Intercepted(f, 20, 15);
               },
               25, 1, 10, 2, false},
    ChainsCase{"CollegeOvertimeEvenSeriesKeepsTheBallWithTheLastOffence",
               [](ChainsFixture& f) {
                 f.environment.rules.LeagueLevel = "C";
                 f.game->situation.Quarter = 5;
                 // Side 2 has one series on the count and side 1 none. Side 1 gains one of the
                 // three yards it needs, yet it has the ball again at the 25: the side that evens
                 // the series also opens the next round.
                 f.game->flow.OvertimeSeriesCount = {0, 0, 1, 0, 0};
                 Situation(f, 20, 4, 3);
                 Rush(f, 1);
               },
               25, 1, 10, 1, false},
    ChainsCase{"HighSchoolOvertimeSeriesStartsAtThe10",
               [](ChainsFixture& f) {
                 f.environment.rules.HighSchoolRules = 1;
                 f.game->situation.Quarter = 5;
                 Situation(f, 40, 2, 10);
                 Intercepted(f, 20, 15);
               },
               10, 1, 10, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Plays, DownAndDistancePlayTest, ::testing::ValuesIn(kChainsCases),
                         [](const ::testing::TestParamInfo<ChainsCase>& info) { return info.param.name; });

TEST(DownAndDistanceTest, TurnoverOnDownsClosesTheDriveChartLine) {
  ChainsFixture f;
  f.game->situation.DrivePlays = 5;
  f.game->flow.DriveSeconds = 150;
  f.game->tables.DriveChartCount = 1;
  // The open line is 44 characters and a blank. Closing it appends the time, 150 seconds as 2:30,
  // and the result padded to 35 characters, which therefore starts at column 53 counted from 0.
  f.game->tables.DriveChartLines = {std::string(44, '.') + " "};
  Situation(f, 35, 4, 5);
  Rush(f, 2);
  f.Run();
  EXPECT_EQ(f.game->drive.DriveResultText, "Turnover on downs");
  EXPECT_EQ(f.game->tables.DriveChartLines[0], std::string(44, '.') + "  2:30   " + FitText("Turnover on downs", 35));
  EXPECT_EQ(f.game->situation.DrivePlays, 0);
  EXPECT_TRUE(f.game->situation.PossessionChanged);
  EXPECT_TRUE(f.game->situation.ClockStopped);
  EXPECT_EQ(f.game->tables.FourthDownAttempts[1], 1);
  EXPECT_EQ(f.game->tables.FourthDownConversions[1], 0);
}

// Negative yards go against the offence. Ten yards back without loss of down means third down is
// played again, so no attempt is counted; with loss of down the attempt is used up and counts.
// Five yards forward cover the four needed, and that counts too.
TEST(DownAndDistanceTest, ThirdDownAttemptsLeaveOutDownsAPenaltyReplays) {
  struct Tally {
    bool accepted;
    int penaltyYards;
    bool lossOfDown;
    int attempts;
  };
  for (const Tally& t :
       {Tally{false, 0, false, 1}, Tally{true, -10, false, 0}, Tally{true, -10, true, 1}, Tally{true, 5, false, 1}}) {
    ChainsFixture f;
    Situation(f, 50, 3, 4);
    Rush(f, 0);
    f.game->penalty.PenaltyAccepted = t.accepted;
    f.game->penalty.PenaltyYards = t.penaltyYards;
    f.game->penalty.LossOfDown = t.lossOfDown;
    f.Run();
    EXPECT_EQ(f.game->flow.ThirdDownAttempts[1], t.attempts)
        << "accepted " << t.accepted << " yards " << t.penaltyYards << " loss of down " << t.lossOfDown;
  }
}

TEST(DownAndDistanceTest, FirstDownsAreCreditedToTheCarrierAndTheTeam) {
  ChainsFixture f;
  const int carrier = test::FixtureSlot("Dunmore");
  f.game->offense.BallCarrier = carrier;
  Situation(f, 50, 1, 10);
  Rush(f, 12);
  f.Run();
  EXPECT_EQ(f.game->tables.FirstDowns[1], 1);
  EXPECT_EQ(f.game->Side(1).gameStats[carrier].rushingFirstDowns, 1);
  EXPECT_EQ(f.game->Side(1).misc.rushingFirstDowns[kGameElement], 1);

  // A first down by penalty goes to the team's penalty count only.
  ChainsFixture flagged;
  // The carrier is set here as well, so his zero below shows that the penalty was told apart from
  // his run, not that nobody carried the ball.
  flagged.game->offense.BallCarrier = carrier;
  Situation(flagged, 50, 2, 10);
  Rush(flagged, 0);
  flagged.game->penalty.FlagOnPlay = true;
  flagged.game->penalty.PenaltyAccepted = true;
  flagged.game->penalty.PenaltyYards = 15;
  flagged.game->penalty.AutomaticFirstDown = true;
  flagged.Run();
  EXPECT_EQ(flagged.game->situation.BallSpot, 35);
  EXPECT_EQ(flagged.game->tables.FirstDowns[1], 1);
  EXPECT_EQ(flagged.game->Side(1).gameStats[carrier].rushingFirstDowns, 0);
  EXPECT_EQ(flagged.game->Side(1).misc.penaltyFirstDowns[kGameElement], 1);
}

// While the view is active a second update of the same play is ignored, 50 - 3 = 47. Without it
// the play is applied twice, 50 - 3 - 3 = 44.
TEST(DownAndDistanceTest, RunsOncePerPlayOnlyInTheNowPlayingView) {
  for (const bool nowPlaying : {false, true}) {
    ChainsFixture f;
    f.game->period.NowPlayingViewActive = nowPlaying;
    Situation(f, 50, 1, 10);
    Rush(f, 3);
    f.Run();
    f.Run();
    EXPECT_EQ(f.game->situation.BallSpot, nowPlaying ? 47 : 44) << "now playing " << nowPlaying;
  }
}

TEST(DownAndDistanceTest, APlayThatNeverStartedMovesNothing) {
  const std::function<void(Game&)> stops[] = {
      [](Game& g) { g.snap.CanceledPlay = 1; },
      [](Game& g) { g.drive.PeriodEndedBeforeSnap = 1; },
      [](Game& g) { g.offense.OffensivePlayCall = "TIME-OFFENSE"; },
      [](Game& g) { g.defense.DefensivePlayCall = "TIME-DEFENSE"; },
      [](Game& g) { g.penalty.FoulCategory = "DEFPRE"; },
      [](Game& g) { g.penalty.DownNotCounted = true; },
  };
  for (const auto& stop : stops) {
    ChainsFixture f;
    Situation(f, 50, 3, 7);
    // Nine yards on third and seven would move the ball to 41 and convert, so an update that
    // missed one of these marks would show in each of the three figures checked.
    Rush(f, 9);
    stop(*f.game);
    f.Run();
    EXPECT_EQ(f.game->situation.BallSpot, 50);
    EXPECT_EQ(f.game->situation.Down, 3);
    EXPECT_EQ(f.game->flow.ThirdDownAttempts[1], 0);
  }
}

}  // namespace
}  // namespace fb
