#pragma once
// Who took part in a snap: the starters of each side, each player's plays
// and blitzes, and the cover man each receiver faced.

#include <array>
#include <string>

namespace fb {

class Game;
struct GameEnvironment;

// On the offence's first scrimmage play, the starters of each side not yet
// recorded; and the defence's whenever none of its players carries the
// started-on-defence mark.
void RecordStartingLineups(Game& game, GameEnvironment& env);
// Plays on the field, the team's plays while on the roster, and blitzes, of a
// run or pass that drew no flag and had no kick. The team's plays are counted
// once for each side and reach its men's blocks through SettleTeamPlays.
void CountParticipation(Game& game, GameEnvironment& env);
// Keeps each offensive skill slot's receiver and his cover man of the play.
void WriteCoverageMatchupLines(Game& game, GameEnvironment& env);
// By offensive slot 1..5, the line of the last play's receiver and his cover
// man ("WR Smith vs CB Jones"), empty where there was no such pair: as the
// engine kept them, or as an internet client was sent them.
std::array<std::string, 6> CoverageMatchupLines(const Game& game);

}  // namespace fb
