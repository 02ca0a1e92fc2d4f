#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/CallOptions.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::RollOf;

// The fixture offence in formation 1 (two backs, two receivers, a tight end)
// on second and six at midfield in the first quarter, a pass called.
struct OptionsFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  OffenseCallValues call;

  explicit OptionsFixture(std::uint64_t seed = 3) {
    SeedRandom(seed);
    auto& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.Down = 2;
    s.YardsToGo = 6;
    s.BallSpot = 50;
    s.DrivePlays = 3;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    for (int f = 1; f <= kOffenseFormationCount; ++f) Offense().offenseLineups[f] = test::FixtureOffenseLineup();
    Judged().DownBand = 2;
    Judged().ToGoBand = 4;
    Judged().SecondsLeftInGame = 900;
    Judged().SecondsLeftInHalf = 900;
    game->offense.OffenseFormation = 1;
    game->offense.OffensivePlayCall = "MEDIUM";
    game->result.PlayKind = kPlayKindPass;
    call.RemainingTime = 600;
    call.RunShare = 40;
  }

  GameEnvironment& Env() { return environment.Env(); }
  PlaySide& Offense() { return game->Side(1); }
  TeamGamePlan& Plan() { return Offense().plan; }
  SnapSituation& Judged() { return game->flow.CoachSituation; }
  OffensiveCall& Call() { return game->offense; }
  void Season(int year) { Offense().team.seasonYear = static_cast<std::int16_t>(year); }
  PlayerStatLine& Real(const char* name) { return Offense().players[FixturePlayer(name)].realSeason; }
  PlayerStatLine& Replay(const char* name) { return Offense().players[FixturePlayer(name)].replaySeason; }

  // The parts read the run of draws the call's last part hands them; here
  // the game's draws one by one, as they come while a script runs.
  void ShotgunAndPistol() {
    clock_draws::OneByOne run(Env().draws);
    ChooseShotgunAndPistol(*game, Env(), call, CountsOf(*game), run);
  }
  void SpecialPlays() {
    clock_draws::OneByOne run(Env().draws);
    ChooseSpecialPlays(*game, call, CountsOf(*game), run);
  }
  void HardCountAndRoutePlus() {
    clock_draws::OneByOne run(Env().draws);
    ChooseHardCountAndRoutePlus(*game, run);
  }
};

TEST(CallOptions, PlayKindFollowsTheWord) {
  struct Case {
    const char* word;
    int kind;
    int tempo;  // late in the half on the own side
  };
  // "RBRUN" and "QBFLOP" are runs outside the call-word table; a word that
  // only begins like one is a pass.
  const std::vector<Case> cases{{"DRAW", kPlayKindRun, 2},        {"QBKNEEL", kPlayKindRun, 2},
                                {"FAKEREVERSE", kPlayKindRun, 2}, {"STATUE", kPlayKindRun, 2},
                                {"RBRUN", kPlayKindRun, 2},       {"QBFLOP", kPlayKindRun, 2},
                                {"RBRUNS", kPlayKindPass, 0},     {"RBPASS", kPlayKindPass, 0},
                                {"FLEAFLKR", kPlayKindPass, 0},   {"HAILMARY", kPlayKindPass, 0},
                                {"MEDIUM", kPlayKindPass, 0}};
  for (const Case& c : cases) {
    OptionsFixture fx;
    fx.game->situation.Quarter = 2;
    fx.game->situation.ClockSeconds = 14;
    fx.game->situation.BallSpot = 51;
    fx.Call().OffensivePlayCall = c.word;
    SetPlayKindOfCall(*fx.game);
    EXPECT_EQ(fx.game->result.PlayKind, c.kind) << c.word;
    EXPECT_EQ(fx.game->situation.Tempo, c.tempo) << c.word;
  }
  OptionsFixture fx;
  fx.Call().OffensivePlayCall = "SWEEP";
  SetPlayKindOfCall(*fx.game);
  EXPECT_EQ(fx.game->situation.Tempo, 0);  // not at the end of the half
}

// A plan that wants the shotgun on every down still never has it from the
// I-formation, nor with a 30-point lead in the fourth quarter.
TEST(CallOptions, ShotgunNeverFromTheIFormationNorInABigFourthQuarterLead) {
  for (const bool iFormation : {true, false}) {
    int shotguns = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      OptionsFixture fx(seed);
      fx.Plan().ShotgunLevel.fill(4);
      fx.Call().ShotgunOption = true;
      if (iFormation) {
        fx.Call().OffenseAlignment = 1;
      } else {
        fx.game->situation.Quarter = 4;
        fx.Judged().ScoreMargin = 30;
      }
      FinishOffenseCall(*fx.game, fx.Env(), fx.call);
      shotguns += fx.Call().ShotgunOption ? 1 : 0;
    }
    EXPECT_EQ(shotguns, 0) << (iFormation ? "I-formation" : "30-point lead");
  }
  // The same plan otherwise takes the shotgun.
  OptionsFixture fx;
  fx.Plan().ShotgunLevel.fill(4);
  fx.Season(2000);
  const std::vector<double> draws(40, RollOf(1, 15));
  ScopedRandomScript script(draws);
  fx.ShotgunAndPistol();
  EXPECT_TRUE(fx.Call().ShotgunOption);
}

