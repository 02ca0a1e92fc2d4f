#pragma once
// Draw sources for formula tests.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "store/RandomDraw.h"

namespace fb::test {

// The real r that makes Roll(n) come out as v.
constexpr double RollOf(int v, int n) { return (v - 0.5) / n; }

// A real that makes every roll come out at its top, so that no one-in-n
// event happens.
inline constexpr double kHigh = 0.9999;

// Counts the reals it hands out: those of its script first, then `rest` for
// ever; without a rest, the program's own draws (which a ScopedRandomScript
// can script).
class CountedDraws : public FormulaDraws {
 public:
  explicit CountedDraws(std::vector<double> script = {}, std::optional<double> rest = std::nullopt)
      : script_(std::move(script)), rest_(rest) {}
  double Drawn() override {
    const double r = taken_ < script_.size() ? script_[taken_] : rest_ ? *rest_ : RandomReal();
    ++taken_;
    return r;
  }
  std::size_t Taken() const { return taken_; }

 private:
  std::vector<double> script_;
  std::optional<double> rest_;
  std::size_t taken_ = 0;
};

}  // namespace fb::test
