/*
 * Follows a finished Report through StatReportXXX, which writes it as a text file in the league
 * folder and then, by the ReportStyle of the setup, shows the window, hands a file to the desktop,
 * or does neither. A recording presenter stands in for the window and the desktop, and a scripted
 * prompt collects the messages. The ReportState passed along keeps the kind, team marks and box of
 * the latest report. The failure tests check that nothing is shown and that an older report
 * survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "reports/output/HtmlStatReport.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/RecordingReportPresenter.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The text "<missing>" stands for a file that could not be read, so a failed comparison says so.
std::string ReportOutputFileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// The league folder is made once for the suite, so files outlast a test; the state, prompts and
// presenter do not.
class ReportOutput : public testing::Test {
 protected:
  static void SetUpTestSuite() { league_ = std::make_unique<test::TestLeague>(); }
  static void TearDownTestSuite() { league_.reset(); }

  void SetUp() override {
    state_.setup.LeagueFolder = league_->Folder();
    std::error_code ec;
    // An older report is reused under the spelling it has on disk, so a leftover in any of these
    // spellings could change the path that the next test expects.
    for (const char* name : {"TEMPTLV.TXT", "TEMPTLV.htm", "temptlv.txt"}) fs::remove(league_->Folder() / name, ec);
  }

  ReportContext Context() { return ReportContext{state_, leagueData_, reports_, prompt_, presenter_}; }
  fs::path InFolder(const char* name) const { return league_->Folder() / name; }

  static std::unique_ptr<test::TestLeague> league_;
  ProgramState state_;
  League leagueData_;
  ReportState reports_;
  ScriptedPrompt prompt_;
  test::RecordingReportPresenter presenter_;
};

std::unique_ptr<test::TestLeague> ReportOutput::league_;

// The dotted line and the empty last line are there to show that the text file takes over each
// line unchanged, with its own line end.
Report ReportOutputStandings() {
  Report report;
  report.kind = "STANDINGS";
  report.lines = {"League Standings", ".TEAMREPORT", "East Conference", ""};
  return report;
}

TEST_F(ReportOutput, EachStyleGoesItsOwnWay) {
  struct Case {
    int style;
    int windowShows;
    const char* opened;  // nullptr: nothing handed to the desktop
  };
  // Style 0 opens the window, 1 hands over the text file, 2 the HTML page, and 3 shows nothing.
  // The text file is expected in all four cases.
  for (const Case c :
       {Case{0, 1, nullptr}, Case{1, 0, "TEMPTLV.TXT"}, Case{2, 0, "TEMPTLV.htm"}, Case{3, 0, nullptr}}) {
    SCOPED_TRACE(c.style);
    // The recorder would otherwise carry shows and opened files from one style into the next.
    presenter_ = test::RecordingReportPresenter{};
    state_.setup.record.ReportStyle = static_cast<std::uint8_t>(c.style);
    auto context = Context();
    StatReportXXX(context, ReportOutputStandings());

    EXPECT_EQ(ReportOutputFileText(InFolder("TEMPTLV.TXT")),
              "League Standings\r\n.TEAMREPORT\r\nEast Conference\r\n\r\n");
    EXPECT_EQ(presenter_.windowShows, c.windowShows);
    if (c.opened) {
      ASSERT_EQ(presenter_.openedFiles.size(), 1u);
      EXPECT_EQ(presenter_.openedFiles[0], InFolder(c.opened));
    } else {
      EXPECT_TRUE(presenter_.openedFiles.empty());
    }
    EXPECT_TRUE(prompt_.History().empty());
  }
}

TEST_F(ReportOutput, TheWindowReadsTheNewFileAndTheCallerWaitsForIt) {
  std::string shownText;
  // Runs at the moment the window is shown, so the text it reads proves that the file was complete
  // before that. The later check of shownText relies on StatReportXXX returning after the show.
  presenter_.onShow = [&] { shownText = ReportOutputFileText(ReportFilePath(state_)); };
  // A file left from another program run, spelled otherwise, is the one replaced.
  ReplaceFileAtomically(InFolder("temptlv.txt"), std::string_view("old report\r\n"));
  auto context = Context();
  StatReportXXX(context, ReportOutputStandings());
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(shownText, "League Standings\r\n.TEAMREPORT\r\nEast Conference\r\n\r\n");
  // The path resolves to the spelling already on disk, and the new report goes there; no second
  // file in capitals may appear beside it.
  EXPECT_EQ(ReportFilePath(state_), InFolder("temptlv.txt"));
  EXPECT_FALSE(fs::exists(InFolder("TEMPTLV.TXT")));
}

TEST_F(ReportOutput, TakesTheKindOnlyWhenTheReportNamesOneAndAlwaysItsMarks) {
  // Values of an earlier report, placed here so that the test can tell what is kept from what is
  // cleared.
  reports_.ReportKind = "POWER";
  reports_.teams = {ReportTeamMarks{}, ReportTeamMarks{}};
  reports_.box = std::make_shared<BoxSummary>();

  Report plain;
  // Keeps "POWER" as the current kind, although the teams and the box of the earlier report still
  // have to go.
  plain.setsKind = false;
  plain.lines = {"Power Rankings"};
  auto context = Context();
  StatReportXXX(context, plain);
  EXPECT_EQ(reports_.ReportKind, "POWER");
  EXPECT_TRUE(reports_.teams.empty());
  EXPECT_EQ(reports_.box, nullptr);

  Report box;
  box.kind = "BOXSCORE";
  box.lines = {"", "Box Score"};
  ReportTeamMarks visitor;
  visitor.name = "Harbor City";
  // The sixth number is the total of the five before it: 7 + 3 + 0 + 14 + 0 = 24.
  visitor.scores = {7, 3, 0, 14, 0, 24};
  box.teams = {visitor, ReportTeamMarks{}};
  box.box = std::make_shared<BoxSummary>();
  StatReportXXX(context, box);
  EXPECT_EQ(reports_.ReportKind, "BOXSCORE");
  ASSERT_EQ(reports_.teams.size(), 2u);
  EXPECT_EQ(reports_.teams[0].name, "Harbor City");
  EXPECT_EQ(reports_.teams[0].scores[5], 24);
  // Compares pointers: the state must share the very object the report carried, not an equal one.
  EXPECT_EQ(reports_.box, box.box);
}

TEST_F(ReportOutput, HtmlStyleWritesTheEscapedPageWithHeaderAndFooter) {
  state_.setup.record.ReportStyle = 2;
  reports_.ReportHeaderText = "Week 1";
  reports_.ReportFooterText = "R&D";
  Report report;
  report.kind = "STANDINGS";
  report.lines = {"Standings", "  A<b>&\"C      1  0  0", ""};
  auto context = Context();
  StatReportXXX(context, report);

  const std::string page = ReportOutputFileText(InFolder("TEMPTLV.htm"));
  // Ties the written file to HtmlStatReport byte for byte; the searches below then check the
  // escaping that both share.
  EXPECT_EQ(page, HtmlStatReport(report.lines, "Week 1", "R&D"));
  EXPECT_NE(page.find("<META charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("A&lt;b&gt;&amp;&quot;C"), std::string::npos);
  // Holds only as long as the page's own markup has no <b> tag either.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("R&amp;D"), std::string::npos);
}

TEST_F(ReportOutput, ADesktopWithoutAViewerIsTold) {
  // Makes the presenter answer that the desktop could not open the file, the case in which the
  // user needs its name to find it.
  presenter_.desktopOpens = false;
  for (const int style : {1, 2}) {
    prompt_.ClearHistory();
    state_.setup.record.ReportStyle = static_cast<std::uint8_t>(style);
    auto context = Context();
    StatReportXXX(context, ReportOutputStandings());
    ASSERT_EQ(prompt_.History().size(), 1u) << style;
    const std::string name = style == 1 ? "TEMPTLV.TXT" : "TEMPTLV.htm";
    EXPECT_NE(prompt_.History()[0].text.find(name), std::string::npos) << prompt_.History()[0].text;
  }
}

TEST_F(ReportOutput, AFailedWriteIsToldAndShowsNothing) {
  // This folder does not exist, so the write itself fails.
  state_.setup.LeagueFolder = league_->Folder() / "gone";
  for (const int style : {0, 1, 2}) {
    prompt_.ClearHistory();
    state_.setup.record.ReportStyle = static_cast<std::uint8_t>(style);
    auto context = Context();
    StatReportXXX(context, ReportOutputStandings());
    ASSERT_EQ(prompt_.History().size(), 1u);
    // Style 2 names the text file as well: that one is written first, and its failure ends the
    // work before any HTML page.
    EXPECT_NE(prompt_.History()[0].text.find("TEMPTLV.TXT"), std::string::npos) << prompt_.History()[0].text;
  }
  // Counted over all three styles, as the presenter is not reset in the loop.
  EXPECT_EQ(presenter_.windowShows, 0);
  EXPECT_TRUE(presenter_.openedFiles.empty());
  // A failed write must not create the missing folder on the way.
  EXPECT_FALSE(fs::exists(league_->Folder() / "gone"));
}

TEST_F(ReportOutput, AFailedWriteLeavesTheOldReportWhole) {
  ReplaceFileAtomically(InFolder("TEMPTLV.TXT"), std::string_view("old report\r\n"));
  // Set after the old report is on disk, so it can meet only the write that StatReportXXX makes.
  SetFileChangeHookForTests([] { throw FileError("disk", "The disk is full"); });
  auto context = Context();
  StatReportXXX(context, ReportOutputStandings());
  // The hook belongs to no fixture object and would stay in force for later tests if it were not
  // taken out here.
  SetFileChangeHookForTests(nullptr);

  EXPECT_EQ(ReportOutputFileText(InFolder("TEMPTLV.TXT")), "old report\r\n");
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find(InFolder("TEMPTLV.TXT").string()), std::string::npos);
  EXPECT_NE(prompt_.History()[0].text.find("The disk is full"), std::string::npos);
  EXPECT_EQ(presenter_.windowShows, 0);
  // A replacement that fails midway must also clear away its temporary file.
  for (const auto& entry : fs::directory_iterator(league_->Folder()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace fb
