// The player card's game logs read the results file and the box scores of
// the player's games as they stand. Whatever either holds, the page has one
// row for each game the team played and the totals row, every game line is
// the dashes of a game not played or a line of figures, and no file of the
// folder changes. The input's first byte picks the file it becomes: even
// the results file, odd the box score of game 1.

#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/playercard/GameLogs.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb::fuzz::game_logs {
namespace {

constexpr const char* kName = "player-game-logs";
constexpr int kTeam = 1;
constexpr int kGamesPlayed = 3;

// The team's games: game 1 away at team 2, game 2 at home to team 2.
Bytes PlainScores() {
  Bytes scores(4 * 40, 0);
  const auto put = [&](int record, int team, int opponent, int home) {
    scores[static_cast<std::size_t>(record * 40)] = static_cast<std::uint8_t>(team);
    scores[static_cast<std::size_t>(record * 40 + 1)] = static_cast<std::uint8_t>(opponent);
    scores[static_cast<std::size_t>(record * 40 + 2)] = static_cast<std::uint8_t>(home);
  };
  put(0, kTeam, 2, 2);
  put(1, 2, kTeam, 2);
  put(2, 2, kTeam, kTeam);
  put(3, kTeam, 2, kTeam);
  return scores;
}

bool IsGameLine(const std::string& line) {
  if (line.empty()) return true;
  if (line.size() == 100 && line.find_first_not_of('-') == 99 && line.back() == ' ') return true;
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return c == ' ' || c == '-' || c == '.' || c == 'X' || (c >= '0' && c <= '9'); });
}

void Run(Input input) {
  if (input.empty()) return;
  Scratch folder;
  const bool box = (input[0] & 1) != 0;
  const Input content = input.subspan(1);
  WriteFileBytes(folder.Path() / "SCORES", box ? Input(PlainScores()) : content);
  if (box) WriteFileBytes(folder.Path() / "BOX1.BOX", content);
  const FolderImage before = TakeImage(folder.Path());

  ProgramState program;
  program.setup.LeagueFolder = folder.Path();
  League league;
  ScriptedPrompt prompt;
  auto side = std::make_unique<PlaySide>();
  side->teamNumber = kTeam;
  side->load.SideGamesPlayed = kGamesPlayed;
  for (int slot : {1, 75}) {
    PlayerCardContext context{program, league, prompt, *side, 1, slot};
    for (int k = 0; k < kGameLogCategoryCount; ++k) {
      const TextGrid grid = BuildGameLogGrid(context, static_cast<GameLogCategory>(k), 9000);
      if (grid.rows.size() != kGamesPlayed + 1) Fail(kName, "rows other than the games played and the totals");
      for (const auto& row : grid.rows) {
        if (row.size() != 3) Fail(kName, "a row without its three cells");
        if (!IsGameLine(row[2])) Fail(kName, "a game line holding something other than figures");
      }
    }
  }
  if (TakeImage(folder.Path()) != before) Fail(kName, "a file of the folder was changed");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  const auto seed = [&](std::uint8_t pick, const Bytes& content) {
    Bytes bytes{pick};
    bytes.insert(bytes.end(), content.begin(), content.end());
    seeds.push_back(std::move(bytes));
  };
  seed(0, PlainScores());
  const auto scores = source.leagueFolder / "SCORES";
  if (std::filesystem::exists(scores)) seed(0, ReadFileBytes(scores));
  const auto box = source.leagueFolder / "BOX1.BOX";
  seed(1, std::filesystem::exists(box) ? ReadFileBytes(box) : Bytes(kBoxScoreFileLength, 0));
  return seeds;
}

// A box score is 225,000 bytes: fewer inputs.
const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::game_logs
