#pragma once
// The developer's replay-challenge test: league teams 1 and 2 in sides 1
// and 2 with fresh lineups, and a made-up close call (a possible
// interception that the offence may challenge at no chance of reversal),
// so that the challenge window can be tried without playing to one.

#include <string>

#include "office/LeagueTools.h"

namespace fb {

class Game;

// Sets up `game`. A slot 1 or 2 without a team, or a team that cannot be
// read, is told and leaves `game` unusable for the test: returns false then.
bool SetUpChallengeTest(LeagueToolsContext& tools, Game& game);

}  // namespace fb
