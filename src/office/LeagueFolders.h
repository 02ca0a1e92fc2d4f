#pragma once
// Whole season folders: a new, empty league in the seasons folder; a copy of
// the current league into a new folder beside it; a backup of the league's
// files into a folder the user chooses. Every file is copied whole, through a
// temporary file renamed into place, so a failure never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prompt.h"
#include "store/LeagueRules.h"
#include "store/ProgramSetup.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kDefaultBlankLeagueName = "NewFolder";

// The longest file a league folder holds is a table of records for every
// team slot, 192 of up to 30,000 bytes (under 6 MB); a file ten times that
// is not a league file, and copying or packing it is refused.
inline constexpr std::uintmax_t kMaxLeagueFileLength = std::uintmax_t{10} * kTeamSlotCount * 30000;
inline constexpr std::string_view kFolderExistsTitle = "Folder already exists!";
inline constexpr std::string_view kBackupCompleteText = "Backup Complete!";

struct BlankLeague {
  fs::path folder;
  LeagueRulesRecord rules;
  DivisionNameTable divisionNames;
};

// Makes the folder `name` (blanks around it dropped) directly inside
// `seasonsFolder` and gives it the default rules, the default division names
// and an empty team list. A name that is not a plain folder name is refused;
// a folder that exists, or that cannot be made, gives path + " already
// exists!". When a file of the new league cannot be written, the reason is
// shown and the new folder is removed again: a league is either whole or not
// there. `rulesContext` supplies what the rules loader reads from the rest of
// the program; its folder is replaced by the new one.
std::optional<BlankLeague> CreateBlankLeague(const fs::path& seasonsFolder, std::string_view name,
                                             LeagueRulesContext rulesContext, Prompt& prompt);

// Stores `folder` as the current league of the set-up and saves the set-up.
// The caller then reloads the set-up, the rules, the division names and the
// team list of the new league, as after any change of league.
bool StoreCurrentLeague(ProgramSetup& setup, const fs::path& folder, Prompt& prompt);

// The name offered for a copy of the league: its folder's own name followed
// by "b", a sibling in the seasons folder.
std::string ProposedCopyName(const fs::path& leagueFolder);

enum class LeagueCopyResult {
  Copied,
  Refused,   // not a plain folder name, or a file of that name is in the way
  Declined,  // the folder holds files and the user kept them
  Failed,    // a file could not be copied; the reason was shown
};

// Copies every file of `leagueFolder` (not its sub-folders) into the folder
// `targetName` of `seasonsFolder`, replacing files of the same name. A target
// that already holds files is overwritten only after the user agrees. When a
// copy fails the reason is shown; a folder made by this copy is removed again,
// while in a folder that was there already the files copied so far stay, each
// whole. The current league does not change.
LeagueCopyResult CopyLeagueFolder(const fs::path& leagueFolder, const fs::path& seasonsFolder,
                                  std::string_view targetName, Prompt& prompt);

// Copies the roster files of the teams in `teamCities`, then the league's
// shared files, into `backupFolder`, first creating empty those shared files
// the league lacks. A file that cannot be copied stops the backup and is
// named in the message; otherwise "Backup Complete!" is shown. The game
// plans, game data, nicknames, playoffs, address book, films and saved games
// are not part of a backup.
bool BackupLeague(const fs::path& leagueFolder, const TeamCityTable& teamCities, const fs::path& backupFolder,
                  Prompt& prompt);

}  // namespace fb
