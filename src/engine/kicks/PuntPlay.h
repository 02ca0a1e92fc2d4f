#pragma once
// A whole punt (also the quick kick and the free kick after a safety), from
// the call to the next play box. A human returner stops it at
// "PUNTRETURN-2"; the play box runs it again with the answer.

#include <string>
#include <string_view>

#include "engine/GameState.h"

namespace fb {

class FormulaDraws;
class Game;
class GameFlow;
struct GameEnvironment;

PlayBoxCode RunPuntPlay(GameFlow& flow);

// What the punt box and the punt-strategy window show for the coming punt:
// the punter's average as the distance formula leaves it, and the
// returner's as the return formula leaves it. Both formulas run on a copy
// of the game with draws of their own, so looking changes nothing.
struct PuntPreview {
  double expectedDistance = 0;
  double returnAverage = 0;
};
PuntPreview PreviewPunt(const Game& game, GameEnvironment& env);

// A punt's tendency to go out of bounds (or, kicked deep, to be downed)
// before its distance is drawn: "OB", "RD" or "" by the call and the spot.
std::string PuntOutOfBoundsTendency(std::string_view call, int ballSpot, FormulaDraws& draws);

}  // namespace fb
