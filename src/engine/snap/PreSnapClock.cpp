#include "engine/snap/PreSnapClock.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/snap/Stoppage.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kForcedTimeoutOdds = 100;
// A quarterback who was offered an audible is twice as likely to be confused.
constexpr int kForcedTimeoutOddsAfterAudible = 50;
constexpr int kTwoMinuteMark = 120;
// Forced timeouts: none late in a half (the clock matters then), none early
// in the game, none with under a minute left in any quarter.
constexpr int kLateInHalfSeconds = 180;
constexpr int kEarlyInGameSeconds = 600;
constexpr int kLastMinute = 60;
constexpr int kSlowTempo = 2;
constexpr int kHurryUpTempo = 1;
// An alignment above this snaps the ball to somebody other than the
// quarterback, so the team, not he, is confused.
constexpr int kLastQuarterbackAlignment = 3;
// Periods that have a two-minute warning: the end of each half and the first
// three overtime periods.
constexpr int kLastWarningPeriod = 7;

// The line that says the offence got no play off shows in its own colours.
int OffenseColours(const Game& game) { return 100 + game.situation.OffenseSide; }

int RunoffOfTempo(const Game& game) {
  return game.clock.RunoffSeconds.at(static_cast<std::size_t>(std::clamp(game.situation.Tempo, 0, 2)));
}

void EraseRunoffTables(Game& game) {
  game.clock.RunoffSeconds.fill(0);
  game.clock.RunoffLowBound.fill(0);
  game.clock.RunoffHighBound.fill(0);
}

bool HasTwoMinuteWarning(const Game& game, const GameEnvironment& env) {
  const int quarter = game.situation.Quarter;
  return env.rules.HighSchoolRules == 0 && !env.rules.IsCollege() &&
         (quarter == 2 || (quarter >= 4 && quarter <= kLastWarningPeriod));
}

// The vetoes both sides' forced timeouts share. The late-game draw is taken
// on every snap that considers a forced timeout.
bool TimeoutTooCostly(const Game& game, int side, int lateDraw) {
  const GameSituation& s = game.situation;
  return s.TimeoutsLeft[side] < 1 || s.Down == 4 || (s.Quarter > 3 && s.ClockSeconds < kLateInHalfSeconds) ||
         (s.Quarter == 2 && s.ClockSeconds < kLateInHalfSeconds) || (s.Quarter > 2 && lateDraw < 4) ||
         (s.Quarter == 1 && s.ClockSeconds > kEarlyInGameSeconds) || s.TimeoutCalled[side] == 1 || s.ClockStopped ||
         s.ClockSeconds < kLastMinute;
}

void DescribeSituation(Game& game, GameEnvironment& env) {
  if (env.narration != nullptr) env.narration->DescribePrePlaySituation(game, env);
}

void DescribeHurryUp(Game& game, GameEnvironment& env) {
  if (env.narration == nullptr) return;
  const int before = NarrationLineCount(game);
  env.narration->DescribeHurryUp(game, env);
  const int after = NarrationLineCount(game);
  if (after > before) game.narration.At(after).displayCode = kOffenseColoursCode;
}

std::string QuarterbackName(const Game& game) {
  const PlaySide& offense = game.Offense();
  const int slot = offense.offenseLineups.at(game.offense.OffenseFormation).at(kQuarterbackSlot);
  return TrimBlanks(LastNameOf(offense, slot));
}

// The warning reached by the time between plays.
void NarrateTwoMinuteWarning(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  game.result.SnapReplaced = 1;
  game.drive.PeriodEndedBeforeSnap = 1;
  s.ClockStopped = true;
  s.Tempo = 0;
  ResetNarration(game);
  TraceStoppage(game);
  AppendNarrationLine(game, SideTeamName(game, s.OffenseSide) + " won't get a play off", OffenseColours(game));
  EraseRunoffTables(game);
  AppendNarrationLine(game, "Two Minute Warning", kBannerDisplayCode);
  if (game.marks.PeriodEndText.size() < 15) game.marks.PeriodEndText += " , two minute warning"sv;
  LogStoppageRow(game, env, ResultAbbreviation(game) + "Two Minute Warning");
  RestAtStoppage(game, env);
}

