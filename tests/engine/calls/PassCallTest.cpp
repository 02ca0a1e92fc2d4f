#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/calls/PassCall.h"
#include "engine/calls/PassFixture.h"
#include "engine/calls/PassTarget.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/GamePlanRecord.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

using test::PassFixture;
using test::SteadyDraws;

void SetPassWeight(PassFixture& f, int kind, int weight) {
  const SnapSituation& s = f.game->flow.CoachSituation;
  f.Offense().plan.PassPreference[static_cast<std::size_t>(DownBandChoiceIndex(s.DownBand, s.ToGoBand, kind))] =
      static_cast<std::uint8_t>(weight);
}

// At the opponent's 8 the screen's share is emptied before it can be drawn,
// and every deep kind is thrown as a medium pass; with nothing to draw the
// word of the run-or-pass step stands.
TEST(PassCallTest, AtTheEightNoScreenAndNothingDeep) {
  struct Case {
    int kind;  // 0: no weights at all
    const char* expected;
  };
  for (const Case c : {Case{0, "SWEEP"}, Case{1, "SWEEP"}, Case{2, "SHORT"}, Case{3, "MEDIUM"}, Case{4, "MEDIUM"},
                       Case{5, "MEDIUM"}, Case{6, "MEDIUM"}}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      PassFixture f;
      f.game->situation.BallSpot = 8;
      if (c.kind != 0) SetPassWeight(f, c.kind, 60);
      f.game->offense.OffensivePlayCall = "SWEEP";
      SeedRandom(seed);
      clock_draws::OneByOne run(f.Env().draws);
      ChoosePassDepth(*f.game, f.call, run);
      EXPECT_EQ(f.game->offense.OffensivePlayCall, c.expected) << "kind " << c.kind << " seed " << seed;
    }
  }
}

// Every draw rolls 1: play action is called on first and one, unless the
// pistol's coin, a flea flicker or the backs' absence takes it away.
TEST(PassCallTest, PlayActionNeedsABackToFakeTo) {
  struct Case {
    int formation;
    int firstBackWide;
    int secondBackWide;
    int pistol;
    const char* call;
    bool expected;
  };
  for (const Case c :
       {Case{1, 0, 0, 0, "MEDIUM", true}, Case{1, 1, 0, 0, "MEDIUM", true}, Case{1, 1, 1, 0, "MEDIUM", false},
        Case{4, 1, 0, 0, "MEDIUM", false}, Case{8, 0, 0, 0, "MEDIUM", false}, Case{1, 0, 0, 1, "MEDIUM", false},
        Case{1, 0, 0, 0, "FLEAFLKR", false}}) {
    PassFixture f;
    f.game->situation.YardsToGo = 1;
    f.Offense().plan.PlayActionLevel[static_cast<std::size_t>(DownBandIndex(1, 3))] = 10;
    OffensiveCall& o = f.game->offense;
    o.OffenseFormation = c.formation;
    o.RbWideFlags[1] = c.firstBackWide;
    o.RbWideFlags[2] = c.secondBackWide;
    o.PistolOption = c.pistol;
    o.OffensivePlayCall = c.call;
    SteadyDraws draws(0.0);
    clock_draws::OneByOne run(f.Env().draws);
    ChoosePlayAction(*f.game, f.call, run);
    EXPECT_EQ(o.PlayActionOption, c.expected) << "formation " << c.formation << " " << c.call;
  }
}

// Full house: three backs in slots 1 to 3, a receiver in 4.
TEST(PassCallTest, ExtraBlockersAreBacksOrTightEndsAndAtMostThree) {
  std::set<int> everMarked;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    PassFixture f;
    f.game->offense.OffenseFormation = 12;
    f.game->situation.Down = 3;
    f.Offense().plan.ExtraPassBlockersLevel[static_cast<std::size_t>(DownBandIndex(1, 3))] = 9;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) f.Offense().players[p].profile.passBlockChoice = 3;
    SeedRandom(seed);
    clock_draws::OneByOne run(f.Env().draws);
    MarkExtraPassBlockers(*f.game, f.call, run);
    const OffensiveCall& o = f.game->offense;
    int marked = 0;
    for (int s = 1; s <= 4; ++s) {
      if (o.ExtraBlockerFlags[s] == 0) continue;
      ++marked;
      everMarked.insert(s);
      EXPECT_EQ(o.ExtraBlockerPlayers[s], f.At(s));
    }
    EXPECT_LE(marked, 3) << "seed " << seed;
  }
  EXPECT_EQ(everMarked, (std::set<int>{1, 2, 3}));
}

