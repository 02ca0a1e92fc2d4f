#pragma once
// The fatigue meters of both sides after a play and at a break.

namespace fb {

class Game;
struct GameEnvironment;

// Values of the players' condition in a game beyond each side's own tables.
struct ConditionState {
  // True while the meters are updated for a break (a timeout, the end of a
  // period): everybody counts as off the field. False at all other times.
  bool BreakInPlay = false;
};

// One step for every player of sides 1 and 2: those on the field in the
// called formations of a run, a pass or a play without one pay for it, the
// others rest. A meter never rises above the value it started the game
// with. Does nothing, and draws nothing, while the league's fatigue rule is
// off.
void UpdateFatigueMeters(Game& game, GameEnvironment& env);

}  // namespace fb
