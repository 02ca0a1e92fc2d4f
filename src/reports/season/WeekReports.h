#pragma once
// Week reports: the scores of a played week with their weather, then the
// week's standout performances by category, picked from every game's box
// score by minimums the user sets.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/TeamList.h"

namespace fb {

inline constexpr std::string_view kWeekReportKind = "WEEK";
inline constexpr int kWeekMinimumCount = 15;

// The minimum boxes in window order: rushing yards, attempts, touchdowns;
// receiving yards, receptions, touchdowns; passing yards, touchdowns,
// completions; tackles, interceptions, sacks; field goals, kick return
// yards, punt return yards.
struct WeekMinimumBox {
  std::string_view label;
  std::string_view firstShown;
  std::string_view defaultText;
};
const std::array<WeekMinimumBox, kWeekMinimumCount>& WeekMinimumBoxes();

// The minimum a box's text gives: the number it begins with, 0 for none.
double WeekMinimumValue(std::string_view text);

// The weeks 1..50 that hold a game in "SCORES", ascending.
std::vector<int> PlayedWeeks(const std::filesystem::path& leagueFolder);
// " 3-Week".
std::string WeekListText(int week);

// The report of the item chosen in the list (its text begins with the
// week); files are only read.
std::vector<std::string> BuildWeekReport(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                                         std::string_view item, const std::array<double, kWeekMinimumCount>& minimums);

}  // namespace fb
