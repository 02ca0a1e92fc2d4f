#pragma once
// The photo strip under the player grid and the roster count and payroll
// labels.

#include <filesystem>
#include <string>
#include <vector>

#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

inline constexpr int kMaxPhotoSlots = 20;

struct PhotoSlot {
  int player = 0;       // `PhotoSlotPlayer`
  std::string caption;  // last name, a line break, the position
  // The photo file when one of more than 50 bytes of a picture type was
  // found; else empty, and `stockKind` names the stock figure
  // (`GetPlayerImageKind`: "QB", "QB-RUN", "RB", ...).
  std::filesystem::path photo;
  std::string stockKind;
};

// `ShowSelectedPlayerImage` for the rows of `grid` on tab `tab` with
// `slotCount` photo slots.
std::vector<PhotoSlot> ChoosePhotoStrip(const RosterContext& context, const TextGrid& grid, int tab, int slotCount);

struct PayrollLabels {
  std::string players;  // `PlayerCountLabel`
  std::string salary;   // `SALARYLABEL`
};
// `ShowPayrollLabels`; clears salaries out of range in the side.
PayrollLabels BuildPayrollLabels(RosterContext& context);

}  // namespace fb
