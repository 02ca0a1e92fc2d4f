/*
 * Packs both position texts of every slot on a side and marks the slot coded, so readers use the
 * kept words.
 */
#include "store/PositionCodes.h"

#include "store/PlaySide.h"
#include "store/PositionWord.h"

namespace fb {

void CodePlayerPositions(PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& player = side.players[slot].player;
    side.positionCodes[slot] = {position_word::PackTrimmed(player.offensePosition),
                                position_word::PackTrimmed(player.defensePosition), true};
  }
}

}  // namespace fb
