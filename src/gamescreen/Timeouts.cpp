/*
 * Turns clicks on the timeout buttons and pace boxes into refusals, questions or changes to the
 * game's state. A timeout takes two steps: the request reads the game and asks, then the answer
 * works out the side again, checks again and sets the play call. The offence's question offers
 * clock readings whose row index comes back as the run-off. Both pace boxes write the same tempo,
 * so ticking one replaces the other's.
 */
#include "gamescreen/Timeouts.h"

#include <algorithm>
#include <cstdio>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/Platoons.h"
#include "engine/snap/Stoppage.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"

namespace fb {

namespace {

constexpr int kNormalTempo = 0;
constexpr int kTimeoutsHurryUpTempo = 1;
constexpr int kTimeoutsSlowTempo = 2;
constexpr int kTwoMinutes = 120;
constexpr int kLongestTwoMinuteRunoff = 35;
constexpr int kTimeoutsLastPlainFormation = 12;
constexpr int kTimeoutsLineupSlots = 11;
constexpr int kPlayClockOff = 999;

bool OffenseBox(PlayBoxCode box) { return box == PlayBoxCode::Offense; }
bool DefenseBox(PlayBoxCode box) {
  return box == PlayBoxCode::Defense || box == PlayBoxCode::PuntReturn || box == PlayBoxCode::FieldGoalReturn;
}

// Both timeout calls come here after their checks have passed, so a refused timeout leaves the
// huddle flag and the play clock as they were.
void PauseClockForTimeout(Game& game) {
  game.offense.NoHuddle = false;
  game.flow.PlayClock = kPlayClockOff;
  game.flow.PlayClockShown = false;
}

}  // namespace

// A blank box counts as the offence's. The play-by-play button takes the offence in that box and
// otherwise goes on to the defence's test. In a punt return box, for example, it gives the
// defence's side while the offence's button gives 0.
int TimeoutSide(const Game& game, TimeoutButton button) {
  const auto& s = game.situation;
  const PlayBoxCode box = s.PlayBoxState == PlayBoxCode::Blank ? PlayBoxCode::Offense : s.PlayBoxState;
  const bool offense = button == TimeoutButton::Offense || (button == TimeoutButton::PlayByPlay && OffenseBox(box));
  // A call the engine takes only from the side whose decision is pending:
  // the offence in its box, the defence in its own and the kick boxes.
  if (offense) return OffenseBox(box) ? s.OffenseSide : 0;
  return DefenseBox(box) ? s.DefenseSide : 0;
}

PanelOutcome RequestTimeout(const Game& game, TimeoutButton button) {
  const int side = TimeoutSide(game, button);
  // Side 0 has to leave here, as the side indexes the per-team counts below.
  if (side == 0) return PanelOutcome::Ignore();
  const auto& s = game.situation;
  if (s.TimeoutCalled[side] == 1) return PanelOutcome::Refuse("You may not call back-to-back timeouts!");
  const std::string name = TrimRightBlanks(SideTeamName(game, side));
  if (s.TimeoutsLeft[side] <= 0) {
    return PanelOutcome::Refuse("No timeouts remaining for " + name, "No timeouts remaining!");
  }
  if (side == s.OffenseSide) return PanelOutcome::Ask(PanelQuestion::TimeoutOptions, {}, "Timeout Options");
  return PanelOutcome::Ask(PanelQuestion::DefenseTimeout,
                           name + " call timeout(" + std::to_string(s.TimeoutsLeft[side]) + " left)?", "Timeout?");
}

std::vector<std::string> TimeoutRunoffRows(const Game& game, const LeagueRulesRecord& rules) {
  const auto& s = game.situation;
  // At least a second stays on the clock: from 0:20 the rows stop at 0:01 if the slow run-off is
  // 19 seconds or more. At 0:00 the limit is -1 and the list comes back empty.
  int longest = std::min(game.clock.RunoffSeconds[kTimeoutsSlowTempo], s.ClockSeconds - 1);
  const bool evenPeriod = s.Quarter % 2 == 0;
  // Replaces the limit above instead of narrowing it. At 2:10 in the second quarter it becomes
  // min(10, 35), which gives eleven rows from 2:10 to 2:00; at exactly 2:00 one row is left.
  if (evenPeriod && s.ClockSeconds >= kTwoMinutes && !rules.IsCollege() && rules.HighSchoolRules == 0) {
    // The last reading offered is the two-minute mark.
    longest = std::min(s.ClockSeconds - kTwoMinutes, kLongestTwoMinuteRunoff);
  }
  std::vector<std::string> rows;
  for (int i = 0; i <= longest; ++i) {
    const int left = s.ClockSeconds - i;
    char text[16];
    std::snprintf(text, sizeof text, " %d:%02d", left / 60, left % 60);
    rows.emplace_back(text);
  }
  return rows;
}

PanelOutcome CallOffenseTimeout(Game& game, int runoff) {
  // The cancel value is negative, so it must be caught before the clamp below would turn it into a
  // run-off of 0.
  if (runoff == kTimeoutCancelled) return PanelOutcome::Ignore();
  const int side = TimeoutSide(game, TimeoutButton::Offense);
  if (side == 0) return PanelOutcome::Ignore();
  if (auto refusal = CheckTimeoutRequest(game, side)) return PanelOutcome::Refuse(*refusal);
  game.offense.OffensivePlayCall = "TIME-OFFENSE";
  game.marks.TimeoutRunoffChoice = std::max(runoff, 0);
  PauseClockForTimeout(game);
  return PanelOutcome::Submit();
}

PanelOutcome CallDefenseTimeout(Game& game) {
  const int side = TimeoutSide(game, TimeoutButton::Defense);
  if (side == 0) return PanelOutcome::Ignore();
  if (auto refusal = CheckTimeoutRequest(game, side)) return PanelOutcome::Refuse(*refusal);
  game.defense.DefensivePlayCall = "TIME-DEFENSE";
  PauseClockForTimeout(game);
  return PanelOutcome::Submit();
}

// Ticking checks the whole previous lineup before it writes, so a refusal leaves formation, lineup
// and tempo unchanged. Unticking ends a hurry-up but keeps a slow pace.
PanelOutcome SetHurryUp(Game& game, bool checked, const PreviousPlay& previous) {
  auto& s = game.situation;
  if (!checked) {
    if (s.Tempo == kTimeoutsHurryUpTempo) s.Tempo = kNormalTempo;
    s.TempoBeforeStop = s.Tempo;
    return PanelOutcome::Submit();
  }
  // The sit-out count is the offence's own, by the player's roster slot.
  const PlaySide& offense = game.Offense();
  for (int k = 1; k <= kTimeoutsLineupSlots; ++k) {
    const int player = previous.lineup[static_cast<std::size_t>(k)];
    if (player <= 0) continue;
    if (offense.players.at(player).player.injuryGames > 0 || offense.playsOut[player] > 0) {
      return PanelOutcome::Refuse("You may not make this selection after an injury!");
    }
  }
  // An unset formation (0) or one above 12 becomes 1, which keeps the table and lineup lookups
  // below within the plain formations.
  const int formation =
      previous.formation >= 1 && previous.formation <= kTimeoutsLastPlainFormation ? previous.formation : 1;
  game.offense.OffenseFormation = formation;
  const TeamGamePlan& plan = game.Offense().plan;
  const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(formation)];
  int alignment = 0;
  if (backs == 2) alignment = plan.DefaultTwoBackSet;
  if (backs == 3 && plan.AlwaysUseWishbone != 0) alignment = kWishboneAlignment;
  game.offense.OffenseAlignment = alignment;
  auto& lineup = game.Offense().offenseLineups[formation];
  for (int k = 1; k <= kTimeoutsLineupSlots; ++k) {
    const int player = previous.lineup[static_cast<std::size_t>(k)];
    // An empty slot keeps the player the formation's lineup already has there.
    if (player > 0) lineup[k] = static_cast<std::uint8_t>(player);
  }
  s.Tempo = kTimeoutsHurryUpTempo;
  s.TempoBeforeStop = s.Tempo;
  return PanelOutcome::Submit();
}

// Unticking clears a slow pace but leaves a hurry-up in force.
void SetSlowPace(Game& game, bool checked) {
  auto& s = game.situation;
  if (checked) {
    s.Tempo = kTimeoutsSlowTempo;
  } else if (s.Tempo == kTimeoutsSlowTempo) {
    s.Tempo = kNormalTempo;
  }
}

}  // namespace fb
