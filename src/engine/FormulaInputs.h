#pragma once
// Fills the run formula's inputs from a game: the situation, both calls, the
// called formations and the carrier's three statistics lines. Everything the
// game does not hold (match-up totals, usage levels, league rules) keeps the
// struct's neutral default for the caller to set.

#include "app/EraTable.h"
#include "engine/Game.h"
#include "engine/RunFormula.h"

namespace fb {

RunnerLine RunnerLineFrom(const PlayerStatLine& line);

// The carrier is the player in `carrierFormationSlot` (1..6) of the
// offence's called formation.
RunPlayInputs RunPlayInputsFrom(const Game& game, int carrierFormationSlot, const EraTables& era);

}  // namespace fb
