// The defence panel's shaping controls: each sets the call's own state, and
// a choice the rules forbid is undone without a word.

#include <gtest/gtest.h>

#include <string>

#include "engine/Game.h"
#include "gamescreen/DefenseControls.h"
#include "gamescreen/DefenseLists.h"
#include "gamescreen/PanelFixture.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

// The play box and the coverage are set before PrepareDefensePanel, so that the panel is prepared
// from them. The zone backs test relies on "MAN", since the control is not shown under "ZONE".
struct DefenceFixture : test::PanelFixture {
  DefenceFixture() {
    G().situation.PlayBoxState = PlayBoxCode::Defense;
    G().defense.CoverageKind = "MAN";
    PrepareDefensePanel(G());
  }
};

TEST(DefenseControls, ShownCoverageLineAndStyleToggleWithinTheirRules) {
  DefenceFixture f;
  auto& d = f.G().defense;
  struct Case {
    const char* depth;
    int label;
    int shown;
  };
  // "Tight" and "Loose" only over a normal depth, "Normal" only over another.
  for (const Case c : {Case{"NORMAL", 1, 1}, Case{"NORMAL", 3, 3}, Case{"NORMAL", 2, 0}, Case{"TIGHT", 2, 2},
                       Case{"TIGHT", 1, 0}, Case{"LOOSE", 3, 0}}) {
    d.CoverageDepth = c.depth;
    // Cleared for each case, so the value read afterwards comes from this one click. Label 2 over
    // "NORMAL" therefore leaves 0, and over "TIGHT" gives 2.
    d.ShowCoverageOption = 0;
    ToggleShowCoverage(f.G(), c.label);
    EXPECT_EQ(d.ShowCoverageOption, c.shown) << c.depth << " label " << c.label;
  }
  d.CoverageDepth = "TIGHT";
  ToggleShowCoverage(f.G(), 2);
  ToggleShowCoverage(f.G(), 2);
  EXPECT_EQ(d.ShowCoverageOption, 0) << "a second click shows nothing";

  ToggleLinePlay(f.G(), 3);
  EXPECT_EQ(d.LinePlay, "LEFT");
  EXPECT_EQ(LinePlayLabel(f.G()), 3);
  ToggleLinePlay(f.G(), 3);
  EXPECT_EQ(d.LinePlay, "NORMAL");
  ToggleStyle(f.G(), 2);
  EXPECT_EQ(d.DefenseAttitude, "CONSERVATIVE");
  // Another label replaces the style at once, without passing through "NORMAL"; only a second
  // click on the same label goes back to it.
  ToggleStyle(f.G(), 1);
  EXPECT_EQ(d.DefenseAttitude, "AGGRESSIVE");
  ToggleStyle(f.G(), 1);
  EXPECT_EQ(d.DefenseAttitude, "NORMAL");
}

TEST(DefenseControls, ShowingABlitzClearsTheBlitzersAndARealOneEndsTheShow) {
  DefenceFixture f;
  Game& g = f.G();
  const auto rows = BlitzerRows(g, false);
  ASSERT_FALSE(rows.empty());
  ToggleBlitzer(g, rows.front().slot);
  ASSERT_EQ(g.defense.BlitzerCount, 1);
  // A shown blitz and real blitzers exclude each other. Turning the show on empties the blitzers,
  // and picking a blitzer below sets the option back to 0.
  ToggleBlitzOption(g, 2);
  EXPECT_EQ(g.defense.BlitzOption, 2);
  EXPECT_EQ(g.defense.BlitzerCount, 0);
  ToggleBlitzer(g, rows.front().slot);
  EXPECT_EQ(g.defense.BlitzOption, 0);
  ToggleBlitzOption(g, 1);
  EXPECT_EQ(g.defense.BlitzOption, 1);
  ToggleBlitzOption(g, 1);
  EXPECT_EQ(g.defense.BlitzOption, 0);
}

