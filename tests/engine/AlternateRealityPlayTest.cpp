// Under the alternate-reality rule the players play the seasons their
// alternate records hold: the carries and yards of the runner, the defenders'
// ratings.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Game.h"
#include "engine/Matchups.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

constexpr int kVisitor = 1;
constexpr int kHome = 2;
constexpr int kGames = 50;

// Every player of `side` plays his real season, save the usage the test sets.
void PlayRealSeasons(PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    AlternateRealityRecord& r = side.load.alternateReality[slot];
    for (std::uint8_t* factor : {&r.RushAverageFactor, &r.ReceivingAverageFactor, &r.CompletionFactor,
                                 &r.InterceptionFactor, &r.PassAverageFactor, &r.KickReturnFactor, &r.PuntReturnFactor})
      *factor = 100;
    r.RushUsage = r.ReceivingUsage = r.PassUsage = 100;
  }
}

// The visitor's carries by player over the seeded games, player `runner`'s
// alternate record's carries factor set to `carriesFactor`.
std::array<int, kMaxPlayerSlot + 1> VisitorCarries(int runner, int carriesFactor) {
  test::RealLeague league(nullptr, true);
  league.league.rules.AlternateRealityMode = 1;
  std::array<int, kMaxPlayerSlot + 1> carries{};
  for (int seed = 1; seed <= kGames; ++seed) {
    auto game = std::make_unique<Game>();
    if (!league.league.Load(*game, kVisitor, kHome)) return {};
    for (int side = 1; side <= 2; ++side) PlayRealSeasons(game->Side(side));
    PlaySide& visitor = game->Side(1);
    if (runner != 0) visitor.load.alternateReality[runner].RushUsage = static_cast<std::int16_t>(carriesFactor);
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    league.league.environment.program->setup.record.DisplaySpeed = "INSTANT";
    SeedRandom(static_cast<std::uint64_t>(seed));
    GameEnvironment& env = league.league.Env();
    StartQuickAutoplayGame(*game, env, nullptr);
    GameFlow flow(*game, env);
    if (SetPlaybox(flow) != PlayBoxStop::GameDone) return {};
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) carries[slot] += visitor.gameStats[slot].rushingAttempts;
  }
  return carries;
}

// The lead back takes nearly every carry his lineups give a back, so the
// runner measured is the one after him, whose share can grow.
TEST(AlternateRealityPlay, ARunnerWhoseSeasonCarriesMoreGetsMoreCarries) {
  const std::array<int, kMaxPlayerSlot + 1> asReal = VisitorCarries(0, 100);
  int lead = 0, second = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (asReal[slot] > asReal[lead]) {
      second = lead;
      lead = slot;
    } else if (asReal[slot] > asReal[second]) {
      second = slot;
    }
  }
  ASSERT_GT(asReal[second], 0);
  const int more = VisitorCarries(second, 150)[second];
  EXPECT_GT(more, asReal[second] * 1.15) << asReal[second] << " carries at 100, " << more << " at 150";
}

TEST(AlternateRealityPlay, TheDefenceRushesAtItsAlternateRatings) {
  test::PreparedLeague league;
  league.rules.AlternateRealityMode = 1;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  LocalDraws draws;
  const auto rushWith = [&](int rating) {
    PlaySide& defence = game->Side(2);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      defence.load.alternateReality[slot].PassRush = static_cast<std::uint8_t>(rating);
    ComputePrePlayMatchups(*game, league.Env(), draws);
    return game->matchups.TeamPassRush;
  };
  const double weak = rushWith(1);
  const double strong = rushWith(8);
  EXPECT_GT(strong, weak + 10) << "the down linemen rush at 8 each, not at their stored ratings";
  league.rules.AlternateRealityMode = 0;
  EXPECT_EQ(rushWith(8), rushWith(1)) << "the real seasons' ratings stand";
}

}  // namespace
}  // namespace fb
