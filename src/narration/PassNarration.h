#pragma once
// The pass play's narration driver and its throw lines.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribePassPlay(Game& game, GameEnvironment& env);
void SetPassRouteWord(Game& game, GameEnvironment& env);

}  // namespace fb
