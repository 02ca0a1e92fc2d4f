/*
 * Drives the save dialog over a real temporary league folder and checks what it leaves in the
 * shared SaveFileChoice. The fixture finds widgets by object name, then types, clicks or presses
 * keys as a user would. Each showing starts afresh at the league folder, a save fills in the file
 * name, and a cancel empties both folder and name. Messages go to a ScriptedPrompt, whose history
 * shows whether the dialog complained.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "platform/ui/SaveFileDialog.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class SaveFileDialogTest : public ::testing::Test {
 protected:
  SaveFileDialogTest() {
    fs::create_directories(league_);
    fs::create_directories(league_ / "Reports");
    // The mix matters: standings.TXT shows that case is ignored, page.html that .htm also finds
    // longer extensions, and notes.doc must appear in neither listing.
    for (const char* name : {"report.txt", "standings.TXT", "page.htm", "page.html", "notes.doc"}) {
      std::ofstream(league_ / name) << "x";
    }
    choice_.SaveFileExtension = ".txt";
  }

  template <class W>
  W* Find(const char* name) {
    W* widget = dialog_.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QStringList Files() {
    QStringList names;
    auto* list = Find<QListWidget>("fileList");
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }

  void ClickFile(const QString& name) {
    auto* list = Find<QListWidget>("fileList");
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates, so the click has to go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  }

  void Type(const QString& name) {
    auto* box = Find<QLineEdit>("FileNameText");
    box->setText(name);
  }

  void ClickSave() { QTest::mouseClick(Find<QPushButton>("saveButton"), Qt::LeftButton); }

  QApplication& app_ = test::QtApp();  // before any widget member
  test::TempFolder root_;
  fs::path league_ = root_ / "Seasons" / "MyLeague";
  SaveFileChoice choice_;
  ScriptedPrompt prompt_;
  // Declared last because it is built from the members above; it is also destroyed before them.
  // The league folder is passed with a trailing separator, yet the tests expect SaveDialogFolder
  // to equal the path without one.
  FbOrrinSaveFile dialog_{choice_, root_ / "Program", league_ / "", prompt_};
};

TEST_F(SaveFileDialogTest, OpensOnTheLeagueFolderWithTheExtensionsFiles) {
  // A leftover name from an earlier save, which opening the dialog must clear.
  choice_.SaveFileName = "old.txt";
  dialog_.show();
  EXPECT_EQ(dialog_.windowTitle(), "Choose file name and location.");
  EXPECT_EQ(choice_.SaveDialogFolder, league_);
  EXPECT_TRUE(choice_.SaveFileName.empty());
  EXPECT_EQ(Find<QLabel>("extensionLabel")->text(), ".txt");
  EXPECT_EQ(Files(), (QStringList{"report.txt", "standings.TXT"}));
  dialog_.hide();

  // The dialog reads the extension at each showing, so changing it in the shared choice is enough
  // to change the listing.
  choice_.SaveFileExtension = ".htm";
  dialog_.show();
  EXPECT_EQ(Files(), (QStringList{"page.htm", "page.html"})) << "the pattern is *.htm*";
}

TEST_F(SaveFileDialogTest, ClickingAFileFillsItsNameAndSaveAddsTheExtension) {
  dialog_.show();
  ClickFile("report.txt");
  // The box shows the name without its extension; saving puts it back, giving report.txt again.
  EXPECT_EQ(Find<QLineEdit>("FileNameText")->text(), "report");
  ClickSave();
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(choice_.SaveFileName, "report.txt");
  EXPECT_EQ(choice_.ChosenFile(), league_ / "report.txt");
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(SaveFileDialogTest, ANameTypedWithItsExtensionKeepsItAsTyped) {
  // Only a matching ending counts, in any case: Week1.TXT stays as it is, while week1.txt.bak ends
  // in .bak and gains .txt. A bare .txt is taken as a name without an extension.
  for (const auto& [typed, saved] : {std::pair{"week1", "week1.txt"}, std::pair{"Week1.TXT", "Week1.TXT"},
                                     std::pair{"week1.txt.bak", "week1.txt.bak.txt"}, std::pair{".txt", ".txt.txt"}}) {
    dialog_.show();
    Type(typed);
    ClickSave();
    EXPECT_EQ(choice_.SaveFileName, saved) << typed;
  }
}

TEST_F(SaveFileDialogTest, ABlankOrUnsafeNameKeepsTheDialogOpen) {
  dialog_.show();
  Type("   ");
  ClickSave();
  EXPECT_TRUE(dialog_.isVisible());
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].text, "You must enter a file name!");
  EXPECT_EQ(prompt_.History()[0].title, "You must enter a file name!");
  EXPECT_TRUE(choice_.SaveFileName.empty());

  for (const char* unsafe : {"../escape", "sub/report", "a\tb"}) {
    // Emptied for each name, so that exactly one message can be expected per refused save.
    prompt_.ClearHistory();
    Type(QString::fromLatin1(unsafe));
    ClickSave();
    EXPECT_TRUE(dialog_.isVisible()) << unsafe;
    ASSERT_EQ(prompt_.History().size(), 1u) << unsafe;
    EXPECT_NE(prompt_.History()[0].text.find("cannot contain a folder separator"), std::string::npos);
    EXPECT_TRUE(choice_.SaveFileName.empty()) << unsafe;
  }

  // Outer spaces are dropped and the inner one kept.
  Type("  week 1  ");
  QTest::keyClick(Find<QLineEdit>("FileNameText"), Qt::Key_Return);
  EXPECT_FALSE(dialog_.isVisible()) << "Enter saves";
  EXPECT_EQ(choice_.SaveFileName, "week 1.txt");
}

TEST_F(SaveFileDialogTest, ChangingFolderMovesTheChoiceAndCancelEmptiesIt) {
  dialog_.show();
  auto* folders = Find<QListWidget>("folderList");
  const auto reports = folders->findItems("Reports", Qt::MatchExactly);
  ASSERT_EQ(reports.size(), 1);
  // The signal is emitted directly because which mouse gesture activates an item depends on the
  // platform style.
  Q_EMIT folders->itemActivated(reports[0]);
  EXPECT_EQ(choice_.SaveDialogFolder, league_ / "Reports");
  // Reports holds no files, so an empty list shows that the listing followed the folder.
  EXPECT_TRUE(Files().isEmpty());

  Type("report");
  QTest::keyClick(&dialog_, Qt::Key_Escape);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_TRUE(choice_.SaveDialogFolder.empty());
  EXPECT_TRUE(choice_.SaveFileName.empty());
  EXPECT_FALSE(choice_.ChosenFile());

  dialog_.show();
  EXPECT_EQ(choice_.SaveDialogFolder, league_) << "each opening starts at the league folder";
  QTest::mouseClick(Find<QPushButton>("cancelButton"), Qt::LeftButton);
  EXPECT_FALSE(choice_.ChosenFile());
}

}  // namespace
}  // namespace fb
