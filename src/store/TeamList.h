#pragma once
// Which of the 192 team slots of a season folder are in use and where they
// play: the fixed slot-to-division table, the city of each slot (file "CITY",
// a slot is in use when its city is not blank) and the names of the 18
// divisions (text file "DIVISION").

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "store/TeamRecords.h"

namespace fb {

constexpr int kTeamSlotCount = 192;
constexpr int kDivisionCount = 18;

// By slot 1..192. A blank city marks an empty slot.
using TeamCityTable = OneBased<std::string, kTeamSlotCount>;
// By division 1..18.
using DivisionNameTable = OneBased<std::string, kDivisionCount>;

// Record t of "CITY": the city of slot t.
struct CityRecord {
  static constexpr int kLength = 15;
  static constexpr int kBytesUsed = 15;
  std::array<std::uint8_t, kLength> stored{};

  std::string City;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, kLength, r.City);
  }
};

// The division of a slot (`TeamSlotDivision`): slots 1..48 form six
// divisions of 8, slots 49..192 twelve divisions of 12. The first six do not
// follow slot order: slots 9..16 play in division 4. 0 outside 1..192.
constexpr int TeamSlotDivision(int slot) {
  constexpr std::array<int, 6> kSmallDivisions = {1, 4, 2, 5, 3, 6};
  if (slot < 1 || slot > kTeamSlotCount) return 0;
  if (slot <= 48) return kSmallDivisions[static_cast<std::size_t>((slot - 1) / 8)];
  return 7 + (slot - 49) / 12;
}

// The conference of a slot, used to tell conference games from others:
// slots 1..72 play in conferences 1 and 2 whatever their divisions; from
// slot 73 on every division of 12 is a conference of its own (3 and up).
// 0 outside 1..192.
constexpr int TeamSlotConference(int slot) {
  constexpr int kSmallDivisionSlots = 8;
  constexpr int kLargeDivisionSlots = 12;
  constexpr int kFirstSingleGroupSlot = 73;
  if (slot < 1 || slot > kTeamSlotCount) return 0;
  if (slot <= 48) return ((slot - 1) / kSmallDivisionSlots) % 2 + 1;
  if (slot < kFirstSingleGroupSlot) return (slot - 49) / kLargeDivisionSlots + 1;
  return 3 + (slot - kFirstSingleGroupSlot) / kLargeDivisionSlots;
}

struct LeagueTeamList {
  OneBased<int, kTeamSlotCount> DivisionOfTeam{};
  TeamCityTable TeamCities;
  // The `TEAMS` record of every slot, empty slots included.
  std::vector<TeamRecord> CompareTeams = std::vector<TeamRecord>(kTeamSlotCount + 1);
  // Always three characters, blank-padded.
  OneBased<std::string, kTeamSlotCount> TeamAbbreviations;
  DivisionNameTable DivisionNames;
  // Filled by the league-wide pass that follows the load.
  int DraftTeamCount = 0;
  double DraftTeamShare = 0;
  // "CITY" ends before a slot that "TEAMS" holds a team in; the load said so
  // and left the file alone. Saving the cities would make those slots empty
  // for good, so the season change does not save them back.
  bool CitiesIncomplete = false;
};

struct TeamListLoadOptions {
  // `GameInProgress` "Y" with `GameType` "E": the load does nothing.
  bool exhibitionGameInProgress = false;
  // The import window is building its team list, or the league model or
  // import-team window is showing: the load stops once the teams are read.
  bool teamsOnly = false;
  // The league-wide pass that every full load ends with (team statistic
  // grids, team misc records, draft-team share, roster and free-agent
  // upgrades). It may end a game in progress and loads and saves whole
  // teams, so the caller supplies it.
  std::function<void(LeagueTeamList&)> leagueWidePass;
};

enum class TeamListLoadResult {
  Skipped,        // an exhibition game is in progress
  TeamsOnly,      // stopped after reading the teams, as asked
  Completed,      // the league-wide pass ran
  FolderMissing,  // the user was asked whether to create the league folder
  Unreadable,     // the folder is there but "CITY" or "TEAMS" could not be read; said so
};

// Rebuilds the division table and reads "CITY" and "TEAMS" of `leagueFolder`
// into `list`, then runs the league-wide pass. A "CITY" file shorter than 50
// records is first completed with blank records up to 192; the cities it
// holds are kept. A "CITY" that ends before a slot "TEAMS" has a team in is
// reported once and left as it is (`CitiesIncomplete`); those slots read as
// empty. When the folder is missing, asks "Missing League Folder!" and
// creates it on Yes. When the folder is there but a file cannot be read, the
// file and the fault are reported through `prompt` and the result is
// `Unreadable`. `list` then holds what was read before the failure.
TeamListLoadResult LoadLeagueTeamList(const std::filesystem::path& leagueFolder, LeagueTeamList& list, Prompt& prompt,
                                      const TeamListLoadOptions& options = {});

// Right-trims every city in place and writes the 192 records of "CITY"; any
// records the file holds after them are kept. A failure is reported through
// `prompt`, leaves the old file whole and returns false.
bool SaveCityList(const std::filesystem::path& leagueFolder, TeamCityTable& cities, Prompt& prompt);

// Replaces "DIVISION" with the 18 names, one quoted name a line. Errors are
// not shown (a read-only folder keeps its old names); the result says
// whether the file was written.
bool SaveDivisionNames(const std::filesystem::path& leagueFolder, const DivisionNameTable& names);

// Reads the division names of "DIVISION", completing a missing or short file
// with the defaults East, Central, West, East, Central, West and twelve blank
// names for the divisions it lacks, and rewrites it with 18 names. Errors are
// not shown; `names` keeps whatever was read, and the result is false.
bool EnsureDivisionNames(const std::filesystem::path& leagueFolder, DivisionNameTable& names);

// The items of a "DIVISION" file: quoted or bare items separated by commas
// or line ends.
std::vector<std::string> ParseDivisionItems(std::string_view text);

}  // namespace fb
