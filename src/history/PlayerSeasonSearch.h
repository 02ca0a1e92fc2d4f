#pragma once
// The encyclopedia's search of player-seasons: reads the whole player file,
// keeps the seasons that pass the filter and the report's own condition,
// and lists them with the report's columns from the chosen statistics set.

#include <string_view>
#include <vector>

#include "history/EncyclopediaSearch.h"

namespace fb {

// The most seasons one search lists; one more found stops it with nothing
// listed.
inline constexpr int kEncyclopediaFoundLimit = 7999;

struct PlayerSearchOutcome {
  std::vector<int> foundRecords;  // `EncFoundRecords`, in file order
  int entryCount = 0;             // `EncEntryCount`
  bool limitReached = false;
};

// `DisplayPlayerGrid`: adds one row per found player-season to `grid`, whose
// headings are already set: column 0 the found number, 1 the year, 2 the
// full name as stored, 3 the abbreviation and a blank, then the report's
// cells. At the limit no row is added. `statsKind` 2 reads the replay
// season, any other value the real season; the year is always the real
// season's. A missing file has no seasons. Throws FileError.
PlayerSearchOutcome DisplayPlayerGrid(ReportGrid& grid, std::string_view reportCode, int statsKind,
                                      const EncyclopediaFilter& filter, const fs::path& playerFile);

}  // namespace fb
