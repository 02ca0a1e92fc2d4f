/*
 * Holds the steps that timeouts share: running the clock, charging the side, wording the line,
 * logging the row and resting the players. The callers run the clock before they charge and word
 * the timeout, since the line reads the count already lowered, and they trace before they log.
 */
#include "engine/snap/Stoppage.h"

#include <algorithm>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

int RunOffClock(Game& game, int seconds) {
  GameSituation& s = game.situation;
  // The upper bound is itself held at 0 or more, because std::clamp needs its bounds in order even
  // if the clock is below zero. Asking for 40 seconds with 25 left runs 25.
  const int ran = std::clamp(seconds, 0, std::max(s.ClockSeconds, 0));
  game.drive.PlaySeconds = ran;
  game.tables.TimeOfPossession[s.OffenseSide] += ran;
  game.flow.DriveSeconds += ran;
  s.ClockSeconds -= ran;
  return ran;
}

bool ChargeTimeout(Game& game, int side) {
  // True from the check means the request is refused, so it has to be asked before the count is
  // lowered.
  if (CheckTimeoutRequest(game, side)) return false;
  --game.situation.TimeoutsLeft[side];
  game.situation.TimeoutCalled[side] = 1;
  return true;
}

std::string TimeoutLine(const Game& game, int side) {
  return SideTeamName(game, side) + " calls time (" + std::to_string(game.situation.TimeoutsLeft[side]) + " remaining)";
}

std::string ResultAbbreviation(const Game& game) { return AbbreviationField(game.Offense()) + " "; }

std::string SideAbbreviation(const Game& game, int side) {
  return std::string(TrimBlanks(game.Side(side).team.abbreviation));
}

std::string SideTeamName(const Game& game, int side) { return std::string(TrimBlanks(game.Side(side).team.city)); }

void TraceStoppage(Game& game) {
  const auto at = static_cast<std::size_t>(game.situation.PlayIndex + 1);
  game.log.PlayOffenseSideTrace[at] = game.situation.OffenseSide;
  game.log.PlayKindTrace[at] = game.result.PlayKind;
  LogFormationNames(game);
}

DriveGridRow* LogStoppageRow(Game& game, GameEnvironment& env, std::string_view resultText) {
  // The internet client logs nothing; the host's row arrives by message.
  const int before = game.situation.DriveGridRowCount;
  AddPlayLogEntry(game, env.program);
  // An unchanged count means no row was opened; going on would overwrite the row of an earlier
  // play.
  if (game.situation.DriveGridRowCount == before) return nullptr;
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "");
  row.SetColumn(DriveGridColumn::ResultText, resultText);
  return &row;
}

void RestAtStoppage(Game& game, GameEnvironment& env) {
  // Raised for this one update only, so that later fatigue updates do not count as a break.
  game.condition.BreakInPlay = true;
  UpdateFatigueMeters(game, env);
  game.condition.BreakInPlay = false;
}

}  // namespace fb
