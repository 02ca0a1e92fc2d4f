#pragma once
// The player editor's page of boxes as plain text: how a player's records
// fill the boxes, what the boxes must hold before anything is stored, and how
// they are written back into the player's records. Also the season year of a
// player's real season, which sets his era.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/PlaySide.h"

namespace fb {

// The text of every box by the box's name ("FTEXT", "RNATTEXT", ...).
using PlayerEntryBoxes = std::map<std::string, std::string, std::less<>>;

// A box and the caption shown beside or above it.
struct EntryBox {
  std::string_view name;
  std::string_view caption;
};

// The boxes of the general-information and ratings blocks, in their order on
// the page.
std::span<const EntryBox> GeneralEntryBoxes();
std::span<const EntryBox> RatingEntryBoxes();

// One statistics box: its field in the statistics line, a Byte or an Integer.
struct StatEntryBox {
  std::string_view name;
  std::string_view caption;  // the group's label and the column's, for messages
  std::uint8_t PlayerStatLine::*byteField = nullptr;
  std::int16_t PlayerStatLine::*integerField = nullptr;
};

// A row of statistics boxes under its label and its column captions.
struct StatEntryGroup {
  std::string_view label;
  std::string_view columns;
  std::span<const StatEntryBox> boxes;
};

std::span<const StatEntryGroup> StatEntryGroups();

// The forced-fumbles box, which shows "0" where the other statistics boxes
// stay empty.
inline constexpr std::string_view kForcedFumblesBox = "FFText";

// Every box filled from slot `slot` of `side`, the statistics and games from
// set `set`.
PlayerEntryBoxes LoadPlayerEntry(const PlaySide& side, int slot, StatsKindCode set);

// The page for a new player: the usual starting ratings, age and salary, and
// every other box empty, so that nothing of a player shown before carries
// over.
PlayerEntryBoxes NewPlayerEntry();

// Runs the checks in their fixed order. Some checks put a corrected value in
// a box (a negative rating becomes "0", a blocker's rating that his position
// does not use becomes "0", a blank salary "100"); those corrections stay
// even when the entry is refused. Returns the message of the last check that
// failed; none when the boxes may be stored.
std::optional<std::string> CheckPlayerEntry(PlayerEntryBoxes& boxes);

// Writes boxes that passed the checks into slot `slot` of `side`, the
// statistics and games into set `set`, and derives the values that other
// parts read from the records. Returns false when the penalty box held
// something other than "+", "-" or blank: the penalty then stays as it was
// and everything else is stored.
bool StorePlayerEntry(PlaySide& side, int slot, StatsKindCode set, const PlayerEntryBoxes& boxes);

// Players whose team number is the side's.
int TeamPlayerCount(const PlaySide& side);
// The lowest slot that does not belong to the side's team; 0 when the team
// holds all of them.
int FirstFreePlayerSlot(const PlaySide& side);
// Clears what the slot's former occupant left that a new player must not
// inherit (his game-day jobs, formation places and usage settings), and
// makes the slot the side's team's.
void PrepareNewPlayerSlot(PlaySide& side, int slot);

// Half of a 1..10 rating on the 1..5 scale of the player record's copies.
// The total defence that the save derives is TotalDefenseRating
// (RatingsConversion.h).
int HalfScaleRating(int rating);

// The years a player's real season may be set to.
inline constexpr int kFirstBaseYear = 1920;
inline constexpr int kLastBaseYear = 2025;
// Sets the season year of the player's real-season statistics line.
void SetPlayerBaseYear(PlaySide& side, int slot, int year);

}  // namespace fb