TEST(PassCallTest, DeepCallsNearTheGoalAndTheLastThrowsOfAGame) {
  struct Case {
    const char* depth;
    int ballSpot;
    int quarter;
    int secondsLeft;
    int margin;
    const char* call;
    std::set<std::string> routes;
  };
  const Case cases[] = {
      {"BOMB", 40, 1, 900, 0, "BOMB", {"POST", "FLY"}},
      {"BOMB", 20, 1, 900, 0, "LONG", {"HITCH"}},
      {"BOMB", 10, 1, 900, 0, "MEDIUM", {"HITCH"}},
      {"SCREEN", 70, 1, 900, 0, "SCREEN", {""}},
      // Trailing by a touchdown with 20 seconds to go: the bomb.
      {"SHORT", 50, 4, 20, -7, "BOMB", {"POST", "FLY"}},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      PassFixture f;
      GameSituation& s = f.game->situation;
      s.BallSpot = c.ballSpot;
      s.Quarter = c.quarter;
      s.ClockSeconds = c.secondsLeft;
      s.TimeoutsLeft[1] = 1;
      SnapSituation& coach = f.game->flow.CoachSituation;
      coach.ScoreMargin = c.margin;
      coach.SecondsLeftInGame = c.quarter == 4 ? c.secondsLeft : kClockNotRunningDown;
      f.call.RemainingTime = c.secondsLeft;
      f.game->offense.OffensivePlayCall = c.depth;
      f.game->offense.PassRoute = "SLANT";
      SeedRandom(seed);
      clock_draws::OneByOne run(f.Env().draws);
      ChoosePassRoute(*f.game, f.call, run);
      SCOPED_TRACE(std::string(c.depth) + " at " + std::to_string(c.ballSpot) + " seed " + std::to_string(seed));
      EXPECT_EQ(f.game->offense.OffensivePlayCall, c.call);
      EXPECT_TRUE(c.routes.contains(f.game->offense.PassRoute)) << f.game->offense.PassRoute;
    }
  }
}

// The whole pass on two teams of the demo league: whatever the draws, a
// pass word, and a target among the receivers of the formation called.
TEST(PassCallTest, APassOnRealTeamsEndsWithATargetAmongTheReceivers) {
  test::PreparedLeague league;
  const std::set<std::string> words{"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB", "FLEAFLKR", "REVERSEFLEAFLKR"};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.LoadFirstSnap(*game));
    const int formation = 1 + static_cast<int>(seed % kOffenseFormationCount);
    game->offense.OffenseFormation = formation;
    game->offense.OffensivePlayCall = "MEDIUM";
    game->flow.CoachSituation.DownBand = 1 + static_cast<int>(seed % 4);
    game->flow.CoachSituation.ToGoBand = 1 + static_cast<int>(seed % 7);
    OffenseCallValues call;
    call.RemainingTime = 900;
    SeedRandom(seed);
    CallPass(*game, league.Env(), call);
    const OffensiveCall& o = game->offense;
    SCOPED_TRACE("formation " + std::to_string(formation) + " seed " + std::to_string(seed));
    EXPECT_TRUE(words.contains(o.OffensivePlayCall)) << o.OffensivePlayCall;
    const int slot = game->matchups.CarrierSlot;
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 5);
    EXPECT_EQ(game->Side(1).offenseLineups[formation][slot], o.BallCarrier);
    EXPECT_NE(o.BallCarrier, 0);
  }
}

