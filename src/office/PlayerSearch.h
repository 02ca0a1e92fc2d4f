#pragma once
// Finding players: the search through every team of the open league by the
// beginnings of their names, positions and college, and the research lists
// of any season folder's teams and players. Both only read the folders.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "office/SeasonBrowse.h"
#include "platform/Prompt.h"

namespace fb {

namespace fs = std::filesystem;

// The five boxes of the search filter as typed. An empty box takes every
// player; any other must match the beginning of its field.
struct PlayerSearchFilter {
  std::string name;  // against "Last,First"
  std::string offense;
  std::string defense;
  std::string special;
  std::string college;
};

struct PlayerSearchResult {
  int teamNumber = 0;
  int slot = 0;
  std::string line;
};

// A box's text, trailing blanks removed, equals as many leading characters
// of the field, letter case aside; leading blanks count.
bool MatchesSearchBox(std::string_view box, std::string_view field);
bool PassesSearchFilter(const PlayerBlock& player, const PlayerSearchFilter& filter);

// The abbreviation, the full name padded to 20, the positions that are not
// blank joined by blanks padded or cut to 18, and the college padded to 30,
// a blank between each.
std::string PlayerSearchLine(std::string_view abbreviation, const PlayerBlock& player);

// Every player of every team of `leagueFolder` that passes the filter, team
// by team in slot order. A team that cannot be read is reported through
// `prompt` and ends the search with nullopt.
std::optional<std::vector<PlayerSearchResult>> SearchLeaguePlayers(const fs::path& leagueFolder,
                                                                   const PlayerSearchFilter& filter, Prompt& prompt);

// "<count> Players Found".
std::string PlayersFoundText(std::size_t count);

struct ResearchPlayer {
  int slot = 0;
  std::string line;
};

// The team's players ordered by short name: the last name, then the
// offensive, defensive and special-teams positions trimmed, one blank
// between each, a blank position leaving its blanks.
std::vector<ResearchPlayer> ResearchPlayerList(const BrowsedRoster& roster);

}  // namespace fb
