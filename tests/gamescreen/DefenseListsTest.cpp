// The defence panel's lists: the blitzers' rows with their warning, the key
// and double choices, and the coverage entries.

#include <gtest/gtest.h>

#include <string>

#include "gamescreen/DefenseLists.h"
#include "gamescreen/PanelFixture.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

using test::FixturePlayer;

// Each of the six combinations builds its own fixture, so no count from one run leaks into the
// next.
TEST(DefenseLists, ABlitzerIsWarnedOnlyWhenHeComesTooOften) {
  // The defence's plays come as counted on his block and, from the second
  // round, partly as the side's plays not yet settled into it.
  for (const int unsettled : {0, 6})
  for (const auto& [blitzes, ending] : {std::pair{4, " 8   40%"}, std::pair{5, " 8   50%!"}, std::pair{0, " 8"}}) {
    SCOPED_TRACE(unsettled);
    test::PanelFixture f;
    Game& g = f.G();
    g.situation.PlayBoxState = PlayBoxCode::Defense;
    const int linebacker = FixturePlayer("Hearn");
    auto& block = g.Side(2).players.at(linebacker);
    block.ratings.passRushRating = 8;
    // With no blitzes the row ends in the bare rating, " 8", without a percentage, which is why 0
    // is tried beside 4 and 5.
    block.depth.blitzes[kGameElement] = static_cast<std::int16_t>(blitzes);
    // Ten plays are split between the two counts: with 6 unsettled the block holds 4 and the side
    // holds 6. Both splits must give the same share, so 4 of 10 reads 40% without a mark and 5 of
    // 10 reads 50% with the "!".
    block.depth.teamDefensivePlays[kGameElement] = static_cast<std::int16_t>(10 - unsettled);
    g.Side(2).unsettledDefensivePlays = unsettled;
    const auto rows = BlitzerRows(g, false);
    ASSERT_FALSE(rows.empty());
    // Without this flag the loop would pass silently if slot 7 were missing from the rows.
    bool found = false;
    for (const BlitzRow& row : rows) {
      EXPECT_EQ(row.text.find("DE "), std::string::npos) << "linemen are not listed";
      // He stands in slot 7 of the 4-3.
      if (row.slot != 7) continue;
      found = true;
      EXPECT_TRUE(row.text.ends_with(ending)) << "'" << row.text << "'";
    }
    EXPECT_TRUE(found) << rows.size() << " rows, first '" << rows.front().text << "'";
  }
}

TEST(DefenseLists, ABlitzerMarkedAndFreedAgainEndsAShownBlitz) {
  test::PanelFixture f;
  Game& g = f.G();
  const auto rows = BlitzerRows(g, false);
  ASSERT_FALSE(rows.empty());
  // A shown blitz is set first, so that the 0 expected below can come only from marking the
  // blitzer.
  g.defense.BlitzOption = 2;
  ToggleBlitzer(g, rows.front().slot);
  EXPECT_EQ(g.defense.BlitzerCount, 1);
  EXPECT_EQ(g.defense.BlitzOption, 0);
  EXPECT_TRUE(BlitzerRows(g, false).front().chosen);
  ToggleBlitzer(g, rows.front().slot);
  EXPECT_EQ(g.defense.BlitzerCount, 0);
}

TEST(DefenseLists, KeyingARunnerDropsTheDoublesAndNoneKeysNobody) {
  test::PanelFixture f;
  Game& g = f.G();
  // The double is planted so that keying a runner has something to clear.
  g.defense.DoubledReceivers[3] = 7;
  ChooseKeyedRunner(g, 1);
  EXPECT_NE(g.defense.DoubledReceiver, 0);
  // KeyListEntry leads back from the stored player to the chosen list entry, so the panel can
  // reselect it.
  EXPECT_EQ(KeyListEntry(g), 1);
  EXPECT_EQ(g.defense.DoubledReceivers[3], 0);
  ChooseKeyedRunner(g, 0);
  EXPECT_EQ(g.defense.DoubledReceiver, 0);
  EXPECT_EQ(KeyListRows(g).size(), 7u);
  // The six rows match entries 0 to 5, entry 0 being the one that clears the doubles.
  EXPECT_EQ(DoubledListRows(g).size(), 6u);
}

TEST(DefenseLists, ADoubleBeyondTheFreeDefendersIsUndone) {
  test::PanelFixture f;
  Game& g = f.G();
  g.defense.CoverageKind = "MAN";
  g.coverage.FreeDefensiveBacks = 0;
  g.coverage.FreeLinebackers = 0;
  // Nobody covers anybody yet: the count finds the free defenders itself.
  int doubled = 0;
  // All five entries are tried though fewer defenders are free. Accepted choices are counted, and
  // the entries read afterwards must show that same number, so a refused choice may leave no mark
  // behind.
  for (int entry = 1; entry <= 5; ++entry)
    if (ChooseDoubled(g, entry, true)) ++doubled;
  EXPECT_LE(doubled, 2) << "two free defenders at most";
  const auto entries = DoubledEntries(g);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), true), doubled);
  ChooseDoubled(g, 0, true);
  const auto none = DoubledEntries(g);
  EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

TEST(DefenseLists, TheCoverageEntriesSetKindAndDepth) {
  test::PanelFixture f;
  Game& g = f.G();
  // Entry 4 and then entry 2 are chosen on the same game, so the second choice must overwrite both
  // kind and depth. CoverageEntry reads the pair back into its entry number.
  ChooseCoverage(g, 4);
  EXPECT_EQ(g.defense.CoverageKind, "ZONE");
  EXPECT_EQ(g.defense.CoverageDepth, "SHORT");
  EXPECT_EQ(CoverageEntry(g), 4);
  EXPECT_EQ(DoubledCaption(g), "Doubled (Zone)");
  EXPECT_FALSE(DoubledListAllowed(g));
  ChooseCoverage(g, 2);
  EXPECT_EQ(g.defense.CoverageKind, "MAN");
  EXPECT_EQ(g.defense.CoverageDepth, "LOOSE");
  EXPECT_EQ(CoverageEntry(g), 2);
}

}  // namespace
}  // namespace fb
