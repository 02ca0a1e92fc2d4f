#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/calls/PassFixture.h"
#include "engine/calls/PassTarget.h"
#include "engine/calls/WeightRounding.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::PassFixture;
using test::SteadyDraws;

TEST(PassTargetTest, EveryChoiceEndsOnAReceiverWithARouteThatFitsHim) {
  for (const char* depth : {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB"}) {
    for (const char* route : {"SLANT", "FLAT"}) {
      for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        PassFixture f;
        SeedRandom(seed);
        f.game->offense.OffensivePlayCall = depth;
        f.game->offense.PassRoute = route;
        ChoosePassTarget(*f.game, f.Env());
        const OffensiveCall& o = f.game->offense;
        const std::string_view word = f.game->narration.cast.CarrierPositionWord;
        const int slot = f.game->matchups.CarrierSlot;
        SCOPED_TRACE(std::string(depth) + " " + route + " seed " + std::to_string(seed));
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 5);
        EXPECT_EQ(f.At(slot), o.BallCarrier);
        EXPECT_NE(o.BallCarrier, f.At(6));
        if (std::string(depth) == "SCREEN") {
          EXPECT_EQ(o.OffensivePlayCall, "SCREEN");
          EXPECT_EQ(o.PassRoute, "SCREEN");
        }
        if (o.PassRoute == "FLAT") {
          EXPECT_EQ(word, "RB");
        }
      }
    }
  }
}

// Backs kept in to block leave the tight end, who plays as a receiver when
// he is split wide.
TEST(PassTargetTest, KeptInBlockersAreNeverDrawnAndASplitWideTightEndIsAReceiver) {
  for (const int wide : {0, 1}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      PassFixture f;
      SeedRandom(seed);
      OffensiveCall& o = f.game->offense;
      o.OffensivePlayCall = "MEDIUM";
      o.PassRoute = "CROSS";
      for (int s = 1; s <= 4; ++s) {
        o.ExtraBlockerFlags[s] = 1;
        o.ExtraBlockerPlayers[s] = f.At(s);
      }
      o.TeWideFlags[1] = wide;
      o.TeWidePlayers[1] = FixturePlayer("Marsh");
      ChoosePassTarget(*f.game, f.Env());
      EXPECT_EQ(o.BallCarrier, FixturePlayer("Marsh")) << "seed " << seed;
      EXPECT_EQ(f.game->matchups.CarrierSlot, 5);
      EXPECT_EQ(f.game->narration.cast.CarrierPositionWord, wide == 1 ? "WR" : "TE");
    }
  }
}

// A screen goes to the backs: a back split wide weighs as a receiver and is
// seldom the target, while a mark naming another man leaves him a back.
TEST(PassTargetTest, ABackSplitWideWeighsAsAReceiverOnAScreen) {
  auto backTargets = [](int flag, bool himself) {
    int count = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      PassFixture f;
      SeedRandom(seed);
      OffensiveCall& o = f.game->offense;
      o.OffensivePlayCall = "SCREEN";
      o.RbWideFlags[1] = flag;
      o.RbWidePlayers[1] = himself ? f.At(1) : f.At(2);
      ChoosePassTarget(*f.game, f.Env());
      if (o.BallCarrier == f.At(1)) ++count;
    }
    return count;
  };
  const int asBack = backTargets(0, true);
  EXPECT_GT(asBack, 10);
  EXPECT_LT(backTargets(1, true), asBack / 2);
  EXPECT_EQ(backTargets(1, false), asBack);
}

// With every receiver too short for a "SHORT" call the weights are all 0:
// the target is a random slot, taken off the passer when he stands there.
// Under the direct snap to the back, the back in slot 1 throws.
TEST(PassTargetTest, NoWeightAtAllDrawsARandomSlotOffThePasser) {
  struct Case {
    double draw;  // 0.1 rolls slot 1, 0.5 slot 3
    int alignment;
    int expectedSlot;
  };
  for (const Case c : {Case{0.1, 5, 5}, Case{0.5, 5, 3}, Case{0.1, 0, 1}}) {
    PassFixture f;
    f.SetYardsPerCatch(2);
    f.game->offense.OffenseAlignment = c.alignment;
    f.game->offense.OffensivePlayCall = "SHORT";
    f.game->offense.PassRoute = "OUT";
    SteadyDraws draws(c.draw);
    ChoosePassTarget(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.BallCarrier, f.At(c.expectedSlot)) << c.draw << " alignment " << c.alignment;
    EXPECT_EQ(f.game->matchups.CarrierSlot, c.expectedSlot);
  }
}

