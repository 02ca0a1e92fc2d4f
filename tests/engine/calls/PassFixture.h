#pragma once
// The fixture game set up for a computer pass: side 1 on offence with the
// fixture lineup in every formation, fresh players who all run every route,
// a first and ten at its own 30 in the first quarter.

#include <memory>
#include <vector>

#include "engine/Game.h"
#include "engine/calls/CallValues.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

struct PassFixture {
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();
  OffenseCallValues call;

  PassFixture() {
    GameSituation& s = game->situation;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    game->offense.OffenseFormation = 1;
    game->flow.CoachSituation.DownBand = 1;
    game->flow.CoachSituation.ToGoBand = 3;
    PlaySide& off = game->Side(1);
    for (int f = 2; f <= kOffenseFormationCount; ++f) off.offenseLineups[f] = off.offenseLineups[1];
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      off.fatigueMeter[p] = 100;
      off.lossFactors.RouteDepthClass[p] = 5;
      PlayerBlock& block = off.players[p];
      block.realSeason.longestReception = block.realSeason.receptions > 0 ? 45 : 0;
      const int perGame = block.realSeason.receptions / 16;
      block.ratings.catchTargets = {block.realSeason.receptions, static_cast<std::int16_t>(perGame)};
    }
  }

  PlaySide& Offense() { return game->Side(1); }
  int At(int slot) { return Offense().offenseLineups[game->offense.OffenseFormation][slot]; }
  GameEnvironment& Env() { return environment.Env(); }

  // Gives every player of the offence `yardsPerCatch` on his real catches.
  void SetYardsPerCatch(int yardsPerCatch) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      PlayerStatLine& real = Offense().players[p].realSeason;
      real.receivingYards = static_cast<std::int16_t>(yardsPerCatch * real.receptions);
    }
  }
};

// Every draw of the script returns the same real, so each roll of n gives
// floor(value x n) + 1 for as long as the script lasts.
struct SteadyDraws {
  explicit SteadyDraws(double value, std::size_t count = 60000) : values(count, value), script(values) {}
  std::vector<double> values;
  ScopedRandomScript script;
};

}  // namespace fb::test
