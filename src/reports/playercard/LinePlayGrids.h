#pragma once
// The replay season's side figures of the "Statistics" page (line play,
// playing time), the season game highs and the one-line summary of the
// player's last game shown under the header.

#include <optional>
#include <string>

#include "reports/playercard/PlayerCardContext.h"
#include "reports/playercard/SeasonStatGrids.h"

namespace fb {

// Fill column 1 of grids prepared by PrepareStatGrid.
void FillLinePlayGrid(const PlayerCardContext& context, StatGrid& grid);
void FillPlayingTimeGrid(const PlayerCardContext& context, StatGrid& grid);
// A player from outside the rosters keeps the labels only: game highs are
// kept by team and slot.
void FillGameHighsGrid(const PlayerCardContext& context, StatGrid& grid);

struct LastGameLine {
  bool visible = false;
  // With its framing blanks.
  std::string caption;
};

// The last-game label; nothing for a player from outside the rosters,
// whose label keeps what it showed.
std::optional<LastGameLine> BuildLastGameLine(const PlayerCardContext& context);

}  // namespace fb
