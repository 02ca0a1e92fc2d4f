/*
 * Blanks seasons of the current encyclopedia or empties its files, once the user has agreed at the
 * prompt. The commands check first, find the files through CurrentFilesOrSay, ask their questions,
 * and only then change a file. A result starts out as Refused, so an early return that sets no
 * outcome reports a failed check. A FileError is caught inside the command and comes back as
 * Failed. Deleting by year or by search result works with entry numbers counted from 1; blanking
 * moves no entry, so the numbers stay good throughout.
 */
#include "history/EncyclopediaMaintenance.h"

#include <charconv>
#include <vector>

#include "history/SearchBoxes.h"
#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kFirstDeletableYear = 1876;
constexpr int kLastDeletableYear = 2050;
// The season byte lies in the second 100-byte record of a block, which makes it byte 191 of the
// 700, counted from 0.
constexpr int kEncyclopediaMaintenanceSeasonByteOffset = kPlayerRecordLength + 91;
constexpr std::string_view kInvalidChoice = "Invalid Choice!";

// A box's number as the program writes it back: no leading blank, no
// trailing zeros ("1975", "1975.5").
std::string EncyclopediaMaintenanceNumberText(double value) {
  // to_chars gives the shortest text that reads back as the same double, so 1975.50 comes out as
  // 1975.5; 32 characters are enough for any such text.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

void TellFileFailure(const EncyclopediaWork& work, const FileError& error) {
  work.prompt.Inform(
      "The encyclopedia file " + error.Path().string() + " could not be changed; it is as it was.\n" + error.what(),
      "Encyclopedia");
}

}  // namespace

std::optional<EncyclopediaFileSet> CurrentFilesOrSay(const EncyclopediaWork& work) {
  const ProgramSetupRecord& setup = work.program.setup.record;
  auto files = CurrentEncyclopediaFiles(setup, work.program.DataRootFolder);
  if (!files) {
    // The set-up counts encyclopedias from 1 and EncName from 0, so number 3 reads EncName[2]. A
    // number outside 1..10 gets the message for an empty name instead of an index outside the
    // array.
    const int current = setup.CurrentEncyclopedia;
    const std::string name = current >= 1 && current <= kEncyclopediaCount
                                 ? setup.EncName[static_cast<std::size_t>(current - 1)]
                                 : std::string();
    work.prompt.Inform(Cp1252ToUtf8(UnusableEncyclopediaNameMessage(name)), "Encyclopedia");
  }
  return files;
}

// Reads the text with the same BoxValue as DeleteYear, so the caption shows the number the command
// will act on.
std::string DeleteYearCaption(std::string_view yearText) {
  if (yearText.empty()) return "Delete";
  return "Delete " + EncyclopediaMaintenanceNumberText(BoxValue(yearText)) + "?";
}

MaintenanceResult DeleteYear(std::string_view yearText, EncyclopediaWork& work) {
  MaintenanceResult result;
  // A year with a fraction passes and matches nothing.
  const double year = BoxValue(yearText);
  // Both limits are themselves accepted: 1876 and 2050 pass, 1875 and 2051 are refused before any
  // question is asked.
  if (year < kFirstDeletableYear || year > kLastDeletableYear) {
    work.prompt.Inform("Enter A Valid Year!", kInvalidChoice);
    return result;
  }
  const auto files = CurrentFilesOrSay(work);
  if (!files) return result;

  const std::string first = "Delete all found records for " + EncyclopediaMaintenanceNumberText(year) + "?";
  const std::string second = "Please Confirm. Delete all found records?";
  // The second question is put only after a Yes to the first; a No to either ends here with the
  // files unchanged.
  if (!work.prompt.AskYesNo(first, first, PromptKind::Critical) ||
      !work.prompt.AskYesNo(second, second, PromptKind::Critical)) {
    result.outcome = MaintenanceOutcome::Declined;
    return result;
  }

  try {
    std::vector<int> players;
    ForEachPlayerSeason(files->player, [&](int k, std::span<const std::uint8_t> block) {
      if (kSeasonYearByteBase + block[kEncyclopediaMaintenanceSeasonByteOffset] == year) players.push_back(k);
      return true;
    });
    // With no match the copy is skipped, so a large file is not rewritten for nothing.
    if (!players.empty())
      ChangeThroughCopy(files->player, [&](const fs::path& copy) { BlankPlayerSeasons(copy, players); });

    std::vector<int> teams;
    const auto seasons = ReadTeamSeasons(files->team);
    // The vector counts from 0 and entries from 1: a match at seasons[0] is blanked as team-season
    // 1.
    for (std::size_t k = 0; k < seasons.size(); ++k)
      if (seasons[k].seasonYear == year) teams.push_back(static_cast<int>(k) + 1);
    if (!teams.empty()) ChangeThroughCopy(files->team, [&](const fs::path& copy) { BlankTeamSeasons(copy, teams); });
    result.changed = static_cast<int>(players.size() + teams.size());

    SaveProgramSetup(work.program.setup, work.prompt);
    // Must follow the blanking, since the list is read back from the file and would otherwise
    // still show the deleted year.
    result.seasons = BuildSeasonsIncludedList(files->player);
  } catch (const FileError& error) {
    TellFileFailure(work, error);
    result.outcome = MaintenanceOutcome::Failed;
    return result;
  }

  // This runs also when nothing matched.
  work.prompt.Inform("Year Deleted!", "Year Deleted!");
  result.outcome = MaintenanceOutcome::Done;
  return result;
}

