#pragma once
// The end of a quarter or an overtime period, and the end of the game under
// the league's overtime rule.

namespace fb {

class Game;
struct GameEnvironment;

// Values of the periods beyond the situation's quarter and clock.
struct PeriodState {};

// Does the period's work only once its clock has run out; the overtime
// scoring line and the college overtime series are kept at every call.
void HandleEndOfQuarter(Game& game, GameEnvironment& env);
// Sets `GameOver` after an overtime play when the league's rule ends it.
void CheckOvertimeEnd(Game& game, GameEnvironment& env);

}  // namespace fb
