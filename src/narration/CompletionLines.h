#pragma once
// Completions, catches and the run after the catch.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeReachForBall(Game& game, GameEnvironment& env);
void DescribeGreatCatch(Game& game, GameEnvironment& env);
void DescribeCompletion(Game& game, GameEnvironment& env);
void DescribeCatchAndHit(Game& game, GameEnvironment& env);
void DescribeAfterCatchMove(Game& game, GameEnvironment& env);

}  // namespace fb
