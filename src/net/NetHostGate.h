#pragma once
// The host's gate: every message from the client passes here before it
// touches the host's game. A call is taken only when its tag answers the
// box the game waits on, that box is the client's to decide and has no call
// yet, and the call then passes the same checks as a local coach's; answers
// to the host's questions count once, while the question is open for the
// client's side. Anything else a client could not have sent ends the session
// with nothing applied.
//
// The session host calls DispatchClientMessage on the game thread while the
// request it names is pending (or with no game when none is), and carries
// out what the returned dispatch says: the answer to hand the pending
// request, the replies to send, the notices to show.

#include <optional>
#include <string>
#include <vector>

#include "engine/GameHost.h"
#include "engine/PlayBox.h"
#include "net/NetFraming.h"

namespace fb {

// The question of the client's side that the host's game waits on.
enum class HostAwait {
  Nothing,
  Call,
  SpecialTeams,
  CoinToss,
  SecondHalf,
  Challenge,
  Penalty,
  DefenseTimeout,
  // The client's offence is offered an audible: it keeps its call, changes
  // it (OFFENSE) or stops the clock (TIMEOUT).
  Audible
};

struct HostSession {
  int HostSide = 0;
  int RemoteSide = 0;
  std::string OpponentName;
  bool nameReceived = false;
  bool ClientReady = false;
  bool ClientReceivedPlay = false;
  bool ClientViewedPlay = false;
  // The host's own version caption, sent on request.
  std::string versionCaption;

  // Set by the session host as it opens each request of the client's side;
  // the gate closes it once answered.
  HostAwait awaiting = HostAwait::Nothing;
  PlayBoxCode awaitedBox = PlayBoxCode::Blank;  // Call and SpecialTeams
  CoinTossQuestion coinToss;
  int penaltyOptionCount = 0;  // the ways to accept offered
};

struct HostDispatch {
  enum class Kind {
    Nothing,         // taken, nothing for the game (a late answer)
    AskAgain,        // a timeout none may call now: the client's box is sent again and stays open
    Later,           // for the game while it waits: dispatch it again with the next request
    Disconnect,      // refused: end the session, nothing applied
    PeerLeft,        // the client said it leaves: end the session
    CallTaken,       // the call is in the game: the pending call request is answered
    SpecialTeams,    // `specialTeams` answers the pending panel
    CoinToss,        // `coinToss`
    SecondHalf,      // `secondHalf`
    Challenge,       // `yes`
    Penalty,         // `penalty`
    DefenseTimeout,  // `yes`; CLOSE-DEFENSE-TIME is among the replies
    Audible,         // `audible` answers the pending audible box
    Lineup,          // the client's lineups are in the game
    ResetKickoff,    // the kick return asked is withdrawn: the kicking side calls again
    ResetOffense,    // the punt return asked is withdrawn: the punting side chooses again
    Name,            // `text`: the caller's name, for Accept and Decline
    GameReady,
    ReceivedPlay,
    ViewedPlay,
    DoneStarPlay,
    Chat,         // `text`, shown after "Opp>"
    VersionShown  // `text`: the opponent's version caption
  };
  Kind kind = Kind::Nothing;
  std::string reason;  // why a message was refused
  std::string text;
  bool yes = false;
  SpecialTeamsAnswer specialTeams;
  CoinTossChoice coinToss = CoinTossChoice::Continue;
  SecondHalfChoice secondHalf = SecondHalfChoice::Receive;
  PenaltyAnswer penalty;
  AudibleAnswer audible;
  // Messages to send back, whole.
  std::vector<std::string> replies;
};

// `flow` is the game the pending request belongs to, null while the game
// thread asks nothing of the client (then no call or lineup is taken).
HostDispatch DispatchClientMessage(HostSession& session, const NetFrame& frame, GameFlow* flow);

}  // namespace fb
