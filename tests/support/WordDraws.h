#pragma once
// A narration generator whose next rolls come out as a test asks, so that a
// test can choose the words of the lines it checks: the first seed that
// gives them.

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/formulas/FormulaDraws.h"

namespace fb::test {

// Each pair is (the value wanted, the number of sides of the roll).
inline LocalDraws WordDrawsRolling(const std::vector<std::pair<int, int>>& rolls) {
  for (std::uint64_t seed = 1; seed < 50'000'000; ++seed) {
    LocalDraws probe(seed);
    bool all = true;
    for (const auto& [value, sides] : rolls) {
      if (probe.Roll(static_cast<std::int16_t>(sides)) != value) {
        all = false;
        break;
      }
    }
    if (all) return LocalDraws(seed);
  }
  throw std::invalid_argument("no narration seed gives these rolls");
}

}  // namespace fb::test
