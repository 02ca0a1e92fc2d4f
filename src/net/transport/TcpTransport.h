#pragma once
// The connection of an internet session over TCP: a stream of bytes both
// ways, and the listener that takes one caller. Socket errors never reach
// the caller as errors: the stream is simply closed, which the session
// treats like the peer hanging up. Lives in the window thread; every event
// arrives from the Qt event loop.

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fb {

// The port the host listens on and the client calls. Tests listen on port 0
// and read the port the system chose.
inline constexpr std::uint16_t kInternetGamePort = 32019;

class TcpByteStream {
 public:
  // Takes ownership of a connected socket (the listener's) or of a fresh one
  // that `ConnectTo` will use.
  explicit TcpByteStream(QTcpSocket* socket = nullptr);
  ~TcpByteStream();
  TcpByteStream(const TcpByteStream&) = delete;
  TcpByteStream& operator=(const TcpByteStream&) = delete;

  // Starts a connection; `onConnected` runs once it stands. False when the
  // address is not one the socket takes (nothing is started then).
  bool ConnectTo(std::string_view address, std::uint16_t port);

  // Sends the bytes as they are; a stream that is closed drops them.
  void Write(std::string_view bytes);
  // Everything that has arrived and has not been taken.
  std::string_view Waiting() const { return received_; }
  // Removes the first `count` waiting bytes (all, when fewer wait).
  void Take(std::size_t count);
  bool IsOpen() const;
  bool IsConnected() const;
  // Closes at once; `onClosed` does not run for a close asked here.
  void Close();

  std::function<void()> onConnected;
  std::function<void()> onDataArrival;
  // The peer hung up, or the socket failed; runs once.
  std::function<void()> onClosed;

 private:
  void ReadAll();
  void Lost();

  QPointer<QTcpSocket> socket_;
  std::string received_;
  bool closed_ = false;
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
