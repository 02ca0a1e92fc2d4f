#include "net/transport/TcpTransport.h"

#include <QTimer>

#if defined(__linux__)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace fb {

namespace {
constexpr int kClosingGraceMilliseconds = 5000;
}  // namespace

TcpByteStream::TcpByteStream(QTcpSocket* socket) : socket_(socket ? socket : new QTcpSocket) {
  socket_->setParent(nullptr);
  QObject::connect(socket_, &QTcpSocket::connected, &context_, [this] {
    KeepAlive();
    if (onConnected) onConnected();
  });
  QObject::connect(socket_, &QTcpSocket::readyRead, &context_, [this] { Arrived(); });
  QObject::connect(socket_, &QTcpSocket::disconnected, &context_, [this] { Ended(StreamEnd::ClosedByPeer); });
  QObject::connect(socket_, &QTcpSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError error) {
    Ended(error == QAbstractSocket::RemoteHostClosedError ? StreamEnd::ClosedByPeer : StreamEnd::Failed);
  });
  if (socket_->state() == QAbstractSocket::ConnectedState) KeepAlive();
}

TcpByteStream::~TcpByteStream() {
  if (!socket_) return;
  socket_->disconnect(&context_);
  QTcpSocket* socket = socket_.data();
  if (socket->state() == QAbstractSocket::ClosingState) {
    // A closed stream's last bytes are still going out: the socket goes when
    // they are gone, or after a short grace.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kClosingGraceMilliseconds, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    return;
  }
  socket->abort();
  // The owner may let go of the stream from inside one of its own events.
  socket->deleteLater();
}

bool TcpByteStream::ConnectTo(std::string_view address, std::uint16_t port) {
  if (!socket_ || socket_->state() != QAbstractSocket::UnconnectedState) return false;
  const QString host = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())).trimmed();
  if (host.isEmpty()) return false;
  ended_ = false;
  socket_->connectToHost(host, port);
  return true;
}

bool TcpByteStream::IsConnected() const {
  return socket_ && !ended_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpByteStream::Write(std::string_view bytes) {
  if (!IsConnected() || bytes.empty()) return;
  if (socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    Ended(StreamEnd::Failed);
}

void TcpByteStream::Close() {
  if (ended_) return;
  ended_ = true;
  early_.clear();
  if (socket_) {
    socket_->disconnect(&context_);
    // Whatever is already queued still goes out: a refusal's DECLINED, the
    // disconnect notice.
    if (socket_->state() == QAbstractSocket::ConnectedState) {
      socket_->disconnectFromHost();
    } else {
      socket_->abort();
    }
  }
  // The end is told once, here too, but never from inside the caller's Close.
  QTimer::singleShot(0, &context_, [this] {
    if (endHandler_) endHandler_(StreamEnd::ClosedHere);
  });
}

bool TcpByteStream::IsOpen() const { return socket_ && !ended_ && socket_->state() != QAbstractSocket::UnconnectedState; }

void TcpByteStream::OnBytes(BytesHandler handler) {
  bytesHandler_ = std::move(handler);
  if (bytesHandler_ && !early_.empty()) {
    const std::string waiting = std::move(early_);
    early_.clear();
    bytesHandler_(waiting);
  }
}

void TcpByteStream::OnEnd(EndHandler handler) { endHandler_ = std::move(handler); }

void TcpByteStream::Arrived() {
  if (!socket_ || ended_) return;
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (bytesHandler_) {
    bytesHandler_(view);
  } else {
    early_.append(view);
  }
}

void TcpByteStream::Ended(StreamEnd how) {
  if (ended_) return;
  // A hang-up may come with the peer's last bytes: they are read first.
  Arrived();
  if (ended_) return;
  ended_ = true;
  if (endHandler_) endHandler_(how);
}

void TcpByteStream::KeepAlive() {
  if (!socket_) return;
  socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  // The game's messages are small and answered at once: waiting to fill a
  // segment only slows the turn.
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
#if defined(__linux__) && defined(TCP_KEEPIDLE)
  const auto descriptor = static_cast<int>(socket_->socketDescriptor());
  if (descriptor < 0) return;
  const int idle = kKeepAliveIdleSeconds;
  const int interval = kKeepAliveIntervalSeconds;
  const int probes = kKeepAliveProbes;
  setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
#endif
}

TcpListener::TcpListener() {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { TakeCalls(); });
}

TcpListener::~TcpListener() { server_.close(); }

bool TcpListener::Listen(std::uint16_t port, const QHostAddress& address) {
  if (server_.isListening()) return true;
  return server_.listen(address, port);
}

void TcpListener::StopListening() { server_.close(); }

bool TcpListener::IsListening() const { return server_.isListening(); }

std::uint16_t TcpListener::Port() const { return server_.serverPort(); }

void TcpListener::TakeCalls() {
  bool handedOn = false;
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (handedOn || !onCall) {
      // Only one caller is served: the others are hung up on at once.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    handedOn = true;
    server_.close();
    onCall(std::make_unique<TcpByteStream>(socket));
  }
}

}  // namespace fb
