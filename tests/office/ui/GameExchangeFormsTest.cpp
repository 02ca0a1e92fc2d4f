// The two windows of the game exchange, driven offscreen between two copies
// of one league.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <vector>

#include "office/ui/ExportGamesForm.h"
#include "office/ui/ImportGamesForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Follows one game the whole way: it is marked and exported from the copy that played it, passes
// through a temporary folder, and is imported by a copy that did not. Both windows share one
// prompt, so later checks look at the last message.
TEST(GameExchangeForms, AGameMarkedAndExportedIsBookedByTheOtherCopy) {
  test::QtApp();
  // The same arguments build the same league twice. Only this copy plays its games, so the other
  // one has something to receive.
  test::DemoSeason played(4, 31);
  played.MarkWeeks(1);
  played.Play(5);
  test::DemoSeason master(4, 31);
  test::TempFolder outbox;
  ScriptedPrompt prompt;

  EXPORTGAMESFORM exporter(played.program, played.season, prompt);
  QListWidget* games = exporter.GameList();
  ASSERT_EQ(games->count(), 2);
  // With no game marked, the export button must only show the message.
  QTest::mouseClick(exporter.findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History().back().title, "No boxes selected!");
  // Games count from 0. The star goes to the second line, and the first keeps two blanks in its
  // place so that the texts stay aligned.
  exporter.ToggleGame(1);
  EXPECT_TRUE(games->item(1)->text().startsWith("* Week 1 "));
  EXPECT_TRUE(games->item(0)->text().startsWith("  Week 1 "));
  exporter.SetFolder(outbox.Path());
  EXPECT_EQ(exporter.Folder(), outbox.Path());
  QTest::mouseClick(exporter.findChild<QPushButton*>("Command3"), Qt::LeftButton);
  EXPECT_EQ(prompt.History().back().text, "Export Complete");

  IMPORTGAMESFORM importer(master.program, master.season, prompt);
  importer.SetFolder(outbox.Path());
  ASSERT_EQ(importer.FileList()->count(), 1);
  importer.ChooseFile(0);
  // Choosing the same file a second time must not list it twice, or one game would be queued for
  // import two times.
  importer.ChooseFile(0);
  EXPECT_EQ(importer.SelectedList()->count(), 1);
  QTest::mouseClick(importer.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_EQ(prompt.History().back().text, "Import Complete");
  // The box score now lies in the receiving league's own folder. The exchange folder is empty
  // because the import removes the file it has booked.
  EXPECT_TRUE(fs::exists(master.Folder() / "BOX1.BOX"));
  EXPECT_TRUE(fs::is_empty(outbox.Path()));
  EXPECT_EQ(importer.SelectedList()->count(), 0);
}

}  // namespace
}  // namespace fb
