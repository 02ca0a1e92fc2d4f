/*
 * Runs the opening exchange of an internet game from both ends. The host asks a caller for a name,
 * waits for the user's answer and then passes game messages on; the joining copy waits for the
 * connection, sends its name and waits for the verdict. GreetWire leads a stream's events to
 * Bytes, which cuts them into frames, and Handle judges a frame by the current phase, ending the
 * session on one out of place. Drop and Finish end a session and raise the generation, so late
 * events of the old stream fall away.
 */
#include "net/SessionGreeting.h"

#include <algorithm>
#include <utility>

#include "platform/TextTrim.h"

namespace fb {

// `MyTurn` goes back to true because a copy outside a session has the turn.
void DropSessionRoles(ProgramState& program) {
  program.InternetHost = false;
  program.InternetClient = false;
  program.HostSide = 0;
  program.RemoteSide = 0;
  program.MyTurn = true;
}

namespace {

constexpr std::size_t kGreetScreenNameWidth = 25;

// The peer's text is shown as it stands: control characters have no place
// in a name and mark a message that is not what it claims.
bool GreetPlainText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

// Hands a stream's events to `owner` while `generation` is the owner's
// current one: a stream let go of can never reach the session that follows.
template <class Owner>
void GreetWire(ByteStream& stream, Owner* owner, const std::shared_ptr<bool>& alive, int generation, int& current,
               void (Owner::*bytes)(std::string_view), std::function<void(StreamEnd)> ended) {
  std::weak_ptr<bool> weak = alive;
  stream.OnBytes([owner, weak, generation, &current, bytes](std::string_view b) {
    // The order of the tests matters: `current` refers to a member of the owner, so it may be read
    // only once `weak` shows that the owner still exists.
    if (weak.expired() || generation != current) return;
    (owner->*bytes)(b);
  });
  stream.OnEnd([weak, generation, &current, ended = std::move(ended)](StreamEnd how) {
    if (weak.expired() || generation != current) return;
    ended(how);
  });
}

}  // namespace

// The field is exactly 25 bytes: a name of 4 gets 21 blanks, and a name of 30 loses its last 5.
std::string ScreenNameField(std::string_view screenName) {
  std::string field(screenName.substr(0, std::min(screenName.size(), kGreetScreenNameWidth)));
  field.resize(kGreetScreenNameWidth, ' ');
  return field;
}

// ---------------------------------------------------------------- host

HostGreeting::HostGreeting(ProgramState& program, SessionTimer& timer, GreetingTimeLimits limits)
    : program_(program), timer_(timer), limits_(limits), alive_(std::make_shared<bool>(true)) {}

// `alive_` goes first, so that an end reported while the stream closes finds nobody to call.
HostGreeting::~HostGreeting() {
  alive_.reset();
  timer_.Stop();
  if (stream_) stream_->Close();
}

bool HostGreeting::TakeCaller(std::shared_ptr<ByteStream> caller) {
  if (!caller) return false;
  retired_.reset();
  // One caller at a time: another is closed at once, also while this copy is in a session as host
  // or client.
  if (phase_ != Phase::Idle || program_.InternetHost || program_.InternetClient) {
    caller->Close();
    return false;
  }
  stream_ = std::move(caller);
  reader_ = std::make_unique<NetFrameReader>(NetSide::Host);
  opponentName_.clear();
  phase_ = Phase::AwaitingName;
  // Raised before the wiring, which keeps this number by value and compares it with the member
  // later.
  ++generation_;
  GreetWire(*stream_, this, alive_, generation_, generation_, &HostGreeting::Bytes,
            [this](StreamEnd) { Drop(SessionEnd::PeerGone); });
  timer_.Start(limits_.greeting, [this] {
    if (phase_ == Phase::AwaitingName) Drop(SessionEnd::PeerGone);
  });
  // The handlers and the phase are in place before the request goes out, so the answer finds them
  // ready.
  stream_->Write(EncodeNetFrame(NetTag::IdRequest));
  return true;
}

void HostGreeting::Accept() {
  if (phase_ != Phase::Called || !stream_) return;
  phase_ = Phase::Hosting;
  program_.InternetHost = true;
  program_.InternetClient = false;
  program_.HostSide = 0;
  program_.RemoteSide = 0;
  stream_->Write(EncodeNetFrame(NetTag::CallAccepted));
}

void HostGreeting::Decline() {
  if (phase_ != Phase::Called) return;
  opponentName_.clear();
  // The caller hears the refusal instead of waiting on a line nobody serves.
  if (stream_) stream_->Write(EncodeNetFrame(NetTag::Declined));
  Drop(SessionEnd::EndedHere);
}

void HostGreeting::End() {
  if (phase_ == Phase::Idle) return;
  Drop(SessionEnd::EndedHere);
}

void HostGreeting::Send(std::string_view message) {
  if (phase_ == Phase::Hosting && stream_) stream_->Write(message);
}

void HostGreeting::Bytes(std::string_view bytes) {
  if (!reader_ || phase_ == Phase::Idle) return;
  reader_->Feed(bytes);
  std::weak_ptr<bool> weak = alive_;
  const int generation = generation_;
  // Handling a frame runs callbacks that may end the session, start another or destroy this
  // object, so the three conditions are tested before `reader_` is used again, `weak` first
  // because the other two read members.
  while (!weak.expired() && generation == generation_ && phase_ != Phase::Idle) {
    NetRead read = reader_->Next();
    if (read.status == NetReadStatus::NeedMore) return;
    if (read.status == NetReadStatus::Refused) {
      Drop(SessionEnd::Refused);
      return;
    }
    Handle(read.frame);
  }
}

void HostGreeting::Handle(const NetFrame& frame) {
  if (phase_ == Phase::AwaitingName && frame.tag == NetTag::HereIsMyName) {
    const std::string_view name = TrimBlanks(std::string_view(frame.bytes).substr(kNetTagWidth));
    if (!GreetPlainText(name)) {
      Drop(SessionEnd::Refused);
      return;
    }
    // The limit covers only the wait for the name; the user may take any time to accept or
    // decline.
    timer_.Stop();
    opponentName_ = std::string(name);
    phase_ = Phase::Called;
    if (onCalled) onCalled(opponentName_);
    return;
  }
  if (phase_ == Phase::Hosting && frame.tag != NetTag::HereIsMyName) {
    if (onMessage) onMessage(frame);
    return;
  }
  // A second name, or anything before the user has accepted the call.
  Drop(SessionEnd::Refused);
}

void HostGreeting::Drop(SessionEnd why) {
  const bool wasHosting = phase_ == Phase::Hosting;
  timer_.Stop();
  // Phase and generation change before the stream is closed, so an end event raised by Close does
  // not bring a second Drop.
  phase_ = Phase::Idle;
  ++generation_;
  if (stream_) stream_->Close();
  // Drop can run inside the stream's own callback. Keeping the stream in `retired_` until the next
  // TakeCaller avoids destroying it while that callback is still on the stack.
  retired_ = std::move(stream_);
  reader_.reset();
  if (wasHosting) {
    // With `rolesInUse` answering true the roles outlive the session, and this class does not
    // clear them later; TakeCaller refuses callers until they are cleared.
    if (!rolesInUse || !rolesInUse()) DropSessionRoles(program_);
    if (onSessionEnded) onSessionEnded(why);
  } else {
    opponentName_.clear();
  }
  if (onCallerGone) onCallerGone();
}

// ---------------------------------------------------------------- client

JoinGreeting::JoinGreeting(ProgramState& program, SessionTimer& timer, GreetingTimeLimits limits)
    : program_(program), timer_(timer), limits_(limits), alive_(std::make_shared<bool>(true)) {}

JoinGreeting::~JoinGreeting() {
  alive_.reset();
  timer_.Stop();
  if (stream_) stream_->Close();
}

bool JoinGreeting::Connecting(std::shared_ptr<ByteStream> stream) {
  // A refused stream is left open for the caller to deal with, unlike in TakeCaller.
  if (!stream || phase_ != Phase::Idle || program_.InternetHost || program_.InternetClient) return false;
  retired_.reset();
  stream_ = std::move(stream);
  reader_ = std::make_unique<NetFrameReader>(NetSide::Client);
  phase_ = Phase::Connecting;
  ++generation_;
  GreetWire(*stream_, this, alive_, generation_, generation_, &JoinGreeting::Bytes, [this](StreamEnd) {
    switch (phase_) {
      case Phase::Idle: return;
      case Phase::Connecting: Finish(Outcome::ConnectFailed); return;
      case Phase::AwaitingIdRequest:
      case Phase::AwaitingAnswer: Finish(Outcome::Lost); return;
      case Phase::Joined: Finish(Outcome::SessionEnded); return;
    }
  });
  timer_.Start(limits_.connect, [this] {
    if (phase_ == Phase::Connecting) Finish(Outcome::ConnectFailed);
  });
  return true;
}

void JoinGreeting::Connected() {
  if (phase_ != Phase::Connecting) return;
  phase_ = Phase::AwaitingIdRequest;
  timer_.Start(limits_.greeting, [this] {
    if (phase_ == Phase::AwaitingIdRequest) Finish(Outcome::Lost);
  });
}

void JoinGreeting::Cancel() {
  if (phase_ == Phase::Idle) return;
  Finish(Outcome::Cancelled, SessionEnd::EndedHere);
}

void JoinGreeting::Send(std::string_view message) {
  if (phase_ == Phase::Joined && stream_) stream_->Write(message);
}

void JoinGreeting::Bytes(std::string_view bytes) {
  if (!reader_ || phase_ == Phase::Idle) return;
  reader_->Feed(bytes);
  std::weak_ptr<bool> weak = alive_;
  const int generation = generation_;
  while (!weak.expired() && generation == generation_ && phase_ != Phase::Idle) {
    NetRead read = reader_->Next();
    if (read.status == NetReadStatus::NeedMore) return;
    if (read.status == NetReadStatus::Refused) {
      Finish(phase_ == Phase::Joined ? Outcome::SessionEnded : Outcome::Lost, SessionEnd::Refused);
      return;
    }
    Handle(read.frame);
  }
}

void JoinGreeting::Handle(const NetFrame& frame) {
  // These two tags are passed over in any phase, where another tag out of place would end the
  // session.
  if (frame.tag == NetTag::MsgOrRin || frame.tag == NetTag::DefenseTimeoutClos) return;
  switch (phase_) {
    // The host's request may be handled before Connected is called; Connected then finds a later
    // phase and does nothing, so the limit stopped here stays stopped.
    case Phase::Connecting:
    case Phase::AwaitingIdRequest:
      if (frame.tag == NetTag::IdRequest) {
        timer_.Stop();
        phase_ = Phase::AwaitingAnswer;
        stream_->Write(EncodeNetFrame(NetTag::HereIsMyName,
                                      ScreenNameField(TrimBlanks(program_.setup.record.InternetScreenName))));
        return;
      }
      break;
    case Phase::AwaitingAnswer:
      if (frame.tag == NetTag::CallAccepted) {
        phase_ = Phase::Joined;
        program_.InternetClient = true;
        program_.InternetHost = false;
        program_.HostSide = 0;
        program_.RemoteSide = 0;
        if (onAccepted) onAccepted();
        return;
      }
      if (frame.tag == NetTag::Declined) {
        Finish(Outcome::Declined, SessionEnd::EndedHere);
        return;
      }
      break;
    case Phase::Joined:
      if (frame.tag != NetTag::IdRequest && frame.tag != NetTag::CallAccepted && frame.tag != NetTag::Declined) {
        if (onMessage) onMessage(frame);
        return;
      }
      break;
    case Phase::Idle: return;
  }
  // A greeting out of its place.
  Finish(phase_ == Phase::Joined ? Outcome::SessionEnded : Outcome::Lost, SessionEnd::Refused);
}

void JoinGreeting::Finish(Outcome outcome, SessionEnd why) {
  const bool wasJoined = phase_ == Phase::Joined;
  timer_.Stop();
  phase_ = Phase::Idle;
  ++generation_;
  if (stream_) stream_->Close();
  retired_ = std::move(stream_);
  reader_.reset();
  // The session's game, which reads the roles on the game thread, has
  // stopped once the session's end has been told.
  if (wasJoined && onSessionEnded) onSessionEnded(why);
  // Cleared before `onEnded`, since Connecting refuses while a role is set and the listener may
  // want to call again at once.
  DropSessionRoles(program_);
  if (onEnded) onEnded(outcome);
}

}  // namespace fb
