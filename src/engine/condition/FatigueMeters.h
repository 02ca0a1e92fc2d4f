#pragma once
// The fatigue meters of both sides after a play and at a break.

#include <array>
#include <cstdint>

#include "engine/LoopRunMark.h"

namespace fb {

class Game;
struct GameEnvironment;

// Roster slots 1..75 as bits, slot n at bit n % 64 of word n / 64.
using FatigueSlotBits = std::array<std::uint64_t, 2>;

// What the meters keep of one side's men between their steps in a run of
// the play box's loop. Most of a bench sits at its ceiling all game, where a
// rest only counts the plays off: those men are kept as settled and have
// their count raised alone. Nothing else in the loop writes a man's meter,
// his ceiling or his letter but for a change from outside, which moves the
// game's mark of the men's origins; the counters others write they only
// clear. No run outside the loop.
struct RestingMen {
  LoopRunMark mark;
  FatigueSlotBits onTeam{};
  FatigueSlotBits settled{};
};

// Values of the players' condition in a game beyond each side's own tables.
struct ConditionState {
  // True while the meters are updated for a break (a timeout, the end of a
  // period): everybody counts as off the field. False at all other times.
  bool BreakInPlay = false;
  // Sides 1 and 2, from index 0.
  std::array<RestingMen, 2> resting{};
};

// One step for every player of sides 1 and 2: those on the field in the
// called formations of a run, a pass or a play without one pay for it, the
// others rest. A meter never rises above the value it started the game
// with. Does nothing, and draws nothing, while the league's fatigue rule is
// off.
void UpdateFatigueMeters(Game& game, GameEnvironment& env);

}  // namespace fb
