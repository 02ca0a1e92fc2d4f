// The address book and internet settings windows as the main window opens
// them on a fresh data root: the members kept by Save and forgotten by
// Cancel, the user's identity trimmed into the program set-up.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "net/ui/AddressBookWindow.h"
#include "net/ui/InternetSettingsWindow.h"
#include "store/ProgramSetup.h"
#include "support/DemoPackageOnce.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

class NoOpener final : public UrlOpener {
 public:
  // Reports success without opening anything, so no browser starts during a test.
  bool Open(const QUrl&) override { return true; }
};

class NoDialogs final : public DialogRunner {
 public:
  // Returns at once, because a dialog run for real would wait for a user.
  void Run(QDialog&) override {}
};

class InternetWindowsTest : public ::testing::Test {
 protected:
  InternetWindowsTest() {
    test::QtApp();
    // The data root is set before it is looked up in the next line, so the start-up works in the
    // temporary folder and not in the user's own data.
    setenv("FB_DATA_ROOT", root_.Path().c_str(), 1);
    state_.folders = DataFoldersAt(LocateDataRoot());
    state_.demoPackage = test::DemoPackageOnce();
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, {}, prompt_);
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, dialogs_, &presenter_);
    window_->show();
    window_->Activate();
  }
  ~InternetWindowsTest() override {
    // The window goes while the state, league and prompt it was built with still exist, and before
    // the data root is unset, so anything it does on closing still finds the temporary folder.
    window_.reset();
    unsetenv("FB_DATA_ROOT");
  }

  template <class Window>
  Window* Open(const char* control) {
    QAction* action = window_->ActionFor(control);
    EXPECT_TRUE(action != nullptr && action->isEnabled()) << control;
    if (action == nullptr) return nullptr;
    action->trigger();
    // The window is looked up among the main window's children after the menu action has run.
    // Tests call this again after a close, so they do not rely on the earlier pointer.
    auto* shown = window_->findChild<Window*>();
    EXPECT_TRUE(shown != nullptr && shown->isVisible()) << control;
    return shown;
  }

  void Click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
  }

  void Type(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(box);
    edit->setText(text);
    // Setting the text by code does not send editingFinished, which Qt sends on Enter or when the
    // box loses focus, so it is sent here by hand.
    Q_EMIT edit->editingFinished();
  }

  QStringList Members(QWidget* window) {
    QStringList names;
    auto* list = window->findChild<QListWidget*>("MemberList");
    for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
    return names;
  }

  // Declared first and so destroyed last: the folder outlasts the members that work with files in
  // it.
  test::TempFolder root_;
  ProgramState state_;
  League league_;
  // The prompt is scripted to say Yes, so the question before a deletion lets the deletion go
  // ahead.
  ScriptedPrompt prompt_{PromptAnswer::Yes};
  NoOpener opener_;
  NoDialogs dialogs_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(InternetWindowsTest, TheAddressBookKeepsWhatSaveWritesAndForgetsACancel) {
  auto* book = Open<AddressBookWindow>("LeagueAddressBookMenu");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->windowTitle(), "Tolvane Address Book");
  EXPECT_TRUE(book->findChild<QLabel*>("Label1")->text().startsWith("League Folder:"));
  EXPECT_TRUE(Members(book).isEmpty());

  // With no member selected the click brings up a message instead of the question about deleting.
  Click(book, "DeleteCommand");
  ASSERT_FALSE(prompt_.History().empty());
  EXPECT_EQ(prompt_.History().back().text, "You must highlight a member to delete!");

  for (int i = 0; i < 3; ++i) Click(book, "AddCommand");
  // Adding a member also selects it, so the edits that follow go to member 3.
  EXPECT_EQ(book->SelectedMember(), 3);
  EXPECT_EQ(Members(book), (QStringList{"Noname", "Noname", "Noname"}));
  Type(book, "MemberText", "  Ray Duval ");
  Type(book, "IPtext", "203.0.113.9");
  book->findChild<QCheckBox*>("LeagueStatisticianCheck")->click();
  Type(book, "LeagueNameText", "Valley League");
  Type(book, "MyScreenNameText", "   Coach Ray");
  EXPECT_EQ(Members(book), (QStringList{"Noname", "Noname", "Ray Duval"}));

  // Member 2 goes; the next addition takes its number again.
  book->findChild<QListWidget*>("MemberList")->setCurrentRow(1);
  EXPECT_EQ(book->SelectedMember(), 2);
  Click(book, "DeleteCommand");
  EXPECT_EQ(prompt_.History().back().text, "Delete This Member?");
  EXPECT_EQ(prompt_.History().back().kind, PromptKind::Critical);
  // The list closes up but the numbers do not: it now shows members 1 and 3, so row 1 stands for
  // member 3 from here on.
  EXPECT_EQ(Members(book), (QStringList{"Noname", "Ray Duval"}));
  Click(book, "Command2");
  EXPECT_FALSE(book->isVisible());

  AddressBook stored;
  ASSERT_TRUE(LoadAddressBook(state_.setup.LeagueFolder, stored, prompt_));
  EXPECT_EQ(stored.Current().MemberInUse[2], 0);
  // The statistician is stored as a member number, so it is still 3 after member 2 was deleted,
  // although that member is now second in the list.
  EXPECT_EQ(stored.Current().LeagueStatistician, 3);
  EXPECT_EQ(stored.Current().AddressBookLeagueName, "Valley League");
  EXPECT_EQ(state_.setup.record.InternetScreenName, "Coach Ray");

  // A name changed and then cancelled is gone when the window opens again.
  book = Open<AddressBookWindow>("LeagueAddressBookMenu");
  ASSERT_NE(book, nullptr);
  book->findChild<QListWidget*>("MemberList")->setCurrentRow(1);
  // The second row shows member 3's address, so the gap left by member 2 was also skipped when the
  // book was read back.
  EXPECT_EQ(book->findChild<QLineEdit*>("IPtext")->text(), "203.0.113.9");
  EXPECT_TRUE(book->findChild<QCheckBox*>("LeagueStatisticianCheck")->isChecked());
  Type(book, "MemberText", "Someone Else");
  // This button closes without keeping the change, while Command2 above wrote the book.
  Click(book, "Command1");
  book = Open<AddressBookWindow>("LeagueAddressBookMenu");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Members(book), (QStringList{"Noname", "Ray Duval"}));
  Click(book, "AddCommand");
  // The lowest free number is given out, not the next after the last: with 1 and 3 in use the new
  // member becomes 2.
  EXPECT_EQ(book->SelectedMember(), 2);
}

