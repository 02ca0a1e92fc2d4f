// The end of a game on a real league: what one league game leaves in the
// season folder, and that a failure or a kill at any file change leaves the
// folder as it was before the game or as it is after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "engine/injuries/InjuryHistory.h"
#include "platform/FileCalls.h"
#include "platform/FileIo.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/FinishGame.h"
#include "postgame/GameResults.h"
#include "store/League.h"
#include "store/LeagueLeadersFile.h"
#include "store/RandomDraw.h"
#include "store/RecordBook.h"
#include "store/RecordBookImage.h"
#include "store/ScheduleFile.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFile = 64u << 20;
// Most points in a game: no game of the demo league comes near 999.
constexpr int kForeignRecordKind = 203;

TEST(FinishGame, ALeagueGameBooksItsResultsScheduleBoxScoreAndSeasonFigures) {
  SavingLeague league;
  const fs::path folder = league.Folder();
  const std::uintmax_t scoresBefore = fs::exists(folder / "SCORES") ? fs::file_size(folder / "SCORES") : 0;
  const int number = GameNumberFromResultsLength(scoresBefore);
  const ScheduleGame scheduled = league.Scheduled(1);

  // The season lines as they stood before the game.
  const auto loadTeam = [&](int team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context{folder,
                            league.real.league.rules,
                            league.real.league.teams->TeamCities,
                            *league.real.league.parks,
                            *league.real.league.era,
                            league.prompt};
    EXPECT_TRUE(LoadTeam(*side, team, context));
    return side;
  };
  const auto visitorBefore = loadTeam(scheduled.VisitorTeam);
  const auto homeBefore = loadTeam(scheduled.HomeTeam);

  // The team saves are handed the game's own rules, not a copy: the end of
  // the game leaves every byte of them as it was.
  const auto rulesBefore = EncodeRecord(league.real.league.Env().rules);
  const std::unique_ptr<Game> game = league.Play(1);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(league.prompt.History().empty()) << league.prompt.History().front().text;
  EXPECT_TRUE(EncodeRecord(league.real.league.Env().rules) == rulesBefore);

  // The box score, under the game's number, holds the game's score.
  const std::string boxName = BoxScoreFileName(number);
  ASSERT_TRUE(fs::exists(folder / boxName));
  EXPECT_EQ(fs::file_size(folder / boxName), 225000u);
  Game header;
  ASSERT_TRUE(ReadBoxScoreHeader(folder, boxName, header, league.prompt));
  EXPECT_EQ(header.situation.Score[1], game->situation.Score[1]);
  EXPECT_EQ(header.situation.Score[2], game->situation.Score[2]);

  // Two results records, the visitor's first, marked 11, numbered n.
  ASSERT_EQ(fs::file_size(folder / "SCORES"), scoresBefore + 80);
  const auto scores = *ReadWholeFile(folder / "SCORES", kLargestFile);
  const std::size_t at = static_cast<std::size_t>(scoresBefore);
  EXPECT_EQ(scores[at + 0], scheduled.VisitorTeam);
  EXPECT_EQ(scores[at + 5], 1);
  EXPECT_EQ(scores[at + 35], kGameResultMarker);
  EXPECT_EQ(scores[at + 33] | (scores[at + 34] << 8), number);
  EXPECT_EQ(scores[at + 40], scheduled.HomeTeam);
  EXPECT_EQ(scores[at + 45], 2);

  // The schedule record is played, with its score and box number.
  Schedule reread;
  ASSERT_TRUE(LoadSchedule(folder, league.real.league.teams->TeamCities, reread, league.prompt));
  const ScheduleGame& played = reread.ScheduleGames.at(0);
  EXPECT_EQ(played.GameStatus, "P");
  EXPECT_EQ(played.BoxNumber, number);
  EXPECT_EQ(std::string(played.ScoreText.c_str()),
            std::to_string(game->situation.Score[1]) + "-" + std::to_string(game->situation.Score[2]));

  // The replay-season lines grew by the game's figures: summed over each
  // side's players, rushing and passing match the side's game totals.
  const auto visitorAfter = loadTeam(scheduled.VisitorTeam);
  const auto homeAfter = loadTeam(scheduled.HomeTeam);
  const auto check = [&](const PlaySide& before, const PlaySide& after, int side) {
    long rushes = 0, rushYards = 0, passes = 0, completions = 0, passYards = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerStatLine& b = before.players[slot].replaySeason;
      const PlayerStatLine& a = after.players[slot].replaySeason;
      rushes += a.rushingAttempts - b.rushingAttempts;
      rushYards += a.rushingYards - b.rushingYards;
      passes += a.passAttempts - b.passAttempts;
      completions += a.completions - b.completions;
      passYards += a.passingYards - b.passingYards;
    }
    const PerGameTables& t = game->tables;
    EXPECT_EQ(rushes, t.TeamRushAttempts[side]) << "side " << side;
    EXPECT_EQ(rushYards, t.TeamRushYards[side]) << "side " << side;
    EXPECT_EQ(passes, t.TeamPassAttempts[side]) << "side " << side;
    EXPECT_EQ(completions, t.TeamCompletions[side]) << "side " << side;
    EXPECT_EQ(passYards, t.TeamPassYards[side]) << "side " << side;
    EXPECT_EQ(after.team.won + after.team.lost + after.team.tied,
              before.team.won + before.team.lost + before.team.tied + 1);
    // And the team's season totals take the side's game totals.
    for (const auto& [total, figure] :
         {std::pair{kRushingAttempts, t.TeamRushAttempts[side]}, std::pair{kRushingYards, t.TeamRushYards[side]},
          std::pair{kPassAttempts, t.TeamPassAttempts[side]}, std::pair{kCompletions, t.TeamCompletions[side]},
          std::pair{kPassingYards, t.TeamPassYards[side]}})
      EXPECT_EQ(after.team.Total(total) - before.team.Total(total), figure) << "side " << side << " total " << total;
  };
  check(*visitorBefore, *visitorAfter, 1);
  check(*homeBefore, *homeAfter, 2);
}

