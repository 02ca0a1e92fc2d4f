// The run share X of the computer's offensive call, the run words and the
// draw between run and pass.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/RunOrPass.h"
#include "engine/formulas/RunOfDraws.h"
#include "platform/Paths.h"
#include "store/GamePlanRecord.h"
#include "store/RandomDraw.h"
#include "store/TeamNameRules.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// A first and ten from midfield in the first quarter, a pro team of 1985
// with a plan of 50 on every down and distance, a neutral slider, no wind,
// fresh players, a passer with a full season and backs who carry often: no
// adjustment but the plan's own x 1.22 comes into play, whatever the draws.
struct RunShareFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  GameEnvironment& env = environment.Env();
  OffenseCallValues call;

  RunShareFixture() {
    Game& g = *game;
    g.situation.Quarter = 1;
    g.situation.ClockSeconds = 600;
    g.situation.Down = 1;
    g.situation.YardsToGo = 10;
    g.situation.BallSpot = 60;
    g.offense.OffenseFormation = 1;
    g.offense.EffectiveOffenseFormation = 1;
    g.offense.OffenseAlignment = 0;
    g.weather.WindSpeed = 0;
    g.prepared.RunShareFactor[1] = 1;
    g.prepared.RunShareFactor[2] = 1;
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = g.Side(s);
      side.team.levelCode = "P";
      side.team.seasonYear = 1985;
      side.team.city = "Springfield";
      side.team.won = side.team.lost = side.team.tied = 0;
      side.plan.RunPercent.fill(50);
      side.plan.NextGameOffenseRunAdjustment = 5;
      side.plan.OffenseFieldPositionAdjustment.fill(0);
      side.plan.OffenseSpecialAdjustment.fill(0);
      side.fatigueMeter.fill(100);
      side.gameStartFatigueMeter.fill(100);
      for (int slot = 1; slot <= 5; ++slot) SetReal(side, slot, 16, 200, 0);
      SetReal(side, kQuarterbackSlot, 16, 0, 400);
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
        const int p = side.offenseLineups[1][slot];
        side.players[p].replaySeason = PlayerStatLine{};
      }
    }
    call.RemainingTime = 100;
  }

  PlaySide& Offence() { return game->Offense(); }
  int At(int slot) { return Offence().offenseLineups[1][slot]; }

  static void SetReal(PlaySide& side, int slot, int games, int rushes, int passes) {
    PlayerStatLine& line = side.players[side.offenseLineups[1][slot]].realSeason;
    line.games = static_cast<std::uint8_t>(games);
    line.rushingAttempts = static_cast<std::int16_t>(rushes);
    line.passAttempts = static_cast<std::int16_t>(passes);
    line.receptions = 0;
  }

  double Share(std::uint64_t seed) {
    SeedRandom(seed);
    clock_draws::OneByOne run(env.draws);
    return ComputeRunShare(*game, env, call, run);
  }
};

TEST(RunOrPass, APlanValueOf50GivesSixtyOneWhateverTheDraws) {
  RunShareFixture f;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) EXPECT_NEAR(f.Share(seed), 61.0, 1e-9) << seed;
}

// The plan's field-position codes shift the mix by the column of the spot:
// the 91 to the 99 and any spot off the rows read column 0, the 50 to the 90
// column 1, the 20 to the 49 column 2, the 10 to the 19 column 3, the 2 to
// the 9 column 4 and the 1 column 5. Each column holds a code of its own, so
// the share equals the one of a plan holding the right column's code in all
// six only when that column was read.
TEST(RunOrPass, TheSpotPicksThePlansFieldPositionColumn) {
  struct Case {
    int spot;
    int column;
  };
  const std::vector<Case> cases = {{-1, 0}, {0, 0},  {1, 5},  {2, 4},  {9, 4},  {10, 3},  {19, 3},
                                   {20, 2}, {49, 2}, {50, 1}, {90, 1}, {91, 0}, {99, 0}, {100, 0}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      RunShareFixture f;
      f.game->situation.BallSpot = c.spot;
      auto& codes = f.Offence().plan.OffenseFieldPositionAdjustment;
      for (std::size_t column = 0; column < 6; ++column) codes[column] = static_cast<std::uint8_t>(column + 1);
      const double read = f.Share(seed);
      codes.fill(static_cast<std::uint8_t>(c.column + 1));
      EXPECT_EQ(read, f.Share(seed)) << c.spot << " " << seed;
      codes.fill(static_cast<std::uint8_t>((c.column + 1) % 6 + 1));
      EXPECT_NE(read, f.Share(seed)) << c.spot << " " << seed;
    }
  }
}

