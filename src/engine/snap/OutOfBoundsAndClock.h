#pragma once
// Out of bounds and the clock of a scrimmage play: whether the carrier got
// out, the play's seconds with the two-minute warning they may reach, and a
// run that lets the first or third quarter expire. The clock routine
// (RunOffGameClock) then takes the time off.

namespace fb {

class Game;
struct GameEnvironment;

// Only sweeps and pitches among the runs, and outs, screens and flats among
// the passes, can end out of bounds.
void DecideOutOfBounds(Game& game, GameEnvironment& env);

// The play's seconds (ComputePlayDuration), booked to the offence's time of
// possession and the drive, and the two-minute warning the play reaches.
void TimePlay(Game& game, GameEnvironment& env);

// A run with a few seconds left in the first or third quarter lets the
// quarter run out. Its draw is taken whenever the tail reaches it.
void RunOutQuarter(Game& game, GameEnvironment& env);

}  // namespace fb
