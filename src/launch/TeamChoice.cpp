/*
 * Prepares what the team choice shows of a side: the folders to pick from, a text panel and a logo
 * file. The folder list and the panel only read their inputs, while the logo search may give the
 * side another logo name before it looks a second time.
 */
#include "launch/TeamChoice.h"

#include <algorithm>
#include <system_error>

#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "reports/output/ReportWindowModel.h"
#include "store/FormationLineups.h"
#include "team/FieldPictures.h"

namespace fb {

namespace {

constexpr std::size_t kDefenseColumn = 30;
constexpr std::size_t kPositionWidth = 4;

// Slots count from 1. A lineup place whose slot lies outside 1 to kMaxPlayerSlot gives an empty
// name, so its panel line shows the position alone.
std::string PlayerName(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return {};
  return std::string(TrimBlanks(side.firstNames[slot])) + " " + std::string(TrimBlanks(side.lastNames[slot]));
}

// Fills up but never cuts: an offense entry longer than 30 characters pushes the defense entry of
// its line to the right.
std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

std::vector<fs::path> SeasonFolderChoices(const fs::path& seasonsRoot, const fs::path& leagueFolder) {
  std::vector<fs::path> folders;
  std::error_code ec;
  // A root that can't be read ends the loop through the error code instead of throwing, and the
  // league folder may still be added below.
  for (fs::directory_iterator it(seasonsRoot, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError)) continue;
    if (IsSafeBareName(it->path().filename().string())) folders.push_back(it->path());
  }
  std::sort(folders.begin(), folders.end());
  // Added after the sort, so a league folder from elsewhere comes first whatever its name.
  if (!leagueFolder.empty() && std::find(folders.begin(), folders.end(), leagueFolder) == folders.end())
    folders.insert(folders.begin(), leagueFolder);
  return folders;
}

std::string TeamChoicePanelText(const PlaySide& side) {
  std::string text = "\n\n" + Padded("     Offense", kDefenseColumn) + "    Defense\n";
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const std::string offense = Padded(kFormationTables.offenseSlotPositions[1][s], kPositionWidth) + " " +
                                PlayerName(side, side.offenseLineups[1][slot]);
    const std::string defense = Padded(kFormationTables.defenseSlotPositions[1][s], kPositionWidth) + " " +
                                PlayerName(side, side.defenseLineups[1][slot]);
    text += Padded(offense, kDefenseColumn) + defense + "\n";
  }
  return text;
}

std::optional<fs::path> TeamChoiceLogo(PlaySide& side, GameTypeCode type, bool fromLeagueFolder,
                                       const fs::path& logoFolder, const ParkTable& parks) {
  // A logo named by a team of another season may not be in this league's
  // logo folder.
  if (type == GameTypeCode::Exhibition && !fromLeagueFolder) return std::nullopt;
  // A logo that passes here leaves the side untouched.
  if (auto logo = TestedLogoFile(logoFolder, side.misc.logoFileName)) return logo;
  if (TrimBlanks(side.misc.logoFileName) == "None.jpg") return std::nullopt;
  bool genericLogoPending = true;
  AssignFieldPictures(side, parks, genericLogoPending);
  // The name is read from the side again because the step above may have replaced it.
  return TestedLogoFile(logoFolder, side.misc.logoFileName);
}

}  // namespace fb
