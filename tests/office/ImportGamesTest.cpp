// Games carried between two copies of one league: a game played on one copy
// is exported and booked on the other as if it had been played there.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "office/ExportGames.h"
#include "office/GameFile.h"
#include "office/ImportGames.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "store/ScheduleFile.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The played copy and each test's own copy are built from this one seed and the same team count,
// which makes them copies of one league; a booking can only find its schedule game if the two
// agree.
constexpr std::uint64_t kLeagueSeed = 31;

// Two copies of one league; on the first, week 1 has been played.
class GameExchange : public ::testing::Test {
 protected:
  // Playing a week is done once for the whole suite. The tests share the result, so they may read
  // the played copy but must not change it.
  static void SetUpTestSuite() {
    played_ = std::make_unique<test::DemoSeason>(4, kLeagueSeed);
    played_->MarkWeeks(1);
    played_->Play(5);
  }
  static void TearDownTestSuite() { played_.reset(); }

  // Exports game 1 of the played copy; the file's name.
  std::string ExportFirstGame() {
    // The name is found by listing the outbox, not returned by the export, so this helper needs an
    // empty outbox and suits one call per test. A failed export gives an empty name instead of
    // front() on an empty list.
    const std::vector<int> marked{1};
    EXPECT_TRUE(ExportGames(played_->Folder(), outbox_.Path(), marked, prompt_));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(outbox_.Path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : names.front();
  }

  // The file must exist and be readable, because the optional is dereferenced directly.
  std::vector<std::uint8_t> Bytes(const fs::path& path) { return *ReadWholeFile(path, test::kAnyTestFileLength); }

  // Books into this test's own copy and gives the number of games booked: 1 for a booking, 0 for a
  // refusal.
  int Import(const std::string& name) {
    const std::vector<std::string> names{name};
    return ImportGames(master_.program, master_.season, outbox_.Path(), names, prompt_);
  }

  // With no message yet the text is empty, so a comparison fails in the ordinary way instead of
  // calling back() on an empty history.
  std::string LastMessage() const { return prompt_.History().empty() ? std::string() : prompt_.History().back().text; }

  static std::unique_ptr<test::DemoSeason> played_;
  // A new fixture object is made for each test, so this copy starts unplayed every time and no
  // booking reaches the next test.
  test::DemoSeason master_{4, kLeagueSeed};
  test::TempFolder outbox_;
  ScriptedPrompt prompt_;
};

std::unique_ptr<test::DemoSeason> GameExchange::played_;

TEST_F(GameExchange, ExportsAPlayedGameUnderItsWeekAndScore) {
  const std::string name = ExportFirstGame();
  // The week has two digits and each team's abbreviation is followed by its points, for instance
  // "Week 01 NY 21 DAL 14.XBX".
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(Week 01 [A-Z]{1,3} \d+ [A-Z]{1,3} \d+\.XBX)"))) << name;
  EXPECT_EQ(LastMessage(), "Export Complete");
  // The box score file byte for byte, then the film from record 256.
  const auto exported = Bytes(outbox_ / name);
  const auto box = Bytes(played_->Folder() / "BOX1.BOX");
  ASSERT_GT(exported.size(), kExportedFilmAt);
  EXPECT_TRUE(std::equal(box.begin(), box.end(), exported.begin()));
  // What follows the film offset comes in whole pieces of 900 bytes. Together with the strict size
  // check above, at least one piece must be there.
  EXPECT_EQ((exported.size() - kExportedFilmAt) % 900, 0u);
}

TEST_F(GameExchange, ExportRefusesNothingMarkedAndAMissingBox) {
  EXPECT_FALSE(ExportGames(played_->Folder(), outbox_.Path(), {}, prompt_));
  EXPECT_EQ(LastMessage(), "There are no boxes marked for export!");
  // Only two games were played, so number 7 has no box file.
  const std::vector<int> missing{7};
  EXPECT_FALSE(ExportGames(played_->Folder(), outbox_.Path(), missing, prompt_));
  // Checked after both attempts: neither may leave even a partial file behind.
  EXPECT_TRUE(fs::is_empty(outbox_.Path()));
  EXPECT_NE(LastMessage(), "Export Complete");
}

TEST_F(GameExchange, ListsThePlayedGamesFromTheResults) {
  const auto games = ReadExportableGames(played_->Folder());
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].number, 1);
  EXPECT_EQ(games[0].week, 1);
  // The last argument is true here, and the line then starts with an asterisk before the week.
  const std::string line = ExportListLine(games[0], played_->season.teams.TeamCities, true);
  EXPECT_TRUE(line.starts_with("* Week 1 ")) << line;
}

