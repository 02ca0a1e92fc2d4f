#pragma once
// Whether a computer defence calls time after a play while the clock runs.
// Takes no draw, so the instant host can answer the question from a const
// game and the play box writes the answer back.

namespace fb {

class Game;
struct GameEnvironment;
struct LeagueRulesRecord;

struct DefenseClockAnswer {
  bool clockStopWanted = false;  // the defence's `ClockStopWanted` after the decision
  int scoreMargin = 0;           // the offence's view, as the decision leaves it
};

// Keeps the wish the defensive call may have set and adds and removes
// reasons. A "CPU" request leaves the wish as it stands.
DefenseClockAnswer DecideDefenseClockStrategy(const Game& game, const LeagueRulesRecord& rules);
// Writes the answer: `ClockStopWanted` of the defence, the coach's margin and
// `DefenseTimeoutWanted`. For the screen's "Computer Coach Both Defenses".
void ApplyDefenseClockStrategy(Game& game, const GameEnvironment& env);

}  // namespace fb
