// An encyclopedia's player-season file from outside, as the encyclopedia
// window's search reads it: whatever the file holds, every row has a cell
// for each column, no more seasons are listed than the file holds or the
// limit allows, every row leads back to an entry of the file, the count
// message matches the rows, no figure reads "nan" or "inf", and the folder
// is left as it was.

#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaSearch.h"
#include "history/PlayerSeasonSearch.h"

namespace fb::fuzz::encyclopedia_search {
namespace {

constexpr const char* kName = "encyclopediasearch";

void Check(const EncyclopediaDisplay& shown) {
  const ReportGrid& grid = shown.grid;
  if (grid.widths.size() != grid.headers.size()) Fail(kName, "a column without its width");
  if (grid.RowCount() > kEncyclopediaFoundLimit) Fail(kName, "more rows than the limit");
  if (grid.RowCount() > shown.entryCount) Fail(kName, "more rows than the file holds");
  if (shown.rowEntries.size() != grid.rows.size()) Fail(kName, "a row without its entry");
  for (const int entry : shown.rowEntries)
    if (entry < 1 || entry > shown.entryCount) Fail(kName, "a row leading outside the file");
  if (shown.limitReached ? !grid.rows.empty() : shown.viewPrintEnabled != !grid.rows.empty())
    Fail(kName, "View/Print does not follow the rows");
  for (const auto& row : grid.rows) {
    if (row.size() != grid.headers.size()) Fail(kName, "a row without a cell for every column");
    for (const std::string& cell : row)
      if (cell.find("nan") != std::string::npos || cell.find("inf") != std::string::npos)
        Fail(kName, "a figure that is not a number");
  }
}

void Run(Input input) {
  Scratch folder;
  const EncyclopediaFileSet files = EncyclopediaFilesNamed("Fuzz Enc", folder.Path());
  WriteFileBytes(files.player, input);
  const FolderImage before = TakeImage(folder.Path());

  EncyclopediaFilter narrow;
  narrow.name = "f";
  narrow.rushYards = "0";
  narrow.blocking = "3";
  for (const std::string_view report : kEncyclopediaPlayerReports)
    for (const int statsKind : {1, 2}) {
      EncyclopediaDisplayRequest request;
      request.reportText = std::string(report);
      request.statsKind = statsKind;
      request.files = files;
      Check(DisplayGrid(request));
      request.filter = narrow;
      Check(DisplayGrid(request));
    }
  if (TakeImage(folder.Path()) != before) Fail(kName, "the encyclopedia was changed");
}

PlayerBlock Season(const char* name, int year, int figure) {
  PlayerBlock block;
  block.player.fullName = name;
  block.player.shortName = name;
  block.player.teamNumber = 3;
  block.player.offensePosition = figure % 2 ? "RB" : "";
  block.player.defensePosition = figure % 2 ? "" : "LB";
  block.ratings.currentTeam = "FZC";
  block.ratings.runBlockRating = static_cast<std::uint8_t>(figure % 13);
  block.ratings.runDefenseRating = static_cast<std::uint8_t>(figure % 11);
  for (PlayerStatLine* line : {&block.realSeason, &block.replaySeason}) {
    line->seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
    line->games = 12;
    line->rushingAttempts = static_cast<std::int16_t>(figure);
    line->rushingYards = static_cast<std::int16_t>(4 * figure - 30);
    line->receptions = static_cast<std::uint8_t>(figure / 2);
    line->passAttempts = static_cast<std::int16_t>(figure);
    line->completions = static_cast<std::int16_t>(figure / 2);
    line->passingYards = static_cast<std::int16_t>(9 * figure);
    line->punts = static_cast<std::uint8_t>(figure / 3);
    line->puntingYards = static_cast<std::int16_t>(40 * (figure / 3));
    line->puntReturns = static_cast<std::int16_t>(figure / 4);
    line->kickReturns = static_cast<std::uint8_t>(figure / 5);
    line->fieldGoalsAttempted = 3;
    line->extraPointsAttempted = 2;
    line->interceptions = 1;
    line->tackles = static_cast<std::uint8_t>(figure);
    line->safeties = 1;
  }
  return block;
}

// Seasons across the searched years, one before them, a deleted one, and a
// file cut inside its last block.
std::vector<Bytes> Seeds(const SeedSource&) {
  std::vector<PlayerBlock> blocks = {Season("Fuzz,Fred", 1975, 9), Season("Other,Ollie", 1990, 20),
                                     Season("Fuzz,Fay", 1912, 3), Season("Fast,Flo", 2005, 0)};
  Bytes file;
  for (const PlayerBlock& block : blocks) {
    const auto image = PlayerSeasonImage(block);
    file.insert(file.end(), image.begin(), image.end());
  }
  Bytes deleted = file;
  deleted[2] = 0;
  for (int i = 50; i < 65; ++i) deleted[static_cast<std::size_t>(i)] = ' ';
  return {file, deleted, Bytes(file.begin(), file.begin() + 1750)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::encyclopedia_search
