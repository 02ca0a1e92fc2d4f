#pragma once
// Copying one player of a browsed season folder into the first free slot of
// a team of the open league. The browsed folder is only read; the receiving
// team is loaded afresh from its files, takes the copy, and is saved in one
// transaction and loaded again.

#include <string>
#include <vector>

#include "office/SeasonBrowse.h"
#include "store/PlaySide.h"
#include "team/TeamLoad.h"

namespace fb {

// One line of the import window's team list: the season year, a blank, the
// city.
std::string ImportTeamLine(const BrowsedTeam& team);

struct ImportPlayerLine {
  int slot = 0;  // in the browsed team
  std::string text;
};

// The browsed team's players grouped by position: quarterbacks first, then
// backs, receivers, the line, the defence from the ends back, the kickers
// and returners, and last everyone not taken by a group; slot order within
// a group. Each line is the full name padded to 20, a blank, and the three
// positions trimmed and joined by blanks.
std::vector<ImportPlayerLine> ImportPlayerList(const BrowsedRoster& roster);

// The receiving team's slot for an import: the lowest slot not holding a
// player of team `teamNumber`; 0 when the team is full.
int ImportTargetSlot(const PlaySide& side, int teamNumber);

// Makes the copied block a player of `teamNumber` with no duties there: no
// special-teams job, no depth-chart place, no formation slot, no usage
// situations, off the inactive list.
void ClearImportedDuties(PlayerBlock& block, int teamNumber);

enum class ImportOutcome { Imported, TeamFull, Failed };

struct ImportResult {
  ImportOutcome outcome = ImportOutcome::Failed;
  int slot = 0;  // the receiving slot when imported
};

// Loads team `homeTeam` of `load.leagueFolder` into `side`, puts a copy of
// `player` into its target slot and saves the team in one transaction, then
// loads it again; says "<name> has been imported!". A full team gets "This
// team is full!" and nothing changes. A failed load or save is reported
// through `load.prompt`, leaves the files as they were and the side as the
// first load left it.
ImportResult ImportPlayerCopy(const PlayerBlock& player, PlaySide& side, int homeTeam, TeamLoadContext& load);

}  // namespace fb
