#pragma once
// Two small derivations of a team load: the first and last name split from
// the stored "Last,First", and the player's rushing style from his body, his
// era and his real season.

#include <optional>
#include <string>
#include <string_view>

#include "store/PlayerRecords.h"

namespace fb {

struct PlaySide;

// `RushingStyleCode` letters.
inline constexpr std::string_view kInsideRunner = "I";
inline constexpr std::string_view kOutsideRunner = "O";
inline constexpr std::string_view kBalancedRunner = "B";
inline constexpr std::string_view kPocketPasser = "Q";  // a quarterback who seldom runs

struct SplitName {
  std::string last;
  std::string first;
};

// Every comma is dropped; what stands before the first goes to the last name,
// everything after it to the first name; both trimmed.
SplitName SplitFullName(std::string_view fullName);

// Fills the side's first, last and short name of `slot` from his full name;
// the short name starts as the last name.
void SplitPlayerName(PlaySide& side, int slot);

// Sets the rushing style of `block` and marks it classified. A player
// without height or weight keeps his style.
void ClassifyRushingStyle(PlayerBlock& block);
void ClassifyRushingStyle(PlaySide& side, int slot);

// True for a style the team load keeps as it stands. "Q" is one of them: the
// classification gives it once and never runs again for that player, so a
// load that dropped it would lose it for good.
bool IsKeptRushingStyle(std::string_view style);

// The load's repair of a stored style: anything it does not keep becomes "O".
void RepairRushingStyle(PlayerRecord& player);

// The style a running back keeps whatever his figures say, by full name as
// stored; none when he is not on the built-in list.
std::optional<std::string_view> BuiltInRushingStyle(std::string_view fullName);

}  // namespace fb
