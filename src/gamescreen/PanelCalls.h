#pragma once
// Every call the game screen's panels make, in one place: each is a coach's
// call that the game thread runs (its draws are the game's) and that sets
// the game's call for the box pending or says why it cannot, leaving the
// game as it was.

#include "engine/GameState.h"
#include "gamescreen/DefensiveCall.h"
#include "gamescreen/PanelOutcome.h"
#include "gamescreen/PlayLabelCalls.h"
#include "season/ComputerCallForPanel.h"
#include "season/GameThreadHost.h"

namespace fb {

class Game;

// The panel command's outcome as the game thread's verdict: a choice that is
// not yet a call (two-step calling's first click) keeps the panel waiting,
// an ignored click only beeps.
CallVerdict VerdictOf(const PanelOutcome& outcome);

// A label's play given to the player of row `slot` (1..6); refused where
// the field position forbids it.
CallVerdict CallOffenseRow(Game& game, const PlayLabelCall& call, int slot);
// A basic label with "Computer Select Runner/Receiver": the category drawn
// into a play and its carrier or target picked, refused where the field
// position forbids the play drawn.
CallVerdict CallBasicByComputer(Game& game, GameEnvironment& env, int basic);
// "Punt" and the field-goal button: the box turns into the kick's, which
// the kick box then decides.
CallVerdict TurnToKick(Game& game, PlayBoxCode kick);
// "No Play": the offence lets the clock run.
CallVerdict CallNoPlay(Game& game);
// The offence's answer to "Timeout Options" and the defence's "Yes" to
// "Timeout?".
CallVerdict CallOffenseTimeoutAt(Game& game, int runoff);
CallVerdict CallDefenseTimeoutNow(Game& game);

// The defence's `entry` (0..8 on the panel), one-click or, for two-step
// calling, the first click (`submit` false) or the second. `shown` is what
// the panel's lists show (the key, the free defenders, "Auto Blitz"); its
// entry and platoon are the call's own.
CallVerdict CallDefenseEntry(Game& game, GameEnvironment& env, int entry, bool twoStep, bool submit,
                             DefensePanel shown = {});

}  // namespace fb
