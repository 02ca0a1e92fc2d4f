#pragma once
// The audible box: after both calls of a scrimmage down, a human offence
// that reads the defence may change its play at the line. The box shows
// what the defence shows and a short list of plays for each of the six
// skill slots; the offence keeps its call (its button, the countdown or the
// close box), changes it, or calls a timeout instead of the snap.

#include <string>
#include <vector>

#include "engine/GameHost.h"
#include "engine/GameState.h"

namespace fb {

class Game;
struct GameFlow;

// What the box shows and offers for the snap the game waits on.
AudibleOffer BuildAudibleOffer(const Game& game);

// The plays a slot labelled `label` ("QB", "RB", "TE", "WR") may be given.
std::vector<std::string> AudiblePlays(std::string_view label, bool shotgun, int ballSpot);

// True when the answer is one the offer allows: a slot 1..6 and an entry of
// its list, and no run for a back split wide.
bool AudibleAnswerAllowed(const Game& game, const AudibleOffer& offer, const AudibleAnswer& answer);

// Gives the offence the call `answer` changes to, as the box does; false,
// the game untouched, for an answer that changes nothing or that the offer
// does not allow.
bool ApplyAudibleChange(Game& game, const AudibleOffer& offer, const AudibleAnswer& answer);

// The box for the play box's "OFFENSE-AUDIBLE": asks the host, then runs the
// snap with the call kept or changed, or books the offence's timeout. Leaves
// the next box.
PlayBoxCode RunAudibleBox(GameFlow& f);

}  // namespace fb
