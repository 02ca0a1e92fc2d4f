/*
 * Autoplays weeks of a demo season and compares the folders left on disk, file by file. Snapshots
 * carry the checks: one is taken before a run and restored for the next, so that runs with the
 * same seed can be set against each other. One test compares one thread with eight. The other
 * counts the file changes of a whole week through the file change hook, then repeats the week in
 * forked children that kill themselves a quarter, half and three quarters of the way through that
 * count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"

namespace fb::test {
namespace {

constexpr std::uint64_t kWeekSideBySideSeed = 7;

// The first differing file, to say where two folders part.
std::string FirstDifference(const FolderSnapshot& a, const FolderSnapshot& b) {
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) return name + " only in the first";
    if (other->second != bytes) return name + " differs";
  }
  // Shared names were compared above, so a name missing from the first folder is all that can
  // still differ; an empty result means equal folders.
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) return name + " only in the second";
  return {};
}

TEST(WeekSideBySide, TheSameSeedLeavesTheSameFolderWithOneThreadAndWithEight) {
  DemoSeason demo;
  const FolderSnapshot before = SnapshotFolder(demo.Folder());
  std::map<int, FolderSnapshot> after;
  for (const int threads : {1, 8}) {
    RestoreFolder(demo.Folder(), before);
    demo.Open();
    const int marked = demo.MarkWeeks(2);
    const AutoplayRunner::HeadlessRun run = demo.Play(kWeekSideBySideSeed, threads);
    EXPECT_EQ(run.played, marked) << threads;
    EXPECT_EQ(run.last, AutoplayStart::RunEnded) << threads;
    ASSERT_TRUE(demo.prompt.History().empty()) << demo.prompt.History().front().text;
    after[threads] = SnapshotFolder(demo.Folder());
  }
  // Guards the comparison below: two runs that saved nothing would be equal too.
  EXPECT_NE(after[1], before);
  EXPECT_TRUE(after[1] == after[8]) << FirstDifference(after[1], after[8]);
}

std::atomic<int> gChangesLeft{0};
std::atomic<int> gChanges{0};

void KillAtTheChosenChange() {
  // With 25 changes left, 25 calls pass and the 26th takes the count to -1. SIGKILL cannot be
  // caught, so no handler or destructor tidies the folder.
  if (--gChangesLeft < 0) ::kill(::getpid(), SIGKILL);
}

void CountChange() { ++gChanges; }

// By schedule index, the box number of each game the folder holds as
// played.
std::map<int, int> PlayedGames(DemoSeason& demo) {
  Schedule schedule;
  // ASSERT_TRUE needs a function returning void, so a failed load is recorded here and the
  // function goes on.
  EXPECT_TRUE(LoadSchedule(demo.Folder(), demo.season.teams.TeamCities, schedule, demo.prompt));
  std::map<int, int> played;
  for (int index = 1; index <= schedule.ScheduleGameCount(); ++index) {
    const ScheduleGame& game = schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    if (game.GameStatus == kGamePlayed) played[index] = game.BoxNumber;
  }
  return played;
}

// A week played on eight threads, killed at changes spread over its saves:
// the folder opens with whole games only, the games saved being those the
// uninterrupted week saved first, each exactly as that week saved it.
TEST(WeekSideBySide, AKillInTheMiddleOfAWeekLeavesEveryFinishedGameSavedAndTheFolderWhole) {
  DemoSeason demo;
  const FolderSnapshot before = SnapshotFolder(demo.Folder());
  demo.MarkWeeks(1);
  // Installed after MarkWeeks, as in the children below, so that the count and the kill points
  // cover the same stretch of work.
  SetFileChangeHookForTests(&CountChange);
  demo.Play(kWeekSideBySideSeed, 8);
  SetFileChangeHookForTests(nullptr);
  const int changes = gChanges.load();
  const std::map<int, int> whole = PlayedGames(demo);
  const FolderSnapshot finished = SnapshotFolder(demo.Folder());
  ASSERT_EQ(whole.size(), 16u);
  // Box numbers follow the order the games were saved in.
  std::map<int, int> savedOrder;
  for (const auto& [index, box] : whole) savedOrder[box] = index;

  constexpr int kKills = 3;
  for (int k = 1; k <= kKills; ++k) {
    RestoreFolder(demo.Folder(), before);
    demo.Open();
    demo.MarkWeeks(1);
    // The child gets its own copy of the counters and the hook, so the parent keeps running
    // unhooked; the folder on disk is what they share.
    const pid_t child = ::fork();
    if (child == 0) {
      gChangesLeft = changes * k / (kKills + 1);
      SetFileChangeHookForTests(&KillAtTheChosenChange);
      // If the week outlives its kill point, _exit ends the child without running destructors
      // copied from the parent, and the WIFSIGNALED check fails.
      demo.Play(kWeekSideBySideSeed, 8);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << k;

    { FolderSession reopened(demo.Folder()); }
    const std::map<int, int> played = PlayedGames(demo);
    const FolderSnapshot now = SnapshotFolder(demo.Folder());
    // Each game adds two result records, so five saved games must leave ten; a missing file counts
    // as none.
    std::size_t results = 0;
    if (now.contains(std::string(kGameResultsFileName)))
      results = now.at(std::string(kGameResultsFileName)).size() / GameResultRecord::kLength;
    EXPECT_EQ(results, 2 * played.size()) << "kill " << k;
    std::size_t first = 0;
    // Goes by ascending box number. With five games played, the first five must all be among them,
    // which leaves no room for a later one.
    for (const auto& [box, index] : savedOrder) {
      if (first++ >= played.size()) break;
      ASSERT_TRUE(played.contains(index)) << "kill " << k << ": game " << index << " saved out of turn";
      EXPECT_EQ(played.at(index), box);
      const std::string file = BoxScoreFileName(box);
      ASSERT_TRUE(now.contains(file)) << file;
      EXPECT_EQ(now.at(file), finished.at(file)) << file;
    }
    for (int team = 1; team <= kDemoTeamCount; ++team) {
      const TeamRecord record = ReadTeamRecord(demo.Folder(), team);
      int games = 0;
      for (const auto& [index, box] : played) {
        // The schedule in memory serves only for the pairings; which games count comes from the
        // folder.
        const ScheduleGame& game = demo.season.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
        games += game.VisitorTeam == team || game.HomeTeam == team;
      }
      EXPECT_EQ(record.won + record.lost + record.tied, games) << "kill " << k << ", team " << team;
    }
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace fb::test
