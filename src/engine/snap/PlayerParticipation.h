#pragma once
// Who took part in a snap: the starters of each side, each player's plays
// and blitzes, and the cover man each receiver faced.

namespace fb {

class Game;
struct GameEnvironment;

// On the offence's first scrimmage play, the starters of each side not yet
// recorded; and the defence's whenever none of its players carries the
// started-on-defence mark.
void RecordStartingLineups(Game& game, GameEnvironment& env);
// Plays on the field, the team's plays while on the roster, and blitzes, of a
// run or pass that drew no flag and had no kick.
void CountParticipation(Game& game, GameEnvironment& env);
// One line per offensive skill slot: the receiver and his cover man.
void WriteCoverageMatchupLines(Game& game, GameEnvironment& env);

}  // namespace fb
