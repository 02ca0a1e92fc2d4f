#pragma once
// The narration's wording is drawn from the game's narration generator,
// whose kind is known: its draws are made directly rather than through the
// formula draws' virtual call, and give the values FormulaDraws gives.

#include <cstdint>

#include "engine/formulas/FormulaDraws.h"
#include "store/RandomDraw.h"

namespace fb {

// floor(r * n) + 1 for the narration generator's next r, as
// FormulaDraws::Roll.
inline std::int32_t NarrationRoll(LocalDraws& draws, std::int16_t n) {
  return random_detail::FloorPlusOne(draws.Real() * static_cast<double>(n));
}

// The narration generator as a builder holds it; it still passes as
// FormulaDraws to the helpers that take either generator.
class NarrationWords {
 public:
  explicit NarrationWords(LocalDraws& draws) : draws_(draws) {}

  std::int32_t Roll(std::int16_t n) { return NarrationRoll(draws_, n); }
  double Real() { return draws_.Real(); }
  operator FormulaDraws&() { return draws_; }

 private:
  LocalDraws& draws_;
};

}  // namespace fb
