#pragma once
// Kicks of every kind through their real drivers and the engine's own
// phases, each from a fresh situation early in the first quarter with side
// 1 on offence (or receiving the kickoff): deep kickoffs, punts from the own
// 30, 32-yard field goals and kicked tries, the calls and choices as the
// computer coaches make them there. The figures are read from the game's
// own booking, so they are what a box score of the kicks would say. The
// plausibility test and the kick benchmark share them.

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Matchups.h"
#include "engine/PlayBox.h"
#include "engine/kicks/ConversionPlay.h"
#include "engine/kicks/FieldGoalPlay.h"
#include "engine/kicks/KickoffPlay.h"
#include "engine/kicks/PuntPlay.h"

namespace fb::test {

struct KickFigures {
  long kicks = 0;
  // Kickoff or punt returns, touchbacks, fair catches and kicks out of
  // bounds not among them.
  long returns = 0;
  long returnYards = 0;
  long punts = 0;
  long puntYards = 0;
  // Field goals or extra points tried and made.
  long attempts = 0;
  long made = 0;

  static double Ratio(long part, long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
  }
  double MeanReturn() const { return Ratio(returnYards, returns); }
  double MeanGrossPunt() const { return Ratio(puntYards, punts); }
  double PercentGood() const { return 100 * Ratio(made, attempts); }

  KickFigures& operator+=(const KickFigures& other) {
    kicks += other.kicks;
    returns += other.returns;
    returnYards += other.returnYards;
    punts += other.punts;
    puntYards += other.puntYards;
    attempts += other.attempts;
    made += other.made;
    return *this;
  }
};

// A fresh start for the next kick, whatever the last one left: the score,
// sides a turnover swapped, the clock, a penalty carried to a re-kick.
// `offenseSide` has the ball; on a kickoff it is the receiving side. The
// kick formulas read the era norms of the side without the ball, which a
// game's snaps leave before any kick; with no snap before them they are
// worked out here as a snap would.
inline void PlaceKick(Game& game, GameEnvironment& env, PlayBoxCode box, int offenseSide, int ballSpot) {
  GameSituation& s = game.situation;
  s.PlayBoxState = box;
  s.OffenseSide = offenseSide;
  s.DefenseSide = 3 - offenseSide;
  s.BallSpot = ballSpot;
  s.Down = 4;
  s.YardsToGo = 10;
  s.Quarter = 1;
  s.ClockSeconds = 900;
  s.ClockStopped = true;
  s.DrivePlays = 1;
  s.TouchdownFlag = false;
  s.Score[1] = 0;
  s.Score[2] = 0;
  game.snap.SafetyFlag = false;
  game.period.KickoffPenaltyYards = 0;
  game.modes.GameOver = false;
  ComputePrePlayMatchups(game, env, env.draws);
}

// The kicks' own tables of `tables` less `before`, both sides summed.
struct KickTables {
  long kickReturns = 0;
  long kickReturnYards = 0;
  long puntReturns = 0;
  long puntReturnYards = 0;
  long punts = 0;
  long puntYards = 0;
  long fieldGoalAttempts = 0;
  long fieldGoalsMade = 0;
  long extraPointAttempts = 0;
  long extraPointsMade = 0;

