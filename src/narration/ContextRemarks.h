#pragma once
// Remarks on the situation and the players, and the match-up introduction.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

namespace fb {

class Game;
struct GameEnvironment;

void AddSituationRemark(Game& game, GameEnvironment& env);
void AddPlayerContextRemark(Game& game, GameEnvironment& env);
void DescribeMatchupIntro(Game& game, GameEnvironment& env);

}  // namespace fb
