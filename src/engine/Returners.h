#pragma once
// A computer receiving team's choice of who goes back for a kick, and the
// play clock the human side sees before a call.

#include "engine/PlayBox.h"

namespace fb {

// Before a kickoff: a computer receiving team (`OffenseSide`) re-picks its
// kick returners, unless it is a draft-league team.
void CheckComputerKickReturner(GameFlow& f);
// Before a punt: a computer receiving team (`DefenseSide`) re-picks its punt
// returner; a draft-league team only now and then.
void CheckComputerPuntReturner(GameFlow& f);

// Whether the coming decision runs a play clock and from what value:
// `PlayClockOn`, `PlayClock` (999 none), `PlayClockShown`, `PlayClockText`.
void ShowPlayClock(GameFlow& f);
// The clock label: " :07 " for seven seconds.
std::string PlayClockLabelText(int seconds);

}  // namespace fb
