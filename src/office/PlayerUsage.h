#pragma once
// The player usage settings: when and how each player is used (active or
// not, usage targets, rest, crunch time, blowouts, usage situations,
// preferred sides, staying in to block or splitting wide), edited one player
// at a time on the team loaded in a side. Writing the team stays the roster
// screen's.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

inline constexpr std::array<std::string_view, kUsageSituationCount> kUsageSituationNames{
    "Obvious Passing Situations", "Likely Passing Situations", "Neutral Game Situations", "Likely Running Situations",
    "Obvious Running Situations"};
// The hold-in and split-wide levels 0..3.
inline constexpr std::array<std::string_view, 4> kUsageLevelNames{"Never", "Rarely", "Occasionally", "Often"};

// The target boxes' ranges; the pass target is only shown.
inline constexpr int kRushTargetSeasonMax = 999;
inline constexpr int kReceptionTargetSeasonMax = 199;
inline constexpr int kTargetGameMax = 99;

// Whether the "Active" box may change: always outside a game, and in a
// game only before its first snap's clock has run (first quarter, the whole
// quarter still on the clock).
bool UsageActiveBoxEnabled(bool gameInProgress, int quarter, int clockSeconds, int quarterMinutes);

// Backs and tight ends stay in to block or split wide; nobody else does.
bool HasBackUsage(std::string_view offensePosition);

// Puts out-of-range stored settings right before they are shown, and clears
// the back settings of a player who is no back.
void SettleUsageSettings(PlayerBlock& block);

// The lists beside the settings: the formations in which he holds a slot
// (during a game also those whose lineup he stands in without one, marked
// "*"), and his depth chart places ("Guard: #2").
struct UsageListings {
  std::vector<std::string> offenseLineups;
  std::vector<std::string> defenseLineups;
  std::vector<std::string> offenseDepth;
  std::vector<std::string> defenseDepth;
};
UsageListings BuildUsageListings(const PlaySide& side, int slot, bool gameInProgress);

// A typed target: stored, rounded, when it lies within 0..`high`; otherwise
// the field keeps its value and false is returned.
bool StoreUsageTarget(std::int16_t& field, std::string_view typed, int high);

// "Active": 0 or the inactive mark. Made inactive during a game, the player
// also leaves every lineup slot and formation assignment he holds at once.
void SetPlayerActive(PlaySide& side, int slot, bool active, bool gameInProgress);

// "Set All Players To Real Usage": the targets of every player of
// `teamNumber` from his real season.
void SetAllToRealUsage(PlaySide& side, int teamNumber);
// "Set All Players To Active": all 75 slots.
void SetAllActive(PlaySide& side);

}  // namespace fb
