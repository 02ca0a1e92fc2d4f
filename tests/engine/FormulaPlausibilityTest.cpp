// The pass formula on the teams of a generated 2017 league, loaded as a game
// loads them: over many seeded downs the completion rate has to look like
// that era's, whatever fixture values the unit tests chose.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EraTable.h"
#include "app/FormationLineups.h"
#include "app/LeagueRules.h"
#include "app/ParksFile.h"
#include "app/RandomDraw.h"
#include "app/TeamList.h"
#include "app/TeamLoad.h"
#include "engine/FormulaInputs.h"
#include "engine/PassFormula.h"
#include "engine/RunFormula.h"
#include "platform/Prompt.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

// Plays many seeded downs through the pass and run formulas with two loaded league teams and holds
// the averages to wide bands around real 2017 figures. LeagueGame loads the era table first, then
// both sides with their lineups, and last sets the situation, the calls and the passer that the
// formulas read. The pass test picks a receiver with Target before each down, while the run tests
// build their inputs from the same kind of game. One further test compares those run inputs with
// the roster and situation they come from.
struct LeagueGame {
  LeagueGame() {
    LoadLeagueEraTable(league.Folder(), *era);
    rules.GamesPerSeason = 16;
    for (int s = 1; s <= 2; ++s) {
      TeamLoadContext context{league.Folder(), rules, cities, parks, *era, prompt};
      context.gameInProgress = true;
      // LoadTeam stands before the && so that side 2 is still loaded after side 1 has failed; one
      // failure leaves loaded false for good.
      loaded = LoadTeam(game->Side(s), s, context) && loaded;
      LineupBuildContext build;
      build.gameInProgress = true;
      BuildGameLineups(game->Side(s), build);
    }
    figures.era = era.get();
    figures.GameInProgress = true;
    figures.SeasonLengthBySide = {0, 16, 16, 16, 16};
    GameSituation& s = game->situation;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.CoachControl = {' ', 'H', 'H', 'H', 'H'};
    game->offense.OffenseFormation = 1;
    game->defense.DefenseFormation = 1;
    game->defense.DefensivePlayCall = "BASIC";
    game->defense.CoverageKind = "ZONE";
    // Can only be read once BuildGameLineups has filled the lineups. A 0 here means no passer,
    // which the pass test refuses before it starts.
    game->snap.Passer = game->Side(1).offenseLineups[1][6];
  }

  // Formation slots 2..5 are the receivers of formation 1; each draws the
  // defender of defensive slot 6 + k.
  void Target(int formationSlot) {
    const int receiver = game->Side(1).offenseLineups[1][static_cast<std::size_t>(formationSlot)];
    game->offense.BallCarrier = receiver;
    matchups.CarrierSlot = formationSlot;
    // The coverage table is indexed by the receiver's player slot, not by his place in the
    // formation; formation slot 3, for example, takes the player at defensive slot 9.
    game->snap.CoverageAssignment[static_cast<std::size_t>(receiver)] =
        game->Side(2).defenseLineups[1][static_cast<std::size_t>(6 + formationSlot)];
  }

  test::TestLeague league{4, 2017};
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  LeagueRulesRecord rules;
  TeamCityTable cities{};
  ParkTable parks;
  ScriptedPrompt prompt;
  bool loaded = true;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  PassMatchupFigures matchups;
  PassLeagueFigures figures;
  PassCalibrationTallies tallies;
};

