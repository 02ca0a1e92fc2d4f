#pragma once
// A man's six stored ratings as one word, for memos that ask whether any of
// them changed: one compare in place of six.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "store/PlayerRecords.h"

namespace fb {

// The six ratings sit side by side in the record, from this offset: on a
// little-endian machine one read of a word, cut to six bytes, gathers them all.
static_assert(std::is_standard_layout_v<PlayerRatingsRecord>);
inline constexpr std::size_t kStoredRatingsAt = offsetof(PlayerRatingsRecord, runDefenseRating);
static_assert(offsetof(PlayerRatingsRecord, passRushRating) == kStoredRatingsAt + 1 &&
              offsetof(PlayerRatingsRecord, passDefenseRating) == kStoredRatingsAt + 2 &&
              offsetof(PlayerRatingsRecord, runBlockRating) == kStoredRatingsAt + 3 &&
              offsetof(PlayerRatingsRecord, passBlockRating) == kStoredRatingsAt + 4 &&
              offsetof(PlayerRatingsRecord, totalDefenseRating) == kStoredRatingsAt + 5 &&
              kStoredRatingsAt + sizeof(std::uint64_t) <= sizeof(PlayerRatingsRecord));

// The ratings in bits 0..47, run defence lowest; the top two bytes are 0.
[[gnu::always_inline]] inline std::uint64_t StoredRatingsWord(const PlayerRatingsRecord& r) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&r) + kStoredRatingsAt, sizeof word);
    return word & 0xFFFF'FFFF'FFFFu;
  }
  return static_cast<std::uint64_t>(r.runDefenseRating) | static_cast<std::uint64_t>(r.passRushRating) << 8 |
         static_cast<std::uint64_t>(r.passDefenseRating) << 16 | static_cast<std::uint64_t>(r.runBlockRating) << 24 |
         static_cast<std::uint64_t>(r.passBlockRating) << 32 | static_cast<std::uint64_t>(r.totalDefenseRating) << 40;
}

}  // namespace fb
