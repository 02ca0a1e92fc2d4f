#pragma once
// The team load and save as the season-data tools use them: one side of
// their own, the league's rules and cities, and a folder that may be another
// season's than the open one.

#include <filesystem>

#include "office/LeagueTools.h"
#include "platform/FolderSession.h"
#include "team/TeamLoad.h"

namespace fb {

// A load context on `folder` with the cities of `cities`. Saves into the open
// league are recorded in its change list; saves elsewhere are not.
TeamLoadContext ToolLoadContext(LeagueToolsContext& tools, const std::filesystem::path& folder,
                                const TeamCityTable& cities);

// The team list read as far as its teams, without the league-wide pass:
// the tools read other seasons' lists, and read the open one again after
// writing it.
TeamListLoadOptions TeamsOnlyLoad();

// Stages the 192 cities as the whole new "CITY" of the session's folder, so
// that the city list is written in the same commit as the teams it names.
// Records the file holds after them are kept.
void StageCityList(FolderSession& session, const TeamCityTable& cities);

}  // namespace fb
