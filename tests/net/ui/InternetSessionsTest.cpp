// Hosting, joining and chatting between two copies in one process over the
// machine's own loopback, with short time limits: the windows driven as a
// user would.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "net/NetChat.h"
#include "net/NetFraming.h"
#include "net/ui/ChatWindow.h"
#include "net/ui/HostSessionWindow.h"
#include "net/ui/InternetSessions.h"
#include "net/ui/JoinSessionWindow.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"

namespace fb {
namespace {

using test::PumpUntil;

// The condition is never true, so events run for the full 150 ms. This serves checks that
// something does not happen: an unwanted message gets time to arrive before the test looks.
void Settle() {
  PumpUntil([] { return false; }, 150);
}

// Port 0 lets the system pick a free port for a host, while a client passes the port it should
// call. The 300 ms greeting limit is what lets a test wait out a silent host quickly.
InternetSessionOptions ShortLimits(std::uint16_t port) {
  InternetSessionOptions options;
  options.port = port;
  options.listenAddress = QHostAddress::LocalHost;
  options.limits.connect = std::chrono::milliseconds(2000);
  options.limits.greeting = std::chrono::milliseconds(300);
  return options;
}

// One copy of the program: its state, its prompt and its session.
struct Copy {
  ProgramState program;
  ScriptedPrompt prompt{PromptAnswer::Yes};
  QWidget main;
  int rolesChanged = 0;
  int beeps = 0;
  // Declared last so that it is destroyed first, while the program state, prompt and main widget
  // handed to it still exist.
  std::unique_ptr<InternetSessions> sessions;

