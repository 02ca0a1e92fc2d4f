#pragma once
// The connection of an internet session over TCP: the protocol's byte
// stream over a socket, and the listener that takes one caller. Socket
// errors never reach the protocol as errors: the stream simply ends, which
// the session treats like the peer hanging up. Lives in the window thread;
// every event arrives from the Qt event loop.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/ByteStream.h"

namespace fb {

// The port the host listens on and the client calls. Tests listen on port 0
// and read the port the system chose.
inline constexpr std::uint16_t kInternetGamePort = 32019;

// A peer that vanishes without a word (power gone, cable pulled) is found by
// the system's keepalive probes: first after this many seconds of silence,
// then every interval, given up after the count.
inline constexpr int kKeepAliveIdleSeconds = 30;
inline constexpr int kKeepAliveIntervalSeconds = 10;
inline constexpr int kKeepAliveProbes = 3;

class TcpByteStream final : public ByteStream {
 public:
  // Takes ownership of a connected socket (the listener's), or makes a fresh
  // one for `ConnectTo`.
  explicit TcpByteStream(QTcpSocket* socket = nullptr);
  ~TcpByteStream() override;
  TcpByteStream(const TcpByteStream&) = delete;
  TcpByteStream& operator=(const TcpByteStream&) = delete;

  // Starts a connection; `onConnected` runs once it stands, the end handler
  // if it fails. False when no connection could be started (a blank
  // address, a socket already in use): nothing happens then.
  bool ConnectTo(std::string_view address, std::uint16_t port);
  bool IsConnected() const;
  std::function<void()> onConnected;

  void Write(std::string_view bytes) override;
  void Close() override;
  bool IsOpen() const override;
  void OnBytes(BytesHandler handler) override;
  void OnEnd(EndHandler handler) override;

 private:
  void Arrived();
  void Ended(StreamEnd how);
  void KeepAlive();

  // Context of the queued calls: they die with the stream.
  QObject context_;
  QPointer<QTcpSocket> socket_;
  BytesHandler bytesHandler_;
  EndHandler endHandler_;
  std::string early_;  // arrived before a handler was set
  bool ended_ = false;
};

// Listens for one caller at a time: a call is handed on and listening stops
// until `Listen` is called again, so one peer at most is ever served.
class TcpListener {
 public:
  TcpListener();
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // False when the port cannot be taken (in use, no network).
  bool Listen(std::uint16_t port, const QHostAddress& address = QHostAddress::Any);
  void StopListening();
  bool IsListening() const;
  // The port listened on (the system's choice after `Listen(0)`).
  std::uint16_t Port() const;

  // The caller's connection, ready to read and write.
  std::function<void(std::unique_ptr<TcpByteStream>)> onCall;

 private:
  void TakeCalls();

  QTcpServer server_;
};

}  // namespace fb
