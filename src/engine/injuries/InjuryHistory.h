#pragma once
// "FBInjuryHistory.txt" in the league folder: one fixed-column line per
// injury of the league's games.

namespace fb {

class Game;
struct GameEnvironment;

// Appends the line of the player's injury as `game.injury` describes it
// (severity or length) at the current quarter and clock.
void AppendInjuryHistory(Game& game, GameEnvironment& env, int side, int player);

}  // namespace fb
