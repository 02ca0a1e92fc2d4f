#pragma once
// The kickoff's return, and a return touchdown the officials take back.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeKickReturn(Game& game, GameEnvironment& env);
void DescribeReturnTouchdownCall(Game& game, GameEnvironment& env);

}  // namespace fb
