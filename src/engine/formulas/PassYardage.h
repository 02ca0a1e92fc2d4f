#pragma once
// The pass-yardage formula: how far a completion goes, where it is caught and
// whether it scores. Declared with the pass outcome formula, whose previews
// call it; this header is for callers that only need the yardage.

#include "engine/formulas/PassFormula.h"
