#pragma once
// A game finished on one thread and saved on another draws its saves'
// chances where its own sequence stopped: the thread's generator state is
// handed over.

#include <cstdint>

namespace fb {

struct RandomState {
  std::uint64_t s[4] = {};
};

RandomState CurrentRandomState();
void RestoreRandomState(const RandomState& state);

}  // namespace fb