TEST_F(InternetWindowsTest, InternetSettingsKeepTheNameAsTypedAndTheOptionsOnOk) {
  auto* settings = Open<InternetSettingsWindow>("InternetSetup");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->windowTitle(), "Internet Settings");
  // The name is typed key by key and no editingFinished is sent by hand, yet the set-up already
  // holds it, without its leading blanks, before Ok is clicked.
  QTest::keyClicks(settings->findChild<QLineEdit*>("MyScreenNameText"), "  Coach Ray");
  EXPECT_EQ(state_.setup.record.InternetScreenName, "Coach Ray");
  settings->findChild<QCheckBox*>("SendLiveScoreUpdatesCheck")->click();
  EXPECT_EQ(state_.setup.record.SendLiveScoreUpdates, 0) << "the options wait for Ok";
  Click(settings, "OkCommand");
  EXPECT_FALSE(settings->isVisible());
  EXPECT_EQ(state_.setup.record.SendLiveScoreUpdates, 1);

  // The set-up is read again from its file, which shows that Ok wrote it and did not just change
  // it in memory.
  const auto stored = LoadProgramSetup(state_.folders, state_.screen, prompt_);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->record.InternetScreenName, "Coach Ray");
  EXPECT_EQ(stored->record.SendLiveScoreUpdates, 1);
  EXPECT_EQ(stored->record.ReceiveLiveScoreUpdates, 0);
}

}  // namespace
}  // namespace fb
