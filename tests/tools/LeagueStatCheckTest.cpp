/*
 * Checks the league stat check at three levels: how it writes single numbers, the report it builds
 * from an autoplayed season, and the counters that report reads. The report tests share one
 * season, played once for the whole suite, so they may read the league and its counters but must
 * not change them. The counter tests build their own leagues, because they vary the number of
 * worker threads or clear the record. Fixed seeds make each run repeatable, which the golden file
 * and the comparison of counters both depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "season/AutoplayRunner.h"
#include "season/GameEnvironmentOwner.h"
#include "store/RandomDraw.h"
#include "support/DemoSeason.h"
#include "support/GoldenFiles.h"
#include "support/SavingLeague.h"
#include "tools/LeagueStatCheck.h"

namespace fb {
namespace {

TEST(LeagueStatCheckPieces, NumbersAreWrittenAsTheReportWritesThem) {
  struct Case {
    double x;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {0, " 0"}, {7, " 7"}, {-3, "-3"}, {1234.1, " 1234.1"}, {0.5, " .5"}, {-0.25, "-.25"}, {100, " 100"}})
    EXPECT_EQ(StatCheckText(c.x), c.text) << c.x;
  // Rounding comes before the text is trimmed: 12.04 rounds to 12.0 and loses its empty decimal,
  // while 0.04 rounds to 0.0 and must still leave one digit, " 0".
  EXPECT_EQ(StatCheckValue("#0.0", 12.04), " 12");
  EXPECT_EQ(StatCheckValue("#0.0", 7.26), " 7.3");
  EXPECT_EQ(StatCheckValue("##.#", 0.04), " 0");
}

// A small generated league with its whole season autoplayed headless: the
// counters the season raised, and the report the check makes of it.
class LeagueStatCheckSeason : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The season must be marked before the runner
  // starts, and the seed must be set before any game is played, or the report would differ from
  // run to run.
  static void SetUpTestSuite() {
    demo_ = new test::DemoSeason(4, 11);
    demo_->MarkWholeSeason();
    owner_ = new GameEnvironmentOwner(demo_->program, demo_->season, demo_->prompt);
    SeedRandom(7919);
    // The runner is local and goes away here; the counters outlive it because the tests read them
    // from the owner.
    AutoplayRunner runner(*owner_, demo_->program, demo_->season, demo_->prompt, nullptr, true);
    played_ = runner.RunHeadless().played;
  }
  // The owner goes first because it was built on the program, season and prompt inside the demo.
  static void TearDownTestSuite() {
    delete owner_;
    delete demo_;
  }

  static Report Check() { return LeagueStatCheck(demo_->program, demo_->season, owner_->Counters(), demo_->prompt); }

  static inline test::DemoSeason* demo_ = nullptr;
  static inline GameEnvironmentOwner* owner_ = nullptr;
  static inline int played_ = 0;
};

TEST_F(LeagueStatCheckSeason, ASeasonRaisesTheCountersTheReportPrints) {
  ASSERT_GT(played_, 0);
  const CalibrationCounters c = owner_->Counters();
  EXPECT_GT(c.plays.run.Runs, 0);
  EXPECT_GT(c.plays.pass.calls, 0);
  // Runs and passes are added because a small league may have only one kind of fourth down play.
  EXPECT_GT(c.snaps.FourthDownPasses + c.snaps.FourthDownRuns, 0);
  EXPECT_GT(c.penalties.OffensePenaltyTally + c.penalties.DefensePenaltyTally, 0);

  const Report report = Check();
  const auto& lines = report.lines;
  const auto at = std::find(lines.begin(), lines.end(), "***** Weighted Averages *****");
  // These two assertions must stop the test on failure: the search below starts at this iterator,
  // and lines[2] needs a report of at least three lines.
  ASSERT_NE(at, lines.end());
  ASSERT_GE(lines.end() - at, 8);
  // A label counts only at the start of a line, which is what rfind with position 0 tests. Exactly
  // one such line may stand between the heading and the end of the report.
  for (const char* label : {"Weighted Rush Ave: ", "Weighted Pass Comp%: ", "Weighted Pass Int%: ",
                            "Weighted Pass TD%: ", "Weighted Sack%: ", "Weighted Pass Ave: "})
    EXPECT_EQ(std::count_if(at, lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; }), 1) << label;
  EXPECT_EQ(lines[2].rfind("Plays/Game:", 0), 0u);
  EXPECT_EQ(lines.back().rfind("  Def:", 0), 0u);
  // The whole text is compared, so a change to the seed, the league size or the wording can
  // require a new golden file.
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/tools/golden"),
      "LeagueStatCheck.txt", test::ReportFileText(lines));
}

TEST_F(LeagueStatCheckSeason, TheCheckWritesNothingAndChangesNoCounter) {
  const test::FolderSnapshot before = test::SnapshotFolder(demo_->Folder());
  const CalibrationCounters counters = owner_->Counters();
  const Report first = Check();
  EXPECT_EQ(test::SnapshotFolder(demo_->Folder()), before);
  EXPECT_EQ(owner_->Counters().plays.run.Runs, counters.plays.run.Runs);
  // A second check must give the same lines, which shows that the first one left nothing behind
  // that affects the report.
  EXPECT_EQ(Check().lines, first.lines);
}

// The same seeded season played one game at a time and four side by side
// leaves the same folder, so it must leave the same counters: a game played
// on a lane counts once, into the program's record.
TEST(LeagueStatCheckCounters, GamesPlayedSideBySideCountAsGamesPlayedInTurn) {
  // Builds a fresh league with the same arguments and the same seed each time, so the thread count
  // is the one thing that differs. The counters are returned as a copy, since the owner ends with
  // the lambda.
  const auto play = [](int threads) {
    test::DemoSeason demo(4, 11);
    demo.MarkWeeks(3);
    GameEnvironmentOwner owner(demo.program, demo.season, demo.prompt);
    SeedRandom(7919);
    AutoplayRunner runner(owner, demo.program, demo.season, demo.prompt, nullptr, true);
    runner.SetWorkerThreads(threads);
    runner.RunHeadless();
    return owner.Counters();
  };
  const CalibrationCounters one = play(1);
  const CalibrationCounters four = play(4);
  // Without this, two runs that counted nothing would also agree.
  EXPECT_GT(one.plays.run.Runs, 0);
  EXPECT_EQ(one.plays.run.Runs, four.plays.run.Runs);
  EXPECT_EQ(one.plays.run.GainRuns, four.plays.run.GainRuns);
  EXPECT_EQ(one.plays.pass.calls, four.plays.pass.calls);
  EXPECT_EQ(one.plays.pass.attempts, four.plays.pass.attempts);
  EXPECT_EQ(one.snaps.FourthDownRuns, four.snaps.FourthDownRuns);
  EXPECT_EQ(one.ManCoverageInterceptions, four.ManCoverageInterceptions);
  EXPECT_EQ(one.penalties.OffensePenaltyTally, four.penalties.OffensePenaltyTally);
}

TEST(LeagueStatCheckCounters, ChoosingAnotherSeasonClearsEveryCounter) {
  test::DemoSeason demo(4, 11);
  demo.MarkWeeks(1);
  GameEnvironmentOwner owner(demo.program, demo.season, demo.prompt);
  SeedRandom(7919);
  AutoplayRunner runner(owner, demo.program, demo.season, demo.prompt, nullptr, true);
  runner.RunHeadless();
  // There must be something to clear, or the zeros below would prove nothing.
  ASSERT_GT(owner.Counters().plays.run.Runs, 0);
  owner.ClearCounters();
  const CalibrationCounters c = owner.Counters();
  EXPECT_EQ(c.plays.run.Runs, 0);
  EXPECT_EQ(c.plays.pass.calls, 0);
  EXPECT_EQ(c.snaps.FourthDownPasses + c.snaps.FourthDownRuns + c.snaps.ChallengeOpportunities, 0);
  EXPECT_EQ(c.ManCoverageInterceptions + c.penalties.OffensePenaltyTally + c.penalties.EjectionTally, 0);
}

}  // namespace
}  // namespace fb