  explicit Copy(std::uint16_t port, const char* screenName = "Visitor Coach") {
    test::QtApp();
    program.setup.record.InternetScreenName = screenName;
    sessions = std::make_unique<InternetSessions>(
        program, prompt, main, nullptr, [this] { ++rolesChanged; }, ShortLimits(port));
    // Replaces the sound with a counter, so tests can tell how often the copy would have beeped.
    sessions->beep = [this] { ++beeps; };
  }
  // Searches the whole history for an exact text, so a message still counts when others were shown
  // after it.
  bool Told(std::string_view text) const {
    for (const auto& shown : prompt.History())
      if (shown.text == text) return true;
    return false;
  }
  void Click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
  }
  // Returns as soon as the click is handled. A rejected entry has already been reported by then,
  // but the outcome of a real call arrives later, so the test must pump events for it.
  JoinSessionWindow* CallTo(const char* address) {
    sessions->ShowJoinWindow();
    JoinSessionWindow* join = sessions->JoinWindow();
    join->AddressBox()->setText(address);
    Click(join, "CONNECTCommand");
    return join;
  }
};

// A raw caller that reads what the host says.
struct RawCaller {
  TcpByteStream stream;
  std::string heard;
  bool ended = false;
  explicit RawCaller(std::uint16_t port) {
    // TCP may deliver a frame in several pieces, so the bytes are appended and tests wait until
    // the whole text matches. Both handlers are in place before the connection starts, so that
    // nothing is missed.
    stream.OnBytes([this](std::string_view b) { heard.append(b); });
    stream.OnEnd([this](StreamEnd) { ended = true; });
    EXPECT_TRUE(stream.ConnectTo("127.0.0.1", port));
  }
};

TEST(InternetSessionsTest, AHostThatNeverGreetsEndsTheAttemptAndConnectWorksAgain) {
  test::QtApp();
  TcpListener silent;
  std::unique_ptr<TcpByteStream> held;
  // The accepted stream is kept alive for the whole test. Dropping it would destroy the host's
  // end, and the client would no longer face a connected host that says nothing.
  silent.onCall = [&](std::unique_ptr<TcpByteStream> call) { held = std::move(call); };
  ASSERT_TRUE(silent.Listen(0, QHostAddress::LocalHost));
  Copy client(silent.Port());

  JoinSessionWindow* join = client.CallTo("127.0.0.1");
  EXPECT_FALSE(join->ConnectButton()->isEnabled());
  EXPECT_EQ(join->Message()->text(), " Locating host computer... ");
  // The host stays silent, so the client's own greeting limit has to end the attempt and bring up
  // the message.
  ASSERT_TRUE(PumpUntil([&] { return client.Told(kDisconnectedMessage); }));
  EXPECT_EQ(client.prompt.History().back().title, kDisconnectedCaption);
  EXPECT_TRUE(join->ConnectButton()->isEnabled());
  EXPECT_FALSE(client.program.InternetClient);
  // Shows that the call did reach a listener, so the attempt ended while waiting for the greeting
  // and not for lack of a connection.
  EXPECT_TRUE(held != nullptr);
}

TEST(InternetSessionsTest, ACallNobodyAnswersShowsTheFirewallMessageAndChecksComeFirst) {
  test::QtApp();
  std::uint16_t port = 0;
  {
    // Listening on port 0 yields a free port number; the end of the block closes the listener,
    // which leaves a port where nobody answers.
    TcpListener probe;
    ASSERT_TRUE(probe.Listen(0, QHostAddress::LocalHost));
    port = probe.Port();
  }
  Copy client(port);
  JoinSessionWindow* join = client.CallTo("ab");
  EXPECT_EQ(client.prompt.History().back().text, "Please enter a valid IP address!");
  EXPECT_TRUE(join->ConnectButton()->isEnabled());

  // A name of blanks counts as no name. The address box still holds "ab" here, yet the last
  // message is about the name, so a bad address doesn't hide that complaint.
  join->findChild<QLineEdit*>("MyScreenText")->setText("   ");
  client.Click(join, "CONNECTCommand");
  EXPECT_EQ(client.prompt.History().back().text, "You must enter a screen name!");

  join->findChild<QLineEdit*>("MyScreenText")->setText("Coach");
  join->AddressBox()->setText("127.0.0.1");
  client.Click(join, "CONNECTCommand");
  ASSERT_TRUE(PumpUntil([&] { return client.Told(kFirewallMessage); }));
  EXPECT_TRUE(join->ConnectButton()->isEnabled());
}

TEST(InternetSessionsTest, TheHostServesOneCallerAndTakesTheNextAfterADecline) {
  Copy host(0);
  host.sessions->ShowHostWindow();
  HostSessionWindow* window = host.sessions->HostWindow();
  ASSERT_TRUE(host.sessions->Listening());
  EXPECT_EQ(window->windowTitle(), "Waiting For Incoming Call...");
  // Read once while the host listens and used for all three callers, so the third one also shows
  // that listening resumed on the same port.
  const std::uint16_t port = host.sessions->ListeningPort();

  RawCaller first(port);
  // The host speaks first: its request for a name goes out on connection, before the caller has
  // written anything.
  ASSERT_TRUE(PumpUntil([&] { return first.heard == EncodeNetFrame(NetTag::IdRequest); }));
  EXPECT_FALSE(host.sessions->Listening());
  RawCaller second(port);
  ASSERT_TRUE(PumpUntil([&] { return second.ended; })) << "a second caller is not served";
  // The extra caller is cut off without even the request for a name, so it can't disturb the call
  // in progress.
  EXPECT_TRUE(second.heard.empty());

  // Accept becomes available once the name has arrived, and the label then shows it without the
  // padding of the wire field.
  first.stream.Write(EncodeNetFrame(NetTag::HereIsMyName, ScreenNameField("Ray Duval")));
  auto* accept = window->findChild<QPushButton*>("ACCEPTCommand");
  ASSERT_TRUE(PumpUntil([&] { return accept->isEnabled(); }));
  EXPECT_EQ(window->findChild<QLabel*>("MESSAGELABEL")->text(), " 'Ray Duval' would like to join a game session. ");

  // Drops the earlier name request, so the comparison after the line closes covers just what
  // Decline sent: one frame, delivered before the end.
  first.heard.clear();
  host.Click(window, "DECLINECommand");
  ASSERT_TRUE(PumpUntil([&] { return first.ended; }));
  EXPECT_EQ(first.heard, EncodeNetFrame(NetTag::Declined));
  EXPECT_FALSE(accept->isEnabled());
  EXPECT_TRUE(host.sessions->Listening()) << "listening again while the window is open";

  RawCaller third(port);
  EXPECT_TRUE(PumpUntil([&] { return third.heard == EncodeNetFrame(NetTag::IdRequest); }));

  // Closing the window lets the caller go and stops listening.
  window->hide();
  EXPECT_FALSE(host.sessions->Listening());
  EXPECT_TRUE(PumpUntil([&] { return third.ended; }));
}

TEST(InternetSessionsTest, TwoCopiesMeetChatAndPart) {
  Copy host(0);
  host.sessions->ShowHostWindow();
  HostSessionWindow* hostWindow = host.sessions->HostWindow();
  Copy client(host.sessions->ListeningPort(), "Ray Duval");

  JoinSessionWindow* join = client.CallTo("127.0.0.1");
  auto* accept = hostWindow->findChild<QPushButton*>("ACCEPTCommand");
  ASSERT_TRUE(PumpUntil([&] { return accept->isEnabled(); }));
  host.Click(hostWindow, "ACCEPTCommand");
  EXPECT_TRUE(host.program.InternetHost);
  EXPECT_FALSE(hostWindow->isVisible());
  // Accepting hides the window and must not start listening again, unlike a decline, where the
  // window stays open for the next caller.
  EXPECT_FALSE(host.sessions->Listening()) << "no listening while a session runs";
  ASSERT_TRUE(PumpUntil([&] { return client.program.InternetClient; }));
  EXPECT_FALSE(join->isVisible());
  EXPECT_GE(client.rolesChanged, 1);
  EXPECT_GE(host.rolesChanged, 1);

  // 130 characters with blanks at 55 and 110 only: three messages.
  std::string line = std::string(54, 'a') + ' ' + std::string(54, 'b') + ' ' + std::string(20, 'c');
  client.sessions->ShowChat();
  ChatWindow* clientChat = client.sessions->Chat();
  ASSERT_NE(clientChat, nullptr);
  clientChat->Text()->setText(QString::fromStdString(line));
  QTest::keyClick(clientChat->Text(), Qt::Key_Return);
  // The line breaks at its two blanks into pieces of 54, 54 and 20 characters, and the sender's
  // own list shows the same three entries the host will receive.
  EXPECT_EQ(clientChat->List()->count(), 3);
  EXPECT_TRUE(clientChat->Text()->text().isEmpty());
  // The host never opened its chat; the first message to arrive creates the window, so the
  // condition checks the pointer before counting.
  ASSERT_TRUE(PumpUntil([&] { return host.sessions->Chat() && host.sessions->Chat()->List()->count() == 3; }));
  ChatWindow* hostChat = host.sessions->Chat();
  EXPECT_TRUE(hostChat->isVisible());
  EXPECT_EQ(hostChat->List()->item(0)->text().toStdString(), "Opp>" + std::string(54, 'a'));
  EXPECT_EQ(hostChat->List()->item(2)->text().toStdString(), "Opp>" + std::string(20, 'c'));
  // One beep for each message received, not one for the typed line.
  EXPECT_EQ(host.beeps, 3);

  // A typed line that begins with the disconnect notice is never sent.
  const int before = client.beeps;
  clientChat->Text()->setText(QString::fromStdString(std::string(kChatDisconnectNotice) + " just kidding"));
  QTest::keyClick(clientChat->Text(), Qt::Key_Return);
  EXPECT_EQ(client.beeps, before + 1);
  EXPECT_EQ(clientChat->List()->count(), 3);
  // Gives a message sent by mistake time to reach the host, where it would end the session or add
  // a fourth line.
  Settle();
  EXPECT_TRUE(host.program.InternetHost);
  EXPECT_EQ(hostChat->List()->count(), 3);

  // The program's own notice ends the host's session; the client sees the
  // line close.
  client.sessions->Send(EncodeChatMessage(kChatDisconnectNotice));
  ASSERT_TRUE(PumpUntil([&] { return !host.program.InternetHost && !client.program.InternetClient; }));
  // Ending the session also hands the turn back to the host's own program, so no turn stays with a
  // peer that has gone.
  EXPECT_TRUE(host.program.MyTurn);
  EXPECT_FALSE(client.Told(kDisconnectedMessage)) << "a session's end by the peer shows no message";

  // Chat without a session beeps.
  const int hostBeeps = host.beeps;
  host.sessions->ShowChat();
  EXPECT_EQ(host.beeps, hostBeeps + 1);
}

TEST(InternetSessionsTest, DisconnectingTheHostClosesTheLineAndTheWindowListensAgainWhenShown) {
  Copy host(0);
  host.sessions->ShowHostWindow();
  HostSessionWindow* hostWindow = host.sessions->HostWindow();
  Copy client(host.sessions->ListeningPort(), "Ray Duval");
  JoinSessionWindow* join = client.CallTo("127.0.0.1");
  auto* accept = hostWindow->findChild<QPushButton*>("ACCEPTCommand");
  ASSERT_TRUE(PumpUntil([&] { return accept->isEnabled(); }));
  host.Click(hostWindow, "ACCEPTCommand");
  ASSERT_TRUE(PumpUntil([&] { return client.program.InternetClient; }));

  host.sessions->EndSession();
  EXPECT_FALSE(host.program.InternetHost);
  // The client isn't told in words; it learns of the end from the closed line, drops its role and
  // can connect again.
  ASSERT_TRUE(PumpUntil([&] { return !client.program.InternetClient; }));
  EXPECT_TRUE(join->ConnectButton()->isEnabled());

  host.sessions->ShowHostWindow();
  EXPECT_TRUE(host.sessions->Listening());
  // The host was created with port 0, so a fresh pick could give another number. The port the
  // client called earlier is the record of the first one.
  EXPECT_EQ(host.sessions->ListeningPort(), client.sessions->CalledPort()) << "the same port as before";
}

}  // namespace
}  // namespace fb
