// The run and pass formulas on the teams of a generated 2017 league, loaded
// and prepared as a game prepares them, with the match-ups of every snap
// worked out and the inputs filled by the adapters: over many seeded downs
// the yards per rush, the completion rate and the yards per completion have
// to look like that era's, whatever fixture values the unit tests chose.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/FormulaInputs.h"
#include "engine/GamePreparation.h"
#include "engine/LeagueNorms.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/RandomDraw.h"
#include "store/TeamList.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

// Enough teams for a whole season: the players of a shorter one keep the
// totals of a whole season, so they would carry and catch far more a game
// than any back or receiver of the era.
constexpr int kFullSeasonTeams = 10;

struct LeagueGame : test::PreparedLeague {
  LeagueGame() : PreparedLeague(kFullSeasonTeams) {
    rules.HomeFieldOn = 1;
    rules.PrePlayAnalysis = 1;
    loaded = LoadFirstSnap(*game);
  }

  // The call and its man with the ball in formation slot 1..6, then the
  // coverage and the match-ups of the snap, as the snap driver has them.
  void Call(std::string_view call, int formationSlot) {
    game->offense.OffensivePlayCall = std::string(call);
    game->offense.PassRoute.clear();
    game->offense.BallCarrier = game->Side(1).offenseLineups[1][formationSlot];
    GameDraws draws;
    AssignPassCoverage(*game, draws);
    ComputePrePlayMatchups(*game, Env(), draws);
  }

  const GameEnvironment& Environment() { return Env(); }

  bool loaded = false;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameDraws draws;
  PassCalibrationTallies tallies;
};

TEST(FormulaPlausibility, RunInputsComeFromTheCalledFormation) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  g.game->situation.Score = {0, 10, 3, 0, 0};
  g.game->offense.PlayDirection = "L";
  g.Call("SWEEP", 1);
  const RunPlayInputs in = RunPlayInputsFrom(*g.game, g.Environment());
  const PlaySide& off = g.game->Side(1);
  const int carrier = off.offenseLineups[1][1];
  ASSERT_NE(carrier, 0);
  EXPECT_EQ(in.Carrier.Slot, carrier);
  EXPECT_EQ(in.Slots[1].Slot, carrier);
  EXPECT_EQ(in.Slots[1].Label, "RB");
  EXPECT_EQ(in.Slots[6].Label, "QB");
  const PlayerStatLine& real = off.players[carrier].realSeason;
  EXPECT_EQ(in.Carrier.Real.RushAttempts, real.rushingAttempts);
  EXPECT_EQ(in.Carrier.Real.RushLong, real.longestRun);
  EXPECT_DOUBLE_EQ(in.RunnerYardsPerCarry, static_cast<double>(real.rushingYards) / real.rushingAttempts);
  EXPECT_EQ(in.Carrier.SeasonYear, 2017);
  EXPECT_EQ(in.ScoreMargin, 7);
  EXPECT_EQ(in.Call, "SWEEP");
  EXPECT_EQ(in.PlayDirection, "L");
  EXPECT_DOUBLE_EQ(in.EraYardsPerRush, g.era->EraYardsPerRush(1, 2017));
  EXPECT_GT(in.EraYardsPerRush, 3);
  // The snap's match-ups and the game's preparation.
  const MatchupTotals& mt = g.game->matchups;
  EXPECT_GT(mt.TeamRunDefense, 0);
  EXPECT_DOUBLE_EQ(in.RunDefenseTotal, mt.TeamRunDefense);
  EXPECT_DOUBLE_EQ(in.LineBlockTotal, mt.TeamRunBlock);
  EXPECT_DOUBLE_EQ(in.SkillBlockTotal, mt.SkillRunBlock);
  EXPECT_DOUBLE_EQ(in.CoverShare, mt.NonBlitzShare);
  EXPECT_DOUBLE_EQ(in.DefenseEraYardsPerRush, mt.EraNormYardsPerRush);
  EXPECT_GT(in.TeamRunShare, 0);
  EXPECT_EQ(in.TeamRunShare, g.game->prepared.TeamRunPercent[1]);
  EXPECT_DOUBLE_EQ(in.GameRunAdjust, g.game->prepared.norms[NormCategory::Rush]);
  EXPECT_TRUE(in.GameInProgress);
  EXPECT_TRUE(in.HomeFieldAdvantage);
}

