#pragma once
// The league data export: the players of one team, or of every team, then
// every free agent in the pool, one comma-separated line each with his
// identity, ratings, usage settings and a full set of statistics, written as
// a text file in the league folder for spreadsheets.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"

namespace fb {

// `CurrentTeamNumber` of the export window: nothing chosen yet, or the whole
// league; any other value is a team slot.
inline constexpr int kNoExportTeam = 0;
inline constexpr int kCompleteLeagueExport = 999;

inline constexpr std::string_view kCompleteLeagueEntry = "Complete League";

// `Zlist`: which statistics set the statistics columns come from. The line
// play columns are the replay season's in both.
enum class ExportStatistics { Real, Replay };

inline constexpr int kLeagueExportColumns = 96;
// A free agent's line stops before the long snapper, holder and
// special-teams columns.
inline constexpr int kFreeAgentExportColumns = 93;

// The header line's column titles, in order.
std::vector<std::string> LeagueExportHeader();

// A number as the export has always written it: a blank or a minus sign, the
// digits, and a trailing blank.
std::string ExportNumber(long value);
// A rating as digits, "10+" above 10.
std::string ExportRating(int rating);

// One player's columns. `team` is the first column ("FA" for an agent); an
// agent gets kFreeAgentExportColumns, a team's player all of them.
std::vector<std::string> PlayerExportColumns(const PlayerBlock& player, std::string_view team,
                                             ExportStatistics statistics, bool freeAgent);

struct LeagueExportContext {
  std::filesystem::path leagueFolder;
  LeagueRulesRecord& rules;
  const TeamCityTable& teamCities;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;
};

struct LeagueExportRequest {
  int team = kNoExportTeam;  // a slot, or kCompleteLeagueExport
  std::string fileName;      // as typed; ".txt" is added
  ExportStatistics statistics = ExportStatistics::Real;
};

// Writes the file and says where it is. A missing choice, a typed name that
// is not a bare file name, a team that cannot be loaded or a file that cannot
// be written is told through the prompt and leaves no file behind; returns
// false then.
bool ExportLeagueData(LeagueExportContext& context, const LeagueExportRequest& request);

}  // namespace fb