TEST(FormulaPlausibility, CompletionRateOfALoadedTeamFitsTheEra) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  ASSERT_NE(g.game->snap.Passer, 0);
  // The fixed seed gives the same 6,000 downs on each run, so a missed band points to changed code
  // or data and not to luck.
  SeedRandom(2017);
  GameDraws draws;
  int thrown = 0, caught = 0, picked = 0, sacked = 0, plays = 0;
  const std::array<std::string_view, 3> kinds{"SHORT", "MEDIUM", "LONG"};
  for (int n = 0; n < 6000; ++n) {
    // Four receivers and three pass lengths repeat every 12 downs, so each pairing comes up 500
    // times.
    g.Target(2 + n % 4);
    PassOutcomeFigures out;
    PassWorkFigures five;
    const std::string result = ResolvePassOutcome(*g.game, {g.matchups, g.figures}, five,
                                                  kinds[static_cast<std::size_t>(n % 3)], out, g.tallies, draws);
    // The game object is reused, so a flag set by one down would still stand when the next is
    // resolved.
    g.game->snap.SafetyFlag = false;
    g.game->situation.TouchdownFlag = false;
    ++plays;
    // A sack, K, is no throw: picks are measured per throw, sacks per play.
    if (result == "C" || result == "I" || result == "X") ++thrown;
    if (result == "C") ++caught;
    if (result == "I") ++picked;
    if (result == "K") ++sacked;
  }
  // More than 3,000 of the 6,000 plays must be throws, which also keeps the divisions below away
  // from zero.
  ASSERT_GT(thrown, plays / 2);
  // 2017: about 62 percent caught, 2.5 percent picked, 6 percent sacked.
  const double rate = static_cast<double>(caught) / thrown;
  EXPECT_GT(rate, 0.50);
  EXPECT_LT(rate, 0.75);
  EXPECT_LT(static_cast<double>(picked) / thrown, 0.07);
  EXPECT_LT(static_cast<double>(sacked) / plays, 0.15);
}

TEST(FormulaPlausibility, RunInputsComeFromTheCalledFormation) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  g.game->situation.Score = {0, 10, 3, 0, 0};
  g.game->offense.OffensivePlayCall = "SWEEP";
  g.game->offense.PlayDirection = "L";
  const RunPlayInputs in = RunPlayInputsFrom(*g.game, 1, *g.era);
  const PlaySide& off = g.game->Side(1);
  const int carrier = off.offenseLineups[1][1];
  ASSERT_NE(carrier, 0);
  EXPECT_EQ(in.Carrier.Slot, carrier);
  EXPECT_EQ(in.Slots[1].Slot, carrier);
  EXPECT_EQ(in.Slots[1].Label, "RB");
  EXPECT_EQ(in.Slots[6].Label, "QB");
  const PlayerStatLine& real = off.players[static_cast<std::size_t>(carrier)].realSeason;
  EXPECT_EQ(in.Carrier.Real.RushAttempts, real.rushingAttempts);
  EXPECT_EQ(in.Carrier.Real.RushLong, real.longestRun);
  EXPECT_DOUBLE_EQ(in.RunnerYardsPerCarry, static_cast<double>(real.rushingYards) / real.rushingAttempts);
  EXPECT_EQ(in.Carrier.SeasonYear, 2017);
  // The margin is seen from the offense, side 1: 10 - 3 = 7.
  EXPECT_EQ(in.ScoreMargin, 7);
  EXPECT_EQ(in.Call, "SWEEP");
  EXPECT_EQ(in.PlayDirection, "L");
  EXPECT_DOUBLE_EQ(in.EraYardsPerRush, g.era->EraYardsPerRush(1, 2017));
  EXPECT_GT(in.EraYardsPerRush, 3);
}

TEST(FormulaPlausibility, YardsPerRushOfALoadedTeamFitTheEra) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  SeedRandom(2017);
  GameDraws draws;
  const std::array<const char*, 3> calls{"OFFTACKLE", "DIVE", "SWEEP"};
  double yards = 0;
  int runs = 0;
  for (int n = 0; n < 6000; ++n) {
    // Three calls and two directions give six pairings of 1,000 runs each. The inputs are rebuilt
    // for each run because they carry both.
    g.game->offense.OffensivePlayCall = calls[static_cast<std::size_t>(n % 3)];
    g.game->offense.PlayDirection = n % 2 == 0 ? "L" : "R";
    const RunPlayInputs in = RunPlayInputsFrom(*g.game, 1, *g.era);
    RunResult res;
    ResolveRunPlay(in, RunMode::Real, draws, &res);
    yards += res.Yards;
    ++runs;
  }
  // 2017: 4.1 yards a carry.
  const double mean = yards / runs;
  EXPECT_GT(mean, 3.0);
  EXPECT_LT(mean, 5.5);
}

}  // namespace
}  // namespace fb
