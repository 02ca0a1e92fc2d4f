#pragma once
// Interceptions and their returns.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeInterception(Game& game, GameEnvironment& env);
void DescribeInterceptionReturn(Game& game, GameEnvironment& env);
void DescribeDefenderJumpsRoute(Game& game, GameEnvironment& env);

}  // namespace fb
