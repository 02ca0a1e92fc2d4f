/*
 * Switches between the ten encyclopedias, saves their names, and corrects a player name or team
 * abbreviation throughout the current one. A change of name is checked and saved in the set-up
 * first, and only then are the files copied to the new name. The two corrections share one path:
 * the boxes are checked, the user confirms, SeasonsWhere collects the numbers of the matching
 * seasons, and Rewrite puts the new text into the same field of each. The BlockField constants
 * serve both the search and the write, so the bytes compared are the bytes replaced.
 */
#include "history/EncyclopediaNames.h"

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::size_t kEncyclopediaNameWidth = 25;
// A name that sorts below this is taken as no name at all.
constexpr std::string_view kLowestName = "3";
// A file this short holds nothing worth carrying to a new name.
constexpr std::uintmax_t kLongestEmptyFile = 10;

// Where the corrected fields lie: record of the block (0-based), offset
// inside it, width.
struct BlockField {
  int record;
  int offset;
  int width;
};
// The full name takes bytes 10 to 29 of the block. The abbreviation below is in the sixth record,
// 5 * 100 + 40, so bytes 540 to 542.
constexpr BlockField kFullName{0, 10, 20};
constexpr BlockField kAbbreviation{5, 40, 3};

// Returns a view into the block, not a copy, so it must be used before the visit that supplied the
// block ends. Padding blanks are still in it.
std::string_view FieldText(std::span<const std::uint8_t> block, BlockField field) {
  const auto* start = block.data() + field.record * kPlayerRecordLength + field.offset;
  return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(field.width)};
}

// Numbers of the seasons, from 1, whose trimmed field equals `text` byte for byte. The callers
// choose `count`, because the reader also hands out a partial last block that their counting rule
// may leave out.
std::vector<int> SeasonsWhere(const fs::path& playerFile, int count, BlockField field, std::string_view text) {
  std::vector<int> found;
  ForEachPlayerSeason(playerFile, [&](int k, std::span<const std::uint8_t> block) {
    if (k > count) return false;
    if (TrimBlanks(FieldText(block, field)) == text) found.push_back(k);
    return true;
  });
  return found;
}

// Writes `text`, cut or padded with blanks to the field's width, into the
// field of each listed season, on a copy that then replaces the file. Only
// the field is written: a match lies wholly inside the file, so the file
// keeps its length even when its last block is partial.
void RewriteField(const fs::path& playerFile, const std::vector<int>& seasons, BlockField field,
                  std::string_view text) {
  std::string value(text.substr(0, static_cast<std::size_t>(field.width)));
  // The padding wipes out the tail of a longer old text: "Last,First" has 10 characters and is
  // followed by 10 blanks in the 20-byte name field.
  value.resize(static_cast<std::size_t>(field.width), ' ');
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
  // All the seasons are written to one copy, so the file ends up with every correction or with
  // none.
  ChangeThroughCopy(playerFile, [&](const fs::path& copy) {
    for (const int k : seasons) {
      // Entries count from 1, so season 3 starts at byte 1400 and its abbreviation at 1400 + 540 =
      // 1940.
      const auto offset = static_cast<std::uintmax_t>(k - 1) * kPlayerBlockBytes +
                          static_cast<std::uintmax_t>(field.record * kPlayerRecordLength + field.offset);
      WriteAtCuttingBack(copy, offset, bytes);
    }
  });
}

// "Modification Complete!", or the file that could not be changed.
MaintenanceResult Rewrite(EncyclopediaWork& work, const std::vector<int>& seasons, BlockField field,
                          std::string_view text, const fs::path& playerFile) {
  MaintenanceResult result;
  try {
    // No match leaves the file alone and is still reported as complete, with changed at 0.
    if (!seasons.empty()) RewriteField(playerFile, seasons, field, text);
  } catch (const FileError& error) {
    work.prompt.Inform(
        "The encyclopedia file " + error.Path().string() + " could not be changed; it is as it was.\n" + error.what(),
        "Encyclopedia");
    result.outcome = MaintenanceOutcome::Failed;
    return result;
  }
  work.prompt.Inform("Modification Complete!", "Modification Complete!");
  result.outcome = MaintenanceOutcome::Done;
  result.changed = static_cast<int>(seasons.size());
  return result;
}

MaintenanceResult Refuse(EncyclopediaWork& work, std::string_view message) {
  work.prompt.Inform(message, message);
  // An empty result carries the default outcome, Refused.
  return {};
}

