// Walking the league's teams for the team reports: the city order of the
// window's list and the "All Teams" custom report.

#include "reports/league/LeagueReportTeams.h"
#include "reports/teamreports/TeamReportTabs.h"
#include "store/FormationLineups.h"
#include "team/TeamLoad.h"

namespace fb {

// Slots count from 1, and an exchange sort orders them by city. If slots 1 to 3 are Denver,
// Atlanta and Boston, the result is 2, 3, 1.
std::vector<int> TeamSlotsByCity(const TeamCityTable& cities) {
  std::vector<int> slots;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (IsListedTeam(cities, slot)) slots.push_back(slot);
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      if (cities[slots[j]] < cities[slots[i]]) std::swap(slots[i], slots[j]);
  return slots;
}

// Needs a filled side, as LoadTeamForReport leaves it; the result lines are worded afresh from the
// stored games with the given cities.
TeamReportSubject LoadedTeamReport::Subject(const TeamCityTable& cities) const {
  TeamReportSubject subject{*side, teamNumber, side->load.SideGamesPlayed, {}};
  for (const TeamGameEntry& game : games) subject.gameLines.push_back(PlayedGameLine(game.result, cities));
  return subject;
}

std::optional<LoadedTeamReport> LoadTeamForReport(const ProgramState& state, const League& league, Prompt& prompt,
                                                  int slot) {
  ReportTeamLoader loader(state, league, prompt);
  if (!loader.Load(slot)) return std::nullopt;
  LoadedTeamReport loaded;
  // The side goes to the heap because the loader is local and ends with this call.
  loaded.side = std::make_unique<PlaySide>(loader.Side());
  // Lineups are built on the report's own side, before any section reads them.
  BuildGameLineups(*loaded.side, LineupBuildContext{});
  loaded.teamNumber = slot;
  loaded.games = LoadGameScores(state.setup.LeagueFolder, slot);
  return loaded;
}

std::optional<Report> BuildAllTeamsReport(const ProgramState& state, const League& league, Prompt& prompt,
                                          const TeamReportSections& sections, StatsKindCode set) {
  Report all;
  all.setsKind = false;
  for (int slot : TeamSlotsByCity(league.teams.TeamCities)) {
    const std::optional<LoadedTeamReport> loaded = LoadTeamForReport(state, league, prompt, slot);
    // One team that fails to load gives up the whole report; the lines gathered so far are
    // dropped.
    if (!loaded) return std::nullopt;
    Report team = BuildReport(loaded->Subject(league.teams.TeamCities), sections, set);
    // The last team whose report sets a kind decides the kind of the joint report.
    if (team.setsKind) {
      all.kind = team.kind;
      all.setsKind = true;
    }
    for (std::string& line : team.lines) all.lines.push_back(std::move(line));
  }
  return all;
}

}  // namespace fb
