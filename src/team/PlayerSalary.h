#pragma once
// What a player is paid, in thousands of dollars: his real season measured
// against the league averages of that season, his ratings, durability and
// penalty habits. The roster screen, the payroll and the salary cap read it.

#include "store/EraTable.h"
#include "store/PlayerRecords.h"

namespace fb {

struct PlaySide;

// The lowest salary the computation gives, before the coverage bonus.
constexpr int kMinimumSalary = 350;

// The passer rating as the salary weighs it, R x f: older seasons are lifted
// by a tenth of a point a year before 2008, then the rating is scaled by its
// own ratio to 83 (limited to 0.8 .. 1.1), so good passers gain more than
// the rating alone shows.
double SalaryPasserRating(double passerRating, int seasonYear);

// Computes the salary of `block` into its PlayerRecord, sets the salary
// marker to 1 and, for a lineman, zeroes blocking ratings above 13 (stored
// so). The loader sets the marker to kSalaryMarker afterwards.
void ComputePlayerSalary(PlayerBlock& block, const EraTables& era);

// The same for the player in `slot` of `side`; slot 0 leaves everything as
// it is.
void ComputePlayerSalary(PlaySide& side, int slot, const EraTables& era);

}  // namespace fb
