#pragma once
// The end of a carry: the tackle, the spot and the slides.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeEndOfPlay(Game& game, GameEnvironment& env);

}  // namespace fb
