#pragma once
// The timeout buttons and the pace check boxes of the game screen. A timeout
// is asked for (refused, or a question: when the offence takes it, whether
// the defence really wants it), then called; the snap driver charges and
// narrates it when it runs the call.

#include <array>
#include <string>
#include <vector>

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;
struct LeagueRulesRecord;

enum class TimeoutButton {
  Offense,    // the offence panel's
  Defense,    // the defence panel's and the kick boxes'
  PlayByPlay  // stands for whichever side the box waits for
};

// The side a button charges in the box the game waits for; 0 when the
// button does nothing there.
int TimeoutSide(const Game& game, TimeoutButton button);

// The click: ignored, refused ("You may not call back-to-back timeouts!",
// no timeouts left), or the question to ask: "Timeout Options" for the
// offence, "Timeout?" for the defence.
PanelOutcome RequestTimeout(const Game& game, TimeoutButton button);

// The rows of "Timeout Options": row i is the clock reading after i seconds
// run off, and its index the run-off the offence answers.
std::vector<std::string> TimeoutRunoffRows(const Game& game, const LeagueRulesRecord& rules);

inline constexpr int kTimeoutCancelled = -99;

// The offence's answer to "Timeout Options" (`runoff` seconds, 0 now,
// kTimeoutCancelled to keep calling): the call "TIME-OFFENSE" is set.
PanelOutcome CallOffenseTimeout(Game& game, int runoff);
// The defence's "Yes" to "Timeout?": the call "TIME-DEFENSE" is set.
PanelOutcome CallDefenseTimeout(Game& game);

// The offence's previous play as the play display kept it: its formation
// and the players of its eleven slots.
struct PreviousPlay {
  int formation = 0;
  std::array<int, 12> lineup{};
};

// "Hurry 10-15" ticked or unticked: a hurry-up keeps the previous play's
// formation and players, so it is refused after a play that hurt one of
// them or left one to sit out.
PanelOutcome SetHurryUp(Game& game, bool checked, const PreviousPlay& previous);
// "Slow 30-35" ticked or unticked.
void SetSlowPace(Game& game, bool checked);

}  // namespace fb
