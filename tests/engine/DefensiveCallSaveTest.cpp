/*
 * Covers two pieces of engine work: saving, resetting and restoring a defensive call, and turning
 * a combination pass into a target, a call and a route. Both groups start from the same fixture
 * game and replace chance with scripted draws, so the order of the numbers in a script is the
 * order in which the code takes them. The defensive tests fill a call with unusual values and
 * compare the fields after a reset or a round trip. The combination tests set a depth for a
 * formation slot, let PickComboPassTarget draw and read the result from the offence.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/DefensiveCallSave.h"
#include "engine/Game.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "store/EraTable.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;

struct CallSaveFixture {
  CallSaveFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      // The tests call formations 1, 2 and 5, so the last two are given the lineup of formation 1.
      // Without it a coverage rebuilt for them could lack these players.
      for (int f : {2, 5}) side.defenseLineups[f] = side.defenseLineups[1];
      side.fatigueMeter.fill(100);
    }
  }

  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  LocalDraws draws;
};

// Gives each checked field a value other than the plain one, so a field that a reset forgets
// stands out. The count of 2 agrees with the two blitz flags, which lets the round trip compare it
// after it has been worked out afresh.
void SetBusyDefence(CallSaveFixture& f) {
  DefensiveCall& d = f.game->defense;
  d.DefenseFormation = 5;
  d.DefensivePlayCall = "PASS";
  d.CoverageKind = "ZONE";
  d.CoverageDepth = "DEEP";
  d.LinePlay = "SLANT";
  d.CoverageSpread = "WIDE";
  d.QBSpy[2] = FixtureSlot("Ingle");
  d.DefenseAttitude = "AGGRESSIVE";
  d.BlitzerCount = 2;
  d.BlitzFlags[FixtureSlot("Grant")] = 1;
  d.BlitzFlags[FixtureSlot("Pratt")] = 1;
  d.DoubledReceiver = 1;
  d.DoubledReceivers[1] = FixtureSlot("Hale");
  d.BlitzOption = 2;
  d.DeepCountAdjust = -1;
  d.RunSupport = 1;
  d.ShowCoverageOption = 3;
  // The first index is the side and the second the formation. The two marks sit in different
  // formations, so clearing just the formation in use would not pass.
  f.game->swaps.DELBSwap[2][5] = 1;
  f.game->swaps.OLBSwap[2][1] = 1;
  f.game->coverage.DefaultDeepCount = 2;
  f.game->snap.CoverageAssignment[FixtureSlot("Hale")] = FixtureSlot("Moss");
}

TEST(DefensiveCallSave, ResetGivesThePlainCallAndKeepsTheDeepCountChange) {
  for (int base : {1, 2}) {
    CallSaveFixture f;
    SetBusyDefence(f);
    // The reset goes back to the base formation of side 2's plan. Trying both 1 and 2 rules out a
    // fixed formation number.
    f.game->Side(2).plan.BaseDefenseFormation = static_cast<std::uint8_t>(base);
    const std::vector<double> draws(4, 0.9);
    ScopedRandomScript script(draws);
    ResetDefenseToBasic(*f.game, f.environment.Env(), f.draws);
    const DefensiveCall& d = f.game->defense;
    EXPECT_EQ(d.DefenseFormation, base);
    EXPECT_EQ(d.DefensivePlayCall, "BASIC");
    for (const CallWord* text :
         {&d.CoverageKind, &d.CoverageDepth, &d.LinePlay, &d.CoverageSpread, &d.DefenseAttitude})
      EXPECT_EQ(*text, "NORMAL");
    EXPECT_EQ(d.QBSpy[2], 0);
    EXPECT_EQ(d.BlitzerCount, 0);
    EXPECT_EQ(d.BlitzFlags, BySlot<int>{});
    EXPECT_EQ(d.DoubledReceiver, 0);
    EXPECT_EQ(d.DoubledReceivers, BySlot<int>{});
    EXPECT_EQ(f.game->swaps.DELBSwap[2], DefensiveSwapFlags::ByFormation{});
    EXPECT_EQ(f.game->swaps.OLBSwap[2], DefensiveSwapFlags::ByFormation{});
    EXPECT_EQ(d.BlitzOption + d.RunSupport + d.ShowCoverageOption, 0);
    // The busy call's -1 outlives the reset. In the round trip below it ends at 0, because there
    // the restored call is a zone.
    EXPECT_EQ(d.DeepCountAdjust, -1);
    // The coverage was rebuilt for the plain call: every receiver has a man.
    for (const char* r : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
      EXPECT_NE(f.game->snap.CoverageAssignment[FixtureSlot(r)], 0) << r;
  }
}

TEST(DefensiveCallSave, SaveResetRestoreRoundTrip) {
  CallSaveFixture f;
  SetBusyDefence(f);
  // Copies, not references, since the game's own call is overwritten twice before the comparison.
  const DefensiveCall before = f.game->defense;
  const DefensiveSwapFlags swapsBefore = f.game->swaps;

  // Twice the draws of the reset test, because the reset and the restore both take draws.
  const std::vector<double> draws(8, 0.9);
  ScopedRandomScript script(draws);
  auto saved = std::make_unique<SavedDefensiveCall>();
  // The call has to be saved before the reset, which overwrites the fields it is read from.
  SaveDefensiveCall(*f.game, *saved);
  ResetDefenseToBasic(*f.game, f.environment.Env(), f.draws);
  RestoreDefensiveCall(*f.game, *saved, f.environment.Env(), f.draws);

  const DefensiveCall& after = f.game->defense;
  EXPECT_EQ(after.DefenseFormation, before.DefenseFormation);
  EXPECT_EQ(after.DefensivePlayCall, before.DefensivePlayCall);
  EXPECT_EQ(after.CoverageKind, before.CoverageKind);
  EXPECT_EQ(after.CoverageDepth, before.CoverageDepth);
  EXPECT_EQ(after.LinePlay, before.LinePlay);
  EXPECT_EQ(after.CoverageSpread, before.CoverageSpread);
  EXPECT_EQ(after.QBSpy, before.QBSpy);
  EXPECT_EQ(after.DefenseAttitude, before.DefenseAttitude);
  EXPECT_EQ(after.BlitzFlags, before.BlitzFlags);
  EXPECT_EQ(after.DoubledReceiver, before.DoubledReceiver);
  EXPECT_EQ(after.DoubledReceivers, before.DoubledReceivers);
  EXPECT_EQ(after.BlitzOption, before.BlitzOption);
  EXPECT_EQ(after.RunSupport, before.RunSupport);
  EXPECT_EQ(after.ShowCoverageOption, before.ShowCoverageOption);
  EXPECT_EQ(f.game->swaps.DELBSwap, swapsBefore.DELBSwap);
  EXPECT_EQ(f.game->swaps.OLBSwap, swapsBefore.OLBSwap);
  // The zone call forgets its deep-count change when the coverage is rebuilt.
  EXPECT_EQ(after.DeepCountAdjust, 0);
  // The match-up totals were recomputed from the restored call: two blitzers.
  EXPECT_EQ(after.BlitzerCount, 2);
  // SetBusyDefence leaves this mark alone, so it has to follow from the restored blitz flags.
  EXPECT_TRUE(after.SafetyBlitzing);
}

struct ComboFixture : CallSaveFixture {
  ComboFixture() {
    game->situation.BallSpot = 60;
    game->offense.ComboPassCall = 1;
  }
  // The script lasts for this one pick, and the remaining draws are counted before it goes out of
  // scope. A count of zero shows that the code took as many draws as the test listed.
  bool Pick(const std::vector<double>& draws) {
    ScopedRandomScript script(draws);
    const bool picked = PickComboPassTarget(*game);
    drawsLeft = script.Remaining();
    return picked;
  }
  // Refers to the game's own table, indexed by formation slot. A depth of 0 means that the slot is
  // no target.
  std::array<int, 6>& depths = game->offense.ComboDepths;
  std::size_t drawsLeft = 0;
};

TEST(ComboPass, NoReceiverWithADepthFallsBackToAnOrdinaryPass) {
  ComboFixture f;
  // The script is empty because with no candidate there is nothing to draw for. The pick returns
  // false but still leaves a complete pass behind, so the play can go on.
  EXPECT_FALSE(f.Pick({}));
  EXPECT_EQ(f.game->result.PlayKind, kPlayKindPass);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "SHORT");
  EXPECT_EQ(f.game->offense.PassRoute, "HITCH");
  EXPECT_EQ(f.game->offense.BallCarrier, FixtureSlot("Dunmore"));

  // A depth on an empty slot is no target either.
  ComboFixture empty;
  empty.game->Side(1).offenseLineups[1][4] = 0;
  empty.depths[4] = 2;
  EXPECT_FALSE(empty.Pick({}));
}

TEST(ComboPass, DepthsBecomeCallsAndRoutes) {
  // Draws: slot, acceptance, the three route draws, then the depth's own.
  struct Case {
    int slot;
    int depth;
    int spot;
    std::vector<double> draws;
    const char* call;
    const char* route;
  };
  // The slot draw picks one of five: 0.5 gives 3 and 0.0 gives 1. Depth 1 uses five draws and the
  // deeper ones a sixth for the route. The ball spot limits how deep the call may be: depth 4 is
  // BOMB at 60, LONG at 25 and MEDIUM at 15.
  const std::vector<Case> cases{
      {3, 1, 60, {0.5, 0.0, 0.5, 0.5, 0.5}, "SHORT", "HITCH"},
      {3, 1, 60, {0.5, 0.0, 0.0, 0.5, 0.0}, "SHORT", "SLANT"},
      {1, 1, 60, {0.0, 0.0, 0.0, 0.0, 0.0}, "SHORT", "OUT"},  // a back never crosses or slants
      {3, 2, 60, {0.5, 0.0, 0.5, 0.5, 0.5, 0.0}, "MEDIUM", "FLY"},
      {3, 3, 15, {0.5, 0.0, 0.5, 0.5, 0.5, 0.5}, "MEDIUM", "HITCH"},
      {3, 4, 60, {0.5, 0.0, 0.5, 0.5, 0.5, 0.9}, "BOMB", "FLY"},
      {3, 4, 60, {0.5, 0.0, 0.5, 0.5, 0.5, 0.0}, "BOMB", "POST"},
      {1, 4, 60, {0.0, 0.0, 0.5, 0.5, 0.5, 0.9}, "BOMB", "POST"},  // a back goes deep on a post
      {3, 4, 25, {0.5, 0.0, 0.5, 0.5, 0.5, 0.9}, "LONG", "FLY"},
      {3, 4, 15, {0.5, 0.0, 0.5, 0.5, 0.5, 0.9}, "MEDIUM", "FLY"},
  };
  for (const Case& c : cases) {
    ComboFixture f;
    f.game->situation.BallSpot = c.spot;
    f.depths[c.slot] = c.depth;
    EXPECT_TRUE(f.Pick(c.draws));
    EXPECT_EQ(f.game->offense.OffensivePlayCall, c.call) << c.slot << " " << c.depth << " " << c.spot;
    EXPECT_EQ(f.game->offense.PassRoute, c.route) << c.slot << " " << c.depth << " " << c.spot;
    EXPECT_EQ(f.game->offense.BallCarrier, f.game->Side(1).offenseLineups[1][c.slot]);
    EXPECT_EQ(f.drawsLeft, 0U) << "every draw a depth names is taken";
  }
}

TEST(ComboPass, DoubleCoverageHalvesTheChance) {
  ComboFixture f;
  f.depths[3] = 1;
  f.depths[4] = 1;
  f.game->defense.DoubledReceivers[1] = FixtureSlot("Hale");
  // Slot 3 (Hale, doubled) is drawn with an acceptance draw of 51: refused.
  // Then slot 4 (Ives) with the highest draw, 100: accepted.
  EXPECT_TRUE(f.Pick({0.5, 0.5, 0.7, 0.99, 0.5, 0.5, 0.5}));
  EXPECT_EQ(f.game->offense.BallCarrier, FixtureSlot("Ives"));

  // An acceptance draw of 0.49 is 50 and is taken, where 51 was refused above, so the limit for a
  // doubled receiver is exactly 50.
  ComboFixture accepted;
  accepted.depths[3] = 1;
  accepted.game->defense.DoubledReceivers[1] = FixtureSlot("Hale");
  EXPECT_TRUE(accepted.Pick({0.5, 0.49, 0.5, 0.5, 0.5}));
  EXPECT_EQ(accepted.game->offense.BallCarrier, FixtureSlot("Hale"));
}

TEST(ComboPass, HeadingOutOfBoundsTurnsHalfTheShortPassesOut) {
  ComboFixture f;
  f.depths[3] = 1;
  f.game->offense.HeadOutOfBoundsOption = true;
  // The first five draws are those that give HITCH in the table above. The option adds a sixth,
  // and its 0.0 turns the route into OUT.
  EXPECT_TRUE(f.Pick({0.5, 0.0, 0.5, 0.5, 0.5, 0.0}));
  EXPECT_EQ(f.game->offense.PassRoute, "OUT");
}

}  // namespace
}  // namespace fb
