/*
 * Runs the print, save and header commands of a report against a test league folder and checks the
 * files and report state they leave behind. Each command opens its windows through
 * ScriptedDialogs, which plays queued steps in order, so a test queues its steps before it calls
 * the command. The league folder is shared by the whole suite, and the files written there are
 * removed before each test.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FileExistsDialog.h"
#include "platform/ui/SaveFileDialog.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ui/ReportFileActions.h"
#include "reports/output/ui/ReportHeaderDialog.h"
#include "reports/output/ui/ReportPrinting.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  // A file that cannot be read gives "<missing>", which keeps it apart from an empty file when a
  // comparison fails.
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Plays the user of each window a command opens, in order; a window with no
// step left is closed as by its close box.
class ScriptedDialogs final : public DialogRunner {
 public:
  using Step = std::function<void(QDialog&)>;
  void Then(Step step) { steps_.push_back(std::move(step)); }
  void Run(QDialog& dialog) override {
    opened.push_back(dialog.metaObject()->className());
    if (!steps_.empty()) {
      // The step leaves the queue before it runs, so a window opened from inside it gets the next
      // step and not the same one again.
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step(dialog);
    }
    // A step that clicked a closing button has already hidden its window. This catches a window
    // that a step left open; one that was never shown keeps the result it had.
    if (dialog.isVisible()) dialog.reject();
  }
  std::vector<std::string> opened;

 private:
  std::deque<Step> steps_;
};

template <class W>
W* Child(QDialog& dialog, const char* name) {
  W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
  // A fatal assertion needs a function that returns void, so a missing child is reported by name
  // here and null is returned.
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Types the name and clicks save in the name dialog. The step keeps the bare pointer and runs
// later, so the name must outlive it, as a string literal does.
ScriptedDialogs::Step SaveAs(const char* name) {
  return [name](QDialog& dialog) {
    dialog.show();
    Child<QLineEdit>(dialog, "FileNameText")->setText(QString::fromLatin1(name));
    Child<QPushButton>(dialog, "saveButton")->click();
  };
}

ScriptedDialogs::Step Click(const char* button) {
  return [button](QDialog& dialog) {
    dialog.show();
    Child<QPushButton>(dialog, button)->click();
  };
}

// The print dialog taken as accepted with the printer writing `pdf`.
ScriptedDialogs::Step PrintTo(fs::path pdf) {
  // The dialog is accepted without being shown. The output format and file are set on the dialog's
  // own printer first, so that printing after the dialog returns goes to the PDF. The path is
  // captured by value because the step runs after PrintTo has returned.
  return [pdf](QDialog& dialog) {
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    ASSERT_NE(print, nullptr);
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
    print->done(QDialog::Accepted);
  };
}

// A small box score with score lines, a passing table and one play under a quarter heading, which
// gives the play-by-play setting something to act on.
const std::vector<std::string> kBoxLines{
    "",
    "   Harbor City       7  3  0 14  -  24",
    "   Lakeside          0 10  3  0  -  13",
    "Passing          Att Cmp Yds TD Int",
    "  Harbor City     20  12 150  1   1",
    "",
    "        1st Quarter",
    "HAR  1-10 H20  Run left for 4 yards",
    "",
};

// Counts the page objects in the raw PDF text. The [^s] leaves out the "/Type /Pages" node that
// groups them, so a document of one page counts 1 and not 2. Latin-1 turns each byte into one
// character, so binary data cannot upset the search.
int PdfPages(const std::string& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(page));
}

// Line breaks and blanks after the end marker are allowed. A PDF that was cut off while being
// written lacks "%%EOF" at its end and fails.
bool IsWholePdf(const std::string& pdf) {
  const auto end = pdf.find_last_not_of("\r\n ");
  return pdf.starts_with("%PDF-") && end != std::string::npos && pdf.substr(0, end + 1).ends_with("%%EOF");
}

class ReportFileActionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { league_ = std::make_unique<test::TestLeague>(); }
  static void TearDownTestSuite() { league_.reset(); }

  void SetUp() override {
    state_.folders = DataFoldersAt(league_->Root());
    state_.setup.ProgramFolder = league_->ProgramFolder();
    state_.setup.LeagueFolder = league_->Folder();
    // The folder outlives each test, and a week1.txt left by another test would bring up the
    // file-exists dialog where none is expected. Removing a file that is not there is no error.
    for (const char* name : {"week1.txt", "week1.htm", "TEMPTLV.htm"}) fs::remove(league_->Folder() / name);
  }

  ReportFileActions Actions() { return MakeReportFileActions(context_, lines_, dialogs_, nullptr); }
  fs::path InFolder(const char* name) const { return league_->Folder() / name; }

  // Declared first, so the application object exists before the other members are built.
  QApplication& app_ = test::QtApp();
  static std::unique_ptr<test::TestLeague> league_;
  ProgramState state_;
  League leagueData_;
  ReportState reports_;
  ScriptedPrompt prompt_;
  test::RecordingReportPresenter presenter_;
  // Members are built in the order they are declared, so this must stay below the five it is made
  // from.
  ReportContext context_{state_, leagueData_, reports_, prompt_, presenter_};
  ScriptedDialogs dialogs_;
  // A title, a kind line that starts with a dot, and a row whose team name holds the characters
  // that HTML must escape.
  std::vector<std::string> lines_{"League Standings", ".STANDINGS", "  A<b>&\"C           1  0  0", ""};
};

std::unique_ptr<test::TestLeague> ReportFileActionsTest::league_;

TEST_F(ReportFileActionsTest, ABoxScorePrintsToAPdfWithOrWithoutItsPlayByPlay) {
  test::TempFolder out;
  lines_ = kBoxLines;
  reports_.ReportKind = "BOXSCORE";
  reports_.ReportFooterText = "League Office";
  for (const int playByPlay : {0, 1}) {
    state_.setup.record.PrintPlayByPlayInBox = static_cast<std::uint8_t>(playByPlay);
    const fs::path pdf = out / ("box" + std::to_string(playByPlay) + ".pdf");
    dialogs_.Then(PrintTo(pdf));
    Actions().print();
    const std::string printed = FileText(pdf);
    EXPECT_TRUE(IsWholePdf(printed)) << playByPlay;
    // The report fits on one page with either setting, so this checks for a complete document each
    // time and not for the plays themselves.
    EXPECT_EQ(PdfPages(printed), 1) << playByPlay;
  }
  EXPECT_EQ(dialogs_.opened, (std::vector<std::string>{"QPrintDialog", "QPrintDialog"}));
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(ReportFileActionsTest, ALongReportRunsOnToMorePages) {
  test::TempFolder out;
  lines_ = std::vector<std::string>(300, "  Harbor City       7  3  0 14  -  24");
  reports_.ReportKind = "";
  dialogs_.Then(PrintTo(out / "long.pdf"));
  Actions().print();
  const std::string printed = FileText(out / "long.pdf");
  EXPECT_TRUE(IsWholePdf(printed));
  // A lower bound, because the exact count depends on the fonts. Three pages would need 100 lines
  // on each.
  EXPECT_GE(PdfPages(printed), 4);
}

TEST_F(ReportFileActionsTest, TheKindLinesOfAPrintedReportLeaveTheirKind) {
  test::TempFolder out;
  reports_.ReportKind = "POWER";
  Actions().print();  // the print dialog cancelled
  EXPECT_EQ(reports_.ReportKind, "POWER");
  dialogs_.Then(PrintTo(out / "standings.pdf"));
  Actions().print();
  // The dotted second line of the default report becomes the kind, with its dot kept. The
  // cancelled print above left "POWER" in place.
  EXPECT_EQ(reports_.ReportKind, ".STANDINGS");
  EXPECT_TRUE(IsWholePdf(FileText(out / "standings.pdf")));
}

TEST_F(ReportFileActionsTest, Week1SavedAsTextBecomesWeek1TxtAndAsksBeforeTouchingIt) {
  reports_.ReportHeaderText = "Week 1";
  auto actions = Actions();
  dialogs_.Then(SaveAs("week1"));
  actions.saveToDisk();
  // The header comes first and each line ends in CR LF. The ".STANDINGS" line is left out, and the
  // empty last line of the report gives the final blank line.
  const std::string copy = "Week 1\r\nLeague Standings\r\n  A<b>&\"C           1  0  0\r\n\r\n";
  EXPECT_EQ(FileText(InFolder("week1.txt")), copy);

  dialogs_.Then(SaveAs("week1"));
  dialogs_.Then(Click("appendButton"));
  actions.saveToDisk();
  // Appending puts two blank lines between the old text and the new copy.
  EXPECT_EQ(FileText(InFolder("week1.txt")), copy + "\r\n\r\n" + copy);

  dialogs_.Then(SaveAs("week1"));
  dialogs_.Then(Click("cancelButton"));
  actions.saveToDisk();
  EXPECT_EQ(FileText(InFolder("week1.txt")), copy + "\r\n\r\n" + copy);

  dialogs_.Then(SaveAs("week1"));
  dialogs_.Then(Click("overwriteButton"));
  actions.saveToDisk();
  EXPECT_EQ(FileText(InFolder("week1.txt")), copy);

  // Cancelled in the name dialog: nothing asked, nothing written.
  actions.saveToDisk();
  // Five name dialogs but three questions: the first save found no week1.txt, and the last was
  // cancelled before a name was given.
  EXPECT_EQ(dialogs_.opened, (std::vector<std::string>{"fb::FbOrrinSaveFile", "fb::FbOrrinSaveFile", "fb::DISKCHOICE",
                                                       "fb::FbOrrinSaveFile", "fb::DISKCHOICE", "fb::FbOrrinSaveFile",
                                                       "fb::DISKCHOICE", "fb::FbOrrinSaveFile"}));
  EXPECT_TRUE(prompt_.History().empty());
}

// Every "<" of the page opens one of the page's own tags.
void ExpectNoMarkupFromData(const std::string& page) {
  static const std::vector<std::string> kTags{"<HTML>", "<HEAD>", "<META ", "<BASEFONT ", "</HEAD>", "<BODY>",
                                              "<PRE>",  "<B>",    "</B>",   "</PRE>",     "</BODY>", "</HTML>"};
  // Visits each "<" in turn and compares the text there with the known tags. Case counts, so a raw
  // "<b>" from the team name would not pass for the page's own "<B>". Tags with attributes are
  // listed up to their first blank.
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    const bool ours = std::any_of(kTags.begin(), kTags.end(),
                                  [&](const std::string& tag) { return page.compare(at, tag.size(), tag) == 0; });
    EXPECT_TRUE(ours) << page.substr(at, 20);
  }
}

TEST_F(ReportFileActionsTest, ATeamNameWithMarkupIsEscapedInSavedAndShownPages) {
  dialogs_.Then(SaveAs("week1"));
  Actions().saveHtml();
  const std::string saved = FileText(InFolder("week1.htm"));

  // With this style the report is written to TEMPTLV.htm and handed to the presenter to open,
  // which gives the second page to compare.
  state_.setup.record.ReportStyle = 2;
  Report report;
  report.kind = "STANDINGS";
  report.lines = lines_;
  StatReportXXX(context_, report);
  ASSERT_EQ(presenter_.openedFiles, (std::vector<fs::path>{InFolder("TEMPTLV.htm")}));
  const std::string shown = FileText(InFolder("TEMPTLV.htm"));

  for (const std::string& page : {saved, shown}) {
    EXPECT_NE(page.find("A&lt;b&gt;&amp;&quot;C"), std::string::npos) << page;
    EXPECT_NE(page.find("<META charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(page.find(".STANDINGS"), std::string::npos);
    ExpectNoMarkupFromData(page);
  }
  // Both commands must produce the same page, byte for byte.
  EXPECT_EQ(saved, shown);
}

TEST_F(ReportFileActionsTest, HeaderDialogOpensEmptyAndOkSetsOrCancelClears) {
  reports_.ReportHeaderText = "Old header";
  reports_.ReportFooterText = "Old footer";
  auto actions = Actions();
  dialogs_.Then([](QDialog& dialog) {
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Enter Header For This Report");
    // The fields start empty although both texts are set, so Ok replaces the old texts and does
    // not edit them.
    EXPECT_TRUE(Child<QLineEdit>(dialog, "HeaderText")->text().isEmpty());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "FooterText")->text().isEmpty());
    Child<QLineEdit>(dialog, "HeaderText")->setText(QStringLiteral("  \u00c9lan Cup Week 1   "));
    Child<QLineEdit>(dialog, "FooterText")->setText(QStringLiteral("League Office "));
    Child<QPushButton>(dialog, "okButton")->click();
  });
  actions.editHeader();
  // Blanks in front are kept and those behind are cut. The accented letter is stored as the single
  // byte C9, not as two bytes of UTF-8.
  EXPECT_EQ(reports_.ReportHeaderText, "  \xC9lan Cup Week 1");
  EXPECT_EQ(reports_.ReportFooterText, "League Office");

  // Closed by its close box: nothing changes.
  actions.editHeader();
  EXPECT_EQ(reports_.ReportFooterText, "League Office");

  // Cancel is not the same as the close box: it empties both texts, where closing left them alone.
  dialogs_.Then(Click("cancelButton"));
  actions.editHeader();
  EXPECT_TRUE(reports_.ReportHeaderText.empty());
  EXPECT_TRUE(reports_.ReportFooterText.empty());
}

}  // namespace
}  // namespace fb
