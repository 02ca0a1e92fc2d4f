// The coach exchange windows, the verify window and the colours import
// window driven offscreen on a test league, their files checked after.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "office/CoachExchange.h"
#include "office/ui/CoachExchangeForms.h"
#include "office/ui/FolderChoice.h"
#include "office/ui/ImportTeamColorsForm.h"
#include "office/ui/VerifyTeamDataForm.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class CoachExchangeFormsTest : public ::testing::Test {
 protected:
  // The body calls QtApp() before a test body builds its first form, since a QWidget needs a
  // running application object.
  CoachExchangeFormsTest() : season_(4, 31) { test::QtApp(); }

  // Finds the button by its object name and clicks it as a user would. The `template` keyword is
  // required because the type of `form` depends on the template parameter.
  template <class Form>
  static void Click(Form& form, const char* name) {
    QTest::mouseClick(form.template findChild<QPushButton*>(name), Qt::LeftButton);
  }

  // Needs at least one recorded prompt, because back() on an empty history is undefined. Call it
  // after a step that shows a message.
  const ScriptedPrompt::Shown& LastShown() { return season_.prompt.History().back(); }

  // Slots count from 1, and a slot whose city is all blanks holds no team, so it is left out.
  int TeamCount() const {
    int count = 0;
    for (int slot = 1; slot <= kTeamSlotCount; ++slot)
      if (!TrimBlanks(std::string_view(season_.season.teams.TeamCities[slot])).empty()) ++count;
    return count;
  }

  test::DemoSeason season_;
  test::TempFolder exports_;
};

TEST_F(CoachExchangeFormsTest, ExportWritesAFileForEachMarkedTeamOnly) {
  EXPORTCOACHESFORM form(season_.program, season_.season, season_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Exports go to a separate empty folder, so the file counts below come from this form's work
  // alone.
  form.ExportLocation().SetFolder(exports_.Path());
  auto* list = form.findChild<QListWidget*>("List1");
  ASSERT_EQ(list->count(), TeamCount());

  Click(form, "Command1");
  EXPECT_EQ(LastShown().text, "There are no coaches marked for export!");
  EXPECT_EQ(LastShown().title, "No boxes selected!");

  // Rows count from 0 here, so this marks the second team. The mark is the last character of the
  // row's text: '*' when marked, a blank when not.
  form.ToggleRow(1);
  EXPECT_TRUE(list->item(1)->text().endsWith('*'));
  EXPECT_TRUE(list->item(0)->text().endsWith(' '));
  Click(form, "Command1");
  EXPECT_EQ(LastShown().text, "Finished Exporting Coaches!");
  EXPECT_EQ(LastShown().title, "Finished Exporting Coaches");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ListCoachFiles(exports_.Path()).size(), 1u);

  // The successful export hid the form, so it is shown again before the next clicks. The count at
  // the end covers the whole folder, with the first export's file in it, so a total of TeamCount()
  // also means the team exported twice did not gain a second file.
  form.show();
  Click(form, "Command3");
  Click(form, "Command1");
  EXPECT_EQ(ListCoachFiles(exports_.Path()).size(), static_cast<std::size_t>(TeamCount()));
}

