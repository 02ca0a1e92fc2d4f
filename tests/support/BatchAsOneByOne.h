#pragma once
// A step that reads the game's draws where they lie in its batch must, drawn
// one by one instead (a script of the same reals), come to the same outcome
// and take as many draws: with the batch holding them all, and with its end
// falling among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "store/RandomDraw.h"

namespace fb::test {

// `step(draws)` runs on a fresh fixture and gives its outcome, which compares
// with ==. Each seed is tried with the batch's end `back` reals after the
// step's start for every `back` (0: a batch just begun), and the step must
// take at least `fewest` draws.
template <class Step>
void ExpectBatchAsOneByOne(const Step& step, std::initializer_list<std::uint64_t> seeds,
                           std::span<const std::size_t> backs, std::size_t fewest) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  for (const std::uint64_t seed : seeds) {
    for (const std::size_t back : backs) {
      const std::size_t offset = back == 0 ? 0 : kBatch - back;
      SeedRandom(seed);
      std::vector<double> reals(2 * kBatch);
      for (double& r : reals) r = RandomReal();

      SeedRandom(seed);
      SkipReals(offset);
      GameDraws batch;
      const auto inPlace = step(batch);
      const auto at = std::find(reals.begin() + static_cast<std::ptrdiff_t>(offset), reals.end(), RandomReal());
      ASSERT_NE(at, reals.end());
      const auto takenInPlace = static_cast<std::size_t>(at - reals.begin()) - offset;

      const std::span<const double> rest(reals.data() + offset, reals.size() - offset);
      ScopedRandomScript script(rest);
      GameDraws scripted;
      const auto oneByOne = step(scripted);
      EXPECT_EQ(inPlace, oneByOne) << seed << " " << offset;
      EXPECT_EQ(takenInPlace, rest.size() - script.Remaining()) << seed << " " << offset;
      EXPECT_GE(takenInPlace, fewest) << seed << " " << offset;
    }
  }
}

}  // namespace fb::test
