#pragma once
// "UPDATE": the statistics the host has booked for a play, sent after the
// play's books and again at the end of the snap: the current-game lines of
// the players in the play, both sides' team figures, the quarter scores,
// the newest drive-chart row and scoring line, the timeouts, audibles and
// challenges left, the players' usage levels and plays to sit out, and the
// weather. The client stores them so that its box score and scoreboard are
// the host's.

#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

// The game as the host holds it now; `twoPointConversions` is the league's
// rule.
std::string BuildStatsUpdate(const Game& game, bool twoPointConversions);
// False, the game untouched, for an update no host could send (a side,
// slot or formation out of range, a control character, a count out of its
// range).
bool ApplyStatsUpdate(std::string_view message, Game& game);

}  // namespace fb
