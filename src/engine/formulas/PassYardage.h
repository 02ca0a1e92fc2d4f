#pragma once
// The pass-yardage formula: how far a completion goes, where it is caught and
// whether it scores. Declared with the pass outcome formula, whose previews
// call it; this header is for callers that only need the yardage.

#include <cstddef>

#include "engine/formulas/PassFormula.h"

namespace fb {

// The most draws a live completion's yards take, counted along the longest
// path (every rule reached, a receiver doubled by all five entries, the
// computer's offence, a deflection and a receiver kept in): 114. The yards
// read the batch in place only where it holds that many.
inline constexpr std::size_t kMostPassYardDraws = 128;

}  // namespace fb
