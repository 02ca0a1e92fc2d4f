#pragma once
// The play box a scrimmage snap leaves for the game to wait on next: the
// offence's call, the try after a touchdown, a kickoff or its return, the
// free kick after a safety; and the scrimmage start of an overtime
// possession where the league's overtime has no kickoffs.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `PlayBoxState` after the snap and lets the period end when its clock
// has run out. Returns true when a safety in overtime ended the game, where
// the snap stops at once.
bool SetNextPlayBox(Game& game, GameEnvironment& env);

// A kickoff due in a college or high-school overtime becomes a first and 10
// from scrimmage, by the play box's own placement rule.
void PlaceOvertimePossession(Game& game, GameEnvironment& env);

}  // namespace fb
