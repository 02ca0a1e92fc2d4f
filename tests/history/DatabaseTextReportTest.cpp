/*
 * Feeds hand-built grids to BuildDatabaseTextReport and checks the lines it returns. One grid,
 * with hidden columns and rows out of number order, is compared with a golden file; the other can
 * have any number of rows and serves to count lines under the print limits. The limits themselves
 * are checked last.
 */
#include <gtest/gtest.h>

#include "history/DatabaseTextReport.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

const std::filesystem::path kGolden =
    test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/history/golden");

// A "Kicking" grid as the search leaves it with the Pos and Value options:
// the value key "***" and the database index hidden, sorted by the user so
// that column 0 no longer counts from the top.
ReportGrid KickingGrid() {
  ReportGrid grid;
  const std::vector<std::pair<std::string, int>> columns = {
      {"", 0},         {"Kicking", 2000}, {"", 550},       {"Pos", 500},           {"   Pts", 600},
      {" FGM", 600},   {" FGA", 600},     {" FG%", 600},   {" XPM", 600},          {" XPA", 600},
      {" XP%", 600},   {"Long", 530},     {"    40", 600}, {"Att40", 600},         {" 40%", 600},
      {"    50", 600}, {"Att50", 600},    {"  50%", 600},  {"       Value", 1050}, {"***", 0},
      {"", 0}};
  for (const auto& [header, width] : columns) grid.AddColumn(header, width);
  // A row needs 21 cells, one per column, in the same order. The figures agree with each other: 30
  // field goals and 41 extra points make 131 points, and 30 of 35 is 85.7 percent. The first name
  // fills its 20 characters without padding.
  grid.rows = {{"2",         "Vandermeulen-Oakes,J",
                "Hav",       " K",
                "131",       "30",
                "35",        "85.7",
                "41",        "41",
                "100.0",     "54",
                "9",         "12",
                "75.0",      "3",
                "5",         "60.0",
                "1,250,000", "1250",
                "17"},
               {"1",    "Pell,Orrin          ",
                " * ",  " K-P",
                "12",   "3",
                "9",    "33.3",
                "3",    "4",
                "75.0", "41",
                "1",    "4",
                "25.0", "0",
                "0",    "0.0",
                ",000", "0",
                "906"},
               {"3",          "Quist,Lem           ",
                "Ndr",        " K",
                "0",          "0",
                "0",          "0.0",
                "0",          "0",
                "0.0",        "0",
                "0",          "0",
                "0.0",        "0",
                "0",          "0.0",
                "12,345,678", "12345",
                "40"}};
  return grid;
}

ReportGrid DatabaseTextReportTestRushingGrid(int rows) {
  ReportGrid grid;
  // ColumnCount() is the index of the column about to be added, so the blank heading at 2 gets a
  // width like the titled ones, while the blank first and last columns get 0 and are hidden.
  for (const char* header : {"", "Rushing", "", "  Att", "  Yds", "  Avg", "Long", "   TD", ""})
    grid.AddColumn(header, *header || grid.ColumnCount() == 2 ? 600 : 0);
  for (int r = 1; r <= rows; ++r)
    grid.rows.push_back(
        {std::to_string(r), "Runner" + std::to_string(r), "Hav", "10", "50", "5.0", "12", "1", std::to_string(r)});
  return grid;
}

TEST(DatabaseTextReport, KickingGridWithValueMatchesItsGoldenFile) {
  const Report report = BuildDatabaseTextReport(KickingGrid(), 0);
  EXPECT_EQ(report.kind, "DATABASE");
  test::ExpectMatchesGoldenIn(kGolden, "database-kicking.txt", test::ReportFileText(report.lines));
}

TEST(DatabaseTextReport, PrintMaxLimitsTheRowsAfterTheHeading) {
  struct Case {
    int rows, printMax, lines;
  };
  // The expected count is one heading plus the smaller of the rows and the limit: 12 rows under
  // choice 1 give 1 + 10 = 11 lines, while 60 rows under choice 4 stay below 100 and give 61.
  // Choice 9 is not in the list and prints all 30 rows.
  for (const Case& c : {Case{4, 1, 5}, Case{12, 1, 11}, Case{12, 0, 13}, Case{60, 3, 51}, Case{60, 4, 61},
                        Case{0, 2, 1}, Case{30, 9, 31}}) {
    const Report report = BuildDatabaseTextReport(DatabaseTextReportTestRushingGrid(c.rows), c.printMax);
    EXPECT_EQ(static_cast<int>(report.lines.size()), c.lines) << c.rows << " rows, choice " << c.printMax;
  }
  const Report four = BuildDatabaseTextReport(DatabaseTextReportTestRushingGrid(4), 1);
  EXPECT_EQ(four.lines.front(), "    Rushing                  Att  Yds  Avg Long   TD");
  // The hidden last cell does not print, so the line ends with the touchdown figure.
  EXPECT_EQ(four.lines.back(), "   4 Runner4            Hav   10   50  5.0   12    1");
}

TEST(DatabaseTextReport, PrintMaxChoicesAndLimits) {
  EXPECT_EQ(kDatabasePrintMaxChoices,
            (std::array<std::string_view, 5>{"All", "Top 10", "Top 20", "Top 50", "Top 100"}));
  // A limit of 0 means no limit, and a choice outside the list, such as -1, gives the same.
  EXPECT_EQ((std::vector<int>{DatabasePrintRowLimit(0), DatabasePrintRowLimit(1), DatabasePrintRowLimit(2),
                              DatabasePrintRowLimit(3), DatabasePrintRowLimit(4), DatabasePrintRowLimit(-1)}),
            (std::vector<int>{0, 10, 20, 50, 100, 0}));
}

}  // namespace
}  // namespace fb
