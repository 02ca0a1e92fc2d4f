#pragma once
// Injuries outside the plays: the late scratches before the opening kickoff
// and the injuries given after the game, both tied to the games each player
// missed in his real season.

namespace fb {

class Game;
struct GameEnvironment;

// At the opening kickoff (the caller checks the "Pre-Game Injuries" rule):
// for side 1 then side 2, now and then a player is declared out for the
// game. A scratched player's places are refilled at once, so the kickoff
// finds every lineup full.
void RollPreGameScratches(Game& game, GameEnvironment& env);

// One post-game draw: may give a player who played in the game an injury
// that keeps him out of the next games. `overusedQuarterbackChosen` becomes
// true when the draw chose a quarterback used far beyond his real season,
// false when it chose another player; the rules or the rate gate leave it as
// it was. The search for a player gives up after a bounded number of draws.
void RollPostGameInjuries(Game& game, GameEnvironment& env, bool& overusedQuarterbackChosen);

// The post-game draws of a finished game with the "Post-Game Injuries" rule
// set: one, one more after an overused quarterback, then three rounds of a
// draw one time in three, each again after an overused quarterback.
void RollPostGameInjuryRounds(Game& game, GameEnvironment& env);

}  // namespace fb
