/*
 * Joins the host's and the caller's greetings to the windows, sounds and prompts of this copy. The
 * constructor wires the callbacks: a connection passes from listener_ to host_, and frames from
 * host_ or join_ meet in SessionMessage, which parts chat from game messages. The InternetHost and
 * InternetClient flags in program_ decide which way a message goes, both in and out. A client's
 * game is fed through clientInbox_, which is non-null exactly while that game counts as running.
 * Windows are made when first needed and kept for later use.
 */
#include "net/ui/InternetSessions.h"

#include <QApplication>
#include <QWidget>

#include "net/NetChat.h"
#include "net/ui/ChatWindow.h"
#include "net/ui/HostSessionWindow.h"
#include "net/ui/JoinSessionWindow.h"
#include "platform/TextTrim.h"

namespace fb {

EventLoopTimer::EventLoopTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
    // The callback is taken out and the member cleared before it runs, so it may call Start for a
    // new limit. Clearing afterwards would wipe out the callback that Start had just stored.
    auto expired = std::move(expired_);
    expired_ = nullptr;
    if (expired) expired();
  });
}

void EventLoopTimer::Start(std::chrono::milliseconds limit, std::function<void()> expired) {
  // A new limit replaces a pending one: the old callback is dropped and the timer counts from the
  // start again.
  expired_ = std::move(expired);
  timer_.start(limit);
}

void EventLoopTimer::Stop() {
  timer_.stop();
  expired_ = nullptr;
}

// Members are built in the order the header declares them. The timers and options_ come before
// host_ and join_, which are given them here; the limits are read from options_ because the
// parameter has already been moved from.
InternetSessions::InternetSessions(ProgramState& program, Prompt& prompt, QWidget& mainWindow, SoundPlayer* sounds,
                                   std::function<void()> rolesChanged, InternetSessionOptions options)
    : beep([] { QApplication::beep(); }),
      program_(program),
      prompt_(prompt),
      mainWindow_(mainWindow),
      sounds_(sounds),
      rolesChanged_(std::move(rolesChanged)),
      options_(std::move(options)),
      host_(program, hostTimer_, options_.limits),
      join_(program, joinTimer_, options_.limits),
      hostGame_(program, [this](std::string_view message) { host_.Send(message); }) {
  hostGame_.SetAcknowledgementTimer(playTimer_);
  // Lets host_ ask whether a hosted game is still being played. Roles kept for such a game are
  // dropped later, in HostedGameEnded.
  host_.rolesInUse = [this] { return hostGame_.GameRunning(); };
  // A message the host's gate refuses ends the session on both copies.
  hostGame_.onRefused = [this](const std::string&) {
    host_.End();
    prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
  };
  listener_.onCall = [this](std::unique_ptr<TcpByteStream> caller) {
    // The knock is heard only when host_ takes the connection.
    if (host_.TakeCaller(std::shared_ptr<ByteStream>(std::move(caller)))) Play("tlv knock.wav");
  };
  host_.onCalled = [this](const std::string& name) {
    if (!hostWindow_) return;
    hostWindow_->ShowCaller(name);
    hostWindow_->show();
  };
  host_.onCallerGone = [this] {
    // Listening resumes whenever the window is open and nobody is served.
    if (hostWindow_ && hostWindow_->isVisible()) {
      hostWindow_->ShowWaiting();
      // Nobody has just opened the window, so a failure to listen again raises no message.
      Listen(false);
    }
  };
  host_.onMessage = [this](const NetFrame& frame) { SessionMessage(frame); };
  host_.onSessionEnded = [this](SessionEnd why) {
    // The hosted game hears of the end before the main window sets its commands anew, so
    // rolesChanged_ sees the state the game has left.
    hostGame_.SessionEnded();
    if (chat_) chat_->hide();
    if (rolesChanged_) rolesChanged_();
    if (why == SessionEnd::Refused)
      prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
  };

  join_.onAccepted = [this] {
    Play("tlv cheer 3.wav");
    if (joinWindow_) joinWindow_->hide();
    if (rolesChanged_) rolesChanged_();
  };
  join_.onMessage = [this](const NetFrame& frame) { SessionMessage(frame); };
  join_.onEnded = [this](JoinGreeting::Outcome outcome) { CallEnded(outcome); };
  join_.onSessionEnded = [this](SessionEnd why) {
    StopClientGame();
    if (why == SessionEnd::Refused) prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
  };
}

