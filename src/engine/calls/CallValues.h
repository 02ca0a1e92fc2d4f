#pragma once
// What one computer call works out early and its later steps read again.
// A call fills these afresh and drops them when it returns: the coach keeps
// nothing between snaps outside the Game and the plans.

#include <array>

#include "store/FormationLineups.h"

namespace fb {

class Game;
struct LeagueRulesRecord;

// Judges the snap from the offence's view, with fresh draws, and keeps the
// whole judgement in the game's `CoachSituation` and the three copies the
// lineup checks read. The calls and the lineup checks all judge through it,
// so the later steps of a call see the judgement that stood last.
void JudgeSnapSituation(Game& game, const LeagueRulesRecord& rules);

struct OffenseCallValues {
  // The conversion try skips the clock and kick steps, and its later steps
  // read W, D, C and R as 0.
  bool ConversionTry = false;
  // W: the seconds the offence can count on before the snap, after the
  // runoff of the tempo in force (first the hurry-up's, then the chosen one's).
  int RemainingTime = 0;
  // D, with the goal posts and the kicker's era in it; also left in the
  // game's `FieldGoalDistance`.
  int FieldGoalDistance = 0;
  // C, from the field-goal preview: asking it takes no draw from the game.
  double KickChance = 0;
  // R: the longest kick this kicker is trusted with today.
  int KickingRange = 0;
  // X, the run share the run-or-pass step ends with; the options step reads
  // it again.
  double RunShare = 0;
  // The defence's blitz habit from its call tallies: A (calls, with 4 added)
  // and the rate Z / A, which the pass and run calls read only when A > 10.
  int DefenseCallCount = 0;
  double DefenseBlitzRate = 0;
};

struct DefenseCallValues {
  // D0: the plan's base formation, 1 when the plan's is out of range; a
  // drive's flex formation takes its place for the rest of the call.
  int BaseFormation = 1;
  // Formation 1, the plan's formation choices (after the repairs) and its
  // overrides: the formations the fallback chain may land on.
  std::array<bool, kDefenseFormationCount + 1> FormationAvailable{};
  // T: the clock less the upper runoff bound of the tempo while it runs.
  int TimeLeftAfterRunoff = 0;
  // M from the defence's point of view. The game's own margin is the
  // offence's again once the lineup check has run.
  int ScoreMargin = 0;
  // The season of the defence's team record.
  int DefenseSeason = 0;
  // The pass share P of the offence's tallies and their count N.
  double OffensePassShare = 0;
  int OffenseCallTally = 0;
  // The receiver the coverage singles out (roster slot, 0 none) and whether
  // a back qualified as a runner to key on; the call type and the doubles
  // read both.
  int MarkedReceiver = 0;
  bool RunnerFlag = false;
  int DoubledReceiverCount = 0;
  // The plan cell of the snap's down and to-go bands as the call judged them
  // at its start (calls::PlanCell): nothing in the call moves the down or
  // the distance, and its steps read the cell a dozen times.
  int PlanCell = 0;
};

}  // namespace fb
