#pragma once
// The game clock after a play: the play's seconds off the quarter clock,
// whether the clock stops, the seconds that run off before the next snap,
// and the clock's bookkeeping.

#include <array>

#include "platform/OneBased.h"

namespace fb {

class Game;
struct GameEnvironment;

inline constexpr int kTempoCount = 3;  // 0 normal, 1 hurry-up, 2 slow
inline constexpr int kPassDepthKindCount = 5;

// One pass kind's plays of the league statistics check.
struct PassDepthCounters {
  int plays = 0;
  int attempts = 0;
  int completions = 0;
  int yards = 0;
  int interceptions = 0;
};

// By pass kind 1 "SCREEN", 2 "SHORT", 3 "MEDIUM", 4 "LONG", 5 "BOMB".
using PassDepthSet = OneBased<PassDepthCounters, kPassDepthKindCount>;

// Read only by the league statistics check, which sums them over every game
// played, as it does the run and pass calibration tallies.
struct PassDepthTallies {
  // The call at the snap, on plays from the offence's own half.
  PassDepthSet atSnapOwnHalf{};
  // The call as it stood after the play, on every play.
  PassDepthSet asCalled{};
};

// The clock's values between plays.
struct GameClockState {
  // The play clock: 40 seconds, 25 in a college league before rules year
  // 2008. A kneel-down reads the one the last clocked play left.
  int PlayClockSeconds = 40;
  // By tempo: the seconds that run off between this play and the next snap
  // while the clock runs, and the bounds they were drawn in; all 0 while it
  // is stopped. The slow tempo has no bounds.
  std::array<int, kTempoCount> RunoffSeconds{};
  std::array<double, kTempoCount> RunoffLowBound{};
  std::array<double, kTempoCount> RunoffHighBound{};
};

void RunOffGameClock(Game& game, GameEnvironment& env);

// Whether an injury on the last play stopped the clock: a charged injury
// timeout, or a hurt player who does not merely miss a play or catch his
// breath.
bool InjuryStoppedClock(const Game& game);

}  // namespace fb
