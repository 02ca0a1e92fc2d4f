/*
 * Checks how report lines are recognized as headings and how wide the bands drawn behind them are.
 * ClassifyHeading decides from the report kind, the line number, the line, the line after it and
 * the box score style whether a line is no heading, one heading or a pair of them. HeadingBands
 * then turns that answer into no band, one band or two. The remaining tests cover the helpers that
 * recognize kind lines and quarter lines and rewrite the latter.
 */
#include <gtest/gtest.h>

#include "reports/output/ReportHeadings.h"

namespace fb {
namespace {

constexpr HeadingKind kNone = HeadingKind::None;
constexpr HeadingKind kHeading = HeadingKind::Heading;
constexpr HeadingKind kPaired = HeadingKind::Paired;

// A side-by-side statistics line: one caption at column 1, one at column 45.
std::string SideBySide(std::string_view left, std::string_view right) {
  std::string line(left);
  // Padding to 44 characters puts the right caption at column 45, which is index 44. A left
  // caption longer than that would be cut off here.
  line.resize(44, ' ');
  return line + std::string(right);
}

// One row of the classification table. The name becomes part of the test's name, so it must be
// unique and made of letters and digits only.
struct HeadingCase {
  const char* name;
  std::string kind;
  int lineNumber;
  std::string line;
  std::string next;
  std::string style;
  HeadingKind expected;
};

class HeadingRules : public testing::TestWithParam<HeadingCase> {};

// Every row runs as a test of its own, so one wrong classification does not hide the results of
// the others.
TEST_P(HeadingRules, ClassifiesTheLine) {
  const HeadingCase& c = GetParam();
  EXPECT_EQ(ClassifyHeading(c.kind, c.lineNumber, c.line, c.next, c.style), c.expected);
}

// The style matters in the box score rows. Above a paired "Passing" line, "Visitors" is half of a
// paired heading with kSbs but no heading at all with kTrad.
const std::string kSbs = "SIDEBYSIDE";
const std::string kTrad = "TRADITIONA";

INSTANTIATE_TEST_SUITE_P(
    ByKind, HeadingRules,
    testing::Values(HeadingCase{"PlainFirstLine", "LEAGUE", 1, "League Directory", "", kSbs, kHeading},
                    HeadingCase{"PlainBlankFirstLine", "LEAGUE", 1, "   ", "", kSbs, kNone},
                    HeadingCase{"PlainLaterLine", "LEAGUE", 2, "Anything", "", kSbs, kNone},
                    HeadingCase{"UnknownKindIsPlain", "NOSUCHKIND", 1, "Title", "", kSbs, kHeading},
                    HeadingCase{"FinePrintNeverFirstLine", "FINEPRINT", 1, "1st Quarter", "First", kSbs, kNone},
                    HeadingCase{"BoxNoFirstLineRule", "BOXSCORE", 1, "Visitors at Home", "", kSbs, kNone},
                    HeadingCase{"BothNoHeadings", "BOXSCORE-BOTH", 3, "Passing", "First", kSbs, kNone},
                    HeadingCase{"DotBoxHasFirstLineRule", ".BOXSCORE", 1, "Visitors at Home", "", kSbs, kHeading},
                    HeadingCase{"StandingsConference", "STANDINGS", 7, "  Eastern Conference  ", "", kSbs, kHeading},
                    HeadingCase{"StandingsNet", "STANDINGS", 9, "Team  W  L  Pts net", "", kSbs, kHeading},
                    HeadingCase{"StandingsConf", "STANDINGS", 9, "Conf", "", kSbs, kHeading},
                    HeadingCase{"StandingsOther", "STANDINGS", 8, "Tolvane   10  6", "", kSbs, kNone},
                    HeadingCase{"WeekRushing", "WEEK", 5, "   Rushing Leaders", "", kSbs, kHeading},
                    HeadingCase{"WeekOther", "WEEK", 5, "Gam", "", kSbs, kNone},
                    HeadingCase{"QbLineTwo", ".QBANALYSIS", 2, "x", "", kSbs, kHeading},
                    HeadingCase{"QbRate", "QBANALYSIS", 9, "Name  Att  Rate  ", "", kSbs, kHeading},
                    HeadingCase{"RunTd", "RUNANALYSIS", 9, "Att Yds TD", "", kSbs, kHeading},
                    HeadingCase{"DepthDef", ".DEPTH", 9, "  Defense", "", kSbs, kHeading},
                    HeadingCase{"AwardsSpecial", "AWARDS", 9, "Special Teams", "", kSbs, kHeading},
                    HeadingCase{"EncLineThree", "ENC", 3, "x", "", kSbs, kHeading},
                    HeadingCase{"EncLineTwo", "ENC", 2, "x", "", kSbs, kNone},
                    HeadingCase{"PlayTextStar", "PLAYTEXT", 4, "*Run", "", kSbs, kHeading},
                    HeadingCase{"FreeAgentTitle", "FREEAGENTLIST", 4, "free agents", "", kSbs, kHeading},
                    HeadingCase{"FreeAgentPosition", "FREEAGENTLIST", 4, "Quarterbacks", "", kSbs, kHeading},
                    HeadingCase{"FreeAgentLongPosition", "FREEAGENTLIST", 4, "Quarterback Smith   31", "", kSbs, kNone},
                    HeadingCase{"SalaryTotal", "SALARY", 4, "Total Payroll", "", kSbs, kHeading},
                    HeadingCase{"RecordsLineThree", "RECORDS", 3, "x", "", kSbs, kHeading},
                    HeadingCase{"LeadersCaps", "LEADERS", 5, "  league leaders in rushing", "", kSbs, kHeading},
                    HeadingCase{"LeadersEnding", "LEADERS", 5, "Passing Leaders ", "", kSbs, kHeading},
                    HeadingCase{"YearbookLineTwo", "YEARBOOK", 2, "x", "", kSbs, kHeading},
                    HeadingCase{"TeamStatsScoring", ".TEAMSTATS", 5, " Scoring", "", kSbs, kHeading},
                    HeadingCase{"RosterSkill", "ROSTER", 5, "  Skill Players", "", kSbs, kHeading},
                    HeadingCase{"GameFilmBeforeOffense", "GAMEFILM", 5, "Play 12", "Offense: I", kSbs, kHeading},
                    HeadingCase{"BoxInjury", "BOXSCORE", 20, "  Injury Report", "", kSbs, kHeading},
                    HeadingCase{"BoxCaptionTraditional", "BOXSCORE", 20, "Rushing    Att", "", kTrad, kHeading},
                    HeadingCase{"BoxCaptionPaired", "BOXSCORE", 20, SideBySide("Rushing  Att", "Rushing  Att"), "",
                                kSbs, kPaired},
                    HeadingCase{"BoxBeforePassingPaired", "BOXSCORE--xxx", 20, "Visitors        Home",
                                SideBySide("Passing", "Passing"), kSbs, kPaired},
                    HeadingCase{"BoxBeforePassingTraditional", "BOXSCORE", 20, "Visitors",
                                SideBySide("Passing", "Passing"), kTrad, kNone},
                    HeadingCase{"BoxBeforeFirst", "BOXSCORE", 20, "Team Stats", "  First Downs", kSbs, kHeading},
                    HeadingCase{"BoxFirstOverridesPaired", "BOXSCORE", 20, SideBySide("Kicking", "Kicking"), " First",
                                kSbs, kHeading},
                    HeadingCase{"BoxQuarter", "BOXSCORE", 40, "      2nd Quarter   ", "", kSbs, kHeading},
                    HeadingCase{"BoxOvertime", ".BOXSCORE", 40, "  Overtime", "", kSbs, kHeading},
                    HeadingCase{"TeamReportPairedIsPlain", "TEAMREPORT", 20, SideBySide("Rushing  Att", "Rushing  Att"),
                                "", kSbs, kHeading},
                    HeadingCase{"TeamReportBlankNeverHeading", ".TEAMREPORT", 20, "   ", " First", kSbs, kNone}),
    [](const testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

// The dot must stand in the first column, and something other than blanks must follow it.
TEST(ReportHeadings, KindLinesNeedMoreThanTheDot) {
  EXPECT_TRUE(IsKindLine(".TEAMREPORT"));
  EXPECT_FALSE(IsKindLine(".   "));
  EXPECT_FALSE(IsKindLine(" .ROSTER"));
}

// A quarter line is trimmed, given one leading blank and filled with blanks on the right. Here
// that makes 1 + 11 + 70 = 82 characters. Whether lines are rewritten at all depends on the report
// kind.
TEST(ReportHeadings, QuarterLinesAreRewrittenToReachAcross) {
  EXPECT_TRUE(IsQuarterLine("   3rd Quarter  "));
  EXPECT_FALSE(IsQuarterLine("Overtime play"));
  EXPECT_EQ(RewrittenQuarterLine("   3rd Quarter  "), " 3rd Quarter" + std::string(70, ' '));
  EXPECT_TRUE(RewritesQuarterLines(".TEAMREPORT"));
  EXPECT_FALSE(RewritesQuarterLines("FINEPRINT"));
}

// Some widths are fixed and others follow the text. "Eastern Conference" has 18 characters without
// its trailing blanks and gets a band of 23, and "Records" has 7 and gets 12, so both are the
// trimmed length plus 5. For a box score the position counts as well: the quarter line at 50, past
// the play-by-play start at 40, gets 108.
TEST(ReportHeadings, BandWidthsFollowTheKindAndTheLine) {
  struct Case {
    std::string kind;
    int lineNumber;
    std::string line;
    int playByPlayStart;
    int width;
  };
  for (const Case& c : {Case{"STANDINGS", 4, "Eastern Conference   ", 0, 23}, Case{"RECORDS", 1, "Records", 0, 12},
                        Case{"RECORDS", 3, "Most Yards", 0, 92}, Case{"BOXSCORE", 50, "1st Quarter", 40, 108},
                        Case{"BOXSCORE", 30, "Rushing", 40, 12}, Case{"BOXSCORE", 50, "  Scoring Summary", 40, 89},
                        Case{"LEAGUE", 1, "Injury Report", 0, 89}}) {
    const auto bands = HeadingBands(HeadingKind::Heading, c.kind, c.lineNumber, c.line, c.playByPlayStart);
    // Stops the test before bands[0] is read from an empty result.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].width, c.width) << c.kind << " " << c.line;
    // The text is the line with one blank in front, filled with blanks up to the band's width. In
    // these rows the width is always the larger of the two values, so no text is longer than its
    // band.
    EXPECT_EQ(bands[0].text.size(), static_cast<std::size_t>(std::max<int>(c.width, c.line.size() + 1)));
    // Side 0 is a band for the whole line; the halves of a paired heading use 1 and 2.
    EXPECT_EQ(bands[0].side, 0);
  }
  EXPECT_EQ(HeadingBands(HeadingKind::Heading, "STANDINGS", 4, "Eastern Conference", 0)[0].text,
            " Eastern Conference" + std::string(4, ' '));
}

// The left band takes the first 43 characters behind a leading blank, so column 44, the last
// padding blank, is dropped. The right band takes the text from column 45 on, also behind a blank,
// and is not padded: its text has 18 characters although the band is 45 wide.
TEST(ReportHeadings, PairedBandsSplitAtColumn45) {
  const std::string line = SideBySide("Rushing  Att  Yds", "Rushing  Att  Yds");
  const auto bands = HeadingBands(HeadingKind::Paired, "BOXSCORE", 20, line, 40);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].text, " " + line.substr(0, 43));
  EXPECT_EQ(bands[0].width, 43);
  EXPECT_EQ(bands[0].side, 1);
  EXPECT_EQ(bands[1].text, " Rushing  Att  Yds");
  // The left edge is a fraction of a column, so it is compared as a floating-point value, while
  // the widths are whole numbers.
  EXPECT_DOUBLE_EQ(bands[1].left, 44.3);
  EXPECT_EQ(bands[1].width, 45);
  EXPECT_EQ(bands[1].side, 2);
  // The same paired line gives no band once it is classified as None, so the classification
  // decides and not the text.
  EXPECT_TRUE(HeadingBands(HeadingKind::None, "BOXSCORE", 20, line, 40).empty());
}

}  // namespace
}  // namespace fb
