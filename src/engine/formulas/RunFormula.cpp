/*
 * Works out the expected gain of a run and leads it through the stages that turn it into chances
 * and yards. A single Work carries the state: SetUpRunMean fills it first, and the later stages
 * read its label, norm, workload and mean. Preview and real runs share the path up to the preview
 * stage; only a real one then draws yards, returns a result and is tallied. The two public entry
 * points differ in the mode and in whether the chances are marked as shown.
 */
#include "engine/formulas/RunFormula.h"

#include <algorithm>

#include "engine/formulas/RunFormulaStages.h"
#include "store/EraTable.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// A carrier below this fatigue meter runs slower.
constexpr double kFatigueThreshold = 79.5;

}  // namespace

int RunEraYear(int teamSeasonYear) {
  constexpr int kFirstEraYear = 1920;
  constexpr int kLastEraYear = 2050;
  constexpr int kFallbackEraYear = 2006;
  return teamSeasonYear < kFirstEraYear || teamSeasonYear > kLastEraYear ? kFallbackEraYear : teamSeasonYear;
}

// The yardage counts overlap: a run of 35 is counted as a gain, a ten-yard run and a thirty-yard
// run. A run of 0 is neither gain nor loss.
void TallyRun(const RunPlayInputs& in, const RunResult& result, RunCalibrationTallies& t) {
  using Tally = RunCalibrationTallies;
  const int yards = result.Yards;
  if (yards <= -1) ++t.LossRuns;
  if (yards >= 1) ++t.GainRuns;
  if (yards >= 10) ++t.TenYardRuns;
  if (yards >= 30) ++t.ThirtyYardRuns;
  if (yards >= 50) ++t.FiftyYardRuns;
  t.RunDefenseSum += in.RunDefenseTotal;
  t.LineBlockSum += in.LineBlockTotal;
  ++t.Runs;

  auto add = [yards](Tally::CountAndYards& c) {
    ++c.Count;
    c.Yards += yards;
  };
  // Stands for any down above three, while downs of 1 or less count as first.
  int situation = Tally::kFourthDown;
  if (in.Down <= 1) {
    situation = Tally::kFirstDown;
  } else if (in.Down == 2) {
    situation = Tally::kSecondDown;
  } else if (in.Down == 3) {
    if (in.YardsToGo >= 0 && in.YardsToGo <= 2) {
      situation = Tally::kThirdShort;
    } else if (in.YardsToGo >= 3 && in.YardsToGo <= 7) {
      situation = Tally::kThirdMedium;
    } else {
      // Also takes a negative distance, which fits neither range above.
      situation = Tally::kThirdLong;
    }
  }
  add(t.BySituation[situation]);
  if (in.BallSpot <= 10) add(t.InsideTen);
  if (in.BallSpot <= 20) add(t.InsideTwenty);
  if (result.TouchdownFlag) {
    if (yards >= 20) ++t.LongTouchdowns;
    if (yards < 20) ++t.ShortTouchdowns;
    // A subset of the short touchdowns: a score from 6 yards raises both counts.
    if (yards < 10) ++t.GoalLineTouchdowns;
  }
  // The formation bounds also keep the array index valid; entry 0 stays unused.
  const bool plainBase = in.BallSpot > 20 && in.DefenseFormation >= 1 &&
                         in.DefenseFormation <= Tally::kTalliedFormations && in.DefenseCall == "BASIC"sv &&
                         in.DoubledReceiver == 0 && in.DoubledEntries == 0 && in.BlitzerCount == 0;
  if (plainBase) {
    add(t.BaseDefenseByFormation[in.DefenseFormation]);
    add(t.BaseDefense);
  }
}

