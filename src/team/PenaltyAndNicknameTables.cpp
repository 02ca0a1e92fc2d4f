/*
 * Looks a player up by his full name in a table and writes what the first matching row holds into
 * the side, either a penalty mark on the player record or a nickname in the load's nickname
 * record. Both built-in tables have no rows here, so lookups with the default argument find
 * nothing. Slots outside 1 to kMaxPlayerSlot are ignored.
 */
#include "team/PenaltyAndNicknameTables.h"

#include <algorithm>
#include <string>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {

namespace {

constexpr std::array<PenaltyTendencyRow, 0> kPenaltyTendencies{};
constexpr std::array<NicknameRow, 0> kNicknames{};

bool AllowedSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// The names as the load split them, trimmed already.
std::string TableKey(const PlaySide& side, int slot) { return side.firstNames[slot] + " " + side.lastNames[slot]; }

}  // namespace

std::span<const PenaltyTendencyRow> BuiltInPenaltyTendencies() { return kPenaltyTendencies; }

std::span<const NicknameRow> BuiltInNicknames() { return kNicknames; }

void AssignPenaltyTendencies(PlaySide& side, int slot, std::span<const PenaltyTendencyRow> table) {
  if (!AllowedSlot(slot)) return;
  const std::string key = TableKey(side, slot);
  const auto row = std::find_if(table.begin(), table.end(), [&](const PenaltyTendencyRow& r) { return r.name == key; });
  if (row == table.end()) return;
  PlayerRecord& p = side.players[slot].player;
  switch (row->mark) {
    case PenaltyTableMark::Fewer:
      p.penaltyTendency = "+";
      break;
    case PenaltyTableMark::More:
      p.penaltyTendency = "-";
      break;
    case PenaltyTableMark::FewerAsSafety:
      p.penaltyTendency = TrimBlanks(p.defensePosition) == "S" ? "+" : "-";
      break;
  }
}

void AssignPlayerNicknames(PlaySide& side, int slot, std::span<const NicknameRow> table) {
  if (!AllowedSlot(slot)) return;
  std::string& nickname = side.load.nicknames[slot].nickname;
  // Cleared before the search, so a slot that finds no row cannot keep a nickname from earlier.
  nickname.clear();
  const std::string key = TableKey(side, slot);
  for (const NicknameRow& row : table) {
    // An unused, empty name cannot match, because the key holds at least the blank between the two
    // names.
    if (std::find(row.names.begin(), row.names.end(), key) == row.names.end()) continue;
    nickname = std::string(row.nickname.substr(0, NicknameRecord::kNicknameWidth));
    return;
  }
}

}  // namespace fb
