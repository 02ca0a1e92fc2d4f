/*
 * Tests the league notebook, which keeps one page of notes for the league and one for each team,
 * each in its own file. The fixture opens the window, types over the page and switches between
 * pages; a page with changes is written when another is chosen or the window is closed with its
 * button. The tests then reopen the window or read the files directly. On disk a page is its plain
 * text between quotes, followed by a line end.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>

#include "office/LeagueNotebook.h"
#include "office/ui/LeagueNotebookForm.h"
#include "platform/RecordFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::kAnyTestFileLength;
using test::QtApp;

class LeagueNotebookForm : public ::testing::Test {
 protected:
  LeagueNotebookForm() : season_(4, 31) { QtApp(); }

  // Each call builds a new window, and assigning it destroys the earlier one. The list and text
  // pointers belong to the window, so they must be fetched again every time.
  void Open() {
    window_ = std::make_unique<FBLEAGUENOTEBOOK>(season_.Folder(), season_.season.teams.TeamCities, season_.prompt);
    window_->show();
    list_ = window_->findChild<QComboBox*>("TeamList");
    text_ = window_->findChild<QTextEdit*>("Text1");
  }
  // The insertion replaces the selected text, so an empty string clears the page.
  void Type(const QString& text) {
    text_->selectAll();
    text_->insertPlainText(text);
  }
  // activated is emitted by hand because QComboBox does not send it when the index is set in code,
  // and the window would not change its page.
  void Choose(int entry) {
    list_->setCurrentIndex(entry);
    Q_EMIT list_->activated(entry);
  }
  std::string PageFile(int entry) { return NotebookPages(season_.season.teams.TeamCities)[entry].fileName; }

  DemoSeason season_;
  // Declared after season_ and so destroyed before it, while the prompt that the window was given
  // still exists.
  std::unique_ptr<FBLEAGUENOTEBOOK> window_;
  QComboBox* list_ = nullptr;
  QTextEdit* text_ = nullptr;
};

TEST_F(LeagueNotebookForm, APageWithAQuoteReadsBackWhole) {
  Open();
  // The league page and the four teams. Entry 0 is the league, so teams begin at entry 1.
  ASSERT_EQ(list_->count(), 5);
  EXPECT_EQ(list_->itemText(0).toStdString(), "League Notes");
  EXPECT_EQ(window_->NotebookPage(), 0);

  Choose(2);
  const int team = window_->NotebookPage();
  EXPECT_GT(team, 0);
  // Quotes inside the text are the hard case, since the file also uses a quote to mark where the
  // page ends. The line break checks that reading does not stop after the first line.
  Type("Signed a \"big\" name\nsecond line");
  // Leaving entry 2 writes it; the league page typed next is written by the button, so both ways
  // of saving are covered.
  Choose(0);
  Type("League notes");
  window_->findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(window_->isVisible());

  Open();
  EXPECT_EQ(window_->NotebookPage(), 0);
  EXPECT_EQ(text_->toPlainText().toStdString(), "League notes");
  Choose(2);
  EXPECT_EQ(window_->NotebookPage(), team);
  EXPECT_EQ(text_->toPlainText().toStdString(), "Signed a \"big\" name\nsecond line");
  EXPECT_TRUE(season_.prompt.History().empty());
}

TEST_F(LeagueNotebookForm, AnEmptiedPageIsWrittenWhenAnotherIsChosen) {
  Open();
  Choose(1);
  Type("to be emptied");
  Choose(3);
  ASSERT_EQ(ParseNotebookPage(*ReadWholeFile(season_.Folder() / PageFile(1), kAnyTestFileLength)), "to be emptied");

  Choose(1);
  EXPECT_EQ(text_->toPlainText().toStdString(), "to be emptied");
  Type("");
  Choose(2);
  // An empty page is still written, as two quotes and a carriage return with line feed: 2 + 2 = 4
  // bytes. Were it skipped, the old text would come back at the next opening.
  EXPECT_EQ(FileLength(season_.Folder() / PageFile(1)), 4u);
  // A page only looked at is not written.
  EXPECT_FALSE(std::filesystem::exists(season_.Folder() / PageFile(3)));
}

TEST_F(LeagueNotebookForm, OnlyThePlainTextIsSaved) {
  Open();
  // Gives the editor formatted text. The file must hold only the words between quotes, without
  // tags.
  text_->setHtml("<b>bold</b> and <i>slanted</i>");
  window_->findChild<QPushButton*>("Command1")->click();
  const auto file = ReadWholeFile(season_.Folder() / std::string(kLeagueNotesFileName), kAnyTestFileLength);
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(file->begin(), file->end()), "\"bold and slanted\"\r\n");
}

}  // namespace
}  // namespace fb
