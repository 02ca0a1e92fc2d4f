#pragma once
// On a punt only the punter can be hurt. The punt driver checks once per
// punt and applies the injury at the end of the play.

namespace fb {

class Game;
struct GameEnvironment;

void CheckPunterInjury(Game& game, GameEnvironment& env);

}  // namespace fb
