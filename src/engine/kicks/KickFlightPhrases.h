#pragma once
// The phrases that tell a kick's flight, written on the narration's current
// line. Each takes one draw of 10, also where the phrase does not depend on
// it; the bounce phrase takes it last.

namespace fb {

class Game;
struct GameEnvironment;

void AddLineDriveKickPhrase(Game& game, GameEnvironment& env);
void AddSidelineKickPhrase(Game& game, GameEnvironment& env);
void AddKickBouncePhrase(Game& game, GameEnvironment& env);

}  // namespace fb
