#pragma once
// The league leaders after a league game: every player of both teams who
// played is entered into the categories he qualifies for, and each category
// is sorted again.

#include "store/LeagueLeadersFile.h"

namespace fb {

class Game;
struct GameEnvironment;

// Initialises an unmarked table first.
void UpdateLeagueLeaders(const Game& game, const GameEnvironment& env, LeagueLeadersRecord& leaders);

// Places 1..10 of `category` in descending order of value. Two places
// change only for a strictly greater value, so equal values keep their order
// unless an exchange with a greater one moves one of them.
void SortLeaderCategory(LeagueLeadersRecord& leaders, int category);

}  // namespace fb
