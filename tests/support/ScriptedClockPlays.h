#pragma once
// Ordinary runs and passes with results of their own, for the clock's
// plausibility test and its benchmark: each play is given its call, yards,
// depth and result from a private generator, then timed and clocked by the
// real routines, which draw from the game's generator. Quarters 1 to 3,
// normal tempo, the clock running into every snap.

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/PlayDuration.h"

namespace fb::test {

class ScriptedClockPlays {
 public:
  explicit ScriptedClockPlays(std::uint32_t seed) : random_(seed) {}

  // Sets up, times and clocks one play; returns its seconds plus the
  // normal-tempo runoff that follows it (0 when the clock stopped).
  int Play(Game& game, GameEnvironment& env) {
    SetUp(game);
    ComputePlayDuration(game, env);
    RunOffGameClock(game, env);
    return game.drive.PlaySeconds + game.clock.RunoffSeconds[0];
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  void SetUp(Game& game) {
    game.result = PlayResult{};
    game.penalty = PenaltyState{};
    game.kick = KickState{};
    game.injury = InjuryState{};
    game.snap.MeasureResult.clear();
    game.snap.SafetyFlag = false;
    GameSituation& s = game.situation;
    s.Quarter = Between(1, 3);
    s.ClockSeconds = Between(200, 900);
    s.ClockStopped = false;
    s.Tempo = 0;
    s.TouchdownFlag = false;
    s.FirstDownFlag = false;
    s.BallSpot = Between(20, 80);
    s.Down = Between(1, 3);
    s.YardsToGo = Between(1, 10);
    s.Score = {0, Between(0, 21), Between(0, 21), 0, 0};
    OffensiveCall& o = game.offense;
    PlayResult& r = game.result;
    o.PassRoute.clear();
    if (Chance(50)) {
      static const std::array<const char*, 5> kRuns = {"DIVE", "OFFTACKLE", "SWEEP", "TRAP", "DRAW"};
      o.OffensivePlayCall = kRuns[static_cast<std::size_t>(Between(0, 4))];
      r.PlayKind = kPlayKindRun;
      r.PlayYards = Chance(90) ? Between(-2, 8) : Between(9, 40);
      r.OutOfBounds = Chance(10);
    } else {
      static const std::array<const char*, 5> kPasses = {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB"};
      static const std::array<int, 6> kDepths = {-1, 3, 9, 17, 30, 45};
      static const std::array<const char*, 4> kRoutes = {"SLANT", "OUT", "CROSS", "FLAT"};
      const int kind = Chance(70) ? Between(0, 2) : Between(3, 4);
      o.OffensivePlayCall = kPasses[static_cast<std::size_t>(kind)];
      o.PassRoute = kRoutes[static_cast<std::size_t>(Between(0, 3))];
      r.PlayKind = kPlayKindPass;
      game.matchups.PassDepth =
          Between(kDepths[static_cast<std::size_t>(kind)], kDepths[static_cast<std::size_t>(kind) + 1] - 1);
      const int outcome = Between(1, 100);
      if (outcome <= 60) {
        r.PassResult = "C";
        r.PlayYards = game.matchups.PassDepth + Between(0, 10);
        r.OutOfBounds = Chance(15);
      } else if (outcome <= 97) {
        r.PassResult = "X";
      } else {
        r.PassResult = "I";
      }
    }
    game.drive.PlayCallAtSnap = o.OffensivePlayCall;
    game.drive.PlaySeconds = 0;
  }

  std::mt19937 random_;
};

}  // namespace fb::test
