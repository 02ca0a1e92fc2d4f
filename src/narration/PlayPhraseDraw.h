#pragma once
// The wording of one play: before its first line, one variant of every
// phrase id is drawn from the phrase table, so two plays of the same kind
// sound different. The draws come from the game's narration generator, never
// from the game's own, so the words chosen leave the play's chances alone.

#include "store/PhraseFile.h"

namespace fb {

class Game;

// Draws `game.narration.CurrentPhrases` 1..200 for the coming play from
// `game.narrationDraws`: a banded variant per id (variant 1 three draws in
// ten), a drawn text under 3 characters falling back to the built-in one,
// then the wet-field swap and the corrections of older phrase tables. The
// texts are made as the play reads them, so `table` must stay until then.
void DrawPlayPhrases(Game& game, const PhraseTable& table);

}  // namespace fb
