#pragma once
// A called play: the answer to the decision the play box waits for, from the
// game screen, the host's questions or a remote player. Every call is one
// command, checked the same way whoever sends it (the side whose turn it is,
// a choice the panel offers, a call word the box allows), and applied only
// when the check passes, so a remote player can never do what a local one
// could not.

#include <optional>
#include <string>

#include "engine/PlayBox.h"

namespace fb {

struct PlayCall {
  int side = 0;                          // the side that calls
  PlayBoxCode box = PlayBoxCode::Blank;  // the box it answers
  // The 1-based button or entry of a special-teams panel.
  int PlayListChoice = 0;
  // The call word of an offence or defence box; in "PUNTRETURN" and
  // "FIELDGOALRETURN" "TIME-DEFENSE" calls a timeout instead of the choice.
  std::string call;
  int ReturnSafe = 0;
};

// Why the call cannot be taken; nothing when it can.
std::optional<std::string> CheckPlayCall(const GameFlow& f, const PlayCall& call);
// Why the side may not have a timeout now, whoever asks for it (a panel, a
// remote player, the computer coach or the snap itself); nothing when it may.
std::optional<std::string> CheckTimeoutRequest(const Game& game, int side);

enum class CallOutcome {
  Applied,     // the next box is set; a play that the call completed has run
  SentToHost,  // the internet client sent the call; the host runs the play
};

// Applies a checked call: stores it, moves the box on and runs the play when
// the call completes a pair. On the internet client the calls that complete
// a pair, and the kick choices, go to the host instead. It does not ask for
// the next decision.
CallOutcome ApplyPlayCall(GameFlow& f, const PlayCall& call);

// The entry of the screen and of remote calls: checks the call and, when it
// is taken, applies it and runs the play box on. A refused call changes
// nothing and leaves its message in `RefusedCallMessage`.
PlayBoxStop HandlePlayCalled(GameFlow& f, const PlayCall& call);

}  // namespace fb