// Carries the files of the encyclopedia `oldName` to `newName`, which they
// take in capitals. Only files that hold something are copied.
void CopyEncyclopediaFiles(const std::string& oldName, const std::string& newName, EncyclopediaWork& work) {
  const auto oldBare = EncyclopediaBareName(oldName);
  // An old name that cannot be a file name, such as a blank one, has no files to carry over, so
  // this is no error.
  if (!oldBare) return;
  const fs::path& root = work.program.DataRootFolder;
  const EncyclopediaFileSet from = EncyclopediaFilesNamed(*oldBare, root);
  const EncyclopediaFileSet to = EncyclopediaFilesNamed(UpperAscii(newName), root);
  const std::array<std::pair<const fs::path*, const fs::path*>, 3> pairs = {
      {{&from.player, &to.player}, {&from.team, &to.team}, {&from.career, &to.career}}};
  for (const auto& [source, target] : pairs) {
    // The try is inside the loop so that a file that fails is reported and the remaining ones are
    // still copied.
    try {
      // A file of 10 bytes is passed over and one of 11 is copied; a file already standing under
      // the new name is replaced only in the second case.
      if (FileLength(*source) > kLongestEmptyFile) CopyFileAtomically(*source, *target);
    } catch (const FileError& error) {
      work.prompt.Inform("The encyclopedia file " + source->string() + " could not be copied to " + target->string() +
                             ".\n" + error.what(),
                         "Edit Encyclopedia Names");
    }
  }
}

}  // namespace

SeasonsIncluded ChooseEncyclopedia(int position, EncyclopediaWork& work) {
  // A position outside 0..9 changes and saves nothing, but the list of the encyclopedia that is
  // already current is still returned.
  if (position >= 0 && position < kEncyclopediaCount) {
    work.program.setup.record.CurrentEncyclopedia = static_cast<std::uint8_t>(position + 1);
    SaveProgramSetup(work.program.setup, work.prompt);
  }
  SeasonsIncluded none;
  none.entries = {"None"};
  const auto files = CurrentFilesOrSay(work);
  if (!files) return none;
  try {
    return BuildSeasonsIncludedList(files->player);
  } catch (const FileError& error) {
    work.prompt.Inform("The encyclopedia file " + error.Path().string() + " could not be read.\n" + error.what(),
                       "Encyclopedia");
    return none;
  }
}

EncyclopediaNameList TrimmedEncyclopediaNames(const ProgramSetupRecord& setup) {
  EncyclopediaNameList names;
  for (std::size_t n = 0; n < names.size(); ++n) names[n] = std::string(TrimBlanks(setup.EncName[n]));
  return names;
}

// `oldNames` must be the trimmed names as they stood before the edit: they decide which names need
// checking and which files are copied, and from where.
bool SaveEncyclopediaNames(const EncyclopediaNameList& oldNames, const EncyclopediaNameList& boxes,
                           EncyclopediaWork& work) {
  auto& stored = work.program.setup.record.EncName;
  // Every name is checked before any is taken.
  auto names = stored;
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string box(TrimBlanks(boxes[n]));
    // This compares text, not numbers: "1978 Replay" sorts below "3" and leaves the stored name as
    // it is, while "3" itself and "49 League" are taken.
    if (box < kLowestName) continue;
    // Trimmed again because the cut at 25 characters can fall just after a blank.
    const std::string name(TrimBlanks(box.substr(0, kEncyclopediaNameWidth)));
    // A name left as it was is not checked, so an old unusable name does not keep the user from
    // saving the others.
    if (name != oldNames[n] && !EncyclopediaBareName(name)) {
      work.prompt.Inform(Cp1252ToUtf8(UnusableEncyclopediaNameMessage(name)), "Edit Encyclopedia Names");
      return false;
    }
    names[n] = name;
  }

  const auto before = stored;
  stored = names;
  if (!SaveProgramSetup(work.program.setup, work.prompt)) {
    // Puts the old names back in memory, so that the program does not go on with names the saved
    // set-up lacks.
    stored = before;
    return false;
  }

  for (std::size_t n = 0; n < names.size(); ++n) {
    // A name whose box was passed over still has its stored blanks, which would make it look
    // changed beside the trimmed old name.
    const std::string now(TrimBlanks(names[n]));
    // Files are found without regard to letter case, so a change from "League" to "LEAGUE" needs
    // no copy.
    if (UpperAscii(now) != UpperAscii(oldNames[n])) CopyEncyclopediaFiles(oldNames[n], now, work);
  }
  return true;
}

