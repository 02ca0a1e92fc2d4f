#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/PassCoverage.h"
#include "engine/PassCoverageSteps.h"
#include "net/NetGameSetup.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

using test::FixtureSlot;

// Two fixture sides: the offence in formation 1 (backs, wide receivers and a
// tight end in slots 1 to 5), the defence in its 4-3. The plans rank
// receivers by their catching rating alone. The game is in a run of the play
// box's loop, where the pairings are kept.
std::unique_ptr<Game> MakeCoverageGame() {
  auto game = test::MakeFixtureGame();
  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game->Side(s);
    side.defenseLineups[11] = side.defenseLineups[1];
    // Formation 11: Joyce joins at place 7, the places after it move down
    // one and Quinn sits out.
    std::copy(side.defenseLineups[1].begin() + 7, side.defenseLineups[1].begin() + 11,
              side.defenseLineups[11].begin() + 8);
    side.defenseLineups[11][7] = test::FixturePlayer("Joyce");
    side.plan.CoverReceiversBasis = 0;
  }
  game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  game->defense.CoverageKind = "MAN";
  game->flow.LoopRunning = true;
  return game;
}

// A later run of the play box's loop, with the number its start takes: the
// men's ratings and real seasons are written only between runs.
void NextRun(Game& game) { game.platoons.checkMemos = {}; }

int Cover(const Game& game, const char* receiver) { return game.snap.CoverageAssignment[FixtureSlot(receiver)]; }

// The two backs' coin: 0.9 keeps a back out of the linebackers' band.
void Assign(Game& game, const ShowManCoverageLabels& show = {}) {
  const std::vector<double> coins{0.9, 0.9};
  ScopedRandomScript script(coins);
  GameDraws draws;
  AssignPassCoverage(game, draws, show);
}

TEST(PassCoverage, WorkedFourThreeAgainstTwoBacks) {
  auto game = MakeCoverageGame();
  PassCoverage& coverage = game->coverage;
  Assign(*game);

  // Dunmore (catching 5, 12 yards a catch) is a safety's man; Ealing
  // (catching 4) is a linebacker's.
  const auto& classes = coverage.ReceiverCoverClass[1];
  EXPECT_EQ(classes[FixtureSlot("Dunmore")], kCoverClassSafety);
  EXPECT_EQ(classes[FixtureSlot("Ealing")], kCoverClassLinebacker);
  EXPECT_EQ(classes[FixtureSlot("Hale")], kCoverClassCorner);
  EXPECT_EQ(classes[FixtureSlot("Marsh")], kCoverClassSafety);

  struct Pair {
    const char* receiver;
    const char* defender;
    int key;
  };
  for (const Pair& p : {Pair{"Hale", "Moss", 3309}, Pair{"Ives", "Nash", 3307}, Pair{"Marsh", "Pratt", 2206},
                        Pair{"Dunmore", "Quinn", 2105}, Pair{"Ealing", "Hearn", 1104}}) {
    EXPECT_EQ(Cover(*game, p.receiver), FixtureSlot(p.defender)) << p.receiver;
  }
  // Most dangerous first.
  EXPECT_EQ(coverage.CoverageReceiverKeys, (std::array<int, 6>{0, 3309, 3307, 2206, 2105, 1104}));
  EXPECT_EQ(coverage.CoverageReceiverOrder,
            (std::array<int, 6>{0, FixtureSlot("Hale"), FixtureSlot("Ives"), FixtureSlot("Marsh"),
                                FixtureSlot("Dunmore"), FixtureSlot("Ealing")}));
  EXPECT_EQ(coverage.DefaultDeepCount, 0);
  EXPECT_EQ(coverage.BackCoverNeed, 4);
  EXPECT_EQ(coverage.SpareBackCount, 2);
  EXPECT_EQ(coverage.FreeBackCount, 0);
  EXPECT_EQ(coverage.FreeSafetySlot, 0);
}

TEST(PassCoverage, DoubleCoverHelpersAreTheFreeBacksThenTheFreeLinebackers) {
  auto game = MakeCoverageGame();
  Assign(*game);
  const PassCoverage& c = game->coverage;
  // Every back has a man; two of the three linebackers have none.
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 0);
  EXPECT_EQ(c.FreeLinebackers, 2);

  int freeLinebacker = 0;
  for (int slot = 5; slot <= 7; ++slot) {
    const int player = game->Side(2).defenseLineups[1][slot];
    if (player != FixtureSlot("Hearn")) freeLinebacker = player;
  }
  game->defense.BlitzFlags[freeLinebacker] = 1;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeLinebackers, 1) << "a blitzer helps nobody";

  // Nobody assigned: the four backs give the two helpers, the linebackers none.
  game->snap.CoverageAssignment.fill(0);
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 2);
  EXPECT_EQ(c.FreeLinebackers, 0);

  game->defense.CoverageKind = "ZONE";
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks + c.FreeLinebackers, 0) << "a zone doubles nobody";
}

