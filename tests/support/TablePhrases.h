#pragma once
// The play's phrases drawn from a table of a test's own, as a play draws
// them, with chosen ids worded as a test asks: every variant of such an id
// is the wanted text, so whichever the draw picks tells it.

#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/NarrationScript.h"
#include "narration/PlayPhraseDraw.h"
#include "store/PhraseFile.h"

namespace fb::test {

class TablePhrases {
 public:
  // Every variant of id becomes `text`; the next draw tells it.
  void Word(int id, std::string_view text) {
    for (int v = 1; v <= kPhraseVariants; ++v) table_.Variant(id, v) = std::string(text);
  }
  // Draws the play's phrases from the table, taking the narration
  // generator's draws as a play does. The table stays while they are read.
  void Draw(Game& game) const { DrawPlayPhrases(game, table_); }
  void Draw(Game& game, int id, std::string_view text) {
    Word(id, text);
    Draw(game);
  }
  // Tells the table's texts as they are stored, blanks and all, where a
  // play's draw trims them: for the readers that must take a text whatever
  // its edges. The draw takes none of the generator's draws.
  void DrawAsStored(DrawnPhrases& drawn) const {
    const auto asStored = [](const DrawnPhrases& draw, int id) -> std::string_view {
      return draw.Table().Variant(id, 1);
    };
    drawn.Draw(table_, 0, false, asStored);
  }

 private:
  PhraseTable table_;
};

}  // namespace fb::test
