#pragma once
// Who made the tackle: on runs and passes a weighted draw over the eleven
// defenders on the field, on kicks a search of the covering team's roster.
// Besides the tackler it names, for the animation, up to four defenders who
// converge on the ball, and on runs and passes the defender who got to the
// carrier first, for the narration.

#include <array>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// Sets `Tackler` (a roster slot of the covering side), `TacklerName`, the
// assistants (999 each on kicks; left at 0 in instant mode or when the cover
// man made the tackle) and the first contact, and marks the tackler as having
// played. `playCall` is the offence's call ("BOMB", "SWEEP" and "PITCH"
// matter). Returns the tackler.
int FindTackler(Game& game, GameEnvironment& env, std::string_view playCall);

// The weight of each defensive formation slot 1..11 (element 0 unused) in the
// draw for the tackler of a run or a pass, taking the draws that weighing
// takes; an empty slot weighs 0.
std::array<double, 12> TacklerWeights(Game& game, GameEnvironment& env, std::string_view playCall);

}  // namespace fb
