#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "reports/league/OpponentReports.h"
#include "reports/league/StandingsReportFixture.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

using Lines = std::vector<std::string>;

// Four teams of division 1 (Idle never plays), one of division 2 with a
// blank abbreviation, one in the last slot of division 4 and one of
// division 9. Avon meets Bexley and Corby twice each.
struct SevenTeams : test::HandSeason {
  SevenTeams() {
    Team(1, "Avon", "AVN");
    Team(2, "Bexley", "BEX");
    Team(3, "Corby", "COR");
    Team(5, "Idle", "IDL");
    Team(17, "Ely", "");
    Team(16, "Dorset", "DOR");
    Team(80, "Fenwick", "FEN");
    Game(1, 2, 21, 7);
    Game(1, 3, 14, 10);
    Game(2, 3, 10, 10);
    Game(3, 1, 17, 3);
    Game(16, 2, 20, 13);
    Game(3, 16, 6, 27);
    Game(17, 80, 0, 35);
    Game(2, 1, 7, 24);
    Write();
  }
};

Lines Built(std::optional<Report> report) {
  EXPECT_TRUE(report);
  if (!report) return {};
  EXPECT_EQ(report->kind, "");
  EXPECT_TRUE(report->setsKind);
  return report->lines;
}

TEST(OpponentReportsTest, PercentagesRunFromHighestToLowestWithEqualThousandthsInSlotOrder) {
  SevenTeams s;
  // Avon's opponents were Bexley (0-3-1) and Corby (1-2-1) twice each,
  // 2-10-4 together: (2 + 4 / 2) / 16. Idle has no game and Fenwick beat
  // the only team it met, which has not won: both .000, in slot order.
  const Lines opponents = {
      "Opponents Records",        "",
      "Ely                1.000", "Bexley             .679",
      "Corby              .607",  "Avon               .250",
      "Dorset             .250",  "Idle               .000",
      "Fenwick            .000",
  };
  EXPECT_EQ(Built(BuildOpponentsRecords(s.program, s.league, s.prompt)), opponents);
  // Only the beaten opponents: Ely lost its one game, Bexley won none.
  const Lines victories = {
      "Strength Of Victory Percentage", "",
      "Corby              .750",        "Dorset             .250",
      "Avon               .208",        "Bexley             .000",
      "Idle               .000",        "Ely                .000",
      "Fenwick            .000",
  };
  EXPECT_EQ(Built(BuildStrengthOfVictory(s.program, s.league, s.prompt)), victories);
  EXPECT_TRUE(s.prompt.History().empty());
}

TEST(OpponentReportsTest, HeadToHeadHasABlockForEveryOrderedPairOfGroups) {
  SevenTeams s;
  const std::string group1 = "      AVN BEX COR IDL   Ely";
  const Lines wins = {
      "Head-To-Head Victories By Opponent",
      "",
      group1,
      "AVN     -   2   1   0     0",
      "BEX     0   -   0   0     0",
      "COR     1   0   -   0     0",
      "IDL     0   0   0   -     0",
      "Ely     0   0   0   0     -",
      "",
      "      DOR",
      "AVN     0",
      "BEX     0",
      "COR     0",
      "IDL     0",
      "Ely     0",
      "",
      "      FEN",
      "AVN     0",
      "BEX     0",
      "COR     0",
      "IDL     0",
      "Ely     0",
      "",
      group1,
      "DOR     0   1   1   0     0",
      "",
      "",
      "      DOR",
      "DOR     -",
      "",
      "",
      "      FEN",
      "DOR     0",
      "",
      "",
      group1,
      "FEN     0   0   0   0     1",
      "",
      "      DOR",
      "FEN     0",
      "",
      "      FEN",
      "FEN     -",
  };
  EXPECT_EQ(Built(BuildHeadToHead(s.program, s.league, s.prompt)), wins);
}

TEST(OpponentReportsTest, CommonGamesCountEveryGameAgainstTheSharedOpponents) {
  SevenTeams s;
  // Avon beat Bexley twice, Corby met Bexley once: Avon is 2-0 against the
  // opponents it shares with Corby. Idle shares no opponent with anyone.
  const std::string group1 = "        AVN   BEX   COR   IDL     Ely";
  const Lines records = {
      "Record In Common Games",
      "",
      group1,
      "AVN       -   1-1   2-0     -       -",
      "BEX   0-0-1     -   0-3     -       -",
      "COR   0-0-1   1-2     -     -       -",
      "IDL       -     -     -     -       -",
      "Ely       -     -     -     -       -",
      "",
      "        DOR",
      "AVN     3-1",
      "BEX   0-0-1",
      "COR   0-0-1",
      "IDL       -",
      "Ely       -",
      "",
      "        FEN",
      "AVN       -",
      "BEX       -",
      "COR       -",
      "IDL       -",
      "Ely       -",
      "",
      group1,
      "DOR     2-0   1-0   1-0     -       -",
      "",
      "",
      "        DOR",
      "DOR       -",
      "",
      "",
      "        FEN",
      "DOR       -",
      "",
      "",
      group1,
      "FEN       -     -     -     -       -",
      "",
      "        DOR",
      "FEN       -",
      "",
      "        FEN",
      "FEN       -",
  };
  EXPECT_EQ(Built(BuildCommonGames(s.program, s.league, s.prompt)), records);
}

