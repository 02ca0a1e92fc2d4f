#pragma once
// The thirteen player-season reports of the encyclopedia's Players tab: which
// seasons each lists, its own headings from grid column 4 on, how each cell
// is computed and written, and the column the grid is first ordered by.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlayerRecords.h"

namespace fb {

// What a report reads of one player-season: the statistics line of the
// chosen set, the positions, and the ratings.
struct PlayerSeasonFigures {
  const PlayerRecord& player;
  const PlayerStatLine& line;
  const PlayerRatingsRecord& ratings;
};

struct PlayerSeasonColumn {
  std::string_view header;  // exact, leading blanks included
  std::string (*cell)(const PlayerSeasonFigures&);
};

struct PlayerSeasonLayout {
  std::string_view code;  // the report's name in capitals
  bool (*listed)(const PlayerSeasonFigures&);
  std::span<const PlayerSeasonColumn> columns;  // grid columns 4, 5, ...
  int keyColumn;                                // the grid column of the default order, descending
};

// The layout of a report code ("RUSHING & RECEIVING" ...); null for another
// code, which lists every season with no column of its own.
const PlayerSeasonLayout* FindPlayerSeasonLayout(std::string_view reportCode);

// Every layout, in the order of the report list.
std::span<const PlayerSeasonLayout> PlayerSeasonLayouts();

// Points as the Scoring report shows them: touchdowns, field goals, extra
// points and two-point conversions, but no safeties.
int PlayerSeasonPoints(const PlayerStatLine& line);

// The cells from column 4 on of one season in `layout`.
void AppendPlayerSeasonCells(const PlayerSeasonLayout& layout, const PlayerSeasonFigures& figures,
                             std::vector<std::string>& row);

}  // namespace fb
