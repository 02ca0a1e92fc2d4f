#pragma once
// The client's receiver: each message from the host, cut by the framer, is
// read against its field table and applied to the client's own session game,
// or refused, the game untouched, which ends the session. The client
// computes no play; it stores what the host sends. Nothing the host sends
// names a file the client opens: texts are shown as plain text.

#include <optional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "net/NetFraming.h"

namespace fb {

struct ClientSession {
  int HostSide = 0;
  int RemoteSide = 0;
  bool accepted = false;   // CALLACCEPTED arrived
  bool gameReady = false;  // GAME-COMING applied, GAMEREADY sent
  bool gameDone = false;
  // The host's league rule "Two Point Conversions" (1 allowed): the
  // client's try offers what the host's takes.
  int TwoPointConversions = 0;
  std::string versionCaption;
  // 1 while the game screen shows a play: a replay challenge waits for the
  // show's end (`PlayShowing`).
  bool playShowing = false;
  std::optional<std::string> deferredChallenge;
};

struct ClientApply {
  enum class Kind {
    Applied,     // stored into the session game
    Notice,      // for the screen only (`text`, `value`), the game unchanged
    Disconnect,  // refused: end the session, nothing applied
    PeerLeft,    // the host said it leaves
    Deferred,    // kept until the play's show ends (ShowEnded)
    Unread,      // taken; its field table is not read on this copy
  };
  Kind kind = Kind::Applied;
  NetTag tag = NetTag::Count;
  std::string reason;
  std::string text;
  int value = 0;
  std::vector<std::string> replies;
};

ClientApply ReceiveHostMessage(ClientSession& session, const NetFrame& frame, Game& game);
// The show of a play has ended: a replay challenge held back comes now.
std::optional<ClientApply> ClientShowEnded(ClientSession& session, Game& game);

}  // namespace fb
