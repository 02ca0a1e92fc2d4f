#pragma once
// A real 2017 league in a temporary data root with what a game start reads
// of it: the era table, the team list, the rules a game needs and the
// league's norms. Two of its teams load into sides 1 and 2 of a game with
// their lineups built, as a game start loads them. Tests set further rules
// before they load.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/LeagueNorms.h"
#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/TeamList.h"
#include "support/TestEnvironment.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb::test {

struct PreparedLeague {
  // Leagues of fewer than nine teams play a short season of home and away
  // games, while their players keep the totals of a whole season.
  explicit PreparedLeague(int teamCount = 4, std::uint64_t seed = 2017) : league(teamCount, seed) {
    environment.era = era.get();
    environment.parks = parks.get();
    LoadLeagueEraTable(league.Folder(), *era);
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(league.Folder(), *teams, prompt, options);
    rules.GamesPerSeason = 16;
    rules.KickoffSpot = 35;
    rules.QuarterMinutes = 15;
    norms = ScanLeagueNorms(league.Folder(), teams->TeamCities);
  }

  // Loads two league teams into sides 1 and 2 of `game`; false when either
  // load failed.
  bool Load(Game& game, int visitor, int home) {
    bool loaded = true;
    const OneBased<int, 2> numbers = {0, visitor, home};
    for (int s = 1; s <= 2; ++s) {
      TeamLoadContext context{league.Folder(), rules, teams->TeamCities, *parks, *era, prompt};
      context.gameInProgress = true;
      loaded = LoadTeam(game.Side(s), numbers[s], context) && loaded;
      LineupBuildContext build;
      build.gameInProgress = true;
      BuildGameLineups(game.Side(s), build);
    }
    return loaded;
  }

  // Sides 1 and 2 loaded and prepared for a first and ten at side 1's own
  // 30 in the first quarter: both coached by the computer in their formation
  // 1 against a "BASIC" zone defence, the quarterback of formation 1 to pass.
  // False when a team did not load.
  bool LoadFirstSnap(Game& game) {
    const bool loaded = Load(game, 1, 2);
    PrepareGame(game, Env());
    game.modes.GameStarted = true;
    GameSituation& s = game.situation;
    s.PlayBoxState = PlayBoxCode::Offense;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.CoachControl = {' ', 'C', 'C', 'C', 'C'};
    game.offense.OffenseFormation = 1;
    game.defense.DefenseFormation = 1;
    game.defense.DefensivePlayCall = "BASIC";
    game.defense.CoverageKind = "ZONE";
    game.snap.Passer = game.Side(1).offenseLineups[1][6];
    return loaded;
  }

  // The rules of the league's own file in place of the tests' few, as the
  // program loads them for its games: injuries, the fatigue meter and all
  // the rest a user's game plays under. False when the file did not load.
  bool UseLeagueRules() {
    LeagueRulesContext context;
    context.leagueFolder = league.Folder();
    context.photosRoot = league.Root() / "PlayerPhotos";
    std::optional<LoadedLeagueRules> loaded = LoadLeagueRules(context, prompt);
    if (!loaded) return false;
    rules = loaded->rules;
    return true;
  }

  // The environment of a game in this league; its norms cache holds `norms`
  // as they stand now.
  GameEnvironment& Env() {
    environment.norms = LeagueNormsCache(norms);
    return environment.Env();
  }

  TestLeague league;
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  std::unique_ptr<ParkTable> parks = std::make_unique<ParkTable>();
  TestEnvironment environment;
  LeagueTeamList* teams = &environment.league->teams;
  LeagueRulesRecord& rules = environment.rules;
  LeagueNorms norms;
  ScriptedPrompt prompt;
};

}  // namespace fb::test
