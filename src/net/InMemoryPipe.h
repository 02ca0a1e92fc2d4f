#pragma once
// Two connected byte-stream ends in memory. Nothing is delivered inside
// Write: `Pump` hands each end's waiting bytes to its handler, in chunks of
// at most `chunkSize`, until both are quiet, so that a handler that answers
// at once is not run inside its peer's send, as on a real connection.
// Writes may come from any thread; handlers run on the thread that pumps.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "net/ByteStream.h"

namespace fb {

class InMemoryPipe {
 public:
  InMemoryPipe();
  ~InMemoryPipe();
  InMemoryPipe(const InMemoryPipe&) = delete;
  InMemoryPipe& operator=(const InMemoryPipe&) = delete;

  ByteStream& First();
  ByteStream& Second();

  // Splits deliveries, so that readers meet messages cut anywhere. 0 hands
  // over everything waiting at once.
  void SetChunkSize(std::size_t chunkSize);
  // Delivers until nothing waits; returns whether anything was delivered.
  bool Pump();
  // Ends the connection as a broken line would: both ends hear Failed.
  void Break();

  struct Shared;

 private:
  class End;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<End> first_;
  std::unique_ptr<End> second_;
};

}  // namespace fb
