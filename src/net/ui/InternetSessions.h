#pragma once
// The internet session of this copy as the main window keeps it: the
// listener and the greeting of the host, the connection and the greeting of
// the caller, the windows "Host Internet Game Session", "Join Internet Game
// Session" and "Tolvane Chat", and the messages between them. Made once by
// the main window's command registration and kept for the run.

#include <QHostAddress>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/SessionGreeting.h"
#include "net/session/ClientGame.h"
#include "net/session/HostGameSession.h"
#include "net/transport/TcpTransport.h"
#include "platform/Prompt.h"
#include "platform/SoundPlayer.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

class ChatWindow;
class HostSessionWindow;
class JoinSessionWindow;

inline constexpr std::string_view kFirewallMessage =
    "You are either not connected to the internet or your firewall is blocking game access!";
inline constexpr std::string_view kDisconnectedMessage = "You Are No Longer Connected To Your Opponent!";
inline constexpr std::string_view kDisconnectedCaption = "Disconnected!";

// A time limit on a timer of the window thread's event loop.
class EventLoopTimer final : public SessionTimer {
 public:
  EventLoopTimer();
  void Start(std::chrono::milliseconds limit, std::function<void()> expired) override;
  void Stop() override;

 private:
  QTimer timer_;
  std::function<void()> expired_;
};

struct InternetSessionOptions {
  // The port listened on and called; tests use one the system picks.
  std::uint16_t port = kInternetGamePort;
  QHostAddress listenAddress = QHostAddress::Any;
  GreetingTimeLimits limits;
};

class InternetSessions {
 public:
  // `rolesChanged` runs whenever this copy begins or ends a session, so that
  // the main window enables its commands anew. `sounds` may be null (no
  // sound); a missing sound file is silent.
  InternetSessions(ProgramState& program, Prompt& prompt, QWidget& mainWindow, SoundPlayer* sounds,
                   std::function<void()> rolesChanged, InternetSessionOptions options = {});
  ~InternetSessions();
  InternetSessions(const InternetSessions&) = delete;
  InternetSessions& operator=(const InternetSessions&) = delete;

  void ShowHostWindow();
  void ShowJoinWindow();
  // Beeps when no session runs.
  void ShowChat();

  HostSessionWindow* HostWindow() const;
  JoinSessionWindow* JoinWindow() const;
  ChatWindow* Chat() const;
  HostGreeting& Host() { return host_; }
  // The game of the session this copy hosts.
  HostGameSession& HostGame() { return hostGame_; }
  JoinGreeting& Join() { return join_; }
  bool Listening() const { return listener_.IsListening(); }
  std::uint16_t ListeningPort() const { return listener_.Port(); }
  std::uint16_t CalledPort() const { return options_.port; }
  bool InSession() const { return program_.InternetHost || program_.InternetClient; }

  Prompt& UserPrompt() { return prompt_; }

  // Sends a whole message through whichever role runs; nothing outside one.
  void Send(std::string_view message);

  // What the host window and the join window ask for.
  void HostWindowShown();
  void HostWindowClosed();
  void AcceptCall();
  void DeclineCall();
  // Starts a call to `address`; false (and the firewall message) when the
  // connection could not even be started.
  bool Call(std::string_view address);
  void CancelCall();
  // Closes the connection of whatever role runs.
  void EndSession();
  // The game of the session this copy hosts has ended or was left; roles
  // that it kept past the session's end go with it.
  void HostedGameEnded();

  // A beep; tests count them.
  std::function<void()> beep;

  // Opens the client's game screen when the host's game set-up arrives;
  // without one the set-up is answered and nothing is shown.
  void SetClientGameOpener(ClientGameOpener opener) { clientGameOpener_ = std::move(opener); }
  bool ClientGameRunning() const { return clientInbox_ != nullptr; }

 private:
  void Listen(bool reportFailure);
  void Play(const char* file);
  void SessionMessage(const NetFrame& frame);
  void CallEnded(JoinGreeting::Outcome outcome);
  // The client's game: the host's set-up starts it, every later message goes
  // to it; it ends with the session, a refused message or its coach leaving.
  void ClientGameMessage(const NetFrame& frame);
  void ClientGameEnded(const ClientGameEnd& end, bool userLeft);
  void StopClientGame();

  ProgramState& program_;
  Prompt& prompt_;
  QWidget& mainWindow_;
  SoundPlayer* sounds_;
  std::function<void()> rolesChanged_;
  InternetSessionOptions options_;
  EventLoopTimer hostTimer_;
  EventLoopTimer joinTimer_;
  TcpListener listener_;
  HostGreeting host_;
  JoinGreeting join_;
  QPointer<HostSessionWindow> hostWindow_;
  QPointer<JoinSessionWindow> joinWindow_;
  QPointer<ChatWindow> chat_;
  ClientGameOpener clientGameOpener_;
  std::shared_ptr<ClientInbox> clientInbox_;
  std::function<void()> clientGameStop_;
  std::shared_ptr<std::function<void(NetTag)>> clientCloseWindow_;
  // What the client's game holds on to: gone with the sessions, so that its
  // late sends and its end reach nothing.
  std::shared_ptr<bool> clientAlive_ = std::make_shared<bool>(true);
  EventLoopTimer playTimer_;
  HostGameSession hostGame_;
};

}  // namespace fb
