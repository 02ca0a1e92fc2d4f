#pragma once
// A per-play injury routine of its own wording beside the in-game injury
// check: it reports a player the play marked as hurt (his severity already
// set), or else looks among the 22 players on the field for one hurt for
// games. The snap driver uses the in-game check instead.

#include "engine/GameState.h"
#include "store/PlaySide.h"

namespace fb {

class Game;
struct GameEnvironment;

// What the routine keeps beside the game: the play's mark and the game's
// count of reports by player. The snap clears the mark, a new game the
// counts.
struct InjuryReportState {
  int MarkedInjury = 0;  // 1: the play hurt the player marked
  int MarkedInjurySide = 0;
  int MarkedInjuryPlayer = 0;
  BySide<BySlot<int>> GameInjuryCount{};
};

// With a mark, reports that player's injury by `game.injury.InjurySeverity`
// ("BREATHER", "ONE-PLAY", "BELL-RUNG", "PROBABLE", "QUESTIONABLE",
// "DOUBTFUL" or "OUT"); without one, perhaps hurts a player on the field for
// two games or more, charging his side an injury timeout late in a half.
void ReportPlayInjury(Game& game, GameEnvironment& env, InjuryReportState& report);

}  // namespace fb
