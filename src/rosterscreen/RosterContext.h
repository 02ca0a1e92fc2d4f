#pragma once
// What every part of the roster screen works on: the program, the open
// league, and the play side whose team is shown. In team management mode the
// side belongs to the screen's caller; in game lineup mode it is a side of
// the running game, and `game` points at that game.

#include <functional>

#include "engine/Game.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {

struct RosterContext {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  PlaySide& side;
  // `CurrentSide`: 1 or 2 (2 the home side of a game).
  int sideNumber = 1;
  // The running game in game lineup mode; null in team management mode.
  Game* game = nullptr;
  // The screen's beep for a refused click; empty in tests that do not
  // listen for it.
  std::function<void()> beep;

  bool GameLineupMode() const { return game != nullptr; }
};

}  // namespace fb
