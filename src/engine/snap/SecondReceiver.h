#pragma once
// The passer's second look when his first target is covered: another of the
// five skill players is picked by weights that favour short-catching backs,
// men left open by a blitz and receivers running hot this season, and the
// ball is then thrown to him as a "SECONDARY" pass.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `BallCarrier` (and `CarrierName`) to the new target, makes the call
// "SECONDARY" (now and then "ODDPASS" to a lineman or the quarterback), marks
// the drive-grid row's offence code with "/sec" and decides the pressure on
// the second look.
void ChooseSecondReceiver(Game& game, GameEnvironment& env);

}  // namespace fb
