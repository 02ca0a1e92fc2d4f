#pragma once
// Each player's offensive and defensive positions packed once a game for the
// checks that read them before every snap: the slot fit of each man on the
// field and the key of his remembered ratings. The texts stay what files and
// screens use.

#include <cstddef>
#include <cstdint>

namespace fb {

struct PlaySide;

// A position trimmed of blanks and packed (position_word::Pack), with its
// trimmed length: the word alone is what the slot fit compares, and with the
// length it is the text.
struct PackedPosition {
  std::uint64_t word = 0;
  std::size_t size = 0;
};

// Until a side is coded its readers pack the texts themselves, so a side
// built by hand (a test's, a tool's) reads as it always did.
struct PlayerPositionCodes {
  PackedPosition offense;
  PackedPosition defense;
  bool coded = false;
};

// Packs every slot of the side from its texts. A team load and the start of
// a game do it, and whatever changes a position text does it again.
void CodePlayerPositions(PlaySide& side);

}  // namespace fb
