#pragma once
// The counters the engine raises while it resolves plays, gathered for the
// league statistics check: the formula tallies and snap counts of the
// program's game environments, and the foul and interception tallies the
// engine keeps in the program state.

#include <cstdint>

#include "engine/GameEnvironment.h"
#include "store/ProgramState.h"

namespace fb {

// The scrimmage snaps the snap driver leaves to its caller to count.
struct ScrimmageSnapCounts {
  std::int64_t FourthDownPasses = 0;
  std::int64_t FourthDownRuns = 0;
  // Snaps that left a close call open to a challenge.
  std::int64_t ChallengeOpportunities = 0;
};

struct CalibrationCounters {
  PlayTallies plays;
  ScrimmageSnapCounts snaps;
  std::int64_t ManCoverageInterceptions = 0;
  std::int64_t CoverManInterceptions = 0;
  ProgramState::PenaltyTallies penalties;
};

// Adds every count and sum of `more`: a game played on a thread of its own
// counts into tallies of its own, joined to the program's afterwards.
void AddPlayTallies(PlayTallies& into, const PlayTallies& more);
void AddSnapCounts(ScrimmageSnapCounts& into, const ScrimmageSnapCounts& more);

// Counts a scrimmage play as it is booked, before the chains move.
void CountScrimmageSnap(const Game& game, ScrimmageSnapCounts& counts);

}  // namespace fb
