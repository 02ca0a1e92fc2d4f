#pragma once
// The new-season data import: one flat file of player records, 60 fields
// each, players grouped by team, becomes the teams of the open league. The
// first team of the file becomes team 1; every change of the team field
// starts the next team. Each team and player is built from empty records, so
// a value the file does not give is 0 (the next load fills its defaults).
//
// The whole file is checked before anything is written; a fault refuses it,
// naming the file and the line. The teams and the city list are then written
// as one commit, so the league is either as before or wholly imported.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/LeagueTools.h"
#include "tools/ImportFields.h"

namespace fb {

inline constexpr const char* kStatsSeasonFileName = "BRELLINFB.TXT";
inline constexpr int kStatsFieldCount = 60;
inline constexpr int kStatsSeasonYear = 2017;

struct StatsPlayer {
  // Fields 1..60 as checked; numbers already in their fields' ranges.
  std::array<std::string, kStatsFieldCount + 1> field;
  std::array<int, kStatsFieldCount + 1> number{};
  int line = 0;
};

struct StatsTeam {
  std::string key;  // trimmed team field: the city, name and abbreviation
  std::vector<StatsPlayer> players;
  // Players beyond the roster's 75, by "first last", told and left out.
  std::vector<std::string> leftOut;
};

struct StatsSeasonText {
  std::vector<StatsTeam> teams;
  std::optional<ImportFault> fault;
};

// Checks every field of the file's text: whole records of 60 fields, each
// number made of digits and within its field's range (0..255 for a count
// kept in a byte), names without control characters and within their
// fields, at most 192 teams.
StatsSeasonText CheckStatsSeasonText(std::string_view text, std::string_view fileName);

// One record's player as the import fills his slot (side 1 of team `team`).
void FillStatsPlayer(const StatsPlayer& from, int team, PlayerBlock& block);

// Reads `BRELLINFB.TXT` of the open league and imports it. A refused file is
// told with its file and line and leaves the league as it was; so does a
// failed write. Returns true when the league was imported.
bool ImportStatsSeason(LeagueToolsContext& tools);

}  // namespace fb
