/*
 * Checks which report lines a print plan keeps, which lines it adds, and the point size, bold and
 * underline each line gets. The tests hand PlanReportPrint the report's lines, its kind, a header,
 * a footer and whether to print the play-by-play, then compare the lines of the returned plan. The
 * kind selects the emphasis rules, and a kind line inside the report switches them for the lines
 * after it. An empty header and footer keep the added lines out of the tests that look at
 * emphasis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/output/PrintPlan.h"

namespace fb {
namespace {

// The shape of a box score: score lines, statistic blocks, the scoring
// summary, then the play-by-play from "1st Quarter" on.
const std::vector<std::string> kBoxLines{
    "",                                        // 1
    "   Harbor City       7  3  0 14  -  24",  // 2
    "   Lakeside          0 10  3  0  -  13",  // 3
    "Passing          Att Cmp Yds TD Int",     // 4
    "  Harbor City     20  12 150  1   1",     // 5
    "",                                        // 6
    "  Scoring Summary",                       // 7
    "        1st Quarter      ",               // 8
    "HAR  1-10 H20  Run left for 4 yards",     // 9
    "        2nd Quarter",                     // 10
    "Team totals",                             // 11
    "  First downs        12   9",             // 12
};

std::vector<int> ReportLinesOf(const PrintPlan& plan) {
  std::vector<int> numbers;
  for (const PrintedLine& line : plan.lines) numbers.push_back(line.reportLine);
  return numbers;
}

TEST(PrintPlan, ABoxScoreStopsBeforeItsPlayByPlayUnlessAskedFor) {
  const PrintPlan without = PlanReportPrint({kBoxLines, "BOXSCORE", "Week 3", "League Office", false});
  // Header, an empty line, lines 1 to 7; neither the play-by-play nor the footer.
  EXPECT_EQ(ReportLinesOf(without), (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(without.lines[0].text, "Week 3");
  EXPECT_EQ(without.lines.back().text, "  Scoring Summary");

  const PrintPlan with = PlanReportPrint({kBoxLines, "BOXSCORE", "Week 3", "League Office", true});
  EXPECT_EQ(ReportLinesOf(with), (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}));
  EXPECT_EQ(with.lines[with.lines.size() - 2].text, "League Office");
  EXPECT_EQ(with.lines.back(), PrintedLine{});

  // The same holds for every kind that begins "BOX"; a box score within a
  // combined report, named by a kind line, leaves the sections after it.
  for (const char* kind : {"BOXSCORE--HAR", "BOXSCORE-BOTH"})
    EXPECT_EQ(PlanReportPrint({kBoxLines, kind, "", "", false}).lines.size(), 7u) << kind;
  // With these kinds nothing is cut although the play-by-play was not asked for: all twelve report
  // lines are there, plus one more line.
  for (const char* kind : {".BOXSCORE", "TEAMREPORT"})
    EXPECT_EQ(PlanReportPrint({kBoxLines, kind, "", "", false}).lines.size(), 13u) << kind;
}

TEST(PrintPlan, BoxScoreEmphasis) {
  const PrintPlan plan = PlanReportPrint({kBoxLines, "BOXSCORE", "", "", true});
  // Report line n sits at index n - 1 only because this plan has no header in front and prints the
  // play-by-play. With a header, or with a kind line among the report lines, the lookup would have
  // to go by reportLine.
  auto line = [&plan](int number) { return plan.lines[static_cast<std::size_t>(number - 1)]; };
  const PrintedLine plain = line(2);
  EXPECT_FALSE(plain.bold || plain.underline);
  EXPECT_EQ(plain.pointSize, 10);
  // The score line directly above the "Passing" caption is bold without an underline, while the
  // score line before it stays plain.
  EXPECT_TRUE(line(3).bold);
  EXPECT_FALSE(line(3).underline);
  EXPECT_TRUE(line(4).bold && line(4).underline);  // a statistic caption
  EXPECT_TRUE(line(7).bold && line(7).underline);  // "Scoring "
  EXPECT_TRUE(line(10).bold && line(10).underline);
  EXPECT_EQ(line(10).text, "2nd Quarter");  // left-trimmed, right as it was
  EXPECT_EQ(line(8).text, "1st Quarter      ");
  EXPECT_TRUE(line(11).bold);  // the next line begins "First"
  EXPECT_FALSE(line(11).underline);

  // A team report's title is line 1 at 14 points; both sides of a box score
  // that is not laid out by kind get no emphasis at all.
  const PrintPlan team = PlanReportPrint({{"Harbor City Game Statistics", "", "Passing"}, "TEAMREPORT", "", "", true});
  EXPECT_EQ(team.lines[0].pointSize, 14);
  EXPECT_TRUE(team.lines[0].bold);
  EXPECT_FALSE(team.lines[2].pointSize == 14);
  const PrintPlan both = PlanReportPrint({kBoxLines, "BOXSCORE-BOTH", "", "", true});
  for (const PrintedLine& printed : both.lines) EXPECT_FALSE(printed.bold || printed.underline) << printed.text;
}

TEST(PrintPlan, AKindLineEndsASectionWithTheFooterAndSetsTheRulesAfterIt) {
  const std::vector<std::string> lines{"League Standings", "East Conference", ".ROSTER   ", "Offense", "Kickers", "."};
  const PrintPlan plan = PlanReportPrint({lines, "STANDINGS", "", "Footer", false});
  std::vector<std::string> texts;
  for (const PrintedLine& line : plan.lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"League Standings", "East Conference", "", "Footer", "Offense", "Kickers",
                                             "", "Footer"}));
  // The fields are text, report line, point size, bold and underline, in that order.
  EXPECT_EQ(plan.lines[0], (PrintedLine{"League Standings", 1, 14, true, false}));
  EXPECT_EQ(plan.lines[1], (PrintedLine{"East Conference", 2, 10, true, true}));
  EXPECT_EQ(plan.lines[4], (PrintedLine{"Offense", 4, 10, true, true}));  // by the roster's rules
  EXPECT_EQ(plan.kind, ".ROSTER");

  // Without a footer a kind line leaves no trace.
  EXPECT_EQ(PlanReportPrint({lines, "STANDINGS", "", "", false}).lines.size(), 4u);
}

TEST(PrintPlan, EmphasisByKind) {
  struct Case {
    const char* kind;
    std::vector<std::string> lines;
    int number;  // the line looked at
    int pointSize;
    bool bold;
    bool underline;
  };
  const std::vector<Case> cases{
      {"DATABASE", {"Players"}, 1, 10, false, true},
      {"WEEK", {"Week 3"}, 1, 14, false, false},
      {"WEEK", {"x", "  Rushing Leaders"}, 2, 10, true, true},
      {"DEPTH", {"x", "  Tot"}, 2, 10, true, false},
      {".DEPTH", {"x", "Defense"}, 2, 10, true, true},
      {"QBANALYSIS", {"x", "Quarterbacks"}, 2, 14, true, false},
      {".QBANALYSIS", {"x", "y", "Name   Rate   "}, 3, 10, true, true},
      {"RUNANALYSIS", {"x", "y", "Name    TD"}, 3, 10, true, true},
      {"ENC", {"x", "y", "Season"}, 3, 10, true, false},
      {"POWER", {"Power Rankings"}, 1, 14, true, false},
      {"PLAYTEXT", {"*Play"}, 1, 14, true, false},
      {"PLAYTEXT", {"x", "*Play"}, 2, 10, true, false},
      {"FREEAGENTLIST", {"Free Agents"}, 1, 10, false, true},
      {"FREEAGENTLIST", {"x", "Quarterbacks"}, 2, 14, false, false},
      {"FREEAGENTLIST", {"x", "Quarterback Aaron Smith 99"}, 2, 10, false, false},
      {"RECORDS", {"Records"}, 1, 14, false, false},
      {"LEADERS", {"x", "y", "  League Leaders Passing"}, 3, 14, false, true},
      {"TEAMSTATS", {"Team Statistics"}, 1, 14, true, true},
      {".TEAMSTATS", {".TEAMSTATS", "Harbor City"}, 2, 14, true, false},
      {"BIGGAME", {"x", "y", "Passing"}, 3, 10, true, false},
      {"ROSTER", {"Harbor City"}, 1, 10, true, false},
      {"STANDINGS", {"x", "Western Conf"}, 2, 10, true, true},
      {"STANDINGS", {"x", "Team"}, 2, 10, false, false},
      {"SCHEDULE", {"x", "Week 1"}, 2, 10, false, false},
      {"GAMELOGS", {"Game Logs"}, 1, 10, false, false},
  };
  for (const Case& c : cases) {
    const PrintPlan plan = PlanReportPrint({c.lines, c.kind, "", "", false});
    const PrintedLine* found = nullptr;
    for (const PrintedLine& line : plan.lines) {
      if (line.reportLine == c.number) found = &line;
    }
    // This has to be an ASSERT, because the checks below read through the pointer. It also ends
    // the whole test, so the rows after a missing line are not run.
    ASSERT_NE(found, nullptr) << c.kind << " " << c.number;
    EXPECT_EQ(found->pointSize, c.pointSize) << c.kind << " " << found->text;
    EXPECT_EQ(found->bold, c.bold) << c.kind << " " << found->text;
    EXPECT_EQ(found->underline, c.underline) << c.kind << " " << found->text;
  }
}

}  // namespace
}  // namespace fb
