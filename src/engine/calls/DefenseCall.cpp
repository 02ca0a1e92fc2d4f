#include "engine/calls/DefenseCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "coach/SnapSituation.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/PlayBox.h"
#include "engine/calls/Blitzers.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/Coverage.h"
#include "engine/calls/DefenseCallType.h"
#include "engine/calls/DefensePersonnel.h"
#include "engine/calls/KeysAndDoubles.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/GamePlanRecord.h"
#include "store/LeagueRules.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The league-rules search gives up here and plays formation 1.
constexpr int kRulesSearchSteps = 51;

int DefensiveBacks(int formation) {
  if (formation < 1 || formation > kDefenseFormationCount) return 0;
  return kFormationTables.formationDBCount[static_cast<std::size_t>(formation)];
}

bool IsAvailable(const DefenseCallValues& call, int formation) {
  return formation >= 1 && formation <= kDefenseFormationCount &&
         call.FormationAvailable[static_cast<std::size_t>(formation)];
}

std::uint8_t& FormationChoice(TeamGamePlan& plan, int choice, int toGoBand, int down) {
  return plan.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, toGoBand, choice))];
}

// Third- and fourth-down long-yardage entries of older plans may still name
// a stack or a line too heavy for the distance; they take choice 1's value.
void RepairOldFormationChoices(TeamGamePlan& plan) {
  auto fromChoiceOne = [&plan](int toGoBand, int down, int lowest, int highest) {
    std::uint8_t& entry = FormationChoice(plan, 3, toGoBand, down);
    if (entry >= lowest && entry <= highest) entry = FormationChoice(plan, 1, toGoBand, down);
  };
  fromChoiceOne(4, 3, 11, 15);
  fromChoiceOne(5, 3, 11, 255);
  fromChoiceOne(4, 4, 11, 255);
  fromChoiceOne(5, 4, 11, 255);
}

// Byte by byte, in a word of eight: the low seven bits plus 0x6F carry into
// the byte's top bit exactly when they are 17 or more (past the last
// formation), and never into the next byte; a byte of 128 or more has its
// top bit already.
static_assert(kDefenseFormationCount == 16);
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kTo128 = 0x6F6F6F6F6F6F6F6FULL;
constexpr std::uint64_t kTop = 0x8080808080808080ULL;

// Every defensive call reads the plan's 140 choices. They are read eight at
// a time: entries past the last formation (old plans only) are looked for
// word by word, and each word marks its eight formations without a test.
void FigureAvailableFormations(TeamGamePlan& plan, DefenseCallValues& call) {
  auto& choices = plan.DefenseFormationChoice;
  constexpr std::size_t kWords = sizeof(choices) / 8;
  constexpr std::size_t kTail = kWords * 8;
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < kTail; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, &choices[i], 8);
    seen |= word | ((word & kLow7) + kTo128);
  }
  bool repair = (seen & kTop) != 0;
  for (std::size_t i = kTail; i < choices.size(); ++i) repair = repair || choices[i] > kDefenseFormationCount;
  if (repair)
    for (std::uint8_t& entry : choices)
      if (entry > kDefenseFormationCount) entry = 1;

  auto& available = call.FormationAvailable;
  available.fill(false);
  available[1] = true;
  for (std::size_t i = 0; i < kTail; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, &choices[i], 8);
    available[word & 0xFF] = true;
    available[(word >> 8) & 0xFF] = true;
    available[(word >> 16) & 0xFF] = true;
    available[(word >> 24) & 0xFF] = true;
    available[(word >> 32) & 0xFF] = true;
    available[(word >> 40) & 0xFF] = true;
    available[(word >> 48) & 0xFF] = true;
    available[word >> 56] = true;
  }
  for (std::size_t i = kTail; i < choices.size(); ++i) available[choices[i]] = true;
  for (const std::uint8_t entry : plan.FormationOverride) {
    if (entry <= kDefenseFormationCount) call.FormationAvailable[entry] = true;
  }
  call.FormationAvailable[0] = false;
}

// The formations a plan's choices name, as last figured for each of the two
// plans a game calls from: the choices change only when a plan is edited or
// loaded, so a call whose plan still reads as one of them takes its answer.
struct AvailableFormationsMemo {
  bool filled = false;
  std::array<std::uint8_t, std::tuple_size_v<decltype(TeamGamePlan::DefenseFormationChoice)>> choices{};
  std::array<std::uint8_t, std::tuple_size_v<decltype(TeamGamePlan::FormationOverride)>> overrides{};
  std::array<bool, kDefenseFormationCount + 1> available{};
};
thread_local std::array<AvailableFormationsMemo, 2> tAvailableFormations{};
thread_local std::size_t tOlderAvailableFormations = 0;

