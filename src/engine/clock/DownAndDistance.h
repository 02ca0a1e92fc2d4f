#pragma once
// Moving the ball and the chains after a play.

namespace fb {

class Game;
struct GameEnvironment;

void UpdateDownAndDistance(Game& game, GameEnvironment& env);

}  // namespace fb