TEST_F(GameExchange, ImportBooksTheGameAndDeletesItsFileLast) {
  const std::string name = ExportFirstGame();
  const fs::path scores = master_.Folder() / "SCORES";
  // The unplayed copy may have no SCORES file yet, and file_size would throw on a missing one, so
  // that case counts as 0 bytes.
  const auto before = fs::exists(scores) ? fs::file_size(scores) : 0;
  EXPECT_EQ(Import(name), 1);
  EXPECT_EQ(LastMessage(), "Import Complete");
  EXPECT_EQ(fs::file_size(scores), before + 80);
  EXPECT_TRUE(fs::exists(master_.Folder() / "BOX1.BOX"));
  EXPECT_FALSE(fs::exists(outbox_ / name));

  // The schedule is read again from the folder, so the checks see what the import saved and not
  // what it held in memory.
  Schedule schedule;
  ASSERT_TRUE(LoadSchedule(master_.Folder(), master_.season.teams.TeamCities, schedule, prompt_));
  const auto game = ReadExportableGames(played_->Folder()).front();
  int playedEntries = 0;
  for (const ScheduleGame& entry : schedule.ScheduleGames) {
    if (entry.GameStatus != "P") continue;
    ++playedEntries;
    EXPECT_EQ(entry.VisitorTeam, game.visitor);
    EXPECT_EQ(entry.BoxNumber, 1);
    // The visitor's points come first: 21 and 14 give "21-14".
    EXPECT_EQ(entry.ScoreText, std::to_string(game.visitorPoints) + "-" + std::to_string(game.homePoints));
  }
  EXPECT_EQ(playedEntries, 1);
  // The booked teams carry the result.
  ASSERT_EQ(LoadLeagueTeamList(master_.Folder(), master_.season.teams, prompt_, {}), TeamListLoadResult::Completed);
  const TeamRecord& visitor = master_.season.teams.CompareTeams[static_cast<std::size_t>(game.visitor)];
  // The sum is 1 whoever won, so the check does not depend on how the game ended.
  EXPECT_EQ(visitor.won + visitor.lost + visitor.tied, 1);
}

TEST_F(GameExchange, TheSameScheduleGameIsNotBookedTwice) {
  const std::string name = ExportFirstGame();
  // A successful import deletes the file, so its bytes are kept here and put back for the second
  // attempt.
  const auto copy = Bytes(outbox_ / name);
  ASSERT_EQ(Import(name), 1);
  ReplaceFileAtomically(outbox_ / name, copy);
  // Taken after the first booking, so that any difference later comes from the second attempt
  // alone.
  const auto files = test::SnapshotFolder(master_.Folder());
  EXPECT_EQ(Import(name), 0);
  EXPECT_EQ(prompt_.History().back().title, "Game Will Not Be Imported!");
  EXPECT_TRUE(LastMessage().starts_with("Game Already Played:  Week 1, ")) << LastMessage();
  EXPECT_EQ(test::SnapshotFolder(master_.Folder()), files);
  EXPECT_TRUE(fs::exists(outbox_ / name));
}

TEST_F(GameExchange, DamagedFilesAreRefusedAndChangeNothing) {
  const std::string name = ExportFirstGame();
  const auto good = Bytes(outbox_ / name);
  struct Case {
    std::string label;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  // The first 59,999 bytes of a good export; the export must be at least that long for this range
  // to be valid.
  std::vector<std::uint8_t> shortFile(good.begin(), good.begin() + 59999);
  std::vector<std::uint8_t> strangeTeam = good;
  strangeTeam[kBoxTeamLineAt + 5] = 200;
  std::vector<std::uint8_t> longLog = good;
  longLog[kBoxTeamLineAt + 98] = 151;
  // An empty message means only that the wording is not checked; one message, no booking and
  // unchanged folders are still required for that case.
  const std::vector<Case> cases = {
      {"59,999 bytes", shortFile, name + " is an invalid file!"},
      {"team byte 200", strangeTeam, ""},
      {"a call log of 151", longLog, name + " is an invalid file!"},
  };
  const auto files = test::SnapshotFolder(master_.Folder());
  for (const Case& c : cases) {
    // Each case is written under the exported name, because the expected messages contain it.
    ReplaceFileAtomically(outbox_ / name, c.bytes);
    // Cleared for each case, so that the count of one below covers this import only.
    prompt_.ClearHistory();
    EXPECT_EQ(Import(name), 0) << c.label;
    ASSERT_EQ(prompt_.History().size(), 1u) << c.label;
    if (!c.message.empty()) {
      EXPECT_EQ(LastMessage(), c.message) << c.label;
    }
    EXPECT_NE(LastMessage(), "Import Complete") << c.label;
    EXPECT_EQ(test::SnapshotFolder(master_.Folder()), files) << c.label;
    EXPECT_TRUE(fs::exists(outbox_ / name)) << c.label;
  }
}

TEST_F(GameExchange, NothingChosenIsTold) {
  EXPECT_EQ(ImportGames(master_.program, master_.season, outbox_.Path(), {}, prompt_), 0);
  EXPECT_EQ(LastMessage(), "You have not selected any games to import!");
}

}  // namespace
}  // namespace fb
