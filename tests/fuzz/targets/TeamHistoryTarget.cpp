// An encyclopedia's team-season file from outside, as the roster screen's
// history grid reads it: whatever the file holds, every view has a cell for
// each column of each row, lists only seasons from 1918 to 2100 with games
// played, numbers them in file order, and leaves the folder as it was.

#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "rosterscreen/TeamHistoryGrid.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb::fuzz::team_history {
namespace {

constexpr const char* kName = "teamhistory";
constexpr std::string_view kEncyclopedia = "Fuzz Seasons";

// The team the seeds' seasons belong to, by name or by an abbreviation.
void DressSide(PlaySide& side) {
  side.team.city = "Fuzz City";
  side.team.abbreviation = "FZC";
  side.misc.alternativeAbbreviations = {"FZZ", "", "OLD"};
}

void Check(const TextGrid& grid, std::size_t fileBytes) {
  if (grid.rows.size() != grid.rowSlots.size()) Fail(kName, "rows without their slot");
  if (grid.rows.size() > static_cast<std::size_t>(kMostHistorySeasons)) Fail(kName, "too many seasons");
  if (grid.rows.size() * TeamRecord::kLength > fileBytes + TeamRecord::kLength) Fail(kName, "seasons made up");
  for (std::size_t k = 0; k < grid.rows.size(); ++k) {
    const auto& row = grid.rows[k];
    if (row.size() != grid.columns.size()) Fail(kName, "a row without a cell for every column");
    if (row[0] != std::to_string(k + 1)) Fail(kName, "seasons out of file order");
    const int year = std::stoi(row[1]);
    if (year < 1918 || year > 2100) Fail(kName, "a season outside the years listed");
    for (const std::string& cell : row)
      if (cell.find("nan") != std::string::npos || cell.find("inf") != std::string::npos)
        Fail(kName, "a figure that is not a number");
  }
}

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / (std::string(kEncyclopedia) + "-Team"), input);
  const FolderImage before = TakeImage(folder.Path());

  static const auto program = std::make_unique<ProgramState>();
  static const auto league = std::make_unique<League>();
  static const auto side = [] {
    auto made = std::make_unique<PlaySide>();
    DressSide(*made);
    return made;
  }();
  program->DataRootFolder = folder.Path();
  program->setup.record.CurrentEncyclopedia = 1;
  program->setup.record.EncName[0] = std::string(kEncyclopedia);
  ScriptedPrompt prompt;
  const RosterContext context{*program, *league, prompt, *side, 1, nullptr, {}};
  for (int view = 0; view < static_cast<int>(kHistoryViews.size()); ++view)
    Check(BuildTeamHistoryGrid(context, view), input.size());
  if (!prompt.History().empty()) Fail(kName, "a readable file was reported");
  if (TakeImage(folder.Path()) != before) Fail(kName, "the team-season file was changed");
}

// Seasons of the team under its name and its abbreviations, one of another
// team, one without games and one of a year out of range, with figures
// in every total.
std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes file;
  const auto add = [&](std::string_view name, std::string_view abbreviation, int year, int won) {
    TeamRecord r;
    r.city = std::string(name);
    r.abbreviation = std::string(abbreviation);
    r.seasonYear = static_cast<std::int16_t>(year);
    r.won = static_cast<std::uint8_t>(won);
    r.lost = 5;
    r.tied = 1;
    for (std::size_t k = 0; k < r.seasonTotals.size(); ++k)
      r.seasonTotals[k] = static_cast<std::int16_t>(7 * k + year % 13);
    const auto bytes = EncodeRecord(r);
    file.insert(file.end(), bytes.begin(), bytes.end());
  };
  add("Fuzz City", "FZC", 1960, 9);
  add("Elsewhere", "OLD", 1931, 4);
  add("Other Town", "OTT", 1975, 10);
  add("Fuzz City", "FZC", 1917, 8);
  add("Fuzz City", "", 2001, 0);
  return {file};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::team_history
