#pragma once
// Timeouts that a coach calls, carried out in place of a snap: the
// defence's "TIME-DEFENSE" (a few seconds run before it is granted), the
// offence's "TIME-OFFENSE" (after the seconds it chose to let run), and the
// defence's time option after a play, where the clock stops at once. Each
// leaves the game waiting for the offence's call. A side without a timeout
// left, or that has just called one, is charged nothing and no time runs,
// whoever asked.

namespace fb {

class Game;
struct GameEnvironment;

void TakeDefenseTimeoutAfterRunoff(Game& game, GameEnvironment& env);
void TakeOffenseTimeout(Game& game, GameEnvironment& env);
// The defence stops the clock after the play; no time runs.
void TakeDefenseTimeout(Game& game, GameEnvironment& env);

// After a play that leaves the clock running late in a half (or whenever the
// defence wants it stopped), a defence with a timeout left may call it: a
// human defence gets the "DEFENSE-TIME-OPTION" box, a computer defence is
// asked through the host at once and the box goes on to the offence.
void DefenseTimeOption(Game& game, GameEnvironment& env);

}  // namespace fb
