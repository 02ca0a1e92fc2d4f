#pragma once
// What scouting keeps of every scrimmage snap: one entry in each side's call
// log of the game, and the tendency counters of each team's misc record,
// both the replay season's and the current game's.

namespace fb {

class Game;
struct GameEnvironment;

// Where each tendency lives in `TeamMiscRecord`: a pair is the replay
// season's count and the current game's, and a table holds one pair an
// entry.
//   pair67 runs, pair71 passes;
//   pairs75 run kinds: dive, draw, trap, off tackle, sweep, pitch or quick, other;
//   pairs103 pass depths: screen, short, medium, long, bomb, other;
//   pairs127 routes: cross or post, out or flat, slant, hitch, straight or fly, other;
//   pairs351 runs and pairs411 passes by down band (1, 2, 3 and 4) and
//     to-go band (0-1, 2-4, 5-8, 9-13, 14+), entry 5 x (down band - 1) + to-go band;
//   pairs471 coverage kinds: man, zone;
//   pair479 .. pair495 defensive calls: others, run, pass, prevent, goal line;
//   pair339, pair343, pair347 coverage depths: short or tight, normal, deep or loose;
//   pair503, pair507, pair511 blitzes on a pass, a run or another call;
//   pair515, pair519 run directions left and right;
//   pairs247 first three pairs: line calls, aggressive and conservative attitudes;
//   bytePairs615 first pair (offset 615) red-zone trips, fourth pair (offset
//     621) the opponents' red-zone trips.
inline constexpr int kLineCallEntry = 0;
inline constexpr int kAggressiveEntry = 1;
inline constexpr int kConservativeEntry = 2;
inline constexpr int kRedZoneTripsEntry = 0;
inline constexpr int kOpponentRedZoneTripsEntry = 3;

// Both sides' call-log entries of a run or pass.
void LogScoutingCalls(Game& game, GameEnvironment& env);
// Both teams' tendency counters of the snap.
void CountTendencies(Game& game, GameEnvironment& env);
// The first snap of a drive inside the 20: a trip for the offence, and one
// against the defence.
void CountRedZoneTrip(Game& game, GameEnvironment& env);

}  // namespace fb
