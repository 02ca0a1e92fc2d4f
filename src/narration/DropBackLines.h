#pragma once
// The drop-back, the hand-off or play-action, the rush and the scramble.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeHandoffOrPlayAction(Game& game, GameEnvironment& env);
void DescribeDropBack(Game& game, GameEnvironment& env);
void DescribeCoverageAndRush(Game& game, GameEnvironment& env);
void DescribeScramble(Game& game, GameEnvironment& env);

}  // namespace fb
