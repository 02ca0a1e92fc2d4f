#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/Blitzers.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::FixtureSlot;
using test::RollOf;

// The fixture defence of 1985 in its 4-3: linebackers Grant, Ingle and
// Hearn at places 5 to 7, then Moss, Nash, Pratt and Quinn. First and ten,
// with a plan that blitzes freely but sends no defensive backs.
struct BlitzCase {
  test::TestEnvironment t;
  std::unique_ptr<Game> game = test::MakeFixtureGame();

  BlitzCase() {
    game->situation.ClockSeconds = 900;
    game->situation.BallSpot = 50;
    game->situation.AudiblesLeft = {0, 2, 2, 0, 0};
    game->defense.DefensivePlayCall = "BASIC";
    Plan().BlitzOneOption.fill(8);
  }
  TeamGamePlan& Plan() { return game->Side(2).plan; }
  PlayerBlock& Defender(const char* lastName) { return game->Side(2).players[FixtureSlot(lastName)]; }
  int Flag(const char* lastName) const { return game->defense.BlitzFlags[FixtureSlot(lastName)]; }
  int FlagCount() const {
    int n = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) n += game->defense.BlitzFlags[p];
    return n;
  }
  GameEnvironment With(test::CountedDraws& draws) {
    const GameEnvironment& e = t.Env();
    return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                           e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
  }
};

TEST(Blitzers, PreventAndGoalLineSendNobody) {
  for (const char* call : {"PREVENT", "GOALLINE"}) {
    BlitzCase c;
    c.game->defense.DefensivePlayCall = call;
    c.game->defense.BlitzerCount = 2;
    c.game->defense.BlitzFlags[FixtureSlot("Grant")] = 1;
    c.game->defense.BlitzOption = 2;
    test::CountedDraws draws({}, 0.01);
    GameEnvironment env = c.With(draws);
    ChooseBlitzers(*c.game, env);
    EXPECT_EQ(c.game->defense.BlitzerCount, 0) << call;
    EXPECT_EQ(c.FlagCount(), 0) << call;
    EXPECT_EQ(c.game->defense.BlitzOption, 0) << call;
    EXPECT_EQ(draws.Taken(), 0U) << call;
  }
}

TEST(Blitzers, NoBlitzWithoutTheFirstOption) {
  BlitzCase c;
  c.Plan().BlitzTwoOption.fill(7);
  int blitzing = 0;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    ChooseBlitzers(*c.game, c.t.Env());
    blitzing += c.game->defense.BlitzerCount;
  }
  EXPECT_GT(blitzing, 0);

  c.Plan().BlitzOneOption.fill(0);
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    ChooseBlitzers(*c.game, c.t.Env());
    EXPECT_EQ(c.game->defense.BlitzerCount, 0) << "seed " << seed;
    EXPECT_EQ(c.FlagCount(), 0) << "seed " << seed;
  }
}

// Grant (pass rush 4) at most 3 blitzes and 32 per cent a game. Every draw
// is `level`: 0.3 brings one blitzer and no ten-to-one exception, 0.05 the
// exception that lets a man past his limit.
struct LimitCase {
  const char* name;
  int blitzes;
  int plays;
  double level;
  const char* blitzer;
  int unsettled = 0;  // the defence's plays not yet settled into his block
};

class BlitzLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(BlitzLimit, OverTheLimitOnlyByException) {
  const LimitCase& k = GetParam();
  BlitzCase c;
  PlayerBlock& grant = c.Defender("Grant");
  grant.ratings.passRushRating = 4;
  grant.depth.blitzes[kGameElement] = static_cast<std::int16_t>(k.blitzes);
  grant.depth.teamDefensivePlays[kGameElement] = static_cast<std::int16_t>(k.plays);
  c.game->Side(2).unsettledDefensivePlays = k.unsettled;
  test::CountedDraws draws({}, k.level);
  GameEnvironment env = c.With(draws);
  ChooseBlitzers(*c.game, env);
  EXPECT_EQ(c.game->defense.BlitzerCount, 1);
  EXPECT_EQ(c.FlagCount(), 1);
  EXPECT_EQ(c.Flag(k.blitzer), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlitzLimit,
                         testing::Values(LimitCase{"Fresh", 0, 10, 0.3, "Grant"},
                                         LimitCase{"AtTheRateCap", 3, 10, 0.3, "Grant"},
                                         LimitCase{"NoPlaysCounted", 4, 0, 0.3, "Grant"},
                                         LimitCase{"OverTheLimit", 4, 10, 0.3, "Ingle"},
                                         LimitCase{"OverTheLimitOneInTen", 4, 10, 0.05, "Grant"},
                                         LimitCase{"WithinOnPlaysNotYetSettled", 4, 3, 0.3, "Grant", 10}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// Grant's sack pace, replay against real, weighs his share of the chance
// only when both seasons have sacks and the replay has as many games as a
// roll of three. Every draw is 0.99, so nobody blitzes and the draws taken
// differ only by the pace's: one for a pace far above his real one, two a
// little above, three far below, four otherwise.
struct PaceCase {
  const char* name;
  int realSacks;
  int replaySacks;
  int replayGames;
  std::size_t paceDraws;
};

class BlitzPace : public testing::TestWithParam<PaceCase> {};

TEST_P(BlitzPace, WeighsOnlyAPaceOfBothSeasons) {
  const auto taken = [](const PaceCase* k) {
    BlitzCase c;
    PlayerBlock& grant = c.Defender("Grant");
    grant.realSeason.sacks = 0;
    grant.replaySeason.sacks = 0;
    if (k != nullptr) {
      grant.realSeason.sacks = static_cast<std::uint8_t>(k->realSacks);
      grant.realSeason.games = 10;
      grant.replaySeason.sacks = static_cast<std::uint8_t>(k->replaySacks);
      grant.replaySeason.games = static_cast<std::uint8_t>(k->replayGames);
    }
    test::CountedDraws draws({}, 0.99);
    GameEnvironment env = c.With(draws);
    ChooseBlitzers(*c.game, env);
    EXPECT_EQ(c.game->defense.BlitzerCount, 0);
    return draws.Taken();
  };
  const PaceCase& k = GetParam();
  EXPECT_EQ(taken(&k), taken(nullptr) + k.paceDraws);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlitzPace,
                         testing::Values(PaceCase{"NoRealSacks", 0, 10, 10, 0},
                                         PaceCase{"NoReplaySacks", 10, 0, 10, 0},
                                         PaceCase{"ReplayTooShort", 10, 10, 2, 0},
                                         PaceCase{"ReplayJustLongEnough", 10, 3, 3, 4},
                                         PaceCase{"FarAbove", 10, 20, 10, 1},
                                         PaceCase{"LittleAbove", 10, 12, 10, 2},
                                         PaceCase{"FarBelow", 10, 3, 10, 3},
                                         PaceCase{"AsReal", 10, 10, 10, 4}),
                         [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// The pick weighs Grant (pass rush 4, ten sacks in ten real games) by his
// sack pace as the chance does: with every draw 0.3 one man blitzes, and a
// replay pace far above his real one halves his weight and sends Ingle
// instead. A pace is weighed only with sacks in both seasons and the
// replay's games at least the roll of three, here 1.
struct PickPaceCase {
  const char* name;
  int realSacks;
  int replaySacks;
  int replayGames;
  const char* blitzer;
};

class BlitzPickPace : public testing::TestWithParam<PickPaceCase> {};

TEST_P(BlitzPickPace, HalvesAPaceFarAboveHisRealOne) {
  const PickPaceCase& k = GetParam();
  BlitzCase c;
  PlayerBlock& grant = c.Defender("Grant");
  grant.ratings.passRushRating = 4;
  grant.realSeason.sacks = static_cast<std::uint8_t>(k.realSacks);
  grant.realSeason.games = 10;
  grant.replaySeason.sacks = static_cast<std::uint8_t>(k.replaySacks);
  grant.replaySeason.games = static_cast<std::uint8_t>(k.replayGames);
  test::CountedDraws draws({}, 0.3);
  GameEnvironment env = c.With(draws);
  ChooseBlitzers(*c.game, env);
  EXPECT_EQ(c.game->defense.BlitzerCount, 1);
  EXPECT_EQ(c.FlagCount(), 1);
  EXPECT_EQ(c.Flag(k.blitzer), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlitzPickPace,
                         testing::Values(PickPaceCase{"NoReplaySacks", 10, 0, 10, "Grant"},
                                         PickPaceCase{"NoRealSacks", 0, 30, 10, "Grant"},
                                         PickPaceCase{"ReplayWithoutGames", 10, 30, 0, "Grant"},
                                         PickPaceCase{"ReplayOfOneGame", 10, 30, 1, "Ingle"},
                                         PickPaceCase{"FarAbove", 10, 30, 10, "Ingle"}),
                         [](const testing::TestParamInfo<PickPaceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Blitzers, SpyStaysHome) {
  BlitzCase c;
  c.Plan().BlitzTwoOption.fill(7);
  c.Plan().BlitzThreeOption.fill(14);
  c.Plan().BlitzFourPlusOption.fill(30);
  c.game->defense.QBSpy[2] = FixtureSlot("Grant");
  int blitzing = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    SeedRandom(seed);
    ChooseBlitzers(*c.game, c.t.Env());
    EXPECT_EQ(c.Flag("Grant"), 0) << "seed " << seed;
    blitzing += c.FlagCount();
  }
  EXPECT_GT(blitzing, 50);
}

TEST(Blitzers, TrailingLateFarFromGoalSendsNobody) {
  BlitzCase c;
  c.Plan().BlitzTwoOption.fill(7);
  c.game->situation.Quarter = 4;
  c.game->situation.ClockSeconds = 45;
  c.game->situation.ClockStopped = true;
  c.game->situation.BallSpot = 70;
  c.game->situation.Score = {0, 10, 3, 0, 0};
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    ChooseBlitzers(*c.game, c.t.Env());
    EXPECT_EQ(c.game->defense.BlitzerCount, 0) << "seed " << seed;
    EXPECT_EQ(c.FlagCount(), 0) << "seed " << seed;
  }
}

struct CutCase {
  const char* name;
  int ballSpot;
  int roll;  // of 30
  bool cut;
};

class LateCut : public testing::TestWithParam<CutCase> {};

// 45 seconds left, the defence behind by 7: inside the 20 the blitz stays;
// between the 20 and the 40 a roll above 15 takes it away.
TEST_P(LateCut, CutsByFieldAndClock) {
  const CutCase& k = GetParam();
  BlitzCase c;
  c.game->situation.Quarter = 4;
  c.game->situation.ClockSeconds = 45;
  c.game->situation.ClockStopped = true;
  c.game->situation.BallSpot = k.ballSpot;
  c.game->situation.Score = {0, 10, 3, 0, 0};
  c.game->defense.BlitzerCount = 1;
  c.game->defense.BlitzFlags[FixtureSlot("Grant")] = 1;
  c.game->defense.BlitzOption = 2;
  test::CountedDraws draws({RollOf(k.roll, 30)});
  GameEnvironment env = c.With(draws);
  CutLateBlitz(*c.game, env);
  EXPECT_EQ(draws.Taken(), 1U);
  EXPECT_EQ(c.game->defense.BlitzerCount, k.cut ? 0 : 1);
  EXPECT_EQ(c.Flag("Grant"), k.cut ? 0 : 1);
  EXPECT_EQ(c.game->defense.BlitzOption, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LateCut,
                         testing::Values(CutCase{"InsideTheTwenty", 15, 30, false},
                                         CutCase{"MidRangeLowRoll", 30, 15, false},
                                         CutCase{"MidRangeHighRoll", 30, 16, true}, CutCase{"Deep", 70, 1, true}),
                         [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
