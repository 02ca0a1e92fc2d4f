#pragma once
// A formation's lineup, a man's number to a byte, compared with a man all
// at once: the places he stands in come from one compare of the eleven
// bytes, where a test of each place cost a branch no pattern could learn.

#include <cstdint>
#include <cstring>

#include "store/PlaySide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fb {

class LineupMen {
 public:
  explicit LineupMen(const FormationLineup& lineup) {
    static_assert(sizeof(FormationLineup) == kFormationSlotCount + 1);
#if defined(__SSE2__)
    std::uint64_t front;
    std::uint32_t last;
    std::memcpy(&front, lineup.data(), sizeof front);
    std::memcpy(&last, lineup.data() + sizeof front, sizeof last);
    men_ = _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(front)),
                              _mm_cvtsi32_si128(static_cast<int>(last)));
#else
    lineup_ = &lineup;
#endif
  }

  // The places 1..11 whose man is `man`, from 0 to 0xFF, a bit each; bit 0
  // (the lineup's unused first byte) may be set too.
  std::uint32_t SlotsOf(int man) const {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(men_, _mm_set1_epi8(static_cast<char>(man)))));
#else
    std::uint32_t slots = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s) slots |= static_cast<std::uint32_t>((*lineup_)[s] == man) << s;
    return slots;
#endif
  }

  // The places 1..11 that `man` stands in, a bit each; a man no byte can
  // hold stands nowhere.
  std::uint32_t PlacesOf(int man) const {
    constexpr std::uint32_t kPlaces = (2u << kFormationSlotCount) - 2u;
    if (man < 0 || man > 0xFF) return 0;
    return SlotsOf(man) & kPlaces;
  }

 private:
#if defined(__SSE2__)
  __m128i men_;
#else
  const FormationLineup* lineup_;
#endif
};

}  // namespace fb
