// The "Ratings" page driven offscreen: it paints what the core builds, for
// a demo-league player and a fixture receiver, and "Playing Tired" rates
// the positions again.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <memory>

#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/PlayResultEstimates.h"
#include "reports/playercard/PositionRatings.h"
#include "reports/playercard/RatingsCardFixture.h"
#include "reports/playercard/ui/RatingsTab.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

// Compares sizes first, because the loops index grid.rows and grid.columns by the table's counts.
// An ASSERT in a helper ends the helper and not the calling test, so a mismatch is reported and
// the caller goes on.
void ExpectPainted(const GridTable& table, const TextGrid& grid) {
  ASSERT_EQ(table.rowCount(), static_cast<int>(grid.rows.size()));
  ASSERT_EQ(table.columnCount(), static_cast<int>(grid.columns.size()));
  for (int c = 0; c < table.columnCount(); ++c) {
    EXPECT_EQ(table.Heading(c).toStdString(), grid.columns[static_cast<std::size_t>(c)].heading);
    for (int r = 0; r < table.rowCount(); ++r) {
      EXPECT_EQ(table.Text(r, c).toStdString(), grid.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          << r << "," << c;
    }
  }
}

TEST(RatingsTabTest, PaintsADemoPlayerAsTheCoreBuildsHim) {
  test::QtApp();
  test::DemoSeason demo(4, 11);
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load{demo.Folder(),      demo.season.rules,      demo.season.teams.TeamCities,
                       demo.program.parks, demo.program.eraTables, demo.prompt};
  ASSERT_TRUE(LoadTeam(*side, 1, load));
  int lineman = 0;
  // Stops at the first slot whose offensive position is "T". Slots start at 1, so a lineman of 0
  // means none was found and the assertion below ends the test.
  for (int slot = 1; slot <= kMaxPlayerSlot && lineman == 0; ++slot) {
    if (TrimBlanks(side->players[slot].player.offensePosition) == "T") lineman = slot;
  }
  ASSERT_NE(lineman, 0);
  PlayerCardContext context{demo.program, demo.season, demo.prompt, *side, 1, lineman};

  RatingsTab tab;
  EXPECT_EQ(tab.Caption(), "Ratings");
  tab.Activate(context);
  tab.ShowPlayer(context);
  // The expected view is built by the same function the page paints from. Headings and cells are
  // compared as text, so the sizes passed here have to lead to the same text as the page's own; a
  // change to the page's layout may need a change here.
  const PositionRatingsView rested = BuildPositionRatings(context, false, 3300, 4050);
  EXPECT_EQ(tab.PositionFrame()->title().toStdString(), rested.caption);
  ExpectPainted(*tab.OffenseGrid(), rested.offense);
  ExpectPainted(*tab.DefenseGrid(), rested.defense);
  const PlayResultEstimatesView estimates = BuildPlayResultEstimates(context, 1150);
  ExpectPainted(*tab.PlayResultGrid(0), estimates.rushing);
  ExpectPainted(*tab.PlayResultGrid(1), estimates.receiving);
  ExpectPainted(*tab.PlayResultGrid(2), estimates.passing);
  EXPECT_EQ(tab.RunningPlayLabel()->text().toStdString(), estimates.runningCaption);

  const PositionRatingsView tired = BuildPositionRatings(context, true, 3300, 4050);
  // Guards the clicks that follow: if tired and rested ratings were equal for this player, the
  // comparisons would pass even when the check box repainted nothing.
  ASSERT_NE(tired.offense.rows, rested.offense.rows);
  tab.PlayingTiredCheck()->click();
  ExpectPainted(*tab.OffenseGrid(), tired.offense);
  // The second click clears the box again, and the rested ratings must return without another
  // ShowPlayer.
  tab.PlayingTiredCheck()->click();
  ExpectPainted(*tab.OffenseGrid(), rested.offense);
}

TEST(RatingsTabTest, ShowsTheRouteWarningOnlyWhenItApplies) {
  test::QtApp();
  test::RatingsCardFixture f;
  // The fixture finds players by name, and the slot from this first context is used to set up his
  // records before the one for the page is made.
  const int slot = f.Context("Hale").slot;
  f.side.lossFactors.RouteDepthClass[slot] = 3;
  f.side.players[slot].replaySeason.passTargets = 50;
  // This count is what the test varies: with 50 targets and the route class 3, a 5 brings the
  // "Rarely Short" warning, and the 20 set further down takes it away.
  f.side.players[slot].playKindStats.byteTables[0][1] = 5;
  PlayerCardContext context = f.Context(slot);

  RatingsTab tab;
  // The page has to be on screen, because isVisible() on the label is false as long as its parent
  // is hidden, and the first expectation would then fail.
  tab.show();
  tab.Activate(context);
  tab.ShowPlayer(context);
  EXPECT_TRUE(tab.PredictableRouteLabel()->isVisible());
  EXPECT_EQ(tab.PredictableRouteLabel()->text(), "Warning: Predictable Routes(Rarely Short)");
  // The fixed cells take the name's colours; the others stay black on white.
  EXPECT_EQ(tab.PlayResultGrid(1)->item(0, 1)->background().color(), ColorFromRgbValue(test::kFixtureBackColor));
  // Row 1 of the same column is an ordinary cell, so this catches colours spread over the whole
  // column or table.
  EXPECT_EQ(tab.PlayResultGrid(1)->item(1, 1)->background().color(), QColor(Qt::white));

  f.side.players[slot].playKindStats.byteTables[0][1] = 20;
  // The context refers to the fixture's side, so the changed count is seen by calling ShowPlayer
  // again; neither a new context nor Activate is needed.
  tab.ShowPlayer(context);
  EXPECT_FALSE(tab.PredictableRouteLabel()->isVisible());
}

}  // namespace
}  // namespace fb
