#pragma once
// Looking into another season folder without touching it: its team list and
// the rosters of its teams, read straight from "CITY", "TEAMS" and the roster
// files. The team load proper would complete a short city list, upgrade game
// plans and apply a journal left in the folder; none of that may happen to a
// folder the user only browses (an installed season, a friend's league), so
// this reader opens every file for reading only and changes nothing in
// memory but what it returns.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/PlayerRecords.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

struct BrowsedTeam {
  int teamNumber = 0;  // 1..192
  std::string city;    // right-trimmed, never blank
  int seasonYear = 0;  // of the team's record
};

struct BrowsedRoster {
  int teamNumber = 0;
  TeamRecord team;
  RosterBlocks players{};
};

// The teams of `folder` (slots whose city is not blank) ordered by city in
// character-code order by the exchange sort the team lists share. A folder
// without "CITY" or "TEAMS", or not a folder at all, has no teams. A file
// that is there but cannot be read is reported through `prompt`; the result
// is nullopt then.
std::optional<std::vector<BrowsedTeam>> ReadSeasonTeams(const fs::path& folder, Prompt& prompt);

// Team `teamNumber` (1..192) of `folder`: its record and its 75 slots in the
// roster format the record gives. A missing roster reads as an empty one. A
// roster that cannot be the format its record names, or a file that cannot
// be read, is reported through `prompt` and gives null.
std::unique_ptr<BrowsedRoster> ReadSeasonRoster(const fs::path& folder, int teamNumber, Prompt& prompt);

// Whether slot `slot` of the roster holds a player of its team.
bool PlaysForBrowsedTeam(const BrowsedRoster& roster, int slot);

// The lists of teams and players sort with this plain exchange sort: each
// position in turn is swapped with every later entry whose key sorts before
// its own. Entries with equal keys keep whatever order the swaps leave them
// in, which the lists show as they are.
template <class T, class KeyOf>
void ExchangeSort(std::vector<T>& items, KeyOf keyOf) {
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (std::string_view(keyOf(items[j])) < std::string_view(keyOf(items[i]))) std::swap(items[i], items[j]);
}

}  // namespace fb
