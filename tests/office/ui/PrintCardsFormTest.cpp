/*
 * Prints player cards to a PDF file and judges the result by the pages found in it and the
 * messages shown. The fixture loads a team, collects its slots and points `PdfDialogs` at an
 * output file; `Print` then selects players and presses the button, and the form hands its print
 * dialog to that runner. The tests cover the sheets needed for both card sizes, a job that fails,
 * and the cases where nothing may be printed.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <vector>

#include "office/ui/PrintCardsForm.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Accepts the print dialog with the printer writing `pdf_`.
class PdfDialogs final : public DialogRunner {
 public:
  // The dialog is accepted without being shown. Format and file name are set on its printer first,
  // because the form goes on to print once the dialog is done.
  void Run(QDialog& dialog) override {
    ++runs;
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    // Another kind of window fails the test here and is left alone.
    ASSERT_NE(print, nullptr);
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
    print->done(QDialog::Accepted);
  }
  fs::path pdf;
  int runs = 0;
};

// An unreadable file gives an empty string, in which `PdfPageShapes` finds no pages, so the
// comparison fails instead of crashing.
std::string FileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The pages of a PDF file and whether each is wider than high.
std::vector<bool> PdfPageShapes(const std::string& pdf) {
  // `[^s]` after `/Page` skips the `/Pages` tree node, which would otherwise count as a sheet. The
  // four captures are the left, bottom, right and top edges of the page's box.
  static const QRegularExpression page(
      QStringLiteral(R"(/Type\s*/Page[^s][\s\S]*?/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))"));
  std::vector<bool> wide;
  // Latin-1 maps each byte to one character, so binary parts of the file cannot upset the
  // decoding.
  auto it = page.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
  while (it.hasNext()) {
    const auto m = it.next();
    // Width against height: a box of 0 0 842 595 gives 842 > 595, so true for landscape.
    wide.push_back(m.captured(3).toDouble() - m.captured(1).toDouble() >
                   m.captured(4).toDouble() - m.captured(2).toDouble());
  }
  return wide;
}

