#pragma once
// The two-way positions the run calls ask after ("RB-WR", "QB-WR"), tested
// on the word each man's side packs for the game: the carrier's choice and
// the run's kind ask of every skill slot's man on every run, and his text
// trimmed and compared costs a loop over its blanks and a compare of its
// letters each time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/PlaySide.h"
#include "store/PositionCodes.h"
#include "store/PositionWord.h"

namespace fb::calls {

// A position as its packed word and length: both equal only for the same
// trimmed text, a text longer than a word packing to no position's word.
class OffensePositionWord {
 public:
  consteval explicit OffensePositionWord(std::string_view text)
      : word_(position_word::PackBytes(text.data(), text.size())), size_(text.size()) {}
  bool Of(const PackedPosition& position) const { return position.word == word_ && position.size == size_; }

 private:
  std::uint64_t word_;
  std::size_t size_;
};

inline constexpr OffensePositionWord kRunningBackReceiver{"RB-WR"};
inline constexpr OffensePositionWord kQuarterbackReceiver{"QB-WR"};

// The man's offensive position, trimmed and packed: the side's word once it
// is coded, his text's own until then.
inline PackedPosition OffensePositionOf(const PlaySide& side, int player) {
  const PlayerPositionCodes& codes = side.positionCodes.at(player);
  if (codes.coded) [[likely]]
    return codes.offense;
  return position_word::PackTrimmed(side.players.at(player).player.offensePosition);
}

}  // namespace fb::calls
