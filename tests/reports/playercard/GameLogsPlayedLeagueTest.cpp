// The game logs of a league whose first weeks were played: every row is
// the player's line in that game's box score, read here straight from the
// files, and the rows add up to his replay season.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "reports/league/PlayedLeague.h"
#include "reports/playercard/AnalysisGrids.h"
#include "reports/playercard/GameLogs.h"
#include "reports/playercard/InjuryHistoryGrid.h"
#include "store/PlaySide.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

constexpr int kTeam = 1;

// A game of the team as the results file stores it, read byte by byte.
struct StoredGame {
  int boxNumber = 0;
  bool visitor = false;
};

// Walks the records of 40 bytes and keeps, in file order, those whose first byte is the team. Byte
// 2 is the home team, so a different number there makes the team the visitor. A missing file gives
// an empty list, and a partial record at the end is ignored.
std::vector<StoredGame> StoredGamesOf(const fs::path& folder, int team) {
  const auto scores = ReadWholeFile(folder / "SCORES", test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
  std::vector<StoredGame> games;
  for (std::size_t at = 0; at + 40 <= scores.size(); at += 40) {
    if (scores[at] != team) continue;
    // The box number is stored low byte first: bytes 44 and 1 make 44 + 256 = 300.
    games.push_back({scores[at + 33] | (scores[at + 34] << 8), scores[at + 2] != team});
  }
  return games;
}

// Fetches one player's stat line and game record from a box score without going through the code
// under test. EXPECT is used because ASSERT cannot stand in a function that returns a value; the
// early return then keeps the missing file from being dereferenced.
GameLogBoxLine StoredLine(const fs::path& folder, const StoredGame& game, int slot) {
  const auto box = ReadWholeFile(folder / ("BOX" + std::to_string(game.boxNumber) + ".BOX"), test::kAnyTestFileLength);
  EXPECT_TRUE(box.has_value());
  GameLogBoxLine stored;
  if (!box) return stored;
  // The visitor's slots come first and the home side's follow, and slots count from 1: slot 4 is
  // place 3 for a visitor and kMaxPlayerSlot + 3 at home.
  const std::size_t place = static_cast<std::size_t>((game.visitor ? 0 : kMaxPlayerSlot) + slot - 1);
  stored.line = DecodeRecord<PlayerStatLine>(std::span(*box).subspan(kBoxPlayerStatsAt + place * 100, 100));
  stored.record = DecodeRecord<PlayerGameRecord>(
      std::span(*box).subspan(kBoxPlayerGameRecordsAt + place * kBoxPlayerGameRecordLength, kBoxPlayerGameRecordLength));
  return stored;
}

// Reads a number from a fixed place in a line. Leading blanks are skipped, but a field without
// digits, such as the dashes of a missed game, makes stoi throw.
int FigureAt(const std::string& line, std::size_t at, std::size_t width) { return std::stoi(line.substr(at, width)); }

// Maps each regular file's path to its bytes, so comparing two images shows files added, removed
// or changed. A file that cannot be read makes value() throw.
std::map<std::string, std::vector<std::uint8_t>> FolderImage(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> image;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      image[entry.path().string()] = ReadWholeFile(entry.path(), test::kAnyTestFileLength).value();
  return image;
}

class GameLogsPlayedLeague : public ::testing::Test {
 protected:
  // The league is built at the first call and shared by the tests of this class, so a test must
  // leave its files and state as they were. It is not deleted.
  static test::PlayedLeague& Played() {
    static auto* league = new test::PlayedLeague(4, 8);
    return *league;
  }

  // Each test loads its own side from the shared league. ASSERT cannot be used in a constructor,
  // so the outcome is kept in loaded and the tests check it first.
  GameLogsPlayedLeague() {
    test::PlayedLeague& league = Played();
    TeamLoadContext load{league.Folder(),      league.season.rules,      league.season.teams.TeamCities,
                         league.program.parks, league.program.eraTables, league.prompt};
    loaded = LoadTeam(*side, kTeam, load);
  }

  using Figure = int (*)(const PlayerStatLine&);

  // The slot with the most of a replay-season figure.
  int BusiestSlot(Figure figure) const {
    // A strict comparison from slot 1 on, so the lowest slot wins a tie.
    int best = 1;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (figure(side->players[slot].replaySeason) > figure(side->players[best].replaySeason)) best = slot;
    return best;
  }

  PlayerCardContext Context(int slot) {
    test::PlayedLeague& league = Played();
    return {league.program, league.season, league.prompt, *side, 1, slot};
  }

  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
  bool loaded = false;
};

TEST_F(GameLogsPlayedLeague, EveryRowIsHisLineInThatGamesBoxScore) {
  ASSERT_TRUE(loaded);
  const fs::path& folder = Played().Folder();
  const std::vector<StoredGame> games = StoredGamesOf(folder, kTeam);
  ASSERT_EQ(static_cast<int>(games.size()), side->load.SideGamesPlayed);
  // With a single game the sum below would say nothing about adding rows up.
  ASSERT_GT(games.size(), 1u);

  struct Check {
    GameLogCategory category;
    Figure figure;
    // Where the figure stands in the line.
    std::size_t at;
    std::size_t width;
  };
  // The places follow the line's fixed columns: in "   55   6" the tackles take four characters
  // from 5 on, after the plays, which take four from 1 on.
  const Check checks[] = {
      {GameLogCategory::Run, [](const PlayerStatLine& s) { return static_cast<int>(s.rushingAttempts); }, 0, 4},
      {GameLogCategory::Def, [](const PlayerStatLine& s) { return static_cast<int>(s.tackles); }, 5, 4}};
  for (const Check& check : checks) {
    const int slot = BusiestSlot(check.figure);
    SCOPED_TRACE(std::string(GameLogCategoryCaption(check.category)) + " slot " + std::to_string(slot));
    const PlayerBlock& player = side->players[slot];
    const TextGrid grid = BuildGameLogGrid(Context(slot), check.category, 9000);
    ASSERT_EQ(grid.rows.size(), games.size() + 1);

    int sum = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
      const GameLogBoxLine stored = StoredLine(folder, games[i], slot);
      const std::string& shown = grid.rows[i][2];
      EXPECT_EQ(grid.rows[i][0], std::to_string(i + 1));
      // He did not play in this game: 99 dashes and a closing blank, with no figure to add.
      if (stored.line.games == 0) {
        EXPECT_EQ(shown.find_first_not_of('-'), 99u);
        EXPECT_EQ(shown.size(), 100u);
        continue;
      }
      EXPECT_EQ(shown, GameLogLine(check.category, stored));
      const int figure = check.figure(stored.line);
      // The line before compares with the formatter's own output; this one reads the figure back
      // out of the text, so an error shared by both sides would still show.
      EXPECT_EQ(FigureAt(shown, check.at, check.width), figure);
      if (check.category == GameLogCategory::Def) {
        EXPECT_EQ(FigureAt(shown, 1, 4), stored.record.plays[1]);
      }
      sum += figure;
    }
    const int season = check.figure(player.replaySeason);
    // Rules out a match of zero with zero.
    EXPECT_GT(season, 0);
    EXPECT_EQ(sum, season);
    EXPECT_EQ(grid.rows.back()[0], " T");
    EXPECT_EQ(FigureAt(grid.rows.back()[2], check.at, check.width), season);
  }
}

TEST_F(GameLogsPlayedLeague, ShowingThePagesWritesNothing) {
  ASSERT_TRUE(loaded);
  const auto before = FolderImage(Played().Folder());
  // Every seventh slot, with all the categories for each.
  for (int slot = 1; slot <= kMaxPlayerSlot; slot += 7) {
    for (int k = 0; k < kGameLogCategoryCount; ++k)
      BuildGameLogGrid(Context(slot), static_cast<GameLogCategory>(k), 9000);
    BuildInjuryHistoryGrid(Context(slot), 3000);
    BuildAnalysisGrids(Context(slot), 8.25);
  }
  EXPECT_EQ(FolderImage(Played().Folder()), before);
}

}  // namespace
}  // namespace fb
