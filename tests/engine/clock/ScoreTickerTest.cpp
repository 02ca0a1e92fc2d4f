// The score ticker of a schedule game in a generated league, written as the
// clock runs: its record against a golden copy, where each record goes in
// the file, and when nothing is written.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/ScoreTicker.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "store/ScoreTickerFile.h"
#include "support/GoldenFiles.h"
#include "support/PreparedLeague.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Sixteen bytes a line, as two hex digits each, so a record can be read
// against its layout and a difference found by its line.
std::string HexLines(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += fmt::format("{:02x}", bytes[i]);
    text += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
  }
  return text;
}

void ExpectMatchesGolden(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(fs::path(__FILE__).parent_path() / "golden", "tests/engine/clock/golden"), name,
      HexLines(bytes));
}

// Week 3, game 7 of the schedule: the visitor (team 1, 5-3-1 before the
// game) trails the home team (team 2, 7-2) 0-7 in the first quarter, the
// clock running, a run to play.
struct TickerGame : test::PreparedLeague {
  TickerGame() {
    rules.TenMinuteTicker = "Y";
    loaded = LoadFirstSnap(*game);
    Env().program.setup.LeagueFolder = league.Folder();
    Env().prompt = &failures;
    Game& g = *game;
    g.SideTeamNumber = {0, 1, 2, 0, 0};
    g.Side(1).team.won = 5;
    g.Side(1).team.lost = 3;
    g.Side(1).team.tied = 1;
    g.Side(2).team.won = 7;
    g.Side(2).team.lost = 2;
    g.tables.ScheduleGameFlag = "Y";
    g.tables.CurrentWeek = 3;
    g.tables.CurrentGameIndex = 7;
    g.situation.Score = {0, 0, 7, 0, 0};
    g.tables.ScoringSummaryCount = 2;
    g.tables.ScoringSummaryLines = {"", "1  4:12  Home TD 12 yard run"};
    g.situation.DriveGridRowCount = 1;
    g.situation.FilmPlayCount = 1;
    g.offense.OffensivePlayCall = "DIVE";
    g.result.PlayKind = kPlayKindRun;
    g.result.PlayYards = 4;
  }

  // The play leaves `clockAfter` on the clock.
  void Play(int clockAfter) {
    game->situation.ClockStopped = false;
    game->situation.ClockSeconds = clockAfter + 6;
    game->drive.PlaySeconds = 6;
    RunOffGameClock(*game, Env());
  }

  fs::path Ticker() const { return league.Folder() / "TICKER"; }

  std::vector<std::uint8_t> RecordBytes(int number) const {
    std::vector<std::uint8_t> bytes(ScoreTickerRecord::kLength);
    ReadRecord(Ticker(), ScoreTickerRecord::kLength, number, bytes);
    bytes.resize(ScoreTickerRecord::kBytesUsed);
    return bytes;
  }

  bool loaded = false;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  ScriptedPrompt failures;
};

TEST(ScoreTicker, APlayLeavingTenTenWritesTheGamesRecord) {
  TickerGame t;
  ASSERT_TRUE(t.loaded);
  t.Play(610);
  EXPECT_EQ(FileLength(t.Ticker()), 200u);
  EXPECT_EQ(t.game->ticker.TickerRecordCount, 1);
  EXPECT_EQ(t.game->ticker.TickerPhaseNow, 1);
  ExpectMatchesGolden("TickerRecord.hex", t.RecordBytes(1));
}

TEST(ScoreTicker, RecordsFollowTheFileAndTheLastIsReplacedWhenItIsFull) {
  TickerGame t;
  ASSERT_TRUE(t.loaded);
  { std::ofstream(t.Ticker(), std::ios::binary) << std::string(141, 'x'); }
  t.Play(25);
  EXPECT_EQ(t.game->ticker.TickerRecordCount, 2);
  EXPECT_EQ(t.game->ticker.TickerPhaseNow, 3);
  EXPECT_EQ(FileLength(t.Ticker()), 400u);
  EXPECT_EQ(t.RecordBytes(1), std::vector<std::uint8_t>(141, 'x'));
  EXPECT_EQ(t.RecordBytes(2)[130], 3);

  const auto full = std::uintmax_t{kMaxTickerRecords} * ScoreTickerRecord::kLength;
  ResizeFile(t.Ticker(), full);
  for (int clock : {305, 610}) {
    t.Play(clock);
    EXPECT_EQ(t.game->ticker.TickerRecordCount, kMaxTickerRecords);
    EXPECT_EQ(FileLength(t.Ticker()), full);
    EXPECT_EQ(t.RecordBytes(kMaxTickerRecords)[1], clock == 305 ? 2 : 1);
  }
}

TEST(ScoreTicker, NothingIsWrittenOutsideThePhasesOrOutsideASchedule) {
  TickerGame t;
  ASSERT_TRUE(t.loaded);
  // The clock lets the writer look at 0:40, but the last phase starts at 0:30.
  for (int clock : {40, 595, 295}) {
    t.Play(clock);
    EXPECT_FALSE(fs::exists(t.Ticker())) << clock;
  }
  t.game->tables.ScheduleGameFlag = "N";
  t.Play(610);
  EXPECT_FALSE(fs::exists(t.Ticker()));
}

TEST(ScoreTicker, AFileThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
  TickerGame t;
  ASSERT_TRUE(t.loaded);
  fs::create_directory(t.Ticker());
  t.Play(610);
  t.Play(20);
  ASSERT_EQ(t.failures.History().size(), 1u);
  EXPECT_EQ(t.failures.History()[0].title, "Score Ticker");
  EXPECT_EQ(t.game->situation.ClockSeconds, 20);

  t.Env().prompt = nullptr;
  t.game->ticker = {};
  t.Play(610);
  EXPECT_EQ(t.failures.History().size(), 1u);
}

}  // namespace
}  // namespace fb
