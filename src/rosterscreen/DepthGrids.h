#pragma once
// The three depth chart grids of the "Depth" page: rank 1..10 of the
// position chosen by each grid's tab, with one figure per player.

#include <array>
#include <optional>
#include <string_view>

#include "roster/DepthChart.h"
#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

enum class DepthGridKind { Skill, Line, Defense };

inline constexpr std::array<std::string_view, 5> kSkillDepthTabs = {"QB", "RB", "BK", "WR", "TE"};
inline constexpr std::array<std::string_view, 3> kLineDepthTabs = {"G", "C", "T"};
inline constexpr std::array<std::string_view, 6> kDefenseDepthTabs = {"DE", "DT", "ILB", "OLB", "CB", "S"};

// The chart a grid's tab shows; none for a tab the grid does not have.
std::optional<DepthChart> DepthChartOfTab(DepthGridKind kind, int tab);

// Rows 1..10 (data rows 0..9) with the rank in column 0 and the player's
// text in column 1; row slots are the players shown. `gridWidthTwips` sizes
// column 1.
TextGrid BuildDepthGrid(const RosterContext& context, DepthGridKind kind, int tab, int gridWidthTwips);

}  // namespace fb