InternetSessions::~InternetSessions() {
  // The game thread may already be gone: the client's game is only told.
  clientGameStop_ = nullptr;
  if (clientInbox_) clientInbox_->Close();
  // The windows refer to the sessions: they go first.
  if (hostWindow_) hostWindow_->Detach();
  delete hostWindow_.data();
  delete joinWindow_.data();
  delete chat_.data();
  // Members are destroyed in reverse order, so the window pointers and hostGame_ go before host_
  // and join_. These callbacks use them and are emptied while everything still exists.
  listener_.onCall = nullptr;
  host_.onCallerGone = nullptr;
  host_.onSessionEnded = nullptr;
  join_.onEnded = nullptr;
}

HostSessionWindow* InternetSessions::HostWindow() const { return hostWindow_; }
JoinSessionWindow* InternetSessions::JoinWindow() const { return joinWindow_; }
ChatWindow* InternetSessions::Chat() const { return chat_; }

void InternetSessions::ShowHostWindow() {
  // A QPointer turns null when its window is deleted, so a window destroyed along with its parent
  // is made anew rather than used. The show() below leads through showEvent to HostWindowShown,
  // which starts the listening.
  if (!hostWindow_) hostWindow_ = new HostSessionWindow(*this, &mainWindow_);
  hostWindow_->show();
  hostWindow_->raise();
  hostWindow_->activateWindow();
}

void InternetSessions::ShowJoinWindow() {
  if (!joinWindow_) joinWindow_ = new JoinSessionWindow(*this, program_, &mainWindow_);
  joinWindow_->show();
  joinWindow_->raise();
  joinWindow_->activateWindow();
}

void InternetSessions::ShowChat() {
  if (!InSession()) {
    beep();
    return;
  }
  if (!chat_) chat_ = new ChatWindow(*this, &mainWindow_);
  chat_->showNormal();
  chat_->raise();
}

void InternetSessions::Send(std::string_view message) {
  if (program_.InternetHost) {
    host_.Send(message);
  } else if (program_.InternetClient) {
    join_.Send(message);
  }
}

void InternetSessions::HostWindowShown() {
  if (hostWindow_) hostWindow_->ShowWaiting();
  Listen(true);
}

void InternetSessions::HostWindowClosed() {
  // Listening stops first, so no new caller can come in while the present one is let go.
  listener_.StopListening();
  // A caller still being greeted is let go; an accepted session goes on.
  if (host_.CurrentPhase() == HostGreeting::Phase::Called) {
    host_.Decline();
  } else if (host_.CurrentPhase() == HostGreeting::Phase::AwaitingName) {
    host_.End();
  }
  // Declining or ending can run onCallerGone, which may have started listening again; this second
  // stop undoes that.
  listener_.StopListening();
}

void InternetSessions::AcceptCall() {
  // A click that comes after the caller has gone finds another phase and does nothing.
  if (host_.CurrentPhase() != HostGreeting::Phase::Called) return;
  host_.Accept();
  hostGame_.Begin();
  if (rolesChanged_) rolesChanged_();
}

void InternetSessions::DeclineCall() { host_.Decline(); }

bool InternetSessions::Call(std::string_view address) {
  auto stream = std::make_shared<TcpByteStream>();
  // The stream holds this callback, so a shared pointer inside it would make the stream keep
  // itself alive for good.
  std::weak_ptr<TcpByteStream> weak = stream;
  stream->onConnected = [this, weak] {
    if (!weak.expired()) join_.Connected();
  };
  // The callback is in place before ConnectTo, so the connection cannot be made unnoticed. If
  // ConnectTo fails, join_ is never told of the stream; if join_ turns it down, the stream is
  // closed here.
  if (!stream->ConnectTo(address, options_.port) || !join_.Connecting(stream)) {
    stream->Close();
    prompt_.Inform(kFirewallMessage, kFirewallMessage);
    return false;
  }
  Play("dial.wav");
  return true;
}