class PrintCardsFormTest : public testing::Test {
 protected:
  PrintCardsFormTest() {
    test::QtApp();
    int team = 1;
    while (TrimBlanks(demo_.season.teams.TeamCities[team]).empty()) ++team;
    RosterContext context{demo_.program, demo_.season, demo_.prompt, side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    EXPECT_TRUE(LoadTeam(side_, team, load));
    // Keeps the team's own slots in ascending order; the form lists its players in the order of
    // this vector.
    for (int s = 1; s <= kMaxPlayerSlot; ++s)
      if (side_.players[s].player.teamNumber == team) slots_.push_back(s);
    demo_.program.PhotoFolder = photos_.Path();
    dialogs_.pdf = out_ / "cards.pdf";
  }

  // Prints the first `count` players at `size`, the question answered Yes.
  void Print(PrintCardsForm& form, int count, CardSize size) {
    form.show();
    form.findChild<QRadioButton*>(size == CardSize::Small ? "CardOption0" : "CardOption1")->setChecked(true);
    auto* list = form.findChild<QListWidget*>("PlayerList");
    // `count` must not exceed the number of listed players, since `item(i)` is null past the end.
    for (int i = 0; i < count; ++i) list->item(i)->setSelected(true);
    // Scripted before the click, because the question, the print dialog and the printing happen
    // within it.
    demo_.prompt.Script(PromptAnswer::Yes);
    form.findChild<QPushButton*>("PrintCommand")->click();
  }

  std::string LastMessage() const {
    const auto& shown = demo_.prompt.History();
    return shown.empty() ? std::string() : shown.back().text;
  }

  test::DemoSeason demo_;
  PlaySide side_;
  std::vector<int> slots_;
  test::TempFolder photos_;
  // Kept apart from `photos_` so that the PDF does not disturb the check that the photo folder
  // stays empty.
  test::TempFolder out_;
  PdfDialogs dialogs_;
};

TEST_F(PrintCardsFormTest, ElevenSmallCardsFillTwoLandscapeSheetsAndLeaveThePhotoFolderAlone) {
  ASSERT_GE(slots_.size(), 11U);
  // Names a file that does not exist: the card must still print, and nothing may be created under
  // that name.
  side_.players[slots_[0]].ratings.photoFileName = "Nobody_Here.jpg";
  PrintCardsForm form(demo_.program, demo_.prompt, side_, slots_, dialogs_);
  Print(form, 11, CardSize::Small);
  EXPECT_EQ(demo_.prompt.History().front().text, "Print 11 small cards?");
  EXPECT_EQ(LastMessage(), "Printing Complete!");
  // Eleven cards need a second sheet, so a small sheet takes ten at most. Both pages must be wider
  // than high.
  EXPECT_EQ(PdfPageShapes(FileText(dialogs_.pdf)), (std::vector<bool>{true, true}));
  EXPECT_TRUE(fs::is_empty(photos_.Path()));
  // The size used is remembered in the setup record: 0 for small, 1 for large.
  EXPECT_EQ(demo_.program.setup.record.PlayerCardSize, 0);
}

TEST_F(PrintCardsFormTest, FiveLargeCardsFillTwoPortraitSheets) {
  PrintCardsForm form(demo_.program, demo_.prompt, side_, slots_, dialogs_);
  Print(form, 5, CardSize::Large);
  EXPECT_EQ(demo_.prompt.History().front().text, "Print 5 large cards?");
  EXPECT_EQ(LastMessage(), "Printing Complete!");
  // Five cards already need a second sheet, so a large one takes four at most, and both pages are
  // upright.
  EXPECT_EQ(PdfPageShapes(FileText(dialogs_.pdf)), (std::vector<bool>{false, false}));
  EXPECT_EQ(demo_.program.setup.record.PlayerCardSize, 1);
}

TEST_F(PrintCardsFormTest, AFailedJobIsReportedAndNeverCalledComplete) {
  // The folder "missing" is not created, so the printer cannot open its output file.
  dialogs_.pdf = out_ / "missing" / "cards.pdf";
  PrintCardsForm form(demo_.program, demo_.prompt, side_, slots_, dialogs_);
  Print(form, 2, CardSize::Small);
  EXPECT_NE(LastMessage().find("could not be printed"), std::string::npos) << LastMessage();
  // Looks through the whole history, since a message of success could also have come before the
  // error.
  for (const auto& shown : demo_.prompt.History()) EXPECT_NE(shown.text, "Printing Complete!");
}

TEST_F(PrintCardsFormTest, NothingIsPrintedWithoutAPlayerOrAYes) {
  PrintCardsForm form(demo_.program, demo_.prompt, side_, slots_, dialogs_);
  form.show();
  auto* list = form.findChild<QListWidget*>("PlayerList");
  EXPECT_EQ(list->count(), static_cast<int>(slots_.size()));
  EXPECT_EQ(list->item(0)->text().toStdString(),
            std::string(TrimRightBlanks(side_.players[slots_[0]].player.fullName)));
  form.findChild<QPushButton*>("PrintCommand")->click();
  EXPECT_EQ(LastMessage(), "No players have been selected to print!");
  form.findChild<QPushButton*>("SelectAllCommand")->click();
  // Selecting everyone and then inverting must leave nobody, which checks both buttons in one go.
  form.findChild<QPushButton*>("InvertCommand")->click();
  EXPECT_TRUE(list->selectedItems().isEmpty());
  list->item(2)->setSelected(true);
  demo_.prompt.Script(PromptAnswer::No);
  form.findChild<QPushButton*>("PrintCommand")->click();
  // No size was chosen, so the question also shows that small is the starting size.
  EXPECT_EQ(LastMessage(), "Print 1 small cards?");
  // The question comes before the print dialog, so after No the runner is not called at all.
  EXPECT_EQ(dialogs_.runs, 0);
  EXPECT_FALSE(fs::exists(dialogs_.pdf));
}

}  // namespace
}  // namespace fb
