/*
 * Builds small box score texts column by column, runs one section routine at a time over them and
 * checks the cells it lays out. A BoxViewInput carries the lines, a film play number for each line
 * and the names and colours of the two sides. A BoxRender is made from that input and a page
 * width, and the section routine then adds its cells to it, so the tests read captions, positions,
 * colours and the cell count back from the render. The text-reading helpers under the sections are
 * tested first, and wrong columns there would upset the section tests as well.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "postgame/BoxScoreRecords.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxSectionText.h"
#include "reports/boxview/BoxSections.h"

namespace fb {
namespace {

constexpr double kBoxSectionsPageWidth = 14678;
constexpr std::int32_t kVisitorText = 0x0000FF, kVisitorBack = 0x00FFFF;
constexpr std::int32_t kHomeText = 0xFF0000, kBoxSectionsHomeBack = 0xFFFF00;

// A box text line: each text placed at its column (from 1), blanks between.
std::string BoxSectionsLine(std::initializer_list<std::pair<int, std::string_view>> parts) {
  // Parts are laid down in the order given, and a later part overwrites what already stands in its
  // columns.
  std::string line;
  for (const auto& [column, text] : parts) {
    // The line only ever grows here, up to the blank before the part, because replace throws when
    // its start lies past the end. With "1" at column 1 and "3:12" at column 4, the line is first
    // widened to 3 characters and then becomes "1  3:12".
    line.resize(std::max(line.size(), static_cast<std::size_t>(column - 1)), ' ');
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  }
  return line;
}

// A team statistics row: the label, the visitor's value ending in column
// 22 and the home team's in column 33, as the writer puts them.
std::string StatRow(std::string_view label, std::string_view visitor, std::string_view home) {
  // The start column is worked out from the length so that the value ends in its fixed column:
  // "19" starts at 23 - 2 = 21 and ends in 22, while "12-20-150" starts at 14 and also ends in 22.
  return BoxSectionsLine(
      {{1, label}, {23 - static_cast<int>(visitor.size()), visitor}, {34 - static_cast<int>(home.size()), home}});
}

BoxViewInput BoxSectionsInput(std::vector<std::string> lines, std::vector<int> films = {}) {
  BoxViewInput input;
  // The film numbers are matched to the number of lines before the lines are moved away, since a
  // moved-from vector no longer gives a dependable size. Lines without a number get 0.
  films.resize(lines.size(), 0);
  input.lines = std::move(lines);
  input.linePlayNumbers = std::move(films);
  input.sides[0] = {"Visitors", "VIS", kVisitorText, kVisitorBack};
  input.sides[1] = {"Homers", "HOM", kHomeText, kBoxSectionsHomeBack};
  return input;
}

// The captions of row `row` (from 0) of `perRow` cells, trailing blanks
// dropped.
std::vector<std::string> RowCaptions(const BoxRender& box, int row, int perRow, int first = 1) {
  std::vector<std::string> captions;
  // Cells are counted from 1 here, as in BoxLabelCount, while Cells() is indexed from 0. `first`
  // skips cells that stand before the rows: row 0 of 3 with first 3 reads indexes 2, 3 and 4. A
  // number past the end throws from at() and fails the test.
  for (int n = first + row * perRow; n < first + (row + 1) * perRow; ++n) {
    std::string caption = box.Cells().at(static_cast<std::size_t>(n - 1)).caption;
    // For a caption of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole caption is erased and compares equal to "". Leading blanks are kept, so the expected
    // captions must spell them out.
    caption.erase(caption.find_last_not_of(' ') + 1);
    captions.push_back(caption);
  }
  return captions;
}

bool HasColors(const BoxCell& cell, std::int32_t text, std::int32_t back) {
  return cell.foreColor == text && cell.backColor == back;
}

// --- Reading the text -------------------------------------------------------

TEST(BoxSectionText, ColumnsHeadingsAndBlockEnds) {
  // Both column numbers count from 1 and both ends are included, so 2 to 4 gives three characters.
  EXPECT_EQ(BoxColumns("abcdef", 2, 4), "bcd");
  EXPECT_EQ(BoxColumns("abcdef", 5, 9), "ef") << "a short line gives what it holds";
  EXPECT_EQ(BoxColumns("abc", 5, 9), "");
  EXPECT_EQ(BoxColumns("abc", 0, 2), "") << "no column 0";

  struct EndCase {
    std::string_view line;
    std::size_t minimum;
    bool ends;
  };
  // Length alone does not decide the end of a block: the line with "1" and "x" far apart ends it
  // although it is longer than the minimum of 5, while the indented "Games" goes on. An indented
  // "Gam", with five characters in all, still ends it.
  for (const EndCase& c :
       {EndCase{"", 5, true}, EndCase{"    Games", 5, false}, EndCase{"  Gam", 5, true},
        EndCase{"1              x", 5, true}, EndCase{"Time    30:00", 4, false}, EndCase{"abc", 4, true}})
    EXPECT_EQ(BoxBlockEnds(c.line, c.minimum), c.ends) << '"' << c.line << '"';

  // The heading is found although it is indented and has more text behind it. The empty line at
  // index 4 ends the block, so "row three" at index 5 must not be returned.
  const std::vector<std::string> lines = {"x", "  Drive Summary extra", "row one", "row two", "", "row three"};
  EXPECT_EQ(FindBoxHeading(lines, "Drive Summary"), 1u);
  EXPECT_FALSE(FindBoxHeading(lines, "Highlights"));
  EXPECT_EQ(BoxBlockRows(lines, "Drive Summary", 5), (std::vector<std::size_t>{2, 3}));
  // The last argument asks for the heading's own line too, which adds index 1 in front of the
  // rows.
  EXPECT_EQ(BoxBlockRows(lines, "Drive Summary", 5, true), (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_TRUE(BoxBlockRows(lines, "Highlights", 5).empty());
  EXPECT_EQ(BoxBlockRows({lines.begin(), lines.begin() + 4}, "Drive Summary", 5), (std::vector<std::size_t>{2, 3}))
      << "the text's end ends the block";
}

// --- Scoring ----------------------------------------------------------------

TEST(BoxSections, ScoringRowsWithASafetyAndFilmLinks) {
  // The film numbers run alongside the lines: 12 and 30 belong to the two scoring rows. The field
  // goal with film 44 stands behind the blank line, so it must not give a row.
  const BoxViewInput input = BoxSectionsInput(
      {"Scoring Summary",
       BoxSectionsLine({{1, "1"}, {4, "3:12"}, {10, "Visitors"}, {26, "TD Archer 5 run, kick good"}, {85, "7- 0"}}),
       BoxSectionsLine({{1, "2"}, {3, "12:40"}, {10, "Homers"}, {26, "Safety"}, {33, "Archer tackled"}, {85, "7- 2"}}),
       "", BoxSectionsLine({{1, "3"}, {10, "Visitors"}, {26, "FG after the block"}})},
      {0, 12, 30, 0, 44});
  BoxRender box(input, kBoxSectionsPageWidth);
  // The flag is cleared by hand so that the test can see whether the section raises it again.
  box.notAvailable = false;
  BoxScoreScoring(box);

  ASSERT_EQ(box.BoxLabelCount, 12);
  EXPECT_FALSE(box.notAvailable);
  // Six cells make a row. The clock keeps its leading blank, so " 3:12" and "12:40" have the same
  // width.
  EXPECT_EQ(RowCaptions(box, 0, 6),
            (std::vector<std::string>{"1", " 3:12", "  Visitors", " TD", " Archer 5 run, kick good", "7- 0"}));
  // The split between the kind of score and its description moves with the kind: "TD" leaves the
  // text to start in column 29, but "Safety" is longer and its text starts in column 33.
  EXPECT_EQ(RowCaptions(box, 1, 6),
            (std::vector<std::string>{"2", "12:40", "  Homers", " Safety", " Archer tackled", "7- 2"}));
  const auto& cells = box.Cells();
  EXPECT_TRUE(HasColors(cells[2], kVisitorText, kVisitorBack));
  // Index 8 is the third cell of the second row, 6 + 2, where the team name stands.
  EXPECT_TRUE(HasColors(cells[8], kHomeText, kBoxSectionsHomeBack));
  EXPECT_EQ(cells[11].align, BoxAlign::Center);
  EXPECT_DOUBLE_EQ(cells[0].left, box.BoxMargin);
  // The second cell starts after the first one's width, 2% of the page or 293.56, and one column
  // gap.
  EXPECT_DOUBLE_EQ(cells[1].left, box.BoxMargin + 0.02 * kBoxSectionsPageWidth + box.BoxColumnGap);
  EXPECT_DOUBLE_EQ(cells[6].top, cells[0].top + box.BoxRowHeight);
  for (int n = 0; n < 12; ++n) EXPECT_EQ(cells[static_cast<std::size_t>(n)].filmPlay, n < 6 ? 12 : 30) << n;
  // BoxTop must end below the last row, two rows down from the first.
  EXPECT_DOUBLE_EQ(box.BoxTop, box.BoxFirstRowTop + 2 * box.BoxRowHeight);
}

TEST(BoxSections, ScoringWithoutItsBlockShowsNotAvailableOnlyWhenAlone) {
  const BoxViewInput input = BoxSectionsInput({"Drive Summary", "nothing scored"});
  // Nothing has been laid out in this render, so the missing block has to be reported.
  BoxRender alone(input, kBoxSectionsPageWidth);
  alone.notAvailable = false;
  BoxScoreScoring(alone);
  EXPECT_EQ(alone.BoxLabelCount, 0);
  EXPECT_TRUE(alone.notAvailable);

  BoxRender complete(input, kBoxSectionsPageWidth);
  complete.notAvailable = false;
  // Taking cell 0 stands for a title that is already on the page. It brings BoxLabelCount to 1,
  // and with a cell present the missing block stays silent.
  complete.TakeCellAt(0).caption = "title";
  BoxScoreScoring(complete);
  EXPECT_EQ(complete.BoxLabelCount, 1);
  EXPECT_FALSE(complete.notAvailable);
}

// --- Drive Summary and Highlights --------------------------------------------

TEST(BoxSections, DriveSummaryFromMidfieldAndHighlightsColouredByAbbreviation) {
  // The second drive starts at midfield, so its line gives "50" with the side's columns left
  // blank. One input serves both sections, and each must find its own heading and stop at its own
  // blank line.
  const BoxViewInput input = BoxSectionsInput(
      {"Drive Summary", " 1 Visitors        HOM 35  5 plays  35 yards  2:35   Touchdown, 7-0",
       BoxSectionsLine(
           {{2, "2"}, {4, "Homers"}, {24, "50"}, {28, "9 plays"}, {38, "43 yards"}, {47, "4:10"}, {53, "Punt"}}),
       "", "Highlights", BoxSectionsLine({{1, "2"}, {3, "12:34"}, {10, "VIS"}, {14, "Archer 45 yard pass to Hale"}}),
       BoxSectionsLine({{1, "3"}, {4, "8:02"}, {10, "HOM"}, {14, "Dunmore 22 yard run"}}), ""},
      {0, 12, 25, 0, 0, 44, 71, 0});

  BoxRender drives(input, kBoxSectionsPageWidth);
  BoxScoreDriveSummary(drives);
  ASSERT_EQ(drives.BoxLabelCount, 16);
  EXPECT_FALSE(drives.notAvailable);
  EXPECT_EQ(RowCaptions(drives, 0, 8), (std::vector<std::string>{" 1", " Visitors", " HOM", " 35", " 5 plays",
                                                                 " 35 yards", " 2:35", " Touchdown, 7-0"}));
  EXPECT_EQ(RowCaptions(drives, 1, 8),
            (std::vector<std::string>{" 2", " Homers", "", " 50", " 9 plays", " 43 yards", " 4:10", " Punt"}));
  const auto& d = drives.Cells();
  // The raw caption is checked because RowCaptions would turn these four blanks into an empty
  // string.
  EXPECT_EQ(d[10].caption, "    ") << "midfield has no side";
  EXPECT_DOUBLE_EQ(d[0].left, 2.5 * drives.BoxMargin);
  EXPECT_DOUBLE_EQ(d[3].left, d[2].left + d[2].width) << "the yard line follows its side with no gap";
  EXPECT_TRUE(HasColors(d[9], kHomeText, kBoxSectionsHomeBack));
  // The drive lines do carry film numbers 12 and 25 in the input, so the 0 shows that the section
  // leaves them out.
  EXPECT_EQ(d[0].filmPlay, 0) << "drives link no film";

  BoxRender highlights(input, kBoxSectionsPageWidth);
  BoxScoreHighlights(highlights);
  ASSERT_EQ(highlights.BoxLabelCount, 8);
  EXPECT_FALSE(highlights.notAvailable);
  EXPECT_EQ(RowCaptions(highlights, 0, 4),
            (std::vector<std::string>{"2", "12:34", "VIS", "  Archer 45 yard pass to Hale"}));
  const auto& h = highlights.Cells();
  EXPECT_DOUBLE_EQ(h[0].left, 3 * highlights.BoxMargin);
  // The team is given by its abbreviation in this block, so the colours must be found through
  // "VIS" and "HOM" and not through the full team names.
  EXPECT_TRUE(HasColors(h[2], kVisitorText, kVisitorBack));
  EXPECT_TRUE(HasColors(h[6], kHomeText, kBoxSectionsHomeBack));
  for (int n = 0; n < 8; ++n) EXPECT_EQ(h[static_cast<std::size_t>(n)].filmPlay, n < 4 ? 44 : 71) << n;

  // Neither heading is in this text, and both sections run on the same render to show that neither
  // adds a cell.
  const BoxViewInput none = BoxSectionsInput({"Scoring Summary", ""});
  BoxRender empty(none, kBoxSectionsPageWidth);
  BoxScoreDriveSummary(empty);
  BoxScoreHighlights(empty);
  EXPECT_EQ(empty.BoxLabelCount, 0);
  EXPECT_TRUE(empty.notAvailable) << "left shown for the renderer";
}

// --- Team Stats -------------------------------------------------------------

TEST(BoxSections, TeamStatsReadTheWideRowsFromTheirOwnColumns) {
  // The first row holds only the abbreviations and becomes the two team name cells. The "Time" row
  // stands behind the blank line and must be dropped, which leaves six rows of statistics.
  const BoxViewInput input = BoxSectionsInput(
      {StatRow("", "VIS", "HOM"), StatRow("First Downs", "19", "15"), StatRow("Rushes", "26-77", "32-95"),
       StatRow("Passes", "12-20-150", "16-30-162"), StatRow("Sacked", "3-15", "1-9"), StatRow("Passes 25+", "2", "1"),
       StatRow("Red Att/Td/Fg", "3/2/1", "2/1/1"), "", StatRow("Time", "1", "2")});
  BoxRender box(input, kBoxSectionsPageWidth);
  BoxScoreTeamStats(box);

  // Two name cells and six rows of three cells make 20.
  ASSERT_EQ(box.BoxLabelCount, 2 + 6 * 3);
  EXPECT_FALSE(box.notAvailable);
  EXPECT_EQ(RowCaptions(box, 0, 2), (std::vector<std::string>{"Visitors", "Homers"}));
  const std::vector<std::vector<std::string>> rows = {
      {" First Downs", "19", "15"}, {" Rushes", "26-77", "32-95"}, {" Passes", "12-20-150", "16-30-162"},
      {" Sacked", "3-15", "1-9"},   {" Passes 25+", "2", "1"},     {" Red Att/Td/Fg", "3/2/1", "2/1/1"}};
  // The rows are read from cell 3 on, past the two team names.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(RowCaptions(box, r, 3, 3), rows[static_cast<std::size_t>(r)]) << r;

  const auto& c = box.Cells();
  // The left edge is rounded to a whole number, 4550.18 to 4550, but the cell width stays
  // unrounded at 1761.36. The expected places must be worked out the same way to match.
  const double x = static_cast<double>(NearestWhole(0.31 * kBoxSectionsPageWidth));
  const double w = 0.12 * kBoxSectionsPageWidth;
  EXPECT_DOUBLE_EQ(c[0].left, x + w + box.BoxColumnGap);
  EXPECT_DOUBLE_EQ(c[1].left, x + 2 * w + 2 * box.BoxColumnGap);
  EXPECT_TRUE(HasColors(c[0], kVisitorText, kVisitorBack));
  EXPECT_TRUE(HasColors(c[1], kHomeText, kBoxSectionsHomeBack));
  EXPECT_DOUBLE_EQ(c[2].left, x);
  EXPECT_EQ(c[2].align, BoxAlign::Left);
  // Index 4 is the home value of the first row, after its label at 2 and the visitor's value at 3.
  EXPECT_DOUBLE_EQ(c[4].left, c[1].left) << "the values stand under the team names";
  EXPECT_DOUBLE_EQ(c[2].top, box.BoxFirstRowTop + box.BoxRowHeight);
}

// --- Injuries ---------------------------------------------------------------

TEST(BoxSections, InjuriesOfBothSidesAndThePlayersNotAvailable) {
  // Visitor entries start in column 1 and home entries in column 45 of the same text line. The
  // second line has only a home entry, so the two sides differ in length.
  const BoxViewInput input = BoxSectionsInput(
      {"Injury Report",
       BoxSectionsLine({{1, "1  3:12 VIS Archer       Out 2 Weeks"}, {45, "2 12:40 HOM Dunmore      Questionable"}}),
       BoxSectionsLine({{45, "*  Post HOM Voss         Out 1 Week"}}), "", "Not Available Due To Injury:", "VIS: Quill",
       "HOM: Nash, Pratt"});
  BoxRender box(input, kBoxSectionsPageWidth);
  // The section's top and the running top start out equal, so the tops below can be counted in
  // rows from 1000.
  box.BoxSectionTop = box.BoxTop = 1000;
  BoxScoreInjuries(box);

  // Three injuries of five cells, one heading and two list rows of two cells make 20.
  ASSERT_EQ(box.BoxLabelCount, 3 * 5 + 1 + 2 * 2);
  EXPECT_EQ(RowCaptions(box, 0, 5), (std::vector<std::string>{"1", " 3:12", "VIS", " Archer", " Out 2 Weeks"}));
  // The visitors' cells come first and then the home cells, so cells 6 to 10 are the first home
  // entry although it shares a text line with the visitors' entry.
  EXPECT_EQ(RowCaptions(box, 1, 5), (std::vector<std::string>{"2", "12:40", "HOM", " Dunmore", " Questionable"}));
  EXPECT_EQ(RowCaptions(box, 2, 5), (std::vector<std::string>{"*", " Post", "HOM", " Voss", " Out 1 Week"}));
  const auto& c = box.Cells();
  EXPECT_DOUBLE_EQ(c[0].left, box.BoxMargin);
  EXPECT_DOUBLE_EQ(c[5].left, kBoxSectionsPageWidth / 2);
  EXPECT_DOUBLE_EQ(c[5].top, 1000) << "both sides start at the section's top";
  EXPECT_DOUBLE_EQ(c[10].top, 1000 + box.BoxRowHeight);
  EXPECT_TRUE(HasColors(c[2], kVisitorText, kVisitorBack));
  EXPECT_TRUE(HasColors(c[7], kHomeText, kBoxSectionsHomeBack));

  // The list stands 1.5 rows below the longer side.
  EXPECT_EQ(c[15].caption, " Not Available Due To Injury");
  // The home side has two rows and the visitors one, so the heading stands 2 + 1.5 = 3.5 rows
  // below 1000.
  EXPECT_DOUBLE_EQ(c[15].top, 1000 + 2 * box.BoxRowHeight + 1.5 * box.BoxRowHeight);
  // The list starts at cell 17, behind the 15 injury cells and the heading. The colon after the
  // abbreviation is not shown.
  EXPECT_EQ(RowCaptions(box, 0, 2, 17), (std::vector<std::string>{"VIS", " Quill"}));
  EXPECT_EQ(RowCaptions(box, 1, 2, 17), (std::vector<std::string>{"HOM", " Nash, Pratt"}));
  EXPECT_TRUE(HasColors(c[18], kHomeText, kBoxSectionsHomeBack));
  EXPECT_DOUBLE_EQ(box.BoxTop, c[19].top + box.BoxRowHeight);
}

TEST(BoxSections, HomeInjuriesAloneTakeTheVisitorsColumnAndAGameInProgressSaysOut) {
  // This home entry is written in column 1 of the text, so its place on the line does not tell the
  // side.
  BoxViewInput input = BoxSectionsInput({"Injury Report", "2 12:40 HOM Dunmore      Out 2 Weeks", ""});
  input.gameInProgress = true;
  BoxRender box(input, kBoxSectionsPageWidth);
  BoxScoreInjuries(box);
  ASSERT_EQ(box.BoxLabelCount, 5);
  // While the game is in progress, "Out 2 Weeks" is cut to "Out" and the length of the absence is
  // not shown.
  EXPECT_EQ(RowCaptions(box, 0, 5), (std::vector<std::string>{"2", "12:40", "HOM", " Dunmore", " Out"}));
  EXPECT_DOUBLE_EQ(box.Cells()[0].left, box.BoxMargin);
  // The colours follow the abbreviation, so the entry keeps the home colours on the left of the
  // page.
  EXPECT_TRUE(HasColors(box.Cells()[2], kHomeText, kBoxSectionsHomeBack));

  const BoxViewInput none = BoxSectionsInput({"Highlights", ""});
  BoxRender empty(none, kBoxSectionsPageWidth);
  BoxScoreInjuries(empty);
  EXPECT_EQ(empty.BoxLabelCount, 0);
  EXPECT_TRUE(empty.notAvailable) << "the section leaves the label alone";
}

// --- Lineups ----------------------------------------------------------------

TEST(BoxSections, LineupsShowElevenRowsPerSideBlankOrNot) {
  BoxSummary summary;
  // Starters alternate between the sides: even indexes are the visitors' and odd ones the home
  // team's. Row r of the home side is therefore 2 * r + 1, and index 21 is the home team's last
  // row, r = 10.
  summary.offenseStarters[0] = "QB   Archer";
  summary.offenseStarters[1] = "QB   Yorke                    ";
  summary.defenseStarters[21] = "SS   Quinn";
  const BoxViewInput input = [&] {
    BoxViewInput i = BoxSectionsInput({});
    // The input holds only a pointer, so the summary must outlive both the input and the render
    // made from it.
    i.summary = &summary;
    return i;
  }();
  BoxRender box(input, kBoxSectionsPageWidth);
  box.BoxSectionTop = box.BoxTop = 2000;
  BoxScoreLineups(box);

  // A column is one heading and eleven rows of two cells, 23 in all. Four columns and the closing
  // cell make 93.
  constexpr int kPerColumn = 1 + 11 * 2;
  ASSERT_EQ(box.BoxLabelCount, 4 * kPerColumn + 1);
  const auto& c = box.Cells();
  // Gives the 0-based index of a column's heading: 0, 23, 46 and 69. RowCaptions counts from 1, so
  // the rows of column k start at cell 2 + 23 * k.
  const auto column = [&](int k) { return static_cast<std::size_t>(k * kPerColumn); };
  EXPECT_EQ(c[column(0)].caption, " Visitors Offense");
  EXPECT_EQ(c[column(1)].caption, " Homers Offense");
  EXPECT_EQ(c[column(2)].caption, " Visitors Defense");
  EXPECT_EQ(c[column(3)].caption, " Homers Defense");
  EXPECT_TRUE(HasColors(c[column(1)], kHomeText, kBoxSectionsHomeBack));
  EXPECT_DOUBLE_EQ(c[column(0)].width, 0.19 * kBoxSectionsPageWidth + box.BoxColumnGap);
  EXPECT_DOUBLE_EQ(c[column(1)].left, static_cast<double>(NearestWhole(2 * 0.27 * kBoxSectionsPageWidth)));
  EXPECT_EQ(RowCaptions(box, 0, 2, 2), (std::vector<std::string>{" QB", " Archer"}));
  EXPECT_EQ(RowCaptions(box, 0, 2, 2 + kPerColumn), (std::vector<std::string>{" QB", " Yorke"}));
  EXPECT_EQ(RowCaptions(box, 1, 2, 2), (std::vector<std::string>{"", ""})) << "a blank entry keeps its row";
  EXPECT_EQ(RowCaptions(box, 10, 2, 2 + 3 * kPerColumn), (std::vector<std::string>{" SS", " Quinn"}));

  // Defence starts one row below the offence's last row, on both sides.
  const double defenseTop = 2000 + 12 * box.BoxRowHeight + box.BoxRowHeight;
  // Each column takes twelve rows with its heading, and one empty row follows before the defence.
  EXPECT_DOUBLE_EQ(c[column(2)].top, defenseTop);
  EXPECT_DOUBLE_EQ(c[column(3)].top, defenseTop);
  // The last cell has no width and only marks a place two rows below the defence, 27 rows down
  // from 2000.
  const BoxCell& bottom = c[static_cast<std::size_t>(4 * kPerColumn)];
  EXPECT_EQ(bottom.caption, "0");
  EXPECT_EQ(bottom.width, 0);
  EXPECT_DOUBLE_EQ(bottom.top, defenseTop + 12 * box.BoxRowHeight + 2 * box.BoxRowHeight);

  const BoxViewInput blank = BoxSectionsInput({});
  // No summary was assigned to this input, and the grid still keeps its full number of cells.
  BoxRender withoutSummary(blank, kBoxSectionsPageWidth);
  BoxScoreLineups(withoutSummary);
  EXPECT_EQ(withoutSummary.BoxLabelCount, 4 * kPerColumn + 1);
}

}  // namespace
}  // namespace fb
