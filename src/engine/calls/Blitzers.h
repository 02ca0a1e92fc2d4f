#pragma once
// How many defenders blitz, which ones, and whether the blitz is shown or
// delayed. Serves the computer's defensive call, a human defence's "Auto
// Blitz" and the internet host's remote defence alike, so it works out its
// own time left and formation rather than reading the computer call's.

namespace fb {

class Game;
struct GameEnvironment;

// The unsettled x 0.25 multiplier never applies; a zero total weight picks
// nobody in that round.
void ChooseBlitzers(Game& game, GameEnvironment& env);
// The fourth-quarter cut, which the computer's call applies once more after
// its formation changes, with draws of its own.
void CutLateBlitz(Game& game, GameEnvironment& env);

}  // namespace fb
