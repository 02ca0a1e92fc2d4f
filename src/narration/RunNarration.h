#pragma once
// The run: the hand-off stage, the run kinds and the missed tackles.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeRunPlay(Game& game, GameEnvironment& env);
void DescribeMissedTackle(Game& game, GameEnvironment& env);

}  // namespace fb
