#pragma once
// Making two loaded teams ready for a game: per-game tables emptied, the
// league norms drawn, the team profiles taken from the real seasons, the
// opening kickoff set up and the base platoons put on the field.

#include "engine/GameState.h"
#include "engine/LeagueNorms.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/TeamList.h"

namespace fb {

class Game;
struct GameEnvironment;

// Whether the league allows norms at all: one season, not a playoff folder,
// enough college teams for their era, inside the chosen decade. The college
// size test counts the league's own teams.
bool LeagueAllowsNorms(const GameEnvironment& env);

// False when a side's logged defensive calls are implausible for its era.
bool DefensiveLogPlausible(const ScoutingLog& log, int seasonYear);

// Reads the teams in sides 1 and 2 of `game`, empties every per-game table
// and leaves what it derives in `game.prepared`. The teams are loaded first:
// what the load sets for the game (the meters, who is held out, the usage
// levels) stays. Draws from the program's generator (the norms, the
// college hurry levels and, last, the seed of the narration's generator).
// The league's norms come from the environment's cache, read on first use.
void PrepareGame(Game& game, GameEnvironment& env);

}  // namespace fb