TEST(FormulaPlausibility, PassInputsComeFromTheSnapAndThePreparation) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  g.game->defense.CoverageKind = "MAN";
  g.game->defense.BlitzerCount = 1;
  const int blitzer = g.game->Side(2).defenseLineups[1][5];
  g.game->defense.BlitzFlags[blitzer] = 1;
  g.Call("MEDIUM", 3);
  g.game->offense.ComboDepths = {0, 1, 0, 3, 0, 4};
  const PassFormulaFigures f = PassFormulaFiguresFrom(*g.game, g.Environment());
  const MatchupTotals& mt = g.game->matchups;
  EXPECT_EQ(f.matchups.CarrierSlot, 3);
  EXPECT_EQ(f.matchups.ComboDepths, g.game->offense.ComboDepths);
  EXPECT_GT(f.matchups.CoverageTotal, 0);
  EXPECT_DOUBLE_EQ(f.matchups.CoverageTotal, mt.TeamPassCoverage);
  EXPECT_DOUBLE_EQ(f.matchups.PassRushTotal, mt.TeamPassRush);
  EXPECT_DOUBLE_EQ(f.matchups.PassBlockTotal, mt.TeamPassBlock);
  EXPECT_DOUBLE_EQ(f.matchups.PassLengthWeight, 5);
  EXPECT_DOUBLE_EQ(f.matchups.DefenseEraFactor, 4.2);
  EXPECT_GT(f.matchups.DefenseEraCompletionPct, 50);
  // One blitzer among the seven behind the line: (7 - 1 + 1) / 8 still cover.
  EXPECT_DOUBLE_EQ(f.matchups.DefenseCoverShare, 7.0 / 8);
  EXPECT_DOUBLE_EQ(f.matchups.SecondaryCoverShare, 1);
  EXPECT_EQ(f.league.era, g.era.get());
  EXPECT_TRUE(f.league.GameInProgress);
  EXPECT_TRUE(f.league.HomeFieldAdvantage);
  EXPECT_TRUE(f.league.PrePlayAnalysis);
  EXPECT_GT(f.league.TeamYardsPerCompletion[1], 0);
  EXPECT_DOUBLE_EQ(f.league.TeamYardsPerCompletion[1], g.game->prepared.TeamYardsPerCompletion[1]);
  EXPECT_DOUBLE_EQ(f.league.TeamRunShare[2], g.game->prepared.TeamRunPercent[2]);
  EXPECT_DOUBLE_EQ(f.league.LeagueCompletionAdjust, g.game->prepared.norms[NormCategory::Completion]);
  EXPECT_EQ(f.league.SeasonLengthBySide[2], g.game->Side(2).load.SeasonGames);
}

TEST(FormulaPlausibility, PassesOfALoadedTeamFitTheEra) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  ASSERT_NE(g.game->snap.Passer, 0);
  SeedRandom(2017);
  int thrown = 0, caught = 0, picked = 0, sacked = 0, plays = 0;
  double yards = 0;
  const std::array<std::string_view, 3> kinds{"SHORT", "MEDIUM", "LONG"};
  for (int n = 0; n < 4000; ++n) {
    const std::string_view kind = kinds[n % 3];
    g.Call(kind, 2 + n % 4);
    const PassFormulaFigures figures = PassFormulaFiguresFrom(*g.game, g.Environment());
    PassOutcomeFigures out;
    PassWorkFigures five;
    const std::string result = ResolvePassOutcome(*g.game, figures.Inputs(), five, kind, out, g.tallies, g.draws);
    ++plays;
    if (result == "C" || result == "I" || result == "X") ++thrown;
    if (result == "I") ++picked;
    if (result == "K") ++sacked;
    if (result == "C") {
      ++caught;
      const PlayerStatLine& passer = g.game->Offense().players[g.game->snap.Passer].realSeason;
      const PlayerStatLine& target = g.game->Offense().players[g.game->offense.BallCarrier].realSeason;
      PassYardageInputs pass;
      pass.CoverageNorm = out.CoverageNorm;
      pass.CompletionChance = out.CompletionChance;
      PassYardageFigures yardage;
      yards += ComputePassYardage(*g.game, figures.Inputs(), pass,
                                  passer.completions > 0 ? 1.0 * passer.passingYards / passer.completions : 7,
                                  target.longestReception, yardage, g.tallies, g.draws);
    }
    g.game->snap.SafetyFlag = false;
    g.game->situation.TouchdownFlag = false;
  }
  ASSERT_GT(thrown, plays / 2);
  // 2017: about 62 percent caught, 2.5 percent picked, 6 percent of
  // dropbacks sacked, 11 yards a completion.
  const double rate = static_cast<double>(caught) / thrown;
  EXPECT_GT(rate, 0.50);
  EXPECT_LT(rate, 0.75);
  EXPECT_GT(picked, 0);
  EXPECT_LT(static_cast<double>(picked) / thrown, 0.07);
  EXPECT_GT(sacked, 0);
  EXPECT_LT(static_cast<double>(sacked) / plays, 0.15);
  const double perCompletion = yards / caught;
  EXPECT_GT(perCompletion, 7.0);
  EXPECT_LT(perCompletion, 16.0);
}

TEST(FormulaPlausibility, YardsPerRushOfALoadedTeamFitTheEra) {
  LeagueGame g;
  ASSERT_TRUE(g.loaded);
  SeedRandom(2017);
  const std::array<const char*, 3> calls{"OFFTACKLE", "DIVE", "SWEEP"};
  double yards = 0;
  int runs = 0;
  for (int n = 0; n < 4000; ++n) {
    g.game->offense.PlayDirection = n % 2 == 0 ? "L" : "R";
    g.Call(calls[n % 3], 1);
    const RunPlayInputs in = RunPlayInputsFrom(*g.game, g.Environment());
    RunResult res;
    ResolveRunPlay(in, RunMode::Real, g.draws, &res);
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
