/*
 * Assembles the inputs of a history page in memory and on disk and runs BuildCareerHistory over
 * them. HistoryDesk owns the data root, program state, league, side, prompt, index and options; a
 * test changes those fields, writes an encyclopedia file, and then calls Build, which works from
 * whatever they hold at that moment. The index lives as long as the desk, so repeated builds share
 * what it remembers. Column picks one column out of a finished grid for comparison.
 */
#pragma once
// A player card's history page on a hand-made player and encyclopedia: one
// player in slot 1 of a side, an encyclopedia file in a fresh data root, and
// statistics grids with the statistics page's headings whose "Real" and
// "Replay" rows carry marked texts, so that the current season's row can be
// told from the encyclopedia's.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/playercard/CareerHistory.h"
#include "reports/playercard/EncyclopediaIndex.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace fb::test {

inline constexpr std::string_view kFixtureEncyclopedia = "Fixture Enc";
inline constexpr int kStatFigureWidth = 462;
inline constexpr int kStatTitleWidth = 859;

// The statistics grids' headings, without the wide tab's prefix.
inline std::vector<TextGrid> FixtureStatGrids() {
  // The place in this list is the grid number the tests index by: 0 rushing, 2 passing, 6 kicking,
  // 7 defense. The empty list keeps place 9, so that the games grid stays at 10.
  const std::vector<std::vector<std::string>> headings = {
      {"Rushing", "   Att", " Yds", "  Avg", "10+", "  FD", " Lg", " TD"},
      {"Receiving", " No", " Dp", "   Att", " Rac", " Yds", "  Avg", "25+", "  FD", " Lg", " TD"},
      {"Passing", "   Att", "Cmp", " C%", " Yds", " Avg", " Lg", " Bad", "25+", "  In", "   I%", " TD", "TD%", "  Sk",
       " Rate"},
      {"Kick Ret", " No", " Yds", "  Avg", " Lg", " TD"},
      {"Punt Ret", " No", " FC", " Yds", "  Avg", " Lg", " TD"},
      {"Punting", " No", " Yds", " Lg", " TB", " BK", " 20", " Ret", " Yds", " Net", "Gross"},
      {"Kicking", "XPM", " XPA", " XP%", "FGM", "FGA", " FG%", "Avg/A", "Avg/G", " 40+", " 50+", " Lg", "  Pts", "",
       " KO", " TB", "Start", " Ret"},
      {"Defense", "  Tkl", "  Sk",  " Hur", "   Stf", " Defl",  "  FF", "Miss", "Blitz", "Bz%",
       "",        "  Att", "  Cmp", " C%",  "",       "   Int", " Yds", " Avg", " Lg",   " TD"},
      {"Fumbles", "   F", "Rec", " TD"},
      {},
      {"Games", "   G"},
  };
  // Eleven lists fill fourteen grids, so grids 11 to 13 stay without columns and rows.
  std::vector<TextGrid> grids(14);
  for (std::size_t k = 0; k < headings.size(); ++k) {
    for (std::size_t c = 0; c < headings[k].size(); ++c)
      grids[k].columns.push_back({headings[k][c], c == 0 ? kStatTitleWidth : kStatFigureWidth});
    // A grid without headings gets no rows; row[0] below would write into an empty vector.
    if (headings[k].empty()) continue;
    // Row 0 is "Real" and row 1 "Replay". Tests overwrite these rows by index, so the order
    // matters; a row left alone has blank figures.
    for (const std::string_view label : {"Real", "Replay", "Today"}) {
      std::vector<std::string> row(headings[k].size());
      row[0] = std::string(label);
      grids[k].rows.push_back(row);
      grids[k].rowSlots.push_back(0);
    }
  }
  return grids;
}

inline PlayerBlock CareerPlayer(std::string_view fullName, int year, int age, int team = 3) {
  PlayerBlock block;
  block.player.fullName = std::string(fullName);
  block.player.teamNumber = static_cast<std::uint8_t>(team);
  block.player.age = static_cast<std::uint8_t>(age);
  block.realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
  block.realSeason.games = 16;
  return block;
}

struct HistoryDesk {
  TempFolder root;
  std::unique_ptr<ProgramState> program = std::make_unique<ProgramState>();
  std::unique_ptr<League> league = std::make_unique<League>();
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
  ScriptedPrompt prompt;
  EncyclopediaIndex index;
  std::vector<TextGrid> statGrids = FixtureStatGrids();
  CareerHistoryOptions options;

  explicit HistoryDesk(PlayerBlock shown = CareerPlayer("Smith,John", 1990, 30)) {
    program->DataRootFolder = root.Path();
    // The current encyclopedia counts from 1 while EncName counts from 0, so 1 selects EncName[0].
    program->setup.record.CurrentEncyclopedia = 1;
    program->setup.record.EncName[0] = std::string(kFixtureEncyclopedia);
    league->teams.CompareTeams[3].abbreviation = "FXC";
    side->teamNumber = 3;
    side->players[1] = std::move(shown);
    options.tabWidth = 16000;
  }

  PlayerCardContext Context() { return PlayerCardContext{*program, *league, prompt, *side}; }

  // Replaces the whole file, so a second call leaves just its own blocks. It writes under
  // root.Path() even when a test has pointed DataRootFolder elsewhere.
  void WriteEncyclopedia(const std::vector<PlayerBlock>& blocks, std::string_view name = kFixtureEncyclopedia) {
    ReplaceFileAtomically(root.Path() / std::string(name), EncyclopediaBytes(blocks));
  }

  // The encoder fills two buffers for each block; the file takes the first alone, block after
  // block without a header.
  static std::vector<std::uint8_t> EncyclopediaBytes(const std::vector<PlayerBlock>& blocks) {
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, kPlayerBlockBytes> seven{};
    std::array<std::uint8_t, kPlayerRecordLength> profile{};
    for (const PlayerBlock& block : blocks) {
      EncodePlayerBlock(block, seven, profile);
      bytes.insert(bytes.end(), seven.begin(), seven.end());
    }
    return bytes;
  }

  CareerHistory Build() {
    const PlayerCardContext context = Context();
    return BuildCareerHistory(context, options, statGrids, index);
  }
};

// Uses at(), so a row too short for the column throws and fails the test instead of reading past
// its end.
inline std::vector<std::string> Column(const TextGrid& grid, std::size_t column) {
  std::vector<std::string> cells;
  for (const auto& row : grid.rows) cells.push_back(row.at(column));
  return cells;
}

}  // namespace fb::test
