#pragma once
// The texts a snap leaves for the game's displays: the two per-play
// summaries of the calls for the play list and the film, and the offence and
// defence codes and the result text of the play's drive-grid row, the
// vocabulary of the drive chart.

#include <string>

namespace fb {

class Game;
struct GameEnvironment;

// The called play as the summaries name it ("Off Tackle/L", "Medium/Hitch").
std::string PlayDisplayName(const Game& game);
// The offence's and the defence's summary at `PlayIndex` + 1, one item a line.
void BuildPlaySummaryTexts(Game& game, GameEnvironment& env);
// The offence and defence codes of the row the snap opened.
void WritePlayLogCodes(Game& game, GameEnvironment& env);
// The row's result text after the clock: a foul before the snap, with its
// film lines, a flag that the play's yards do not carry, and out of bounds.
void WritePenaltyAndOutOfBoundsLog(Game& game, GameEnvironment& env);

}  // namespace fb
