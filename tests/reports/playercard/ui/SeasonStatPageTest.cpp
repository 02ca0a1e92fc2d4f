/*
 * Shows the statistics page in a real window and checks the text, colours and placing of its
 * grids. The test writes a few totals straight into a season line, passes the card's context to
 * ShowPlayer and looks the grids up by number. Placing is judged from widget geometry, so the page
 * is given a size and exposed before anything is measured, and it is resized once more at the end.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <memory>

#include "reports/playercard/SeasonStatCard.h"
#include "reports/playercard/ui/PlayerCardTabs.h"
#include "reports/playercard/ui/StatisticsTab.h"
#include "support/QtApp.h"

namespace fb {
namespace {

using test::SeasonStatCard;

TEST(SeasonStatPageTest, PaintsTheBuiltGridsWithoutOverlap) {
  test::QtApp();
  SeasonStatCard card;
  PlayerStatLine& real = card.Line(StatsKindCode::RealSeason);
  real.passAttempts = 300;
  real.completions = 200;
  real.passingYards = 2500;
  real.passingTouchdowns = 20;
  real.interceptionsThrown = 10;
  // The two penalty figures share one cell of the line play grid, count first and yards second:
  // "4-35".
  card.Player().lineStats.penalties = 4;
  card.Player().lineStats.penaltyYards = 35;

  StatisticsTab page;
  page.resize(1200, 700);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  PlayerCardContext context = card.Context();
  // The colours travel in the context, so they have to be set before ShowPlayer, which paints the
  // fixed cells with them.
  context.fixedForeColor = 0x00FFFF;
  context.fixedBackColor = 0x800000;
  page.ShowPlayer(context);

  EXPECT_EQ(page.Caption(), "Statistics");
  // A grid number exists for usage, but this page has no such table and answers null, so callers
  // can't assume that every number gives a grid.
  EXPECT_EQ(page.Grid(kUsageStatGrid), nullptr);
  GridTable* passing = page.Grid(kPassingStatGrid);
  // 1200 pixels are a wide tab: the headings take their extra blank.
  EXPECT_EQ(passing->Heading(14), "  Rate");
  EXPECT_EQ(passing->Heading(0), "Passing");
  EXPECT_EQ(passing->Text(0, 0), "Real");
  // The passer rating worked out: 200 of 300 gives (66.67 - 30) × 0.05 = 1.833, 2500 yards give
  // (8.333 - 3) × 0.25 = 1.333, 20 touchdowns give 6.667 × 0.2 = 1.333, and 10 interceptions give
  // 2.375 - 3.333 × 0.25 = 1.542. The sum 6.042, divided by 6 and times 100, is 100.7.
  EXPECT_EQ(passing->Text(0, 14), "100.7");
  EXPECT_EQ(passing->item(0, 0)->background().color(), ColorFromRgbValue(0x800000));

  GridTable* linePlay = page.Grid(kLinePlayStatGrid);
  EXPECT_FALSE(linePlay->horizontalHeader()->isVisible());
  EXPECT_EQ(linePlay->Text(0, 0), " Penalties");
  EXPECT_EQ(linePlay->Text(0, 1), "4-35");

  // The left-hand column stacks downwards; the side grids stand at the right
  // edge, clear of the category grids.
  const auto geometry = [&page](int grid) { return page.Grid(grid)->geometry(); };
  // bottom() is the last pixel row inside a widget, so a strictly greater top() means that the two
  // grids share no row.
  EXPECT_GT(geometry(kPassingStatGrid).top(), geometry(kRushingStatGrid).bottom());
  EXPECT_GT(geometry(kKickingStatGrid).top(), geometry(kPuntingStatGrid).bottom());
  EXPECT_GT(geometry(kDefenseStatGrid).top(), geometry(kKickingStatGrid).bottom());
  EXPECT_LE(geometry(kDefenseStatGrid).bottom(), page.height());
  EXPECT_LE(geometry(kGamesStatGrid).right(), page.width());
  EXPECT_GT(geometry(kGameHighsStatGrid).top(), geometry(kPlayingTimeStatGrid).bottom());
  EXPECT_FALSE(geometry(kGamesStatGrid).intersects(geometry(kReceivingStatGrid)));

  // A narrower page puts the side grids back at its right edge.
  page.resize(1000, 700);
  // A visible widget gets its resize event at once, so the new positions can be read without
  // processing events first.
  EXPECT_LE(geometry(kPlayingTimeStatGrid).right(), 1000);
}

TEST(SeasonStatPageTest, StatisticsIsTheFirstPage) {
  test::QtApp();
  QWidget parent;
  const auto tabs = MakePlayerCardTabs(&parent);
  // front() on an empty container is undefined, so the test stops here if no pages were made.
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(tabs.front()->Caption(), "Statistics");
}

}  // namespace
}  // namespace fb