// The book the league keeps in memory is the book its folder's file holds,
// record for record, after every save: the saves update only the records a
// game changed in it. The image the next save holds against the file is
// the file too, or that save would decode the book afresh for nothing.
void ExpectLeagueBookIsTheFile(SavingLeague& league, int game) {
  const auto file = ReadWholeFile(league.Folder() / "RECORDS", kLargestFile);
  ASSERT_TRUE(file.has_value()) << game;
  EXPECT_TRUE(league.real.league.environment.league->writtenRecords.image == *file) << game;
  const RecordBook onDisk = DecodeRecordBook(*file);
  const RecordBook& kept = league.real.league.environment.league->records;
  const auto text = [](const RecordBookEntry& e) {
    return std::to_string(e.RecordValue) + "|" + std::string(e.RecordHolder) + "|" + std::string(e.RecordTeam) + "|" +
           std::string(e.RecordDate);
  };
  std::size_t differ = 0;
  for (std::size_t i = 0; i < onDisk.Records().size(); ++i) {
    const std::string want = text(onDisk.Records()[i]);
    const std::string have = text(kept.Records()[i]);
    if (want != have && differ++ == 0)
      ADD_FAILURE() << "after game " << game << ", record " << i + 1 << ": " << have << " for " << want;
  }
  EXPECT_EQ(differ, 0u) << "after game " << game;
}

