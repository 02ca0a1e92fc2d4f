#include "engine/snap/SnapTimeouts.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/snap/Stoppage.h"

namespace fb {

namespace {

constexpr int kDefenseRunoffDraw = 10;
// The defence's own timeout never carries the clock into the last two
// minutes: it stops at 2:01.
constexpr int kLastSecondBeforeWarning = 121;
constexpr int kTimeoutsTwoMinuteMark = 120;
// Under this many seconds an offence that let the clock run first tells the
// seconds left.
constexpr int kLateOffenseTimeoutSeconds = 10;
constexpr int kPlayClockOff = 999;
constexpr int kTimeoutsLateInHalfSeconds = 180;

// The clock stops for the timeout; the tempo starts again from normal.
void StopForTimeout(Game& game) {
  game.situation.Tempo = 0;
  game.situation.ClockStopped = true;
}

// A refused timeout: nothing charged, no time run, nothing told; the offence
// calls again.
void RefuseTimeout(Game& game) {
  game.drive.PlaySeconds = 0;
  game.situation.PlayBoxState = PlayBoxCode::Offense;
  game.snap.CanceledPlay = 0;
}

std::string TimeoutResultText(const Game& game) {
  return ResultAbbreviation(game) + SideAbbreviation(game, game.situation.DefenseSide) + " Timeout";
}

}  // namespace

void TakeDefenseTimeoutAfterRunoff(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  if (CheckTimeoutRequest(game, side)) {
    ResetNarration(game);
    RefuseTimeout(game);
    return;
  }

  int runoff = env.draws.Roll(kDefenseRunoffDraw);
  if (s.ClockSeconds <= kTimeoutsTwoMinuteMark) {
    // An untimed down at 0:00 runs nothing.
    if (runoff > s.ClockSeconds) runoff = std::max(s.ClockSeconds - 1, 0);
  } else if (s.ClockSeconds - runoff < kLastSecondBeforeWarning) {
    runoff = s.ClockSeconds - kLastSecondBeforeWarning;
  }
  game.drive.ClockAtSnap = s.ClockSeconds;
  RunOffClock(game, runoff);
  StopForTimeout(game);
  ChargeTimeout(game, side);

  ResetNarration(game);
  AppendNarrationLine(game, TimeoutLine(game, side), 0);
  TraceStoppage(game);
  LogStoppageRow(game, env, TimeoutResultText(game));

  s.PlayBoxState = PlayBoxCode::Offense;
  game.snap.CanceledPlay = 0;
  RestAtStoppage(game, env);
}

void TakeOffenseTimeout(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const int side = s.OffenseSide;
  if (CheckTimeoutRequest(game, side)) {
    RefuseTimeout(game);
    return;
  }

  // "Cancel" in the timeout box calls no timeout, so a choice below 0 never
  // gets here from the box; it runs nothing rather than winding the clock
  // back.
  const int choice = game.marks.TimeoutRunoffChoice;
  game.drive.ClockAtSnap = s.ClockSeconds;
  RunOffClock(game, choice);
  StopForTimeout(game);
  ChargeTimeout(game, side);

  std::string text = TimeoutLine(game, side);
  if (s.ClockSeconds < kLateOffenseTimeoutSeconds && choice != 0) {
    text = SideAbbreviation(game, side) + " calls time with " + std::to_string(s.ClockSeconds) + " seconds remaining";
  }

  if (s.CoachControl[side] != 'C') {
    ResetNarration(game);
    AppendNarrationLine(game, text, 0);
    TraceStoppage(game);
    // The driver writes the row's result text.
    LogStoppageRow(game, env, "");
  } else {
    // The computer's timeout follows the play it just ran: the timeout takes
    // that play's last line and its row gains "/TO".
    if (NarrationLineCount(game) < 1) {
      AppendNarrationLine(game, text, 0);
    } else {
      game.narration.Replace(text);
    }
  }

  s.PlayBoxState = PlayBoxCode::Offense;
  game.snap.CanceledPlay = 0;
  RestAtStoppage(game, env);
}

void TakeDefenseTimeout(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  if (!ChargeTimeout(game, side)) return;
  s.ClockStopped = true;
  game.marks.TimeoutTakenThisStop = 1;
  game.offense.NoHuddle = false;
  game.flow.PlayClock = kPlayClockOff;

  const std::string line = TimeoutLine(game, side);
  if (LogStoppageRow(game, env, TimeoutResultText(game)) != nullptr) {
    // The film shows the timeout on its own, whatever the situation.
    FilmPlay& film = game.log.Film(s.FilmPlayCount);
    film.quarter = static_cast<std::uint8_t>(std::clamp(s.Quarter, 0, 255));
    film.clockSeconds = static_cast<std::int16_t>(s.ClockSeconds);
    film.down = 1;
    film.yardsToGo = 10;
    film.visitorScore = static_cast<std::uint8_t>(std::clamp(s.Score[1], 0, 255));
    film.homeScore = static_cast<std::uint8_t>(std::clamp(s.Score[2], 0, 255));
    RecordOneLineFilmEntry(game, line, kPlayKindAudibleTimeout);
  }

  RestAtStoppage(game, env);
  if (!game.modes.InstantMode) env.host.UpdateScreen(game, ScreenUpdate::RefreshGameScreen);
}

void DefenseTimeOption(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  if (game.modes.GameOver) return;
  const bool offenseNext = s.PlayBoxState == PlayBoxCode::Offense || s.PlayBoxState == PlayBoxCode::Blank;
  const bool lateInHalf = s.ClockSeconds < kTimeoutsLateInHalfSeconds && (s.Quarter == 2 || s.Quarter >= 4);
  if (!offenseNext || s.ClockStopped || s.TimeoutsLeft[side] < 1 || !(lateInHalf || game.defense.ClockStopWanted[side]))
    return;
  s.PlayBoxState = PlayBoxCode::DefenseTimeOption;
  if (s.CoachControl[side] != 'C') return;

  game.snap.DefenseTimeoutWanted = env.host.AskDefenseTimeout(game, side);
  // The computer's answer is the defence's wish from here on.
  game.defense.ClockStopWanted[side] = game.snap.DefenseTimeoutWanted;
  if (game.snap.DefenseTimeoutWanted) TakeDefenseTimeout(game, env);
  s.PlayBoxState = PlayBoxCode::Offense;
}

}  // namespace fb
