#pragma once
// The kicks' narration lines written straight into the script's line, whose
// storage is kept from play to play. Passed as a string, a literal became a
// string of its own and a line joined with `+` one more, a heap block each
// once past the string's inline room, which the script only copied.

#include <initializer_list>
#include <string_view>

#include "engine/Game.h"
#include "engine/ScriptLines.h"

namespace fb {

// The next line, in `displayCode`; the text may view any line of the script.
inline void AppendKickLine(Game& game, std::string_view text, int displayCode) {
  NarrationScript& script = game.narration;
  script.Append(text);
  script.Current().displayCode = displayCode;
}

// The next line joined from the pieces, any of which may view a line of the
// script.
inline void AppendKickLine(Game& game, std::initializer_list<std::string_view> pieces, int displayCode) {
  AppendLine(game.narration, pieces);
  game.narration.Current().displayCode = displayCode;
}

}  // namespace fb