// Whether two of a plan's byte tables hold the same, eight bytes at a time
// (the last word may overlap the one before) and with one test at the end:
// every call asks it of a memo, where the library's compare would cost a
// call into code of its own and a test for each run of bytes.
template <std::size_t N>
bool SameBytes(const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b) {
  static_assert(N >= 8);
  const auto word = [](const std::array<std::uint8_t, N>& table, std::size_t at) {
    std::uint64_t w = 0;
    std::memcpy(&w, table.data() + at, 8);
    return w;
  };
  std::uint64_t differ = 0;
  for (std::size_t at = 0; at + 8 <= N; at += 8) differ |= word(a, at) ^ word(b, at);
  if constexpr (N % 8 != 0) differ |= word(a, N - 8) ^ word(b, N - 8);
  return differ == 0;
}

// The old entries are put right first, and the plan's formations figured.
// A memo's choices are a plan's as put right, which putting right again
// leaves as they are: a plan that reads as one of them has nothing to put
// right, and its tests, whose entries differ from plan to plan as the two
// sides take turns, are left out of nearly every call.
void MarkAvailableFormations(TeamGamePlan& plan, DefenseCallValues& call) {
  for (std::size_t k = 0; k < tAvailableFormations.size(); ++k) {
    const AvailableFormationsMemo& memo = tAvailableFormations[k];
    if (memo.filled && SameBytes(memo.choices, plan.DefenseFormationChoice) &&
        SameBytes(memo.overrides, plan.FormationOverride)) {
      call.FormationAvailable = memo.available;
      tOlderAvailableFormations = 1 - k;
      return;
    }
  }
  RepairOldFormationChoices(plan);
  FigureAvailableFormations(plan, call);
  AvailableFormationsMemo& memo = tAvailableFormations[tOlderAvailableFormations];
  memo.filled = true;
  memo.choices = plan.DefenseFormationChoice;
  memo.overrides = plan.FormationOverride;
  memo.available = call.FormationAvailable;
  tOlderAvailableFormations = 1 - tOlderAvailableFormations;
}

int TimeLeftAfterRunoff(const Game& game) {
  const GameSituation& s = game.situation;
  if (s.ClockStopped) return s.ClockSeconds;
  const auto tempo = static_cast<std::size_t>(std::clamp(s.Tempo, 0, kTempoCount - 1));
  return s.ClockSeconds - static_cast<int>(std::floor(game.clock.RunoffHighBound[tempo]));
}

void MarkNewSeriesOnChange(Game& game) {
  if (game.defense.DefenseFormation != game.platoons.PreviousDefenseFormation) game.situation.NewSeries = true;
}

bool OffenseHurries(const Game& game) { return game.situation.Tempo == 1 || game.offense.NoHuddle; }

void KeepFormationAgainstHurryUp(Game& game) {
  if (OffenseHurries(game)) game.defense.DefenseFormation = game.platoons.PreviousDefenseFormation;
}

// The formation a forbidden one is stepped to; 1, 2 and 16 have nowhere to go.
int NextFormationTowardsAllowed(int formation, int base) {
  switch (formation) {
    case 3:
      return 1;
    case 4:
    case 8:
    case 9:
    case 11:
      return base;
    case 5:
    case 6:
    case 7:
    case 12:
    case 13:
    case 14:
    case 15:
      return formation - 1;
    case 10:
      return 9;
    default:
      return formation;
  }
}

bool LeagueAllows(const LeagueRulesRecord& rules, int formation) {
  if (formation < 0 || static_cast<std::size_t>(formation) >= rules.DefensivePlatoonsAllowed.size()) return false;
  return rules.DefensivePlatoonsAllowed[static_cast<std::size_t>(formation)] != 0;
}

// The lineup check returns at once for these snaps and leaves the
// formation's men of the last snap on the field.
bool LineupCheckRuns(const Game& game) {
  return game.modes.SubstitutionMade != 1 && game.situation.PlayBoxState == PlayBoxCode::Defense &&
         !game.offense.NoHuddle && game.situation.Tempo != 1;
}

}  // namespace

int FallBackDefenseFormation(const DefenseCallValues& call, int formation) {
  if (formation == 10 && !IsAvailable(call, 10)) formation = 8;
  if (formation == 8 && !IsAvailable(call, 8)) formation = 4;
  if (formation == 4 && !IsAvailable(call, 4)) formation = 1;
  return formation;
}