// The time between plays ran the period out.
void NarratePeriodRunOut(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  game.drive.PeriodEndedBeforeSnap = 1;
  game.result.SnapReplaced = 1;
  TraceStoppage(game);
  ResetNarration(game);
  if (s.Tempo == kHurryUpTempo) DescribeHurryUp(game, env);
  const std::string name = SideTeamName(game, s.OffenseSide);
  const char* why = s.Tempo == kHurryUpTempo ? " can't get a play off"
                    : s.Tempo == kSlowTempo  ? " won't run a play"
                                             : " won't get a play off";
  AppendNarrationLine(game, name + why, OffenseColours(game));

  // The end of the half is told as such; the game ends with a period that
  // leaves a winner.
  std::string line("end of the quarter"sv);
  std::string result("End Quarter"sv);
  if (s.Quarter == 2) {
    line = "end of the half"sv;
    game.marks.PeriodEndText += " , end of the first half"sv;
  } else if (s.Quarter >= 4 && s.Score[1] != s.Score[2]) {
    line = "Game Over"sv;
    result = "Game Over"sv;
  }
  AppendNarrationLine(game, line, kBannerDisplayCode);
  LogStoppageRow(game, env, ResultAbbreviation(game) + result);
  env.snap.AppendEndOfPeriodPhrase(game);
  if (!game.modes.InstantMode) env.snap.AppendScoreLine(game);
}

// Every snap asks both sides for a forced timeout and nearly every one is
// turned down by its draws: the timeout itself is kept out of the asking's way.
[[gnu::cold, gnu::noinline]] bool TakeForcedOffenseTimeout(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  OffensiveCall& o = game.offense;
  const int side = s.OffenseSide;
  if (!ChargeTimeout(game, side)) return false;

  game.result.SnapReplaced = 1;
  game.drive.ClockAtSnap = s.ClockSeconds;
  RunOffClock(game, RunoffOfTempo(game));
  TraceStoppage(game);

  ResetNarration(game);
  DescribeSituation(game, env);
  if (s.Tempo == kHurryUpTempo) DescribeHurryUp(game, env);
  const std::string quarterback = QuarterbackName(game);
  const int pick = env.draws.Roll(10);
  std::string line = pick <= 3   ? quarterback + " is forced to call time"
                     : pick <= 5 ? "time called by " + quarterback
                     : pick <= 7 ? quarterback + " calls a timeout"
                                 : quarterback + " takes a timeout";
  const bool quarterbackTakesSnap = o.OffenseAlignment <= kLastQuarterbackAlignment;
  if (!quarterbackTakesSnap) line = SideTeamName(game, side) + " is forced to call time";
  AppendNarrationLine(game, line, 0);
  if (env.draws.Roll(3) == 1 && quarterbackTakesSnap)
    AppendNarrationLine(game, quarterback + " saw something he didn't like", 0);

  LogStoppageRow(game, env, ResultAbbreviation(game) + SideAbbreviation(game, side) + " Timeout");
  o.OffensivePlayCall = "TIME-OFFENSE"_word;
  s.Tempo = 0;
  s.ClockStopped = true;
  RestAtStoppage(game, env);
  return true;
}

[[gnu::cold, gnu::noinline]] bool TakeForcedDefenseTimeout(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  if (!ChargeTimeout(game, side)) return false;

  game.defense.DefensivePlayCall = "TIME-DEFENSE"_word;
  game.result.SnapReplaced = 1;
  game.drive.ClockAtSnap = s.ClockSeconds;
  // The seconds until the defence gets its timeout in.
  RunOffClock(game, env.draws.Roll(static_cast<std::int16_t>(RunoffOfTempo(game))));
  s.ClockStopped = true;
  s.Tempo = 0;
  TraceStoppage(game);

  ResetNarration(game);
  DescribeSituation(game, env);
  AppendNarrationLine(game, TimeoutLine(game, side), kDefenseColoursCode);
  LogStoppageRow(game, env, ResultAbbreviation(game) + SideAbbreviation(game, side) + " Timeout");
  s.PlayBoxState = PlayBoxCode::Offense;
  RestAtStoppage(game, env);
  return true;
}

}  // namespace

