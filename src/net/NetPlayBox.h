#pragma once
// "PLAYBOX": the host's play box before every awaited call (the phase, the
// sides, both lineups and jobs, the options of the calls made), which the
// client stores so that its screen opens the panel the host's would.

#include <string>
#include <string_view>

#include "engine/Game.h"
#include "store/LeagueRules.h"

namespace fb {

std::string BuildPlayBox(Game& game, const LeagueRulesRecord& rules);
// Stores the play box into the client's game with the clamps of its layout;
// false, the game untouched, for a box whose sides, slots, formations or
// texts no host could have sent.
bool ApplyPlayBox(std::string_view message, Game& game);

}  // namespace fb
