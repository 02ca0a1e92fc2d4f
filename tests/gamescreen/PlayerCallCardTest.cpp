// The player call card: which plays a player is offered by the field
// position, the rules and the alignment, each worked out on copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/PlayerCallCard.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// Headers are compared whole, so the blanks between and after the titles count as well. The twelve
// leading blanks stand above the label column.
const std::string kReceiverHeader = "            Comp   Rte   Ave  Int    Td  ";
const std::string kRunnerHeader = "            Gain  1st   Ave   Td ";

// Reduces each row to its label: the first 11 characters without the padding at the end.
// "Sho-Cross" has nine letters, so two blanks are dropped.
std::vector<std::string> Labels(const PlayerCallCard& card) {
  std::vector<std::string> labels;
  for (const std::string& row : card.rows) {
    std::string label = row.substr(0, std::min<std::size_t>(row.size(), 11));
    while (!label.empty() && label.back() == ' ') label.pop_back();
    labels.push_back(label);
  }
  return labels;
}

// Matches the whole label, so "Trap" is not found on a card that lists only "Trap-L" and "Trap-R".
bool Has(const PlayerCallCard& card, const std::string& label) {
  const auto labels = Labels(card);
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Builds the short card for slots 1 to 6 and returns the first whose row kind matches, so a test
// need not know where the fixture puts its players. Zero means no slot matched; callers must check
// for it, since slot 0 has an empty card.
int SlotOfKind(const Game& g, const GameEnvironment& env, const std::string& kind) {
  for (int slot = 1; slot <= 6; ++slot)
    if (BuildPlayerCallCard(g, env, slot, false).rowKind == kind) return slot;
  return 0;
}

TEST(PlayerCallCard, ReceiverRowsFollowTheFieldPositionAndTakeNoDraw) {
  test::PanelFixture f;
  f.environment.rules.PrePlayAnalysis = 1;
  Game& g = f.G();
  const int receiver = SlotOfKind(g, f.Env(), "WR");
  ASSERT_NE(receiver, 0);
  SeedRandom(5);
  const double undisturbed = RandomReal();
  SeedRandom(5);
  struct Case {
    int spot;
    bool expanded;
    std::vector<std::string> rows;
  };
  // Each spot sits on an edge: 14 is too close for Long, 15 adds it, and 25 adds Bomb. The
  // expanded list splits the same lengths by route, giving 9 rows at 14 and 14 rows at 25.
  const std::vector<Case> cases{
      {14, false, {"Screen", "Short", "Medium"}},
      {15, false, {"Screen", "Short", "Medium", "Long"}},
      {25, false, {"Screen", "Short", "Medium", "Long", "Bomb"}},
      {14, true, {"Sho-Cross", "Sho-Slant", "Sho-Hitch", "Sho-Out", "Med-Cross", "Med-Slant", "Med-Hitch", "Med-Out",
                  "Med-Fly"}},
      {25, true, {"Sho-Cross", "Sho-Slant", "Sho-Hitch", "Sho-Out", "Med-Cross", "Med-Slant", "Med-Hitch", "Med-Out",
                  "Med-Fly", "Long-Slant", "Long-Hitch", "Long-Fly", "Bomb-Post", "Bomb-Fly"}},
  };
  for (const Case& c : cases) {
    g.situation.BallSpot = c.spot;
    const PlayerCallCard card = BuildPlayerCallCard(g, f.Env(), receiver, c.expanded);
    EXPECT_EQ(Labels(card), c.rows) << "spot " << c.spot << (c.expanded ? " expanded" : " short");
    EXPECT_EQ(card.header, kReceiverHeader);
    EXPECT_TRUE(card.seasonLine.starts_with("Receiving: ")) << card.seasonLine;
    for (const std::string& row : card.rows) EXPECT_GT(row.size(), 11u) << "figures follow '" << row << "'";
  }
  EXPECT_EQ(RandomReal(), undisturbed) << "the card drew from the game's generator";
  // Slots outside 1 to 6 give a card without rows rather than an error.
  EXPECT_TRUE(BuildPlayerCallCard(g, f.Env(), 0, false).rows.empty());
  EXPECT_TRUE(BuildPlayerCallCard(g, f.Env(), 7, false).rows.empty());
}

TEST(PlayerCallCard, QuarterbackRowsFollowTheRulesAndTheClock) {
  test::PanelFixture f;
  f.environment.rules.AllowQBKneels = 1;
  f.environment.rules.AllowQBSpikes = 1;
  Game& g = f.G();
  auto& s = g.situation;
  // Builds a new card at each call and captures by reference, so a change to the situation or the
  // rules shows in the next check.
  const auto card = [&] { return BuildPlayerCallCard(g, f.Env(), 6, false); };
  ASSERT_EQ(card().rowKind, "QB");
  EXPECT_TRUE(card().seasonLine.starts_with("Passing: ")) << card().seasonLine;
  // At 98 both plays are offered. One yard further on Kneel goes, and at 79 Take Safety is no
  // longer listed.
  s.BallSpot = 98;
  EXPECT_TRUE(Has(card(), "Kneel"));
  EXPECT_TRUE(Has(card(), "Take Safety"));
  s.BallSpot = 99;
  EXPECT_FALSE(Has(card(), "Kneel"));
  s.BallSpot = 79;
  EXPECT_FALSE(Has(card(), "Take Safety"));
  // The spike needs a running clock and a down before the fourth. Each refusal below breaks one of
  // the two conditions and keeps the other, so neither can hide behind the other.
  s.Down = 3;
  s.ClockStopped = false;
  EXPECT_TRUE(Has(card(), "Spike Ball"));
  s.Down = 4;
  EXPECT_FALSE(Has(card(), "Spike Ball"));
  s.Down = 1;
  s.ClockStopped = true;
  EXPECT_FALSE(Has(card(), "Spike Ball"));
  EXPECT_EQ(card().rows.back().substr(0, 10), "Quick Kick");
  f.environment.rules.AllowQBKneels = 0;
  s.BallSpot = 50;
  EXPECT_FALSE(Has(card(), "Kneel"));
}

TEST(PlayerCallCard, AlignmentsAndSplitBacksChangeTheRowKind) {
  test::PanelFixture f;
  f.environment.rules.PrePlayAnalysis = 1;
  Game& g = f.G();
  const int back = SlotOfKind(g, f.Env(), "RB");
  ASSERT_NE(back, 0);
  const PlayerCallCard shortList = BuildPlayerCallCard(g, f.Env(), back, false);
  EXPECT_EQ(Labels(shortList),
            (std::vector<std::string>{"Draw", "Dive", "Trap", "Off Tkle", "Sweep", "Pitch", "Screen", "Short"}));
  EXPECT_EQ(shortList.header, kRunnerHeader);
  // Short is a pass at the end of a runner's list, so its figures start with Comp although the
  // card's header names the rushing columns.
  EXPECT_TRUE(shortList.rows.back().substr(11).starts_with("  Comp ")) << shortList.rows.back();
  EXPECT_EQ(BuildPlayerCallCard(g, f.Env(), back, true).rows.size(), 12u);

  // Split wide, the back is offered the receivers' plays.
  auto& o = g.offense;
  o.RbWideFlags[1] = 1;
  // The split back is recorded by his player number from the lineup, not by his slot. The
  // formation is clamped before it is used as an index.
  o.RbWidePlayers[1] = g.Offense().offenseLineups[std::clamp(o.OffenseFormation, 1, kOffenseFormationCount)][back];
  const PlayerCallCard wide = BuildPlayerCallCard(g, f.Env(), back, false);
  EXPECT_EQ(wide.rowKind, "WR");
  EXPECT_EQ(wide.header, kReceiverHeader);
  // Clearing the flag puts the back in the backfield again, so the alignment alone accounts for
  // the row kinds checked next.
  o.RbWideFlags[1] = 0;

  // In the single wing the man in slot 1 takes the snap with the traps and
  // off-tackle runs.
  o.OffenseAlignment = 7;
  const PlayerCallCard wing = BuildPlayerCallCard(g, f.Env(), 1, false);
  EXPECT_EQ(wing.rowKind, "QB");
  for (const char* row : {"Trap-L", "Trap-R", "Off Tkle-L", "Off Tkle-R"}) EXPECT_TRUE(Has(wing, row)) << row;
  // The roles change places: slot 6, which had the QB rows in the other alignment, is now offered
  // a runner's.
  EXPECT_EQ(BuildPlayerCallCard(g, f.Env(), 6, false).rowKind, "RB");
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

TEST(PlayerCallCard, TheFumbleLineAndTheSmallCardTakeNoDrawAndFollowTheRules) {
  test::PanelFixture f;
  f.environment.rules.PrePlayAnalysis = 0;
  Game& g = f.G();
  const int back = SlotOfKind(g, f.Env(), "RB");
  ASSERT_NE(back, 0);
  const int player = g.Offense().offenseLineups[g.offense.OffenseFormation][back];
  PlayerStatLine& season = g.Offense().players[player].realSeason;
  // These totals feed every figure checked below. The 200 rushes, 30 catches and 4 fumbles add up
  // to the 234 handles named in the failure text.
  season.rushingAttempts = 200;
  season.rushingYards = 900;
  season.receptions = 30;
  season.receivingYards = 250;
  season.fumbles = 4;
  SeedRandom(9);
  const double undisturbed = RandomReal();
  SeedRandom(9);
  // A full copy of the game, so the carrier can be compared after the card has tried plays for
  // this player.
  const Game before = g;
  PlayerCallCard card = BuildPlayerCallCard(g, f.Env(), back, false);
  EXPECT_EQ(RandomReal(), undisturbed) << "the card takes nothing from the game's draws";
  EXPECT_EQ(g.offense.BallCarrier, before.offense.BallCarrier);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the line begins with "Fumble ".
  ASSERT_EQ(card.fumbleLine.rfind("Fumble ", 0), 0u) << card.fumbleLine;
  EXPECT_EQ(card.fumbleLine.back(), '%');
  EXPECT_NE(card.fumbleLine, "Fumble 0.0%") << "a back with four fumbles in 234 handles can lose the ball";

  // With the analysis hidden the small card carries his real season.
  ASSERT_TRUE(card.smallCardShown);
  ASSERT_EQ(card.smallCard.size(), 6u);
  EXPECT_EQ(card.smallCard[0], "     Rush   Rec");
  EXPECT_EQ(card.smallCard[1], " Att  200    30");
  // The averages come from the season set above: 900 yards on 200 rushes is 4.5, and 250 on 30
  // catches is 8.33, shown as 8.3.
  EXPECT_EQ(card.smallCard[3], " Ave  4.5   8.3");

  // The alternate reality hides the fumble line; the analysis hides the small card.
  f.environment.rules.AlternateRealityMode = 1;
  f.environment.rules.PrePlayAnalysis = 1;
  card = BuildPlayerCallCard(g, f.Env(), back, false);
  EXPECT_EQ(card.fumbleLine, "");
  EXPECT_FALSE(card.smallCardShown);
}

}  // namespace
}  // namespace fb
