#pragma once
// The host's messages on their way from the connection, on the window
// thread, to the client's session game on the game thread. The window thread
// pushes each whole message as the framer cuts it; the game thread takes
// them in order. Closing it (the session ended, the screen was closed)
// wakes the game thread, which then finds nothing more.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "net/NetFraming.h"

namespace fb {

class ClientInbox {
 public:
  // Dropped once the inbox is closed.
  void Push(NetFrame frame);
  void Close();
  bool Closed() const;
  // True when a message of `tag` waits to be taken: the host has already
  // closed the question its message answers.
  bool Holds(NetTag tag) const;

  enum class Wait { Message, TimedOut, Closed };
  // Waits up to `limit` for the next message; a closed inbox hands out no
  // more, even of those still waiting.
  Wait Next(NetFrame& frame, std::chrono::milliseconds limit);

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<NetFrame> waiting_;
  bool closed_ = false;
};

}  // namespace fb
