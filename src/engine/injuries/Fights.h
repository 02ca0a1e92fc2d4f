#pragma once
// Fights after a scrimmage play: the narration and, half of the time, the
// ejection of the player who started it.

namespace fb {

class Game;
struct GameEnvironment;

// The snap's fight phase: on a run or pass before fourth down that did not
// score, end in a safety, lose the ball or hurt anybody, and brought nobody
// back into the lineup, a fight breaks out rarely (never in overtime). It
// marks `FightFlag`, picks the fighter and runs CheckFightAndEjection; the
// snap driver flags the foul later.
void CheckFight(Game& game, GameEnvironment& env);

// Narrates the fight of `FightSide`/`FightPlayer` and ejects him one time in
// two: out for the rest of the game as if hurt for this game only. A play
// whose narration is already long leaves no trace.
void CheckFightAndEjection(Game& game, GameEnvironment& env);

}  // namespace fb