TEST(RunOrPass, FourthAndLongWhileTrailingIsAlwaysAPass) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    RunShareFixture f;
    f.game->situation.Down = 4;
    f.game->situation.YardsToGo = 10;
    f.game->flow.CoachSituation.ScoreMargin = -3;
    SeedRandom(seed);
    EXPECT_FALSE(DecideRunOrPass(*f.game, f.env, f.call)) << seed;
    EXPECT_EQ(f.call.RunShare, 0.0);
    EXPECT_EQ(f.game->result.PlayKind, kPlayKindPass);
  }
}

// "MUST-PASS" leaves an early-era team a twentieth of its mix; from 1960 on
// (beyond any draw of 1941..1960) it leaves none.
TEST(RunOrPass, MustPassLeavesAnEarlyTeamATwentieth) {
  struct Case {
    int year;
    double share;
  };
  // 1935 also takes the pre-1961 cut of 10 %.
  const std::vector<Case> cases = {{1935, 50 * 0.9 * 1.22 * 0.05}, {1975, 0}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      RunShareFixture f;
      f.Offence().team.seasonYear = static_cast<std::int16_t>(c.year);
      f.game->flow.CoachSituation.RunPassTendency = RunPassWord::MustPass;
      SeedRandom(seed);
      DecideRunOrPass(*f.game, f.env, f.call);
      EXPECT_NEAR(f.call.RunShare, c.share, 1e-9) << c.year << " " << seed;
    }
  }
}

// Whatever the plan holds, X ends in 0..100 and the draw follows it: 100 is
// always a run, 0 always a pass. Bands past the plan's tables read its edge.
TEST(RunOrPass, TheShareStaysInRangeAndDecidesTheDraw) {
  struct Case {
    int runPercent;
    int slider;
    int downBand;
    int timeBand;
    double share;
  };
  const std::vector<Case> cases = {
      {255, 10, 1, 0, 100},
      {0, 5, 1, 0, 0},
      {250, 0, 9, 40, 100},  // a slider of 0 halves it, yet 250 x 0.5 x 1.22 is above 100
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      RunShareFixture f;
      f.Offence().plan.RunPercent.fill(static_cast<std::uint8_t>(c.runPercent));
      f.Offence().plan.NextGameOffenseRunAdjustment = static_cast<std::int16_t>(c.slider);
      f.game->flow.CoachSituation.DownBand = c.downBand;
      f.game->flow.CoachSituation.TimeBand = c.timeBand;
      SeedRandom(seed);
      const bool run = DecideRunOrPass(*f.game, f.env, f.call);
      EXPECT_GE(f.call.RunShare, 0.0);
      EXPECT_LE(f.call.RunShare, 100.0);
      if (c.share == 100) {
        EXPECT_EQ(f.call.RunShare, 100.0);
        EXPECT_TRUE(run);
      }
      if (c.runPercent == 0) {
        EXPECT_EQ(f.call.RunShare, 0.0);
        EXPECT_FALSE(run);
      }
    }
  }
}

// The team-name rules come from the shipped table and read the offence's own
// team, on either side; a league without such names is untouched.
TEST(RunOrPass, TheRunShareCutFollowsTheOffencesOwnTeamName) {
  const TeamNameRuleTable shipped = LoadTeamNameRules(InstalledDataFolder());
  struct Case {
    int offenseSide;
    const char* offenceCity;
    const char* defenceCity;
    int year;
    bool withTable;
    bool cut;
  };
  const std::vector<Case> cases = {
      {2, "Houston", "Dallas", 1967, true, true},   {1, "Buffalo", "Dallas", 1966, true, true},
      {2, "Dallas", "Houston", 1967, true, false},  {1, "Houston", "Dallas", 1968, true, false},
      {1, "Houston", "Dallas", 1967, false, false}, {1, "Springfield", "Dallas", 1967, true, false},
  };
  for (const Case& c : cases) {
    RunShareFixture f;
    if (c.withTable) f.environment.program->teamNameRules = shipped;
    Game& g = *f.game;
    g.situation.OffenseSide = c.offenseSide;
    g.situation.DefenseSide = 3 - c.offenseSide;
    for (int s = 1; s <= 2; ++s) g.Side(s).team.seasonYear = static_cast<std::int16_t>(c.year);
    g.Offense().team.city = c.offenceCity;
    g.Defense().team.city = c.defenceCity;
    const double expected = 61.0 * (c.cut ? 0.95 : 1.0);
    EXPECT_NEAR(f.Share(7), expected, 1e-9) << c.offenceCity << " " << c.year;
  }
}

