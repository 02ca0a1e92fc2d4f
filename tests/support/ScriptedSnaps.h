#pragma once
// Scrimmage snaps with scripted calls through the real snap driver and the
// engine's own phases: every snap a first and ten at the offence's 35,
// side 1 on offence, the calls in a fixed turn of runs and passes of every
// depth against a "BASIC" defence in man and zone. The figures are read from
// the game's own booking, so they are what a box score of the snaps would
// say. The plausibility test and the snap benchmark share them.

#include <array>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PassCoverage.h"
#include "engine/PlayBox.h"
#include "engine/SnapDriver.h"

namespace fb::test {

struct SnapFigures {
  long snaps = 0;
  long rushes = 0;
  long rushYards = 0;
  long passAttempts = 0;
  long completions = 0;
  long interceptions = 0;
  long sacks = 0;
  long acceptedFouls = 0;

  static double Ratio(long part, long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
  }
  double YardsPerRush() const { return Ratio(rushYards, rushes); }
  double CompletionPercent() const { return 100 * Ratio(completions, passAttempts); }
  double InterceptionPercent() const { return 100 * Ratio(interceptions, passAttempts); }
  // Of the dropbacks: the attempts and the sacks.
  double SackPercent() const { return 100 * Ratio(sacks, passAttempts + sacks); }
  double FoulsPer100Snaps() const { return 100 * Ratio(acceptedFouls, snaps); }
};

// The calls of snap `n`, as a coach's panel would leave them: the call, its
// kind, the ball carrier or target, and the defence with its man coverage
// assigned.
inline void ScriptSnapCalls(Game& game, FormulaDraws& draws, long n) {
  static constexpr std::array<const char*, 4> kRuns = {"DIVE", "OFFTACKLE", "SWEEP", "TRAP"};
  // Short passes most, bombs least, as teams throw them.
  static constexpr std::array<const char*, 10> kPasses = {"SHORT", "MEDIUM", "SHORT", "SCREEN", "MEDIUM",
                                                          "SHORT", "LONG",   "SHORT", "MEDIUM", "BOMB"};
  static constexpr std::array<const char*, 6> kRoutes = {"SLANT", "CROSS", "POST", "HITCH", "OUT", "FLY"};
  OffensiveCall& o = game.offense;
  const auto& lineup = game.Offense().offenseLineups[1];
  o.OffenseFormation = 1;
  o.OffenseAlignment = 0;
  o.PassRoute.clear();
  o.PlayDirection.clear();
  game.snap.Passer = lineup[6];
  if (n % 2 == 0) {
    o.OffensivePlayCall = kRuns[static_cast<std::size_t>(n / 2 % 4)];
    o.PlayDirection = n / 8 % 2 == 0 ? "L" : "R";
    o.BallCarrier = lineup[1];
    game.result.PlayKind = kPlayKindRun;
  } else {
    o.OffensivePlayCall = kPasses[static_cast<std::size_t>(n / 2 % 10)];
    o.PassRoute = kRoutes[static_cast<std::size_t>(n / 2 % 6)];
    o.BallCarrier = lineup[2 + static_cast<std::size_t>(n / 2 % 4)];
    game.result.PlayKind = kPlayKindPass;
  }
  DefensiveCall& d = game.defense;
  d.DefenseFormation = 1;
  d.DefensivePlayCall = "BASIC";
  d.CoverageKind = n / 3 % 2 == 0 ? "ZONE" : "MAN";
  AssignPassCoverage(game, draws);
}

// First and ten at side 1's own 35, early in the first quarter, whatever
// the last snap left.
inline void PlaceFirstAndTen(Game& game) {
  GameSituation& s = game.situation;
  s.PlayBoxState = PlayBoxCode::Defense;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.BallSpot = 65;
  s.Down = 1;
  s.YardsToGo = 10;
  s.Quarter = 1;
  s.ClockSeconds = 900;
  s.ClockStopped = true;
  s.DrivePlays = 1;
  game.modes.GameOver = false;
}

// Runs `count` scripted snaps and returns what the booking counted of them.
inline SnapFigures RunScriptedSnaps(Game& game, GameEnvironment& env, long count, long first = 0) {
  const PerGameTables before = game.tables;
  for (long n = first; n < first + count; ++n) {
    PlaceFirstAndTen(game);
    ScriptSnapCalls(game, env.draws, n);
    GameFlow flow(game, env);
    RunScrimmagePlay(flow);
  }
  const PerGameTables& t = game.tables;
  SnapFigures f;
  f.snaps = count;
  f.rushes = t.TeamRushAttempts[1] - before.TeamRushAttempts[1];
  f.rushYards = t.TeamRushYards[1] - before.TeamRushYards[1];
  f.passAttempts = t.TeamPassAttempts[1] - before.TeamPassAttempts[1];
  f.completions = t.TeamCompletions[1] - before.TeamCompletions[1];
  f.interceptions = t.TeamInterceptionsThrown[1] - before.TeamInterceptionsThrown[1];
  f.sacks = t.TeamSacksTaken[1] - before.TeamSacksTaken[1];
  for (int side = 1; side <= 2; ++side) f.acceptedFouls += t.PenaltiesBySide[side] - before.PenaltiesBySide[side];
  return f;
}

}  // namespace fb::test
