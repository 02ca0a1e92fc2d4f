#pragma once
// Every call the game screen's panels make, in one place: each sets the
// game's call for the box pending and says why it cannot, so that the
// panels only show a refusal and go on.

#include <optional>
#include <string>

#include "engine/GameState.h"
#include "gamescreen/PlayLabelCalls.h"

namespace fb {

class ComputerDecisions;
class Game;

using PanelRefusal = std::optional<std::string>;

PanelRefusal CallOffenseRow(Game& game, const PlayLabelCall& call, int slot);
PanelRefusal TakeOffenseTimeout(Game& game);
// "Punt" and the field-goal button: the box turns into the kick's, which
// the kick box then decides.
PanelRefusal TurnToKick(Game& game, PlayBoxCode kick);
void CallOffenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box);

// `entry` is the defensive call's index on the panel, 0..8.
PanelRefusal CallDefenseEntry(Game& game, int entry);
PanelRefusal TakeDefenseTimeout(Game& game);
void CallDefenseByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box);

}  // namespace fb
