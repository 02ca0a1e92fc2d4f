#pragma once
// The two-point try, and the weather and wind comments.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void AddConversionNarration(Game& game, GameEnvironment& env);
void AddWeatherComment(Game& game, GameEnvironment& env);
void AddWindComment(Game& game, GameEnvironment& env);

}  // namespace fb