// Games 1 to 3 of one league; with `foreign`, another writer puts a record
// of its own at the top of the book before game 3. With `forget`, every save
// starts as in a program just started, knowing nothing it wrote before.
std::vector<std::uint8_t> RecordsAfterThreeGames(bool foreign, bool forget) {
  SavingLeague league;
  League& kept = *league.real.league.environment.league;
  for (int index = 1; index <= 3; ++index) {
    if (foreign && index == 3) {
      RecordBook book;
      EXPECT_TRUE(LoadLeagueRecords(league.Folder(), book, league.prompt));
      RecordBookEntry& top = book.At(1, kForeignRecordKind);
      top.RecordValue = 999;
      top.RecordHolder = "Outsider";
      top.RecordTeam = "OUT";
      top.RecordDate = "01-02-2016";
      EXPECT_TRUE(SaveLeagueRecords(league.Folder(), book, league.prompt));
    }
    if (forget) {
      kept.writtenRecords = {};
      kept.writtenAllTimeRecords = {};
    }
    EXPECT_NE(league.Play(index), nullptr) << index;
    ExpectLeagueBookIsTheFile(league, index);
  }
  EXPECT_TRUE(league.prompt.History().empty()) << league.prompt.History().front().text;
  return ReadWholeFile(league.Folder() / "RECORDS", kLargestFile).value_or(std::vector<std::uint8_t>{});
}

// The saves keep the book they wrote and skip decoding the file while it
// holds what they wrote; a book another writer changed is read afresh and
// its record kept, exactly as a program just started would.
TEST(FinishGame, TheRecordBookWrittenBeforeIsHeldAgainstTheFileAndReadAfreshWhenAnotherWriterChangedIt) {
  for (const bool foreign : {false, true}) {
    const std::vector<std::uint8_t> remembered = RecordsAfterThreeGames(foreign, false);
    ASSERT_EQ(remembered.size(), kRecordBookFileLength) << foreign;
    EXPECT_TRUE(remembered == RecordsAfterThreeGames(foreign, true)) << foreign;
    const RecordBook book = DecodeRecordBook(remembered);
    EXPECT_EQ(book.At(1, kForeignRecordKind).RecordHolder == "Outsider", foreign);
  }
}

TEST(FinishGame, AScenarioGameAndALeagueGameKeepTheirOwnBoxScoresAndFilms) {
  SavingLeague league;
  const fs::path folder = league.Folder();
  const auto count = [&](std::string_view suffix) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().ends_with(suffix)) ++n;
    return n;
  };
  ASSERT_NE(league.Play(2, GameTypeCode::Scenario), nullptr);
  ASSERT_NE(league.Play(2), nullptr);
  EXPECT_EQ(count(".BOX"), 2);
  EXPECT_EQ(count(".flm"), 2);
  EXPECT_TRUE(league.prompt.History().empty());
}

// A results file cut to a half game: the next game is not booked over it.
TEST(FinishGame, AResultsFileOfNoWholeNumberOfGamesRefusesTheGameAndChangesNothing) {
  SavingLeague league;
  const fs::path folder = league.Folder();
  ASSERT_NE(league.Play(1), nullptr);
  ASSERT_TRUE(league.prompt.History().empty());
  const std::uintmax_t booked = fs::file_size(folder / "SCORES");
  ASSERT_GE(booked, 80u);
  fs::resize_file(folder / "SCORES", booked - 40);
  const FolderSnapshot before = SnapshotFolder(folder);

  ASSERT_NE(league.Play(3), nullptr);
  ASSERT_EQ(league.prompt.History().size(), 1u);
  const std::string& text = league.prompt.History()[0].text;
  EXPECT_NE(text.find("could not be saved"), std::string::npos) << text;
  EXPECT_NE(text.find("not a whole number of 80-byte games"), std::string::npos) << text;
  { FolderSession reopened(folder); }
  EXPECT_EQ(SnapshotFolder(folder), before) << "nothing of the game was booked";
}

int gChangesLeft = 0;

void KillAtTheChosenChange() {
  if (--gChangesLeft < 0) ::kill(::getpid(), SIGKILL);
}

void FailAtTheChosenChange() {
  if (--gChangesLeft < 0) throw FileError("injected", "Could not write (injected)");
}

// Only the chosen change fails; the ones after it, taking back what was
// begun, go through.
void FailOnlyTheChosenChange() {
  if (--gChangesLeft == -1) throw FileError("injected", "Could not write (injected)");
}

