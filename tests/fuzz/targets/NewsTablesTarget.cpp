// "TEAMS", "TEAMMISC" and a roster file from outside, as the news page's
// rebuild reads them: the rebuild finishes, every grid cell is a number or
// empty, every player row names an entry of its own team, a team left out is
// listed, and the folder is left exactly as it was.
//
// The input's first byte picks the damaged file; the rest is its content.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "mainscreen/NewsTables.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"

namespace fb::fuzz::news_tables {
namespace {

constexpr const char* kName = "newstables";
// The order gives the first byte its meaning: Seeds writes the index and Run takes it modulo 6, so
// 8 picks "FB3.1". Reordering would point stored inputs at other files.
constexpr std::array<std::string_view, 6> kFiles = {"TEAMS", "TEAMMISC", "FB3.1", "FB3.2", "FB3.3", "FB3.4"};

struct Context {
  LeagueTeamList list;
  EraTables era;
  LeagueRulesRecord rules;
};

// Built once from the undamaged seed league and shared by all inputs, so the team list does not
// depend on the damaged file.
const Context& SeedContext() {
  static const auto context = [] {
    auto c = std::make_unique<Context>();
    ScriptedPrompt prompt;
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(SeedLeague().leagueFolder, c->list, prompt, options);
    Scratch eraFolder;
    // The folder is newly made and nothing is put in it, so the era tables do not come from the
    // seed league.
    LoadLeagueEraTable(eraFolder.Path(), c->era);
    c->rules.RulesYear = 2000;
    return c;
  }();
  return *context;
}

// Only infinities fail, so a NaN cell passes. Rows count from 1, columns from 0.
void CheckCells(const NewsGrid& grid, const char* what) {
  for (int row = 1; row <= grid.Rows(); ++row)
    for (int column = 0; column < grid.Columns(); ++column)
      if (std::isinf(grid.Cell(row, column))) Fail(kName, std::string("an infinite cell in ") + what);
}

void CheckPlayerRows(const NewsTables& tables, const NewsGrid& grid, const char* what) {
  CheckCells(grid, what);
  for (int row = 1; row <= grid.Rows(); ++row) {
    const double entry = grid.Cell(row, 0);
    // Tested ahead of the cast and the index below. NaN fails the negated range, and 3.5 passes it
    // but differs from its floor, 3.
    if (!(entry >= 1 && entry <= tables.DatabaseCount()) || entry != std::floor(entry))
      Fail(kName, std::string("a row of ") + what + " names no entry");
    const NewsEntry& e = tables.entries[static_cast<std::size_t>(entry)];
    if (grid.Cell(row, 1) != e.team || !e.hasFigures)
      Fail(kName, std::string("a row of ") + what + " for a player not on his team");
  }
}

void Check(const NewsTables& tables) {
  CheckCells(tables.TeamGrid, "the team grid");
  if (tables.TeamGrid.Rows() != static_cast<int>(tables.teams.size())) Fail(kName, "a team without its row");
  int unreadRosters = 0;
  // Counts the teams that appear in both lists: built, yet with a roster that could not be read.
  for (const int t : tables.unreadableTeams)
    unreadRosters += std::find(tables.teams.begin(), tables.teams.end(), t) != tables.teams.end();
  const auto rostersRead = static_cast<int>(tables.teams.size()) - unreadRosters;
  if (tables.DatabaseCount() != rostersRead * kNewsEntriesPerTeam) Fail(kName, "entries of a team not read");
  // Teams in both lists are subtracted so that each counts once. With 4 built, 2 unreadable and 1
  // in both, 4 + 2 - 1 = 5 must equal the league's list.
  if (tables.teams.size() + tables.unreadableTeams.size() - static_cast<std::size_t>(unreadRosters) !=
      tables.NewsTeamList.size())
    Fail(kName, "a team neither built nor listed as left out");
  CheckPlayerRows(tables, tables.PlayerOffGrid, "the offence grid");
  CheckPlayerRows(tables, tables.PlayerDefGrid, "the defence grid");
  CheckPlayerRows(tables, tables.PlayerSpeGrid, "the special-teams grid");
}

void Run(Input input) {
  if (input.empty()) return;
  const Context& context = SeedContext();
  const std::string file(kFiles[input[0] % kFiles.size()]);
  Scratch folder;
  for (const auto name : kFiles) {
    const std::string n(name);
    WriteFileBytes(folder.Path() / n, ReadFileBytes(SeedLeague().leagueFolder / n));
  }
  // Must follow the copying loop, which would otherwise put the seed's file back over the damaged
  // one.
  WriteFileBytes(folder.Path() / file, input.subspan(1));
  // Taken after the damage, so any difference found later comes from the rebuild.
  const FolderImage before = TakeImage(folder.Path());

  Check(BuildNewsTables({folder.Path(), context.list, context.rules, context.era}));
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "the rebuild changed its folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    // The index byte goes first and the file's content after it, so an unaltered seed makes Run
    // rebuild from the seed league's own files.
    Bytes seed{static_cast<std::uint8_t>(k)};
    const Bytes content = ReadFileBytes(source.leagueFolder / std::string(kFiles[k]));
    seed.insert(seed.end(), content.begin(), content.end());
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::news_tables
