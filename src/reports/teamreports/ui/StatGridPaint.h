#pragma once
// Draws a page of statistics grids (`StatPage`) on the grid pairs of a
// `StatPicture`, as the Team Reports window and the roster screen both do.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "reports/teamreports/StatGrids.h"

class QWidget;

namespace fb {

class GridTable;

using StatGridTables = std::array<GridTable*, kStatGridCount>;

// The team's colours the grids take from the heading label, as the records
// keep them (red in the lowest byte).
struct StatGridColors {
  std::int32_t fore = 0;
  std::int32_t back = 0;
};

// Hides every pair, then places and shows the page's grids inside
// `picture`, each `StatHeaderGrid` directly under its `StatGrid`. `toScreen`
// turns the records' text into the screen's.
void PaintStatPage(const StatPage& page, const QWidget& picture, const StatGridTables& grids,
                   const StatGridTables& headers, QString (*toScreen)(std::string_view),
                   const std::optional<StatGridColors>& colors = std::nullopt);

}  // namespace fb
