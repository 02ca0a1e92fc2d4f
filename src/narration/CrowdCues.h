#pragma once
// The crowd cues a line can carry.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void SetDefenseWinsCrowdCue(Game& game, GameEnvironment& env);
void SetSackCrowdCue(Game& game, GameEnvironment& env);
void SetCatchCrowdCue(Game& game, GameEnvironment& env);

}  // namespace fb