// The quarterback also stands in slot 3. Thrown to by a direct snap to the
// back, he is the slot 6 player and the choice draws again: a bounded number
// of times, then he stands. Under centre he is the passer and never drawn.
TEST(PassTargetTest, AQuarterbackAlsoInASlotOfReceiversEndsTheSearch) {
  for (const int alignment : {5, 0}) {
    PassFixture f;
    f.SetYardsPerCatch(2);
    const int quarterback = f.At(6);
    f.Offense().offenseLineups[1][3] = static_cast<std::uint8_t>(quarterback);
    f.game->offense.OffenseAlignment = alignment;
    f.game->offense.OffensivePlayCall = "SHORT";
    f.game->offense.PassRoute = "OUT";
    SteadyDraws draws(0.5);
    ChoosePassTarget(*f.game, f.Env());
    EXPECT_GT(draws.script.Remaining(), 0U) << "the script ran out before the search ended";
    if (alignment == 5) {
      EXPECT_EQ(f.game->offense.BallCarrier, quarterback);
    } else {
      EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer("Marsh"));
      EXPECT_EQ(f.game->matchups.CarrierSlot, 5);
    }
  }
}

// In alternate reality each receiver's weight is scaled by his share of the
// targets, so a share of 0 takes him off the list.
TEST(PassTargetTest, AlternateRealityWeighsEachReceiverByHisShareOfTheTargets) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    PassFixture f;
    SeedRandom(seed);
    f.environment.rules.AlternateRealityMode = 1;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.game->offense.PassRoute = "CROSS";
    for (int p = 1; p <= kMaxPlayerSlot; ++p) f.Offense().load.alternateReality[p].ReceivingUsage = 0;
    f.Offense().load.alternateReality[FixturePlayer("Marsh")].ReceivingUsage = 100;
    ChoosePassTarget(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.BallCarrier, FixturePlayer("Marsh")) << "seed " << seed;
  }
}

TEST(PassTargetTest, ABombTooDeepForItsTargetIsShortened) {
  // Nobody with a real catch: whoever is drawn cannot go deep.
  for (std::uint64_t seed = 1; seed <= 15; ++seed) {
    PassFixture f;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) f.Offense().players[p].realSeason.receptions = 0;
    SeedRandom(seed);
    f.game->offense.OffensivePlayCall = "BOMB";
    f.game->offense.PassRoute = "POST";
    ChoosePassTarget(*f.game, f.Env());
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "MEDIUM") << "seed " << seed;
    EXPECT_EQ(f.game->offense.PassRoute, "HITCH");
  }
  // A back who does go deep runs a long hitch instead.
  for (std::uint64_t seed = 1; seed <= 15; ++seed) {
    PassFixture f;
    f.SetYardsPerCatch(20);
    f.Offense().players[FixturePlayer("Marsh")].realSeason.receptions = 0;
    SeedRandom(seed);
    OffensiveCall& o = f.game->offense;
    o.OffensivePlayCall = "BOMB";
    o.PassRoute = "POST";
    for (int s = 2; s <= 4; ++s) o.ExtraBlockerFlags[s] = 1;
    ChoosePassTarget(*f.game, f.Env());
    EXPECT_EQ(o.BallCarrier, FixturePlayer("Dunmore")) << "seed " << seed;
    EXPECT_EQ(o.OffensivePlayCall, "LONG");
    EXPECT_EQ(o.PassRoute, "HITCH");
  }
}