void InternetSessions::CancelCall() { join_.Cancel(); }

void InternetSessions::EndSession() {
  // Only an accepted session is ended. A caller still waiting for an answer, or a call still being
  // set up, is left to DeclineCall and CancelCall.
  if (host_.CurrentPhase() == HostGreeting::Phase::Hosting) host_.End();
  if (join_.CurrentPhase() == JoinGreeting::Phase::Joined) join_.Cancel();
}

void InternetSessions::HostedGameEnded() {
  hostGame_.GameEnded();
  // While the connection lasts, the roles stay and another game can follow. If the opponent went
  // during the game, the phase is no longer Hosting but InternetHost is still set; only then are
  // the roles dropped. That must come before Listen, which refuses while a role is set.
  if (host_.CurrentPhase() == HostGreeting::Phase::Hosting || !program_.InternetHost) return;
  DropSessionRoles(program_);
  if (rolesChanged_) rolesChanged_();
  if (hostWindow_ && hostWindow_->isVisible()) {
    hostWindow_->ShowWaiting();
    Listen(false);
  }
}

void InternetSessions::Listen(bool reportFailure) {
  // The host listens only while its window is open and no session runs, and
  // serves one caller.
  if (InSession() || host_.CurrentPhase() != HostGreeting::Phase::Idle || listener_.IsListening()) return;
  if (!listener_.Listen(options_.port, options_.listenAddress)) {
    if (reportFailure) prompt_.Inform(kFirewallMessage, kFirewallMessage);
    return;
  }
  // A port the system chose stays the window's port: the caller knows it.
  if (options_.port == 0) options_.port = listener_.Port();
}

void InternetSessions::Play(const char* file) {
  // Without a player or a sounds folder the program stays silent.
  if (!sounds_ || program_.folders.sounds.empty()) return;
  sounds_->Play(program_.folders.sounds / file);
}

void InternetSessions::SessionMessage(const NetFrame& frame) {
  if (program_.InternetClient && frame.tag != NetTag::Chat) {
    ClientGameMessage(frame);
    return;
  }
  if (program_.InternetHost && frame.tag != NetTag::Chat) {
    hostGame_.Receive(frame);
    return;
  }
  // A game message with neither role set has no game to go to.
  if (frame.tag != NetTag::Chat) return;
  const std::optional<std::string> text = DecodeChatMessage(frame.bytes);
  if (!text) {
    // A chat the decoder refuses ends the session like any bad message.
    if (program_.InternetHost) host_.End();
    if (program_.InternetClient) join_.Cancel();
    prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
    return;
  }
  // The first line may arrive before the user has ever opened the chat.
  if (!chat_) chat_ = new ChatWindow(*this, &mainWindow_);
  chat_->Received(*text);
  // The notice is listed like any line before the session ends. A client whose user leaves a game
  // sends it just before hanging up.
  if (program_.InternetHost && ChatIsDisconnectNotice(*text)) host_.End();
}

void InternetSessions::CallEnded(JoinGreeting::Outcome outcome) {
  using O = JoinGreeting::Outcome;
  // The game is stopped before any prompt, so it does not run on behind the message.
  StopClientGame();
  if (joinWindow_) joinWindow_->AttemptEnded(outcome == O::Declined);
  switch (outcome) {
    case O::ConnectFailed:
      prompt_.Inform(kFirewallMessage, kFirewallMessage);
      break;
    case O::Lost:
      prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
      break;
    case O::Declined:
      if (joinWindow_) joinWindow_->hide();
      prompt_.Inform("Call declined!", "Call declined!");
      break;
    case O::Cancelled:
      if (joinWindow_) joinWindow_->hide();
      break;
    case O::SessionEnded:
      if (chat_) chat_->hide();
      if (rolesChanged_) rolesChanged_();
      break;
  }
}

