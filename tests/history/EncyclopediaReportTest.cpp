/*
 * Checks how a report grid becomes text lines and CSV. EncyclopediaTextReport gives a heading, one
 * line for each row and, for players, two lines of totals, and the tests look for figures at exact
 * character columns. Figures are six characters wide and the first ends at column 43, so the nth
 * ends at 43 + 6(n - 1), the fifth at 67. Totals alternate between the two lines, beginning with
 * the first. Hidden columns still appear in the text but not in the CSV.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/EncyclopediaReport.h"
#include "office/CsvGrid.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

// Report numbers as EncyclopediaTextReport takes them; 4 and 5 are not used here.
constexpr int kRushing = 0, kReceiving = 1, kPassing = 2, kRushingAndReceiving = 3, kPunting = 6;

// A grid as a search leaves it: hidden row numbers, year, name, team, then
// the report's figures, one row per vector.
ReportGrid GridOf(std::string title, const std::vector<std::string>& headers,
                  const std::vector<std::vector<std::string>>& figures) {
  // Four fixed columns come first, so the figures start at index 4; in the rushing grid index 7 is
  // Lg. A width of 0 hides a column.
  ReportGrid grid;
  grid.AddColumn("", 0);
  grid.AddColumn("", 374);
  grid.AddColumn(std::move(title), 2100);
  grid.AddColumn("", 430);
  for (const std::string& header : headers) grid.AddColumn(header, 430);
  int number = 0;
  for (const auto& row : figures) {
    ++number;
    // Row 1 gets the year 1981 and the name Runner1,Sam, which is 20 characters wide with its
    // blanks as long as the number has one digit.
    std::vector<std::string> cells = {std::to_string(number), std::to_string(1980 + number),
                                      "Runner" + std::to_string(number) + ",Sam         ", "RVR "};
    cells.insert(cells.end(), row.begin(), row.end());
    grid.rows.push_back(std::move(cells));
  }
  return grid;
}

ReportGrid EncyclopediaReportTestRushingGrid() {
  return GridOf("Rushing", {"    Att", "  Yds", "  Avg", " Lg", " TD"},
                {{"20", "90", "4.5", "12", "1"},
                 {"15", "60", "4.0", "9", "0"},
                 {"30", "150", "5.0", "45", "2"},
                 {"10", "40", "4.0", "8", "0"},
                 {"25", "110", "4.4", "30", "1"}});
}

// The text ends at character column `column` (from 1) with a blank before it.
testing::AssertionResult EndsAt(const std::string& line, const std::string& text, std::size_t column) {
  // The blank in front keeps 100 from being found inside 1100. For 100 at column 43, characters 40
  // to 42, counted from 0, must be the text and character 39 a blank. The second condition leaves
  // room for that blank, or start - 1 would fall before the line.
  if (column > line.size() || column < text.size() + 1)
    return testing::AssertionFailure() << "\"" << line << "\" has no column " << column;
  const std::size_t start = column - text.size();
  if (line.substr(start, text.size()) != text || line[start - 1] != ' ')
    return testing::AssertionFailure() << "\"" << text << "\" does not end at " << column << " in \"" << line << "\"";
  return testing::AssertionSuccess();
}

TEST(EncyclopediaReport, RushingRowsAndTotalsEndUnderTheirColumns) {
  const std::optional<Report> report =
      EncyclopediaTextReport(EncyclopediaReportTestRushingGrid(), EncyclopediaTab::Players, kRushing);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "DATABASE");
  // One heading, five rows and two lines of totals.
  ASSERT_EQ(report->lines.size(), 8u);
  // "    Att" keeps its last six characters, ending over the figures.
  EXPECT_TRUE(EndsAt(report->lines[0], "Att", 43));
  EXPECT_EQ(report->lines[0].substr(37, 6), "   Att");
  EXPECT_TRUE(EndsAt(report->lines[0], "Yds", 49));
  const std::string& first = report->lines[6];
  const std::string& second = report->lines[7];
  // 20 + 15 + 30 + 10 + 25 attempts make 100. The 450 yards divided by them give 4.5, whereas the
  // mean of the five row averages would be 4.4.
  EXPECT_TRUE(EndsAt(first, "100", 43));
  EXPECT_TRUE(EndsAt(first, "4.5", 55));
  EXPECT_TRUE(EndsAt(first, "4", 67));
  EXPECT_TRUE(EndsAt(second, "450", 49));
  EXPECT_TRUE(EndsAt(second, "45", 61)) << "the longest run is the largest, not the sum";
  // Compares the whole text, which also covers the parts between the columns checked above.
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/history/golden"),
      "encyclopedia-rushing.txt", test::ReportFileText(report->lines));
}

TEST(EncyclopediaReport, EmptyGridGivesNoReport) {
  ReportGrid grid = EncyclopediaReportTestRushingGrid();
  // The headers stay, so it is the lack of rows alone that yields an empty optional.
  grid.rows.clear();
  EXPECT_FALSE(EncyclopediaTextReport(grid, EncyclopediaTab::Players, kRushing));
}

// A team report ends after its rows, whatever the hidden player list holds,
// and writes every column, the hidden ones too, each cut to its last six.
TEST(EncyclopediaReport, TeamReportHasNoTotalsAndWritesHiddenColumnsCut) {
  ReportGrid grid = EncyclopediaReportTestRushingGrid();
  grid.headers[2] = "Rushing";
  // Hides Lg, whose 12 in the first row must still be written, ending at column 61.
  grid.widths[7] = 0;
  grid.rows[0][5] = "1234567";
  const std::optional<Report> team = EncyclopediaTextReport(grid, EncyclopediaTab::Teams, kRushingAndReceiving);
  ASSERT_TRUE(team);
  EXPECT_EQ(team->lines.size(), 6u);
  // For teams the heading is the same under both report numbers; the extra blank belongs to the
  // player report.
  EXPECT_EQ(team->lines[0], EncyclopediaTextReport(grid, EncyclopediaTab::Teams, kRushing)->lines[0]);
  EXPECT_TRUE(EndsAt(team->lines[0], "Att", 43));
  // 1234567 loses its first digit and fills all six characters. No blank is left in front of it,
  // so EndsAt could not be used.
  EXPECT_EQ(team->lines[1].substr(43, 6), "234567");
  EXPECT_TRUE(EndsAt(team->lines[1], "12", 61));
  // The row number is written too, although its grid column has width 0.
  EXPECT_EQ(team->lines[1].substr(0, 37), "   1 1981 Runner1,Sam             RVR");
}

TEST(EncyclopediaReport, OnlyRushingAndReceivingShiftsItsHeadingsByOneBlank) {
  const ReportGrid grid = EncyclopediaReportTestRushingGrid();
  std::string shifted = EncyclopediaTextReport(grid, EncyclopediaTab::Players, kRushing)->lines[0];
  // The blank goes in at character 34, ahead of the figures, so their headings all move right by
  // one.
  shifted.insert(34, " ");
  EXPECT_EQ(EncyclopediaTextReport(grid, EncyclopediaTab::Players, kRushingAndReceiving)->lines[0], shifted);
}

struct TotalCase {
  const char* what;
  int report;
  ReportGrid grid;
  int line;  // 0 first total line, 1 second
  std::string text;
  std::size_t endColumn;
};

class EncyclopediaTotals : public testing::TestWithParam<TotalCase> {};

TEST_P(EncyclopediaTotals, AreComputedFromTheColumnTotals) {
  const TotalCase& c = GetParam();
  const std::optional<Report> report = EncyclopediaTextReport(c.grid, EncyclopediaTab::Players, c.report);
  ASSERT_TRUE(report);
  const std::size_t lines = report->lines.size();
  // Heading, rows and two total lines. With two rows that makes five lines, and the totals are
  // lines[3] and lines[4].
  ASSERT_EQ(lines, static_cast<std::size_t>(c.grid.RowCount()) + 3);
  EXPECT_TRUE(EndsAt(report->lines[lines - 2 + static_cast<std::size_t>(c.line)], c.text, c.endColumn)) << c.what;
}

// The totals are 20 attempts, 16 completions, 300 yards, 4 touchdowns and no interceptions. That
// gives 80.0 percent and 18.75 yards a completion, shown as 18.8; the mean of the two rows would
// be 19.0.
ReportGrid PassingGrid() {
  return GridOf("Passing",
                {"    Att", " Cmp", " C%", "  Yds", "Yd/A", "Yd/C", " TD", " TD%", " Int", " Int%", "Sack", "  Rate"},
                {{"12", "10", "83.3", "180", "15.0", "18.0", "3", "25.0", "0", "0.0", "1", "158.3"},
                 {"8", "6", "75.0", "120", "15.0", "20.0", "1", "12.5", "0", "0.0", "2", "158.3"}});
}

// The totals are 4 punts, 180 yards, 1 touchback and 20 return yards, so the net is (180 - 20 -
// 20) / 4 = 35.0. The longest punt is the larger of 50 and 55, not their sum.
ReportGrid PuntingGrid() {
  return GridOf("Punting", {"   Pts", "  Yds", " Lg", "  Avg", " Tb", " 20", "Blk", " Ret", "  Yds", "  Net"},
                {{"2", "90", "50", "45.0", "1", "0", "0", "1", "10", "30.0"},
                 {"2", "90", "55", "45.0", "0", "1", "0", "1", "10", "40.0"}});
}

// Each case picks one total whose value shows the rule used. The passing rating is 158.3 because
// all four of its parts reach their cap of 2.375: 9.5 / 6 * 100. Zero yards on zero receptions
// must read 0.0, and 1.25 + 2.5 must keep both decimals as 3.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncyclopediaTotals,
    testing::Values(TotalCase{"passing rating of the totals", kPassing, PassingGrid(), 1, "158.3", 109},
                    TotalCase{"completion percentage of the totals", kPassing, PassingGrid(), 0, "80.0", 55},
                    TotalCase{"yards per completion", kPassing, PassingGrid(), 1, "18.8", 73},
                    TotalCase{"net punting: yards less returns less 20 a touchback, per punt", kPunting, PuntingGrid(),
                              1, "35.0", 97},
                    TotalCase{"longest punt", kPunting, PuntingGrid(), 0, "55", 55},
                    TotalCase{"no receptions: the average is 0.0", kReceiving,
                              GridOf("Receiving", {" Rec", "Drop", "  Yds", "  Avg", " Lg", " TD"},
                                     {{"0", "0", "0", "0.0", "0", "0"}}),
                              1, "0.0", 61},
                    TotalCase{"a total that is not whole keeps its decimals", kRushingAndReceiving,
                              GridOf("Rushing & Receiving",
                                     {"    Att", "  Yds", "  Avg", " Lg", " TD", " Rec", "  Yds", "  Avg", " Lg", " TD",
                                      "Tot"},
                                     {{"1", "2", "2.0", "2", "0", "1", "5", "5.0", "5", "0", "1.25"},
                                      {"1", "2", "2.0", "2", "0", "1", "5", "5.0", "5", "0", "2.5"}}),
                              0, "3.75", 103}));

TEST(EncyclopediaReport, CsvGridLeavesOutHiddenColumns) {
  ReportGrid grid = GridOf("Rushing", {"    Att", "  Yds", "  Avg", " Lg", " TD"}, {{"450", "1800", "4.0", "", "15"}});
  grid.rows[0][2] = "Chicago        ";
  grid.rows[0][3] = "CHI";
  grid.widths[7] = 0;
  CsvGrid csv = CsvGridOf(grid);
  // One flag for each grid column, false where the width is 0: index 0 from GridOf and index 7 set
  // above.
  EXPECT_EQ(csv.shown, (std::vector<bool>{false, true, true, true, true, true, true, false, true}));
  // Headings and cells lose their padding and lines end in CR LF. The year and team columns have
  // empty headings, hence the leading comma and the two commas after Rushing.
  EXPECT_EQ(CsvGridText(csv), ",Rushing,,Att,Yds,Avg,TD\r\n1981,Chicago,CHI,450,1800,4.0,15\r\n");
}

}  // namespace
}  // namespace fb
