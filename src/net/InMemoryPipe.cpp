/*
 * Both ends share one locked state: an inbox for each side, an open flag and the end each side has
 * still to hear. Write appends to the other side's inbox, and Pump takes bytes out again through
 * DeliverOnce, one chunk per end in turn. An end of stream is handed over only once that side's
 * inbox is empty, so bytes sent before a Close still arrive first.
 */
#include "net/InMemoryPipe.h"

#include <optional>
#include <utility>

namespace fb {

struct InMemoryPipe::Shared {
  std::mutex mutex;
  std::string inbox[2];
  bool open = true;
  // The end each side is still to hear, once its inbox is empty.
  std::optional<StreamEnd> endFor[2];
  std::size_t chunkSize = 0;
};

class InMemoryPipe::End final : public ByteStream {
 public:
  End(std::shared_ptr<Shared> shared, int index) : shared_(std::move(shared)), index_(index) {}

  void Write(std::string_view bytes) override {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->open) return;
    shared_->inbox[1 - index_].append(bytes);
  }
  void Close() override {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->open) return;
    shared_->open = false;
    // Only this side's unread bytes are dropped; the peer's inbox stays, so it reads what was
    // already written before it hears ClosedByPeer.
    shared_->inbox[index_].clear();
    shared_->endFor[index_] = StreamEnd::ClosedHere;
    shared_->endFor[1 - index_] = StreamEnd::ClosedByPeer;
  }
  bool IsOpen() const override {
    std::lock_guard lock(shared_->mutex);
    return shared_->open;
  }
  void OnBytes(BytesHandler handler) override { bytesHandler_ = std::move(handler); }
  void OnEnd(EndHandler handler) override { endHandler_ = std::move(handler); }

  // One delivery: a chunk of waiting bytes, else the end once. False when
  // there was nothing to hand over.
  bool DeliverOnce() {
    std::string chunk;
    std::optional<StreamEnd> end;
    {
      std::lock_guard lock(shared_->mutex);
      std::string& inbox = shared_->inbox[index_];
      if (!inbox.empty() && bytesHandler_) {
        // With 10 bytes waiting and a chunk size of 4, successive calls hand over 4, 4 and 2.
        const std::size_t n = shared_->chunkSize == 0 ? inbox.size() : std::min(inbox.size(), shared_->chunkSize);
        chunk = inbox.substr(0, n);
        inbox.erase(0, n);
      } else if (inbox.empty() && shared_->endFor[index_]) {
        end = shared_->endFor[index_];
        shared_->endFor[index_].reset();
      } else {
        return false;
      }
    }
    // The handler runs after the lock is released, because it may Write or Close on this pipe and
    // the mutex is not recursive.
    if (!chunk.empty()) {
      bytesHandler_(chunk);
    } else if (endHandler_) {
      endHandler_(*end);
    }
    return true;
  }

 private:
  std::shared_ptr<Shared> shared_;
  int index_;
  BytesHandler bytesHandler_;
  EndHandler endHandler_;
};

InMemoryPipe::InMemoryPipe()
    : shared_(std::make_shared<Shared>()),
      first_(std::make_unique<End>(shared_, 0)),
      second_(std::make_unique<End>(shared_, 1)) {}

InMemoryPipe::~InMemoryPipe() = default;

ByteStream& InMemoryPipe::First() { return *first_; }
ByteStream& InMemoryPipe::Second() { return *second_; }

void InMemoryPipe::SetChunkSize(std::size_t chunkSize) {
  std::lock_guard lock(shared_->mutex);
  shared_->chunkSize = chunkSize;
}

bool InMemoryPipe::Pump() {
  bool any = false;
  for (;;) {
    // Both calls are made before the test, so a busy first end cannot keep the second from its
    // turn.
    const bool a = first_->DeliverOnce();
    const bool b = second_->DeliverOnce();
    if (!a && !b) return any;
    any = true;
  }
}

void InMemoryPipe::Break() {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->open) return;
  shared_->open = false;
  for (int i = 0; i < 2; ++i) {
    shared_->inbox[i].clear();
    shared_->endFor[i] = StreamEnd::Failed;
  }
}

}  // namespace fb
