/*
 * Saves and puts back the calling thread's place in its random sequence.
 */
#include "store/RandomState.h"

#include <algorithm>
#include <iterator>

#include "store/RandomDraw.h"

namespace fb {

RandomState CurrentRandomState() {
  RandomState state;
  random_detail::tGenerator.StateNow(state.s);
  return state;
}

void RestoreRandomState(const RandomState& state) {
  std::copy(std::begin(state.s), std::end(state.s), std::begin(random_detail::tGenerator.s));
  // Leftover reals come from the old state; an emptied batch makes the next draw refill.
  random_detail::tGenerator.next = random_detail::ThreadGenerator::kBatch;
}

}  // namespace fb
