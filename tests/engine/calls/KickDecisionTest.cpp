// The computer's choice between a punt, a field goal and playing on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/KickDecision.h"
#include "engine/calls/KickDecisionSteps.h"
#include "store/GamePlanRecord.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Every roll at its lowest, every U at 0 and every even draw won.
constexpr double kKickDecisionLow = 0.0;

class RedrawCounter : public test::IdleHost {
 public:
  void UpdateScreen(const Game&, ScreenUpdate what) override {
    if (what == ScreenUpdate::RedrawField) ++redraws;
  }
  int redraws = 0;
};

struct KickFixture {
  KickFixture() {
    environment.host = &host;
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.Down = 4;
    s.YardsToGo = 5;
    s.BallSpot = 50;
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.ClockStopped = true;
    s.Score = {0, 0, 0, 0, 0};
    game->modes.InstantMode = false;
    for (int side = 1; side <= 2; ++side) game->Side(side).team.seasonYear = 2000;
    Situation(0, 900, 900);
    environment.rules.LeagueLevel = "P";
    call.RemainingTime = 600;
  }

  // The margin M and the seconds S and H as the call's snap situation leaves them.
  void Situation(int margin, int game, int half) {
    SnapSituation& view = this->game->flow.CoachSituation;
    view.ScoreMargin = margin;
    view.SecondsLeftInGame = game;
    view.SecondsLeftInHalf = half;
    GameSituation& s = this->game->situation;
    s.Score[1] = 20 + std::max(margin, 0);
    s.Score[2] = 20 - std::min(margin, 0);
  }

  void Kick(int distance, double chance, int range) {
    call.FieldGoalDistance = distance;
    call.KickChance = chance;
    call.KickingRange = range;
  }

  void Aggressiveness(int code) {
    const GameSituation& s = game->situation;
    const int toGo = s.YardsToGo <= 3 ? s.YardsToGo + 1 : s.YardsToGo <= 5 ? 5 : s.YardsToGo <= 9 ? 6 : 7;
    const int field = s.BallSpot <= 1 ? 1 : s.BallSpot <= 9 ? 2 : std::min(s.BallSpot / 10 + 2, 7);
    game->Side(1).plan.FourthDownPlan.at(static_cast<std::size_t>(FourthDownIndex(toGo, field))) =
        static_cast<std::uint8_t>(code);
  }

  void KickerLongest(int yards) {
    PlaySide& offense = game->Side(1);
    offense.roles.kicker = 44;
    PlayerStats(offense, StatsKindCode::RealSeason, 44).longestFieldGoal = static_cast<std::uint8_t>(yards);
  }

