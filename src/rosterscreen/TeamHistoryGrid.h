#pragma once
// The "History" tab: every past season of the team that the current
// encyclopedia holds, in one of six views.

#include <array>
#include <string_view>

#include "rosterscreen/RosterContext.h"
#include "rosterscreen/TextGrid.h"

namespace fb {

inline constexpr std::array<std::string_view, 6> kHistoryViews = {"General", "Offense", "Defense",
                                                                  "Special", "Rushing", "Passing"};

// `ShowTeamHistoryGrid` for view `view` (0..5) of the encyclopedia
// `CurrentEncyclopedia` of the set-up. A missing file gives the headings
// only.
TextGrid BuildTeamHistoryGrid(const RosterContext& context, int view);

// The grid's own click sort: `lastColumn`/`lastOrder` are the screen's
// memories, updated here. Clicks on row 0 or 1 sort; below nothing.
void SortHistoryGrid(TextGrid& grid, int row, int column, int& lastColumn, int& lastOrder);

}  // namespace fb
