// Game preparation on the teams of a generated league, and the league norms
// on hand-made figures where the draws can be scripted.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/EraTable.h"
#include "app/FormationLineups.h"
#include "app/LeagueRules.h"
#include "app/ParksFile.h"
#include "app/RandomDraw.h"
#include "app/RosterFile.h"
#include "app/TeamList.h"
#include "app/TeamLoad.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/LeagueNorms.h"
#include "platform/Prompt.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

struct PreparedLeague {
  PreparedLeague() {
    LoadLeagueEraTable(league.Folder(), *era);
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(league.Folder(), *teams, prompt, options);
    rules.GamesPerSeason = 16;
    rules.KickoffSpot = 35;
    rules.QuarterMinutes = 15;
    rules.AudiblesPerHalf = 2;
    rules.ChallengesPerGame = 3;
    norms = ScanLeagueNorms(league.Folder(), teams->TeamCities);
  }

  // Loads two league teams into sides 1 and 2 of `game`.
  bool Load(Game& game, int visitor, int home) {
    bool loaded = true;
    const std::array<int, 3> numbers = {0, visitor, home};
    for (int s = 1; s <= 2; ++s) {
      TeamLoadContext context{league.Folder(), rules, teams->TeamCities, *parks, *era, prompt};
      context.gameInProgress = true;
      loaded = LoadTeam(game.Side(s), numbers[static_cast<std::size_t>(s)], context) && loaded;
      LineupBuildContext build;
      build.gameInProgress = true;
      BuildGameLineups(game.Side(s), build);
    }
    return loaded;
  }

  GamePreparationContext Context() const { return {rules, *teams, *era, *parks, norms}; }

  test::TestLeague league{4, 2017};
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  std::unique_ptr<LeagueTeamList> teams = std::make_unique<LeagueTeamList>();
  std::unique_ptr<ParkTable> parks = std::make_unique<ParkTable>();
  LeagueRulesRecord rules;
  LeagueNorms norms;
  ScriptedPrompt prompt;
};

