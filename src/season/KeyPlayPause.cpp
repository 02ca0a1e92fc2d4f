/*
 * Decides whether play stops at a given moment of a game, and formats a countdown. The pause
 * settings first propose a pause from the play, score and clock; filters for blowouts, team
 * selection and pending tries may then withdraw it. The caller's state carries requests and the
 * fourth-quarter mark from one call to the next, so the same state must be passed throughout a
 * game.
 */
#include "season/KeyPlayPause.h"

#include <cstdio>
#include <cstdlib>

namespace fb {

namespace {

constexpr std::uint8_t kSelectedTeam = 255;

// A minimum of 0 switches the setting off, and a zero or negative value never qualifies: with a
// minimum of 20, 20 yards pauses and 19 does not.
bool AtLeast(int value, int minimum) { return minimum != 0 && value > 0 && value >= minimum; }

// One selected side is enough. A team number outside the table counts as not selected.
bool PauseTeamPlays(const Game& game, const LeagueRulesRecord& rules) {
  for (int side : {1, 2}) {
    const int team = game.SideTeamNumber[side];
    if (team >= 0 && static_cast<std::size_t>(team) < rules.PauseTeams.size() &&
        rules.PauseTeams[static_cast<std::size_t>(team)] == kSelectedTeam)
      return true;
  }
  return false;
}

// The rules of the pause settings, in their order; the fourth-quarter mark
// is kept whatever the later filters decide.
bool RulesPause(const Game& game, const LeagueRulesRecord& rules, KeyPlayMoment moment, KeyPlayPauseState& state) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  bool pause = false;
  switch (r.PlayKind) {
    case kPlayKindRun:
      pause = AtLeast(r.PlayYards, rules.PauseRushingPlays);
      break;
    case kPlayKindPass:
      pause = AtLeast(r.PlayYards, rules.PausePassingPlays);
      break;
    case kPlayKindPunt:
      // The return is what the setting measures, not the punt's own yards.
      pause = AtLeast(game.kick.KickReturnYards, rules.PausePuntReturns);
      break;
    case kPlayKindFieldGoal:
      pause = (rules.PauseFieldGoals != 0 && game.kick.KickResult == "G" &&
               game.flow.FieldGoalDistance >= rules.PauseFieldGoals) ||
              rules.PauseAllScoringPlays != 0;
      break;
    case kPlayKindKickoff:
      pause = AtLeast(r.PlayYards, rules.PauseKickReturns);
      break;
    default:
      break;
  }
  // Only a play that crosses the 20 counts: from 25, a gain of 5 pauses, while a snap from 20 was
  // already inside.
  if (rules.PauseEnteredRedZone != 0 && game.drive.BallSpotAtSnap > 20 && game.drive.BallSpotAtSnap - r.PlayYards <= 20)
    pause = true;
  if (moment == KeyPlayMoment::TryDone) {
    const FinishedPlayCopies& td = game.finished;
    if (rules.PauseOffensiveTDs != 0 && td.TouchdownPlayKind <= kPlayKindPass &&
        td.TouchdownPlayYards >= rules.PauseOffensiveTDs && td.TouchdownPassResult != "I" &&
        td.TouchdownFumbleState != "D")
      pause = true;
    if (rules.PauseDefensiveTouchdowns != 0 &&
        ((td.TouchdownPlayKind == kPlayKindPass && td.TouchdownPassResult == "I" && td.TouchdownFumbleState != "O") ||
         (td.TouchdownPlayKind == kPlayKindRun && td.TouchdownFumbleState == "D")))
      pause = true;
    if (rules.PauseAllScoringPlays != 0) pause = true;
  }
  if (game.snap.SafetyFlag && rules.PauseAllScoringPlays != 0) pause = true;
  if (rules.PauseInjuries != 0 && game.injury.InjuryLength >= rules.PauseInjuries) pause = true;
  if (rules.PauseTurnovers != 0 && moment == KeyPlayMoment::PlayBooked && (r.PassResult == "I" || r.FumbleState == "D"))
    pause = true;
  if (s.Quarter == 4) {
    // A score clears the mark before the test below, so a game that is still close can pause again
    // in this same call.
    if ((r.PlayKind == kPlayKindFieldGoal && game.kick.KickResult == "G") || s.TouchdownFlag)
      state.fourthQuarterPauseTaken = false;
    // Whole minutes are compared: with a setting of 2, 179 seconds gives 2 and qualifies, 180
    // gives 3 and does not.
    if (!state.fourthQuarterPauseTaken && rules.PauseFourthQuarterTime != 0 &&
        rules.PauseFourthQuarterTime >= s.ClockSeconds / 60 &&
        rules.PauseFourthQuarterScore >= std::abs(s.Score[1] - s.Score[2])) {
      pause = true;
      state.fourthQuarterPauseTaken = true;
    }
  }
  if (rules.PauseEndOfGame != 0 && s.Quarter > 3 && moment == KeyPlayMoment::GameDone && game.modes.GameOver)
    pause = true;
  if (rules.PauseEndOfQuarter != 0 && s.Quarter < 4 && moment == KeyPlayMoment::QuarterDone) pause = true;
  return pause;
}

}  // namespace

bool KeyPlayPause(const Game& game, const LeagueRulesRecord& rules, KeyPlayMoment moment, KeyPlayPauseState& state) {
  const GameSituation& s = game.situation;
  // Returning before the rules run leaves the fourth-quarter mark and a pending nextPlay
  // untouched.
  if (!game.modes.GameOver && state.finishGame) return false;
  bool pause = RulesPause(game, rules, moment, state);
  if (rules.PauseOn != 0 && game.flow.BlowoutMode) pause = false;
  if (!PauseTeamPlays(game, rules)) pause = false;
  // A touchdown in regulation pauses only once its try is done.
  if (s.TouchdownFlag && s.Quarter < 5) pause = false;
  // Placed after the filters so that the request overrides them; it is used up by this call.
  if (state.nextPlay) pause = true;
  state.nextPlay = false;
  // Reached with finishGame set only once the game is over, where it silences the final pause too.
  if (state.finishGame) pause = false;
  return pause;
}

// Negative seconds show as ":00" and only the last two digits are kept, so 7 gives ":07" and 125
// gives ":25".
std::string PauseCountdownText(int seconds) {
  char text[8];
  std::snprintf(text, sizeof text, ":%02d", seconds < 0 ? 0 : seconds % 100);
  return text;
}

}  // namespace fb
