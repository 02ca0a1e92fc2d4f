/*
 * Times single plays with ComputePlayDuration and checks the seconds it leaves in the game's drive
 * state. A fresh ClockGame is given a result (run, completion, incompletion or kick), some tests
 * then change the call, clock or score, and Duration returns the length. Chance is controlled in
 * two ways: SeedRandom makes the generator repeat its draws, while a ScopedRandomScript supplies a
 * fixed list and tells through Remaining how many were used. Several tests therefore hold the
 * number of draws as firmly as the seconds, since one draw more or less would shift every later
 * roll of a game.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/clock/ClockFixture.h"
#include "engine/clock/PlayDuration.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

// Returns the stored field, not a result of the call, so a play that ComputePlayDuration declines
// to time gives back whatever was there before.
int Duration(test::ClockGame& c) {
  ComputePlayDuration(*c.game, c.Env());
  return c.game->drive.PlaySeconds;
}

TEST(PlayDuration, NoPlayLeavesTheSecondsAsTheyWere) {
  const std::vector<std::pair<const char*, std::function<void(Game&)>>> cases = {
      {"whistled dead", [](Game& g) { g.snap.CanceledPlay = 1; }},
      {"warning given on the play", [](Game& g) { g.drive.TwoMinuteWarningInPlay = 1; }},
      {"offensive foul before the snap", [](Game& g) { g.penalty.FoulCategory = "OFFPRE"; }},
      {"defensive foul before the snap", [](Game& g) { g.penalty.FoulCategory = "DEFPRE"; }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    test::ClockGame c;
    c.Run(12);
    set(*c.game);
    // A marker written after the setup: if 17 comes back, nothing overwrote it, not even with
    // zero.
    c.game->drive.PlaySeconds = 17;
    const std::array<double, 4> draws = {0.5, 0.5, 0.5, 0.5};
    ScopedRandomScript script(draws);
    EXPECT_EQ(Duration(c), 17);
    // All four draws must be left, so a play that does not count leaves the random sequence where
    // it was.
    EXPECT_EQ(script.Remaining(), draws.size());
  }
}

TEST(PlayDuration, LongGainsTakeTheirMinimumAndNoPlayOutlastsTheClock) {
  test::ClockGame c;
  // The minimums must hold for every roll, so many seeds are tried; each seed serves all three
  // plays in turn.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    c.Incompletion(12);
    EXPECT_GE(Duration(c), 3);
    c.Run(20);
    EXPECT_GE(Duration(c), 4);
    c.Completion(40, 15);
    const int seconds = Duration(c);
    EXPECT_GE(seconds, 6);
    EXPECT_LE(seconds, 40);
  }
  // A 40-yard completion already takes at least 6 seconds above, so with 5 left the 60-yard one is
  // cut to exactly 5.
  c.game->situation.ClockSeconds = 5;
  c.Completion(60, 30);
  EXPECT_EQ(Duration(c), 5);
}

TEST(PlayDuration, KneelDownRunsThePeriodOutOnlyForALeaderTheDefenceCannotStop) {
  struct Case {
    const char* name;
    int quarter;
    int lead;
    int defenseTimeouts;
    int clock;
    bool runsOut;
  };
  // Each later row changes one thing from the first, so a failing row names the condition that was
  // lost.
  const Case cases[] = {
      {"leader, no timeouts, 30 left", 4, 7, 0, 30, true},
      {"more left than the play clock", 4, 7, 0, 45, false},
      {"defence holds a timeout", 4, 7, 1, 30, false},
      {"trailing offence", 4, -3, 0, 30, false},
      {"second quarter", 2, 7, 0, 30, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ClockGame c;
    GameSituation& s = c.game->situation;
    s.Quarter = k.quarter;
    s.ClockSeconds = k.clock;
    // Indexed by side: side 1 has the ball, and a lead of 7 makes it 17-10, a lead of -3 makes it
    // 7-10.
    s.Score = {0, 10 + k.lead, 10, 0, 0};
    s.TimeoutsLeft[2] = k.defenseTimeouts;
    c.Run(-1);
    c.game->offense.OffensivePlayCall = "QBKNEEL";
    // The same game is timed twenty times; the full clock is expected each time, so timing a play
    // must not itself run the clock down.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      const int seconds = Duration(c);
      if (k.runsOut) {
        EXPECT_EQ(seconds, k.clock);
      } else {
        EXPECT_GE(seconds, 1);
        EXPECT_LE(seconds, 2);
      }
    }
  }
}

TEST(PlayDuration, SpikesAndTimeoutsTakeNoTime) {
  const std::vector<std::pair<const char*, const char*>> calls = {
      {"SPIKE", "BASIC"}, {"TIME-OFFENSE", "BASIC"}, {"DIVE", "TIME-DEFENSE"}};
  for (const auto& [offense, defense] : calls) {
    SCOPED_TRACE(std::string(offense) + " / " + defense);
    test::ClockGame c;
    c.Run(3);
    c.game->offense.OffensivePlayCall = offense;
    c.game->defense.DefensivePlayCall = defense;
    EXPECT_EQ(Duration(c), 0);
  }
}

// A punt returned backwards fails the first test of its table at "0 <=",
// yet the draw written in that test is taken all the same.
TEST(PlayDuration, ADrawWrittenInAConditionIsTakenWhateverDecidesIt) {
  std::array<std::size_t, 2> taken{};
  const std::array<int, 2> returns = {-5, 5};
  for (std::size_t i = 0; i < returns.size(); ++i) {
    test::ClockGame c;
    c.game->result.PlayKind = kPlayKindPunt;
    c.game->offense.OffensivePlayCall = "PT";
    c.game->kick.KickReturnYards = returns[i];
    // More draws than a play needs, all alike, so that the two counts can differ only through the
    // sign of the return.
    const std::vector<double> draws(200, 0.5);
    ScopedRandomScript script(draws);
    Duration(c);
    taken[i] = draws.size() - script.Remaining();
  }
  EXPECT_EQ(taken[0], taken[1]);
}

// A play's length reads its draws in place from the batch when the batch
// holds enough of them, and draws them one by one otherwise (a script, a
// batch near its end): both take the same draws and come to the same length.
TEST(PlayDuration, DrawsReadInPlaceAreTheDrawsTakenOneByOne) {
  const std::vector<std::pair<const char*, std::function<void(test::ClockGame&)>>> cases = {
      {"short run", [](test::ClockGame& c) { c.Run(2); }},
      {"long run", [](test::ClockGame& c) { c.Run(55); }},
      {"lost yards", [](test::ClockGame& c) { c.Run(-4); }},
      {"deep completion", [](test::ClockGame& c) { c.Completion(38, 25); }},
      {"incompletion", [](test::ClockGame& c) { c.Incompletion(9); }},
      {"passer holds the ball, extra time, rollout",
       [](test::ClockGame& c) {
         c.Completion(6, 4);
         c.game->result.PasserHoldsBall = true;
         c.game->result.ExtraPocketTime = true;
         c.game->offense.RolloutOption = true;
       }},
      {"bomb",
       [](test::ClockGame& c) {
         c.Completion(3, 40);
         c.game->offense.OffensivePlayCall = "BOMB";
       }},
      {"returned punt",
       [](test::ClockGame& c) {
         // The run comes first and the kind and call after it, so that the punt's values are the
         // ones that stand.
         c.Run(0);
         c.game->result.PlayKind = kPlayKindPunt;
         c.game->offense.OffensivePlayCall = "PT";
         c.game->kick.KickReturnYards = 25;
       }},
      {"field goal",
       [](test::ClockGame& c) {
         c.Run(0);
         c.game->result.PlayKind = kPlayKindFieldGoal;
         c.game->flow.FieldGoalDistance = 44;
       }},
      {"college, early seasons, late in a close half",
       [](test::ClockGame& c) {
         c.Completion(12, 8);
         c.environment.rules.LeagueLevel = kCollegeLeague;
         c.game->Side(1).team.seasonYear = 1933;
         c.game->Side(2).team.seasonYear = 1932;
         c.game->situation.Quarter = 4;
         c.game->situation.ClockSeconds = 40;
       }},
      {"kneel",
       [](test::ClockGame& c) {
         c.Run(-1);
         c.game->offense.OffensivePlayCall = "QBKNEEL";
       }},
  };
  for (const auto& [name, set] : cases) {
    SCOPED_TRACE(name);
    test::ClockGame c;
    set(c);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SeedRandom(seed);
      // The draws this seed will give, read ahead; there must be more than a play takes, because
      // reals[taken] is read below.
      std::vector<double> reals(120);
      for (double& r : reals) r = RandomReal();
      std::size_t taken = 0;
      int oneByOne = 0;
      {
        ScopedRandomScript script(reals);
        oneByOne = Duration(c);
        taken = reals.size() - script.Remaining();
      }
      // Back to the start of the same sequence, now read from the batch.
      SeedRandom(seed);
      EXPECT_EQ(Duration(c), oneByOne) << "seed " << seed;
      // Equal lengths could hide a different count, so the next draw is checked too: after 35
      // draws taken it must be the 36th, reals[35].
      EXPECT_EQ(RandomReal(), reals[taken]) << "seed " << seed;
    }
  }
}

// A gain is weighed against each ten-yard mark with two rolls that move
// the mark by two yards at the most, and a pass against its depth; marks
// that no roll can bring within reach pass their draws over at once. Gains
// and depths at those edges keep the lengths and the draws they had when
// every mark was rolled (the totals of forty seeds each).
TEST(PlayDuration, GainsAtTheEdgeOfAMarkKeepTheirRolls) {
  struct Case {
    const char* name;
    std::function<void(test::ClockGame&)> set;
    // Totals over forty seeds, not one play: 395 for the run of 7 is just under 10 seconds a play,
    // and its 1422 draws about 36 a play.
    int seconds;
    std::size_t draws;
  };
  const std::vector<Case> cases = {
      {"run of 7", [](test::ClockGame& c) { c.Run(7); }, 395, 1422},
      {"run of 8", [](test::ClockGame& c) { c.Run(8); }, 412, 1439},
      {"run of 18", [](test::ClockGame& c) { c.Run(18); }, 478, 1495},
      {"run of 68", [](test::ClockGame& c) { c.Run(68); }, 767, 1691},
      {"run of 75", [](test::ClockGame& c) { c.Run(75); }, 812, 1727},
      {"short pass to a depth of 10", [](test::ClockGame& c) { c.Completion(2, 10); }, 243, 1307},
      {"short pass to a depth of 11", [](test::ClockGame& c) { c.Completion(2, 11); }, 308, 1362},
      {"incompletion to a depth of 31", [](test::ClockGame& c) { c.Incompletion(31); }, 378, 1505},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ClockGame c;
    k.set(c);
    int seconds = 0;
    std::size_t draws = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SeedRandom(seed);
      std::vector<double> reals(120);
      for (double& r : reals) r = RandomReal();
      // Made anew for each seed, and gone before the next pass seeds and reads the generator.
      ScopedRandomScript script(reals);
      seconds += Duration(c);
      draws += reals.size() - script.Remaining();
    }
    EXPECT_EQ(seconds, k.seconds);
    EXPECT_EQ(draws, k.draws);
  }
}

// Each side's own starting passer counts, in his own side's statistics; the
// early check is the visitor's.
TEST(PlayDuration, APassingGameNeverSpeedsThePlayUp) {
  test::ClockGame c;
  const int visitorPasser = c.game->Side(1).offenseLineups[1][6];
  const int homePasser = test::FixturePlayer("Pike");
  // If both passers had the same slot number, the home slot in the visitor's statistics would be
  // the visitor's own passer and the first check below would mean nothing.
  ASSERT_NE(visitorPasser, homePasser);
  c.game->Side(2).offenseLineups[1][6] = static_cast<std::uint8_t>(homePasser);
  // A league far slower than its era: the tempo factor sinks to its floor.
  c.game->prepared.norms.LeaguePlaysPerGame = 40;
  c.Completion(40, 20);

  // Reseeding before each timing repeats the same rolls, so a changed length comes only from the
  // changed attempts or quarter.
  auto seconds = [&c] {
    SeedRandom(11);
    return Duration(c);
  };
  // The return type is spelled out to give a reference; a plain auto would return a copy and the
  // assignments below would not reach the statistics.
  auto attempts = [&c](int side, int slot) -> std::int16_t& {
    return PlayerStats(c.game->Side(side), StatsKindCode::CurrentGame, slot).passAttempts;
  };
  const int hurried = seconds();

  attempts(1, homePasser) = 55;
  EXPECT_EQ(seconds(), hurried) << "the home slot's number in the visitor's statistics";
  // Cleared after its check, so that each step has only one passer's attempts at work.
  attempts(1, homePasser) = 0;

  attempts(2, homePasser) = 50;
  const int passing = seconds();
  EXPECT_GT(passing, hurried);
  attempts(2, homePasser) = 0;

  attempts(1, visitorPasser) = 45;
  EXPECT_EQ(seconds(), passing);
  // The visitor's 45 attempts still stand, but in the fourth quarter they no longer lengthen the
  // play.
  c.game->situation.Quarter = 4;
  EXPECT_EQ(seconds(), hurried);
}

}  // namespace
}  // namespace fb