  static KickTables Between(const PerGameTables& before, const PerGameTables& after) {
    KickTables k;
    for (int side = 1; side <= 2; ++side) {
      k.kickReturns += after.TeamKickReturns[side] - before.TeamKickReturns[side];
      k.kickReturnYards += after.TeamKickReturnYards[side] - before.TeamKickReturnYards[side];
      k.puntReturns += after.TeamPuntReturns[side] - before.TeamPuntReturns[side];
      k.puntReturnYards += after.TeamPuntReturnYards[side] - before.TeamPuntReturnYards[side];
      k.punts += after.TeamPunts[side] - before.TeamPunts[side];
      k.puntYards += after.TeamPuntYards[side] - before.TeamPuntYards[side];
      k.fieldGoalAttempts += after.TeamFieldGoalAttempts[side] - before.TeamFieldGoalAttempts[side];
      k.fieldGoalsMade += after.TeamFieldGoalsMade[side] - before.TeamFieldGoalsMade[side];
      k.extraPointAttempts += after.TeamExtraPointAttempts[side] - before.TeamExtraPointAttempts[side];
      k.extraPointsMade += after.TeamExtraPointsMade[side] - before.TeamExtraPointsMade[side];
    }
    return k;
  }
};

// `count` deep kickoffs from the 35 by side 2 to side 1, the returner not
// watching for an onside kick, as a computer coach returns an early kick.
inline KickFigures RunScriptedKickoffs(Game& game, GameEnvironment& env, long count) {
  const PerGameTables before = game.tables;
  for (long n = 0; n < count; ++n) {
    PlaceKick(game, env, PlayBoxCode::KickReturn, 1, 100 - env.rules.KickoffSpot);
    game.offense.OffensivePlayCall = "KICKDEEP";
    game.kick.WatchOnside = false;
    GameFlow flow(game, env);
    RunKickoffPlay(flow);
  }
  const KickTables k = KickTables::Between(before, game.tables);
  KickFigures f;
  f.kicks = count;
  f.returns = k.kickReturns;
  f.returnYards = k.kickReturnYards;
  return f;
}

// `count` punts by side 1 on fourth down at its own 30: the deep punt a
// computer coach calls there, returned as a computer returner takes it
// that far out.
inline KickFigures RunScriptedPunts(Game& game, GameEnvironment& env, long count) {
  const PerGameTables before = game.tables;
  for (long n = 0; n < count; ++n) {
    PlaceKick(game, env, PlayBoxCode::PuntReturn, 1, 70);
    game.offense.OffensivePlayCall = "PUNTDEEP";
    game.kick.PuntReturnChoice = "RETURN";
    game.kick.WatchFakes = false;
    GameFlow flow(game, env);
    RunPuntPlay(flow);
  }
  const KickTables k = KickTables::Between(before, game.tables);
  KickFigures f;
  f.kicks = count;
  f.punts = k.punts;
  f.puntYards = k.puntYards;
  f.returns = k.puntReturns;
  f.returnYards = k.puntReturnYards;
  return f;
}

// `count` field goals by side 1 from the defence's 15, a 32-yard kick,
// against the block a computer defence sets.
inline KickFigures RunScriptedFieldGoals(Game& game, GameEnvironment& env, long count) {
  const PerGameTables before = game.tables;
  for (long n = 0; n < count; ++n) {
    PlaceKick(game, env, PlayBoxCode::FieldGoalReturn, 1, 15);
    game.offense.OffensivePlayCall = "FIELDGOAL";
    game.flow.FieldGoalDefenseChoice = "BLOCK";
    GameFlow flow(game, env);
    RunFieldGoalPlay(flow);
  }
  const KickTables k = KickTables::Between(before, game.tables);
  KickFigures f;
  f.kicks = count;
  f.attempts = k.fieldGoalAttempts;
  f.made = k.fieldGoalsMade;
  return f;
}

// `count` kicked tries by side 1 after a touchdown of its own, from the
// league's extra-point line; each try starts a scoring line of its own.
inline KickFigures RunScriptedTries(Game& game, GameEnvironment& env, long count) {
  const PerGameTables before = game.tables;
  for (long n = 0; n < count; ++n) {
    // The play box's spot for a try: the 2, or the 15 under the longer line.
    PlaceKick(game, env, PlayBoxCode::ExtraPoint, 1, env.rules.ExtraPointKickLine * 13 + 2);
    game.flow.ConversionKind = "TRYONE";
    game.tables.ScoringSummaryCount = 1;
    game.tables.ScoringSummaryLines.clear();
    GameFlow flow(game, env);
    RunConversionPlay(flow);
  }
  const KickTables k = KickTables::Between(before, game.tables);
  KickFigures f;
  f.kicks = count;
  f.attempts = k.extraPointAttempts;
  f.made = k.extraPointsMade;
  return f;
}

}  // namespace fb::test
