/*
 * Plays through the greeting that opens a network game, from the host's end and from the joiner's,
 * over a pipe in memory. In each test one end is the real greeting and the other a raw peer that
 * records what it hears and sends ready-made frames. The host asks for a name, waits for its user
 * and then accepts or declines; the joiner connects, sends its name and waits for the answer. The
 * tests pump the pipe and fire the timer by hand, so they decide the order of events. Besides the
 * frames they check the callbacks, the phase and the program's host and client flags.
 */
#include "net/SessionGreeting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/InMemoryPipe.h"

namespace fb {
namespace {

// Expires by hand: a test decides when a limit has passed.
struct HandTimer final : SessionTimer {
  // There is one slot, so starting a new limit replaces the one before. The tests read the running
  // limit to see which wait the greeting is in.
  void Start(std::chrono::milliseconds limit, std::function<void()> expired) override {
    running = limit;
    pending = std::move(expired);
  }
  void Stop() override {
    running.reset();
    pending = nullptr;
  }
  // The callback is taken out and the timer stopped before it runs, so a callback that starts a
  // new limit keeps it. With nothing pending the call does nothing.
  void Expire() {
    auto run = std::move(pending);
    Stop();
    if (run) run();
  }
  std::optional<std::chrono::milliseconds> running;
  std::function<void()> pending;
};

// The stream of a pipe end, owned by the pipe.
std::shared_ptr<ByteStream> Borrowed(ByteStream& stream) { return {std::shared_ptr<void>{}, &stream}; }

// The other copy's end, read raw.
struct RawPeer {
  std::string heard;
  bool ended = false;
  explicit RawPeer(ByteStream& end) {
    // Both callbacks hold this peer's address, so it must stay where it was built for as long as
    // the stream can still call it.
    end.OnBytes([this](std::string_view b) { heard.append(b); });
    end.OnEnd([this](StreamEnd) { ended = true; });
  }
};

// The greeting is built from references to the program state and the timer, and members are built
// in the order they are declared, so those two must stand before it.
struct HostFixture {
  ProgramState program;
  HandTimer timer;
  HostGreeting host{program, timer};
  InMemoryPipe pipe;
  RawPeer caller{pipe.Second()};
  std::vector<std::string> named;
  int gone = 0;
  std::vector<SessionEnd> ended;
  std::vector<NetTag> messages;

