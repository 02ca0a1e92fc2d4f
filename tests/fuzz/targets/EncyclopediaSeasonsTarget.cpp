// An encyclopedia's player-season file from outside, as the player card's
// history page reads it: whatever the file holds, every grid has a cell for
// each column of each row, no more seasons are listed than the file holds,
// the count under the grids says how many, no figure reads "nan" or "inf",
// and the folder is left as it was.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "reports/playercard/CareerHistory.h"
#include "reports/playercard/EncyclopediaIndex.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb::fuzz::encyclopedia_seasons {
namespace {

// Builds a player card's career history from a fuzzed player-season file and checks the resulting
// grids. Run writes the input under the encyclopedia's name, points a program state at that folder
// and builds the history four times through one shared index. Check tests each result; afterwards
// Run looks at the index's read count, the prompt and the folder, which cover all four builds
// together.
constexpr const char* kName = "encyclopediaseasons";
constexpr std::string_view kEncyclopedia = "Fuzz Enc";
constexpr std::string_view kPlayer = "Fuzz,Fred";

// Fills the real and replay lines with the same figures, so both sources have something to list.
// The figure is cast to a byte for tackles and punts and must stay within 0..255; the seeds go up
// to 200, whose 800 rushing yards need the 16-bit field. A figure of 0 leaves rushes and passes
// without attempts, the case where an average could divide by zero.
PlayerBlock Season(int year, int age, int figure) {
  PlayerBlock block;
  block.player.fullName = std::string(kPlayer);
  block.player.teamNumber = 5;
  block.player.age = static_cast<std::uint8_t>(age);
  block.ratings.currentTeam = "FZC";
  for (PlayerStatLine* line : {&block.realSeason, &block.replaySeason}) {
    line->seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
    line->games = 12;
    line->rushingAttempts = static_cast<std::int16_t>(figure);
    line->rushingYards = static_cast<std::int16_t>(4 * figure);
    line->passAttempts = static_cast<std::int16_t>(figure);
    line->completions = static_cast<std::int16_t>(figure / 2);
    line->tackles = static_cast<std::uint8_t>(figure);
    line->interceptions = 1;
    line->fieldGoalsAttempted = 3;
    line->fieldGoalsAttempted40Plus = 1;
    line->punts = static_cast<std::uint8_t>(figure);
  }
  block.depth.blitzes[kSeasonElement] = 3;
  block.depth.kickoffs[kSeasonElement] = 4;
  block.depth.passesAgainst[kSeasonElement] = 6;
  return block;
}

// Makes 14 grids, of which the first 12 take their column counts from the table. Grids 9 and 11
// have 0 columns and, through the guard on the row loop, no rows either; 12 and 13 stay empty. The
// others get 3 rows with one cell per column.
std::vector<TextGrid> StatGrids() {
  constexpr std::array<int, 12> kColumns = {8, 11, 15, 6, 7, 11, 18, 20, 4, 0, 2, 0};
  std::vector<TextGrid> grids(14);
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    for (int c = 0; c < kColumns[k]; ++c) grids[k].columns.push_back({c == 1 ? " Lg" : "  Att", 400});
    for (int r = 0; r < 3 && kColumns[k] > 0; ++r)
      grids[k].rows.push_back(std::vector<std::string>(static_cast<std::size_t>(kColumns[k]), " 7"));
  }
  return grids;
}

