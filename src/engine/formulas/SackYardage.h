#pragma once
// Yards lost on a sack, and whether it ends in a safety.

#include <string_view>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

// Returns the loss as a negative whole number, -1 or less. Sets `SafetyFlag`
// when the passer goes down on his own goal line; never clears it.
int ComputeSackYards(Game& game, std::string_view call, FormulaDraws& draws);

}  // namespace fb
