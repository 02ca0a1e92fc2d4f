#pragma once
// The pocket, the open receiver, the sack and the coverage remarks.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribePocketTime(Game& game, GameEnvironment& env);
void DescribeNoOpenReceiver(Game& game, GameEnvironment& env);
void DescribeReceiverOpen(Game& game, GameEnvironment& env);
void DescribeSack(Game& game, GameEnvironment& env);

}  // namespace fb
