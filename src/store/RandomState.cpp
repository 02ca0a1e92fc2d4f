#include "store/RandomState.h"

#include <algorithm>
#include <iterator>

#include "store/RandomDraw.h"

namespace fb {

RandomState CurrentRandomState() {
  RandomState state;
  std::copy(std::begin(random_detail::tGenerator.s), std::end(random_detail::tGenerator.s), std::begin(state.s));
  return state;
}

void RestoreRandomState(const RandomState& state) {
  std::copy(std::begin(state.s), std::end(state.s), std::begin(random_detail::tGenerator.s));
}

}  // namespace fb
