#pragma once
// Incompletions, breakups, batted and dropped passes, and the interference plea.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void DescribeBattedPass(Game& game, GameEnvironment& env);
void DescribeIncompletion(Game& game, GameEnvironment& env);
void DescribePassBreakup(Game& game, GameEnvironment& env);
void DescribeDroppedPass(Game& game, GameEnvironment& env);
void DescribeCatchAttempt(Game& game, GameEnvironment& env);
void DescribeIntendedReceiver(Game& game, GameEnvironment& env);
void DecideInterferencePlea(Game& game, GameEnvironment& env);
void DescribeTightCoverage(Game& game, GameEnvironment& env);
void DescribeReceiverWantsFlag(Game& game, GameEnvironment& env);

}  // namespace fb