class FinishGameStops : public testing::Test {
 protected:
  void SetUp() override {
    // The league as it is after a game ends: the test replays it from the
    // folder as it was before.
    Take(before_, allTimeBefore_);
    ASSERT_NE(league_.Play(3), nullptr);
    Take(after_, allTimeAfter_);
    ASSERT_NE(before_, after_);
    Put(before_, allTimeBefore_);
  }

  // The game's saves also keep the all-time record book, in `folder`.
  void KeepAllTimeBookIn(const fs::path& folder) {
    league_.real.league.rules.AllTimeRecordBook = 1;
    league_.real.league.environment.program->folders = DataFoldersAt(folder);
    allTime_ = folder;
  }

  bool OwnAllTimeFolder() const { return !allTime_.empty() && allTime_ != league_.real.league.league.Folder(); }

  void Take(FolderSnapshot& league, FolderSnapshot& allTime) {
    league = SnapshotFolder(league_.Folder());
    if (OwnAllTimeFolder()) allTime = SnapshotFolder(allTime_);
  }
  void Put(const FolderSnapshot& league, const FolderSnapshot& allTime) {
    RestoreFolder(league_.Folder(), league);
    if (OwnAllTimeFolder()) RestoreFolder(allTime_, allTime);
  }
  void PutBefore() { Put(before_, allTimeBefore_); }

  // Each folder is as before the game or as after it, once opened again;
  // with `together`, both are as before or both as after.
  bool Settled(bool together = false) {
    { FolderSession reopened(league_.Folder()); }
    const FolderSnapshot now = SnapshotFolder(league_.Folder());
    if (now != before_ && now != after_) return false;
    if (!OwnAllTimeFolder()) return true;
    { FolderSession reopened(allTime_); }
    const FolderSnapshot allTimeNow = SnapshotFolder(allTime_);
    if (together) return (now == before_) == (allTimeNow == allTimeBefore_);
    return allTimeNow == allTimeBefore_ || allTimeNow == allTimeAfter_;
  }

  // With the commit's writes handed over together, and one by one as where
  // the system offers no ring for them.
  void ExpectEveryKillSettles() {
    for (const bool ring : {true, false}) {
      SCOPED_TRACE(ring ? "writes together" : "writes one by one");
      UseWriteRingForTests(ring);
      int kills = 0;
      for (int changes = 0; changes < 500; ++changes) {
        PutBefore();
        const pid_t child = ::fork();
        if (child == 0) {
          gChangesLeft = changes;
          SetFileChangeHookForTests(&KillAtTheChosenChange);
          ::_exit(league_.Play(3) != nullptr ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
          break;
        }
        ++kills;
        EXPECT_TRUE(Settled()) << "killed after " << changes << " changes";
        if (HasFailure()) break;
      }
      EXPECT_GT(kills, 5);
      if (HasFailure()) break;
    }
    UseWriteRingForTests(true);
  }

  // `together`: each failure leaves both folders as before, or both as after.
  void ExpectEveryFailureReportedOnceAndSettled(FileChangeHook fail, bool together) {
    RecordBook& records = league_.real.league.environment.league->records;
    const std::vector<std::uint8_t> recordsBefore = EncodeRecordBook(records);
    // The leaders the autoplay keeps in memory, read by the game of SetUp:
    // made unmarked here, so that a game that updates them leaves a trace.
    LeagueLeaders& leaders = league_.real.league.environment.league->leaders;
    ASSERT_TRUE(leaders.read);
    auto leadersBefore = std::make_unique<LeagueLeaders>(leaders);
    leadersBefore->record = LeagueLeadersRecord{};
    int failures = 0;
    for (int changes = 0; changes < 500; ++changes) {
      PutBefore();
      records = DecodeRecordBook(recordsBefore);
      leaders = *leadersBefore;
      league_.prompt.ClearHistory();
      gChangesLeft = changes;
      SetFileChangeHookForTests(fail);
      const bool finished = league_.Play(3) != nullptr;
      SetFileChangeHookForTests(nullptr);
      ASSERT_TRUE(finished);
      if (gChangesLeft >= 0) break;
      ++failures;
      EXPECT_EQ(league_.prompt.History().size(), 1u) << "failed at change " << changes;
      EXPECT_TRUE(Settled(together)) << "failed at change " << changes;
      // The league's book in memory takes only a game that was saved.
      EXPECT_EQ(EncodeRecordBook(records), recordsBefore) << "failed at change " << changes;
      EXPECT_EQ(EncodeRecord(leaders.record), EncodeRecord(leadersBefore->record)) << "failed at change " << changes;
      if (HasFailure()) break;
    }
    EXPECT_GT(failures, 5);
  }

  SavingLeague league_;
  fs::path allTime_;
  FolderSnapshot before_;
  FolderSnapshot after_;
  FolderSnapshot allTimeBefore_;
  FolderSnapshot allTimeAfter_;
};

TEST_F(FinishGameStops, AKillAtAnyChangeLeavesTheFolderAsBeforeOrAsAfterTheGame) { ExpectEveryKillSettles(); }

TEST_F(FinishGameStops, AFailureAtAnyChangeIsReportedOnceAndLeavesNoGameHalfBooked) {
  ExpectEveryFailureReportedOnceAndSettled(&FailAtTheChosenChange, false);
}

// The all-time book in a folder of its own, or in the league's folder
// itself, where both books' commits meet in one journal's place.
class FinishGameStopsWithAllTimeBook : public FinishGameStops, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    KeepAllTimeBookIn(GetParam() ? league_.Folder() : ownFolder_.Path());
    FinishGameStops::SetUp();
    if (OwnAllTimeFolder()) {
      ASSERT_NE(allTimeBefore_, allTimeAfter_);
    }
  }

  TempFolder ownFolder_;
};

