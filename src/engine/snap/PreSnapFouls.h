#pragma once
// The snap's own hazards once the play is logged: a false start or an
// encroachment that takes the place of the play, an encroachment held back
// to be flagged after it, and the bad snap. A "DELAY" call never comes here:
// the driver penalises it before, whatever the clock and the quarter.

namespace fb {

class Game;
struct GameEnvironment;

// The offence's false-start and the defence's encroachment odds, per 1000
// snaps, before either is rounded for the draw.
struct PreSnapFoulOdds {
  double offense = 0;
  double defense = 0;
};

// Whether fouls before the snap are called at all: never on a play whistled
// dead, in a college overtime, in the last 59 seconds of the second or fourth
// quarter, on a kneel-down or on a fumbled punt snap.
bool PreSnapFoulsConsidered(const Game& game, const GameEnvironment& env);

// Takes the one draw the hurry-up test holds.
PreSnapFoulOdds ComputePreSnapFoulOdds(Game& game, GameEnvironment& env);

// True when a false start or an encroachment replaced the play; the foul's
// category is then "OFFPRE" or "DEFPRE", the flag is down and the clock
// stopped, and the narration has told it. Otherwise the category is "N".
bool PreSnapFoul(Game& game, GameEnvironment& env);

// May force an "ENCROACHMENT" on the defence, to be flagged after the play.
void MarkEncroachment(Game& game, GameEnvironment& env);

// The bad snap happens when a draw of these odds gives 1: 120 to 30000.
int BadSnapOdds(const Game& game);
// A bad snap turns the play into a "BADSNAP" run by the quarterback with the
// ball loose.
void BadSnap(Game& game, GameEnvironment& env);

}  // namespace fb
