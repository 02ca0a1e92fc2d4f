#pragma once
// Whether men play in position at the places of one formation, for a caller
// that asks it of every place before each snap: the formation's layout and its
// places' labels are looked up once, not once a man. The answers are those of
// CheckOffensiveSlotFit and CheckDefensiveSlotFit outside the player window.

#include <array>
#include <cstdint>

#include "store/PlaySide.h"
#include "store/PositionWord.h"

namespace fb {

struct TeamGamePlan;

// A word no trimmed position packs to (a trimmed text never starts with a
// blank): it fills the places' unused entries.
inline constexpr std::uint64_t kNoPositionWord = ' ';

// The trimmed positions a place takes, unused entries kNoPositionWord, or
// that it takes anyone; worked out for every place of every layout when the
// program is built.
struct FormationFitPlace {
  std::array<std::uint64_t, 5> positions{kNoPositionWord, kNoPositionWord, kNoPositionWord, kNoPositionWord,
                                         kNoPositionWord};
  bool anyoneFits = false;
  // The same as bits of the positions' PositionBit, every bit for a place
  // that takes anyone.
  std::uint32_t positionBits = 0;
};
using FormationFitPlaces = std::array<FormationFitPlace, kFormationSlotCount + 1>;

class FormationFit {
 public:
  static FormationFit Offense(const TeamGamePlan& plan, int formation);
  static FormationFit Defense(const TeamGamePlan& plan, int formation);
  // The places of a layout itself, as CheckOffensiveSlotFit and
  // CheckDefensiveSlotFit name it (their slotTableFormation): the lineup
  // fills have it already, the player window's own labels included.
  static FormationFit OffenseLayout(int layout);
  static FormationFit DefenseLayout(int layout);

  // `position` is the man's trimmed position packed (position_word::Pack).
  // Asked of every man on the field before each snap: the place's entries
  // are all compared at once.
  bool InPosition(int slot, std::uint64_t position) const {
    if (slot < 1 || slot > kFormationSlotCount) return true;
    const FormationFitPlace& place = (*places_)[static_cast<std::size_t>(slot)];
    const auto& w = place.positions;
    return place.anyoneFits | (w[0] == position) | (w[1] == position) | (w[2] == position) | (w[3] == position) |
           (w[4] == position);
  }

  // For a caller that asks a place of many men: a man plays in position there
  // when his position's bit is among the place's. A slot out of range takes
  // every bit.
  std::uint32_t PositionBits(int slot) const {
    if (slot < 1 || slot > kFormationSlotCount) return ~std::uint32_t{0};
    return (*places_)[static_cast<std::size_t>(slot)].positionBits;
  }
  // The bit of a packed trimmed position on offence and on defence.
  static std::uint32_t OffensePositionBit(std::uint64_t position);
  static std::uint32_t DefensePositionBit(std::uint64_t position);

 private:
  explicit FormationFit(const FormationFitPlaces& places) : places_(&places) {}

  const FormationFitPlaces* places_;
};

}  // namespace fb
