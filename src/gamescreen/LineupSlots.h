#pragma once
// Who stands in a formation slot of the current snap: the offence's player
// in its called formation, the defence's in its called formation. A slot
// without a player, or one naming no roster slot, is 0.

namespace fb {

class Game;

int OffenseSlotPlayer(const Game& game, int slot);
int DefenseSlotPlayer(const Game& game, int slot);

}  // namespace fb
