/*
 * Decides which slots count as teams and loads them one at a time for a report. One side serves
 * every load, so what a caller reads through Side() must be used or copied before the next Load.
 */
#include "reports/league/LeagueReportTeams.h"

#include "platform/TextTrim.h"
#include "team/TeamLoad.h"

namespace fb {

bool IsListedTeam(const TeamCityTable& cities, int slot) { return !TrimRightBlanks(cities[slot]).empty(); }

ReportTeamLoader::ReportTeamLoader(const ProgramState& state, const League& league, Prompt& prompt)
    : state_(state), league_(league), prompt_(prompt), rules_(league.rules), side_(std::make_unique<PlaySide>()) {}

ReportTeamLoader::~ReportTeamLoader() = default;

bool ReportTeamLoader::Load(int slot) {
  TeamLoadContext context{state_.setup.LeagueFolder, rules_, league_.teams.TeamCities, state_.parks,
                          state_.eraTables,          prompt_};
  return LoadTeam(*side_, slot, context);
}

}  // namespace fb
