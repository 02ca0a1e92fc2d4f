#pragma once
// The play clock of a human coach's box, ticked once a second by the game
// screen while the game waits for that coach's call. Running out calls for
// him: a delay of game for the offence, "BASIC" for the defence.

#include <optional>
#include <string>

namespace fb {

class Game;

// What the screen shows around the clock when it ticks.
struct PlayClockView {
  bool boxOpen = false;      // the offence or defence panel waits for a call
  bool playShowing = false;  // a play's result is on the screen
  bool penaltyDialogOpen = false;
  bool paused = false;          // "Pause Clock" or a timeout in this box
  bool otherCopysTurn = false;  // an internet game waits on the opponent
};

struct PlayClockTick {
  enum class Action {
    None,
    CloseQuickSub,     // under 5 seconds: the quick substitution closes
    CloseGameWindows,  // 5 to 1 seconds: the windows opened from the game close
    OffenseOutOfTime,  // the delay of game is called; answer the decision
    DefenseOutOfTime,  // "BASIC" is called; answer the decision
  };
  Action action = Action::None;
  // Under 5 seconds, the run-out second included: an open quick
  // substitution closes, whatever else the second does.
  bool closeQuickSub = false;
  bool shown = false;
  std::string text;  // the label: " :07 ", and " :00 " once run out
};

// One second of the play clock; on running out the call is set in the game.
PlayClockTick TickPlayClock(Game& game, const PlayClockView& view);

// The "Clock Running" label flashes late in the second and the last
// quarters while the clock runs: briefly hidden, longer shown.
struct ClockRunningBlink {
  bool visible = true;
  int nextIntervalMs = 0;
};
// Nothing when the label stays as it is.
std::optional<ClockRunningBlink> TickClockRunningBlink(const Game& game, bool playShowing, bool labelGreen,
                                                       bool labelVisible);

}  // namespace fb
