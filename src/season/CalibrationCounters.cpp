/*
 * Joins one set of play and snap tallies to another, field by field, and raises the snap counts
 * from a game's current play. AddPlayTallies walks its tallies part by part and hands the run,
 * pass and depth groups to the local helpers. The joins change `into` alone and keep no record of
 * what was added, so joining the same tallies twice counts them twice. CountScrimmageSnap works
 * from the result and the down as they stand at the call.
 */
#include "season/CalibrationCounters.h"

#include <array>
#include <cstddef>

#include "engine/Game.h"

namespace fb {

namespace {

// Both arrays share N, so tables of different lengths do not compile. {3, 1} joined with {2, 4}
// gives {5, 5}.
template <typename T, std::size_t N>
void AddEachCalibration(std::array<T, N>& into, const std::array<T, N>& more) {
  for (std::size_t i = 0; i < N; ++i) into[i] += more[i];
}

void AddCalibrationCountAndYards(RunCalibrationTallies::CountAndYards& into,
                                 const RunCalibrationTallies::CountAndYards& more) {
  into.Count += more.Count;
  into.Yards += more.Yards;
}

void AddCalibrationRuns(RunCalibrationTallies& into, const RunCalibrationTallies& more) {
  into.LossRuns += more.LossRuns;
  into.GainRuns += more.GainRuns;
  into.TenYardRuns += more.TenYardRuns;
  into.ThirtyYardRuns += more.ThirtyYardRuns;
  into.FiftyYardRuns += more.FiftyYardRuns;
  // Sums join by plain addition, which averages would not: 600 over 10 runs and 2100 over 30
  // become 2700 over 40, an average of 67.5 and not the 65 midway between 60 and 70.
  into.RunDefenseSum += more.RunDefenseSum;
  into.LineBlockSum += more.LineBlockSum;
  into.Runs += more.Runs;
  for (std::size_t i = 0; i < into.BySituation.size(); ++i)
    AddCalibrationCountAndYards(into.BySituation[i], more.BySituation[i]);
  AddCalibrationCountAndYards(into.InsideTen, more.InsideTen);
  AddCalibrationCountAndYards(into.InsideTwenty, more.InsideTwenty);
  into.LongTouchdowns += more.LongTouchdowns;
  into.ShortTouchdowns += more.ShortTouchdowns;
  into.GoalLineTouchdowns += more.GoalLineTouchdowns;
  for (std::size_t i = 0; i < into.BaseDefenseByFormation.size(); ++i)
    AddCalibrationCountAndYards(into.BaseDefenseByFormation[i], more.BaseDefenseByFormation[i]);
  AddCalibrationCountAndYards(into.BaseDefense, more.BaseDefense);
}

void AddCalibrationDepthSet(PassDepthSet& into, const PassDepthSet& more) {
  // Kinds are numbered from 1 up to and including kPassDepthKindCount; a loop from 0 to below the
  // count would miss the last one.
  for (int k = 1; k <= kPassDepthKindCount; ++k) {
    into[k].plays += more[k].plays;
    into[k].attempts += more[k].attempts;
    into[k].completions += more[k].completions;
    into[k].yards += more[k].yards;
    into[k].interceptions += more[k].interceptions;
  }
}

void AddCalibrationFormulaSums(PassCalibrationTallies& into, const PassCalibrationTallies& preview) {
  into.calls += preview.calls;
  into.coverageTotal += preview.coverageTotal;
  into.passRushTotal += preview.passRushTotal;
  into.passBlockTotal += preview.passBlockTotal;
  into.linePassRushTotal += preview.linePassRushTotal;
  into.catchRating += preview.catchRating;
  into.manCoverageCalls += preview.manCoverageCalls;
  into.manCoverRating += preview.manCoverRating;
}

}  // namespace

// A counter added to the tallies must be added here or in a helper too, or its counts are lost
// when games are joined.
void AddPlayTallies(PlayTallies& into, const PlayTallies& more) {
  AddCalibrationRuns(into.run, more.run);
  PassCalibrationTallies& pass = into.pass;
  AddEachCalibration(pass.attempts, more.pass.attempts);
  AddEachCalibration(pass.completions, more.pass.completions);
  pass.secondaryThrows += more.pass.secondaryThrows;
  AddCalibrationFormulaSums(pass, more.pass);
  pass.longCompletions += more.pass.longCompletions;
  AddEachCalibration(pass.touchdownPasses, more.pass.touchdownPasses);
  AddCalibrationDepthSet(into.passDepth.atSnapOwnHalf, more.passDepth.atSnapOwnHalf);
  AddCalibrationDepthSet(into.passDepth.asCalled, more.passDepth.asCalled);
  into.FacemaskTally += more.FacemaskTally;
}

void AddSnapCounts(ScrimmageSnapCounts& into, const ScrimmageSnapCounts& more) {
  into.FourthDownPasses += more.FourthDownPasses;
  into.FourthDownRuns += more.FourthDownRuns;
  into.ChallengeOpportunities += more.ChallengeOpportunities;
}

// A fourth-down snap that is neither a pass nor a run, such as a punt, raises neither fourth-down
// count.
void CountScrimmageSnap(const Game& game, ScrimmageSnapCounts& counts) {
  const PlayResult& r = game.result;
  const bool fourthDown = game.situation.Down == 4;
  if (fourthDown && r.PlayKind == kPlayKindPass) ++counts.FourthDownPasses;
  if (fourthDown && r.PlayKind == kPlayKindRun) ++counts.FourthDownRuns;
  // Independent of the down: a fourth-down pass with a challenge kind raises two counters.
  if (!r.ChallengeKind.empty()) ++counts.ChallengeOpportunities;
}

}  // namespace fb
