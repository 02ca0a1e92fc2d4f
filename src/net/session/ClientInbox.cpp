/*
 * A queue under one mutex, where each accepted push and each close signals the condition variable
 * that a blocked Next sleeps on.
 */
#include "net/session/ClientInbox.h"

#include <utility>

namespace fb {

void ClientInbox::Push(NetFrame frame) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    waiting_.push_back(std::move(frame));
  }
  arrived_.notify_all();
}

void ClientInbox::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    waiting_.clear();
  }
  arrived_.notify_all();
}

bool ClientInbox::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

bool ClientInbox::Holds(NetTag tag) const {
  std::lock_guard lock(mutex_);
  for (const NetFrame& frame : waiting_)
    if (frame.tag == tag) return true;
  return false;
}

ClientInbox::Wait ClientInbox::Next(NetFrame& frame, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping too, so a message pushed earlier returns at once, and
  // a spurious wake just waits on.
  if (!arrived_.wait_for(lock, limit, [this] { return closed_ || !waiting_.empty(); })) return Wait::TimedOut;
  if (closed_) return Wait::Closed;
  // Reached only with a message waiting; on TimedOut or Closed the caller's `frame` stays
  // untouched.
  frame = std::move(waiting_.front());
  waiting_.pop_front();
  return Wait::Message;
}

}  // namespace fb
