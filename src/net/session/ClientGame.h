#pragma once
// The client's half of an internet game, played on the game thread. The
// game was rebuilt from the host's set-up (GAME-COMING) before the thread
// started; from then on every message of the host is read against its field
// table and stored into it, and each one that asks something of the client's
// coach opens the screen's panel or question through the game's host: the
// play box of the client's side, the coin toss, the second half, the
// penalty, the challenge, the defence's timeout, the star player's note. The
// answers travel back to the host as its messages. The client runs no snap:
// the host's play-by-play is shown as the host's display would show it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameEnvironment.h"
#include "net/NetClient.h"
#include "net/session/ClientCallHost.h"
#include "net/session/ClientInbox.h"

namespace fb {

// How long the game thread waits for a message before it asks the screen
// whether the game is still wanted (a game that was abandoned ends there).
inline constexpr std::chrono::milliseconds kClientIdleCheck{200};

struct ClientGameEnd {
  enum class Kind {
    GameDone,  // the host's GAMEDONE
    Refused,   // a message no host could send: the session ends
    Closed,    // the inbox closed: the session ended elsewhere
  };
  Kind kind = Kind::Closed;
  // Why a message was refused; the final score when the game is done.
  std::string reason;
};

struct ClientGameLink {
  ClientInbox& inbox;
  // Hands one whole message to the connection; called on the game thread.
  std::function<void(std::string)> send;
  ClientTurnShown turn;
  // The version caption that OPPONENT-EXE-DATE shows beside the host's.
  std::string versionCaption;
  // The screen tells the host of each play it has shown (its presenter's
  // peer); otherwise the loop does once the play is shown.
  bool screenReportsViewed = false;
};

// What the session hands to the screen once the host's set-up has been
// applied to a game of the client's own: the screen plays it with
// PlayClientGame and tells the session how it ended.
struct ClientGameStart {
  std::unique_ptr<Game> game;
  ClientSession session;
  std::shared_ptr<ClientInbox> inbox;
  // Window thread: one whole message to the host.
  std::function<void(std::string)> send;
  // Window thread: the game has ended on this copy, or its coach left it
  // (`userLeft`).
  std::function<void(const ClientGameEnd& end, bool userLeft)> ended;
  std::string versionCaption;
  // Window thread: closes the client's window that a message of the host
  // closes (the toss, the second half, the penalty, the challenge); the
  // screen fills it in, the session calls it as each message arrives.
  std::shared_ptr<std::function<void(NetTag)>> closeWindow = std::make_shared<std::function<void(NetTag)>>();
};
// Opens the screen and starts the game; returns what stops it when the
// session ends first (the screen then closes, nothing of the game kept).
using ClientGameOpener = std::function<std::function<void()>(ClientGameStart)>;

// Plays the client's session game to its end. `session` holds the sides
// GAME-COMING gave.
ClientGameEnd PlayClientGame(Game& game, GameEnvironment& env, ClientSession& session, const ClientGameLink& link);

}  // namespace fb