// The clock's cuts of the depth table hold only in the second and fourth
// quarters, the field's near the goal: elsewhere their draws pass unread.
// The depth's draws keep their count in every quarter, on every part of the
// field, whatever is drawn.
TEST(PassCallTest, DepthTableCutsKeepTheDrawCount) {
  struct Case {
    int quarter;
    int ballSpot;
    double level;
    std::size_t taken;
    const char* expected;
  };
  for (const Case c : {Case{1, 70, 0.01, 43, "SCREEN"}, Case{1, 70, 0.6, 44, "LONG"}, Case{1, 15, 0.01, 43, "SCREEN"},
                       Case{1, 15, 0.6, 44, "MEDIUM"}, Case{2, 45, 0.01, 43, "SCREEN"}, Case{2, 45, 0.6, 41, "BOMB"},
                       Case{4, 60, 0.01, 43, "SCREEN"}, Case{4, 60, 0.6, 41, "BOMB"}, Case{3, 12, 0.3, 41, "MEDIUM"}}) {
    PassFixture f;
    f.game->situation.Quarter = c.quarter;
    f.game->situation.BallSpot = c.ballSpot;
    f.game->situation.ClockSeconds = 40;
    f.call.RemainingTime = 40;
    f.game->flow.CoachSituation.SecondsLeftInGame = c.quarter == 4 ? 40 : 901;
    f.game->flow.CoachSituation.SecondsLeftInHalf = c.quarter == 2 ? 40 : 901;
    f.game->flow.CoachSituation.ScoreMargin = -10;
    f.game->situation.Score = {0, 0, 10, 0, 0};
    for (int kind = 1; kind <= 6; ++kind) SetPassWeight(f, kind, 20);
    f.game->offense.OffensivePlayCall = "SWEEP";
    test::CountedDraws draws({}, c.level);
    clock_draws::OneByOne run(draws);
    ChoosePassDepth(*f.game, f.call, run);
    EXPECT_EQ(draws.Taken(), c.taken) << c.quarter << " " << c.ballSpot << " " << c.level;
    EXPECT_EQ(f.game->offense.OffensivePlayCall, c.expected) << c.quarter << " " << c.ballSpot << " " << c.level;
  }
}

// The sideline rules hold only for a team behind, late in a half or
// protecting a late lead, the end-of-half throw only in the second quarter:
// elsewhere their draws pass unread. The route's draws keep their count
// whatever the score, the clock and the draws.
TEST(PassCallTest, SidelineRoutesKeepTheDrawCount) {
  struct Case {
    int quarter;
    int margin;
    int secondsLeftInHalf;
    double level;
    std::size_t taken;
    const char* route;
  };
  for (const Case c : {Case{1, 0, 901, 0.01, 27, "OUT"}, Case{1, 3, 901, 0.6, 23, "HITCH"},
                       Case{3, -3, 901, 0.01, 27, "OUT"}, Case{2, 0, 100, 0.01, 27, "OUT"},
                       Case{2, 7, 100, 0.6, 23, "HITCH"}, Case{4, 3, 901, 0.01, 28, "HITCH"},
                       Case{4, 3, 901, 0.6, 23, "HITCH"}, Case{4, 0, 901, 0.3, 23, "SLANT"}}) {
    PassFixture f;
    f.game->situation.Quarter = c.quarter;
    f.game->situation.BallSpot = 45;
    f.game->situation.ClockSeconds = 100;
    f.call.RemainingTime = 100;
    f.game->flow.CoachSituation.ScoreMargin = c.margin;
    f.game->flow.CoachSituation.SecondsLeftInHalf = c.secondsLeftInHalf;
    f.game->flow.CoachSituation.SecondsLeftInGame = c.quarter == 4 ? 100 : 901;
    f.game->offense.OffensivePlayCall = "SHORT";
    test::CountedDraws draws({}, c.level);
    clock_draws::OneByOne run(draws);
    ChoosePassRoute(*f.game, f.call, run);
    EXPECT_EQ(draws.Taken(), c.taken) << c.quarter << " " << c.margin << " " << c.level;
    EXPECT_EQ(f.game->offense.PassRoute, c.route) << c.quarter << " " << c.margin << " " << c.level;
  }
}

