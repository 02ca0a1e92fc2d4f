#pragma once
// The in-game injury check after a scrimmage play: every formation slot of
// both teams, in a random order, may be hurt for games, for part of this
// game, sent off for a breather or only shaken up.

#include "engine/GameState.h"

namespace fb {

class Game;
struct GameEnvironment;

// The check's tallies of the game; the game's preparation empties them.
struct InjuryCheckState {
  // Players of the team hurt in this game who count against the partial
  // limit, and those plus the players carrying games out; both recounted at
  // the start of each side's pass.
  BySide<int> InGameInjuredCount{};
  BySide<int> CurrentInjuredCount{};
  // Players removed during this call, and the sides whose lineups a removal
  // left to refill.
  int InjuriesThisPlay = 0;
  BySide<int> AutofillPending{};
};

void CheckPlayInjury(Game& game, GameEnvironment& env);

}  // namespace fb
