#pragma once
// The lines before the snap: the situation, and the hurry-up offence.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribePrePlaySituation(Game& game, GameEnvironment& env);
void DescribeHurryUp(Game& game, GameEnvironment& env);

}  // namespace fb
