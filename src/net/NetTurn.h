#pragma once
// Whose turn it is in an internet game: the side whose call the play box
// awaits, and whether the local coach may act. Both copies decide by the
// same table; the host's gate takes a call only from the side it names.

#include "engine/GameState.h"

namespace fb {

enum class NetRole { None, Host, Client };

struct NetTurn {
  // The side whose call is awaited, 0 when the box awaits no call (then
  // both copies may act: the timeout question, the end of the game).
  int callingSide = 0;
  bool myTurn = true;  // `MyTurn`
};

// `localSide` is `HostSide` on the host and `RemoteSide` on the client; a
// copy outside a session always has the turn.
NetTurn DecideNetTurn(PlayBoxCode box, int offenseSide, int defenseSide, NetRole role, int localSide);

// The side whose call `box` awaits, 0 for none.
int NetCallingSide(PlayBoxCode box, int offenseSide, int defenseSide);

}  // namespace fb
