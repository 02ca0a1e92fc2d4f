#pragma once
// The line that tells a pass thrown, by call and route, and the remarks that
// may take its place or follow it: the back-shoulder throw, the catch spot,
// the bullet, the passer to his receiver, the caught-by line and the
// off-balance throw. Part of the pass play's narration; the driver calls it
// after the hit on the passer and before the bad pass.

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// "he" when line `line` begins or ends with the passer's name, the name
// otherwise: a view of the cast's name, valid until the name is next set.
std::string_view PasserWord(const Game& game, int line);

// The throw line of a pass neither sacked nor batted. Whether the receiver
// is named and the outcome told is decided from the game's generator; the
// wording from the narration's own. A throw line never stays blank.
void TellThrowLine(Game& game, GameEnvironment& env);

// The plain throw line a call without wording of its own gets.
std::string PlainThrowLine(std::string_view passerWord, std::string_view carrierName);

}  // namespace fb