std::vector<int> PlayerSeasonsNamed(const fs::path& playerFile, std::string_view fullName) {
  return SeasonsWhere(playerFile, PlayerSeasonCount(PlayerFileLength(playerFile)), kFullName, fullName);
}

// The rounding matters only for a partial last block: a file of 1,500 bytes counts 2 seasons here
// (2.14 + 0.5) but 3 in the search by name (2.14 + 0.9).
std::vector<int> PlayerSeasonsLettered(const fs::path& playerFile, std::string_view abbreviation) {
  return SeasonsWhere(playerFile, PlayerSeasonCountRoundingHalf(PlayerFileLength(playerFile)), kAbbreviation,
                      abbreviation);
}

MaintenanceResult RenameEncyclopediaPlayer(const PlayerRenameBoxes& boxes, EncyclopediaWork& work) {
  const std::string first(TrimBlanks(boxes.currentFirst));
  const std::string last(TrimBlanks(boxes.currentLast));
  const std::string newFirst(TrimBlanks(boxes.newFirst));
  const std::string newLast(TrimBlanks(boxes.newLast));
  // The boxes are tested in this order and the first empty one ends the command, so a single
  // message is shown at a time.
  if (first.empty()) return Refuse(work, "You Must Specify A First Name!");
  if (last.empty()) return Refuse(work, "You Must Specify A Last Name!");
  if (newFirst.empty()) return Refuse(work, "You Must Specify A New First Name!");
  if (newLast.empty()) return Refuse(work, "You Must Specify A New Last Name!");
  const auto files = CurrentFilesOrSay(work);
  if (!files) return {};

  const std::string question = Cp1252ToUtf8("Confirm: Change All Players With '" + first + " " + last + "' to '" +
                                            newFirst + " " + newLast + "'");
  if (!work.prompt.AskYesNo(question, question, PromptKind::Critical))
    return {MaintenanceOutcome::Declined, 0, std::nullopt};

  std::vector<int> seasons;
  try {
    // The records hold the last name first with a comma and no blank, unlike the question above.
    // The field has 20 bytes, so a longer text finds nothing.
    seasons = PlayerSeasonsNamed(files->player, last + "," + first);
  } catch (const FileError& error) {
    work.prompt.Inform("The encyclopedia file " + error.Path().string() + " could not be read.\n" + error.what(),
                       "Encyclopedia");
    return {MaintenanceOutcome::Failed, 0, std::nullopt};
  }
  // The new name is put together in the same "Last,First" form, so a later search can find it;
  // past 20 characters it is cut.
  return Rewrite(work, seasons, kFullName, newLast + "," + newFirst, files->player);
}

MaintenanceResult ReletterEncyclopediaAbbreviation(std::string_view oldText, std::string_view newText,
                                                   EncyclopediaWork& work) {
  // An empty new abbreviation would leave the players without one.
  const std::string oldAbbreviation(TrimBlanks(oldText));
  // The trimmed form serves the check and the question only.
  const std::string newTrimmed(TrimBlanks(newText));
  if (oldAbbreviation.empty() || newTrimmed.empty()) return Refuse(work, "You Must Specify A New Abbreviation!");
  const auto files = CurrentFilesOrSay(work);
  if (!files) return {};

  if (!work.prompt.AskYesNo(
          Cp1252ToUtf8("Confirm: Change All Players With '" + oldAbbreviation + "' to '" + newTrimmed + "?"),
          "Please Confirm!", PromptKind::Critical))
    return {MaintenanceOutcome::Declined, 0, std::nullopt};

  // The new abbreviation goes in as typed.
  std::vector<int> seasons;
  try {
    seasons = PlayerSeasonsLettered(files->player, oldAbbreviation);
  } catch (const FileError& error) {
    work.prompt.Inform("The encyclopedia file " + error.Path().string() + " could not be read.\n" + error.what(),
                       "Encyclopedia");
    return {MaintenanceOutcome::Failed, 0, std::nullopt};
  }
  // RewriteField cuts the text to the three bytes of the field, so "CHIC" is stored as "CHI".
  return Rewrite(work, seasons, kAbbreviation, newText, files->player);
}

}  // namespace fb
