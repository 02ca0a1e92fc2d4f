#pragma once
// Two built-in tables the team load looks players up in by "First Last":
// the penalty tendency marks of the 2013 season's players, which that
// season's files do not carry, and the nicknames players get until their
// team's nickname records have been written.
//
// Both tables name real players, so they ship empty: the load keeps every
// stored mark and gives no built-in nickname until rows are supplied.

#include <array>
#include <span>
#include <string_view>

namespace fb {

struct PlaySide;

// The season whose players take their mark from the penalty table.
constexpr int kPenaltyTableSeason = 2013;

enum class PenaltyTableMark {
  Fewer,  // "+"
  More,   // "-"
  // "+" for a player whose defensive position is "S", "-" for any other.
  FewerAsSafety,
};

struct PenaltyTendencyRow {
  std::string_view name;  // "First Last"
  PenaltyTableMark mark = PenaltyTableMark::Fewer;
};

std::span<const PenaltyTendencyRow> BuiltInPenaltyTendencies();

// Sets the penalty mark of the player in `slot` from the first row that
// holds his name. A player the table lacks keeps his stored mark, so that a
// mark the user set survives the next load.
void AssignPenaltyTendencies(PlaySide& side, int slot,
                             std::span<const PenaltyTendencyRow> table = BuiltInPenaltyTendencies());

struct NicknameRow {
  // One or two players who share the nickname; an unused name stays empty.
  std::array<std::string_view, 2> names;
  std::string_view nickname;
};

std::span<const NicknameRow> BuiltInNicknames();

// Gives the player in `slot` the nickname of the first row that names him,
// cut to the nickname field's 20 characters; blank when no row does.
void AssignPlayerNicknames(PlaySide& side, int slot, std::span<const NicknameRow> table = BuiltInNicknames());

}  // namespace fb
