#pragma once
// Whether men play in position at the places of one formation, for a caller
// that asks it of every place before each snap: the formation's layout and its
// places' labels are looked up once, not once a man. The answers are those of
// CheckOffensiveSlotFit and CheckDefensiveSlotFit outside the player window.

#include <array>
#include <cstdint>
#include <string_view>

#include "store/PlaySide.h"

namespace fb {

struct TeamGamePlan;

class FormationFit {
 public:
  static FormationFit Offense(const TeamGamePlan& plan, int formation);
  static FormationFit Defense(const TeamGamePlan& plan, int formation);

  bool InPosition(int slot, std::string_view position) const;

 private:
  FormationFit() = default;

  bool offense_ = true;
  // A formation out of range is taken as in position without a look-up.
  bool everyoneFits_ = false;
  // The last two of formation 11's three tight-end places also take a
  // receiver or a receiving back.
  bool tripleTightEnd_ = false;
  std::array<std::uint64_t, kFormationSlotCount + 1> labels_{};
};

}  // namespace fb
