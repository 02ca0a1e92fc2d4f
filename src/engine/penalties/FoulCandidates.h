#pragma once
// The inside of CheckForPenalty, for the penalty code and its tests: the
// likely culprits of both teams, drawn afresh for every flag, and the
// booking of the decided foul. Only PenaltyResolution.cpp calls these in a
// game.

#include <array>

#include "store/PlaySide.h"

namespace fb {

class Game;
struct GameEnvironment;

// By formation slot 1..11; element 0 unused.
using FoulSlotWeights = std::array<double, kFormationSlotCount + 1>;

// The weight of each of the offence's eleven formation slots in the draw of
// its foul candidate, taking the draws that weighing takes (the blocking
// match-ups on runs and passes, the replay-season check). An empty slot
// weighs 0.
FoulSlotWeights OffenseFoulWeights(const Game& game, GameEnvironment& env);

// Fills `game.penalty.candidates` afresh: the offence's candidate (on
// kickoffs from the receiving roster), the passer, the defence's line,
// linebacker and secondary candidates, the cover man, the skill candidate,
// the tackler's name, and on extra points the defence's culprit. Leaves
// "Team" as the culprit's name until the picker names one.
void DrawFoulCandidates(Game& game, GameEnvironment& env);

// What follows the coach's answer: the tempo back to normal, an accepted
// foul's touchdown taken off the board, the culprit's penalty figures in the
// replay season and the current game, the program's calibration tallies,
// the game screen, and the foul's line in the play's film.
void BookFoulDecision(Game& game, GameEnvironment& env);

}  // namespace fb
