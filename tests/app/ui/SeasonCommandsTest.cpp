/*
 * Runs the season commands, from installing and zipping to choosing, creating, copying and backing
 * up, without a main window. The fixture registers them in a map with a callback that counts
 * league switches, and each test calls one by name with a script that works its form. The runner
 * shows the form, runs the script and closes what is left open. Results are then read from the
 * program's league folder, the prompt history, the switch count and the files on disk.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "app/ui/SeasonCommands.h"
#include "office/LeagueZip.h"
#include "office/SeasonPackageFixture.h"
#include "office/ui/BackupLeagueForm.h"
#include "office/ui/SeasonSelectionForm.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/ui/DialogRunner.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Shows each window, lets the test's script work it, then closes it as a
// person would have left it.
class ScriptedRunner final : public DialogRunner {
 public:
  // Waits until the window is exposed so that the script's mouse clicks meet widgets that are laid
  // out. A form the script leaves open is rejected afterwards, as if cancelled, so a refused
  // action can be tested without a window staying behind.
  void Run(QDialog& dialog) override {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (script) script(dialog);
    if (dialog.isVisible()) dialog.reject();
  }
  std::function<void(QDialog&)> script;
};

// Uses EXPECT because ASSERT works only in functions returning void. A missing widget is reported
// by its name.
template <class W>
W* Child(QDialog& dialog, const char* name) {
  W* widget = dialog.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void Click(QDialog& dialog, const char* name) { QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton); }

// Demands exactly one match and scrolls to it first, since the rectangle of a row out of view lies
// outside the viewport and a click there would miss.
void ClickRow(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

class SeasonCommandsTest : public ::testing::Test {
 protected:
  SeasonCommandsTest() {
    // The set-up as the program holds it after its start, on the test league.
    LoadSetup(demo_.program, demo_.prompt);
    // Goes by folder name, as the chooser does, and makes the test league the current one. Its
    // messages are cleared next so that tests see only their own.
    EXPECT_TRUE(ChooseSeason(demo_.program, demo_.season, demo_.league.Folder().filename().string(), demo_.prompt));
    demo_.prompt.ClearHistory();
    RegisterSeasonCommands(commands_, demo_.program, demo_.season, demo_.prompt, runner_, window_,
                           [this] { ++switches_; });
  }

  // Each call replaces the previous script. An unregistered command makes at() throw, which fails
  // the test.
  void Run(const char* command, std::function<void(QDialog&)> script) {
    runner_.script = std::move(script);
    commands_.at(command)();
  }
  const fs::path& Seasons() const { return demo_.program.folders.seasons; }
  std::string LastText() const { return demo_.prompt.History().empty() ? "" : demo_.prompt.History().back().text; }

  // Has to stay the first member: members are built in declaration order, and window_ is a
  // QWidget, which needs an application to exist.
  QApplication& app_ = test::QtApp();
  test::DemoSeason demo_;
  QWidget window_;
  ScriptedRunner runner_;
  SeasonCommandMap commands_;
  int switches_ = 0;
};

TEST_F(SeasonCommandsTest, InstallingAPackageMakesItsSeasonCurrent) {
  test::MakePackage(Seasons() / "FB1985.zip", test::MixedPackage());
  Run("INSTALLSEASON", [&](QDialog& form) {
    auto* list = Child<QListWidget>(form, "ZipFileList");
    ClickRow(list, "FB1985.zip");
    // Picking the archive proposes its name without the extension as the folder, so FB1985.zip
    // gives FB1985.
    EXPECT_EQ(Child<QLineEdit>(form, "NewFolderText")->text(), "FB1985");
    Click(form, "Command1");
    EXPECT_FALSE(form.isVisible());
  });
  const fs::path installed = Seasons() / "FB1985";
  // Choosing the season lets the loaders add what a league lacks; the
  // package itself gave only its three league files.
  const auto files = test::Listing(installed);
  EXPECT_EQ(files.at("CITY"), "city bytes");
  EXPECT_EQ(files.at("FB3.1"), "roster bytes");
  EXPECT_EQ(files.at("TEAMS"), "teams bytes");
  for (const char* stranger : {"x", "y"}) EXPECT_FALSE(files.contains(stranger)) << stranger;
  // Holds both when SKED is absent and when it is an ordinary file; only a link would fail.
  EXPECT_FALSE(fs::is_symlink(installed / "SKED"));
  EXPECT_EQ(demo_.program.setup.LeagueFolder, installed);
  EXPECT_EQ(switches_, 1);
  EXPECT_EQ(LastText(), "Installation Complete!");
}

// The refused package leaves no folder, no switch and the old league, and the form stays open for
// another choice.
TEST_F(SeasonCommandsTest, APackageWithoutLeagueFilesKeepsTheLeague) {
  test::MakePackage(Seasons() / "FBempty.zip", {{"README", "x"}});
  const fs::path before = demo_.program.setup.LeagueFolder;
  Run("INSTALLSEASON", [&](QDialog& form) {
    ClickRow(Child<QListWidget>(form, "ZipFileList"), "FBempty.zip");
    Click(form, "Command1");
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_FALSE(fs::exists(Seasons() / "FBempty"));
  EXPECT_EQ(demo_.program.setup.LeagueFolder, before);
  EXPECT_EQ(switches_, 0);
}

TEST_F(SeasonCommandsTest, ZippingWritesTheProposedArchive) {
  Run("ZIPLEAGUEFILES", [&](QDialog& form) {
    const QDate today = QDate::currentDate();
    const std::string expected =
        ProposedArchiveName(demo_.season.rules.LeagueName, today.month(), today.day(), today.year());
    EXPECT_EQ(Child<QLineEdit>(form, "Text1")->text().toStdString(), expected);
    Child<QCheckBox>(form, "GameFilmsCheck")->setChecked(false);
    // Queued before the click, because the question about sending the file is asked while Command4
    // is handled.
    demo_.prompt.Script(PromptAnswer::No);
    Click(form, "Command4");
    EXPECT_FALSE(form.isVisible());
    int error = 0;
    // Opens the archive read-only with libzip's stricter consistency checks, so a damaged file
    // gives null here.
    zip_t* z = zip_open((demo_.league.Folder() / expected).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(z, nullptr);
    // The result is an index, or -1 if the name is absent, so 0 already counts as found.
    EXPECT_GE(zip_name_locate(z, "TEAMS", 0), 0);
    zip_discard(z);
  });
  // Only the first 31 characters are compared, exactly the length of this text, because the
  // message goes on after them.
  EXPECT_EQ(demo_.prompt.History().back().text.substr(0, 31), "Would you like to send the file");

  // The check boxes keep their state for the next opening.
  Run("ZIPLEAGUEFILES", [&](QDialog& form) { EXPECT_FALSE(Child<QCheckBox>(form, "GameFilmsCheck")->isChecked()); });
}

TEST_F(SeasonCommandsTest, ChoosingASeasonFolder) {
  fs::create_directory(Seasons() / "MySeasons");
  Run("ACTIVESEASON", [&](QDialog& form) {
    // The runner passes a plain QDialog. The cast relies on ACTIVESEASON opening a SETUPFORM.
    static_cast<SETUPFORM*>(&form)->ChooseFolder(Seasons());
    // Saving with no season picked is refused with a message and keeps the form open; the same
    // button works once a row is chosen.
    Click(form, "SAVECHANGES");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(LastText(), "Please select a season or hit cancel.");
    ClickRow(Child<QListWidget>(form, "Dir2"), "MySeasons");
    EXPECT_EQ(Child<QLabel>(form, "SeasonDirLabel")->text().toStdString(), (Seasons() / "MySeasons").string());
    Click(form, "SAVECHANGES");
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_EQ(demo_.program.setup.LeagueFolder, Seasons() / "MySeasons");
  EXPECT_EQ(switches_, 1);

  // Set by hand to show that leaving through Command1 clears the flag while the league folder
  // stays as chosen.
  demo_.program.NewsRebuildPending = true;
  Run("ACTIVESEASON", [&](QDialog& form) { Click(form, "Command1"); });
  EXPECT_FALSE(demo_.program.NewsRebuildPending);
  EXPECT_EQ(demo_.program.setup.LeagueFolder, Seasons() / "MySeasons");
}

TEST_F(SeasonCommandsTest, BlankCopyAndBackupWindows) {
  Run("CREATEBLANKLEAGUE", [&](QDialog& form) {
    EXPECT_EQ(Child<QLineEdit>(form, "Text1")->text(), "NewFolder");
    Click(form, "Command2");
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_EQ(demo_.program.setup.LeagueFolder, Seasons() / "NewFolder");
  EXPECT_TRUE(fs::exists(Seasons() / "NewFolder" / "FbRules"));
  // The proposed name is the same again and its folder now exists, so the form refuses and stays
  // open.
  Run("CREATEBLANKLEAGUE", [&](QDialog& form) {
    Click(form, "Command2");
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_EQ(LastText(), (Seasons() / "NewFolder").string() + " already exists!");

  const std::string league = demo_.league.Folder().filename().string();
  // Creating the blank league made it current, so the test league has to be chosen again before it
  // can be copied and backed up.
  ASSERT_TRUE(ChooseSeason(demo_.program, demo_.season, league, demo_.prompt));
  Run("COPYDATABASEMENU", [&](QDialog& form) {
    EXPECT_EQ(Child<QLineEdit>(form, "Text1")->text().toStdString(), league + "b");
    Click(form, "Command2");
    EXPECT_FALSE(form.isVisible());
  });
  // Checks that each regular file of the league has a namesake in the copy. Subfolders are passed
  // over and contents are not compared.
  for (const auto& entry : fs::directory_iterator(demo_.league.Folder())) {
    if (entry.is_regular_file()) {
      EXPECT_TRUE(fs::exists(Seasons() / (league + "b") / entry.path().filename())) << entry.path();
    }
  }

  const fs::path backup = demo_.league.Root() / "Backup";
  fs::create_directory(backup);
  Run("BACKUPLEAGUE", [&](QDialog& form) {
    static_cast<BACKUPLEAGUEFORM*>(&form)->ChooseFolder(backup);
    Click(form, "Command2");
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_EQ(LastText(), "Backup Complete!");
  EXPECT_TRUE(fs::exists(backup / "TEAMS"));
  EXPECT_TRUE(fs::exists(backup / "SKED"));
}

}  // namespace
}  // namespace fb