// The pistol reads the plan's pistol level, not its shotgun level.
TEST(CallOptions, PistolReadsThePistolLevel) {
  for (const bool pistolPlan : {true, false}) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      OptionsFixture fx(seed);
      fx.Season(2015);
      fx.call.RunShare = 0;
      fx.Call().OffenseFormation = 4;  // three receivers, one back
      fx.Plan().PistolLevel.fill(pistolPlan ? 10 : 0);
      fx.Plan().ShotgunLevel.fill(0);
      fx.ShotgunAndPistol();
      EXPECT_EQ(fx.Call().PistolOption, pistolPlan ? 1 : 0) << seed;
      EXPECT_FALSE(fx.Call().ShotgunOption);
    }
  }
}

// A tailback who throws more in the replay than he did for real gives up
// slot 1 on a drive's first play, and takes it back on first down when he
// throws more than twice as often.
TEST(CallOptions, SingleWingTailbackExchange) {
  struct Case {
    int drivePlays;
    int down;
    int replayPasses;  // over 16 games; the real season has none for Dunmore
    const char* expectedTailback;
  };
  const std::vector<Case> cases{
      {0, 2, 10, "Ealing"},                         // first play of the drive
      {0, 1, 10, "Dunmore"},                        // and first down: exchanged back
      {3, 1, 10, "Ealing"},                         // first down alone
      {3, 2, 10, "Dunmore"}, {0, 2, 0, "Dunmore"},  // no more passes than for real
  };
  for (const Case& c : cases) {
    OptionsFixture fx;
    fx.Call().OffenseAlignment = 7;
    fx.game->situation.DrivePlays = c.drivePlays;
    fx.game->situation.Down = c.down;
    fx.Replay("Dunmore").games = 16;
    fx.Replay("Dunmore").passAttempts = static_cast<std::int16_t>(c.replayPasses);
    const std::vector<double> draws(20, test::kHigh);
    ScopedRandomScript script(draws);
    fx.SpecialPlays();
    EXPECT_EQ(fx.Offense().offenseLineups[1][1], FixturePlayer(c.expectedTailback)) << c.drivePlays << c.down;
    EXPECT_TRUE(fx.Call().ShotgunOption);
    EXPECT_TRUE(fx.game->situation.NewSeries);
  }
}

// A direct snap to the first back only for a season after 2007 with 3 to 10
// yards to go, whose back both throws and runs.
TEST(CallOptions, RunningBackSnapOnlyAfter2007WithThreeToTenToGo) {
  struct Case {
    int season;
    int toGo;
    int backPasses;
    bool possible;
  };
  const std::vector<Case> cases{{2008, 5, 5, true},   {2007, 5, 5, false}, {2008, 2, 5, false},
                                {2008, 11, 5, false}, {2008, 3, 0, false}, {2008, 10, 5, true}};
  for (const Case& c : cases) {
    int snaps = 0;
    OptionsFixture fx;
    fx.Season(c.season);
    fx.game->situation.Down = 1;
    fx.game->situation.YardsToGo = c.toGo;
    fx.Real("Dunmore").passAttempts = static_cast<std::int16_t>(c.backPasses);
    for (int snap = 1; snap <= 300; ++snap) {
      fx.Call().OffenseAlignment = 0;
      fx.Call().OffensivePlayCall = "MEDIUM";
      fx.Call().ShotgunOption = false;
      fx.SpecialPlays();
      if (fx.Call().OffenseAlignment != 5) continue;
      ++snaps;
      EXPECT_TRUE(fx.Call().ShotgunOption);
      const std::string& word = fx.Call().OffensivePlayCall;
      EXPECT_TRUE(word == "DRAW" || word == "SWEEP" || word == "SHORT" || word == "MEDIUM") << word;
    }
    EXPECT_EQ(snaps > 0, c.possible) << c.season << " " << c.toGo << " " << c.backPasses;
  }
}

TEST(CallOptions, RunningBackSnapThrowWithScriptedDraws) {
  OptionsFixture fx;
  fx.Season(2010);
  fx.Real("Dunmore").passAttempts = 4;
  // Both halfback passes fail on their first draw; then the snap, a draw
  // play, a throw to slot 3, medium, hitch.
  const std::vector<double> draws{RollOf(2, 4),  RollOf(1, 20), RollOf(1, 3), RollOf(1, 3),  // halfback pass, slot 2
                                  RollOf(2, 4),  RollOf(1, 20), RollOf(1, 3), RollOf(1, 3),  // and slot 1
                                  RollOf(1, 15), RollOf(4, 5),  RollOf(5, 5), RollOf(3, 3),  // the snap
                                  RollOf(2, 2),                                              // "DRAW"
                                  RollOf(1, 3),  RollOf(2, 4),  RollOf(2, 3), RollOf(2, 3), RollOf(2, 3)};  // the throw
  {
    ScopedRandomScript script(draws);
    fx.SpecialPlays();
  }
  const OffensiveCall& o = fx.Call();
  EXPECT_EQ(o.OffenseAlignment, 5);
  EXPECT_EQ(fx.game->snap.Passer, FixturePlayer("Dunmore"));
  EXPECT_EQ(o.BallCarrier, FixturePlayer("Hale"));
  EXPECT_EQ(o.OffensivePlayCall, "MEDIUM");
  EXPECT_EQ(o.PassRoute, "HITCH");
}