// fileSeasons is an upper limit, not the expected number, since seasons of other players in the
// file need not be listed.
void Check(const CareerHistory& history, int fileSeasons) {
  if (history.seasonsFound < 0 || history.seasonsFound > fileSeasons) Fail(kName, "seasons made up");
  if (history.recordsFound != "Records Found: " + std::to_string(history.seasonsFound))
    Fail(kName, "the count under the grids is not the seasons listed");
  // The 2 extra rows are there even when nothing is found: 0 seasons need 2 rows, 4 seasons need
  // 6.
  for (const int number : kHistoryFigureGrids)
    if (history.grids[static_cast<std::size_t>(number)].rows.size() !=
        static_cast<std::size_t>(history.seasonsFound) + 2)
      Fail(kName, "a grid without every season, the current one and the totals");
  for (const TextGrid& grid : history.grids)
    for (const auto& row : grid.rows) {
      if (row.size() != grid.columns.size()) Fail(kName, "a row without a cell for every column");
      for (const std::string& cell : row)
        if (cell.find("nan") != std::string::npos || cell.find("inf") != std::string::npos)
          Fail(kName, "a figure that is not a number");
    }
}

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kEncyclopedia), input);
  // Taken after the input is written, so the file itself belongs to the state that must not
  // change.
  const FolderImage before = TakeImage(folder.Path());

  // Program, league, side and stat grids are built once and kept between inputs. The scratch
  // folder is new for each input, so the folder paths below must be set again every time.
  static const auto program = std::make_unique<ProgramState>();
  static const auto league = std::make_unique<League>();
  static const auto side = [] {
    auto made = std::make_unique<PlaySide>();
    // The card's own player is 30 in 1990, which the seed seasons are measured against.
    made->players[1] = Season(1990, 30, 9);
    return made;
  }();
  static const std::vector<TextGrid> statGrids = StatGrids();
  program->DataRootFolder = folder.Path();
  program->setup.record.CurrentEncyclopedia = 1;
  program->setup.record.EncName[0] = std::string(kEncyclopedia);
  ScriptedPrompt prompt;
  const PlayerCardContext context{*program, *league, prompt, *side};
  // Local to the run, so nothing indexed from an earlier input carries over, yet shared by the
  // four builds for the read count below to mean something.
  EncyclopediaIndex index;
  for (const StatsKindCode source : {StatsKindCode::RealSeason, StatsKindCode::ReplaySeason})
    for (const bool previous : {false, true}) {
      CareerHistoryOptions options;
      options.source = source;
      options.previousSeasonsOnly = previous;
      options.tabWidth = 15000;
      // The limit comes from the input's length alone, whatever the bytes say.
      Check(BuildCareerHistory(context, options, statGrids, index), EncyclopediaSeasonCount(input.size()));
    }
  if (index.Reads() > 1) Fail(kName, "an unchanged file was indexed again");
  if (!prompt.History().empty()) Fail(kName, "a readable file was reported");
  if (TakeImage(folder.Path()) != before) Fail(kName, "the encyclopedia was changed");
}

// Seasons of the player before, at and after his own, a namesake of another
// age, a deleted season and one of another player.
std::vector<Bytes> Seeds(const SeedSource&) {
  // Year minus age gives 1960 for the player's own seasons, as 1985 - 25 and 1993 - 33 do. The
  // 1988 season at 22 gives 1966 and the 1912 one at 20 gives 1892, so only the age tells them
  // from his.
  std::vector<PlayerBlock> blocks = {Season(1985, 25, 40), Season(1988, 22, 3), Season(1990, 30, 8),
                                     Season(1993, 33, 0),  Season(1912, 20, 5), Season(1987, 27, 200)};
  // This season and the next would fit the player by year and age; each differs in a single field,
  // team number 0 here and another name below.
  blocks.push_back(Season(1986, 26, 7));
  blocks.back().player.teamNumber = 0;
  blocks.push_back(Season(1986, 26, 7));
  blocks.back().player.fullName = "Other,Ollie";
  Bytes file;
  std::array<std::uint8_t, kPlayerBlockBytes> seven{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  for (const PlayerBlock& block : blocks) {
    // The encoder fills two buffers, but only the first goes into the file; the profile is
    // dropped.
    EncodePlayerBlock(block, seven, profile);
    file.insert(file.end(), seven.begin(), seven.end());
  }
  return {file, Bytes(file.begin(), file.begin() + 1050)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::encyclopedia_seasons