TEST(RunOrPass, TheRunWordsFollowTheirDraws) {
  struct Case {
    std::vector<double> draws;
    int year;
    const char* inside;
    const char* outside;
  };
  const std::vector<Case> cases = {
      {{RollOf(25, 100), RollOf(44, 100), RollOf(2, 10)}, 1985, "DIVE", "PITCH"},
      {{RollOf(26, 100), RollOf(1, 100), RollOf(1, 10)}, 1985, "TRAP", "QUICK"},
      {{RollOf(56, 100), RollOf(45, 100), RollOf(2, 100), RollOf(1, 5)}, 2001, "TRAP", "STRETCH"},
      {{RollOf(57, 100), RollOf(100, 100), RollOf(1, 100), RollOf(1, 5)}, 2000, "OFFTACKLE", "FAKEREVERSE"},
      {{RollOf(100, 100), RollOf(45, 100), RollOf(1, 100), RollOf(1, 5)}, 2001, "OFFTACKLE", "STRETCH"},
  };
  for (const Case& c : cases) {
    RunShareFixture f;
    f.Offence().team.seasonYear = static_cast<std::int16_t>(c.year);
    const ScopedRandomScript script(c.draws);
    clock_draws::OneByOne run(f.env.draws);
    DrawRunWords(*f.game, run);
    EXPECT_EQ(f.game->offense.InsideRunCall, c.inside);
    EXPECT_EQ(f.game->offense.OutsideRunCall, c.outside);
    // The stretch draw is taken in 2000 too.
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

// A pass leaves a provisional call: "MEDIUM", or on an even draw the outside
// run word, which stands only when no pass depth can be drawn.
TEST(RunOrPass, APassLeavesMediumOrTheOutsideRunWord) {
  std::set<std::string> calls;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    RunShareFixture f;
    f.Offence().plan.RunPercent.fill(0);
    SeedRandom(seed);
    ASSERT_FALSE(DecideRunOrPass(*f.game, f.env, f.call));
    const std::string& call = f.game->offense.OffensivePlayCall;
    EXPECT_TRUE(call == "MEDIUM" || call == f.game->offense.OutsideRunCall) << call;
    calls.insert(call == "MEDIUM" ? call : "outside");
  }
  EXPECT_EQ(calls.size(), 2u);
}

// A back with 50 carries or fewer is never a workhorse, a receiver with 20
// catches or fewer never a regular: their fatigue tests pass over their
// draws unread. The share's draws keep their count, and the share its value,
// whoever stands in the lineup and whatever is drawn.
TEST(RunOrPass, TiredKeyPlayersKeepTheDrawCount) {
  struct Case {
    int backRushes;
    int receiverCatches;
    double level;
    std::size_t taken;
    double share;
  };
  for (const Case& c : {Case{200, 0, 0.01, 32, 39.04}, Case{200, 0, 0.99, 32, 39.04}, Case{30, 40, 0.01, 34, 100},
                        Case{30, 40, 0.99, 28, 24.4}, Case{51, 21, 0.01, 28, 61}}) {
    RunShareFixture f;
    PlaySide& side = f.Offence();
    for (int slot = 1; slot <= 5; ++slot) {
      PlayerStatLine& line = side.players[f.At(slot)].realSeason;
      line.rushingAttempts = static_cast<std::int16_t>(slot <= 2 ? c.backRushes : 0);
      line.receptions = static_cast<std::int16_t>(slot <= 2 ? 0 : c.receiverCatches);
      side.fatigueMeter[f.At(slot)] = 90;
    }
    test::CountedDraws draws({}, c.level);
    clock_draws::OneByOne run(draws);
    const double share = ComputeRunShare(*f.game, f.env, f.call, run);
    EXPECT_EQ(draws.Taken(), c.taken) << c.backRushes << " " << c.receiverCatches << " " << c.level;
    EXPECT_NEAR(share, c.share, 1e-9) << c.backRushes << " " << c.receiverCatches << " " << c.level;
  }
}

// The share's steps pass over the draws of tests no roll can make hold: at
// each edge, with every roll at its lowest and at its highest, the share
// keeps its value and its draws their count.
TEST(RunOrPass, StepsPassOverTheirDrawsOnlyWhereNoRollCounts) {
  struct Case {
    const char* edge;
    int passes;
    int ballSpot;
    int year;
    int firstBackRushes;
    int secondBackRushes;
    int down;
    int margin;
    int secondsLeft;
    double level;
    std::size_t taken;
    double share;
  };
  const std::vector<Case> cases = {
      {"few passes", 59, 60, 1985, 200, 200, 1, 0, 999, 0.99, 42, 73.2},
      {"enough passes", 60, 60, 1985, 200, 200, 1, 0, 999, 0.99, 42, 61},
      {"goal near", 400, 22, 1985, 200, 200, 1, 0, 999, 0.99, 45, 44.0725},
      {"goal far", 400, 23, 1985, 200, 200, 1, 0, 999, 0.99, 45, 51.85},
      {"touchdown rate close", 400, 20, 1985, 200, 200, 1, 0, 999, 0.99, 46, 58.887},
      {"touchdown rate far", 400, 21, 1985, 200, 200, 1, 0, 999, 0.99, 45, 44.0725},
      {"old era", 400, 60, 1950, 200, 200, 3, 0, 999, 0.99, 45, 46.177},
      {"after the old era", 400, 60, 1951, 200, 200, 3, 0, 999, 0.99, 45, 9.2354},
      {"backs carry six", 400, 60, 1985, 56, 56, 1, 0, 999, 0.99, 41, 18.788},
      {"backs carry seven", 400, 60, 1985, 56, 64, 1, 0, 999, 0.99, 41, 23.485},
      {"trailing late", 400, 60, 1985, 200, 200, 1, -15, 299, 0.99, 45, 0},
      {"trailing with five minutes", 400, 60, 1985, 200, 200, 1, -15, 300, 0.99, 45, 51.85},
      {"trailing by eight", 400, 60, 1985, 200, 200, 1, -8, 170, 0.99, 45, 0},
      {"trailing by seven", 400, 60, 1985, 200, 200, 1, -7, 170, 0.99, 45, 51.85},
      {"fourth down level", 400, 60, 1985, 200, 200, 4, 0, 999, 0.99, 44, 0},
      {"fourth down ahead", 400, 60, 1985, 200, 200, 4, 1, 999, 0.99, 44, 2.074},
      {"lead late", 400, 60, 1985, 200, 200, 1, 22, 300, 0.99, 44, 100},
      {"lead with time", 400, 60, 1985, 200, 200, 1, 22, 301, 0.99, 45, 51.85},
      {"lead of eight", 400, 60, 1985, 200, 200, 1, 8, 100, 0.99, 44, 100},
      {"lead of seven", 400, 60, 1985, 200, 200, 1, 7, 100, 0.99, 45, 2.5925},
  };
  for (const Case& c : cases) {
    RunShareFixture f;
    Game& g = *f.game;
    PlaySide& side = f.Offence();
    side.team.seasonYear = static_cast<std::int16_t>(c.year);
    PlayerStatLine& passer = side.players[f.At(kQuarterbackSlot)].realSeason;
    passer.passAttempts = static_cast<std::int16_t>(c.passes);
    passer.passingTouchdowns = static_cast<std::int16_t>(c.passes / 20);
    PlayerStatLine& replay = side.players[f.At(kQuarterbackSlot)].replaySeason;
    replay.games = 16;
    replay.passAttempts = 300;
    replay.passingTouchdowns = 30;
    side.players[f.At(1)].realSeason.rushingAttempts = static_cast<std::int16_t>(c.firstBackRushes);
    side.players[f.At(2)].realSeason.rushingAttempts = static_cast<std::int16_t>(c.secondBackRushes);
    g.situation.BallSpot = c.ballSpot;
    g.situation.Down = c.down;
    g.flow.CoachSituation.ScoreMargin = c.margin;
    g.flow.CoachSituation.SecondsLeftInGame = c.secondsLeft;
    test::CountedDraws draws({}, c.level);
    const GameEnvironment& e = f.env;
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    DecideRunOrPass(g, env, f.call);
    EXPECT_EQ(draws.Taken(), c.taken) << c.edge;
    EXPECT_NEAR(f.call.RunShare, c.share, 1e-9) << c.edge;
  }
}

}  // namespace
}  // namespace fb
