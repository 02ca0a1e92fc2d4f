#pragma once
// The "Play Results" page: the player's replay season broken down by kind
// of play, as three fixed-pitch tables of one column each: his runs by run
// kind, his catches and his passes by the depth of the pass. The rows by
// kind come from the breakdown tables; each totals row comes from his
// season line, so it is not the sum of the rows above it (the third-down
// and fourth-quarter rows count plays their depth row counts already).

#include <array>
#include <string>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/PlayerRecords.h"

namespace fb {

enum class AnalysisTable { Rushing, Receiving, Passing, Count };

// The lines of each table, the header line first and the totals line last:
// 9 for rushing (seven run kinds), 10 for receiving and passing (six depths,
// third down, fourth quarter).
std::vector<std::string> RushingAnalysisLines(const PlayerBlock& player);
std::vector<std::string> ReceivingAnalysisLines(const PlayerBlock& player);
std::vector<std::string> PassingAnalysisLines(const PlayerBlock& player);

// The three grids of the page, in `AnalysisTable` order: one column whose
// heading is the table's header line and one row per further line. The
// column's width follows the grid's font size in points, so that the widest
// line fits; the fixed cells take the context's colours. A context whose
// side is neither 1 nor 2 gives three empty grids.
std::array<TextGrid, static_cast<std::size_t>(AnalysisTable::Count)> BuildAnalysisGrids(
    const PlayerCardContext& context, double fontPoints);

}  // namespace fb