bool ForceOffenseTimeout(Game& game, GameEnvironment& env) {
  const GameSituation& s = game.situation;
  const OffensiveCall& o = game.offense;
  const bool confused =
      env.draws.Roll(o.AudibleOffered == 1 ? kForcedTimeoutOddsAfterAudible : kForcedTimeoutOdds) == 1;
  const int lateDraw = env.draws.Roll(4);
  if (!confused || TimeoutTooCostly(game, s.OffenseSide, lateDraw) || o.OffensivePlayCall.Is("QBKNEEL") ||
      o.OffensivePlayCall.starts_with("FAKE") || s.Tempo == kSlowTempo)
    return false;
  return TakeForcedOffenseTimeout(game, env);
}

bool ForceDefenseTimeout(Game& game, GameEnvironment& env) {
  const bool confused = env.draws.Roll(kForcedTimeoutOdds) == 1;
  const int lateDraw = env.draws.Roll(4);
  if (!confused || TimeoutTooCostly(game, game.situation.DefenseSide, lateDraw)) return false;
  return TakeForcedDefenseTimeout(game, env);
}

bool RunOffTimeBeforeSnap(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  SnapDriverValues& d = game.drive;
  if (s.ClockStopped) return false;
  d.ClockBeforePlay = s.ClockSeconds;
  // At least a second runs, but never more than is left.
  int seconds = RunoffOfTempo(game);
  if (seconds >= s.ClockSeconds) seconds = s.ClockSeconds;
  if (seconds < 1) seconds = 1;
  const bool warning =
      HasTwoMinuteWarning(game, env) && s.ClockSeconds > kTwoMinuteMark && s.ClockSeconds - seconds <= kTwoMinuteMark;
  if (warning) {
    seconds = s.ClockSeconds - kTwoMinuteMark;
    d.TwoMinuteWarningBeforeSnap = 1;
  }
  RunOffClock(game, seconds);
  d.ClockAtSnap = s.ClockSeconds;

  if (warning) {
    NarrateTwoMinuteWarning(game, env);
    return true;
  }
  if (s.ClockSeconds == 0) {
    NarratePeriodRunOut(game, env);
    return true;
  }
  return false;
}

void LetClockRun(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  DefensiveCall& def = game.defense;
  if (s.ClockSeconds <= kTwoMinuteMark) {
    RunOffClock(game, s.ClockSeconds);
  } else {
    RunOffClock(game, s.ClockSeconds - kTwoMinuteMark);
    EraseRunoffTables(game);
  }
  s.ClockStopped = true;
  game.drive.ClockAtSnap = s.ClockSeconds;

  s.Tempo = 0;
  def.DoubledReceiver = 0;
  def.DoubledReceivers.fill(0);
  def.BlitzerCount = 0;
  def.LinePlay = "NORMAL"_word;
  TraceStoppage(game);
  ResetNarration(game);

  const std::string name = SideTeamName(game, s.OffenseSide);
  const bool timeLeft = s.ClockSeconds > 0;
  if (timeLeft) {
    RestAtStoppage(game, env);
    if (env.draws.Roll(10) <= 3) {
      AppendNarrationLine(game, "they'll wait for the two minute warning", 0);
    } else {
      AppendNarrationLine(game, name + " won't run a play", 0);
      AppendNarrationLine(game, "two minute warning", 0);
      game.marks.PeriodEndText += " , two minute warning"sv;
    }
  } else {
    std::string line = env.draws.Roll(10) <= 3 ? name + " will let the clock run out" : name + " won't run a play";
    if (s.Quarter == 2) line = name + " will let the half end";
    AppendNarrationLine(game, line, 0);
  }

  DriveGridRow* row =
      LogStoppageRow(game, env, ResultAbbreviation(game) + (timeLeft ? "Two Minute Warning" : "End Quarter"));
  if (row != nullptr) row->SetColumn(DriveGridColumn::OffenseCode, "No Play");
}

}  // namespace fb
