/*
 * Keeps a copy of the match-up lines from the last play that was not a replay; a page request with
 * no plays in the drive empties it and returns a notice on the last line instead.
 */
#include "gamescreen/PreviousPlayMatchUps.h"

#include "engine/Game.h"
#include "engine/snap/PlayerParticipation.h"

namespace fb {

void PreviousPlayMatchUps::TakeShownPlay(const Game& game, bool replay) {
  if (replay) return;
  const std::array<std::string, 6> snap = CoverageMatchupLines(game);
  for (int k = 1; k <= kMatchUpLines; ++k) lines[static_cast<std::size_t>(k)] = snap[static_cast<std::size_t>(k)];
}

std::array<std::string, kMatchUpLines + 1> PreviousPlayMatchUps::PageLines(const Game& game) {
  if (game.situation.DrivePlays == 0) {
    lines = {};
    std::array<std::string, kMatchUpLines + 1> page{};
    page[kMatchUpLines] = kFirstPlayOfDrive;
    return page;
  }
  return lines;
}

}  // namespace fb