  // Decides with `script` first and `rest` after it; returns the call.
  std::string Decide(std::vector<double> script, double rest) {
    test::CountedDraws draws(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    ended = DecideKick(*game, env, call);
    return game->offense.OffensivePlayCall;
  }

  RedrawCounter host;
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  OffenseCallValues call;
  bool ended = false;
};

TEST(KickDecisionTest, FieldGoalLateWithTheClockRunningCallsTimeFirst) {
  // Trailing by 2 with 30 seconds on a running clock and one timeout: the
  // clock runs down to 27 before the timeout, then the kick.
  KickFixture f;
  GameSituation& s = f.game->situation;
  s.Quarter = 4;
  s.ClockSeconds = 30;
  s.ClockStopped = false;
  s.TimeoutsLeft[1] = 1;
  s.BallSpot = 15;
  f.call.RemainingTime = 25;
  f.Situation(-2, 25, 900);
  f.Kick(32, 0.9, 45);
  for (const double rest : {kKickDecisionLow, 0.5, kHigh}) {
    f.game->offense.OffensivePlayCall.clear();
    f.game->defense.ClockStopWanted[1] = false;
    EXPECT_EQ(f.Decide({}, rest), "TIME-OFFENSE") << rest;
    EXPECT_TRUE(f.ended);
    EXPECT_TRUE(f.game->defense.ClockStopWanted[1]);
    EXPECT_EQ(s.ClockSeconds - f.game->marks.TimeoutRunoffChoice, 27);
  }
}

TEST(KickDecisionTest, FirstHalfRunningOutKicksOrStopsTheClockFirst) {
  struct Case {
    bool clockStopped;
    int timeouts;
    const char* call;
    int playKind;
  };
  for (const Case c : {Case{false, 2, "TIME-OFFENSE", kPlayKindNone}, Case{true, 2, "FIELDGOAL", kPlayKindFieldGoal},
                       Case{false, 0, "FIELDGOAL", kPlayKindFieldGoal}}) {
    for (const double rest : {kKickDecisionLow, kHigh}) {
      KickFixture f;
      GameSituation& s = f.game->situation;
      s.Quarter = 2;
      s.ClockSeconds = 5;
      s.Down = 1;
      s.BallSpot = 20;
      s.ClockStopped = c.clockStopped;
      s.TimeoutsLeft[1] = c.timeouts;
      f.call.RemainingTime = 5;
      f.Situation(0, 900, 5);
      f.Kick(37, 0.7, 45);
      EXPECT_EQ(f.Decide({}, rest), c.call) << c.call << " " << rest;
      EXPECT_EQ(f.game->result.PlayKind, c.playKind) << c.call;
      if (c.playKind == kPlayKindNone) {
        EXPECT_EQ(f.game->marks.TimeoutRunoffChoice, 3);
      }
    }
  }
}

TEST(KickDecisionTest, FourthAndGoalAtTheOne) {
  // A very aggressive plan goes for it; a good kicker's field goal stands
  // only when the coin turns the goal-line rethink down.
  struct Case {
    double chance;
    double rest;
    const char* call;
  };
  for (const Case c : {Case{0.2, kKickDecisionLow, ""}, Case{0.2, kHigh, ""}, Case{0.9, kKickDecisionLow, ""},
                       Case{0.9, kHigh, "FIELDGOAL"}}) {
    KickFixture f;
    GameSituation& s = f.game->situation;
    s.BallSpot = 1;
    s.YardsToGo = 1;
    f.Aggressiveness(4);
    f.Kick(18, c.chance, 40);
    EXPECT_EQ(f.Decide({}, c.rest), c.call) << c.chance << " " << c.rest;
    EXPECT_EQ(f.ended, std::string(c.call) != "");
  }
}

// Fourth and one at midfield, out of range: the plan's aggressiveness at the
// snap's bands decides between going for it and the punt.
TEST(KickDecisionTest, FourthAndOneAtMidfieldFollowsThePlansAggressiveness) {
  for (const int code : {4, 0}) {
    KickFixture f;
    f.game->situation.YardsToGo = 1;
    f.Aggressiveness(code);
    f.Kick(67, 0, 20);
    EXPECT_EQ(f.Decide({}, kHigh), code == 4 ? "" : "PT") << code;
  }
}

TEST(KickDecisionTest, LongFourthDownPuntStandsUnlessTrailingLate) {
  struct Case {
    int quarter;
    int clock;
    int margin;
    const char* call;
  };
  for (const Case c : {Case{1, 600, 0, "PT"}, Case{4, 100, -7, ""}}) {
    for (const double rest : {kKickDecisionLow, kHigh}) {
      KickFixture f;
      GameSituation& s = f.game->situation;
      s.Quarter = c.quarter;
      s.ClockSeconds = c.clock;
      s.BallSpot = 80;
      s.YardsToGo = 10;
      s.Tempo = 2;
      f.call.RemainingTime = c.clock;
      f.Situation(c.margin, c.quarter == 4 ? c.clock : 900, 900);
      f.Kick(97, 0, 11);
      EXPECT_EQ(f.Decide({}, rest), c.call) << c.quarter << " " << rest;
      if (std::string(c.call) == "PT") {
        EXPECT_EQ(f.game->result.PlayKind, kPlayKindPunt);
        EXPECT_EQ(s.Tempo, 0);
      }
    }
  }
}

TEST(KickDecisionTest, PuntSetsItsPlayKindInEveryModeAndRedrawsOnlyForAScreen) {
  for (const bool instant : {false, true}) {
    KickFixture f;
    f.game->modes.InstantMode = instant;
    f.game->situation.BallSpot = 80;
    f.game->situation.YardsToGo = 10;
    f.Kick(97, 0, 11);
    EXPECT_EQ(f.Decide({}, 0.5), "PT");
    EXPECT_EQ(f.game->result.PlayKind, kPlayKindPunt);
    EXPECT_EQ(f.host.redraws, instant ? 0 : 1);
  }
}

TEST(KickDecisionTest, EarlyEraQuickKickOnThirdDown) {
  // Third and 8 at midfield between two 1925 teams; the kick needs the
  // seasons to match.
  struct Case {
    int offenseSeason;
    int defenseSeason;
    const char* call;
  };
  for (const Case c : {Case{1925, 1925, "PUNTQUICK"}, Case{1925, 1926, ""}, Case{1960, 1960, ""}}) {
    KickFixture f;
    GameSituation& s = f.game->situation;
    s.Down = 3;
    s.YardsToGo = 8;
    f.game->Side(1).team.seasonYear = static_cast<std::int16_t>(c.offenseSeason);
    f.game->Side(2).team.seasonYear = static_cast<std::int16_t>(c.defenseSeason);
    f.Kick(67, 0, 11);
    EXPECT_EQ(f.Decide({}, kKickDecisionLow), c.call) << c.offenseSeason << "/" << c.defenseSeason;
    if (std::string(c.call) == "PUNTQUICK") {
      EXPECT_EQ(f.game->result.PlayKind, kPlayKindPunt);
    }
  }
}

TEST(KickDecisionTest, CloseLateAlwaysKicksAGoodChance) {
  for (const double rest : {kKickDecisionLow, 0.5, kHigh}) {
    KickFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 4;
    s.ClockSeconds = 50;
    s.BallSpot = 25;
    s.YardsToGo = 3;
    f.call.RemainingTime = 50;
    f.Situation(-2, 50, 900);
    // Late in the game the range is the kicker's longest and a little more.
    f.KickerLongest(50);
    f.Kick(42, 0.81, 45);
    EXPECT_EQ(f.Decide({}, rest), "FIELDGOAL") << rest;
  }
}

TEST(KickDecisionTest, OvertimeFieldGoalOnFirstDown) {
  // A 35-yard kick with R + 2K - 11 = 38 is in reach when RollNumber(7) is
  // at most 3; under the possession rule only once the defence has had the
  // ball and the score is level.
  struct Case {
    int rule;
    bool defenseHadBall;
    int roll;
    const char* call;
  };
  for (const Case c :
       {Case{1, false, 3, "FIELDGOAL"}, Case{1, false, 4, ""}, Case{2, false, 1, ""}, Case{2, true, 1, "FIELDGOAL"}}) {
    KickFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 5;
    s.Down = 1;
    s.BallSpot = 18;
    f.environment.rules.OvertimeRuleSeason = static_cast<std::uint8_t>(c.rule);
    f.game->tables.OvertimePossessed[2] = c.defenseHadBall ? 1 : 0;
    f.game->Side(1).plan.LongFieldGoalOption = 2;
    f.Situation(0, 600, 900);
    f.Kick(35, 0.8, 45);
    EXPECT_EQ(f.Decide({RollOf(c.roll, 7)}, 0.5), c.call) << c.rule << " " << c.roll;
  }
}

TEST(KickDecisionTest, CollegeOvertimeFieldGoalBeforeFourthDownIsCancelled) {
  // Level with 10 seconds left the last-seconds rule wants the kick on any
  // down; a college overtime keeps it for fourth down.
  struct Case {
    const char* level;
    int down;
    const char* call;
  };
  for (const Case c : {Case{"C", 2, ""}, Case{"C", 4, "FIELDGOAL"}, Case{"P", 2, "FIELDGOAL"}}) {
    KickFixture f;
    GameSituation& s = f.game->situation;
    s.Quarter = 5;
    s.ClockSeconds = 10;
    s.Down = c.down;
    s.YardsToGo = 2;
    s.BallSpot = 30;
    f.environment.rules.LeagueLevel = c.level;
    f.call.RemainingTime = 10;
    f.Situation(0, 10, 900);
    f.KickerLongest(50);
    f.Kick(47, 0.5, 50);
    EXPECT_EQ(f.Decide({}, 0.5), c.call) << c.level << " down " << c.down;
  }
}

TEST(KickDecisionTest, FourthDownRangeIsRedrawnLateAndNeverBelow35) {
  struct Case {
    int quarter;
    int remaining;
    int range;
    int expected;
  };
  for (const Case c : {Case{1, 600, 20, 35}, Case{1, 600, 48, 48}, Case{4, 100, 20, 51}, Case{4, 200, 20, 35}}) {
    KickFixture f;
    f.game->situation.Quarter = c.quarter;
    f.call.RemainingTime = c.remaining;
    f.KickerLongest(50);
    f.Kick(67, 0, c.range);
    CallWord word;
    test::CountedDraws draws({}, kKickDecisionLow);
    const GameEnvironment& e = f.environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    kick_steps::KickRules rules(*f.game, env, f.call, word);
    kick_steps::DecideFourthDown(rules, f.call);
    EXPECT_EQ(f.call.KickingRange, c.expected) << c.quarter << " " << c.remaining;
  }
}

TEST(KickDecisionTest, RulesDrawWhetherOrNotTheyHold) {
  // Outside the late game only the rules' own draws are taken, on any down,
  // whatever the word and wherever the ball: two for the second thoughts
  // about a punt twice over, and eight for the common rules.
  struct Case {
    int down;
    int ballSpot;
    const char* word;
    std::size_t secondThoughts;
  };
  for (const Case c : {Case{4, 80, "PT", 4}, Case{4, 20, "PT", 4}, Case{1, 50, "", 0}, Case{4, 45, "FG", 0}}) {
    for (const double rest : {kKickDecisionLow, kHigh}) {
      KickFixture f;
      f.game->situation.Down = c.down;
      f.game->situation.BallSpot = c.ballSpot;
      f.Kick(c.ballSpot + 17, 0.5, 45);
      CallWord word(c.word);
      test::CountedDraws draws({}, rest);
      const GameEnvironment& e = f.environment.Env();
      GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
      kick_steps::KickRules rules(*f.game, env, f.call, word);
      rules.PuntSecondThoughts();
      EXPECT_EQ(draws.Taken(), c.secondThoughts) << c.down << " " << c.ballSpot << " " << c.word;
      rules.CommonRules();
      EXPECT_EQ(draws.Taken(), c.secondThoughts + 8) << c.down << " " << c.ballSpot << " " << c.word;
    }
  }
}

TEST(KickDecisionTest, ConversionTryIsNeverAKickDecision) {
  KickFixture f;
  f.call.ConversionTry = true;
  f.Kick(20, 0.99, 50);
  EXPECT_EQ(f.Decide({}, 0.5), "");
  EXPECT_FALSE(f.ended);
}

}  // namespace
}  // namespace fb
