/*
 * Checks three steps applied to a play's result: DecideOutOfBounds rules whether it ended over the
 * sideline, TimePlay books its seconds, and RunOutQuarter may let a short first or third quarter
 * expire. Outcomes depend on random draws, so a test either scripts them one by one with
 * ScopedRandomScript or fixes the seed. DecideOutOfBounds uses up the same number of draws for
 * each kind of play tried here, which lets the scripts address a draw by its index. The steps
 * write to the game itself, and the tests compare its fields and narration afterwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/clock/ClockFixture.h"
#include "engine/snap/OutOfBoundsAndClock.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Indexes 0 to 35. The constants below are positions in this sequence, so a draw added or removed
// in DecideOutOfBounds shifts the ones after it, and they have to be changed together.
constexpr std::size_t kOutOfBoundsDraws = 36;
// Where the tests of each kind of play take their draws.
constexpr std::size_t kOutRouteDraw = 0;
constexpr std::size_t kSidelineRunDraw = 10;
constexpr std::size_t kSidelineSpreadDraw = 15;
constexpr std::size_t kSidelineSpreadAnywayDraw = 17;
// A 60-yard pitch and a 60-yard off-tackle run are both given a 1 on this 1-in-5 roll; the pitch
// goes out and the off-tackle run stays in, so the kind of run decides whether the roll counts.
constexpr std::size_t kLongRunChanceDraw = 20;
constexpr std::size_t kStayInDraw = 30;

using Settings = std::vector<std::pair<std::size_t, double>>;

std::vector<double> Draws(std::size_t count, const Settings& set = {}) {
  std::vector<double> draws(count, kHigh);
  // at() throws when an index lies beyond count, so a wrong position stops the test instead of
  // writing outside the vector. Draws that are not named stay at kHigh.
  for (const auto& [index, real] : set) draws.at(index) = real;
  return draws;
}

// First and ten at the offence's own 30, early in the first quarter, level
// scores, no options on either side.
struct SidelineGame {
  SidelineGame() {
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    // Spots count the yards left to the goal: 100 - 30 = 70, so a gain of 70 from here reaches the
    // goal line.
    s.BallSpot = 70;
    s.YardsToGo = 10;
    game->defense.CoverageSpread = "NORMAL";
    Run("OFFTACKLE", 4);
  }
  void Run(const char* call, int yards) {
    game->offense.OffensivePlayCall = call;
    // Route and pass result are cleared because a run may be set on a game that last held a catch.
    // The touchdown, safety, fumble and out-of-bounds fields are left alone here and in Catch, so
    // a test that reuses a game resets those itself.
    game->offense.PassRoute.clear();
    game->result.PlayKind = kPlayKindRun;
    game->result.PassResult.clear();
    game->result.PlayYards = yards;
  }
  void Catch(const char* route, int yards) {
    game->offense.OffensivePlayCall = "SHORT";
    game->offense.PassRoute = route;
    game->result.PlayKind = kPlayKindPass;
    game->result.PassResult = "C";
    game->result.PlayYards = yards;
  }
  GameEnvironment& Env() { return environment.Env(); }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
};

TEST(OutOfBounds, EveryPlayTakesTheSameDraws) {
  const std::vector<std::pair<const char*, std::function<void(SidelineGame&)>>> plays = {
      {"dive", [](SidelineGame& g) { g.Run("DIVE", 3); }},
      {"sweep", [](SidelineGame& g) { g.Run("SWEEP", 12); }},
      {"out", [](SidelineGame& g) { g.Catch("OUT", 9); }},
      {"fly", [](SidelineGame& g) { g.Catch("FLY", 40); }},
      {"kneel", [](SidelineGame& g) { g.Run("QBKNEEL", -1); }},
      {"incompletion",
       [](SidelineGame& g) {
         g.Catch("SLANT", 0);
         g.game->result.PassResult = "X";
       }},
  };
  for (const auto& [name, set] : plays) {
    SCOPED_TRACE(name);
    SidelineGame g;
    set(g);
    g.game->offense.HeadOutOfBoundsOption = true;
    // One draw more than a play needs: exactly 1 left means 36 were used, while 0 would mean one
    // too many and 2 one too few.
    const std::vector<double> draws = Draws(kOutOfBoundsDraws + 1, {});
    ScopedRandomScript script(draws);
    DecideOutOfBounds(*g.game, g.Env());
    EXPECT_EQ(script.Remaining(), 1u);
  }
}

TEST(OutOfBounds, OnlySweepsPitchesOutsScreensAndFlatsEndOutOfBounds) {
  const std::vector<std::pair<const char*, std::function<void(SidelineGame&)>>> plays = {
      {"dive", [](SidelineGame& g) { g.Run("DIVE", 35); }},
      {"trap", [](SidelineGame& g) { g.Run("TRAP", 35); }},
      {"stretch", [](SidelineGame& g) { g.Run("STRETCH", 35); }},
      {"quick pitch to the weak side", [](SidelineGame& g) { g.Run("QUICK", 35); }},
      {"scramble", [](SidelineGame& g) { g.Run("SCRAMBLE", 35); }},
      {"slant", [](SidelineGame& g) { g.Catch("SLANT", 35); }},
      {"fly", [](SidelineGame& g) { g.Catch("FLY", 35); }},
  };
  for (const auto& [name, set] : plays) {
    SCOPED_TRACE(name);
    SidelineGame g;
    g.game->offense.HeadOutOfBoundsOption = true;
    g.game->situation.Quarter = 3;
    g.game->situation.Score = {0, 0, 7, 0, 0};
    bool everOut = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      SeedRandom(seed);
      set(g);
      // Set before each call, so a false afterwards shows that the call cleared the flag and not
      // just that nothing set it.
      g.game->result.OutOfBounds = true;
      DecideOutOfBounds(*g.game, g.Env());
      everOut = everOut || g.game->result.OutOfBounds;
    }
    EXPECT_FALSE(everOut);
  }
}

TEST(OutOfBounds, ScriptedPlays) {
  struct Case {
    const char* name;
    std::function<void(SidelineGame&)> set;
    Settings draws;
    bool out;
  };
  // A roll of 70 in 100 is the last that takes the out route over the sideline; 71 leaves it in.
  const std::vector<Case> cases = {
      {"an out caught, 70 in 100",
       [](SidelineGame& g) { g.Catch("OUT", 8); },
       {{kOutRouteDraw, RollOf(70, 100)}},
       true},
      {"an out caught, the other 30",
       [](SidelineGame& g) { g.Catch("OUT", 8); },
       {{kOutRouteDraw, RollOf(71, 100)}},
       false},
      {"an out against an inside spread",
       [](SidelineGame& g) {
         g.Catch("OUT", 8);
         g.game->defense.CoverageSpread = "IN";
       },
       {{kOutRouteDraw + 1, RollOf(1, 2)}},
       true},
      {"an out by a side heading out",
       [](SidelineGame& g) {
         g.Catch("OUT", 8);
         g.game->offense.HeadOutOfBoundsOption = true;
       },
       {{kOutRouteDraw + 3, RollOf(7, 10)}},
       true},
      {"a sweep, 15 in 100", [](SidelineGame& g) { g.Run("SWEEP", 6); }, {{kSidelineRunDraw, RollOf(15, 100)}}, true},
      {"a sweep cut off by an outside spread",
       [](SidelineGame& g) {
         g.Run("SWEEP", 6);
         // A roll of 15 sends the plain sweep out. With the defence spread outside, the draws at
         // 15 and 17 come into it and the same roll leaves the runner in.
         g.game->defense.CoverageSpread = "OUT";
       },
       {{kSidelineRunDraw, RollOf(15, 100)}, {kSidelineSpreadDraw, RollOf(1, 3)}, {kSidelineSpreadAnywayDraw, 0.0}},
       false},
      {"a long pitch", [](SidelineGame& g) { g.Run("PITCH", 60); }, {{kLongRunChanceDraw, RollOf(1, 5)}}, true},
      {"a long off-tackle run",
       [](SidelineGame& g) { g.Run("OFFTACKLE", 60); },
       {{kLongRunChanceDraw, RollOf(1, 5)}},
       false},
      {"a sweep by a runner told to stay in",
       [](SidelineGame& g) {
         g.Run("SWEEP", 6);
         // The sweep's 15 would put him out, but a 9 in 10 on the stay-in draw keeps him in
         // bounds.
         g.game->offense.StayInOption = 1;
       },
       {{kSidelineRunDraw, RollOf(15, 100)}, {kStayInDraw, RollOf(9, 10)}},
       false},
      {"an out that scores",
       [](SidelineGame& g) {
         g.Catch("OUT", 70);
         // A roll of 1 is well within 70, so it is the score that keeps this play in. The next
         // case gains the same 70 yards with no touchdown flag and stays in too, so reaching the
         // goal line is enough.
         g.game->situation.TouchdownFlag = true;
       },
       {{kOutRouteDraw, RollOf(1, 100)}},
       false},
      {"an out to the goal line",
       [](SidelineGame& g) { g.Catch("OUT", 70); },
       {{kOutRouteDraw, RollOf(1, 100)}},
       false},
      {"an out fumbled",
       [](SidelineGame& g) {
         g.Catch("OUT", 8);
         g.game->result.FumbleState = "Y";
       },
       {{kOutRouteDraw, RollOf(1, 100)}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SidelineGame g;
    c.set(g);
    const std::vector<double> draws = Draws(kOutOfBoundsDraws, c.draws);
    ScopedRandomScript script(draws);
    DecideOutOfBounds(*g.game, g.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(g.game->result.OutOfBounds, c.out);
  }
}

TEST(OutOfBounds, AScoreClearsAPendingFumbleAndAPendingFumbleStaysIn) {
  SidelineGame g;
  g.Catch("OUT", 70);
  g.game->situation.TouchdownFlag = true;
  g.game->result.FumbleState = "Y";
  {
    const std::vector<double> draws = Draws(kOutOfBoundsDraws, {{kOutRouteDraw, RollOf(1, 100)}});
    ScopedRandomScript script(draws);
    DecideOutOfBounds(*g.game, g.Env());
  }
  EXPECT_EQ(g.game->result.FumbleState, "N");

  g.Catch("OUT", 8);
  // Catch does not touch this flag; left true, it would settle the second fumble as a score.
  g.game->situation.TouchdownFlag = false;
  g.game->result.FumbleState = "Y";
  const std::vector<double> draws = Draws(kOutOfBoundsDraws, {{kOutRouteDraw, RollOf(1, 100)}});
  ScopedRandomScript script(draws);
  DecideOutOfBounds(*g.game, g.Env());
  EXPECT_EQ(g.game->result.FumbleState, "Y");
  EXPECT_FALSE(g.game->result.OutOfBounds);
}

// A play away from the sideline reads none of its draws, yet its score, its
// safety or its kneel still settles a pending fumble as the sideline's do.
TEST(OutOfBounds, APlayAwayFromTheSidelineSettlesItsFumbleAlike) {
  struct Case {
    const char* name;
    std::function<void(SidelineGame&)> set;
    const char* fumbleAfter;
  };
  // The flag alone makes the trap a safety: a loss of 2 from spot 70 is far from the offence's own
  // goal line. The kneel needs no flag, its call is enough.
  const std::vector<Case> cases = {
      {"dive for a touchdown", [](SidelineGame& g) { g.Run("DIVE", 70); g.game->situation.TouchdownFlag = true; },
       "N"},
      {"slant for a touchdown", [](SidelineGame& g) { g.Catch("SLANT", 70); g.game->situation.TouchdownFlag = true; },
       "N"},
      {"trap for a safety", [](SidelineGame& g) { g.Run("TRAP", -2); g.game->snap.SafetyFlag = true; }, "N"},
      {"kneel", [](SidelineGame& g) { g.Run("QBKNEEL", -1); }, "N"},
      {"dive short of a score", [](SidelineGame& g) { g.Run("DIVE", 3); }, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SidelineGame g;
    c.set(g);
    g.game->result.FumbleState = "Y";
    g.game->result.OutOfBounds = true;
    const std::vector<double> draws = Draws(kOutOfBoundsDraws + 1, {});
    ScopedRandomScript script(draws);
    DecideOutOfBounds(*g.game, g.Env());
    // The draws are used up although none of them matters here, so whatever draws next finds the
    // random sequence in the same place for each of these plays.
    EXPECT_EQ(script.Remaining(), 1u);
    EXPECT_EQ(g.game->result.FumbleState, c.fumbleAfter);
    EXPECT_FALSE(g.game->result.OutOfBounds);
  }
}

TEST(PlayTime, ThePlayIsBookedAndMayReachTheTwoMinuteWarning) {
  struct Case {
    const char* name;
    int quarter;
    // The test requires a play of at least one second, so one that starts at 121 reaches 120 and
    // the warning does not hang on how long it takes. One that starts at 120 is already at the
    // mark and gets none.
    int clock;
    const char* league;
    int highSchool;
    bool warning;
  };
  const Case cases[] = {
      {"fourth quarter from 2:01", 4, 121, "P", 0, true},
      {"fourth quarter from 2:00", 4, 120, "P", 0, false},
      {"second quarter", 2, 121, "P", 0, true},
      {"third quarter", 3, 121, "P", 0, false},
      {"overtime period 7", 7, 121, "P", 0, true},
      {"overtime period 8", 8, 121, "P", 0, false},
      {"college", 4, 121, "C", 0, false},
      {"high school", 4, 121, "P", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClockGame g;
    g.environment.rules.LeagueLevel = c.league;
    g.environment.rules.HighSchoolRules = static_cast<std::uint8_t>(c.highSchool);
    GameSituation& s = g.game->situation;
    s.Quarter = c.quarter;
    s.ClockSeconds = c.clock;
    s.Tempo = 1;
    g.Completion(20, 12);
    g.game->tables.TimeOfPossession[1] = 300;
    g.game->flow.DriveSeconds = 40;
    g.game->marks.PeriodEndText.clear();
    SeedRandom(7);
    TimePlay(*g.game, g.Env());

    const int seconds = g.game->drive.PlaySeconds;
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(g.game->drive.ClockBeforePlay, c.clock);
    // TimePlay records the length without taking it off the clock. If the play took 6 seconds, the
    // clock would still read 121 while possession went to 306 and the drive to 46.
    EXPECT_EQ(s.ClockSeconds, c.clock);
    EXPECT_DOUBLE_EQ(g.game->tables.TimeOfPossession[1], 300 + seconds);
    EXPECT_EQ(g.game->flow.DriveSeconds, 40 + seconds);
    EXPECT_EQ(g.game->drive.TwoMinuteWarningInPlay, c.warning ? 1 : 0);
    EXPECT_EQ(s.Tempo, c.warning ? 0 : 1);
    if (c.warning) {
      ASSERT_EQ(NarrationLineCount(*g.game), 1);
      EXPECT_EQ(g.game->narration.Text(1), "Two Minute Warning");
      EXPECT_EQ(g.game->narration.Line(1).displayCode, 99);
      EXPECT_EQ(g.game->marks.PeriodEndText, " , two minute warning");
    } else {
      EXPECT_EQ(NarrationLineCount(*g.game), 0);
      EXPECT_EQ(g.game->marks.PeriodEndText, "");
    }
  }
}

TEST(PlayTime, ALongPeriodEndTextGainsNoWarning) {
  test::ClockGame g;
  g.game->situation.Quarter = 2;
  g.game->situation.ClockSeconds = 121;
  g.Completion(20, 12);
  // The warning is still flagged, but its 21 characters are not added to a text already 15 long.
  // The test above shows them added to an empty one; where between the two the limit lies is not
  // fixed here.
  g.game->marks.PeriodEndText = "15 characters..";
  SeedRandom(7);
  TimePlay(*g.game, g.Env());
  EXPECT_EQ(g.game->drive.TwoMinuteWarningInPlay, 1);
  EXPECT_EQ(g.game->marks.PeriodEndText, "15 characters..");
}

TEST(RunOutQuarter, ARunWithAFewSecondsLeftLetsTheFirstOrThirdQuarterExpire) {
  struct Case {
    const char* name;
    std::function<void(Game&)> set;
    // The quarter expires when the clock is at most 7 plus this roll: 12 is within 7 + 5 = 12 but
    // not within 7 + 4 = 11. Cases that must not run out for another reason use 7, where 14 would
    // be ample.
    int draw;
    bool runsOut;
  };
  const std::vector<Case> cases = {
      {"12 seconds, 7 + 5 allowed", [](Game&) {}, 5, true},
      {"12 seconds, 7 + 4 allowed", [](Game&) {}, 4, false},
      {"third quarter", [](Game& g) { g.situation.Quarter = 3; }, 7, true},
      {"second quarter", [](Game& g) { g.situation.Quarter = 2; }, 7, false},
      {"no time left", [](Game& g) { g.situation.ClockSeconds = 0; }, 7, false},
      {"a pass", [](Game& g) { g.result.PlayKind = kPlayKindPass; }, 7, false},
      {"a failed fourth down",
       [](Game& g) {
         g.situation.Down = 4;
         // 2 yards fall short of the 5 needed, so the ball goes over; the converted case keeps the
         // default gain of 6.
         g.result.PlayYards = 2;
       },
       7, false},
      {"a converted fourth down", [](Game& g) { g.situation.Down = 4; }, 7, true},
      {"a flag", [](Game& g) { g.penalty.FlagOnPlay = true; }, 7, false},
      {"a foul category", [](Game& g) { g.penalty.FoulCategory = "OFF"; }, 7, false},
      {"an injury", [](Game& g) { g.injury.InjuryOnPlay = true; }, 7, false},
      {"a defensive timeout", [](Game& g) { g.defense.DefensivePlayCall = "TIME-DEFENSE"; }, 7, false},
      {"an offensive timeout", [](Game& g) { g.offense.OffensivePlayCall = "TIME-OFFENSE"; }, 7, false},
      {"a forced timeout", [](Game& g) { g.result.SnapReplaced = 1; }, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SidelineGame g;
    Game& game = *g.game;
    game.situation.ClockSeconds = 12;
    game.situation.Down = 2;
    game.situation.YardsToGo = 5;
    game.result.PlayYards = 6;
    game.drive.PlaySeconds = 5;
    game.tables.TimeOfPossession[1] = 100;
    game.flow.DriveSeconds = 20;
    c.set(game);
    const int clock = game.situation.ClockSeconds;
    const std::vector<double> draws = {RollOf(c.draw, 7)};
    ScopedRandomScript script(draws);
    RunOutQuarter(game, g.Env());
    // The one draw is taken in every case, even where the play itself rules out running down the
    // quarter.
    EXPECT_EQ(script.Remaining(), 0u);
    if (c.runsOut) {
      // The play is stretched to the full 12 seconds. It had 5 booked, so possession and drive
      // gain the other 7: 100 + 7 = 107 and 20 + 7 = 27.
      EXPECT_EQ(game.drive.PlaySeconds, 12);
      EXPECT_EQ(game.situation.ClockSeconds, 0);
      EXPECT_DOUBLE_EQ(game.tables.TimeOfPossession[1], 107);
      EXPECT_EQ(game.flow.DriveSeconds, 27);
      ASSERT_EQ(NarrationLineCount(game), 1);
      EXPECT_EQ(game.narration.Text(1), "end of the quarter");
    } else {
      EXPECT_EQ(game.drive.PlaySeconds, 5);
      EXPECT_EQ(game.situation.ClockSeconds, clock);
      EXPECT_DOUBLE_EQ(game.tables.TimeOfPossession[1], 100);
      EXPECT_EQ(NarrationLineCount(game), 0);
    }
  }
}

}  // namespace
}  // namespace fb