// The cover men are looked up by number: a man numbered past 63 is still
// seen as covering, and not taken for the man 64 below him; a back whose
// receiver is gone is free unless he is the safety held for run support.
TEST(PassCoverage, DoubleCoverHelpersSeeEveryCoverManAndTheSupportingSafety) {
  auto game = MakeCoverageGame();
  Assign(*game);
  const PassCoverage& c = game->coverage;
  auto& lineup = game->Side(2).defenseLineups[1];
  const int receiver = FixtureSlot("Hale");
  const int back = static_cast<int>(std::find(lineup.begin() + 8, lineup.end(), Cover(*game, "Hale")) - lineup.begin());
  ASSERT_LE(back, kFormationSlotCount) << "Hale's cover man is a back";
  const auto inLineup = [&](int man) { return std::find(lineup.begin() + 1, lineup.end(), man) != lineup.end(); };
  int high = 64;
  while (high <= kMaxPlayerSlot && (inLineup(high) || inLineup(high - 64))) ++high;
  ASSERT_LE(high, kMaxPlayerSlot);
  lineup[back] = high;
  game->snap.CoverageAssignment[receiver] = high;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 0) << "man " << high << " covers";
  game->snap.CoverageAssignment[receiver] = high - 64;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 1) << "man " << high - 64 << " is not man " << high;
  for (const int past : {high + 256, high - 256, -1}) {
    game->snap.CoverageAssignment[receiver] = past;
    CountDoubleCoverageDefenders(*game);
    EXPECT_EQ(c.FreeDefensiveBacks, 1) << "cover man " << past << " is nobody's number, not man " << high;
  }

  game->coverage.FreeSafetySlot = back;
  game->defense.RunSupport = 1;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 0) << "the safety in run support helps nobody";
  game->defense.RunSupport = 0;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 1);
  lineup[back] = 0;
  CountDoubleCoverageDefenders(*game);
  EXPECT_EQ(c.FreeDefensiveBacks, 0) << "an empty slot helps nobody";
}

TEST(PassCoverage, EmptyReceiverSlotLeavesEveryoneUncovered) {
  auto game = MakeCoverageGame();
  game->Side(1).offenseLineups[1][5] = 0;
  game->snap.CoverageAssignment[FixtureSlot("Hale")] = 99;
  Assign(*game);
  for (int s = 1; s <= kMaxPlayerSlot; ++s) EXPECT_EQ(game->snap.CoverageAssignment[s], 0);
  // The backs beyond one per wide receiver are counted before the stop.
  EXPECT_EQ(game->coverage.SpareBackCount, 2);
}

TEST(PassCoverage, ZoneForgetsTheDeepCountChange) {
  auto game = MakeCoverageGame();
  game->defense.CoverageKind = "ZONE";
  game->defense.DeepCountAdjust = 1;
  PassCoverage& coverage = game->coverage;
  Assign(*game);
  EXPECT_EQ(game->defense.DeepCountAdjust, 0);
  EXPECT_EQ(coverage.DeepReservedSlots, (std::array<int, 12>{}));

  // In man coverage the same change holds a safety back: the weaker one.
  auto man = MakeCoverageGame();
  man->defense.DeepCountAdjust = 2;
  man->defense.RunSupport = 1;
  PassCoverage& manCoverage = man->coverage;
  Assign(*man);
  EXPECT_EQ(manCoverage.DeepReservedSlots[11], 1);
  EXPECT_EQ(manCoverage.DeepReservedSlots[10], 1);

  // A back rated 100 or more is never held deep.
  auto rated = MakeCoverageGame();
  rated->defense.DeepCountAdjust = 2;
  rated->defense.RunSupport = 1;
  rated->Side(2).players[FixtureSlot("Quinn")].ratings.passDefenseRating = 100;
  Assign(*rated);
  EXPECT_EQ(rated->coverage.DeepReservedSlots[11], 0);
  EXPECT_EQ(rated->coverage.DeepReservedSlots[10], 1);
}