namespace run {

void SetUpRunMean(Work& w) {
  const RunPlayInputs& in = w.in;
  const RunCarrier& car = in.Carrier;
  const RunnerLine& real = car.Real;

  // Era run share, for the pass formulas as well.
  double share = EraRunShareOfPlays(in.EraRushAttempts, in.EraPassAttempts, in.EraSackPct);
  if (in.OffenseLevelCode != 'D') share = (share + in.TeamRunShare) / 2;
  w.out.EraRunShare = std::clamp(share, 25.0, 70.0);

  // The 0.01 keeps a line with no games from dividing by zero; any carries on such a line then hit
  // the cap of 20.
  w.c20 = std::min(real.RushAttempts / (real.Games + 0.01), 20.0);

  // Era shift.
  w.y = in.RunnerYardsPerCarry;
  w.l = in.RunnerLongRun;
  // At 1.5 or below the whole block is skipped, its rolls included, so the number of draws taken
  // depends on the runner's average.
  if (w.y > 1.5) {
    const int season = car.SeasonYear;
    if (season >= 2000) w.y += 0.35;
    // Starts from the average after the step for 2000 and later; seasons from 1980 on get no
    // further shift here.
    double d = w.y;
    if (season <= 1950) {
      d = w.y + 0.8;
    } else if (season <= 1959) {
      d = w.y - 0.1;
    } else if (season <= 1969) {
      d = w.y + 0.1;
    } else if (season <= 1979) {
      d = w.y - 0.1;
    }
    const int g = in.OffenseWon + in.OffenseLost + in.OffenseTied;
    // Preview is tested first so that no roll is taken for it. A good record lowers the average: 8
    // wins and 2 losses give 0.4 * (0.5 - 0.8) = -0.12.
    if (!w.Preview() && g >= w.Roll(3) + 3) d += 0.4 * (0.5 - (in.OffenseWon + 0.5 * in.OffenseTied) / g);
    if (w.Preview()) {
      w.y = d;
    } else {
      w.y = d + in.GameRunAdjust;
      // The more real carries, the likelier the style adjustment. The roll is taken whatever the
      // style, so style does not change the sequence of draws.
      if (w.Roll(200) < real.RushAttempts) {
        if (car.RushingStyle == 'I') w.y += in.GameInsideRunAdjust;
        if (car.RushingStyle == 'O') w.y += in.GameOutsideRunAdjust;
      }
    }
  }

  // The carrier's rating is raised on a local copy only.
  w.y = std::max(w.y, -1.0);
  w.breakaway = car.Breakaway == 0 ? 1 : car.Breakaway;

  // A carrier in none of the skill slots (a holder or a kicker on a
  // fake) has no slot label.
  w.label = in.CarrierSlot >= 1 && in.CarrierSlot <= 6 ? RunLabelOf(in.Slots[in.CarrierSlot].Label) : RunLabel::Other;
  w.E = in.EraYardsPerRush;
  w.D = in.DefenseEraYardsPerRush;

  // Bounds of y by slot label.
  const double carries = real.RushAttempts;
  // Small samples are held under the era average: with E at 4, two carries cap y at 3, six at 3.5
  // and none at 2.
  if (w.label == RunLabel::RB) {
    w.l = std::max(w.l, 15.0);
    if (carries >= 1 && carries <= 3) {
      w.y = std::min(w.y, w.E - 1);
    } else if (carries >= 4 && carries <= 9) {
      w.y = std::min(w.y, w.E - 0.5);
    } else if (carries <= 0) {
      w.y = std::min(w.y, w.E - 2);
      // Replaces the minimum of 15 set just above.
      w.l = 9;
    }
    if (carries > 30) w.y = std::max(w.y, w.E - 1.5);
    // Runs after the caps, so it has the last word; backs with over 30 carries already have the
    // tighter floor of E - 1.5.
    w.y = std::max(w.y, w.E - 2.5);
  } else if (carries < 21) {
    w.y = std::min(w.y, 2 * w.E);
  }
  if (w.label == RunLabel::QB) w.y = std::max(w.y, 0.4 * w.E);
  if (w.label == RunLabel::WR) w.y = std::max(w.y, 0.6 * w.E);
  if (w.label == RunLabel::TE) w.y = std::max(w.y, 0.4 * w.E);

  w.c = real.Games > 0 ? real.RushAttempts / real.Games : 0;
  if (in.AlternateReality) w.c *= car.CarriesFactor / 100;

  const double gameCarries = car.ThisGame.RushAttempts;
  // Two ways to overuse a back at level 3: a heavy game, such as the 21st carry for a man
  // averaging 10, or a season total past one and a half times his real one. The flag also lowers
  // the floor in ApplyDefenceResponse.
  w.overuse = car.RushUsageLevel == 3 && w.label == RunLabel::RB &&
              ((gameCarries > w.c + 3 && gameCarries > 2 * w.c) ||
               (car.Replay.RushAttempts + gameCarries > 1.5 * carries && gameCarries > w.c));
  if (w.overuse) w.y -= 0.5;

  // Field position.
  if (in.BallSpot > 19) {
    w.y *= 1.015;
  } else {
    // Shrinks quickly near the goal: a factor of 0.96 at 19 and 0.4 at 5.
    w.y *= 1 - 0.04 * (20 - in.BallSpot);
  }

  // Long runs.
  if (w.l > 25) w.y += (w.l - 25) * 0.003 * w.breakaway / 12;
  // A longest run of 80 or more with a breakaway of 6 adds 30 * 0.01 * 6 / 12 = 0.15.
  if (real.RushLong > 50) w.y += w.breakaway * (std::min(real.RushLong, 80.0) - 50) * 0.01 / 12;

  // Falls from 0.2 with no carries to 0.1 at 150, and stays at 0.01 from 285 on.
  if (in.SeasonUsagePenalties) w.y += std::max(0.01, 0.2 - carries / 150 * 0.1);
  if (car.PlaysOut > 0) w.y *= 0.8;

  // Formation counts.
  if (in.TECount == 0) w.y -= 0.3;
  if (in.TECount >= 2 && in.OffenseSeasonYear > 1949) {
    w.y += 0.3;
    if (in.TECount == 3) w.y += 0.1;
  }
  // Can cancel the tight-end bonus: three tight ends and one back net 0.4 - 0.3 = 0.1.
  if (in.RBCount + in.TECount >= 4) w.y -= 0.3;
  if (in.FormationRBCount == 0) {
    if (w.CallIs({"DIVE"})) w.y -= 0.5;
    if (w.CallIs({"TRAP"})) w.y -= 0.2;
  } else if (in.FormationRBCount == 1) {
    if (w.CallIs({"DIVE"})) w.y -= 0.3;
    if (w.CallIs({"TRAP"})) w.y -= 0.1;
  }

  w.out.FirstDownChance = 0;

  // The norm.
  if (in.GameEra == 1) {
    w.n = 4.0;
  } else if (in.GameEra >= 2 && in.GameEra <= 11) {
    w.n = in.GameEraYardsPerRush;
  } else {
    w.n = (w.E + w.D) / 2;
  }

  // The norm plus the runner's edge over his era plus the defence's era against his. With n 4, y
  // 5, E 4.2 and D 4.4 the mean is 4 + 0.8 + 0.2 = 5.
  w.m = w.n + (w.y - w.E) + (w.D - w.E);

  double pf = 1;
  if (w.label == RunLabel::QB) pf = 0.7;
  if (w.label == RunLabel::WR || w.label == RunLabel::TE) pf = 0.5;
  const double wf = w.c < 15 ? 0.8 + 0.2 * w.c / 15 : 1;

  // Usage caps.
  double c1 = 0.95 * w.m;
  double c2 = w.m - 0.2;
  double c3 = w.m - 0.4;
  // Light workloads are capped from the norm instead of the runner's own mean. At 6 carries a game
  // x is 0.1.
  if (w.c < 12) {
    const double x = 0.2 - 0.2 * w.c / 12;
    c1 = w.n - x;
    c2 = w.n - 1.5 * x;
    c3 = w.n - 2 * x;
  }
  // Keeps each heavier usage level at least 0.2 under the one before. In the same case the caps
  // end at n - 0.1, n - 0.3 and n - 0.5.
  c2 = std::min(c2, c1 - 0.2);
  c3 = std::min(c3, c2 - 0.2);

  // Level 0 reaches the default, so neither the caps nor the position and workload factors touch
  // the mean.
  switch (car.RushUsageLevel) {
    case 1:
      w.m = std::min({0.95 * w.m * pf * wf, c1, 1.1 * w.n});
      break;
    case 2:
      w.m = std::min({0.8 * w.m * pf * wf, c2, 0.9 * w.n});
      break;
    case 3:
      w.m = std::min({0.6 * w.m * pf * wf, c3, 0.8 * w.n});
      break;
    default:
      break;
  }

  // Fatigue.
  if (car.Fatigue < kFatigueThreshold) w.m = w.m - 0.1 - (kFatigueThreshold - car.Fatigue) * 0.01;
}

}  // namespace run

