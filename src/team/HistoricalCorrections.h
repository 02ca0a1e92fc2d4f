#pragma once
// The era corrections of a professional team that the team load asks for by
// season and team name. Nothing in the season data or the program gives
// their values, so the lookup answers "no correction"; the load handles
// both answers. The other built-in corrections have their own tables beside
// the load (player names, penalty marks, nicknames, team abbreviations and
// colours, college stadiums).

#include <array>
#include <optional>
#include <string_view>

namespace fb {

// The five `HistoryCorrections` values of a side.
using HistoryCorrectionValues = std::array<double, 5>;

// Corrections of a professional team's era, by season and team name (the
// history key is built from the league word "NFL", the season and the
// name).
std::optional<HistoryCorrectionValues> FindHistoryCorrections(int season, std::string_view teamName);

}  // namespace fb
