#pragma once
// The computer coach's special-teams decisions: the kind of kickoff and
// punt, the return team's plan, field goals and the try after a touchdown.
// Each completes its box (running the kick where the decision is the second
// of a pair) and returns the next box.

#include "engine/PlayBox.h"

namespace fb {

// "KICKOFF": the kicking team (`DefenseSide`) picks the kick kind.
PlayBoxCode ChooseComputerKickoff(GameFlow& f);
// "KICKRETURN": the receiving team (`OffenseSide`) decides whether to watch
// for an onside kick; the kickoff is run.
PlayBoxCode ChooseComputerKickReturn(GameFlow& f);
// The punt kind of a computer offence that called "PT".
PlayBoxCode ChooseComputerPuntFromOffense(GameFlow& f);
// "PUNT": the punt kind of a computer punting team.
PlayBoxCode ChooseComputerPunt(GameFlow& f);
// "PUNTRETURN": return, let it roll or try a block; the punt is run.
PlayBoxCode ChooseComputerPuntReturn(GameFlow& f);
PlayBoxCode ChooseComputerFieldGoal(GameFlow& f);
// "FIELDGOALRETURN": the defence rushes the kick; the kick is run.
PlayBoxCode ChooseComputerFieldGoalDefense(GameFlow& f);
// "EXTRAPOINT": kick it, or go for two by the score or overtime.
PlayBoxCode ChooseComputerConversion(GameFlow& f);

// The margins after a fourth-quarter touchdown (the scoring team's score
// minus the other's) at which a computer team goes for two.
bool GoesForTwoAtMargin(int margin);

}  // namespace fb
