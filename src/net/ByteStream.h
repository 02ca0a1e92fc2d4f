#pragma once
// One end of a connection as the protocol sees it: bytes go out in one call,
// bytes come in through a callback in whatever chunks the connection makes,
// and the end of the connection is told once. The TCP transport implements it
// over a socket; the tests and the fuzz program over an in-memory pipe.

#include <functional>
#include <string_view>

namespace fb {

enum class StreamEnd {
  ClosedHere,    // this end called Close
  ClosedByPeer,  // the other end closed
  Failed,        // the connection broke
};

class ByteStream {
 public:
  using BytesHandler = std::function<void(std::string_view)>;
  using EndHandler = std::function<void(StreamEnd)>;

  virtual ~ByteStream() = default;

  // Writes after the end are dropped: a session that has ended sends nothing.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Bytes that arrive before a handler is set wait for it.
  virtual void OnBytes(BytesHandler handler) = 0;
  virtual void OnEnd(EndHandler handler) = 0;
};

}  // namespace fb
