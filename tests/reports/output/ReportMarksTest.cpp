#include <gtest/gtest.h>

#include "reports/output/ReportMarks.h"

namespace fb {
namespace {

// The order matters: the visitor at index 0 is team 1 in the marks, the home team at index 1 is
// team 2.
std::vector<ReportTeamMarks> TwoTeams() {
  ReportTeamMarks visitor;
  visitor.name = "Tolvane";
  visitor.abbreviation = "TOL";
  ReportTeamMarks home;
  home.name = "Brellin";
  home.abbreviation = "BRL";
  return {visitor, home};
}

// Text starting at 1-based `column` of an otherwise blank line.
std::string ReportMarksTestAt(int column, std::string_view text) {
  // The column must be at least 1; a smaller one would turn into a huge count of blanks. Column 18
  // gives 17 blanks before the text.
  return std::string(column - 1, ' ') + std::string(text);
}

struct Box {
  std::vector<std::string> lines = std::vector<std::string>(60);
  std::vector<ReportTeamMarks> teams = TwoTeams();
  std::string kind = "BOXSCORE";
  std::string style = "SIDEBYSIDE";
  MarkContext Context(int playByPlay, int stats) const {
    // Designated initialisers must stay in the order in which MarkContext declares its fields.
    return {.kind = kind,
            .lines = lines,
            .playByPlayStartLine = playByPlay,
            .boxStatsStartLine = stats,
            .boxScoreStyle = style,
            .teams = teams};
  }
};

TEST(ReportMarks, BoxScoreLinesTakeTheirTeamsMark) {
  Box box;
  box.lines[2] = "Sunday";  // line 3 not blank: score lines 4 and 5
  box.lines[3] = "Tolvane          7  7  0  0  14";
  box.lines[4] = "Brellin          3  0  7  0  10";
  box.lines[9] = "Team:    Brellin";
  box.lines[24] = ReportMarksTestAt(3, "Tolvane");
  box.lines[44] = ReportMarksTestAt(18, "BRL 1-10 run for 4");
  box.lines[45] = ReportMarksTestAt(18, "XYZ 1-10 run for 4");
  box.lines[30] = ReportMarksTestAt(18, "TOL before the play-by-play");
  const MarkContext context = box.Context(40, 20);

  struct Case {
    int line;
    int team;
    double column;
    int width;
    std::string text;
  };
  for (const Case& c :
       {Case{4, 1, 1, 30, " " + box.lines[3].substr(0, 30) + " "},
        Case{5, 2, 1, 30, " " + box.lines[4].substr(0, 30) + " "}, Case{10, 2, 10, 16, " Brellin         "},
        Case{25, 1, 4.5, 16, " Tolvane         "}, Case{45, 2, 18, 5, " BRL "}, Case{46, 0, 18, 5, ""},
        Case{31, 0, 18, 5, ""}, Case{6, 0, 18, 5, ""}}) {
    const LineMark mark = DecideLineMark(context, c.line);
    EXPECT_EQ(mark.team, c.team) << c.line;
    EXPECT_DOUBLE_EQ(mark.column, c.column) << c.line;
    EXPECT_EQ(mark.width, c.width) << c.line;
    EXPECT_EQ(MarkText(context, c.line, mark), c.text) << c.line;
  }
  const LineMark mark = DecideLineMark(context, 45);
  // A mark begins half a column left of its text, 18 to 17.5, and is drawn 0.3 narrower than its
  // width, 5 to 4.7.
  EXPECT_DOUBLE_EQ(MarkLeft(mark), 17.5);
  EXPECT_DOUBLE_EQ(MarkWidth(mark), 4.7);
}

TEST(ReportMarks, ScoreLinesMoveDownUnderABlankLineThree) {
  Box box;
  const MarkContext context = box.Context(40, 20);
  EXPECT_EQ(DecideLineMark(context, 4).team, 0);
  EXPECT_EQ(DecideLineMark(context, 5).team, 1);
  EXPECT_EQ(DecideLineMark(context, 6).team, 2);
}

TEST(ReportMarks, FinePrintMarksPlaysFromLineTwoOnly) {
  Box box;
  box.kind = "FINEPRINT";
  box.lines[1] = ReportMarksTestAt(18, "TOL pass");
  box.lines[4] = "Tolvane 14";
  const MarkContext context = box.Context(0, 0);
  EXPECT_EQ(DecideLineMark(context, 2).team, 1);
  EXPECT_EQ(DecideLineMark(context, 5).team, 0);
  EXPECT_EQ(MarkText(context, 2, DecideLineMark(context, 2)), " TOL ");
}

TEST(ReportMarks, OtherKindsHaveNoMarks) {
  Box box;
  box.kind = "STANDINGS";
  box.lines[3] = "Tolvane";
  EXPECT_EQ(DecideLineMark(box.Context(0, 0), 4).team, 0);
}

TEST(ReportMarks, TraditionalTeamLines) {
  Box box;
  box.style = "TRADITIONA";
  box.lines[11] = "BRL   rushing";
  box.lines[14] = "Brellin";
  box.lines[16] = "   Rushing   Att Yds  FD Lg TD  ";
  box.lines[4] = "Brellin   10";
  const MarkContext context = box.Context(40, 20);
  EXPECT_EQ(DecideLineMark(context, 12).team, kHomeLineMark);
  EXPECT_EQ(DecideLineMark(context, 15).team, kHomeLineMark);
  box.lines[4] = "Tolvane   14";
  EXPECT_EQ(DecideLineMark(box.Context(40, 20), 15).team, kVisitorLineMark);
  EXPECT_EQ(MarkText(context, 15, DecideLineMark(context, 15)), "");
}

TEST(ReportMarks, PlaysUnderlineWhereTheTeamChanges) {
  Box box;
  box.lines[41] = "   1st Quarter";
  const MarkContext context = box.Context(40, 20);
  // The base case; each call below changes a single argument of it and must turn the answer to
  // false.
  EXPECT_TRUE(UnderlinesPreviousLine(context, 45, 3, 2, 1));
  EXPECT_FALSE(UnderlinesPreviousLine(context, 45, 3, 1, 1));
  EXPECT_FALSE(UnderlinesPreviousLine(context, 45, 3, 0, 1));
  EXPECT_FALSE(UnderlinesPreviousLine(context, 45, 1, 2, 1));
  EXPECT_FALSE(UnderlinesPreviousLine(context, 43, 3, 2, 1));  // right after a quarter line
  EXPECT_FALSE(UnderlinesPreviousLine(context, 30, 3, 2, 1));  // before the play-by-play
}

TEST(ReportMarks, DatabaseUnderlinesEveryFifthNumberedRow) {
  struct Case {
    std::string line;
    int painted;
    bool underlined;
  };
  // A row is underlined when its number is a positive multiple of five below 30000 and enough rows
  // are painted: five suffice for row 15, four do not. The bare 15 becomes 1599, which five does
  // not divide.
  for (const Case& c : {Case{"  15  Smith  QB", 5, true}, Case{"  15  Smith  QB", 4, false},
                        Case{"  16  Smith  QB", 9, false}, Case{"29995 Jones", 9, true}, Case{"30000 Jones", 9, false},
                        Case{"   0  Nobody", 9, false}, Case{"Name  Team", 9, false}, Case{"-5 x", 9, false},
                        // A bare number runs on into the "99" the rule appends.
                        Case{"15", 9, false}}) {
    EXPECT_EQ(DatabaseUnderline(c.line, c.painted), c.underlined) << c.line;
  }
  // Blanks between digits are skipped and reading stops at the first other character, so " 1 2.5x"
  // is 12.5.
  EXPECT_DOUBLE_EQ(LeadingNumber(" 1 2.5x"), 12.5);
}

}  // namespace
}  // namespace fb
