/*
 * Exercises the windows that give players their photo files: the photo screen with its suggestions
 * and default names, the assignment window with its web search, and the roster screen's commands
 * that open the photo and card windows. The fixture loads a team into `side_` and fills a
 * temporary folder with sample files, one of them named after the first listed player. The forms
 * write the chosen name to `ratings.photoFileName` in `side_`, where the tests read it back. A
 * scripted prompt answer has to be in place before the click that asks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrlQuery>
#include <fstream>
#include <string>
#include <vector>

#include "office/ui/PlayerPhotosForm.h"
#include "office/ui/PrintCardsForm.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Keeps the addresses in place of starting a browser and reports success, so the form carries on
// as if the page had opened.
class RecordingOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<QUrl> opened;
};

class PlayerPhotosFormTest : public testing::Test {
 protected:
  PlayerPhotosFormTest() {
    test::QtApp();
    // Team numbers start at 1 and a blank city marks an unused one. The search has no upper bound,
    // so the season must contain at least one named team.
    int team = 1;
    while (TrimBlanks(demo_.season.teams.TeamCities[team]).empty()) ++team;
    RosterContext context{demo_.program, demo_.season, demo_.prompt, side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    EXPECT_TRUE(LoadTeam(side_, team, load));
    demo_.program.PhotoFolder = photos_.Path();
    // Built from the loaded side, so it has to follow `LoadTeam`. Its first entry is the player
    // the tests work with.
    players_ = PhotoPlayers(side_);
    const int slot = players_.front().slot;
    // The last name, an underscore and the first name: a file name the photo screen can match to
    // the player and suggest.
    picture_ = side_.lastNames[slot] + "_" + side_.firstNames[slot] + ".bmp";
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(QString::fromStdString((photos_ / picture_).string()), "BMP"));
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString((photos_ / "Tiny.bmp").string()), "BMP");
    // Sixty letters under a .gif name: the file appears in the list but holds no picture, so
    // assigning it must be refused.
    std::ofstream(photos_ / "Blank.gif", std::ios::binary) << std::string(60, 'b');
  }

  // Gives an empty string when nothing was shown, so a comparison fails normally instead of
  // reading the back of an empty history.
  std::string LastMessage() const {
    const auto& shown = demo_.prompt.History();
    return shown.empty() ? std::string() : shown.back().text;
  }

  test::DemoSeason demo_;
  PlaySide side_;
  test::TempFolder photos_;
  std::vector<PhotoPlayer> players_;
  std::string picture_;
  PhotoScreenMemory memory_;
};

TEST_F(PlayerPhotosFormTest, APickedPhotoIsSuggestedUsedAndAssignedToAll) {
  PlayerPhotosForm form(demo_.program, demo_.prompt, side_, memory_);
  form.show();
  // Has to stay disabled until a photo has been picked, because it spreads the picked photo over
  // the whole side.
  auto* assignAll = form.findChild<QPushButton*>("AssignAllCommand");
  EXPECT_FALSE(assignAll->isEnabled());
  form.findChild<QPushButton*>("USECommand")->click();
  EXPECT_EQ(LastMessage(), "No Photo Selected!");

  const int slot = players_.front().slot;
  // Row 0 is `players_.front()`. Selecting it fills the suggestions, with the matching file first.
  form.findChild<QListWidget*>("PLAYERlist")->setCurrentRow(0);
  auto* suggested = form.findChild<QListWidget*>("SuggestedList");
  ASSERT_GE(suggested->count(), 1);
  EXPECT_EQ(suggested->item(0)->text().toStdString(), picture_);
  // The signal is emitted directly because changing the current row in code does not emit
  // `itemClicked`.
  Q_EMIT suggested->itemClicked(suggested->item(0));
  EXPECT_TRUE(assignAll->isEnabled());
  form.findChild<QPushButton*>("USECommand")->click();
  EXPECT_EQ(side_.players[slot].ratings.photoFileName, picture_);

  demo_.prompt.Script(PromptAnswer::Yes);
  assignAll->click();
  EXPECT_EQ(demo_.prompt.History().back().text, "Assign " + picture_ + " to ALL players?");
  // The whole range of slots gets the photo, not just the slots of listed players.
  for (int s = 1; s <= kMaxPlayerSlot; ++s) EXPECT_EQ(side_.players[s].ratings.photoFileName, picture_);

  demo_.prompt.Script(PromptAnswer::Yes);
  form.findChild<QPushButton*>("DELETEALLCommand")->click();
  // Removing a photo does not leave an empty name; the slot goes back to the placeholder file.
  EXPECT_EQ(side_.players[slot].ratings.photoFileName, "Blank.jpg");
}

TEST_F(PlayerPhotosFormTest, DefaultNamesNeedExactlyOnePatternAndAskFirst) {
  PlayerPhotosForm form(demo_.program, demo_.prompt, side_, memory_);
  form.show();
  auto* button = form.findChild<QPushButton*>("DefaultPhotoCommand");
  button->click();
  EXPECT_EQ(LastMessage(), "You must select a photo format!");
  // Two patterns at once must be refused, just as none was.
  form.findChild<QCheckBox*>("FirstLastCheck")->setChecked(true);
  form.findChild<QCheckBox*>("ComaLastFirstCheck")->setChecked(true);
  button->click();
  EXPECT_EQ(LastMessage(), "You may select only one photo format!");
  form.findChild<QCheckBox*>("FirstLastCheck")->setChecked(false);
  // The year suffix does not count as a pattern: together with the one still checked, it gets past
  // both refusals and reaches the question.
  form.findChild<QCheckBox*>("PlayerYearSuffixCheck")->setChecked(true);
  const int slot = players_.front().slot;
  // A copy, so that the answer No can be shown to leave the name as it was.
  const std::string before = side_.players[slot].ratings.photoFileName;
  demo_.prompt.Script(PromptAnswer::No);
  button->click();
  EXPECT_EQ(LastMessage(), "Assign photo names in the format: Venmar,Tavin-1957.jpg?");
  EXPECT_EQ(side_.players[slot].ratings.photoFileName, before);
  demo_.prompt.Script(PromptAnswer::Yes);
  button->click();
  EXPECT_EQ(LastMessage(), "Player Photos Have Been Reset!");
  // The record holds the year as an offset in one byte, so the base is added to get the four
  // digits used in the file name.
  const int year = kSeasonYearByteBase + side_.players[slot].realSeason.seasonYearByte;
  // Built from the two checked options: a comma between last and first name, then a hyphen and the
  // year. It goes through `SafePhotoName` so that names with characters unfit for a file still
  // compare equal.
  EXPECT_EQ(side_.players[slot].ratings.photoFileName,
            SafePhotoName(side_.lastNames[slot] + "," + side_.firstNames[slot] + "-" + std::to_string(year) + ".jpg"));
}

TEST_F(PlayerPhotosFormTest, TheAssignmentWindowTakesOnlyShownPicturesAndSearchesOverHttps) {
  RecordingOpener opener;
  const int slot = players_.front().slot;
  PhotoAssignmentForm form(demo_.prompt, side_, slot, slot, photos_.Path(), opener, {"https://images.example.org"});
  form.show();
  auto* files = form.findChild<QListWidget*>("File1");
  // Requires exactly one file of that name before emitting the click. A failed assertion leaves
  // just the lambda, not the test.
  const auto pick = [files](const char* name) {
    const auto found = files->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    Q_EMIT files->itemClicked(found.front());
  };
  pick("Blank.gif");
  form.findChild<QPushButton*>("AssignCommand")->click();
  EXPECT_EQ(LastMessage(), "Can't assign a blank image!");
  pick(picture_.c_str());
  form.findChild<QPushButton*>("AssignCommand")->click();
  EXPECT_EQ(side_.players[slot].ratings.photoFileName, picture_);

  form.findChild<QPushButton*>("InternetCommand")->click();
  ASSERT_EQ(opener.opened.size(), 1U);
  const QUrl url = opener.opened.front();
  EXPECT_EQ(url.scheme().toStdString(), "https");
  EXPECT_EQ(url.host().toStdString(), "images.example.org");
  EXPECT_EQ(url.path().toStdString(), "/search");
  // Full decoding turns the percent escapes back into text, so blanks compare as blanks, including
  // the one the query starts with.
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).toStdString(),
            " " + side_.firstNames[slot] + " " + side_.lastNames[slot] + " Football Images");

  // The same search with a plain http address must open nothing. The opener is shared with the
  // first form, so its count has to stay at 1.
  PhotoAssignmentForm plain(demo_.prompt, side_, slot, 0, photos_.Path(), opener, {"http://images.example.org"});
  plain.show();
  plain.findChild<QPushButton*>("InternetCommand")->click();
  EXPECT_EQ(opener.opened.size(), 1U);
  EXPECT_EQ(LastMessage(), "Unable To Find Find Page!");
}

// Notes the windows the roster screen opens and closes them at once.
class NotingDialogs final : public DialogRunner {
 public:
  // The name is noted and the rows are counted while the window is open; `reject()` then closes it
  // as if cancelled.
  void Run(QDialog& dialog) override {
    dialog.show();
    opened.push_back(dialog.objectName().toStdString());
    if (auto* cards = qobject_cast<PrintCardsForm*>(&dialog))
      cardRows = cards->findChild<QListWidget*>("PlayerList")->count();
    dialog.reject();
  }
  std::vector<std::string> opened;
  // Starts at -1 so that a card window that did not open can be told from one with an empty list.
  int cardRows = -1;
};

TEST_F(PlayerPhotosFormTest, TheRosterScreenOpensBothWindowsOnItsTeam) {
  ReportState reports;
  test::RecordingReportPresenter presenter;
  demo_.program.ScreenMode = "ROSTER";
  RosterForm roster(demo_.program, demo_.season, demo_.prompt, side_, 1, nullptr, reports, presenter);
  NotingDialogs dialogs;
  roster.SetDialogRunner(dialogs);
  roster.show();
  roster.Activate();
  // The order here is the order in which the window names are expected below.
  for (const char* command : {"PLAYERPHOTOS", "PrintPlayerCardsMenu"}) {
    ASSERT_TRUE(roster.ActionFor(command)->isEnabled()) << command;
    roster.ActionFor(command)->trigger();
  }
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"FBPHOTOS", "FBPrintPlayerCards"}));
  EXPECT_EQ(dialogs.cardRows, static_cast<int>(roster.PlayerGrid().rowSlots.size()));
  // Without this check, an empty grid and an empty card list would count as a match.
  EXPECT_GT(dialogs.cardRows, 0);
}

}  // namespace
}  // namespace fb