void BeginDefenseCall(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  GameSituation& s = game.situation;
  PlaySide& defense = game.Defense();
  game.offense.EffectiveOffenseFormation = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  game.defense.EffectiveDefenseFormation = EffectiveDefenseFormationOf(defense, game.defense.DefenseFormation);
  game.defense.DefensePlatoonChanged = 0;

  MarkAvailableFormations(defense.plan, call);
  call.TimeLeftAfterRunoff = TimeLeftAfterRunoff(game);

  JudgeSnapSituation(game, env.rules);
  call.PlanCell = calls::PlanCell(game);
  if (s.CoachControl[s.DefenseSide] == 'C') game.defense.QBSpy[s.DefenseSide] = 0;

  const int base = defense.plan.BaseDefenseFormation;
  call.BaseFormation = base >= 1 && base <= kDefenseFormationCount ? base : 1;
  call.ScoreMargin = s.Score[s.DefenseSide] - s.Score[s.OffenseSide];
  call.DefenseSeason = defense.team.seasonYear;
  SnapSituation& coach = game.flow.CoachSituation;
  coach.ScoreMargin = call.ScoreMargin;
  coach.ScoreBand = ScoreBandOf(call.ScoreMargin);

  game.platoons.PreviousDefenseFormation = game.defense.DefenseFormation;
  game.defense.RunSupport = 0;
}

void ChooseDefenseFormationFromPlan(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  const SnapSituation& coach = game.flow.CoachSituation;
  const TeamGamePlan& plan = game.Defense().plan;
  int& formation = game.defense.DefenseFormation;
  const int down = s.Down;
  const int toGo = s.YardsToGo;
  const int ball = s.BallSpot;
  const int t = call.TimeLeftAfterRunoff;

  const int choice = env.draws.Roll(5);
  formation = plan.DefenseFormationChoice[static_cast<std::size_t>(
      call.PlanCell + DownBandChoiceIndex(1, 1, choice))];

  // Flex formations alternate from drive to drive; a drive keeps the one it
  // began with, which also stands in for the base formation.
  if (formation < 3 && plan.RotateFlexDefenses == 1) {
    const int flex = game.drive.DriveStartDefenseFormation[s.DefenseSide];
    formation = flex == 1 ? 2 : 1;
    if (flex > 0 && s.DrivePlays > 0) {
      formation = flex;
      call.BaseFormation = flex;
    }
  }

  const int timeBand = std::clamp(coach.TimeBand, 0, kTimeBandCount - 1);
  const int scoreBand = std::clamp(coach.ScoreBand, 0, kScoreBandCount - 1);
  const int special = plan.DefenseSpecialFormation[static_cast<std::size_t>(TimeScoreIndex(timeBand, scoreBand))];
  if (special != 0 && special != formation) {
    const bool keepNearGoal = (t > 180 || s.Quarter < 4) && DefensiveBacks(special) > 4 && ball < 30 && toGo < 2;
    if (!keepNearGoal) formation = special;
  }

  // A heavy front of the last snap returns to the base formation when the
  // offence is far from the goal.
  const int farBall = env.draws.Roll(10) + 40;
  const int seconds = coach.SecondsLeftInGame;
  if (DefensiveBacks(game.defense.EffectiveDefenseFormation) <= 3 &&
      (((down == 1 || down == 2) && seconds > 360 && ball > 30) ||
       ((down == 3 || down == 4) && seconds > 360 && ball > farBall))) {
    formation = call.BaseFormation;
  }

  const int offenseFormation = game.offense.EffectiveOffenseFormation;
  if (offenseFormation >= 1 && offenseFormation <= static_cast<int>(plan.FormationOverride.size())) {
    const int override = plan.FormationOverride[static_cast<std::size_t>(offenseFormation - 1)];
    if (override >= 1 && override <= 15) formation = override;
  }

  const int goalLine = env.draws.Roll(2);
  if (formation >= 4 && formation <= 10 && goalLine >= ball) formation = call.BaseFormation;

  formation = FallBackDefenseFormation(call, formation);
  KeepFormationAgainstHurryUp(game);
  MarkNewSeriesOnChange(game);
}

namespace {

// The dime's coin, the stack shift's three and the stack's pick.
constexpr std::size_t kFormationBeforeLineupMostDraws = 5;

template <class Draws>
void FormationBeforeLineup(Game& game, Draws& d, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  int& formation = game.defense.DefenseFormation;

  if (game.flow.CoachSituation.BlowoutMode) formation = 16;
  if (formation < 1 || formation > kDefenseFormationCount) formation = call.BaseFormation;
  MarkNewSeriesOnChange(game);

  if (call.DefenseSeason > 1976) {
    const bool dime = d.Roll(3) == 1;
    if ((formation == 5 || formation == 6) && dime && s.YardsToGo > 19 && s.Down > 2) formation = 9;
    formation = FallBackDefenseFormation(call, formation);
  }

  if (formation == 12 && s.Quarter == 2 && s.ClockSeconds < 60 && s.BallSpot > 10) formation = call.BaseFormation;

  const bool stackShift = d.Roll(3) == 1;
  const int nearGoal = d.Roll(20);
  const int shortYards = d.Roll(2);
  if (formation == 12 && stackShift && nearGoal >= s.BallSpot && s.YardsToGo < shortYards) {
    formation = d.Roll(2) + 12;
  }
  MarkNewSeriesOnChange(game);
}

}  // namespace

