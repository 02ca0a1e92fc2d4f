/*
 * Joins the TCP listener and byte stream to each other on this machine and checks what each end
 * hears. Connections, bytes and ends come in through the Qt event loop, so a test acts and then
 * pumps the loop until the expected state holds. It covers the order and completeness of the
 * bytes, the single report of an end and the listener's rule of one caller at a time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/transport/TcpTransport.h"
#include "support/PumpEvents.h"

namespace fb {
namespace {

// Qt keeps referring to argc and argv for as long as the application object lives, so they are
// static. The object is made once, on first use, and shared because a process may have only one.
QCoreApplication& TransportApp() {
  static int argc = 1;
  static char name[] = "fb_transport_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Runs the event loop until `done` holds or the limit passes (a generous
// one only keeps a broken test from hanging).
template <class Done>
bool PumpUntil(Done done, int milliseconds = 10000) {
  TransportApp();
  return test::PumpUntil(done, milliseconds);
}

// What one end heard.
struct Heard {
  std::string bytes;
  std::vector<StreamEnd> ends;

  // The callbacks hold this object's address, so it must not move while the stream can still call
  // it.
  void Listen(ByteStream& stream) {
    stream.OnBytes([this](std::string_view b) { bytes.append(b); });
    stream.OnEnd([this](StreamEnd end) { ends.push_back(end); });
  }
};

struct LoopbackPair {
  TcpListener listener;
  std::unique_ptr<TcpByteStream> host;
  TcpByteStream client;
  Heard atHost;
  Heard atClient;

  LoopbackPair() {
    TransportApp();
    listener.onCall = [this](std::unique_ptr<TcpByteStream> call) { host = std::move(call); };
    // Port 0 lets the system pick a free port, which Port() then gives to the client, so test runs
    // do not fight over a fixed number.
    EXPECT_TRUE(listener.Listen(0, QHostAddress::LocalHost));
    atClient.Listen(client);
    EXPECT_TRUE(client.ConnectTo("127.0.0.1", listener.Port()));
    // The two ends learn of the connection at different moments, so both are waited for.
    EXPECT_TRUE(PumpUntil([this] { return host != nullptr && client.IsConnected(); }));
    if (host) atHost.Listen(*host);
  }
};

TEST(TcpTransportTest, CarriesEveryByteValueBothWaysInOrder) {
  LoopbackPair pair;
  ASSERT_NE(pair.host, nullptr);
  EXPECT_FALSE(pair.listener.IsListening()) << "one caller is served: listening stops with the call";

  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // With the 256 bytes before it this makes 196116, which may arrive in many pieces, so the wait
  // is for the total size. The zero byte in the middle would cut the data short if it were ever
  // handled as a C string.
  std::string big(195860, 'x');
  big[123456] = '\0';
  pair.host->Write(all);
  pair.host->Write(big);
  ASSERT_TRUE(PumpUntil([&] { return pair.atClient.bytes.size() == all.size() + big.size(); }));
  EXPECT_EQ(pair.atClient.bytes, all + big);

  pair.client.Write("HERE IS MY NAME");
  ASSERT_TRUE(PumpUntil([&] { return pair.atHost.bytes.size() == 15; }));
  EXPECT_EQ(pair.atHost.bytes, "HERE IS MY NAME");
}

TEST(TcpTransportTest, ACloseDeliversWhatWasSentThenEndsBothSidesOnce) {
  LoopbackPair pair;
  ASSERT_NE(pair.host, nullptr);
  pair.host->Write("DECLINED            ");
  pair.host->Close();
  pair.host.reset();  // the owner may let go at once: the bytes still go out
  ASSERT_TRUE(PumpUntil([&] { return !pair.atClient.ends.empty(); }));
  EXPECT_EQ(pair.atClient.bytes, "DECLINED            ");
  EXPECT_EQ(pair.atClient.ends, std::vector<StreamEnd>{StreamEnd::ClosedByPeer});
  EXPECT_FALSE(pair.client.IsOpen());
  pair.client.Write("nobody hears this");
  pair.client.Close();
  // The condition never holds, so this just runs the loop for 100 milliseconds to give a second
  // end the time to show itself.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(pair.atClient.ends.size(), 1u) << "the end is told once";
}

TEST(TcpTransportTest, ClosingHereIsToldAfterTheCallNotInsideIt) {
  LoopbackPair pair;
  pair.client.Close();
  // The end must not be told from within Close, where the caller may not be ready for it. It comes
  // once the loop runs.
  EXPECT_TRUE(pair.atClient.ends.empty());
  ASSERT_TRUE(PumpUntil([&] { return !pair.atClient.ends.empty() && !pair.atHost.ends.empty(); }));
  EXPECT_EQ(pair.atClient.ends, std::vector<StreamEnd>{StreamEnd::ClosedHere});
  EXPECT_EQ(pair.atHost.ends, std::vector<StreamEnd>{StreamEnd::ClosedByPeer});
}

TEST(TcpTransportTest, ARefusedCallBecomesAnEndedStream) {
  TransportApp();
  // A port nobody listens on: take one from the system, then let it go.
  std::uint16_t port = 0;
  {
    TcpListener probe;
    ASSERT_TRUE(probe.Listen(0, QHostAddress::LocalHost));
    port = probe.Port();
  }
  TcpByteStream client;
  Heard heard;
  heard.Listen(client);
  // The call itself succeeds because the refusal is only known later and comes as an end. A blank
  // address, as below, fails at once.
  ASSERT_TRUE(client.ConnectTo("127.0.0.1", port));
  ASSERT_TRUE(PumpUntil([&] { return !heard.ends.empty(); }));
  EXPECT_NE(heard.ends.front(), StreamEnd::ClosedHere);
  EXPECT_FALSE(client.IsOpen());
  TcpByteStream blank;
  EXPECT_FALSE(blank.ConnectTo("   ", port));
}

TEST(TcpTransportTest, TheListenerServesOneCallerAndTakesTheNextOnlyWhenListeningAgain) {
  LoopbackPair pair;
  TcpByteStream second;
  Heard heard;
  heard.Listen(second);
  // The listener still gives its port after it has stopped listening, and the same number is used
  // again to listen further down.
  ASSERT_TRUE(second.ConnectTo("127.0.0.1", pair.listener.Port()));
  EXPECT_TRUE(PumpUntil([&] { return !heard.ends.empty(); })) << "nobody listens while the first call is served";

  // The first call is let go so that a stream found in host afterwards can only be the third
  // caller's.
  pair.host.reset();
  ASSERT_TRUE(pair.listener.Listen(pair.listener.Port(), QHostAddress::LocalHost));
  TcpByteStream third;
  ASSERT_TRUE(third.ConnectTo("127.0.0.1", pair.listener.Port()));
  EXPECT_TRUE(PumpUntil([&] { return pair.host != nullptr && third.IsConnected(); }));
}

}  // namespace
}  // namespace fb