// Before a game runs, only GameComing is acted on: it is applied to a new Game, which is handed to
// the opener. Once clientInbox_ exists, each frame is queued for that game instead, another
// GameComing included.
void InternetSessions::ClientGameMessage(const NetFrame& frame) {
  if (clientInbox_ != nullptr) {
    // The game thread finds the message waiting when the window it closes
    // hands back its answer, and sends none.
    clientInbox_->Push(frame);
    if (clientCloseWindow_ && *clientCloseWindow_) (*clientCloseWindow_)(frame.tag);
    return;
  }
  // Before the host's set-up there is no game to apply anything to.
  if (frame.tag != NetTag::GameComing) return;
  auto game = std::make_unique<Game>();
  ClientSession session;
  // The set-up is applied to local objects, so a refused one leaves program_ unchanged.
  const ClientApply applied = ReceiveHostMessage(session, frame, *game);
  if (applied.kind == ClientApply::Kind::Disconnect) {
    join_.Cancel();
    prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
    return;
  }
  program_.RemoteSide = session.RemoteSide;
  program_.HostSide = session.HostSide;
  // The client's copy is coached by people only: its own coach, and the
  // host, whose calls it never makes.
  game->situation.CoachControl[1] = 'H';
  game->situation.CoachControl[2] = 'H';
  game->modes.InstantMode = false;
  game->modes.GameStarted = true;
  for (const std::string& reply : applied.replies) join_.Send(reply);
  if (!clientGameOpener_) return;
  clientInbox_ = std::make_shared<ClientInbox>();
  ClientGameStart start;
  start.game = std::move(game);
  // Copied, not moved, because versionCaption is still read from `session` below.
  start.session = session;
  start.inbox = clientInbox_;
  std::weak_ptr<bool> alive = clientAlive_;
  start.send = [this, alive](const std::string& message) {
    if (!alive.expired()) join_.Send(message);
  };
  start.ended = [this, alive](const ClientGameEnd& end, bool userLeft) {
    if (!alive.expired()) ClientGameEnded(end, userLeft);
  };
  start.versionCaption = session.versionCaption;
  // Taken before `start` is moved into the opener. Both sides then share one function object, so
  // what the game stores in it can be called from here.
  clientCloseWindow_ = start.closeWindow;
  clientGameStop_ = clientGameOpener_(std::move(start));
}

void InternetSessions::ClientGameEnded(const ClientGameEnd& end, bool userLeft) {
  // The handles are cleared first because join_.Cancel() below can come back through CallEnded to
  // StopClientGame, which must not stop a game that has already ended.
  clientGameStop_ = nullptr;
  clientCloseWindow_.reset();
  clientInbox_.reset();
  if (userLeft && program_.InternetClient) {
    // The notice has to leave before Cancel closes the connection.
    Send(EncodeChatMessage(kChatDisconnectNotice));
    join_.Cancel();
    return;
  }
  switch (end.kind) {
    case ClientGameEnd::Kind::Refused:
      join_.Cancel();
      prompt_.Inform(kDisconnectedMessage, kDisconnectedCaption);
      break;
    case ClientGameEnd::Kind::GameDone:
      // The session stays open: with clientInbox_ empty, the host's next GameComing starts another
      // game.
      prompt_.Inform("Game Over!  " + end.reason, "Game Over");
      break;
    case ClientGameEnd::Kind::Closed:
      break;
  }
}

void InternetSessions::StopClientGame() {
  // Moved out before the call, so that if stopping leads back here the game is not stopped twice.
  // The inbox is tested only after stop(), which may have reset it through ClientGameEnded.
  auto stop = std::move(clientGameStop_);
  clientGameStop_ = nullptr;
  if (stop) stop();
  if (clientInbox_) clientInbox_->Close();
  clientInbox_.reset();
  clientCloseWindow_.reset();
}

}  // namespace fb
