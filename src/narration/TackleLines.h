#pragma once
// The tackle and result lines of a run or a caught pass.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

#include <string_view>

namespace fb {

// The line that tells a home scorer leaping into the stands; the play's
// animation reads the leap from it.
inline constexpr std::string_view kStandsLeapLine = "and he leaps into the stands!";

class Game;
struct GameEnvironment;

void DescribeOutOfBoundsTackle(Game& game, GameEnvironment& env);
void DescribeTackleAndResult(Game& game, GameEnvironment& env);

}  // namespace fb
