#pragma once
// The punt's kick and its return.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribePuntKick(Game& game, GameEnvironment& env);
void DescribePuntReturn(Game& game, GameEnvironment& env);

}  // namespace fb
