/*
 * Gives the season-data tools their team access: a load context for a chosen season folder, a
 * short team-list read, and the city list staged whole in a folder session.
 */
#include "tools/ToolTeams.h"

#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"

namespace fb {

TeamLoadContext ToolLoadContext(LeagueToolsContext& tools, const std::filesystem::path& folder,
                                const TeamCityTable& cities) {
  TeamLoadContext load{folder, tools.league.rules, cities, tools.program.parks, tools.program.eraTables, tools.prompt};
  load.lineupBuildSuspended = true;
  if (folder == tools.program.setup.LeagueFolder) load.changes = &tools.league.changes;
  // A share of zero or below is replaced by 100, so the factor handed on is above zero.
  load.draftLeagueSizeFactor = tools.league.teams.DraftTeamShare > 0 ? tools.league.teams.DraftTeamShare : 100.0;
  return load;
}

TeamListLoadOptions TeamsOnlyLoad() {
  TeamListLoadOptions options;
  options.teamsOnly = true;
  return options;
}

void StageCityList(FolderSession& session, const TeamCityTable& cities) {
  constexpr std::uintmax_t kMostCityBytes = std::uintmax_t{1} << 20;
  std::vector<std::uint8_t> bytes = session.ReadWhole("CITY", kMostCityBytes).value_or(std::vector<std::uint8_t>{});
  const std::size_t length = static_cast<std::size_t>(kTeamSlotCount) * CityRecord::kLength;
  // A missing or short file is filled up with blanks; a longer one keeps its tail, because the
  // loop overwrites the slots' own bytes and no others.
  if (bytes.size() < length) bytes.resize(length, ' ');
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    CityRecord record;
    record.stored.fill(' ');
    record.City = std::string(TrimRightBlanks(cities[slot]));
    const auto encoded = EncodeRecord(record);
    std::copy(encoded.begin(), encoded.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(slot - 1) * CityRecord::kLength);
  }
  session.ReplaceWhole("CITY", bytes);
}

}  // namespace fb