TEST_P(FinishGameStopsWithAllTimeBook, AKillAtAnyChangeLeavesEachFolderAsBeforeOrAsAfterTheGame) {
  ExpectEveryKillSettles();
}

TEST_P(FinishGameStopsWithAllTimeBook, AFailureAtAnyChangeIsReportedOnceAndLeavesNoGameHalfBooked) {
  ExpectEveryFailureReportedOnceAndSettled(&FailAtTheChosenChange, false);
}

// A folder whose commit cannot start (its journal refused) takes back the
// other folder's prepared commit: the game is in both books or in neither.
TEST_P(FinishGameStopsWithAllTimeBook, ASingleFailureLeavesTheGameInBothFoldersOrInNeither) {
  ExpectEveryFailureReportedOnceAndSettled(&FailOnlyTheChosenChange, true);
}

INSTANTIATE_TEST_SUITE_P(OwnFolderOrLeagueFolder, FinishGameStopsWithAllTimeBook, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InTheLeagueFolder" : "InItsOwnFolder";
                         });

// A save that fails after it updated its book leaves the book kept from the
// save before as it was: the game saved again then books the same records
// as a program that reads the book afresh for every game.
TEST(FinishGame, ASaveThatFailsLeavesTheBookKeptFromTheSaveBeforeAsItWas) {
  SavingLeague league;
  ASSERT_NE(league.Play(1), nullptr);
  ASSERT_NE(league.Play(2), nullptr);
  gChangesLeft = 0;
  SetFileChangeHookForTests(&FailAtTheChosenChange);
  const bool played = league.Play(3) != nullptr;
  SetFileChangeHookForTests(nullptr);
  ASSERT_TRUE(played);
  ASSERT_EQ(league.prompt.History().size(), 1u);
  league.prompt.ClearHistory();
  ASSERT_NE(league.Play(3), nullptr);
  EXPECT_TRUE(league.prompt.History().empty());
  ExpectLeagueBookIsTheFile(league, 3);
  const auto records = ReadWholeFile(league.Folder() / "RECORDS", kLargestFile);
  ASSERT_TRUE(records.has_value());
  EXPECT_TRUE(*records == RecordsAfterThreeGames(false, true));
}

}  // namespace
}  // namespace fb::test
