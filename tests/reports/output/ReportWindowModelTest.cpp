/*
 * Checks the logic behind the report window without opening one: reading and splitting the report
 * file, finding the parts of a box score, sizes and scrolling, header texts, logos, and film
 * plays. At its centre is ReportWindowModel, which Load fills with lines and a kind and whose
 * Paint returns the rows of one screen. Paint also writes back: it updates the caller's kind when
 * it meets a dotted kind line, and it can rewrite a stored line. Results of one call can therefore
 * depend on the screens painted before it.
 */
#include <gtest/gtest.h>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/output/ReportWindowModel.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The right half starts at column 45. A left text longer than 44 characters is cut, so the right
// one keeps its place.
std::string ReportWindowModelSideBySide(std::string_view left, std::string_view right) {
  std::string line(left);
  line.resize(44, ' ');
  line.append(right);
  return line;
}

// `text` after `blanks` blanks.
std::string Indented(std::size_t blanks, std::string_view text) {
  std::string line(blanks, ' ');
  line.append(text);
  return line;
}

TEST(ReportWindowModel, SplitsEveryLineEndAndKeepsEveryLine) {
  // A final line end closes the last line and does not open another, so two texts and one blank
  // line give three entries.
  EXPECT_EQ(SplitReportText("a\r\nb\r\n\r\n", "LEAGUE"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitReportText("a\rb\nc", "LEAGUE"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitReportText("", "LEAGUE").empty());

  std::string text;
  // Goes past 10000 lines to show that the splitter neither stops at that count nor drops a line
  // around it.
  for (int i = 1; i <= 10005; ++i) text += std::to_string(i) + "\r\n";
  const auto lines = SplitReportText(text, "LEAGUE");
  ASSERT_EQ(lines.size(), 10005u);
  EXPECT_EQ(lines[9999], "10000");
  EXPECT_EQ(lines.back(), "10005");

  const std::string wide(120, 'x');
  // Lines of this kind are cut to 99 characters; the plain box score keeps all 120.
  EXPECT_EQ(SplitReportText(wide, "BOXSCORE-BOTH")[0].size(), 99u);
  EXPECT_EQ(SplitReportText(wide, "BOXSCORE")[0].size(), 120u);
}

TEST(ReportWindowModel, AMissingReportFileIsCreatedEmpty) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const auto file = folder.Path() / "TEMPTLV.TXT";
  const auto lines = ReadReportFile(file, "LEAGUE", prompt);
  // An empty list is a success and differs from no value, which stands for a file that could
  // neither be read nor made.
  ASSERT_TRUE(lines);
  EXPECT_TRUE(lines->empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  ReplaceFileAtomically(file, std::string_view("Title\r\nRow\r\n"));
  EXPECT_EQ(ReadReportFile(file, "LEAGUE", prompt), (std::vector<std::string>{"Title", "Row"}));
  EXPECT_TRUE(prompt.History().empty());

  // A file in a folder that does not exist cannot be made: said, not shown.
  EXPECT_FALSE(ReadReportFile(folder.Path() / "gone" / "TEMPTLV.TXT", "LEAGUE", prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find("TEMPTLV.TXT"), std::string::npos);
}

TEST(ReportWindowModel, FindsThePartsOfABoxScore) {
  const std::vector<std::string> lines = {"Title", "", "x", "", "  Drive Summary", "", "", "  1st Quarter", "play"};
  EXPECT_EQ(FindPlayByPlayStart(lines), 8);
  EXPECT_EQ(FindBoxStatsStart(lines), 3);
  EXPECT_EQ(FindPlayByPlayStart({"a"}), 0);
  EXPECT_EQ(FindBoxStatsStart({"Passing"}), 0);
}

TEST(ReportWindowModel, WhereAReportOpens) {
  EXPECT_EQ(OpeningTopLine("FINEPRINT", 300), 280);
  EXPECT_EQ(OpeningTopLine("FINEPRINT", 15), 1);
  EXPECT_EQ(OpeningTopLine("LEAGUE", 300), 1);
}

TEST(ReportWindowModel, TheBoxViewTakesOnlySideBySideBoxScores) {
  // "Passing" in the right half is what sets this apart from the traditional layout, where the
  // word stands on the left alone.
  const std::vector<std::string> sideBySide = {"Title", ReportWindowModelSideBySide("  Passing", "Passing  Att")};
  const std::vector<std::string> traditional = {"Title", "Passing   Att Cmp"};
  EXPECT_TRUE(DecideBoxViewActive("BOXSCORE", sideBySide, false));
  EXPECT_TRUE(DecideBoxViewActive(".BOXSCORE", sideBySide, false));
  EXPECT_TRUE(DecideBoxViewActive("BOXSCORE--xxx", sideBySide, false));
  // The same lines that were accepted above are refused once the last argument is true.
  EXPECT_FALSE(DecideBoxViewActive("BOXSCORE", sideBySide, true));
  EXPECT_FALSE(DecideBoxViewActive("BOXSCORE-BOTH", sideBySide, false));
  EXPECT_FALSE(DecideBoxViewActive("TEAMREPORT", sideBySide, false));
  EXPECT_FALSE(DecideBoxViewActive("BOXSCORE", traditional, false));
}

TEST(ReportWindowModel, ScreenSizesAndWheelSteps) {
  // 700 / 20 = 35 is raised to 100, 2500 / 20 = 125 stays, and 9000 / 20 = 450 is lowered to 149.
  EXPECT_EQ(LinesPerScreen(700, 20), 100);
  EXPECT_EQ(LinesPerScreen(2500, 20), 125);
  EXPECT_EQ(LinesPerScreen(9000, 20), 149);

  struct Case {
    int maximum;
    int step;
    int top;
  };
  for (const Case& c :
       {Case{30, 0, 1}, Case{30, 7, 7}, Case{30, 40, 30}, Case{500, 1, 10}, Case{500, 50, 500}, Case{0, 3, 1}}) {
    EXPECT_EQ(WheelTopLine(c.maximum, c.step), c.top) << c.maximum << " " << c.step;
  }

  EXPECT_EQ(ReportWindowWidth("BOXSCORE", 12, 1920, 1080), 1488);
  // These two calls differ in the last argument alone: with 1080 the width stops ten short of the
  // 1000 passed in, with 700 it goes beyond it to 1138.
  EXPECT_EQ(ReportWindowWidth("STANDINGS", 12, 1000, 1080), 990);
  EXPECT_EQ(ReportWindowWidth("STANDINGS", 12, 1000, 700), 1138);
}

TEST(ReportWindowModel, HeaderTexts) {
  std::vector<ReportTeamMarks> teams(2);
  teams[0].name = "Tolvane        ";
  teams[0].scores = {7, 0, 0, 7, 0, 14};
  teams[1].name = "Brellin";
  teams[1].scores = {0, 0, 0, 0, 0, -2};
  // Names lose their trailing blanks, and a minus sign takes the place of the blank before a
  // score. The number shown is the sixth score.
  EXPECT_EQ(BoxScoreTeamLine(teams), "Tolvane 14  Brellin-2");
  EXPECT_EQ(ScoreGridPeriods(teams), 4);
  // The fifth period is counted as soon as either team has scored in it.
  teams[1].scores[4] = 3;
  EXPECT_EQ(ScoreGridPeriods(teams), 5);

  teams[0].season = 2031;
  EXPECT_EQ(TeamReportTeamLine(teams[0]), "2031 Tolvane");
  // A name that already starts with the season must not get it twice.
  teams[0].name = "2031 Tolvane";
  EXPECT_EQ(TeamReportTeamLine(teams[0]), "2031 Tolvane");
}

TEST(ReportWindowModel, PaintsStandingsWithBandsOnTheirHeadings) {
  ReportWindowModel model;
  model.Load({"League Standings", "", "Eastern Conference", "Tolvane   10  6", "Western Conference", "Brellin  9  7"},
             "STANDINGS");
  std::string kind = "STANDINGS";
  const auto screen = model.Paint(kind, 1, 100, "SIDEBYSIDE", {});
  ASSERT_EQ(screen.size(), 6u);
  std::vector<int> headed;
  for (const PaintedLine& line : screen) {
    if (line.heading == HeadingKind::Heading) headed.push_back(line.lineNumber);
    // Bands and headings go together here: one band on a heading row, none on the others.
    EXPECT_EQ(line.bands.size(), line.heading == HeadingKind::Heading ? 1u : 0u);
    EXPECT_TRUE(line.markText.empty());
  }
  EXPECT_EQ(headed, (std::vector<int>{1, 3, 5}));
  // Captions carry one blank in front of the stored line.
  EXPECT_EQ(screen[3].caption, " Tolvane   10  6");
}

TEST(ReportWindowModel, KindLinesChangeTheRulesForLaterScreens) {
  ReportWindowModel model;
  model.Load({"Team report", "  Team totals", ".TEAMSTATS", "  Team totals", "  Scoring"}, "ROSTER");
  std::string kind = "ROSTER";
  auto screen = model.Paint(kind, 1, 100, "SIDEBYSIDE", {});
  EXPECT_EQ(kind, ".TEAMSTATS");
  EXPECT_EQ(screen[1].heading, HeadingKind::None);
  EXPECT_EQ(screen[3].heading, HeadingKind::Heading);
  EXPECT_EQ(screen[2].caption, " .TEAMSTATS");
  // Scrolled back above the kind line, the new kind holds.
  screen = model.Paint(kind, 2, 100, "SIDEBYSIDE", {});
  EXPECT_EQ(screen[0].heading, HeadingKind::Heading);
}

TEST(ReportWindowModel, FourBlankLinesEndTheScreen) {
  ReportWindowModel model;
  model.Load({"Title", "a", "", "", "", "", "b", "c"}, "LEAGUE");
  std::string kind = "LEAGUE";
  auto screen = model.Paint(kind, 1, 100, "", {});
  ASSERT_EQ(screen.size(), 4u);
  EXPECT_EQ(screen.back().lineNumber, 4);
  // Started at the last of the four blanks, the screen runs on through "b" and "c" to the end of
  // the report.
  screen = model.Paint(kind, 6, 100, "", {});
  ASSERT_EQ(screen.size(), 3u);
  EXPECT_EQ(screen[1].caption, " b");
}

TEST(ReportWindowModel, BoxScoreLinesAreFixedWidthWithQuarterBandsAndMarks) {
  std::vector<ReportTeamMarks> teams(2);
  teams[0].name = "Tolvane";
  teams[0].abbreviation = "TOL";
  teams[1].name = "Brellin";
  teams[1].abbreviation = "BRL";
  std::vector<std::string> lines(36, "");
  lines[0] = "Tolvane at Brellin";
  lines.push_back("   1st Quarter");              // 37
  lines.push_back(Indented(17, "TOL 1-10 run"));  // 38
  lines.push_back(Indented(17, "TOL 2-6 pass"));  // 39
  lines.push_back(Indented(17, "BRL 1-10 run"));  // 40
  ReportWindowModel model;
  model.Load(lines, "BOXSCORE");
  EXPECT_EQ(model.PlayByPlayStartLine(), 37);
  std::string kind = "BOXSCORE";
  const auto screen = model.Paint(kind, 37, 100, "SIDEBYSIDE", teams);
  ASSERT_EQ(screen.size(), 4u);
  EXPECT_EQ(screen[0].heading, HeadingKind::Heading);
  // Paint rewrites the heading inside the model: one blank, the text, and 70 more blanks replace
  // the three blanks it was loaded with.
  std::string rewritten = " 1st Quarter";
  rewritten.append(70, ' ');
  EXPECT_EQ(model.Lines()[36], rewritten);
  ASSERT_EQ(screen[0].bands.size(), 1u);
  EXPECT_EQ(screen[0].bands[0].width, 108);
  for (const auto& line : screen) EXPECT_EQ(line.caption.size(), 108u);
  EXPECT_EQ(screen[1].markText, " TOL ");
  EXPECT_EQ(screen[3].mark.team, 2);
  EXPECT_FALSE(screen[1].underlined);
  EXPECT_TRUE(screen[2].underlined);
}

TEST(ReportWindowModel, LogosPassTheirTestOrShowNothing) {
  test::TempFolder folder;
  const auto logos = folder.Path() / "TeamLogos";
  std::filesystem::create_directories(logos);
  // Sixty plain characters pass as a logo, so the test goes by name and size and not by picture
  // data; the six bytes of Tiny.gif are too few.
  ReplaceFileAtomically(logos / "Tolvane.JPG", std::string_view(std::string(60, 'x')));
  ReplaceFileAtomically(logos / "Tiny.gif", std::string_view("GIF89a"));
  ReplaceFileAtomically(folder.Path() / "Outside.jpg", std::string_view(std::string(60, 'x')));
  // Trailing blanks and letter case are ignored in the search, and the result has the spelling
  // found on disk.
  EXPECT_EQ(TestedLogoFile(logos, "tolvane.jpg          "), logos / "Tolvane.JPG");
  // Outside.jpg exists with the same content as the accepted logo, so it is the step out of the
  // folder that rules it out. A leading blank is not trimmed away.
  for (const char* name : {"Tiny.gif", "Tolvane.png", "a.jpg", " Tolvane.JPG", "Missing.bmp", "../Outside.jpg", ""})
    EXPECT_FALSE(TestedLogoFile(logos, name)) << name;
}

TEST(ReportWindowModel, APlayLineOpensItsFilmPlayByACheckedName) {
  BoxSummary box;
  box.boxTextFilmIndex[40] = 12;
  box.boxTextFilmIndex[42] = 15;
  EXPECT_EQ(FilmPlayOfLine(box, 40), 12);
  EXPECT_EQ(FilmPlayOfLine(box, 41), 14);  // the play before the next line's
  EXPECT_EQ(FilmPlayOfLine(box, 43), 0);
  EXPECT_EQ(FilmPlayOfLine(box, 450), 0);
  // A line number far beyond the table must give 0 as well, not a read past its end.
  EXPECT_EQ(FilmPlayOfLine(box, 9999), 0);

  // Blanks are trimmed on both sides and the extension may be in capitals. A folder part, another
  // extension, or a name with nothing before the dot is refused.
  EXPECT_EQ(CheckedFilmName("  GAME12.FLM   "), "GAME12.FLM");
  for (const char* name : {"../GAME12.flm", "/tmp/x.flm", "GAME12.txt", ".flm", "", "C:\\films\\a.flm"})
    EXPECT_FALSE(CheckedFilmName(name)) << name;
}

}  // namespace
}  // namespace fb
