#pragma once
// How the game screen's game runs on the game thread: the start (or, for a
// resumed game, its next box), then the box again after a refused call or a
// watched computer decision, to the end of the game.

namespace fb {

class Game;
struct GameEnvironment;

// The caption of the message a refused call is told in.
inline constexpr const char* kIllegalPlayCallTitle = "Illegal Play Call!";

void PlayOnGameScreen(Game& game, GameEnvironment& env, bool resumed);

}  // namespace fb
