#include "net/transport/TcpTransport.h"

#include <QObject>

namespace fb {

TcpByteStream::TcpByteStream(QTcpSocket* socket) : socket_(socket ? socket : new QTcpSocket) {
  socket_->setParent(nullptr);
  // The game's messages are small and answered at once: waiting to fill a
  // segment only slows the turn.
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  QObject::connect(socket_, &QTcpSocket::connected, socket_, [this] {
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (onConnected) onConnected();
  });
  QObject::connect(socket_, &QTcpSocket::readyRead, socket_, [this] {
    ReadAll();
    if (onDataArrival) onDataArrival();
  });
  QObject::connect(socket_, &QTcpSocket::disconnected, socket_, [this] { Lost(); });
  QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_, [this](QAbstractSocket::SocketError) { Lost(); });
}

TcpByteStream::~TcpByteStream() {
  if (socket_) {
    socket_->disconnect();
    socket_->abort();
    // The owner may let go of the stream from inside one of its own events.
    socket_->deleteLater();
  }
}

bool TcpByteStream::ConnectTo(std::string_view address, std::uint16_t port) {
  if (!socket_ || socket_->state() != QAbstractSocket::UnconnectedState) return false;
  const QString host = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())).trimmed();
  if (host.isEmpty()) return false;
  closed_ = false;
  received_.clear();
  socket_->connectToHost(host, port);
  return true;
}

void TcpByteStream::Write(std::string_view bytes) {
  if (!IsConnected() || bytes.empty()) return;
  if (socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) Lost();
}

void TcpByteStream::Take(std::size_t count) { received_.erase(0, std::min(count, received_.size())); }

bool TcpByteStream::IsOpen() const { return socket_ && !closed_ && socket_->state() != QAbstractSocket::UnconnectedState; }

bool TcpByteStream::IsConnected() const {
  return socket_ && !closed_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpByteStream::Close() {
  closed_ = true;
  if (!socket_) return;
  // Whatever is still queued goes out before the connection ends.
  if (socket_->state() == QAbstractSocket::ConnectedState) socket_->flush();
  socket_->disconnectFromHost();
  if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
}

void TcpByteStream::ReadAll() {
  if (!socket_) return;
  const QByteArray bytes = socket_->readAll();
  received_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TcpByteStream::Lost() {
  if (closed_) return;
  closed_ = true;
  // A hang-up may come with the peer's last bytes: they are kept for the reader.
  if (socket_) ReadAll();
  if (onClosed) onClosed();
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
