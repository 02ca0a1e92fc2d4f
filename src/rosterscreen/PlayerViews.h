#pragma once
// The eighteen tabs of the roster screen and the player grid of its fifteen
// player views: the frame shared by every view (common columns, status mark,
// option columns, widths, sorting) and the dispatch to the view that fills
// the rest of each row.

#include <array>
#include <string>
#include <string_view>

#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

inline constexpr int kRosterTabCount = 18;
inline constexpr int kRosterPlayerViewCount = 15;  // tabs 0..14
inline constexpr int kRosterTeamTab = 15;
inline constexpr int kRosterStatsTab = 16;
inline constexpr int kRosterHistoryTab = 17;
inline constexpr std::array<std::string_view, kRosterTabCount> kRosterTabCaptions = {
    "QB",      "Skill",   "RB",   "WR/TE",   "OL",      "DL",  "LB",   "DB",    "Kicking",
    "Returns", "Special", "Play", "Usage-O", "Usage-S", "All", "Team", "Stats", "History"};

// What the grid is drawn for besides the team: the window's width and the
// screen's shape, which scale the column widths.
struct PlayerViewFrame {
  // The window's width in twips (the widths of the views are those of a
  // window 14,400 twips wide).
  double formWidthTwips = 14400;
  // `ScreenAspectRatio`: screen width / height.
  double screenAspect = 16.0 / 9.0;
};

// The status mark of the player in `slot` (`PlayerStatusMark`).
std::string PlayerStatusMark(const RosterContext& context, int slot);

// The player grid of view `tab` (0..14) with the display options of the
// set-up: every listed player's row, the headings, the scaled widths with
// the option columns hidden, sorted by the tab's stored column and order.
// May change the side as the views do (the "Noname" repair, the rewritten
// total defence, the usage counters). Any other tab gives the empty 14-column
// grid with the common headings.
TextGrid BuildPlayerView(RosterContext& context, int tab, const PlayerViewFrame& frame);

// A click on heading `column` of the player grid on tab `tab`: the column
// counted (position columns of some views count as column 1), the order
// flipped or kept, and both stored in the set-up's entries for the tab.
// `lastSortColumn` is the screen's `LastSortColumn`, updated here. Returns
// true when the set-up changed (the caller saves it).
bool ChooseRosterSort(ProgramSetup& setup, int tab, int column, int& lastSortColumn);

}  // namespace fb