// Blanks the player-seasons behind the result rows. The seasons list is not rebuilt here, so
// result.seasons stays empty and a caller must not expect one.
MaintenanceResult DeleteFoundRecords(EncyclopediaTab gridTab, std::span<const int> rowEntries, EncyclopediaWork& work) {
  MaintenanceResult result;
  if (gridTab != EncyclopediaTab::Players || rowEntries.empty()) {
    work.prompt.Inform("No Records Found!", kInvalidChoice);
    return result;
  }
  const auto files = CurrentFilesOrSay(work);
  if (!files) return result;

  const std::string question = "Delete " + std::to_string(rowEntries.size()) + " Record(s)?";
  if (!work.prompt.AskYesNo(question, "Delete Found Record(s)", PromptKind::Critical)) {
    result.outcome = MaintenanceOutcome::Declined;
    return result;
  }

  try {
    // An entry past the end of the file (the file changed since the search)
    // is not there to blank, and writing it would lengthen the file.
    const int count = PlayerSeasonCount(PlayerFileLength(files->player));
    std::vector<int> entries;
    // The question counted the rows, while changed counts what passes this test: rows 3, 9 and 50
    // against a file of 40 entries ask about 3 records and blank 2.
    for (const int k : rowEntries)
      if (k >= 1 && k <= count) entries.push_back(k);
    ChangeThroughCopy(files->player, [&](const fs::path& copy) { BlankPlayerSeasons(copy, entries); });
    result.changed = static_cast<int>(entries.size());
  } catch (const FileError& error) {
    TellFileFailure(work, error);
    result.outcome = MaintenanceOutcome::Failed;
    return result;
  }
  result.outcome = MaintenanceOutcome::Done;
  return result;
}

// Empties the files without touching the set-up, so the encyclopedia keeps its name and stays the
// current one. No entries are counted, and changed remains 0.
MaintenanceResult DeleteCurrentEncyclopedia(EncyclopediaWork& work) {
  MaintenanceResult result;
  const auto files = CurrentFilesOrSay(work);
  if (!files) return result;

  const std::string name = Cp1252ToUtf8(files->name);
  const std::string first = "Delete the entire encyclopedia: " + name + "?";
  if (!work.prompt.AskYesNo(first, first, PromptKind::Critical) ||
      !work.prompt.AskYesNo("Confirm...Delete the entire encyclopedia: " + name + "?", "Encyclopedia Erased!",
                            PromptKind::Critical)) {
    result.outcome = MaintenanceOutcome::Declined;
    return result;
  }

  try {
    ResizeFile(files->player, 0);
    ResizeFile(files->team, 0);
    // Read from the emptied player file, so the list that comes back holds only "None".
    result.seasons = BuildSeasonsIncludedList(files->player);
  } catch (const FileError& error) {
    TellFileFailure(work, error);
    result.outcome = MaintenanceOutcome::Failed;
    return result;
  }
  result.outcome = MaintenanceOutcome::Done;
  return result;
}

}  // namespace fb
