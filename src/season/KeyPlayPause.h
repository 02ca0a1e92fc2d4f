#pragma once
// Whether an autoplayed game followed live stops after a play: the league's
// key-play pause rules, the pause teams and the run's own flags.

#include "engine/Game.h"
#include "store/LeagueRules.h"

namespace fb {

// What the engine had just done when it called in.
enum class KeyPlayMoment {
  KickDone,     // the end of a kickoff, punt or field goal
  PlayBooked,   // a run or pass is over and booked
  TryDone,      // a touchdown and its try are complete
  QuarterDone,  // the quarter's clock has run out
  GameDone,     // the game is over and recorded
};

// What lasts between the calls of one game.
struct KeyPlayPauseState {
  // Next: pause after the next play whatever the rules say.
  bool nextPlay = false;
  // Finish: no more pauses in this game.
  bool finishGame = false;
  // The close-game pause of the fourth quarter has fired since the last
  // score.
  bool fourthQuarterPauseTaken = false;
};

// True when the game pauses here. Clears `nextPlay`, and keeps the
// fourth-quarter mark in `state`. Blowouts suspend the rules (with
// `SkipPausesInBlowouts`), never Next; a lost fumble or an interception
// pauses with `PauseTurnovers`.
bool KeyPlayPause(const Game& game, const LeagueRulesRecord& rules, KeyPlayMoment moment, KeyPlayPauseState& state);

// The countdown label: ":" and the seconds as two digits.
std::string PauseCountdownText(int seconds);

}  // namespace fb
