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

// The trimmed positions a place takes, or that it takes anyone; worked out
// for every place of every layout when the program is built.
struct FormationFitPlace {
  std::array<std::uint64_t, 5> positions{};
  std::uint8_t count = 0;
  bool anyoneFits = false;
};
using FormationFitPlaces = std::array<FormationFitPlace, kFormationSlotCount + 1>;

class FormationFit {
 public:
  static FormationFit Offense(const TeamGamePlan& plan, int formation);
  static FormationFit Defense(const TeamGamePlan& plan, int formation);

  bool InPosition(int slot, std::string_view position) const;

 private:
  explicit FormationFit(const FormationFitPlaces& places) : places_(&places) {}

  const FormationFitPlaces* places_;
};

}  // namespace fb
