#pragma once
// Making two loaded teams ready for a game: per-game tables emptied, the
// league norms drawn, the team profiles taken from the real seasons, the
// opening kickoff set up and the base platoons put on the field.

#include "app/EraTable.h"
#include "app/LeagueRules.h"
#include "app/ParksFile.h"
#include "app/TeamList.h"
#include "engine/GameState.h"
#include "engine/LeagueNorms.h"
#include "engine/PassCoverage.h"
#include "engine/Platoons.h"
#include "engine/SnapPhases.h"

namespace fb {

class Game;

// What preparation derives for the formulas and the computer coach; lives
// from one preparation to the next.
struct PreparedGameValues {
  NormAdjustments norms;
  BySide<double> RunShareFactor{};
  BySide<int> CollegeHurryLevel{};
  BySide<double> TeamYardsPerCompletion{};
  BySide<int> TeamRunPercent{};
  BySide<double> TeamReceivingRating{};
  BySide<int> TrickPlayCount{};
  GameLine line;
  bool AutoCoinToss = false;
  int CoinTossWinner = 0;
  int CoinTossLoser = 0;
};

// The per-game state of one game besides the Game itself; the caller keeps
// it with its Game.
struct GamePreparationState {
  PreparedGameValues values;
  PassCoverage coverage;
  SnapDriverValues drive;
  PlatoonState platoons;
};

// The league around the game. `norms` is the caller's cache of the league's
// rosters (ScanLeagueNorms once, RefreshLeagueNormsTeam after each game).
struct GamePreparationContext {
  const LeagueRulesRecord& rules;
  const LeagueTeamList& teams;
  const EraTables& era;
  const ParkTable& parks;
  const LeagueNorms& norms;
};

// Whether the league allows norms at all: one season, not a playoff folder,
// enough college teams for their era, inside the chosen decade. The college
// size test counts the league's own teams.
bool LeagueAllowsNorms(const GamePreparationContext& context);

// False when a side's logged defensive calls are implausible for its era.
bool DefensiveLogPlausible(const ScoutingLog& log, int seasonYear);

// Reads the teams in sides 1 and 2 of `game`. Draws from the program's
// generator (the norms and the college hurry levels).
void PrepareGame(Game& game, GamePreparationState& state, const GamePreparationContext& context);

}  // namespace fb
