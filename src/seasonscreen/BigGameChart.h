#pragma once
// The big-game chart: the best entries of one kind from the league's log of
// milestone games, as a report.

#include <array>
#include <filesystem>
#include <string_view>

#include "reports/output/Report.h"

namespace fb {

struct BigGameChartOption {
  std::string_view caption;
  std::string_view category;  // `BigGameCategory`
  std::string_view heading;
  bool fewestFirst = false;  // a defence ranks by the yards it allowed
};

// Options 1 to 8 of the window, in order.
inline constexpr std::array<BigGameChartOption, 8> kBigGameChartOptions{{
    {"300 Yards Passing ", "PASS300", "Passing Yards(300+)", false},
    {"100 Yards Rushing", "RUSH100", "Rushing Yards(100+)", false},
    {"100 Yards Receiving ", "REC100", "Receiving Yards(100+)", false},
    {"10 Tackles", "TACKLE10", "Tackles (10+)", false},
    {"2 Interceptions", "INT2", "Interceptions (2+)", false},
    {"2 Sacks", "SACK2", "Sacks (2+)", false},
    {"400 Yards Offense", "OFFENSE400", "Offensive Yards(400+)", false},
    {"200 Yards Defense", "DEFENSE200", "Defensive Yards(200-)", true},
}};

inline constexpr std::string_view kBigGameReportKind = "BIGGAME";

// The report of option 1..8 (0: none chosen, an empty heading) from the
// BIGGAME file of `leagueFolder`, listing as many entries as `quantity`
// reads as a number (at most all). A missing log gives the heading alone.
// Throws FileError for a log that cannot be read.
Report BuildBigGameChart(const std::filesystem::path& leagueFolder, int option, std::string_view quantity);

}  // namespace fb
