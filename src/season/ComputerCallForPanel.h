#pragma once
// The computer's call for a human coach's box, as the coach's own panel
// would make it: the "CPU" button's, and the window side's when it shows no
// panel. A call the panel could not take would be refused there, and by the
// internet host's gate when the coach plays over the wire.

#include "engine/PlayBox.h"
#include "season/GameThreadHost.h"

namespace fb {

class ComputerDecisions;
class Game;

CallVerdict CallByComputer(ComputerDecisions& computer, Game& game, PlayBoxCode box);

}  // namespace fb