TEST_F(CoachExchangeFormsTest, ImportAllAppliesEveryFileAndDeletesIt) {
  TeamLoadContext load{season_.Folder(),      season_.season.rules,      season_.season.teams.TeamCities,
                       season_.program.parks, season_.program.eraTables, season_.prompt};
  // The files come from the export function directly, so this test doesn't depend on the export
  // window. Two teams give the two rows expected in the file list.
  ASSERT_TRUE(ExportCoaches({1, 2}, exports_.Path(), season_.season.teams.TeamCities, load));

  IMPORTCOACHESFORM form(season_.program, season_.season, season_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* files = form.findChild<QListWidget*>("File1");
  form.ImportFolder().SetFolder(exports_.Path());
  ASSERT_EQ(files->count(), 2);
  // With the history emptied, the message checked next has to come from the import itself.
  season_.prompt.ClearHistory();
  Click(form, "Command1");
  EXPECT_EQ(LastShown().text, "Finished importing coaches!");
  EXPECT_EQ(LastShown().title, "Finished Importing Coaches");
  EXPECT_TRUE(ListCoachFiles(exports_.Path()).empty());
  // A finished import moves the folder choice back to the league's folder. That is why the second
  // round must set the exports folder again, which is empty by then and brings the "no files"
  // message.
  EXPECT_EQ(form.ImportFolder().Folder(), season_.Folder());

  form.show();
  form.ImportFolder().SetFolder(exports_.Path());
  Click(form, "Command1");
  EXPECT_EQ(LastShown().text, "No coaching files in this folder!");
}

TEST_F(CoachExchangeFormsTest, VerifyTellsTheVerdict) {
  TeamLoadContext load{season_.Folder(),      season_.season.rules,      season_.season.teams.TeamCities,
                       season_.program.parks, season_.program.eraTables, season_.prompt};
  auto side1 = std::make_unique<PlaySide>();
  auto side2 = std::make_unique<PlaySide>();
  // Both sides are loaded from the folder the form starts on, so the ratings have nothing to
  // differ in and the verdict must be a match.
  ASSERT_TRUE(LoadTeam(*side1, 1, load));
  ASSERT_TRUE(LoadTeam(*side2, 2, load));
  FbVerifyTeamDataForm form(*side1, *side2, season_.Folder(), season_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.findChild<QLabel*>("VerifyLabel")->text().startsWith("Choose a folder to verify ratings"));
  EXPECT_EQ(form.findChild<QLineEdit*>("Dir1")->text().toStdString(), season_.Folder().string());
  // Verifying has to leave the league's files as they were, so the folder is compared before and
  // after the click.
  const auto before = test::SnapshotFolder(season_.Folder());
  Click(form, "VerifyCommand");
  EXPECT_EQ(LastShown().title, "Teams match.");
  EXPECT_EQ(test::SnapshotFolder(season_.Folder()), before);
}

TEST_F(CoachExchangeFormsTest, TheColoursImportAsksFirstAndBringsTheLookOver) {
  test::TempFolder source;
  // The source starts as a full copy of the league, so the edits below are the differences there
  // are to import.
  fs::copy(season_.Folder(), source.Path(), fs::copy_options::recursive);
  {
    // The inner block ends the session, with its changes committed, before the form is given the
    // same folder.
    FolderSession folder(source.Path());
    TeamRecord team = ReadTeamRecord(folder, 1);
    team.nickname = "Comets";
    WriteTeamRecord(folder, 1, team);
    TeamMiscRecord misc = ReadTeamMiscRecord(folder, 1);
    misc.primaryColorCopy = misc.primaryColor + 1;
    WriteTeamMiscRecord(folder, 1, misc);
    folder.Commit();
  }
  // Reads the record from the league folder again on each call, so a check sees the file as it is
  // at that moment.
  const auto nickname = [this] { return TrimBlanks(ReadTeamRecord(season_.Folder(), 1).nickname); };

  FbImportTeamColorsNicknamesLogos form(season_.program, season_.season, season_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.findChild<QLabel*>("CurrentLeagueLabel")->text().toStdString(), season_.Folder().string());
  form.ChooseFolder(source.Path());
  // The answer is queued before the click because the question is asked while the click is being
  // handled.
  season_.prompt.Script(PromptAnswer::No);
  Click(form, "Command2");
  EXPECT_EQ(LastShown().text, "Import from " + source.Path().string());
  EXPECT_NE(nickname(), "Comets");

  season_.prompt.Script(PromptAnswer::Yes);
  Click(form, "Command2");
  EXPECT_EQ(nickname(), "Comets");
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace fb
