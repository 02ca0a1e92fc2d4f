// The "History" page as the player card shows it: the page paints the
// builder's grids and count, its lists store their choices in the set-up
// file at once, and stepping through players reads the encyclopedia once.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <memory>
#include <string>

#include "platform/SingleRecordFile.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/CareerHistoryFixture.h"
#include "reports/playercard/ui/HistoryTab.h"
#include "support/QtApp.h"

namespace fb {
namespace {

using test::CareerPlayer;

// Adds the page itself to the shared history fixture. The page is held by pointer and also offered
// as a reference, and page has to stay declared before tab because the reference is bound to what
// it points at.
struct HistoryPageDesk : test::HistoryDesk {
  std::unique_ptr<HistoryTab> page;
  HistoryTab& tab;

  // The comma operator makes the Qt application exist before the HistoryTab is constructed. A call
  // in the constructor's body would come too late, since members are initialised first.
  HistoryPageDesk() : page((test::QtApp(), std::make_unique<HistoryTab>())), tab(*page) {
    program->setup.ProgramFolder = root.Path();
    program->setup.record.EncName[1] = "Other Enc";
    side->players[2] = CareerPlayer("Brown,Sam", 1990, 25);
    // In each man's records the year less the last argument stays the same: Smith gives 1987 - 27
    // = 1988 - 28 = 1960, and Brown gives 1990 - 25 = 1986 - 21 = 1965. Keep that when adding
    // seasons.
    WriteEncyclopedia({CareerPlayer("Smith,John", 1987, 27), CareerPlayer("Smith,John", 1988, 28),
                       CareerPlayer("Brown,Sam", 1986, 21)});
    // The callback captures this and returns the fixture's statGrids, so a desk must stay where it
    // was built for as long as its page is in use.
    tab.SetStatisticsGrids([this](const PlayerCardContext&, int) { return statGrids; });
    tab.resize(1100, 500);
  }

  template <class T>
  T* Find(const char* name) {
    return tab.findChild<T*>(name);
  }
  QString Label() { return Find<QLabel>("HistoryLabel")->text(); }
};

TEST(HistoryTabTest, ThePageShowsThePlayersSeasonsAndStepsWithOneRead) {
  HistoryPageDesk desk;
  PlayerCardContext context = desk.Context();
  desk.tab.Activate(context);
  desk.tab.ShowPlayer(context);

  EXPECT_EQ(desk.Label(), "Records Found: 2");
  GridTable* rushing = desk.Find<GridTable>("HistoryGrid0");
  ASSERT_NE(rushing, nullptr);
  // Four rows for two records found: the seasons 1987 and 1988, then the "FXC" row and the total.
  // The label counts the encyclopedia's records, not the rows of the grid.
  EXPECT_EQ(rushing->rowCount(), 4);
  EXPECT_EQ(rushing->Heading(0), "Rushing");
  EXPECT_EQ(rushing->Text(0, 0), "1987 ");
  EXPECT_EQ(rushing->Text(2, 1), "FXC");
  EXPECT_EQ(rushing->Text(3, 1), "Tot");

  context.slot = 2;
  desk.tab.ShowPlayer(context);
  EXPECT_EQ(desk.Label(), "Records Found: 1");
  // Brown's record was found without a second read, so the index built for Smith also served the
  // step to slot 2.
  EXPECT_EQ(desk.tab.Index().Reads(), 1);
  // Another opening of the card keeps the index of an unchanged file.
  desk.tab.Activate(context);
  desk.tab.ShowPlayer(context);
  EXPECT_EQ(desk.tab.Index().Reads(), 1);
}

TEST(HistoryTabTest, TheListsStoreTheirChoicesAtOnce) {
  HistoryPageDesk desk;
  PlayerCardContext context = desk.Context();
  desk.tab.Activate(context);
  desk.tab.ShowPlayer(context);

  auto* names = desk.Find<QComboBox>("EncyclopediaList");
  ASSERT_EQ(names->count(), 10);
  EXPECT_EQ(names->itemText(0), "Fixture Enc");
  EXPECT_EQ(names->currentIndex(), 0);

  auto* seasons = desk.Find<QComboBox>("HistorySeasons");
  seasons->setCurrentIndex(1);
  // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
  // test sends the signal itself after moving the index.
  Q_EMIT seasons->activated(1);
  EXPECT_EQ(desk.program->setup.record.PlayerHistorySeasons, 1);
  auto* source = desk.Find<QComboBox>("EncyclopediaZlist");
  source->setCurrentIndex(1);
  Q_EMIT source->activated(1);
  EXPECT_EQ(desk.program->setup.record.PlayerEncyclopediaView, 1);
  // No season of the fixture was replayed.
  EXPECT_EQ(desk.Label(), "Records Found: 0");

  names->setCurrentIndex(1);
  Q_EMIT names->activated(1);
  // The encyclopedia is stored counting from 1, so list index 1 becomes 2. The other two lists
  // store their index unchanged.
  EXPECT_EQ(desk.program->setup.record.CurrentEncyclopedia, 2);
  EXPECT_EQ(desk.Label(), "Records Found: 0");
  EXPECT_TRUE(desk.prompt.History().empty());

  // Reading the set-up file back from disk shows that the choices were written when they were
  // made; the values in memory alone would not prove that.
  const auto stored = ReadFirstRecord<ProgramSetupRecord>(desk.root.Path() / std::string(kProgramSetupFileName));
  EXPECT_EQ(stored.CurrentEncyclopedia, 2);
  EXPECT_EQ(stored.PlayerHistorySeasons, 1);
  EXPECT_EQ(stored.PlayerEncyclopediaView, 1);
}

}  // namespace
}  // namespace fb
