#pragma once
// The first check of a player on the field: an injury that ends his game and
// keeps him out of the next ones, tied to the games he missed in his real
// season and to how far his use in this league runs past it.

namespace fb {

class Game;
struct GameEnvironment;
struct InjuryCandidate;

// True when the candidate was hurt: announced, recorded and taken out.
bool CheckMultiGameInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c);

}  // namespace fb
