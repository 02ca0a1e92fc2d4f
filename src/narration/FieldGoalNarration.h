#pragma once
// The field-goal attempt; it also decides whether a missed kick is run back.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeFieldGoalKick(Game& game, GameEnvironment& env);

}  // namespace fb
