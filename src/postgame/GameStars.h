#pragma once
// The three stars of each side and the player of the game, rated by one
// weighted score of each player's game.

#include "store/PlayerRecords.h"

namespace fb {

class Game;

// 10 plus the weighted figures of the player's game line.
double ScorePlayerOfGame(const PlayerStatLine& game);

// `StarSlots` of both sides: the three best scores above 0 of the side's
// team's players, the lower slot first on equal scores.
void PickStars(Game& game);

// `PlayerOfGameName` from the winning side (the visitor on a tie), the later
// slot on equal scores; his award counts rise while below 100.
void PickPlayerOfGame(Game& game);

}  // namespace fb
