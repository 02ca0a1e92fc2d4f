#pragma once
// "PLAYBYPLAY": the finished play as the host shows it, sent as its show
// begins: the narration lines with their sound cues, and the figures the
// play display needs. The client computes no play; it shows this one.

#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

std::string BuildPlayByPlay(const Game& game);
// Replaces the client's narration and play result with the host's; false,
// the game untouched, for a play no host could send (a count above the
// lines a play holds, a volume that is not a finite number between 0 and 1,
// a slot or formation out of range, a control character).
bool ApplyPlayByPlay(std::string_view message, Game& game);

}  // namespace fb
