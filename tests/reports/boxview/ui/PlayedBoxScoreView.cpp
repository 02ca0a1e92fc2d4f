/*
 * Plays one league game and hands out its box score as plain values, keeping the game alive beside
 * them.
 */
#include "reports/boxview/ui/PlayedBoxScoreView.h"

#include "reports/boxview/PlayedBoxScore.h"

namespace fb::test {

PlayedBoxScoreView PlayBoxScoreGame() {
  auto played = std::make_shared<PlayedBoxScore>();
  return {played->league.Folder(), played->lines, played->summary, played->teams, played};
}

}  // namespace fb::test
