#pragma once
// Filling the player database each time its window opens: rosters still in
// the older three-record layout are brought up to date first (the only
// writing the database ever does), then every player of the occupied team
// slots and every unsigned free agent is read as stored, and the league's
// team list is read again.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "history/PlayerDatabase.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

// One historical free agent whose pool ratings are known to be wrong: an
// agent of `seasonYear` whose trimmed "Last,First" begins with `nameStart`
// is shown with these ratings. The pool files are never changed.
struct AgentRatingCorrection {
  int seasonYear = 0;
  std::string_view nameStart;
  std::uint8_t totalDefenseRating = 0;
  std::uint8_t runDefenseRating = 0;
  std::uint8_t passRushRating = 0;
};

// The corrections the program ships with (none at present).
extern const std::span<const AgentRatingCorrection> kAgentRatingCorrections;

struct PlayerDatabaseLoadContext {
  fs::path leagueFolder;
  // Its cities say which slots are occupied; it is read again at the end.
  LeagueTeamList& teams;
  // What the upgrade's team load and save need.
  LeagueRulesRecord& rules;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;
  // For the closing read of the team list.
  TeamListLoadOptions teamListOptions{};
  std::span<const AgentRatingCorrection> agentCorrections = kAgentRatingCorrections;
};

struct PlayerDatabaseLoadResult {
  PlayerDatabase database;
  // An occupied team was found in the older layout, and how many teams the
  // upgrade then loaded and saved.
  bool upgradeNeeded = false;
  int teamsUpgraded = 0;
  // Files that could not be read or teams that could not be upgraded; each
  // was told through the prompt and loading went on without it.
  int failures = 0;
};

// `VIEWDATABASE`'s work without the window. The upgrade loads and saves
// teams on a side of its own, so no play side of the program is touched.
// Entries: team players by team number and roster slot, then the unsigned
// agents in pool order; there is no limit on their number.
PlayerDatabaseLoadResult LoadPlayerDatabase(PlayerDatabaseLoadContext& context);

// The same for the open league of the program: its season folder, rules,
// parks and era table; the team list is read again without the league-wide
// pass (the news page runs that when it next rebuilds).
PlayerDatabaseLoadResult LoadPlayerDatabase(ProgramState& program, League& league, Prompt& prompt);

// Agents counted in an `AGENTS` file of `agentsLength` bytes: the whole part
// of length / 700 + 0.5, so a trailing half block or more counts as one.
int DatabaseAgentCount(std::uintmax_t agentsLength);

}  // namespace fb