TEST(PassCoverage, BlitzingCornerWithAndWithoutRotation) {
  for (int rotate : {0, 1}) {
    auto game = MakeCoverageGame();
    game->defense.BlitzFlags[FixtureSlot("Moss")] = 1;
    game->defense.BlitzerCount = 1;
    PassCoverage& coverage = game->coverage;
    coverage.RotateCoverageWhenBlitzing[2] = rotate;
    int labelsShown = 0;
    game->situation.CoachControl[2] = 'H';
    Assign(*game, [&](const Game&) { ++labelsShown; });
    if (rotate == 0) {
      EXPECT_EQ(Cover(*game, "Hale"), FixtureSlot("Moss"));
      EXPECT_EQ(labelsShown, 0);
    } else {
      EXPECT_NE(Cover(*game, "Hale"), FixtureSlot("Moss"));
      for (const char* r : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"}) EXPECT_NE(Cover(*game, r), 0) << r;
    }
    EXPECT_EQ(coverage.BlitzingBackCount, 1);
  }
}

TEST(PassCoverage, CornerMatchByLeftRightIgnoresRatings) {
  auto byRate = MakeCoverageGame();
  byRate->Side(2).players[FixtureSlot("Nash")].ratings.passDefenseRating = 10;
  Assign(*byRate);
  EXPECT_EQ(Cover(*byRate, "Hale"), FixtureSlot("Nash"));

  auto byLeftRight = MakeCoverageGame();
  byLeftRight->Side(2).players[FixtureSlot("Nash")].ratings.passDefenseRating = 10;
  byLeftRight->Side(2).plan.CornerMatchOption = 1;
  PassCoverage& matched = byLeftRight->coverage;
  Assign(*byLeftRight);
  EXPECT_EQ(Cover(*byLeftRight, "Hale"), FixtureSlot("Moss"));
  EXPECT_EQ(Cover(*byLeftRight, "Ives"), FixtureSlot("Nash"));

  matched.CornerbacksSwapped[2] = 1;
  Assign(*byLeftRight);
  EXPECT_EQ(Cover(*byLeftRight, "Hale"), FixtureSlot("Nash"));
}

TEST(PassCoverage, FewerThanFourBacksNeverHaveAFreeSafety) {
  auto game = MakeCoverageGame();
  game->defense.DefenseFormation = 11;  // 4-4 stack, three backs
  game->Side(2).plan.FreeSafetySlotByFormation[10] = 11;
  PassCoverage& coverage = game->coverage;
  coverage.FreeSafetySlot = 11;
  Assign(*game);
  EXPECT_EQ(coverage.FreeSafetySlot, 0);
}

// Two safeties held deep, a blitzing linebacker passed over: Ealing is left
// open and the weakest spare back picks him up; since the better back in
// slot 1 then has the weaker cover man, the two backs trade them.
TEST(PassCoverage, OpenReceiverTakesTheWeakestSpareBack) {
  auto game = MakeCoverageGame();
  game->defense.DeepCountAdjust = 2;
  game->defense.RunSupport = 1;
  game->defense.BlitzFlags[FixtureSlot("Hearn")] = 1;
  game->coverage.RotateCoverageWhenBlitzing[2] = 1;
  game->situation.CoachControl[2] = 'H';
  int labelsShown = 0;
  Assign(*game, [&](const Game&) { ++labelsShown; });

  EXPECT_EQ(game->coverage.DeepReservedSlots[10], 1);
  EXPECT_EQ(game->coverage.DeepReservedSlots[11], 1);
  EXPECT_EQ(Cover(*game, "Hale"), FixtureSlot("Moss"));
  EXPECT_EQ(Cover(*game, "Ives"), FixtureSlot("Nash"));
  EXPECT_EQ(Cover(*game, "Dunmore"), FixtureSlot("Quinn"));
  const int ealing = Cover(*game, "Ealing");
  EXPECT_TRUE(ealing == FixtureSlot("Grant") || ealing == FixtureSlot("Ingle")) << ealing;
  EXPECT_EQ(game->coverage.FreeBackCount, 1) << "Pratt alone is left";
  EXPECT_EQ(labelsShown, 1);

  // Without rotation the blitzing linebacker stays on his list: nobody is
  // left open and both deep safeties stay free.
  auto plain = MakeCoverageGame();
  plain->defense.DeepCountAdjust = 2;
  plain->defense.RunSupport = 1;
  plain->defense.BlitzFlags[FixtureSlot("Hearn")] = 1;
  Assign(*plain);
  for (const char* r : {"Dunmore", "Ealing", "Marsh"}) {
    const int cover = Cover(*plain, r);
    EXPECT_TRUE(cover == FixtureSlot("Grant") || cover == FixtureSlot("Ingle") || cover == FixtureSlot("Hearn")) << r;
  }
  EXPECT_EQ(plain->coverage.FreeBackCount, 2);
}

// The fewer-deep change raises a back to the safeties' band after the free
// safety was settled; the cover need it adds still takes the free safety
// away before the defenders are listed.
TEST(PassCoverage, RaisedReceiverCanCostTheFreeSafety) {
  auto game = MakeCoverageGame();
  auto& classes = game->coverage.ReceiverCoverClass[1];
  for (const char* name : {"Dunmore", "Ealing", "Marsh"}) classes[FixtureSlot(name)] = kCoverClassLinebacker;
  game->defense.BlitzFlags[FixtureSlot("Moss")] = 1;
  game->coverage.FreeSafetySlot = 10;  // kept from the call before
  game->defense.DeepCountAdjust = -1;
  GameDraws draws;
  AssignPassCoverage(*game, draws);  // every class preset: no draw
  EXPECT_EQ(game->coverage.BackCoverNeed, 3);
  EXPECT_EQ(game->coverage.FreeSafetySlot, 0);
  // The raised receiver is the best catcher of the three, Marsh, now a
  // safety's man.
  EXPECT_EQ(Cover(*game, "Marsh"), FixtureSlot("Pratt"));
}

// Everything a call writes, and the five receivers' classes.
std::vector<int> CoverageOutcome(const Game& game) {
  const PassCoverage& c = game.coverage;
  std::vector<int> out(game.snap.CoverageAssignment.begin(), game.snap.CoverageAssignment.end());
  out.insert(out.end(), c.CoverageReceiverOrder.begin(), c.CoverageReceiverOrder.end());
  out.insert(out.end(), c.CoverageReceiverKeys.begin(), c.CoverageReceiverKeys.end());
  out.insert(out.end(), c.DeepReservedSlots.begin(), c.DeepReservedSlots.end());
  out.insert(out.end(), {c.FreeSafetySlot, c.BlitzingBackCount, c.DefaultDeepCount, c.SpareBackCount,
                         c.FreeBackCount, c.BackCoverNeed, game.defense.DeepCountAdjust});
  for (int side = 1; side <= 2; ++side)
    for (const char* r : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
      out.push_back(c.ReceiverCoverClass[side][FixtureSlot(r)]);
  return out;
}

// A coverage game set by `before` is paired twice (the second call keeps the
// free safety the first settled on), changed by `change` and paired again:
// it must pair the men as a copy that remembers nothing, and the change must
// move the pairing, so that a stale one would show.
void ExpectPairedAsAfreshAfter(const char* what, const std::function<void(Game&)>& before,
                               const std::function<void(Game&)>& change) {
  auto game = MakeCoverageGame();
  for (int s = 1; s <= 2; ++s) game->Side(s).plan.CoverReceiversBasis = 2;  // yards and catches count too
  before(*game);
  Assign(*game);
  Assign(*game);
  const std::vector<int> earlier = CoverageOutcome(*game);
  change(*game);
  Game fresh = *game;
  fresh.coverage.Memos = {};
  Assign(*game);
  Assign(fresh);
  EXPECT_EQ(CoverageOutcome(*game), CoverageOutcome(fresh)) << what;
  EXPECT_NE(CoverageOutcome(fresh), earlier) << what << " leaves the pairing as it was";
}

// A second call gives back the pairing the first worked out only while
// nothing it reads has changed. Each case changes one thing the pairing
// reads, between two calls, and the second call must agree with a copy of the
// game that works it out afresh; each change moves the pairing, so a stale
// one would show. The men's ratings and real seasons move only between two
// runs of the play box's loop, and the second call is in the next run.
TEST(PassCoverage, SecondCallFollowsEveryChangeBetweenCalls) {
  struct Case {
    const char* what;
    void (*before)(Game&);  // set before the first call
    void (*change)(Game&);  // made between the two
  };
  const auto none = [](Game&) {};
  const Case cases[] = {
      {"a defender in the lineup", none, [](Game& g) { g.Side(2).defenseLineups[1][8] = test::FixturePlayer("Odom"); }},
      // The key leaves the front line's men out: the first place past it counts.
      {"the first linebacker in the lineup", none,
       [](Game& g) { g.Side(2).defenseLineups[1][5] = test::FixturePlayer("Odom"); }},
      {"a receiver in the lineup",
       [](Game& g) { g.coverage.ReceiverCoverClass[1][FixtureSlot("Jarvis")] = kCoverClassCorner; },
       [](Game& g) { g.Side(1).offenseLineups[1][3] = test::FixturePlayer("Jarvis"); }},
      {"a back's blitz", none, [](Game& g) { g.defense.BlitzFlags[FixtureSlot("Moss")] = 1; }},
      // A called lineup never has a slot empty (the coverage reads every
      // slot's man), but man 0's flag is still no slot's blitz.
      {"a back's blitz, with man 0's flag set",
       [](Game& g) {
         // Element 0 lies outside the one-based slots: only the whole table reaches it.
         g.defense.BlitzFlags.data()[0] = 1;
       },
       [](Game& g) { g.defense.BlitzFlags[FixtureSlot("Moss")] = 1; }},
      {"a corner's pass defence", none,
       [](Game& g) {
         g.Side(2).players[FixtureSlot("Nash")].ratings.passDefenseRating = 10;
         NextRun(g);
       }},
      {"a linebacker's pass rush", none,
       [](Game& g) {
         g.Side(2).players[FixtureSlot("Hearn")].ratings.passRushRating = 250;
         NextRun(g);
       }},
      {"a receiver's catching", none,
       [](Game& g) {
         g.Side(1).players[FixtureSlot("Ealing")].ratings.receivingRating = 13;
         NextRun(g);
       }},
      {"a receiver's yards", none,
       [](Game& g) {
         g.Side(1).players[FixtureSlot("Hale")].realSeason.receivingYards += 300;
         NextRun(g);
       }},
      {"a receiver's catches", none,
       [](Game& g) {
         g.Side(1).players[FixtureSlot("Hale")].realSeason.receptions += 30;
         NextRun(g);
       }},
      // The receivers' first and last places, each man taking the class of
      // the one he replaces, and the last one's class.
      {"the first receiver in the lineup",
       [](Game& g) {
         g.coverage.ReceiverCoverClass[1][FixtureSlot("Jarvis")] = kCoverClassCorner;
         g.coverage.ReceiverCoverClass[1][g.Side(1).offenseLineups[1][1]] = kCoverClassCorner;
       },
       [](Game& g) { g.Side(1).offenseLineups[1][1] = test::FixturePlayer("Jarvis"); }},
      {"the last receiver in the lineup",
       [](Game& g) {
         g.coverage.ReceiverCoverClass[1][FixtureSlot("Jarvis")] = kCoverClassCorner;
         g.coverage.ReceiverCoverClass[1][g.Side(1).offenseLineups[1][5]] = kCoverClassCorner;
       },
       [](Game& g) { g.Side(1).offenseLineups[1][5] = test::FixturePlayer("Jarvis"); }},
      {"a receiver's class", none,
       [](Game& g) { g.coverage.ReceiverCoverClass[1][FixtureSlot("Hale")] = kCoverClassLinebacker; }},
      {"the last receiver's class", none,
       [](Game& g) { g.coverage.ReceiverCoverClass[1][g.Side(1).offenseLineups[1][5]] = kCoverClassLinebacker; }},
      {"the plan's ranking", none, [](Game& g) { g.Side(2).plan.CoverReceiversBasis = 0; }},
      {"the plan's corner match", none, [](Game& g) { g.Side(2).plan.CornerMatchOption = 1; }},
      {"the plan's tight-end minimums", none,
       [](Game& g) {
         TeamGamePlan& plan = g.Side(2).plan;
         plan.CoverTightEndMarker = TeamGamePlan::kCoverTightEndMarker;
         plan.CoverTightEndRatingMinimum = 0;
         plan.CoverTightEndAvgMinimum = 0;
       }},
      {"the plan's free safety", [](Game& g) { g.defense.DeepCountAdjust = 1; },
       [](Game& g) { g.Side(2).plan.FreeSafetySlotByFormation[0] = 11; }},
      {"the free safety kept from before", [](Game& g) { g.defense.DeepCountAdjust = 1; },
       [](Game& g) { g.coverage.FreeSafetySlot = 10; }},
      {"the free safety kept from before, a back blitzing",
       [](Game& g) {
         g.defense.DeepCountAdjust = 1;
         g.Side(2).plan.FreeSafetySlotByFormation[0] = 11;
         g.defense.BlitzFlags[FixtureSlot("Moss")] = 1;
       },
       [](Game& g) { g.coverage.FreeSafetySlot = 10; }},
      {"the deep count change", none, [](Game& g) { g.defense.DeepCountAdjust = 2; }},
      {"zone coverage", [](Game& g) { g.defense.DeepCountAdjust = 1; }, [](Game& g) { g.defense.CoverageKind = "ZONE"; }},
      {"run support", [](Game& g) { g.defense.DeepCountAdjust = 2; }, [](Game& g) { g.defense.RunSupport = 1; }},
      {"rotation", [](Game& g) { g.defense.BlitzFlags[FixtureSlot("Moss")] = 1; },
       [](Game& g) { g.coverage.RotateCoverageWhenBlitzing[2] = 1; }},
      {"swapped corners", none, [](Game& g) { g.coverage.CornerbacksSwapped[2] = 1; }},
      {"the spy", none, [](Game& g) { g.defense.QBSpy[2] = FixtureSlot("Hearn"); }},
      {"the split tight end", [](Game& g) { g.offense.TeWideFlags[1] = 1; },
       [](Game& g) { g.offense.TeWidePlayers[1] = FixtureSlot("Marsh"); }},
      {"the split back's flag", [](Game& g) { g.offense.RbWidePlayers[2] = FixtureSlot("Dunmore"); },
       [](Game& g) { g.offense.RbWideFlags[2] = 1; }},
      {"the defensive formation", none, [](Game& g) { g.defense.DefenseFormation = 11; }},
      {"the plan's flex defence", none, [](Game& g) { g.Side(2).plan.FlexDefenseFormation[1] = 11; }},
      {"the offensive formation",
       [](Game& g) {
         FormationLineup& lineup = g.Side(1).offenseLineups[2];
         lineup = g.Side(1).offenseLineups[1];
         lineup[4] = test::FixturePlayer("Jarvis");
         g.coverage.ReceiverCoverClass[1][FixtureSlot("Jarvis")] = kCoverClassCorner;
       },
       [](Game& g) { g.offense.OffenseFormation = 2; }},
      {"the sides",
       [](Game& g) {
         for (const char* r : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
           g.coverage.ReceiverCoverClass[2][FixtureSlot(r)] = kCoverClassLinebacker;
       },
       [](Game& g) { std::swap(g.situation.OffenseSide, g.situation.DefenseSide); }},
  };
  for (const Case& c : cases) ExpectPairedAsAfreshAfter(c.what, c.before, c.change);
}

// A pairing is kept for one run of the play box's loop in one game. The
// network client's set-up writes both sides' men whole, ratings and real
// seasons too, while the client's loop waits, and the next snap is in a new
// run; a game copied over the one read is a run of its own; outside the loop
// nothing is kept. Each must pair the men as a game that remembers nothing.
TEST(PassCoverage, PairingsKeptInOneRunServeNoOther) {
  const auto rerated = [](Game& g) {
    g.Side(2).players[FixtureSlot("Nash")].ratings.passDefenseRating = 10;
    g.Side(1).players[FixtureSlot("Ealing")].ratings.receivingRating = 13;
    g.Side(1).players[FixtureSlot("Hale")].realSeason.receivingYards += 300;
  };
  struct Case {
    const char* what;
    std::function<void(Game&)> change;
  };
  const Case cases[] = {
      {"the network client's set-up",
       [&](Game& g) {
         Game host = g;
         rerated(host);
         const std::string message = BuildGameComing(host, 2, 1, false);
         g.flow.LoopRunning = false;
         ASSERT_TRUE(ApplyGameComing(message, g).has_value());
         g.flow.LoopRunning = true;
         NextRun(g);
       }},
      {"a game copied over",
       [&](Game& g) {
         Game other = g;
         rerated(other);
         g = other;
       }},
      {"outside the loop",
       [&](Game& g) {
         g.flow.LoopRunning = false;
         Assign(g);
         rerated(g);
       }},
  };
  for (const Case& c : cases) ExpectPairedAsAfreshAfter(c.what, [](Game&) {}, c.change);
}

// The memo keeps several pairings: a call that comes back to an earlier
// lineup, blitz or corner swap, after more changes than it keeps, must still
// agree with a pairing worked out afresh.
TEST(PassCoverage, CallsComingBackToEarlierSnapsAgreeWithAFreshPairing) {
  auto game = MakeCoverageGame();
  struct Snap {
    int formation;
    int mossBlitzes;
    int cornersSwapped;
    int deepChange;
  };
  // More snaps than the memo keeps, so that pairings are also dropped.
  std::vector<Snap> snaps;
  for (int formation : {1, 11})
    for (int blitz : {0, 1})
      for (int swapped : {0, 1})
        for (int deep : {0, 1}) snaps.push_back({formation, blitz, swapped, deep});
  ASSERT_GT(snaps.size(), kPassCoverageMemosPerSide);
  std::vector<Snap> order = snaps;
  order.insert(order.end(), snaps.begin(), snaps.end());
  order.insert(order.end(), snaps.rbegin(), snaps.rend());
  for (const Snap& s : {snaps[0], snaps[13], snaps[0], snaps[13], snaps[6]}) order.push_back(s);
  std::vector<std::vector<int>> seen;
  for (const Snap& s : order) {
    game->defense.DefenseFormation = s.formation;
    game->defense.BlitzFlags[FixtureSlot("Moss")] = s.mossBlitzes;
    game->coverage.CornerbacksSwapped[2] = s.cornersSwapped;
    game->defense.DeepCountAdjust = s.deepChange;
    Game fresh = *game;
    fresh.coverage.Memos = {};
    Assign(*game);
    Assign(fresh);
    const std::vector<int> outcome = CoverageOutcome(*game);
    EXPECT_EQ(outcome, CoverageOutcome(fresh))
        << s.formation << " " << s.mossBlitzes << " " << s.cornersSwapped << " " << s.deepChange;
    if (std::find(seen.begin(), seen.end(), outcome) == seen.end()) seen.push_back(outcome);
  }
  EXPECT_EQ(seen.size(), snaps.size()) << "every snap pairs differently, so a pairing given back to another shows";
}

// The doubling pairs and counts its helpers in one call, and a pairing given
// back brings its count with it. A zone counts nobody on the same key as the
// man coverage whose deep count change is 0, and a spare linebacker's blitz
// moves the count: each snap must agree with a fresh pairing and count.
TEST(PassCoverage, PairingAndCountTogetherAgreeWithAFreshCount) {
  auto game = MakeCoverageGame();
  // A linebacker who covers nobody: his blitz takes a helper away.
  int spare = 0;
  for (int slot = 5; slot <= 7 && spare == 0; ++slot) {
    const int player = game->Side(2).defenseLineups[1][slot];
    if (player != FixtureSlot("Hearn")) spare = player;
  }
  struct Snap {
    const char* kind;
    int spareBlitzes;
    int runSupport;
  };
  const Snap snaps[] = {{"MAN", 0, 0}, {"ZONE", 0, 0}, {"MAN", 0, 0}, {"MAN", 1, 0}, {"ZONE", 1, 0},
                        {"MAN", 1, 0}, {"MAN", 0, 1}, {"MAN", 0, 0}, {"ZONE", 0, 0}, {"MAN", 1, 0}};
  std::vector<std::pair<int, int>> counts;
  for (const Snap& s : snaps) {
    game->defense.CoverageKind = s.kind;
    game->defense.BlitzFlags[spare] = s.spareBlitzes;
    game->defense.RunSupport = s.runSupport;
    Game fresh = *game;
    fresh.coverage.Memos = {};
    Assign(fresh);
    CountDoubleCoverageDefenders(fresh);
    {
      const std::vector<double> coins{0.9, 0.9};
      ScopedRandomScript script(coins);
      GameDraws draws;
      AssignPassCoverageAndCountDoubles(*game, draws);
    }
    const std::string what = std::string(s.kind) + " " + std::to_string(s.spareBlitzes) + " " + std::to_string(s.runSupport);
    EXPECT_EQ(CoverageOutcome(*game), CoverageOutcome(fresh)) << what;
    const std::pair<int, int> count{game->coverage.FreeDefensiveBacks, game->coverage.FreeLinebackers};
    EXPECT_EQ(count, std::make_pair(fresh.coverage.FreeDefensiveBacks, fresh.coverage.FreeLinebackers)) << what;
    if (std::find(counts.begin(), counts.end(), count) == counts.end()) counts.push_back(count);
  }
  EXPECT_GE(counts.size(), 3U) << "the snaps count differently, so a count given back to another shows";
}

// A receiver left to classify is worked out again, with his coin; a call
// that may show the labels shows them on every call. A class is kept as set
// only from 1 to 3: any other, beside them or with bits past theirs, is left
// to classify, however often the same call comes back.
TEST(PassCoverage, SecondCallStillDrawsAndShows) {
  auto game = MakeCoverageGame();
  Assign(*game);
  ResetReceiverCoverClasses(game->coverage);
  test::CountedDraws draws({0.1, 0.1});
  AssignPassCoverage(*game, draws);
  EXPECT_EQ(draws.Taken(), 2U) << "the two backs' coins";
  EXPECT_EQ(game->coverage.ReceiverCoverClass[1][FixtureSlot("Dunmore")], kCoverClassLinebacker);

  for (const int unset : {0, 4, 5, 7, -4}) {
    for (int call = 1; call <= 2; ++call) {
      for (const char* r : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
        game->coverage.ReceiverCoverClass[1][FixtureSlot(r)] = unset;
      test::CountedDraws again({0.1, 0.1});
      AssignPassCoverage(*game, again);
      EXPECT_EQ(again.Taken(), 2U) << "class " << unset << ", call " << call;
    }
  }

  game->defense.DeepCountAdjust = 2;
  game->defense.RunSupport = 1;
  game->defense.BlitzFlags[FixtureSlot("Hearn")] = 1;
  game->coverage.RotateCoverageWhenBlitzing[2] = 1;
  game->situation.CoachControl[2] = 'H';
  int labelsShown = 0;
  for (int call = 1; call <= 2; ++call) Assign(*game, [&](const Game&) { ++labelsShown; });
  EXPECT_EQ(labelsShown, 2);
}

TEST(PassCoverage, RepairsAMissingFormation) {
  struct Case {
    int offenseFormation;
    int flexForFormationOne;  // 12 has three backs
    int wishbone;
    int alignment;
  };
  for (const Case c : {Case{0, 0, 0, 3}, Case{-4, 12, 1, 8}, Case{0, 12, 0, 0}, Case{99, 0, 0, 3}}) {
    auto game = MakeCoverageGame();
    game->Side(1).plan.DefaultTwoBackSet = 3;
    game->Side(1).plan.FlexOffenseFormation[1] = static_cast<std::uint8_t>(c.flexForFormationOne);
    game->Side(1).plan.AlwaysUseWishbone = static_cast<std::uint8_t>(c.wishbone);
    game->Side(2).plan.BaseDefenseFormation = 11;
    game->offense.OffenseFormation = c.offenseFormation;
    game->offense.OffenseAlignment = 5;
    game->defense.DefenseFormation = 17;
    Assign(*game);
    EXPECT_EQ(game->offense.OffenseFormation, 1) << c.offenseFormation;
    EXPECT_EQ(game->offense.OffenseAlignment, c.alignment) << c.offenseFormation << " " << c.flexForFormationOne;
    EXPECT_EQ(game->defense.DefenseFormation, 11);
  }
}

// A screen that shows the coverage before the snap draws from its own
// source: the game's sequence is the same with or without it.
TEST(PassCoverage, DrawsOnlyFromTheSourceItIsGiven) {
  auto game = MakeCoverageGame();
  SeedRandom(7);
  const double untouched = RandomReal();
  SeedRandom(7);
  LocalDraws preview;
  AssignPassCoverage(*game, preview);
  EXPECT_EQ(RandomReal(), untouched);
}

// The eleven men are judged together, a byte apiece: a man just past the
// roster, or well past it, in any of the eleven places makes the lineup no
// roster's, while element 0 (no place) and a full roster's last man do not.
TEST(PassCoverage, LineupWithinRosterJudgesEveryPlaceAlike) {
  FormationLineup lineup{};
  EXPECT_TRUE(LineupWithinRoster(lineup));
  lineup.fill(kMaxPlayerSlot);
  lineup.elements[0] = 255;
  EXPECT_TRUE(LineupWithinRoster(lineup));
  for (const int past : {kMaxPlayerSlot + 1, 127, 128, 203, 204, 255}) {
    for (int place = 1; place <= kFormationSlotCount; ++place) {
      FormationLineup one = lineup;
      one[place] = static_cast<std::uint8_t>(past);
      EXPECT_FALSE(LineupWithinRoster(one)) << "man " << past << " at place " << place;
    }
  }
}

TEST(PassCoverage, NothingWithoutBothSides) {
  auto game = MakeCoverageGame();
  game->situation.DefenseSide = 0;
  game->snap.CoverageAssignment[4] = 7;
  GameDraws draws;
  AssignPassCoverage(*game, draws);
  EXPECT_EQ(game->snap.CoverageAssignment[4], 7);
}

}  // namespace
}  // namespace fb
