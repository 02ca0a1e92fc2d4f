#pragma once
// The points at which the pass formula takes a defence for average, and its
// slopes about them. Whoever rates players for the formula reads them here.

namespace fb {

// The coverage the formula takes for an average pass defence: the norm of
// the offence's season, shifted by the defence's back count. A defence's
// coverage above it holds completions down by a point for each point.
double CoverageNorm(int offenseSeasonYear, int defensiveBacks);
// The pass rush at which the sack chance is neither raised nor lowered.
inline constexpr double kNeutralPassRush = 12;
// The sack chance gained for each point of pass rush above it.
inline constexpr double kSackChancePerPassRush = 0.005;
// The completion chance gained for each point of coverage below the norm.
inline constexpr double kCompletionPerCoveragePoint = 0.01;

}  // namespace fb
