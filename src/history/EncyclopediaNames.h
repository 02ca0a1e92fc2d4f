#pragma once
// Which of the ten encyclopedias is current, what the ten are called, and the
// two corrections made throughout the current one: a player's name and a
// team abbreviation, in every player-season that carries them. Texts are in
// the records' single-byte form; the prompt is given UTF-8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaMaintenance.h"

namespace fb {

namespace fs = std::filesystem;

using EncyclopediaNameList = std::array<std::string, kEncyclopediaCount>;

// `EncyclopediaList` click: the entry at `position` (0..9) becomes current,
// the set-up is saved, and the new current encyclopedia's seasons list is
// returned (a name that cannot be used is told and lists "None").
SeasonsIncluded ChooseEncyclopedia(int position, EncyclopediaWork& work);

// The ten names without their blanks, as the names window shows them and
// remembers them when it is activated.
EncyclopediaNameList TrimmedEncyclopediaNames(const ProgramSetupRecord& setup);

// The names window's "Save": a box whose trimmed text sorts at or after "3"
// becomes the name (cut to 25 characters); an empty box, or one that begins
// below "3", keeps the name. The set-up is saved, then each encyclopedia
// whose name changed other than in letter case has its files copied to the
// new name, the old files staying where they are. A new name that cannot be
// a file name is told and nothing changes; returns false then, and the
// window stays open. A copy that fails is told; the names stay saved.
bool SaveEncyclopediaNames(const EncyclopediaNameList& oldNames, const EncyclopediaNameList& boxes,
                           EncyclopediaWork& work);

// The player-seasons whose full name, without its blanks, is exactly
// `fullName` ("Last,First", letter case counting).
std::vector<int> PlayerSeasonsNamed(const fs::path& playerFile, std::string_view fullName);

// The player-seasons whose team abbreviation, without its blanks, is
// exactly `abbreviation`. Counted as the abbreviation editor always has:
// whole part of length / 700 + 0.5.
std::vector<int> PlayerSeasonsLettered(const fs::path& playerFile, std::string_view abbreviation);

struct PlayerRenameBoxes {
  std::string currentFirst;  // `FirstNameText`(0)
  std::string currentLast;   // `LastNameText`(0)
  std::string newFirst;      // `FirstNameText`(1)
  std::string newLast;       // `LastNameText`(1)
};

// "Make Changes" of the player names window.
MaintenanceResult RenameEncyclopediaPlayer(const PlayerRenameBoxes& boxes, EncyclopediaWork& work);

// "Make Changes" of the abbreviations window, from `OldText` and `NewText`.
MaintenanceResult ReletterEncyclopediaAbbreviation(std::string_view oldText, std::string_view newText,
                                                   EncyclopediaWork& work);

}  // namespace fb
