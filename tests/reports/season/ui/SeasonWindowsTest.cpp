/*
 * Drives the season report windows through their own controls and checks what reaches the files,
 * the prompt and the report presenter. The record editor works on a small league of its own, while
 * the other windows use the shared played league. For those, a ReportContext ties program, season,
 * report state, prompt and presenter together; the window is activated, choices are made in its
 * lists and boxes, and the result is read from the report kind, the written report file or the
 * prompt history. Answers must be scripted before the action that asks for them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/ui/GridTable.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "reports/season/ui/AwardsWindow.h"
#include "reports/season/ui/BoxSearchWindow.h"
#include "reports/season/ui/GameLogsWindow.h"
#include "reports/season/ui/RecordBookEditor.h"
#include "reports/season/ui/WebsiteWindow.h"
#include "reports/season/ui/WeekReportsWindow.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

// Binary mode keeps line ends and control bytes as they are on disk, so two results are equal only
// if the files are the same byte for byte.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Typing into a box as the user does, so the window's edit handling runs.
void Type(QLineEdit& box, const QString& text) {
  // Selecting the old text first makes the first key replace it; without this the keys would be
  // added to the value already shown.
  box.selectAll();
  QTest::keyClicks(&box, text);
}

TEST(RecordBookEditorTest, CancelWritesNothingAndValuesRoundOrAreRefused) {
  test::QtApp();
  test::TestLeague league(2, 3);
  ScriptedPrompt prompt;
  RecordBook book;
  book.At(1, 1).RecordValue = 31;
  // The records are saved before the editor opens, so there is a known file for it to load and a
  // byte copy to compare with after Cancel.
  ASSERT_TRUE(SaveLeagueRecords(league.Folder(), book, prompt));
  const auto file = league.Folder() / "RECORDS";
  const std::string before = FileBytes(file);

  FBEDITRECORDS editor(prompt);
  editor.Activate(league.Folder());
  editor.show();
  ASSERT_GT(editor.RecordList().count(), 0);
  EXPECT_EQ(editor.CurrentKind(), 1);
  EXPECT_EQ(editor.ValueText(1).text(), "31");

  // Halves go to the even neighbour, so 2.5 is stored as 2 but 3.5 as 4. Text after a leading
  // number is dropped, as 12ab gives 12, and text with no number at all counts as 0.
  for (const auto& [typed, stored] : {std::pair{"2.5", 2}, {"3.5", 4}, {"12ab", 12}, {"xyz", 0}}) {
    Type(editor.ValueText(2), typed);
    EXPECT_EQ(editor.Book().At(2, 1).RecordValue, stored) << typed;
  }
  // Pasted whole: a value the book cannot hold is refused.
  editor.ValueText(1).setText("40000");
  EXPECT_EQ(editor.Book().At(1, 1).RecordValue, 31);
  // The refusal shows in both places: the book keeps 31 and the box goes back to it, so the screen
  // never shows a value that is not stored.
  EXPECT_EQ(editor.ValueText(1).text(), "31");
  Type(editor.HolderText(1), "Averyverylongname");
  // A holder's name keeps ten characters, so the 17 typed here end after "Averyveryl".
  EXPECT_EQ(editor.Book().At(1, 1).RecordHolder, "Averyveryl");

  editor.Cancel();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(FileBytes(file), before);

  // The editor is opened again on the same folder after the cancelled edits. Save then has to
  // write the new 7 and leave the 31, which was not typed again, as it was.
  editor.Activate(league.Folder());
  Type(editor.ValueText(3), "7");
  editor.Save();
  RecordBook saved;
  ASSERT_TRUE(LoadLeagueRecords(league.Folder(), saved, prompt));
  EXPECT_EQ(saved.At(3, 1).RecordValue, 7);
  EXPECT_EQ(saved.At(1, 1).RecordValue, 31);
}

TEST(GameLogsWindowTest, ChoosingTeamAndPlayerFillsTheGridAndTheReport) {
  test::QtApp();
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  ReportState reports;
  test::RecordingReportPresenter presenter;
  // The league comes from Shared(), so the style is set here and not taken as another test left
  // it. With style 0 the report goes to the presenter's window, which is what windowShows counts
  // below.
  played.program.setup.record.ReportStyle = 0;
  ReportContext context{played.program, played.season, reports, played.prompt, presenter};
  FBGAMELOG window(context);
  window.Activate();
  window.show();
  ASSERT_EQ(window.TeamList().count(), test::PlayedLeague::kTeams);
  window.TeamList().setCurrentRow(0);
  ASSERT_GT(window.PlayerList().count(), 0);
  window.PlayerList().setCurrentRow(0);
  EXPECT_FALSE(window.PlayerLabel().text().isEmpty());
  const int rows = window.Grid().rowCount();
  // The last row is the totals line marked " T", so a filled grid has at least one more row above
  // it.
  ASSERT_GE(rows, 2);
  EXPECT_EQ(window.Grid().item(rows - 1, 0)->text(), " T");
  window.ViewPrint();
  EXPECT_EQ(reports.ReportKind, "GAMELOGS");
  EXPECT_EQ(presenter.windowShows, 1);
  // Back from the report the window keeps its player.
  window.Activate();
  EXPECT_EQ(window.Grid().rowCount(), rows);
}

TEST(BoxSearchWindowTest, OneHitSearchCountsItAndPrintsTheList) {
  test::QtApp();
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  ReportState reports;
  test::RecordingReportPresenter presenter;
  played.program.setup.record.ReportStyle = 0;
  ScriptedPrompt prompt;
  ReportContext context{played.program, played.season, reports, prompt, presenter};
  FbBoxSearch window(context);
  window.Activate();
  window.show();

  // The most passing yards of any game: first find it, then search for it.
  window.ViewList().setCurrentIndex(static_cast<int>(BoxSearchView::Passing));
  window.FilterBox(17).setText("1");
  window.Search();
  ASSERT_FALSE(window.Hits().empty());
  window.SortByColumn(7);
  const std::string most = window.Hits().front().cells[6];
  // The cell text is padded for its column, so it is trimmed before it serves as a filter value.
  window.FilterBox(19).setText(QString::fromStdString(most).trimmed());
  prompt.ClearHistory();
  window.Search();
  // Two games can share the highest figure, and then the search rightly finds more than one. The
  // texts for a single hit are compared only when there is one; the label and the prompt word the
  // count differently.
  if (window.Hits().size() == 1) {
    EXPECT_EQ(window.StatusLabel().text(), "1 Record Found.");
    ASSERT_FALSE(prompt.History().empty());
    EXPECT_EQ(prompt.History().back().text, "Search Complete. 1 Records Found.");
  }
  window.ViewPrint();
  EXPECT_EQ(reports.ReportKind, "DATABASE");
  const auto file = ReadWholeFile(ReportFilePath(played.program), 1 << 20);
  ASSERT_TRUE(file.has_value());
  const std::string text(file->begin(), file->end());
  // The first line end stands at offset 115, so the first line of the list is 115 characters wide
  // and ends in CR LF.
  EXPECT_EQ(text.find("\r\n"), 115u);

  // No filter at all asks first; No ends the search.
  for (int i = 0; i < kBoxSearchBoxes; ++i) window.FilterBox(i).clear();
  prompt.ClearHistory();
  // The answer is queued before Search because the question is asked and answered inside that
  // call. After No the history holds the question alone, with no completion message behind it.
  prompt.Script(PromptAnswer::No);
  window.Search();
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "Search Without Any Filters?");
}

TEST(SeasonReportWindowsTest, WeekAwardsAndWebsiteWindowsHandTheirWorkOn) {
  test::QtApp();
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  ReportState reports;
  test::RecordingReportPresenter presenter;
  played.program.setup.record.ReportStyle = 0;
  ScriptedPrompt prompt;
  ReportContext context{played.program, played.season, reports, prompt, presenter};

  FBWEEKREPORTS weeks(context);
  weeks.Activate();
  ASSERT_GT(weeks.WeekList().count(), 0);
  weeks.BuildReport(0);
  EXPECT_EQ(reports.ReportKind, "WEEK");

  FbValidAwards awards(context);
  awards.Activate();
  for (int d = 1; d <= 18; ++d) awards.DivisionCheck(d).setChecked(true);
  awards.Continue();
  // Continue has to succeed first, since RunLeagueAwards is given the context and not the window.
  ASSERT_TRUE(awards.Continued());
  RunLeagueAwards(context);
  EXPECT_EQ(reports.ReportKind, "AWARDS");
  const auto file = ReadWholeFile(ReportFilePath(played.program), 1 << 20);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(std::count(file->begin(), file->end(), '\n'), 55);

  // A folder where a page goes: the message names it, and the build is not
  // called finished.
  const auto web = played.league.Folder() / kWebsiteFolderName;
  std::filesystem::create_directories(web / "records.htm");
  FBCREATEWEBSITE site(context, nullptr);
  EXPECT_FALSE(site.TeamPagesCheck().isEnabled());
  prompt.ClearHistory();
  site.Build();
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find("records.htm"), std::string::npos);
  EXPECT_EQ(prompt.History()[0].text.find(kWebsiteFinished), std::string::npos);
  // The blocking folder has to go before the second build, which could not write its page there
  // otherwise. The history is cleared too, so that the single message counted next is from this
  // build.
  std::filesystem::remove_all(web / "records.htm");
  prompt.ClearHistory();
  site.GameList().setCurrentIndex(1);
  site.Build();
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, kWebsiteFinished);
  EXPECT_TRUE(std::filesystem::exists(web / "Index.htm"));
}

}  // namespace
}  // namespace fb
