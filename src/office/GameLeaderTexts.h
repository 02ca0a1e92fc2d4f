#pragma once
// The four short texts a played schedule game carries in its schedule entry
// when it was imported: the leading rusher, receiver and passer with their
// lines, and one star performance, from the game statistics of both sides.

#include "engine/Game.h"
#include "store/ScheduleFile.h"

namespace fb {

// Writes the rushing, receiving and passing leader texts and the star text
// of `entry` from the game statistics of the players who belong to their
// side's team; a text nobody qualifies for keeps what the entry held. The
// fourth text is left alone. Ties go to the player scanned first (side 1
// slots 1 - 75, then side 2).
void WriteGameLeaderTexts(const Game& game, ScheduleGame& entry);

}  // namespace fb