// The call reads its steps and the target's first choice as one run of
// draws where they lie in the batch; a target drawn again takes its draws
// after that run, and the play action and the extra blockers theirs after
// the redraws. With the quarterback in both open slots of a direct snap to
// the back (the others kept in to block), a choice that finds him draws
// again; one with no weight to draw from falls back on a slot at random.
// Either way the call read in place comes to what its steps come
// to one by one in their order, with as many draws.
TEST(PassCallTest, TheCallInPlaceKeepsItsStepsInTheirOrderAlsoWhenTheTargetIsDrawnAgain) {
  // The most draws a call took with no quarterback among the receivers, and
  // the calls that took some forty draws more: each choice drawn again
  // takes the draws of every slot's weight once more.
  std::size_t mostFirstChoice = 0;
  int drawnAgain = 0;
  for (const bool redrawn : {false, true}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(redrawn ? "drawn again" : "first choice") + " seed " + std::to_string(seed));
      auto setUp = [&](PassFixture& f) {
        for (int kind = 1; kind <= 6; ++kind) SetPassWeight(f, kind, 20);
        if (!redrawn) return;
        const int quarterback = f.At(6);
        f.Offense().offenseLineups[1][3] = static_cast<std::uint8_t>(quarterback);
        f.Offense().offenseLineups[1][5] = static_cast<std::uint8_t>(quarterback);
        f.game->offense.OffenseAlignment = 5;
        f.game->offense.ExtraBlockerFlags[2] = 1;
        f.game->offense.ExtraBlockerFlags[4] = 1;
      };
      SeedRandom(seed);
      std::vector<double> reals(8000);
      for (double& r : reals) r = RandomReal();
      PassFixture steps;
      setUp(steps);
      std::size_t taken = 0;
      {
        ScopedRandomScript script(reals);
        clock_draws::OneByOne run(steps.Env().draws);
        ChoosePassDepth(*steps.game, steps.call, run);
        ChoosePassRoute(*steps.game, steps.call, run);
        ChoosePassTarget(*steps.game, steps.Env());
        ChoosePlayAction(*steps.game, steps.call, run);
        MarkExtraPassBlockers(*steps.game, steps.call, run);
        taken = reals.size() - script.Remaining();
      }
      PassFixture inPlace;
      setUp(inPlace);
      SeedRandom(seed);
      CallPass(*inPlace.game, inPlace.Env(), inPlace.call);
      const OffensiveCall& a = steps.game->offense;
      const OffensiveCall& b = inPlace.game->offense;
      EXPECT_EQ(b.OffensivePlayCall, a.OffensivePlayCall);
      EXPECT_EQ(b.PassRoute, a.PassRoute);
      EXPECT_EQ(b.BallCarrier, a.BallCarrier);
      EXPECT_EQ(inPlace.game->matchups.CarrierSlot, steps.game->matchups.CarrierSlot);
      EXPECT_EQ(inPlace.game->narration.cast.CarrierPositionWord, steps.game->narration.cast.CarrierPositionWord);
      EXPECT_EQ(b.PlayActionOption, a.PlayActionOption);
      EXPECT_EQ(b.ExtraBlockerFlags, a.ExtraBlockerFlags);
      EXPECT_EQ(b.ExtraBlockerPlayers, a.ExtraBlockerPlayers);
      ASSERT_LT(taken, reals.size());
      EXPECT_EQ(RandomReal(), reals[taken]) << "both took " << taken << " draws";
      if (!redrawn) mostFirstChoice = std::max(mostFirstChoice, taken);
      drawnAgain += redrawn && taken > mostFirstChoice + 40 ? 1 : 0;
    }
  }
  EXPECT_GT(drawnAgain, 0) << "no call drew its target again";
}

}  // namespace
}  // namespace fb
