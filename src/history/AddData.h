#pragma once
// Adding whole season folders to the current encyclopedia: every player slot
// of every team as a player-season, and every team that has played as a
// team-season. The teams are read into a side and a team list of the
// adding's own, so the open league, its folder and its play sides stay as
// they were; each team is read once for both kinds of data.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaMaintenance.h"
#include "store/LeagueRules.h"

namespace fb {

namespace fs = std::filesystem;

// The sub-folders of `folder` (the seasons folder shown in `Dir1`), every
// one of them, by name. Empty when the folder cannot be listed.
std::vector<std::string> ListSeasonFolders(const fs::path& folder);

// `IncludedList`: "1975 (Player)" for each year from 1920 to 2100 present.
std::vector<std::string> IncludedYearsList(const EncyclopediaYears& years);

struct AddDataChoices {
  fs::path seasonsFolder;            // the folder shown in `Dir1`
  std::vector<std::string> folders;  // the selected entries of `FolderList`, in list order
  bool addPlayerData = true;         // `PlayerDataCheck`
  bool addTeamData = true;           // `TeamDataCheck`
  bool deleteCurrentFirst = false;   // `DeleteCurrentEncyCheck`
};

// Where the adding stands, for a progress dialog: the folder being read
// (1-based) of `folderCount`, and its teams read so far of `teamCount`.
struct AddDataProgress {
  int folder = 0;
  int folderCount = 0;
  int team = 0;
  int teamCount = 0;
};

using AddDataProgressFn = std::function<void(const AddDataProgress&)>;

struct AddDataResult {
  MaintenanceOutcome outcome = MaintenanceOutcome::Refused;
  // The encyclopedia was emptied first: the encyclopedia window's grid is
  // cut to one empty row.
  bool emptied = false;
  int playerSeasonsAdded = 0;
  int teamSeasonsAdded = 0;
  // Folders that could not be read; each was named in a message and left
  // out, the others were added.
  std::vector<std::string> foldersLeftOut;
  // Rebuilt once anything may have changed: the encyclopedia window's
  // seasons list and the Add Data window's `IncludedList`.
  std::optional<SeasonsIncluded> seasons;
  std::vector<std::string> includedYears;
};

// "&Add Data": the checks, the questions, the optional emptying (the set-up
// is saved after it), then player data of every chosen folder followed by
// team data of every chosen folder, and "Encyclopedia Update Complete!".
// `rules` are the open league's; each team load works on a copy. A file
// that cannot be written stops the adding with what was appended so far
// whole and is told through the prompt.
AddDataResult AddDataToEncyclopedia(const AddDataChoices& choices, const LeagueRulesRecord& rules,
                                    EncyclopediaWork& work, const AddDataProgressFn& progress = {});

}  // namespace fb
