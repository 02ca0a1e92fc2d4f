#pragma once
// The player card's "History" page: the player's seasons as one of the
// league's encyclopedias keeps them, his current season after them and a
// career totals row, in grids that follow the statistics page's categories,
// plus a grid of his ratings season by season.
//
// The encyclopedia knows a player only by his name, so players of one name
// are told apart by birth year alone, and only when earlier seasons are
// asked for.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/TextGrid.h"
#include "reports/playercard/EncyclopediaIndex.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/PlaySide.h"
#include "store/ProgramSetup.h"

namespace fb {

// Grids 0..8 and 10 mirror the statistics grids of the same numbers; grid 9
// does not exist and stays empty; grid 11 holds the ratings.
inline constexpr int kHistoryGridCount = 12;
inline constexpr int kHistoryRatingsGrid = 11;
inline constexpr std::array<int, 10> kHistoryFigureGrids = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

// The page's inner tabs and the grids each shows.
struct HistoryTabPage {
  std::string_view caption;
  std::array<int, 2> grids;  // -1: none
};
inline constexpr std::array<HistoryTabPage, 8> kHistoryTabPages = {{{"Rush\\Rec", {0, 1}},
                                                                    {"Passing", {2, -1}},
                                                                    {"Returns", {3, 4}},
                                                                    {"Punting", {5, -1}},
                                                                    {"Kicking", {6, -1}},
                                                                    {"Defense", {7, -1}},
                                                                    {"Misc", {8, 10}},
                                                                    {"Ratings", {11, -1}}}};

// The three lists of the page, in their order.
inline constexpr std::array<std::string_view, 2> kHistorySourceNames = {"Real History", "Replay History"};
inline constexpr std::array<std::string_view, 2> kHistorySeasonNames = {"All Seasons", "Previous Seasons"};

struct CareerHistoryOptions {
  // `RealSeason` or `ReplaySeason`: which of each season's two lines is shown.
  StatsKindCode source = StatsKindCode::RealSeason;
  // "Previous Seasons": no season after the player's own, and a namesake
  // born two or more years apart is left out.
  bool previousSeasonsOnly = false;
  // Width of the player card's tab control in twips; the season and club
  // columns take their share of it.
  int tabWidth = 0;
};

// The choices the set-up keeps for the page; a source other than the replay
// list entry reads as the real one, as a list without a selection does.
CareerHistoryOptions CareerHistoryChoices(const ProgramSetupRecord& setup, int tabWidth);

struct CareerHistory {
  // By grid number.
  std::array<TextGrid, kHistoryGridCount> grids;
  int seasonsFound = 0;
  // "Records Found:" and the count.
  std::string recordsFound;
};

// The page for the context's player. `statGrids` are the statistics page's
// grids by number, as built for the same player: their headings and widths
// head the history grids, and their "Real" or "Replay" row is the current
// season's row. The index is refreshed against the chosen encyclopedia
// first; a missing file or a blank name lists no season.
CareerHistory BuildCareerHistory(const PlayerCardContext& context, const CareerHistoryOptions& options,
                                 std::span<const TextGrid> statGrids, EncyclopediaIndex& index);

}  // namespace fb