// A call cuts the men whose route depth class lies below its own bar (a
// medium call by the yards to go, a long and a bomb call deeply); the other
// calls cut nobody. At or above the bar, and under a call that cuts nobody,
// the class changes no draw: the target is the one every class of 5 gives.
// Below it, a man cut is drawn less often than uncut, and a man left alone
// uncut more often.
TEST(PassTargetTest, EachCallCutsTheRouteDepthClassesBelowItsBar) {
  struct Case {
    const char* call;
    int toGo;
    int bar;  // 0: the call cuts no class
  };
  const Case cases[] = {{"SCREEN", 10, 0}, {"SHORT", 10, 0}, {"MEDIUM", 9, 2}, {"MEDIUM", 10, 2},
                        {"MEDIUM", 11, 2}, {"LONG", 10, 3},  {"BOMB", 10, 4}};
  const auto choose = [](const Case& c, std::uint64_t seed, int classOfAll, int classOfMarsh) {
    PassFixture f;
    f.SetYardsPerCatch(20);
    f.game->situation.YardsToGo = c.toGo;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) f.Offense().lossFactors.RouteDepthClass[p] = classOfAll;
    f.Offense().lossFactors.RouteDepthClass[FixturePlayer("Marsh")] = classOfMarsh;
    f.game->offense.OffensivePlayCall = c.call;
    f.game->offense.PassRoute = "HITCH";
    SeedRandom(seed);
    ChoosePassTarget(*f.game, f.Env());
    return f.game->offense.BallCarrier;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " and " + std::to_string(c.toGo));
    const int uncut = c.bar == 0 ? 1 : c.bar;
    int marshUncut = 0;
    int marshCut = 0;
    int othersCut = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      const int target = choose(c, seed, 5, 5);
      EXPECT_EQ(choose(c, seed, uncut, uncut), target) << "seed " << seed;
      if (c.bar == 0) continue;
      marshUncut += target == FixturePlayer("Marsh") ? 1 : 0;
      marshCut += choose(c, seed, 5, c.bar - 1) == FixturePlayer("Marsh") ? 1 : 0;
      othersCut += choose(c, seed, c.bar - 1, 5) == FixturePlayer("Marsh") ? 1 : 0;
    }
    if (c.bar == 0) continue;
    EXPECT_LT(marshCut, marshUncut);
    EXPECT_GT(othersCut, marshUncut);
  }
}

// The weights must round to the very bits the library gives, sign of a zero
// included, or a game drifts from its recorded play-by-play.
TEST(WeightRoundingTest, GivesTheLibrarysBitsForEveryKindOfValue) {
  constexpr double kTwo52 = 0x1p52;
  const double cases[] = {0.0,
                          -0.0,
                          0.3,
                          -0.3,
                          0.5,
                          -0.5,
                          1.5,
                          2.5,
                          -2.5,
                          3.4999999999999996,
                          1234.5,
                          1235.5,
                          0.1 * 3,
                          9999999.5,
                          kTwo52 - 0.5,
                          kTwo52 - 1.5,
                          -(kTwo52 - 0.5),
                          kTwo52,
                          kTwo52 + 1,
                          -(kTwo52 + 3),
                          0x1p53 + 2,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (const double x : cases) {
    SCOPED_TRACE(x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calls::RoundWeight(x)), std::bit_cast<std::uint64_t>(std::nearbyint(x)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calls::RoundLikelyPositiveWeight(x)),
              std::bit_cast<std::uint64_t>(std::nearbyint(x)));
  }
  EXPECT_TRUE(std::isnan(calls::RoundWeight(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(calls::RoundLikelyPositiveWeight(std::numeric_limits<double>::quiet_NaN())));
}

// A sweep of the quarter steps a weight's factors give, where any slip at a
// half shows as an odd neighbour.
TEST(WeightRoundingTest, HalvesGoToTheEvenNeighbourAcrossTheWeightsRange) {
  for (int q = -40000; q <= 40000; ++q) {
    const double x = q * 0.25;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(calls::RoundWeight(x)), std::bit_cast<std::uint64_t>(std::nearbyint(x)))
        << x;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(calls::RoundLikelyPositiveWeight(x)),
              std::bit_cast<std::uint64_t>(std::nearbyint(x)))
        << x;
  }
}

}  // namespace
}  // namespace fb
