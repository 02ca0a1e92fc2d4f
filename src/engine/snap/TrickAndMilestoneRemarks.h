#pragma once
// The announcer's own remarks after a run or a pass: trick plays that have
// stopped fooling the defence, and the marks players reach in the game or
// the season (100 yards today, the tenth catch, a third sack, the first
// interception of the year).

namespace fb {

class Game;
struct GameEnvironment;

// Appends the remarks the play earns as lines of its script. The game's
// statistics do not hold this play yet, so its share is added here. Season
// marks are left out in the playoffs; nothing is added to a script already
// longer than 20 lines.
void AddTrickAndMilestoneComments(Game& game, GameEnvironment& env);

}  // namespace fb