namespace {

RunPreviewFigures ResolveRunFigures(const RunPlayInputs& in, RunMode mode, bool shown, FormulaDraws& draws,
                                    RunResult* result, RunCalibrationTallies* tallies) {
  RunPreviewFigures out;
  // Work keeps references to the inputs and to out, so the stages write straight into the figures
  // returned below.
  run::Work w{in, mode, draws, out};
  w.shown = shown;
  run::SetUpRunMean(w);
  run::AdjustRunMean(w);
  run::ApplyDefenceResponse(w);
  run::SetRunChances(w);
  run::SetRunPreview(w);
  if (mode == RunMode::Real) {
    const RunResult r = run::DrawRunYards(w);
    if (tallies != nullptr) TallyRun(in, r, *tallies);
    if (result != nullptr) *result = r;
  }
  return out;
}

}  // namespace

RunPreviewFigures ResolveRunPlay(const RunPlayInputs& in, RunMode mode, FormulaDraws& draws, RunResult* result,
                                 RunCalibrationTallies* tallies) {
  return ResolveRunFigures(in, mode, true, draws, result, tallies);
}

RunPreviewFigures ResolveUnshownRunPlay(const RunPlayInputs& in, FormulaDraws& draws, RunResult* result,
                                        RunCalibrationTallies* tallies) {
  return ResolveRunFigures(in, RunMode::Real, false, draws, result, tallies);
}

}  // namespace fb
