#pragma once
// What every part of the player card reads: the program, the league, the
// side whose tables hold the player and his slot there. A player from
// outside the rosters (a free agent, a database entry) is shown from a side
// of his own whose team number is 0, with his block in slot 1 and
// `outsidePlayer` set; the card then reads him as the one "Free Agent" its
// texts describe.

#include "platform/Prompt.h"
#include "platform/TextGrid.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {

class Game;

struct PlayerCardContext {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  // `CurrentSide`'s tables, and its number (1 or 2).
  PlaySide& side;
  int sideNumber = 1;
  // 1..75; 1 for an outside player.
  int slot = 1;
  bool outsidePlayer = false;
  // The running game, whose current-game set the "Today" rows show; null
  // outside a game.
  const Game* game = nullptr;
  // `GameInProgress`.
  bool gameInProgress = false;
  // The usage tab's edit permissions: the roster window is open; the roster
  // window is open and no game is being played.
  bool rosterOpen = false;
  bool rosterOpenWithoutGame = false;
  // The fixed cells of the grids: the side's team colours, or white on
  // black for a player of no team.
  GridRgb fixedForeColor = 0xFFFFFF;
  GridRgb fixedBackColor = 0;

  PlayerBlock& Player() const { return side.players[slot]; }
};

}  // namespace fb
