#pragma once
// Two endings of a snap that replace what the play itself would have booked:
// a play the officials whistled dead, and a safety an offensive foul gave.

namespace fb {

class Game;
struct GameEnvironment;

// The down is replayed: the play-log row reads "Canceled Play", nothing
// scores, and the script says why and which down is played again.
void NarrateCanceledPlay(Game& game, GameEnvironment& env);

// Two points to the defence, credited to one of its down linemen, with the
// foul named on the scoring line.
void ScoreSafetyByPenalty(Game& game, GameEnvironment& env);

}  // namespace fb
