#pragma once
// The "History" tab: every past season of the team that the current
// encyclopedia holds, in one of six views.

#include <array>
#include <string_view>

#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

inline constexpr std::array<std::string_view, 6> kHistoryViews = {"General", "Offense", "Defense",
                                                                  "Special", "Rushing", "Passing"};

// The encyclopedia's team-season file: "<name>-Team" in the data root.
inline constexpr std::string_view kTeamSeasonFileSuffix = "-Team";
// At most this many seasons are listed; later ones are left out.
inline constexpr int kMostHistorySeasons = 10000;

// `ShowTeamHistoryGrid` for view `view` (0..5) of the encyclopedia
// `CurrentEncyclopedia` of the set-up, whose name is reduced to a bare file
// name. A missing file, or a name that is none, gives the headings only; so
// does a file that cannot be read, which is told through the prompt.
TextGrid BuildTeamHistoryGrid(const RosterContext& context, int view);

// `TeamPassRating`: the team passer rating of the "Offense" and "Defense"
// views. It scales by 16.666 where the player rating scales by 100 / 6, so
// it can come out a tenth lower.
double TeamPassRating(int attempts, int completions, int yards, int touchdowns, int interceptions);

// The grid's own click sort: `lastColumn`/`lastOrder` are the screen's
// memories, updated here. Clicks on row 0 or 1 sort; below nothing.
void SortHistoryGrid(TextGrid& grid, int row, int column, int& lastColumn, int& lastOrder);

}  // namespace fb
