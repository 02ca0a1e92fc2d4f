#pragma once
// Carrying teams' coaching between copies of a league: Export Coaches writes
// one coach file per chosen team, Import Coaches applies coach files to the
// teams whose numbers they carry. A coach file comes from outside, so every
// value that addresses something (the team, a roster slot, a formation
// place, a depth rank) is checked before anything is written, and a file
// that fails is refused whole.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "office/CoachFile.h"
#include "store/GamePlanRecord.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb {

namespace fs = std::filesystem;

// Everything a coach file's readers use lies in records 1 and 3; a file
// ending before the last byte of the lineup block is not a coach file.
inline constexpr std::uintmax_t kCoachFileMinimumLength =
    std::uintmax_t{2} * kCoachFileRecordLength + CoachLineupBlock::kBytesUsed;
inline constexpr std::uintmax_t kCoachFileReadLength = std::uintmax_t{3} * kCoachFileRecordLength;
// Usage targets at or above this, or below 0, leave the player's own value.
inline constexpr int kCoachUsageTargetLimit = 32000;
// The last coach setting (the play-calling style) runs 0..4; a larger value
// becomes the normal style.
inline constexpr int kCoachStyleSetting = 9;
inline constexpr std::uint8_t kCoachStyleMaximum = 4;
inline constexpr std::uint8_t kCoachStyleNormal = 2;
// Depth charts hold 11 minus the rank, so 10 for the first and 0 for none.
inline constexpr std::uint8_t kCoachDepthMaximum = 10;

// The file name team `teamNumber` exports its coach under: its city as a
// bare name and ".COA". Cities that name the same file (letters compared
// without case) would overwrite each other, so every team but the first
// such slot gets its team number added: "Springfield 17.COA". nullopt for a
// city that cannot be a file name.
std::optional<std::string> CoachExportFileName(const TeamCityTable& cities, int teamNumber);

// Loads each team of `teams` (ascending slots) into a side of its own,
// builds its lineups and writes its coach file into `folder`. Stops at the
// first team that cannot be loaded or written, which the prompt has told;
// returns true when every file was written.
bool ExportCoaches(const std::vector<int>& teams, const fs::path& folder, const TeamCityTable& cities,
                   TeamLoadContext& load);

// A coach file read and checked.
struct CoachFileContents {
  int teamNumber = 0;  // 1..192
  TeamGamePlan plan;
  CoachLineupBlock block;
};

struct ParsedCoachFile {
  std::optional<CoachFileContents> contents;
  std::string refusal;  // the message when `contents` is empty
};

// Reads the file's bytes (`fileName` names it in the refusal): refuses a
// file shorter than kCoachFileMinimumLength, a team byte outside 1..192, a
// job slot above 75, a formation place above 11 and a depth rank above 10.
ParsedCoachFile ParseCoachFile(std::span<const std::uint8_t> bytes, std::string_view fileName);

// Applies the lineup block and the coach settings of a coach file to team
// `teamNumber` held in `side`: only slots whose player belongs to the team
// change; the team's special-teams jobs, colours and coach settings follow
// the file.
void ApplyCoachBlock(PlaySide& side, int teamNumber, const CoachLineupBlock& block);

struct CoachImportServices {
  TeamLoadContext& load;
  // The team's cities: a file for an empty slot is refused.
  const TeamCityTable& cities;
  // Asks for the password of a locked team (its city given); nullopt when
  // the user cancels.
  std::function<std::optional<std::string>(std::string_view city)> askPassword;
};

// `ImportCoach`: applies the coach file at `file` to the team it names,
// which is left loaded in `side`, and deletes the file once the team is
// saved. A refused file, a wrong password or a failed save is told through
// the prompt and leaves the league and the file as they were; returns true
// when the team was saved.
bool ImportCoach(const fs::path& file, PlaySide& side, CoachImportServices& services);

// The coach files of `folder` ("*.COA*", letters compared without case),
// sorted by name.
std::vector<fs::path> ListCoachFiles(const fs::path& folder);

}  // namespace fb