TEST(GamePreparationTest, PreparesTwoLeagueTeamsForTheOpeningKickoff) {
  PreparedLeague l;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(l.Load(*game, 1, 2));
  game->coverage.ReceiverCoverClass[1][5] = kCoverClassCorner;
  game->Side(1).playsOut[3] = 4;
  game->situation.PlayIndex = 40;

  SeedRandom(5);
  PrepareGame(*game, l.Context());

  const GameSituation& s = game->situation;
  EXPECT_EQ(game->Side(1).teamNumber, 1);
  EXPECT_EQ(game->Side(2).teamNumber, 2);
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_EQ(s.BallSpot, 65);  // kickoff from the 35
  EXPECT_EQ(s.Quarter, 1);
  EXPECT_EQ(s.ClockSeconds, 900);
  EXPECT_EQ(s.PlayIndex, 0);
  EXPECT_EQ(s.OffenseSide, 1);
  EXPECT_EQ(s.DefenseSide, 2);
  EXPECT_EQ(game->defense.CoverageKind, "MAN");
  EXPECT_EQ(game->defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(game->offense.OffenseFormation, game->Side(1).plan.BaseOffenseFormation);
  for (int side : {1, 2}) {
    EXPECT_EQ(s.TimeoutsLeft[side], 3);
    EXPECT_EQ(s.AudiblesLeft[side], 2);
    EXPECT_EQ(s.ChallengesLeft[side], 3);
    EXPECT_EQ(game->coverage.RotateCoverageWhenBlitzing[side], 1);
    EXPECT_EQ(game->prepared.TrickPlayCount[side], 0);
    EXPECT_GE(game->prepared.TeamRunPercent[side], 25);
    EXPECT_LE(game->prepared.TeamRunPercent[side], 75);
    EXPECT_GE(game->prepared.TeamReceivingRating[side], 3.5);
    EXPECT_LE(game->prepared.TeamReceivingRating[side], 7.5);
    EXPECT_GE(game->prepared.TeamYardsPerCompletion[side], 8.0);
  }
  EXPECT_EQ(game->coverage.ReceiverCoverClass[1][5], kCoverClassUnset);
  EXPECT_EQ(game->Side(1).playsOut[3], 0);
  // A new league has played no games: no norms, no run-share change, no line.
  EXPECT_EQ(game->prepared.norms, NormAdjustments{});
  EXPECT_EQ(game->prepared.RunShareFactor[1], 1.0);
  EXPECT_EQ(game->prepared.line.LineFavorite, 0);
}

TEST(GamePreparationTest, TwoGamesPreparedSideBySideKeepTheirOwnState) {
  PreparedLeague l;
  auto first = std::make_unique<Game>();
  auto second = std::make_unique<Game>();
  ASSERT_TRUE(l.Load(*first, 1, 2));
  ASSERT_TRUE(l.Load(*second, 3, 4));
  PrepareGame(*second, l.Context());
  second->situation.BallSpot = 40;
  second->coverage.ReceiverCoverClass[2][7] = kCoverClassSafety;

  l.rules.KickoffSpot = 30;
  PrepareGame(*first, l.Context());

  EXPECT_EQ(first->situation.BallSpot, 70);
  EXPECT_EQ(second->situation.BallSpot, 40);
  EXPECT_EQ(second->coverage.ReceiverCoverClass[2][7], kCoverClassSafety);
  EXPECT_EQ(second->Side(1).teamNumber, 3);
  EXPECT_EQ(second->Side(2).teamNumber, 4);
}

TEST(GamePreparationTest, TheKeptNormsEqualAFreshScanAfterAGame) {
  PreparedLeague l;
  EXPECT_EQ(l.norms, ScanLeagueNorms(l.league.Folder(), l.teams->TeamCities));
  int present = 0;
  for (const NormTeam& team : l.norms.teams) present += team.present ? 1 : 0;
  EXPECT_EQ(present, 4);

  // A game puts replay figures on a player of team 2.
  const int format = l.teams->CompareTeams[2].rosterFormat;
  PlayerBlock block = ReadPlayerBlock(l.league.Folder(), 2, 1, format);
  ASSERT_EQ(block.player.teamNumber, 2);
  block.replaySeason.rushingAttempts = static_cast<std::int16_t>(block.replaySeason.rushingAttempts + 20);
  block.replaySeason.rushingYards = static_cast<std::int16_t>(block.replaySeason.rushingYards + 85);
  WritePlayerBlock(l.league.Folder(), 2, 1, block, format);

  const LeagueNorms fresh = ScanLeagueNorms(l.league.Folder(), l.teams->TeamCities);
  EXPECT_NE(l.norms, fresh);
  RefreshLeagueNormsTeam(l.norms, l.league.Folder(), l.teams->TeamCities, 2);
  EXPECT_EQ(l.norms, fresh);
}

// A league of one team whose players are given directly.
LeagueNorms OneTeamNorms(std::vector<NormPlayer> players, std::string level = "P") {
  LeagueNorms norms;
  NormTeam& team = norms.teams[1];
  team.present = true;
  team.levelCode = std::move(level);
  team.seasonYear = 2017;
  team.players = std::move(players);
  return norms;
}

NormPlayer Runner(std::string style, NormFigure real, NormFigure replay) {
  NormPlayer p;
  p.rushingStyle = std::move(style);
  p.real[static_cast<std::size_t>(NormStat::Rush)] = real;
  p.replay[static_cast<std::size_t>(NormStat::Rush)] = replay;
  return p;
}

TEST(GamePreparationTest, NormsWeighTheShortfallAgainstTheRealRates) {
  // 2,000 replay carries for 9,990 yards where the real rates predict 10,000.
  const LeagueNorms norms =
      OneTeamNorms({Runner("B", {1000, 5000}, {1920, 9590}), Runner("I", {200, 1000}, {80, 400})});
  auto era = std::make_unique<EraTables>();
  // Per player the inside and the outside draw, then the gate, the weight's
  // three draws, the two era draws and the scale's draw (which leaves it).
  const std::array<double, 11> draws = {0.9, 0.9, 0.0, 0.9, 0.0, 0.5, 0.0, 0.5, 0.0, 0.0, 0.75};
  NormAdjustments out;
  {
    ScopedRandomScript script(draws);
    ComputeNormAdjustments(norms, 2017, *era, out);
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // W = 2000 / 1000 + 5 = 7, C = 1 for a modern visitor.
  EXPECT_NEAR(out[NormCategory::Rush], 7 * 10.0 / 2000, 1e-12);
  // Only 80 sampled inside carries; no passes or kicks at all.
  EXPECT_EQ(out[NormCategory::InsideRun], 0);
  EXPECT_EQ(out[NormCategory::Completion], 0);
  EXPECT_EQ(out[NormCategory::FieldGoal], 0);
}

TEST(GamePreparationTest, NormsNeedEnoughCarriesToPassTheGate) {
  auto era = std::make_unique<EraTables>();
  for (const auto& [carries, passes] : {std::pair{100, false}, std::pair{200, true}}) {
    const LeagueNorms norms = OneTeamNorms({Runner("B", {1000, 3000}, {carries, carries * 5})});
    for (double gateDraw : {0.0, 0.99}) {
      const std::array<double, 3> draws = {0.5, 0.5, gateDraw};
      NormAdjustments out;
      ScopedRandomScript script(draws);
      ComputeNormAdjustments(norms, 2017, *era, out);
      EXPECT_EQ(out[NormCategory::Rush] != 0, passes) << carries << " " << gateDraw;
    }
  }
}

TEST(GamePreparationTest, PreparationDrawsNormsOnlyWhenBothDefensiveLogsArePlausible) {
  PreparedLeague l;
  l.norms = OneTeamNorms({Runner("B", {1000, 5000}, {2000, 9000})});
  l.norms.teams[1].gamesPlayed = 6;
  l.norms.teams[1].plays = 1500;
  for (const bool plausible : {true, false}) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(l.Load(*game, 1, 2));
    for (int s : {1, 2}) game->Side(s).team.won = 3;
    if (!plausible) {
      ScoutingLog& log = game->Side(2).load.scoutDefense;
      for (int e = 0; e < 60; ++e) {
        log.entries[static_cast<std::size_t>(e * ScoutingLog::kEntryLength + ScoutingLog::kDownOffset)] = 2;
        log.entries[static_cast<std::size_t>(e * ScoutingLog::kEntryLength + ScoutingLog::kDefensiveCallOffset)] =
            ScoutingLog::kPreventCall;
      }
    }
    SeedRandom(11);
    PrepareGame(*game, l.Context());
    EXPECT_EQ(game->prepared.norms[NormCategory::Rush] > 0, plausible);
    EXPECT_EQ(game->prepared.norms.LeaguePlaysPerGame, plausible ? 1500.0 / 12 : 0.0);
  }
}

TEST(GamePreparationTest, LeagueCheckRefusesMixedPlayoffAndOutOfDecadeLeagues) {
  PreparedLeague l;
  EXPECT_TRUE(LeagueAllowsNorms(l.Context()));

  auto mixed = std::make_unique<LeagueTeamList>(*l.teams);
  mixed->CompareTeams[3].seasonYear = 1985;
  EXPECT_FALSE(LeagueAllowsNorms({l.rules, *mixed, *l.era, *l.parks, l.norms}));

  LeagueRulesRecord playoff = l.rules;
  playoff.IsPlayoffFolder = 1;
  EXPECT_FALSE(LeagueAllowsNorms({playoff, *l.teams, *l.era, *l.parks, l.norms}));

  LeagueRulesRecord decade = l.rules;
  decade.GameEra = 10;  // the 2000's hold no 2017 league
  EXPECT_FALSE(LeagueAllowsNorms({decade, *l.teams, *l.era, *l.parks, l.norms}));
  decade.GameEra = 11;
  EXPECT_TRUE(LeagueAllowsNorms({decade, *l.teams, *l.era, *l.parks, l.norms}));
}

TEST(GamePreparationTest, AnImplausibleDefensiveLogStopsTheNorms) {
  ScoutingLog log;
  auto fill = [&log](int count, ScoutingLog::DefensiveCallType call, int from) {
    for (int e = from; e < from + count; ++e) {
      log.entries[static_cast<std::size_t>(e * ScoutingLog::kEntryLength + ScoutingLog::kDownOffset)] = 1;
      log.entries[static_cast<std::size_t>(e * ScoutingLog::kEntryLength + ScoutingLog::kDefensiveCallOffset)] = call;
    }
  };
  fill(9, ScoutingLog::kRunCall, 0);
  fill(51, ScoutingLog::kPassCall, 9);  // 85 per cent passes
  EXPECT_FALSE(DefensiveLogPlausible(log, 1990));
  EXPECT_TRUE(DefensiveLogPlausible(log, 1949));
  fill(30, ScoutingLog::kRunCall, 60);  // now 57 per cent
  EXPECT_TRUE(DefensiveLogPlausible(log, 1990));
}

}  // namespace
}  // namespace fb
