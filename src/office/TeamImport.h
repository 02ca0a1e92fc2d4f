#pragma once
// Copying a whole team from another season folder into an empty slot of the
// open league: its record, its roster with the players' per-player records,
// its coach, game plan, scouting logs and misc record, and its city. The
// other folder is only read; the league takes everything in one transaction.

#include <filesystem>
#include <optional>
#include <vector>

#include "office/SeasonBrowse.h"
#include "office/TeamSlots.h"
#include "platform/Prompt.h"
#include "store/League.h"

namespace fb {

namespace fs = std::filesystem;

// The team list's "Import Team": refuses, with its message, a slot that
// cannot take an imported team.
bool CheckImportTeamSlot(const League& league, int slot, Prompt& prompt);

// The teams of `folder` in slot order; nullopt when its list could not be
// read (told through `prompt`).
std::optional<std::vector<BrowsedTeam>> ImportTeamChoices(const fs::path& folder, Prompt& prompt);

// Copies team `source` (as listed) of `sourceFolder` into the empty slot
// `targetSlot` of the league of `context`, under the city the list shows:
// the team's own players move with it, its other roster slots arrive empty
// (team number 0), and its game plan carries the new slot. The league's team list in memory takes the new team.
// Anything that cannot be read or written is told through the prompt and
// leaves every file as it was; returns false then.
bool ImportTeam(const fs::path& sourceFolder, const BrowsedTeam& source, TeamSlotContext& context, int targetSlot);

}  // namespace fb
