#pragma once
// The league-wide work that follows every full load of the team list: the
// team statistic grids of the main window, the general-manager defaults of
// every team's misc record, the share of draft-level teams the computer
// coach scales by, the upgrade of rosters saved before the current ratings
// form, and the conversion of the free-agent pool.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kFreeAgentsFileName = "AGENTS";

// Columns 0..24 of a grid row; 19 and 20 stay empty.
inline constexpr int kTeamGridColumnCount = 25;
inline constexpr int kTeamGridNameColumnTwips = 500;
using TeamGridRow = std::array<std::string, kTeamGridColumnCount>;

// The offence grid holds each team's own figures, the defence grid those of
// its opponents; one row per team in use that has played, in slot order.
struct TeamStatisticGrids {
  std::vector<TeamGridRow> offense;
  std::vector<TeamGridRow> defense;
};

// Won + lost + tied; a sum over 50 is taken as a damaged record and gives 0.
int TeamGamesPlayed(const TeamRecord& team);

// Rebuilds both grids from `list.CompareTeams`. A team with more than 3000
// pass attempts has its pass attempts and times sacked cleared in
// `list.CompareTeams` (memory only) before its plays are counted.
void BuildTeamStatisticGrids(LeagueTeamList& list, TeamStatisticGrids& grids);

// Teams in a full league of the season's era.
int EraLeagueSize(int seasonYear);
// 1 without draft teams, else their percentage of the era's league size,
// held to 25..100.
double DraftTeamShareFor(int draftTeamCount, int seasonYear);

enum class LeagueWideStage { RosterUpgrade, FreeAgents };

struct LeagueWideProgress {
  LeagueWideStage stage = LeagueWideStage::RosterUpgrade;
  int done = 0;
  int total = 0;
};

using LeagueWideProgressFn = std::function<void(const LeagueWideProgress&)>;

struct LeagueWidePassContext {
  fs::path leagueFolder;
  LeagueRulesRecord& rules;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;
  // The league-modelling tool loads teams as they stand: no roster upgrade.
  bool modelLoadInProgress = false;
  // Null when no window shows the grids.
  TeamStatisticGrids* grids = nullptr;
  LeagueWideProgressFn progress{};
};

struct LeagueWidePassResult {
  int teamsUpgraded = 0;
  int agentsConverted = 0;
  // Teams or agents whose files could not be read or written; each was
  // reported and the pass went on with the next.
  int failures = 0;
  // Season year of the team the pass left in play side 1, its scratch side:
  // the last team read, or the last one upgraded. 0 when the list is empty.
  int sideOneSeasonYear = 0;
};

// Runs the whole pass on a list just loaded. Fills `list.DraftTeamCount`
// and `list.DraftTeamShare`.
LeagueWidePassResult RunLeagueWidePass(LeagueTeamList& list, LeagueWidePassContext& context);

// The hook the team list load takes from the program's callers: ends any
// game in progress, brings in the rules of the season being loaded, runs
// the pass and leaves the news page to be refreshed by its caller.
std::function<void(LeagueTeamList&)> MakeLeagueWidePassHook(ProgramState& state, League& league, Prompt& prompt,
                                                            TeamStatisticGrids* grids = nullptr,
                                                            LeagueWideProgressFn progress = {});

}  // namespace fb
