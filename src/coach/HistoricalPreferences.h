#pragma once
// Line players and linebackers of old seasons played one side of the field.
// A built-in table remembers them by name; a player looked up gets the
// table's side as his preferred side, and an unlisted one loses any side he
// had, so that a pre-1980 roster lines up as it did.

#include <cstdint>
#include <span>
#include <string_view>

#include "store/PlaySide.h"

namespace fb {

enum class FieldSide : std::uint8_t { None = 0, Left = 1, Right = 2 };

struct HistoricalSideEntry {
  std::string_view name;  // "Last,First", no blanks around the comma
  FieldSide side;
};

struct HistoricalSideTable {
  std::span<const HistoricalSideEntry> defense;
  std::span<const HistoricalSideEntry> offense;
};

// The program's own table. It ships without rows: nobody has yet gathered
// the sides of the historical players, so every player looked up loses his
// side.
const HistoricalSideTable& BuiltInHistoricalSides();

// The side of `key` in one part of a table, exact match; None when absent.
FieldSide LookUpHistoricalSide(std::span<const HistoricalSideEntry> part, std::string_view key);

// Sets the preferred defensive and offensive side of the player in `slot`
// (1..75) from the table, for each side of the ball he has a position on.
void SetHistoricalSidePreference(PlaySide& side, int slot, const HistoricalSideTable& table = BuiltInHistoricalSides());

}  // namespace fb
