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

void UpdateFatigueMeters(Game& game, GameEnvironment& env);

}  // namespace fb
