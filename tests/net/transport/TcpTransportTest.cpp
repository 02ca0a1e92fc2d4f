#include "net/transport/TcpTransport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <memory>
#include <string>

namespace fb {
namespace {

QCoreApplication& TransportApp() {
  static int argc = 1;
  static char name[] = "fb_transport_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Runs the event loop until `done` holds or a generous limit passes (the
// limit only keeps a broken test from hanging).
template <class Done>
bool PumpUntil(Done done, int milliseconds = 10000) {
  TransportApp();
  QDeadlineTimer limit(milliseconds);
  while (!done() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

struct LoopbackPair {
  TcpListener listener;
  std::unique_ptr<TcpByteStream> host;
  TcpByteStream client;

  LoopbackPair() {
    TransportApp();
    listener.onCall = [this](std::unique_ptr<TcpByteStream> call) { host = std::move(call); };
    EXPECT_TRUE(listener.Listen(0, QHostAddress::LocalHost));
    EXPECT_TRUE(client.ConnectTo("127.0.0.1", listener.Port()));
    EXPECT_TRUE(PumpUntil([this] { return host != nullptr && client.IsConnected(); }));
  }
};

TEST(TcpTransportTest, CarriesEveryByteValueBothWaysAndKeepsWhatIsNotTaken) {
  LoopbackPair pair;
  EXPECT_FALSE(pair.listener.IsListening()) << "one caller is served: listening stops with the call";

  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string big(200000, 'x');
  big[123456] = '\0';
  pair.host->Write(all);
  pair.host->Write(big);
  ASSERT_TRUE(PumpUntil([&] { return pair.client.Waiting().size() == all.size() + big.size(); }));
  EXPECT_EQ(pair.client.Waiting().substr(0, 256), all);
  pair.client.Take(256);
  EXPECT_EQ(pair.client.Waiting(), big);
  pair.client.Take(1000000);
  EXPECT_TRUE(pair.client.Waiting().empty());

  pair.client.Write("HERE IS MY NAME");
  ASSERT_TRUE(PumpUntil([&] { return pair.host->Waiting().size() == 15; }));
  EXPECT_EQ(pair.host->Waiting(), "HERE IS MY NAME");
}

TEST(TcpTransportTest, AHangUpClosesThePeersStreamOnceAndLaterWritesAreDropped) {
  LoopbackPair pair;
  int closes = 0;
  pair.client.onClosed = [&] { ++closes; };
  pair.host->Write("last words");
  pair.host->Close();
  ASSERT_TRUE(PumpUntil([&] { return closes > 0; }));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(pair.client.IsOpen());
  EXPECT_EQ(pair.client.Waiting(), "last words");
  pair.client.Write("nobody hears this");
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(closes, 1);
}

TEST(TcpTransportTest, ARefusedCallBecomesAClosedStream) {
  TransportApp();
  // A port nobody listens on: take one from the system, then let it go.
  std::uint16_t port = 0;
  {
    TcpListener probe;
    ASSERT_TRUE(probe.Listen(0, QHostAddress::LocalHost));
    port = probe.Port();
  }
  TcpByteStream client;
  bool closed = false;
  client.onClosed = [&] { closed = true; };
  ASSERT_TRUE(client.ConnectTo("127.0.0.1", port));
  EXPECT_TRUE(PumpUntil([&] { return closed; }));
  EXPECT_FALSE(client.IsOpen());
  EXPECT_FALSE(client.ConnectTo("   ", port));
}

TEST(TcpTransportTest, TheListenerHandsOnOneCallerAndTakesTheNextOnlyWhenListeningAgain) {
  LoopbackPair pair;
  TcpByteStream second;
  bool secondClosed = false;
  second.onClosed = [&] { secondClosed = true; };
  ASSERT_TRUE(second.ConnectTo("127.0.0.1", pair.listener.Port()));
  EXPECT_TRUE(PumpUntil([&] { return secondClosed; })) << "nobody listens while the first call is served";

  pair.host.reset();
  ASSERT_TRUE(pair.listener.Listen(pair.listener.Port(), QHostAddress::LocalHost));
  TcpByteStream third;
  ASSERT_TRUE(third.ConnectTo("127.0.0.1", pair.listener.Port()));
  EXPECT_TRUE(PumpUntil([&] { return pair.host != nullptr && third.IsConnected(); }));
}

}  // namespace
}  // namespace fb