// A league without results: every percentage .000, every head-to-head 0,
// every common-games cell "-"; and nothing is created in the folder.
TEST(OpponentReportsTest, ALeagueWithoutResultsReadsAsEmptyAndCreatesNothing) {
  test::HandSeason s;
  s.Team(1, "Avon", "AVN");
  s.Team(2, "Bexley", "BEX");
  s.Write();
  const auto before = test::FolderListing(s.Folder());
  EXPECT_EQ(Built(BuildOpponentsRecords(s.program, s.league, s.prompt)),
            (Lines{"Opponents Records", "", "Avon               .000", "Bexley             .000"}));
  EXPECT_EQ(Built(BuildHeadToHead(s.program, s.league, s.prompt)),
            (Lines{"Head-To-Head Victories By Opponent", "", "      AVN BEX", "AVN     -   0", "BEX     0   -"}));
  EXPECT_EQ(Built(BuildCommonGames(s.program, s.league, s.prompt)),
            (Lines{"Record In Common Games", "", "        AVN   BEX", "AVN       -     -", "BEX       -     -"}));
  EXPECT_EQ(test::FolderListing(s.Folder()), before);
}

// A results file cut inside its last record: the record counts once half
// of it is there, the rest reading as zeros.
TEST(OpponentReportsTest, ACutResultsRecordCountsFromHalfItsLength) {
  for (const int kept : {19, 20}) {
    test::HandSeason s;
    s.Team(1, "Avon", "AVN");
    s.Team(2, "Bexley", "BEX");
    s.Game(1, 2, 7, 21);
    s.Write();
    fs::resize_file(s.Folder() / "SCORES", GameResultRecord::kLength + static_cast<std::uintmax_t>(kept));
    const Lines lines = Built(BuildHeadToHead(s.program, s.league, s.prompt));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "AVN     -   0") << kept;
    // Bexley's own record holds its win in its first bytes.
    EXPECT_EQ(lines[4], kept == 20 ? "BEX     1   -" : "BEX     0   -") << kept;
  }
}

TEST(OpponentReportsTest, AnUnreadableResultsFileIsToldAndGivesNoReport) {
  test::HandSeason s;
  s.Team(1, "Avon", "AVN");
  s.Write();
  fs::create_directory(s.Folder() / "SCORES");
  EXPECT_FALSE(BuildStrengthOfVictory(s.program, s.league, s.prompt));
  ASSERT_EQ(s.prompt.History().size(), 1u);
  EXPECT_NE(s.prompt.History()[0].text.find("SCORES"), std::string::npos) << s.prompt.History()[0].text;
}

TEST(OpponentReportsTest, DemoLeagueAfterTwoWeeksMatchesGoldens) {
  test::DemoSeason& demo = test::DemoAfterTwoWeeks();
  const struct {
    const char* golden;
    std::optional<Report> (*build)(const ProgramState&, const League&, Prompt&);
  } reports[] = {
      {"OpponentsRecords.txt", &BuildOpponentsRecords},
      {"StrengthOfVictory.txt", &BuildStrengthOfVictory},
      {"HeadToHead.txt", &BuildHeadToHead},
      {"CommonGames.txt", &BuildCommonGames},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.golden);
    const auto report = r.build(demo.program, demo.season, demo.prompt);
    ASSERT_TRUE(report);
    test::ExpectReportMatchesGolden(r.golden, report->lines);
  }
  EXPECT_TRUE(demo.prompt.History().empty());
}

// Each command replaces the report file, clears the kind a box score or
// the standings left and shows the report.
TEST(OpponentReportsTest, TheCommandsShowTheirReportsInThePlainStyle) {
  SevenTeams s;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  ReportContext context{s.program, s.league, reports, s.prompt, presenter};
  const struct {
    void (*run)(ReportContext&);
    const char* title;
  } commands[] = {
      {&RunOpponentsRecordsReport, "Opponents Records"},
      {&RunStrengthOfVictoryReport, "Strength Of Victory Percentage"},
      {&RunHeadToHeadReport, "Head-To-Head Victories By Opponent"},
      {&RunCommonGamesReport, "Record In Common Games"},
  };
  int shown = 0;
  for (const auto& c : commands) {
    reports.ReportKind = "STANDINGS";
    c.run(context);
    EXPECT_EQ(presenter.windowShows, ++shown) << c.title;
    EXPECT_EQ(reports.ReportKind, "") << c.title;
    const auto written = ReadWholeFile(s.Folder() / "TEMPTLV.TXT", test::kAnyTestFileLength);
    ASSERT_TRUE(written) << c.title;
    EXPECT_EQ(std::string(written->begin(), written->end()).substr(0, std::string(c.title).size() + 2),
              std::string(c.title) + "\r\n");
  }
  EXPECT_TRUE(s.prompt.History().empty());
}

}  // namespace
}  // namespace fb
