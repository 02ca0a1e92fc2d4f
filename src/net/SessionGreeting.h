#pragma once
// How two copies meet before a game: the host takes one caller, asks its
// name and lets its user accept or decline; the caller connects, answers
// with its screen name and waits for the answer. Both run over the
// protocol's byte stream and cut it with the framer; every message that does
// not belong to the greeting ends the call. Waits for the other copy's
// greeting end after a time limit; a user's own decision may take as long as
// it likes.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "net/ByteStream.h"
#include "net/NetFraming.h"
#include "store/ProgramState.h"

namespace fb {

// How long a connection attempt may take before the caller is told of the
// firewall, and how long each copy waits for the other's first message.
inline constexpr std::chrono::milliseconds kConnectTimeLimit{20000};
inline constexpr std::chrono::milliseconds kGreetingTimeLimit{20000};

struct GreetingTimeLimits {
  std::chrono::milliseconds connect = kConnectTimeLimit;
  std::chrono::milliseconds greeting = kGreetingTimeLimit;
};

// One pending time limit. The windows run it on a timer of the event loop;
// tests expire it by hand.
class SessionTimer {
 public:
  virtual ~SessionTimer() = default;
  // Replaces any limit still running.
  virtual void Start(std::chrono::milliseconds limit, std::function<void()> expired) = 0;
  virtual void Stop() = 0;
};

// The caller's screen name as HERE IS MY NAME carries it: 25 characters,
// cut or padded with blanks.
std::string ScreenNameField(std::string_view screenName);

// Gives up the session roles of the program state: neither host nor
// client, no sides, this copy's turn.
void DropSessionRoles(ProgramState& program);

// Why a running session ended on this copy.
enum class SessionEnd {
  PeerGone,   // the connection closed or broke
  Refused,    // the peer sent a message this copy does not take now
  EndedHere,  // this copy's user ended it
};

class HostGreeting {
 public:
  enum class Phase {
    Idle,          // no caller: the window listens
    AwaitingName,  // ID-REQUEST sent
    Called,        // named; the user decides
    Hosting,       // accepted: the session runs
  };

  HostGreeting(ProgramState& program, SessionTimer& timer, GreetingTimeLimits limits = {});
  ~HostGreeting();
  HostGreeting(const HostGreeting&) = delete;
  HostGreeting& operator=(const HostGreeting&) = delete;

  // A caller connected. One peer is served at a time: while another caller
  // is being greeted or a session runs, this one is hung up on at once and
  // false is returned.
  bool TakeCaller(std::shared_ptr<ByteStream> caller);
  // The user's answer to a named caller. A decline sends DECLINED and hangs
  // up, so that the window can listen for the next caller.
  void Accept();
  void Decline();
  // Ends whatever runs (the user disconnects, the window closes).
  void End();

  Phase CurrentPhase() const { return phase_; }
  const std::string& OpponentName() const { return opponentName_; }
  // Sends a whole message to the peer while a session runs.
  void Send(std::string_view message);

  // The caller gave its name (already trimmed and checked).
  std::function<void(const std::string& name)> onCalled;
  // The caller left before the session began, or was declined or refused:
  // the host may listen again.
  std::function<void()> onCallerGone;
  // After Accept: every message of the session, in order.
  std::function<void(const NetFrame&)> onMessage;
  // The session that Accept began has ended; the roles are already dropped
  // unless `rolesInUse` kept them.
  std::function<void(SessionEnd)> onSessionEnded;
  // True while a game of the session runs on the game thread, which reads
  // the roles as it plays: the session's end then leaves them to whoever
  // ends that game, so that they never change under it.
  std::function<bool()> rolesInUse;

 private:
  void Bytes(std::string_view bytes);
  void Handle(const NetFrame& frame);
  void Drop(SessionEnd why);

  ProgramState& program_;
  SessionTimer& timer_;
  GreetingTimeLimits limits_;
  Phase phase_ = Phase::Idle;
  std::string opponentName_;
  std::shared_ptr<ByteStream> stream_;
  // A stream let go of from inside its own handler lives until the next call.
  std::shared_ptr<ByteStream> retired_;
  std::unique_ptr<NetFrameReader> reader_;
  std::shared_ptr<bool> alive_;
  // Raised whenever a stream is taken or let go of.
  int generation_ = 0;
};

class JoinGreeting {
 public:
  enum class Phase {
    Idle,
    Connecting,         // the connection is being made
    AwaitingIdRequest,  // connected; the host has not greeted yet
    AwaitingAnswer,     // named; the host's user decides
    Joined,             // accepted: the session runs
  };
  // How an attempt or a session ended, for the window's message.
  enum class Outcome {
    ConnectFailed,  // no connection: the firewall message
    Lost,           // connected, but the host fell silent or hung up
    Declined,       // the host's user declined
    Cancelled,      // this copy's user cancelled
    SessionEnded,   // a joined session ended
  };

  JoinGreeting(ProgramState& program, SessionTimer& timer, GreetingTimeLimits limits = {});
  ~JoinGreeting();
  JoinGreeting(const JoinGreeting&) = delete;
  JoinGreeting& operator=(const JoinGreeting&) = delete;

  // The window has started a connection on `stream`; false while another
  // attempt or session runs.
  bool Connecting(std::shared_ptr<ByteStream> stream);
  // The connection stands.
  void Connected();
  void Cancel();

  Phase CurrentPhase() const { return phase_; }
  void Send(std::string_view message);

  std::function<void()> onAccepted;
  std::function<void(Outcome)> onEnded;
  // After CALLACCEPTED: every message of the session, in order.
  std::function<void(const NetFrame&)> onMessage;
  // A running session's refusal ended it (`onEnded` follows).
  std::function<void(SessionEnd)> onSessionEnded;

 private:
  void Bytes(std::string_view bytes);
  void Handle(const NetFrame& frame);
  void Finish(Outcome outcome, SessionEnd why = SessionEnd::PeerGone);

  ProgramState& program_;
  SessionTimer& timer_;
  GreetingTimeLimits limits_;
  Phase phase_ = Phase::Idle;
  std::shared_ptr<ByteStream> stream_;
  std::shared_ptr<ByteStream> retired_;
  std::unique_ptr<NetFrameReader> reader_;
  std::shared_ptr<bool> alive_;
  // Raised whenever a stream is taken or let go of.
  int generation_ = 0;
};

}  // namespace fb
