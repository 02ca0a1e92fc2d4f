#pragma once
// Taking seasons out of the current encyclopedia: one year, the player-seasons
// the last search listed, or everything. Entries are blanked in place and
// keep their positions; only the whole encyclopedia gives its space back.
// Every question and message goes through the prompt; every change of a
// file is made on a copy that replaces the file whole.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaSearch.h"
#include "platform/Prompt.h"
#include "store/ProgramState.h"

namespace fb {

// What the encyclopedia's commands work with: the set-up (the ten names, the
// current one, the record they are saved in), the data root and the prompt.
struct EncyclopediaWork {
  ProgramState& program;
  Prompt& prompt;
};

enum class MaintenanceOutcome {
  Refused,   // a check failed and its message was shown
  Declined,  // the user answered No
  Done,
  Failed,  // a file could not be read or written; said so, the files are whole
};

struct MaintenanceResult {
  MaintenanceOutcome outcome = MaintenanceOutcome::Refused;
  int changed = 0;  // entries blanked or rewritten
  // The seasons list rebuilt by the commands that rebuild it.
  std::optional<SeasonsIncluded> seasons;
};

// The files of the current encyclopedia; none, after telling the user, when
// its name cannot be used as a file name.
std::optional<EncyclopediaFileSet> CurrentFilesOrSay(const EncyclopediaWork& work);

// `DeleteCommand`'s caption for the text of `YearText`: "Delete" while the
// box is empty, else "Delete " with the number the text begins with and "?".
std::string DeleteYearCaption(std::string_view yearText);

// Delete Year from the text of `YearText`. Done: the window hides and the
// encyclopedia window cuts its grid to one empty row and shows `seasons`.
MaintenanceResult DeleteYear(std::string_view yearText, EncyclopediaWork& work);

// Delete Found Records. `gridTab` is the tab whose search filled the grid
// (switching tabs leaves the old rows in it); `rowEntries` the entry number
// behind each result row. Only player-season results are deleted: team-season
// numbers would blank unrelated player-seasons. Done: the grid is cut to its
// header row.
MaintenanceResult DeleteFoundRecords(EncyclopediaTab gridTab, std::span<const int> rowEntries, EncyclopediaWork& work);

// Delete Current Encyclopedia: the player and team files emptied, the career
// file left alone. Done: the grid is cut to one empty row and `seasons`
// shown.
MaintenanceResult DeleteCurrentEncyclopedia(EncyclopediaWork& work);

}  // namespace fb
