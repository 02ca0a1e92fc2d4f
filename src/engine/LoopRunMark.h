#pragma once
// What a memo kept across the plays of one run of the play box's loop was
// found under.

#include <cstdint>

namespace fb {

// The run of the loop (0 outside it), the game's mark of the men's origins,
// and the side's team. A memo holds while all three stand and the loop runs:
// within a run nothing but a change from outside, which moves the origins'
// mark, writes a man's team, positions or condition.
struct LoopRunMark {
  std::uint64_t run = 0;
  std::uint32_t originsStamp = 0;
  int teamNumber = 0;

  friend bool operator==(const LoopRunMark&, const LoopRunMark&) = default;
};

}  // namespace fb
