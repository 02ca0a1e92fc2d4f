#pragma once
// The League Tools' batch tasks over every team of the league: the roster
// tasks (salaries, active status, usage, depth charts, lineups, coaches,
// logos), the draft tasks (every player to the free-agent pool, every team
// deleted) and the default photo names.

#include <string>
#include <string_view>
#include <vector>

#include "office/LeagueTools.h"

namespace fb {

// "League Roster Tools", as checked; they run in this order.
struct RosterTaskChoice {
  bool salaries = false;        // SALARYCheck
  bool allActive = false;       // ACTIVECheck
  bool realUsage = false;       // USAGECheck
  bool clearDepth = false;      // ClearDepthCheck
  bool defaultDepth = false;    // DepthChartsCheck
  bool clearLineups = false;    // ClearLineupsCheck
  bool autofill = false;        // AUTOFILLCheck
  bool defaultCoaches = false;  // DEFAULTCOACHCheck
  bool genericLogos = false;    // AssignGenericTeamLogoCheck
};

// "Perform Selected Tasks": asks, then runs the checked tasks. Returns false
// when the user says no.
bool PerformRosterTasks(LeagueToolsContext& tools, const RosterTaskChoice& choice);

// Each task is one pass over the league; false when a team or the pool
// could not be read or written (told through the prompt). The salaries are
// computed for the free agents too.
bool ResetSalary(LeagueToolsContext& tools);
bool RESETACTIVE(LeagueToolsContext& tools);
bool ResetUsage(LeagueToolsContext& tools);
bool EraseDepthCharts(LeagueToolsContext& tools);
bool ResetDepthCharts(LeagueToolsContext& tools);
bool ResetAllTeamLineups(LeagueToolsContext& tools);
bool ResetAutofill(LeagueToolsContext& tools);
bool RESETCOACHES(LeagueToolsContext& tools);
bool AssignGenericLogos(LeagueToolsContext& tools);

// "League Draft Tools", as checked.
struct DraftTaskChoice {
  bool releasePlayers = false;  // RELEASEPLAYERSCheck
  bool eraseTeams = false;      // EraseTeamsCheck
};

// "Perform Draft Tasks": asks, then releases and deletes as checked. Returns
// false when the user says no.
bool PerformDraftTasks(LeagueToolsContext& tools, const DraftTaskChoice& choice);

// Every player of every team joins the pool, team by team, each team and its
// players' places in the pool written as one. The draft log starts afresh.
bool ReleasePlayers(LeagueToolsContext& tools);

// Deletes every team's roster and the league's per-team files and leaves 192
// blank cities: the rules, the pool and the league's history stay.
bool EraseTeams(LeagueToolsContext& tools);

// "Reset Player Photos - Default Photo Names".
enum class PhotoNaming { LastFirst, FirstLast, CommaLastFirst, CommaFirstLast };

// `FileTypeList`.
std::vector<std::string> PhotoFileTypes();

// The player's photo file name by `naming`, followed by `fileType`, within
// the 30 characters of the field. Characters no file name may hold become
// "_", and a long name is cut before the file type, never through it.
std::string DefaultPhotoName(std::string_view last, std::string_view first, PhotoNaming naming,
                             std::string_view fileType);

// "Reset Player Photos": asks, then names every player's photo by each
// checked naming in turn (the last one decides). `namings` in the window's
// order. Returns false when the user says no.
bool ResetPlayerPhotos(LeagueToolsContext& tools, const std::vector<PhotoNaming>& namings, std::string_view fileType);

}  // namespace fb
