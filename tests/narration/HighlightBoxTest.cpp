/*
 * Checks which item the highlight box picks and the exact text it shows, with every chance fixed
 * by a list of draws. A Box holds the game, league, program, screen and state that ChooseHighlight
 * works from, and its Run method supplies new draws while the state carries over from one call to
 * the next. A test that wants a fresh choice from the same Box therefore has to move the clock
 * first. The draws are used up in the order in which the items are tried, so the place of a value
 * in the list decides which item it brings up.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/HighlightBox.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

// Draws as listed, then always the top of the range: no chance item comes
// up unless the test asks for it.
class ListedDraws final : public FormulaDraws {
 public:
  explicit ListedDraws(std::deque<double> reals = {}) : reals_(std::move(reals)) {}
  double Drawn() override {
    if (reals_.empty()) return 0.999;
    const double r = reals_.front();
    reals_.pop_front();
    return r;
  }

 private:
  std::deque<double> reals_;
};

struct Box {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  League league;
  ProgramState program;
  HighlightScreen screen;
  HighlightState state;

  Box() {
    game->situation.OffenseSide = 1;
    game->situation.DefenseSide = 2;
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 500;
    game->situation.Down = 1;
    game->Side(1).team.city = "Dayton";
    league.rules.QuarterMinutes = 15;
  }

  HighlightItem Run(std::deque<double> reals = {}) {
    ListedDraws draws(std::move(reals));
    return ChooseHighlight(*game, league, program, screen, state, draws);
  }
};

TEST(HighlightBox, FourthDownsTodayAndOnceAClockValue) {
  Box box;
  box.game->situation.Down = 4;
  box.game->tables.FourthDownAttempts[1] = 1;
  const HighlightItem item = box.Run();
  EXPECT_EQ(item.action, HighlightAction::Show);
  EXPECT_EQ(item.text.text, "Fourth Downs Today\r0 for 1");

  // The count goes back to 0, which would empty the box, but the clock still reads 500 and the
  // item already chosen is left alone. The change shows only once the clock moves to 480.
  box.game->tables.FourthDownAttempts[1] = 0;
  EXPECT_EQ(box.Run().action, HighlightAction::Unchanged) << "the clock has not moved";
  box.game->situation.ClockSeconds = 480;
  EXPECT_EQ(box.Run().text.text, "") << "no fourth down tried";

  box.game->situation.ClockSeconds = 470;
  // Off the first page of the info tab the box is hidden, and not merely left empty.
  box.screen.infoTabFirstPage = false;
  EXPECT_EQ(box.Run().action, HighlightAction::Hide);
}

TEST(HighlightBox, RedZoneRecordCountsTheTripsBeforeThisOne) {
  Box box;
  box.game->drive.RedZonePlays = 1;
  auto& pairs = box.game->Side(1).misc.bytePairs615;
  // The 3 trips include the one in progress, so 3 - 1 = 2 are reported, and 1 touchdown in 2 makes
  // 50%. With 2 trips just one earlier trip remains, and nothing is shown.
  pairs[0] = 3;
  pairs[2] = 1;
  pairs[4] = 0;
  // c, d, e, g, h, i, j, k, l, m, then n = 1.
  const std::deque<double> reals = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.0};
  EXPECT_EQ(box.Run(reals).text.text, "Red Zone - Season\rAtt: 2  Td: 1  Fg: 0  50%");
  pairs[0] = 2;
  box.game->situation.ClockSeconds = 400;
  EXPECT_EQ(box.Run(reals).text.text, "");
}

// The stored whole number is read according to its category: a passer rating is kept in tenths, so
// 1047 shows as 104.7; a field goal percentage of 85 gains a decimal, 85.0; a tackle count is
// shown as it is.
TEST(HighlightBox, LeagueLeaderValuesByCategory) {
  struct Case {
    int category;
    int stored;
    const char* shown;
  };
  const Case cases[] = {{5, 1047, "Passer Rating Leader\rJ. Smith - DAY  104.7"},
                        {19, 85, "Field Goal Percentage Leader\rJ. Smith - DAY  85.0"},
                        {10, 9, "Tackle Leader\rJ. Smith - DAY  9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    Box box;
    box.game->Side(2).team.won = 3;
    const auto at = static_cast<std::size_t>(LeagueLeadersRecord::Element(c.category, 0));
    box.league.leaders.record.Names[at] = "J. Smith";
    box.league.leaders.record.TeamAbbreviations[at] = "DAY";
    box.league.leaders.record.Values[at] = static_cast<std::int16_t>(c.stored);
    // c, d, e, g, h, i, then j = 1 and the category.
    const double category = (c.category + 0.5) / 24;
    EXPECT_EQ(box.Run({0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.0, 0.9, 0.9, 0.9, category}).text.text, c.shown);
    EXPECT_EQ(box.state.HighlightLeaderCategory, c.category);
  }
}

}  // namespace
}  // namespace fb