TEST(DefenseControls, ZoneBacksBeepOnTheChosenLabelAndSetTheAdjustment) {
  DefenceFixture f;
  Game& g = f.G();
  const ZoneBacks zone = ZoneBacksOf(g);
  ASSERT_TRUE(zone.shown);
  EXPECT_FALSE(ChooseZoneBacks(g, zone.choice)) << "the label on already only beeps";
  // Any label but the current one will do. If the limit is 0 there is no second label to choose,
  // hence the guard that follows.
  const int other = zone.choice == 0 ? 1 : 0;
  if (other <= zone.limit) {
    // Set beforehand to show that choosing a label also clears the run support.
    g.defense.RunSupport = 1;
    EXPECT_TRUE(ChooseZoneBacks(g, other));
    // The adjustment is kept as a difference from the base, not as the label: with a base of 1,
    // label 0 stores -1.
    EXPECT_EQ(g.defense.DeepCountAdjust, other - zone.base);
    EXPECT_EQ(g.defense.RunSupport, 0);
    EXPECT_EQ(ZoneBacksOf(g).choice, other);
  }
  EXPECT_FALSE(ChooseZoneBacks(g, zone.limit + 1)) << "labels above the limit are hidden";
  g.defense.CoverageKind = "ZONE";
  EXPECT_FALSE(ZoneBacksOf(g).shown);
}

TEST(DefenseControls, SwapsExchangeTheSlotsAndSwapBack) {
  DefenceFixture f;
  Game& g = f.G();
  const int formation = g.defense.DefenseFormation;
  // A copy taken before the swap, so the slots can be compared with what they held.
  const auto lineup = g.Defense().defenseLineups[formation];
  const int side = g.situation.DefenseSide;
  SwapDefensiveEnds(g);
  EXPECT_EQ(g.Defense().defenseLineups[formation][1], lineup[2]);
  EXPECT_EQ(g.Defense().defenseLineups[formation][2], lineup[1]);
  // The mark is kept for each side and formation, and the second swap clears it along with
  // restoring the lineup. The cornerbacks' mark below is kept by side alone.
  EXPECT_EQ(g.swaps.DELBSwap[side][static_cast<std::size_t>(formation)], 1);
  SwapDefensiveEnds(g);
  EXPECT_EQ(g.Defense().defenseLineups[formation], lineup);
  EXPECT_EQ(g.swaps.DELBSwap[side][static_cast<std::size_t>(formation)], 0);
  ToggleCornerbackSwap(g);
  EXPECT_EQ(g.coverage.CornerbacksSwapped[side], 1);
}

TEST(DefenseControls, TheSpyAndTheResetOfTheMatchUps) {
  DefenceFixture f;
  Game& g = f.G();
  const int side = g.situation.DefenseSide;
  const auto spies = SpyRows(g);
  // Row 0 is "None" and stands for player 0, so a second row is needed to have a real spy to
  // choose.
  ASSERT_GE(spies.size(), 2u);
  EXPECT_EQ(spies.front().text, "None");
  ChooseSpy(g, 1);
  EXPECT_EQ(g.defense.QBSpy[side], spies[1].player);
  EXPECT_EQ(SpyEntry(g), 1);
  // The rows count from 0, so the size itself is the first entry past the end.
  ChooseSpy(g, static_cast<int>(spies.size()));
  EXPECT_EQ(g.defense.QBSpy[side], spies[1].player) << "an entry past the list changes nothing";
  ChooseSpy(g, 0);
  EXPECT_EQ(g.defense.QBSpy[side], 0);

  ChooseCoverPreference(g, 1, 2);
  EXPECT_EQ(CoverPreferenceEntry(g, 1), 2);
  g.defense.RunSupport = 1;
  g.defense.DeepCountAdjust = 1;
  ResetCoverage(g);
  EXPECT_EQ(g.defense.RunSupport, 0);
  EXPECT_EQ(g.defense.DeepCountAdjust, 0);
  EXPECT_EQ(g.defense.BlitzerCount, 0);
  const auto variant = static_cast<std::size_t>(g.defense.EffectiveDefenseFormation);
  const int backs = kFormationTables.formationDBCount[variant];
  // Slots run linemen, linebackers, then backs, so this is the last slot before the backs. With 4
  // linemen, 3 linebackers and 4 backs it is 7, and the free safety is slot 11, the fourth back;
  // with three backs or fewer the slot is 0.
  const int first = kFormationTables.formationDLCount[variant] + kFormationTables.formationLBCount[variant];
  // The plan's array counts formations from 0 and DefenseFormation from 1, hence the step down.
  EXPECT_EQ(g.Defense().plan.FreeSafetySlotByFormation[static_cast<std::size_t>(g.defense.DefenseFormation - 1)],
            backs > 3 ? first + 4 : 0);
  for (const std::string& line : MatchUpLines(g)) {
    if (line.empty()) continue;
    EXPECT_NE(line.find(" vs "), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace fb