TEST(CallOptions, HailMaryFromMidfieldAtTheEnd) {
  struct Case {
    int quarter;
    int margin;
    int remaining;
    int spot;
    bool hailMary;
  };
  const std::vector<Case> cases{{4, -3, 8, 50, true}, {4, 0, 8, 50, false}, {4, -3, 12, 50, false},
                                {2, 7, 4, 45, true},  {2, 7, 5, 45, false}, {4, -3, 8, 61, false},
                                {4, -3, 8, 40, false}};
  for (const Case& c : cases) {
    OptionsFixture fx;
    fx.Season(1985);
    fx.game->situation.Quarter = c.quarter;
    fx.Judged().ScoreMargin = c.margin;
    fx.call.RemainingTime = c.remaining;
    fx.game->situation.BallSpot = c.spot;
    fx.SpecialPlays();
    EXPECT_EQ(fx.Call().OffensivePlayCall == "HAILMARY", c.hailMary) << c.quarter << " " << c.remaining;
  }
}

// The hard count reads the plan's hard-count level: ten times it in a
// hundred, and never with the scores more than 15 apart.
TEST(CallOptions, HardCountReadsItsLevel) {
  struct Case {
    int level;
    int apart;
    int roll;
    int expected;
  };
  const std::vector<Case> cases{{3, 0, 30, 1}, {3, 0, 31, 0}, {0, 0, 1, 0}, {10, 16, 1, 0}, {10, 15, 100, 1}};
  for (const Case& c : cases) {
    OptionsFixture fx;
    fx.Plan().HardCountLevel.fill(static_cast<std::uint8_t>(c.level));
    fx.Plan().OffenseSpecialFormation.fill(10);  // not what it reads
    fx.game->situation.Score[2] = c.apart;
    fx.game->result.PlayKind = kPlayKindRun;  // no route plus draws
    const std::vector<double> draws{RollOf(2, 10), RollOf(c.roll, 100)};
    ScopedRandomScript script(draws);
    fx.HardCountAndRoutePlus();
    EXPECT_EQ(fx.Call().HardCountOption, c.expected) << c.level << " " << c.apart << " " << c.roll;
  }
}

TEST(CallOptions, RoutePlusOnLongYardagePasses) {
  OptionsFixture fx;
  fx.game->situation.Down = 3;
  fx.game->situation.YardsToGo = 15;
  fx.Call().OffensivePlayCall = "MEDIUM";
  {
    // 3 >= Roll(2) + 1 and 15 >= Roll(4) + 12.
    const std::vector<double> draws{RollOf(2, 10), RollOf(100, 100), RollOf(1, 3), RollOf(2, 2),
                                    RollOf(3, 4),  RollOf(1, 5),     RollOf(2, 30)};
    ScopedRandomScript script(draws);
    fx.HardCountAndRoutePlus();
  }
  EXPECT_EQ(fx.Call().RoutePlusOption, 1);
  {
    const std::vector<double> draws{RollOf(2, 10), RollOf(100, 100), RollOf(1, 3), RollOf(2, 2),
                                    RollOf(4, 4),  RollOf(1, 5),     RollOf(2, 30)};
    ScopedRandomScript script(draws);
    fx.HardCountAndRoutePlus();
  }
  EXPECT_EQ(fx.Call().RoutePlusOption, 0);
}

TEST(CallOptions, LateOptionsAndTheDefaultCarrier) {
  OptionsFixture fx;
  fx.game->situation.CoachControl[1] = 'H';
  fx.game->defense.ClockStopWanted[1] = true;
  fx.Judged().SecondsLeftInGame = 50;
  fx.Judged().ScoreMargin = -4;
  fx.Call().OffensivePlayCall = "LONG";
  fx.Call().BallCarrier = 0;
  fx.game->platoons.PreviousOffenseFormation = 4;
  FinishOffenseCall(*fx.game, fx.Env(), fx.call);
  EXPECT_TRUE(fx.Call().QBMustPassOption);  // behind with under a minute
  EXPECT_FALSE(fx.game->defense.ClockStopWanted[1]);
  EXPECT_TRUE(fx.game->situation.NewSeries);
  EXPECT_NE(fx.Call().BallCarrier, 0);
}

}  // namespace
}  // namespace fb
