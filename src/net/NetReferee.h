#pragma once
// "REFEREE": the foul and the choices the penalty window offers, sent when
// the host's penalty window opens, so that the client's window shows the
// same. The foul's text picks the window's picture and sound among the
// program's own; from a peer it may hold only letters, digits, blanks and
// hyphens, so it can never reach another file.

#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

std::string BuildReferee(const Game& game, bool acceptOptionsShown, bool assessedOnKickoffShown);
// False, the game untouched, for a foul no host could send.
bool ApplyReferee(std::string_view message, Game& game);

}  // namespace fb
