/*
 * Drives AnalysisBoard over a four-team generated league and checks both what its lists show and
 * what the choices write into the Game it holds. A test usually opens a board through the fixture,
 * makes choices by row number, then reads back rows, flags or the fields of BoardGame(). Test
 * batches go further: a row and a count text produce a BoardTestResult whose report lines are
 * counted and parsed. The other concern is isolation, so folder snapshots, random draws and
 * program counters are compared before and after the board has worked. Order matters in a choice
 * sequence, because one choice can close a list or undo another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/FormulaInputs.h"
#include "engine/Game.h"
#include "platform/RecordFile.h"
#include "reports/output/ReportOutput.h"
#include "season/GameEnvironmentOwner.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "support/DemoSeason.h"
#include "support/RecordingReportPresenter.h"
#include "support/SavingLeague.h"
#include "tools/AnalysisBoard.h"

namespace fb {
namespace {

// Boards opened with this same seed must give the same test plays; the test that runs a batch
// twice and compares the lines depends on it.
constexpr std::uint64_t kBoardSeed = 4242;

// A small generated league with the board opened on its first two teams.
class AnalysisBoardTest : public ::testing::Test {
 protected:
  // Four teams are enough for two different sides, and the list test counts exactly four rows. The
  // fixture is rebuilt for each test, so changes to the season's rules do not carry over.
  AnalysisBoardTest() : demo_(4, 11) {}

  // Activate comes before the choices. The arguments 0 and 1 are rows of the sorted team list, not
  // team numbers; the defence is chosen last, which is why the last list used reads "DEFENSE".
  std::unique_ptr<AnalysisBoard> OpenBoard() {
    auto board = std::make_unique<AnalysisBoard>(demo_.program, demo_.season, demo_.prompt, kBoardSeed);
    board->Activate();
    board->ChooseOffenseTeam(0);
    board->ChooseDefenseTeam(1);
    return board;
  }

  // The first offensive slot whose runs or passes the board lists.
  static int SlotWithRows(AnalysisBoard& board, bool pass, const std::string& firstLabel) {
    // The search moves the board's carrier as it goes: it stays on the slot returned, or on slot 6
    // when 0 reports no match. Only the start of the first row is compared, so the figures after
    // the label do not matter.
    for (int slot = 1; slot <= 6; ++slot) {
      board.ChooseCarrier(slot);
      const auto& rows = pass ? board.PassRows() : board.RunRows();
      if (!rows.empty() && rows.front().rfind(firstLabel, 0) == 0) return slot;
    }
    return 0;
  }

  // Formations 1 and 2 stand for the plan's base formations, whose backs
  // may differ from the table's: the search starts after them.
  static int FormationWithBacks(int dbs) {
    // Returns a formation number counted from 1, while ChooseDefenseFormation takes a row counted
    // from 0, so callers pass the result minus one. They check for 0 first where they want a clear
    // failure.
    for (int f = 3; f <= kDefenseFormationCount; ++f)
      if (kFormationTables.formationDBCount[static_cast<std::size_t>(f)] == dbs) return f;
    return 0;
  }

  // A file that can't be read comes back as an empty vector, so a caller must assert that the
  // bytes are not empty before comparing two reads; otherwise two failed reads would count as
  // equal.
  std::vector<std::uint8_t> ReportFileBytes() {
    const auto bytes = ReadWholeFile(ReportFilePath(demo_.program), 1u << 20);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  // Hands a batch's report to the common output, as the window does.
  void Present(const Report& report) {
    // The report state is new for each call, so the kind checked below was set by this report and
    // not left by an earlier one.
    ReportState reports;
    test::RecordingReportPresenter presenter;
    ReportContext context{demo_.program, demo_.season, reports, demo_.prompt, presenter};
    StatReportXXX(context, report);
    EXPECT_EQ(reports.ReportKind, "PLAY-TEST");
  }

  test::DemoSeason demo_;
};

TEST_F(AnalysisBoardTest, TheTeamListsAreTheCitiesInCharacterOrderAndBothSidesLoad) {
  auto board = OpenBoard();
  const std::vector<std::string> rows = board->TeamListRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  // Rows are in city order, so row 0 need not be team 1; SortedTeamNumbers turns a row into its
  // team number.
  EXPECT_EQ(board->OffenseTeam(), board->SortedTeamNumbers()[0]);
  EXPECT_EQ(board->DefenseTeam(), board->SortedTeamNumbers()[1]);
  EXPECT_EQ(board->BoardGame().situation.OffenseSide, kBoardOffenseSide);
  EXPECT_EQ(board->BoardGame().situation.DefenseSide, kBoardDefenseSide);
  EXPECT_FALSE(board->RunRows().empty());
  EXPECT_EQ(board->LastTeamList(), "DEFENSE");

  // A second showing picks the same teams again.
  board->Activate();
  EXPECT_EQ(board->OffenseRow(), 0);
  EXPECT_EQ(board->DefenseRow(), 1);
}

TEST_F(AnalysisBoardTest, TheRosterScreensTeamIsBothSidesTheFirstTime) {
  AnalysisBoard board(demo_.program, demo_.season, demo_.prompt, kBoardSeed);
  const int team = demo_.season.teams.TeamCities.size() > 0 ? 3 : 0;
  // Here the argument is a team number, not a row, and one call fills both sides without any
  // choice from the lists.
  board.Activate(team);
  EXPECT_EQ(board.OffenseTeam(), team);
  EXPECT_EQ(board.DefenseTeam(), team);
}

TEST_F(AnalysisBoardTest, TheSituationListsGiveTheirValues) {
  auto board = OpenBoard();
  BoardSituation s = board->Situation();
  // Ten yards to go is set first so that the move to the 5-yard line has something to cut: a first
  // down can't lie beyond the goal, so both the game's distance and the list's row drop from 10 to
  // 5.
  s.toGoRow = 10;
  s.clockRow = 6;  // " 9:00"
  board->SetSituation(s);
  // The clock list starts at 15:00 on row 0 and falls by a minute a row, so row 6 is 9:00, or 9 *
  // 60 = 540 seconds.
  EXPECT_EQ(board->BoardGame().situation.ClockSeconds, 540);
  board->ChooseYardsToGoal(5);
  EXPECT_EQ(board->BoardGame().situation.YardsToGo, 5);
  EXPECT_EQ(board->Situation().toGoRow, 5);

  EXPECT_EQ(BoardToGoRows().back(), "21+");
  EXPECT_EQ(BoardClockRows().front(), "15:00");
  EXPECT_EQ(BoardClockRows().back(), " 1:00");
  EXPECT_EQ(BoardTemperatureRows().front(), "-20");
  const auto wind = BoardWindRows();
  ASSERT_EQ(wind.size(), 17u);
  EXPECT_EQ(wind[8], "+ 40+");
  EXPECT_EQ(wind[16], "- 40+");
  // The label and the stored speed differ: "40+" stands for speed 10. Rows 8 and 16 share that
  // speed and are told apart by the sign alone, while row 0 is calm.
  EXPECT_EQ(BoardWindOfRow(8).speed, 10);
  EXPECT_EQ(BoardWindOfRow(8).sign, '+');
  EXPECT_EQ(BoardWindOfRow(16).speed, 10);
  EXPECT_EQ(BoardWindOfRow(16).sign, '-');
  EXPECT_EQ(BoardWindOfRow(0).speed, 0);

  s = board->Situation();
  // Both tempo flags at once are accepted, and the game ends up with the single tempo value 1.
  s.slow = true;
  s.hurry = true;
  board->SetSituation(s);
  EXPECT_EQ(board->BoardGame().situation.Tempo, 1);
}

TEST_F(AnalysisBoardTest, ThePassTreeFollowsTheYardsToGoal) {
  auto board = OpenBoard();
  int slot = 0;
  // A receiver is recognised by the second pass row, so the size is checked before rows[1] is
  // read. The loop stops at the first match because slot is then no longer 0.
  for (int k = 1; k <= 6 && slot == 0; ++k) {
    board->ChooseCarrier(k);
    const auto& rows = board->PassRows();
    if (rows.size() > 1 && rows[1].rfind("Sho-Quick", 0) == 0) slot = k;
  }
  ASSERT_NE(slot, 0) << "a receiver stands in the first formation";
  board->ChooseCarrier(slot);
  struct Case {
    int yardsToGoal;
    int fades, longs, bombs;
  };
  // The cases sit on both sides of the limits. The fade is listed at 20 yards and gone at 21; the
  // six long passes are listed at 20 and gone at 19; the two bombs are there at 30 but not at 21.
  for (const Case& c : {Case{20, 1, 6, 0}, Case{19, 1, 0, 0}, Case{30, 0, 6, 2}, Case{21, 0, 6, 0}}) {
    board->ChooseYardsToGoal(c.yardsToGoal);
    const auto& rows = board->PassRows();
    const auto count = [&](const char* prefix) {
      return std::count_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("Med-Fade"), c.fades) << c.yardsToGoal;
    EXPECT_EQ(count("Long-"), c.longs) << c.yardsToGoal;
    EXPECT_EQ(count("Bomb-"), c.bombs) << c.yardsToGoal;
    // Labels are padded to 11 columns, so a longer row is one that has something after its label.
    for (const std::string& row : rows) EXPECT_GT(row.size(), 11u) << row;
  }
}

TEST_F(AnalysisBoardTest, ABackLinedUpWideGetsTheReceiversRows) {
  auto board = OpenBoard();
  ASSERT_FALSE(board->BackCaption(false, 1).empty()) << "the first formation has backs";
  board->ChooseCarrier(1);
  // The first run row tells which set of plays the slot has: "Draw" for a back in the backfield,
  // "End Around" once he lines up wide.
  ASSERT_EQ(board->RunRows().front().rfind("Draw       ", 0), 0u);
  // The I-formation is chosen first so that the return to alignment 0 below is a real change and
  // not the starting value.
  board->ChooseAlignment(1);  // "I-Formation"
  board->ToggleWide(false, 1);
  EXPECT_EQ(board->Alignment(), 0) << "a wide back ends the I-formation";
  EXPECT_TRUE(board->Wide(false, 1));
  EXPECT_FALSE(board->ExtraBlockerOffered(1));
  ASSERT_EQ(board->RunRows().size(), 2u);
  EXPECT_EQ(board->RunRows()[0].rfind("End Around ", 0), 0u);
  EXPECT_EQ(board->RunRows()[1].rfind("Reverse    ", 0), 0u);
  EXPECT_EQ(board->PassRows()[1].rfind("Sho-Quick  ", 0), 0u);

  board->ToggleExtraBlocker(1);
  EXPECT_FALSE(board->ExtraBlockerOn(1)) << "a back out wide is not kept in";
  // The back must come in again before the extra-blocker switch takes effect; the same toggle did
  // nothing while he was wide. His own run rows return with him.
  board->ToggleWide(false, 1);
  board->ToggleExtraBlocker(1);
  EXPECT_TRUE(board->ExtraBlockerOn(1));
  EXPECT_EQ(board->RunRows().front().rfind("Draw       ", 0), 0u);
}

TEST_F(AnalysisBoardTest, CallsThePlatoonCannotPlayAreRefusedWithTheirMessage) {
  auto board = OpenBoard();
  const int twoBacks = FormationWithBacks(2);
  ASSERT_NE(twoBacks, 0);
  board->ChooseDefenseFormation(twoBacks - 1);
  const BoardOutcome pass = board->ChooseCall(2);
  EXPECT_EQ(pass.message, "You may not call a PASS defense with fewer than 3 defensive backs!");
  EXPECT_EQ(pass.caption, "Illegal Play Call!");
  // A refused call changes nothing: the defence keeps "BASIC" and the chosen call stays at row 0.
  // The limits differ by call, with call 2 needing three backs and call 3 needing four.
  EXPECT_EQ(board->BoardGame().defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(board->ChosenCall(), 0);
  EXPECT_EQ(board->ChooseCall(3).message, "You may not call a PASS defense with fewer than 4 defensive backs!");
  EXPECT_EQ(board->CallTooltip(2), " Not Available With Fewer Than 3 Defensive Backs. ");

  const int dime = FormationWithBacks(6);
  ASSERT_NE(dime, 0);
  board->ChooseDefenseFormation(dime - 1);
  EXPECT_EQ(board->ChooseCall(1).message, "You may not call a RUN defense with 6 or more defensive backs!");
  // Call 3, refused above with two backs, is accepted with six, and it also sets the coverage: a
  // deep zone with no blitzers.
  EXPECT_FALSE(board->ChooseCall(3).Refused());
  EXPECT_EQ(board->BoardGame().defense.CoverageKind, "ZONE");
  EXPECT_EQ(board->BoardGame().defense.CoverageDepth, "DEEP");
  EXPECT_EQ(board->BoardGame().defense.BlitzerCount, 0);
}

TEST_F(AnalysisBoardTest, ZoneCoverageEndsTheDoublesAndTheKey) {
  auto board = OpenBoard();
  const int fourBacks = FormationWithBacks(4);
  ASSERT_NE(fourBacks, 0);
  board->ChooseDefenseFormation(fourBacks - 1);
  board->ChooseKey(1);
  // Keying a runner fills DoubledReceiver as well, so this check makes sure that the zero expected
  // after the zone coverage is a value that was cleared.
  EXPECT_NE(board->BoardGame().defense.DoubledReceiver, 0);
  board->ChooseCoverage(5);  // "Deep Zone"
  EXPECT_EQ(board->BoardGame().defense.CoverageKind, "ZONE");
  EXPECT_EQ(board->BoardGame().defense.CoverageDepth, "DEEP");
  EXPECT_EQ(board->BoardGame().defense.DoubledReceiver, 0);
  EXPECT_EQ(board->KeyRow(), 0);
  const auto doubled = board->DoubledChosen();
  EXPECT_EQ(std::count(doubled.begin(), doubled.end(), true), 0);
  EXPECT_FALSE(board->ZoneBacksShown()) << "zone backs are a man-coverage choice";
}

TEST_F(AnalysisBoardTest, AHundredRunsWriteTheSameReportTwiceAndNoLeagueFile) {
  // Taken before a board exists, so that anything opening the board or running plays might write
  // would show up in the comparison at the end.
  const test::FolderSnapshot before = test::SnapshotFolder(demo_.Folder());
  // Each call opens a new board from the same seed, so the second batch starts from the same state
  // as the first. Running twice on one board would continue its generators instead.
  const auto batch = [&] {
    auto board = OpenBoard();
    const int slot = SlotWithRows(*board, false, "Draw       ");
    EXPECT_NE(slot, 0);
    board->ChooseCarrier(slot);
    std::string count = "100 Plays";
    const BoardTestResult result = board->TestRunRow(1, count);
    EXPECT_FALSE(result.Refused());
    Present(result.report);
    return result.report.lines;
  };
  const std::vector<std::string> lines = batch();
  // Thirteen lines come before the results, and 100 plays at ten to a line add 10 more, which
  // makes 23. Row 1 is "Dive", the one after "Draw".
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0].rfind("Test Results: ", 0), 0u);
  EXPECT_EQ(lines[1], AnalysisBoard::RunHeader());
  EXPECT_EQ(lines[2].rfind("Dive       ", 0), 0u);
  EXPECT_EQ(lines[4], "Attempts: 100");
  EXPECT_EQ(lines[12], "");
  for (std::size_t k = 13; k < 23; ++k) {
    // Ten results, each right-aligned in 5 at its tenth column.
    EXPECT_GE(lines[k].size(), 95u) << lines[k];
    // Nine results take 9 * 10 = 90 columns and the tenth ends 5 columns later, at 95. The two
    // bounds together demand exactly that length.
    EXPECT_LE(lines[k].size(), 95u) << lines[k];
  }
  const std::vector<std::uint8_t> first = ReportFileBytes();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(batch(), lines);
  EXPECT_EQ(ReportFileBytes(), first);

  test::FolderSnapshot after = test::SnapshotFolder(demo_.Folder());
  // The report file is the one change allowed, so it is taken out of the later snapshot before the
  // two are compared.
  after.erase(std::string(kReportFileName));
  EXPECT_EQ(after, before);
}

TEST_F(AnalysisBoardTest, ABatchNeedsAPositiveCountAndIsCutAtTenThousand) {
  auto board = OpenBoard();
  const int slot = SlotWithRows(*board, false, "Draw       ");
  board->ChooseCarrier(slot);
  // Zero, empty text, text without a number and a negative number get the same refusal, with no
  // report lines and no report file.
  for (const char* text : {"0 Plays", "", "Plays", "-5"}) {
    std::string count = text;
    const BoardTestResult result = board->TestRunRow(0, count);
    EXPECT_EQ(result.message, "You must specify a quantity of test plays.") << text;
    EXPECT_TRUE(result.report.lines.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(ReportFilePath(demo_.program)));

  std::string typed = "25";
  const BoardTestResult partial = board->TestRunRow(0, typed);
  // 25 plays fill two lines of ten and one of five, hence 13 + 3 lines. The last line ends at 4 *
  // 10 + 5 = 45 columns.
  ASSERT_EQ(partial.report.lines.size(), 13u + 3u);
  EXPECT_EQ(partial.report.lines.back().size(), 45u);

  // The count text is passed as a variable because the board writes the cut number back into it,
  // for the caller to show.
  std::string many = "20000 Plays";
  board->TestRunRow(0, many);
  EXPECT_EQ(many, "10000 Plays");
}

TEST_F(AnalysisBoardTest, APassBatchCountsOnlyThrowsAsAttempts) {
  auto board = OpenBoard();
  const int slot = SlotWithRows(*board, true, "Screen     ");
  board->ChooseCarrier(slot);
  std::string count = "200 Plays";
  const BoardTestResult result = board->TestPassRow(1, count);
  ASSERT_FALSE(result.Refused());
  const auto& lines = result.report.lines;
  ASSERT_EQ(lines.size(), 13u + 20u);
  EXPECT_EQ(lines[1], AnalysisBoard::PassHeader());
  EXPECT_EQ(lines[4].rfind("  Att:", 0), 0u);
  EXPECT_EQ(lines[9].rfind("Sacked:", 0), 0u);
  // The offsets skip the labels: "  Att:" is 6 characters and "Sacked:" is 7. std::stoi then
  // passes over the blanks before the number.
  const int attempts = std::stoi(lines[4].substr(6));
  const int sacks = std::stoi(lines[9].substr(7));
  const int runs = std::stoi(lines[10].substr(7));
  const int dumps = std::stoi(lines[11].substr(7));
  // Each of the 200 plays must end in exactly one of the four ways, so a play counted twice or not
  // at all breaks the sum.
  EXPECT_EQ(attempts + sacks + runs + dumps, 200);
}

// The board's previews and test plays count into its own record and draw
// from its own generators: the program's counters and the thread's draw
// stay as they were. (Loading a team draws as every team load does.)
TEST_F(AnalysisBoardTest, TheBoardLeavesTheProgramsCountersAndDrawAlone) {
  // This owner holds the program's counters, which must still be zero at the end although the
  // board counts its own plays meanwhile.
  GameEnvironmentOwner owner(demo_.program, demo_.season, demo_.prompt);
  auto board = OpenBoard();
  // Seeding comes after OpenBoard because loading teams draws from this generator. One value is
  // read and the seed set again, so the same value must come next unless the board has drawn in
  // between.
  SeedRandom(99);
  const double nextDraw = RandomReal();
  SeedRandom(99);
  const int slot = SlotWithRows(*board, true, "Screen     ");
  board->ChooseCarrier(slot);
  std::string count = "100 Plays";
  board->TestPassRow(0, count);
  board->ChooseCarrier(SlotWithRows(*board, false, "Draw       "));
  board->TestRunRow(0, count);
  BoardSituation heavy = board->Situation();
  heavy.precipRow = 3;
  heavy.temperature = 50;
  board->SetSituation(heavy);
  EXPECT_EQ(RandomReal(), nextDraw);

  const CalibrationCounters program = owner.Counters();
  EXPECT_EQ(program.plays.run.Runs, 0);
  EXPECT_EQ(program.plays.pass.calls, 0);
  EXPECT_EQ(program.ManCoverageInterceptions, 0);
  EXPECT_EQ(program.penalties.OffensePenaltyTally + program.penalties.DefensePenaltyTally, 0);
  EXPECT_GT(board->Counters().plays.pass.calls, 0);
  // At least 100 and not exactly 100, since the previews also count into the board's record. The
  // count text still says "100 Plays" from the pass batch.
  EXPECT_GE(board->Counters().plays.run.Runs, 100);
}

// "Offense @ Home" puts the offence in the game's home side, where the
// formulas look for the home team; the defence stays in its own side.
TEST_F(AnalysisBoardTest, TheOffenceAtHomePlaysInTheHomeSide) {
  // Set before the board opens and above zero, so that moving the offence home has an edge to show
  // in the run rows.
  demo_.season.rules.HomeFieldAdvantage = 3;
  auto board = OpenBoard();
  const int team = board->OffenseTeam();
  board->ChooseCarrier(SlotWithRows(*board, false, "Draw       "));
  board->ChooseCoverPreference(1, 2);  // "vs LB"
  // A copy, because the rows are computed again after the situation changes and the old ones are
  // needed for two comparisons.
  const std::vector<std::string> away = board->RunRows();
  EXPECT_FALSE(RunPlayInputsFrom(board->BoardGame(), board->Environment()).HomeTeamCheck);

  BoardSituation s = board->Situation();
  s.offenseAtHome = true;
  board->SetSituation(s);
  const Game& g = board->BoardGame();
  EXPECT_EQ(board->CoverPreference(1), 2) << "the receivers' choices move with them";
  EXPECT_EQ(board->OffenseSideNumber(), kBoardHomeOffenseSide);
  EXPECT_EQ(g.situation.OffenseSide, kBoardHomeOffenseSide);
  EXPECT_EQ(g.SideTeamNumber[kBoardHomeOffenseSide], team);
  // The road side is emptied when the offence moves, so the team does not stand in the game twice.
  EXPECT_EQ(g.SideTeamNumber[kBoardOffenseSide], 0);
  EXPECT_EQ(board->OffenseTeam(), team);
  EXPECT_EQ(g.situation.DefenseSide, kBoardDefenseSide);
  EXPECT_TRUE(RunPlayInputsFrom(g, board->Environment()).HomeTeamCheck);
  ASSERT_EQ(board->RunRows().size(), away.size());
  EXPECT_NE(board->RunRows(), away) << "the home edge changes the expected yards";

  // Back on the road, and the same rows again; a later showing keeps the team.
  s.offenseAtHome = false;
  board->SetSituation(s);
  EXPECT_EQ(board->OffenseSideNumber(), kBoardOffenseSide);
  EXPECT_EQ(board->RunRows(), away);
  board->Activate();
  EXPECT_EQ(board->OffenseTeam(), team);
}

// Hard Count is refused in the hurry-up unless an injury stopped play.
TEST_F(AnalysisBoardTest, HardCountInTheHurryUpNeedsAnInjuryStoppage) {
  auto board = OpenBoard();
  BoardSituation s = board->Situation();
  s.hurry = true;
  board->SetSituation(s);
  EXPECT_TRUE(board->ToggleOption(BoardOption::HardCount).beep);
  EXPECT_FALSE(board->OptionOn(BoardOption::HardCount));
  // The stoppage is written straight into the board's game, with the hurry-up still on, so the
  // injury is what turns the refusal into an acceptance.
  board->BoardGame().injury.InjuryOnPlay = true;
  board->BoardGame().injury.InjurySeverity = "GAME";
  EXPECT_FALSE(board->ToggleOption(BoardOption::HardCount).Refused());
  EXPECT_TRUE(board->OptionOn(BoardOption::HardCount));
}

// The keyed and doubled lists open and close by the backs and the call.
TEST_F(AnalysisBoardTest, TheKeyedAndDoubledListsFollowTheBacksAndTheCall) {
  struct Case {
    int dbs;
    int call;      // a call label, -1 none
    int coverage;  // a coverage row, -1 as it stands
    bool key, doubled;
  };
  // With no call, two backs allow the key alone, six the doubles alone and four both. With four
  // backs, call 1 closes the doubles, call 2 the key and call 4 both; coverage row 5 closes the
  // doubles.
  const Case cases[] = {
      {2, -1, -1, true, false}, {6, -1, -1, false, true}, {4, -1, -1, true, true}, {4, 1, -1, true, false},
      {4, 2, -1, false, true},  {4, 4, -1, false, false}, {4, 0, 5, true, false},
  };
  for (const Case& c : cases) {
    // A new board for each case keeps the call and coverage of the one before from deciding the
    // result.
    auto board = OpenBoard();
    const int formation = FormationWithBacks(c.dbs);
    ASSERT_NE(formation, 0);
    board->ChooseDefenseFormation(formation - 1);
    if (c.call >= 0) {
      EXPECT_FALSE(board->ChooseCall(c.call).Refused()) << c.dbs << " " << c.call;
    }
    if (c.coverage >= 0) board->ChooseCoverage(c.coverage);
    EXPECT_EQ(board->KeyListEnabled(), c.key) << c.dbs << " backs, call " << c.call;
    EXPECT_EQ(board->DoubledListEnabled(), c.doubled) << c.dbs << " backs, call " << c.call;
  }

  // Each list closes the other while it holds a choice.
  auto board = OpenBoard();
  board->ChooseDefenseFormation(FormationWithBacks(4) - 1);
  board->ChooseKey(1);
  EXPECT_FALSE(board->DoubledListEnabled());
  EXPECT_FALSE(board->ChooseDoubled(1, true));
  EXPECT_EQ(board->ChooseCall(5).message, "You may not key a runner with this setup!");
  // Row 0 takes the key off, which opens the doubled list again. The later ChooseKey(2) meets a
  // closed list and leaves the key at row 0.
  board->ChooseKey(0);
  ASSERT_TRUE(board->ChooseDoubled(1, true));
  EXPECT_FALSE(board->KeyListEnabled());
  board->ChooseKey(2);
  EXPECT_EQ(board->KeyRow(), 0);
}

// The free safety is chosen among the backs in the board's own copy of the
// defence's plan; "Rotate Coverage When Blitzing" reassigns the coverage.
TEST_F(AnalysisBoardTest, TheFreeSafetyAndTheRotationStayOnTheBoard) {
  const test::FolderSnapshot before = test::SnapshotFolder(demo_.Folder());
  auto board = OpenBoard();
  board->ChooseDefenseFormation(FormationWithBacks(2) - 1);
  EXPECT_FALSE(board->FreeSafetyOffered());

  const int fourBacks = FormationWithBacks(4);
  board->ChooseDefenseFormation(fourBacks - 1);
  ASSERT_TRUE(board->FreeSafetyOffered());
  EXPECT_TRUE(board->FreeSafetyShown());
  const std::vector<std::string> rows = board->FreeSafetyRows();
  ASSERT_EQ(rows.size(), 4u);
  board->ChooseFreeSafety(2);
  EXPECT_EQ(board->FreeSafetyRow(), 2);
  const std::size_t first =
      static_cast<std::size_t>(11 - kFormationTables.formationDBCount[static_cast<std::size_t>(fourBacks)] + 1);
  // The backs fill the last slots up to 11, so four backs start at 11 - 4 + 1 = 8, and row 2 is
  // slot 10.
  EXPECT_EQ(board->BoardGame().coverage.FreeSafetySlot, static_cast<int>(first) + 2);
  board->ChooseCoverage(3);  // "Zone"
  EXPECT_FALSE(board->FreeSafetyShown());

  EXPECT_FALSE(board->RotateCoverageOn());
  board->SetRotateCoverage(true);
  EXPECT_TRUE(board->RotateCoverageOn());
  EXPECT_EQ(test::SnapshotFolder(demo_.Folder()), before);
}

}  // namespace
}  // namespace fb