  HostFixture() {
    host.onCalled = [this](const std::string& name) { named.push_back(name); };
    host.onCallerGone = [this] { ++gone; };
    host.onSessionEnded = [this](SessionEnd why) { ended.push_back(why); };
    host.onMessage = [this](const NetFrame& f) { messages.push_back(f.tag); };
    // The callbacks are set before the caller is taken, so no event can be missed. The pump then
    // carries the request for a name over, and a test starts with it already heard.
    EXPECT_TRUE(host.TakeCaller(Borrowed(pipe.First())));
    pipe.Pump();
  }
  void Say(const std::string& bytes) {
    pipe.Second().Write(bytes);
    pipe.Pump();
  }
  void Name(std::string_view name) { Say(EncodeNetFrame(NetTag::HereIsMyName, ScreenNameField(name))); }
};

TEST(HostGreetingTest, AsksTheCallersNameShowsItAndAcceptingBeginsTheSession) {
  HostFixture f;
  EXPECT_EQ(f.caller.heard, EncodeNetFrame(NetTag::IdRequest));
  // A frame without a body is just its tag, filled with blanks to 20 characters.
  EXPECT_EQ(f.caller.heard.size(), 20u);
  EXPECT_TRUE(f.timer.running) << "the caller must answer within the time limit";
  f.Name("  Coach Pell");
  EXPECT_EQ(f.named, std::vector<std::string>{"Coach Pell"});
  EXPECT_EQ(f.host.CurrentPhase(), HostGreeting::Phase::Called);
  EXPECT_FALSE(f.timer.running) << "the user may take as long as he likes";

  // What was heard so far is dropped, so the next comparison sees only the answer to the call.
  f.caller.heard.clear();
  f.host.Accept();
  f.pipe.Pump();
  EXPECT_EQ(f.caller.heard, EncodeNetFrame(NetTag::CallAccepted));
  EXPECT_TRUE(f.program.InternetHost);
  EXPECT_FALSE(f.program.InternetClient);
  // A chat frame reaches onMessage only because the session has begun. The refusal test sends
  // frames at the wrong moment and expects no messages.
  f.Say(EncodeNetFrame(NetTag::Chat, "hello"));
  EXPECT_EQ(f.messages, std::vector<NetTag>{NetTag::Chat});

  f.pipe.Second().Close();
  f.pipe.Pump();
  EXPECT_EQ(f.ended, std::vector<SessionEnd>{SessionEnd::PeerGone});
  EXPECT_FALSE(f.program.InternetHost);
  EXPECT_TRUE(f.program.MyTurn);
  EXPECT_EQ(f.gone, 1) << "the window listens again after a session";
}

TEST(HostGreetingTest, ADeclineSendsDeclinedAndHangsUp) {
  HostFixture f;
  f.Name("Caller");
  f.caller.heard.clear();
  f.host.Decline();
  f.pipe.Pump();
  // The tag has to arrive before the line closes, so that the caller can tell a refusal from a
  // lost connection.
  EXPECT_EQ(f.caller.heard, EncodeNetFrame(NetTag::Declined));
  EXPECT_TRUE(f.caller.ended);
  EXPECT_EQ(f.gone, 1);
  EXPECT_TRUE(f.host.OpponentName().empty());
  EXPECT_FALSE(f.program.InternetHost);
  EXPECT_TRUE(f.ended.empty()) << "no session had begun";
}

TEST(HostGreetingTest, OneCallerAtATimeAndTheNextAfterADecline) {
  HostFixture f;
  InMemoryPipe second;
  RawPeer other(second.Second());
  // The first caller has not even given a name yet and still holds the place. The second is closed
  // without a byte, not even the request for a name.
  EXPECT_FALSE(f.host.TakeCaller(Borrowed(second.First())));
  second.Pump();
  EXPECT_TRUE(other.ended);
  EXPECT_TRUE(other.heard.empty());

  f.Name("First");
  f.host.Decline();
  f.pipe.Pump();
  InMemoryPipe third;
  RawPeer next(third.Second());
  EXPECT_TRUE(f.host.TakeCaller(Borrowed(third.First())));
  third.Pump();
  EXPECT_EQ(next.heard, EncodeNetFrame(NetTag::IdRequest));
  // This goes out on the first pipe, which the fixture still holds, while the third caller is
  // being greeted. A name taken from there would be credited to the wrong caller.
  f.Say(EncodeNetFrame(NetTag::HereIsMyName, ScreenNameField("Late")));
  EXPECT_EQ(f.named, std::vector<std::string>{"First"}) << "the declined caller's line is dead";
  f.host.End();  // before the third pipe goes
}

TEST(HostGreetingTest, RefusesWhatDoesNotBelongToTheGreeting) {
  // The acceptFirst flag picks the moment: false sends the bytes while the name is awaited, true
  // sends them inside a running session.
  struct Case {
    const char* what;
    bool acceptFirst;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a call before the name", false, EncodeNetFrame(NetTag::Timeout)},
      {"an unknown tag", false, std::string("NO SUCH TAG         ") + std::string(40, ' ')},
      {"a name with a control character", false, EncodeNetFrame(NetTag::HereIsMyName, "Bad\x07Name")},
      {"a second name", true, EncodeNetFrame(NetTag::HereIsMyName, ScreenNameField("Again"))},
      {"a tag only the client takes", true, EncodeNetFrame(NetTag::GameDone)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostFixture f;
    if (c.acceptFirst) {
      f.Name("Caller");
      f.host.Accept();
      f.pipe.Pump();
    }
    f.Say(c.bytes);
    EXPECT_EQ(f.host.CurrentPhase(), HostGreeting::Phase::Idle);
    EXPECT_TRUE(f.caller.ended);
    EXPECT_TRUE(f.messages.empty());
    EXPECT_FALSE(f.program.InternetHost);
    // Only a caller who had been accepted had a session to lose, so only then is an end reported,
    // with Refused as its reason.
    if (c.acceptFirst) {
      EXPECT_EQ(f.ended, std::vector<SessionEnd>{SessionEnd::Refused});
    }
  }
}

TEST(HostGreetingTest, ACallerThatNeverNamesItselfIsHungUpOnAfterTheLimit) {
  HostFixture f;
  // The caller has said nothing, so the limit started with the request for a name is still running
  // and can be fired.
  f.timer.Expire();
  f.pipe.Pump();
  EXPECT_TRUE(f.caller.ended);
  EXPECT_EQ(f.gone, 1);
  EXPECT_EQ(f.host.CurrentPhase(), HostGreeting::Phase::Idle);
}

struct JoinFixture {
  ProgramState program;
  HandTimer timer;
  JoinGreeting join{program, timer};
  InMemoryPipe pipe;
  RawPeer host{pipe.Second()};
  std::vector<JoinGreeting::Outcome> outcomes;
  int accepted = 0;

  JoinFixture() {
    // The name is 30 characters long, 5 more than are sent, so the cut can be seen.
    program.setup.record.InternetScreenName = "A Screen Name Of Thirty Chars.";
    join.onAccepted = [this] { ++accepted; };
    join.onEnded = [this](JoinGreeting::Outcome o) { outcomes.push_back(o); };
    EXPECT_TRUE(join.Connecting(Borrowed(pipe.First())));
  }
  void Say(NetTag tag) {
    pipe.Second().Write(EncodeNetFrame(tag));
    pipe.Pump();
  }
};

TEST(JoinGreetingTest, AnswersTheHostWithTheNameCutTo25AndJoinsOnAcceptance) {
  JoinFixture f;
  // Two limits follow each other: one for reaching the host, and after Connected one for hearing
  // its greeting.
  EXPECT_EQ(f.timer.running, kConnectTimeLimit);
  f.join.Connected();
  EXPECT_EQ(f.timer.running, kGreetingTimeLimit);
  f.Say(NetTag::IdRequest);
  EXPECT_EQ(f.host.heard, "HERE IS MY NAME     A Screen Name Of Thirty C");
  // The 20 characters of the tag and the 25 of the name make 45.
  EXPECT_EQ(f.host.heard.size(), 45u);
  // Once the name is sent no limit runs, because the host's user may think it over for as long as
  // he likes.
  EXPECT_FALSE(f.timer.running);
  f.Say(NetTag::CallAccepted);
  EXPECT_EQ(f.accepted, 1);
  EXPECT_TRUE(f.program.InternetClient);
  EXPECT_FALSE(f.program.InternetHost);
  f.pipe.Second().Close();
  f.pipe.Pump();
  EXPECT_EQ(f.outcomes, std::vector{JoinGreeting::Outcome::SessionEnded});
  EXPECT_FALSE(f.program.InternetClient);
}

TEST(JoinGreetingTest, EachWayAnAttemptEnds) {
  using O = JoinGreeting::Outcome;
  struct Case {
    const char* what;
    // Each case drives a fresh fixture to its end. The same timer expiry means ConnectFailed
    // before Connected and Lost after it, so the phase decides the outcome.
    std::function<void(JoinFixture&)> act;
    O outcome;
  };
  const std::vector<Case> cases = {
      {"no connection in time", [](JoinFixture& f) { f.timer.Expire(); }, O::ConnectFailed},
      {"the connection fails",
       [](JoinFixture& f) {
         f.pipe.Break();
         f.pipe.Pump();
       },
       O::ConnectFailed},
      {"a host that never greets",
       [](JoinFixture& f) {
         f.join.Connected();
         f.timer.Expire();
       },
       O::Lost},
      {"the host hangs up before answering",
       [](JoinFixture& f) {
         f.join.Connected();
         f.Say(NetTag::IdRequest);
         f.pipe.Second().Close();
         f.pipe.Pump();
       },
       O::Lost},
      {"a game message before acceptance",
       [](JoinFixture& f) {
         f.join.Connected();
         f.Say(NetTag::GameDone);
       },
       O::Lost},
      {"declined",
       [](JoinFixture& f) {
         f.join.Connected();
         f.Say(NetTag::IdRequest);
         f.Say(NetTag::Declined);
       },
       O::Declined},
      {"cancelled", [](JoinFixture& f) { f.join.Cancel(); }, O::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JoinFixture f;
    c.act(f);
    // Comparing the whole list also proves that the end is told just once.
    EXPECT_EQ(f.outcomes, std::vector{c.outcome});
    EXPECT_EQ(f.join.CurrentPhase(), JoinGreeting::Phase::Idle);
    EXPECT_FALSE(f.program.InternetClient);
    EXPECT_FALSE(f.timer.running);
    EXPECT_EQ(f.accepted, 0);
    // Connect works again.
    InMemoryPipe again;
    EXPECT_TRUE(f.join.Connecting(Borrowed(again.First())));
    // The attempt is cancelled because the local pipe is about to go away and the greeting only
    // borrows its stream. The outcome this adds comes after the check and does not disturb it.
    f.join.Cancel();
  }
}

}  // namespace
}  // namespace fb
