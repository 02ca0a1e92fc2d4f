#pragma once
// The clock and the situation taking the place of a snap: a timeout forced
// on a confused offence or defence, the time between plays running into the
// two-minute warning or the end of the period, and an offence that lets the
// clock run instead of snapping ("NO-PLAY"). Each is narrated and logged as
// a row of its own; the snap driver then goes on with its tail.

namespace fb {

class Game;
struct GameEnvironment;

// True when the offence was forced to call time.
bool ForceOffenseTimeout(Game& game, GameEnvironment& env);
// True when the defence was forced to call time.
bool ForceDefenseTimeout(Game& game, GameEnvironment& env);
// Only while the clock runs. True when the warning or the period's end took
// the place of the snap.
bool RunOffTimeBeforeSnap(Game& game, GameEnvironment& env);
// "NO-PLAY": the clock runs to the two-minute mark, or out.
void LetClockRun(Game& game, GameEnvironment& env);

}  // namespace fb