// Its draws lie one after another, nothing else drawing between: they are
// read where they lie in the batch.
void AdjustFormationBeforeLineup(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  clock_draws::Run(env.draws, kFormationBeforeLineupMostDraws,
                   [&](auto& run) { FormationBeforeLineup(game, run, call); });
}

void ApplyLeagueFormationRules(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  int& formation = game.defense.DefenseFormation;
  // The step depends on the formation alone, so a search that comes back to
  // a formation already refused would only go round until it gives up: it
  // gives up at once, with the same formation 1.
  std::uint32_t refused = 0;
  for (int steps = 0; !LeagueAllows(env.rules, formation);) {
    const int next = NextFormationTowardsAllowed(formation, call.BaseFormation);
    if (formation >= 0 && formation < 32) refused |= 1U << formation;
    const bool again = next == formation || (next >= 0 && next < 32 && ((refused >> next) & 1U) != 0);
    formation = next;
    if (again || ++steps >= kRulesSearchSteps) {
      formation = 1;
      break;
    }
  }
}

void LoadDefenseLineup(Game& game, GameEnvironment& env) {
  const bool loads = LineupCheckRuns(game);
  GameFlow flow(game, env);
  env.phases.QuickLoadDefenseLineup(flow, game.situation.DefenseSide);
  // The loader's slot-fit check reads the new formation's labels; when it
  // returned at once the formation in force before the call still counts.
  if (loads) {
    game.defense.EffectiveDefenseFormation = EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation);
  }
}

void AdjustFormationAfterLineup(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  int& formation = game.defense.DefenseFormation;
  const int t = call.TimeLeftAfterRunoff;
  const auto nickelOrDime = [&formation] { return formation >= 4 && formation <= 10; };

  if (game.defense.DefensivePlayCall.Is("PREVENT") && formation >= 4 && formation <= 7 && call.DefenseSeason > 1977) {
    const bool dime = env.draws.Roll(2) == 1;
    if (s.Down > 2 && s.YardsToGo > 9 && dime) formation = env.draws.Roll(2) + 7;
    const int longYards = env.draws.Roll(5) + 15;
    const bool quarter = env.draws.Roll(2) == 1;
    if (s.YardsToGo >= longYards && quarter) formation = 10;
  }

  if (s.Quarter == 2 && t < 30 && s.BallSpot > 50 && s.YardsToGo > 9 && nickelOrDime()) {
    formation = env.draws.Roll(2) + 8;
  }
  if (s.Quarter == 2 && t < 10 && s.BallSpot > 50 && nickelOrDime()) formation = env.draws.Roll(3) + 7;

  formation = FallBackDefenseFormation(call, formation);
}

void ComputerCallDefense(Game& game, GameEnvironment& env, PlayBoxCode /*box*/) {
  DefenseCallValues call;
  BeginDefenseCall(game, env, call);
  SetCoverPreferences(game, env, call);
  ReadOffenseTallies(game, env, call);
  ChooseDefenseFormationFromPlan(game, env, call);
  ChooseCoverageKind(game, env, call);
  ChooseDefenseCallType(game, env, call);
  ChooseCoverageDepthAndSpread(game, env, call);
  ChooseLinePlay(game, env, call);
  SetDefenseClockWish(game, env, call);
  AdjustFormationBeforeLineup(game, env, call);
  ApplyLeagueFormationRules(game, env, call);
  KeepFormationAgainstHurryUp(game);
  LoadDefenseLineup(game, env);
  CheckCallAgainstPersonnel(game, env, call);
  ChooseKeyedPlayer(game, env, call);
  ChooseDoubledReceivers(game, env, call);
  ChooseBlitzers(game, env);
  ChooseAttitudeAndLatePrevent(game, env, call);
  AdjustDepthLadders(game, env, call);
  AdjustFormationAfterLineup(game, env, call);
  CutLateBlitz(game, env);
  NameManCoverageDepth(game);
  CleanUpKeysAndDoubles(game, env, call);
  SetCoverageTouches(game, env, call);
  if (game.defense.DefenseFormation > kDefenseFormationCount) {
    game.defense.DefenseFormation = game.platoons.PreviousDefenseFormation;
  }
  SwapAndRefillDefenders(game, env, call);
}

}  // namespace fb
