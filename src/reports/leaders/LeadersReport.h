#pragma once
// The custom leaders report: for every checked category its title, its
// primary ranking to the report's own length and, when a secondary length is
// chosen, the top lines of each secondary statistic two or three to a row.
// The leaders window prints it; the web site's leaders page reads it too.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reports/leaders/LeaderPool.h"

namespace fb {

inline constexpr std::string_view kLeadersReportKind = "LEADERS";

struct LeaderReportChoices {
  // By category, in tab order.
  std::array<bool, kLeaderCategoryCount> checked{};
  int topIndex = 4;        // `LeaderReportTopIndex`: 5, 10, ... 50, then "All"
  int secondaryIndex = 1;  // `LeaderReportSecondaryIndex`: "None", 5, ... 50, "All"
};

// `ReportLeaderCount` and `ReportSecondaryCount`; 999 stands for "All".
int ReportLeaderCount(int topIndex);
int ReportSecondaryCount(int secondaryIndex);

// `PrintLeagueLeaders`: builds the category's primary list to `n` lines,
// collects its secondary lists to `m` lines each and appends the block.
void PrintLeagueLeaders(LeaderPool& pool, LeaderCategory category, int n, int m, std::string_view leagueName,
                        std::vector<std::string>& lines);

// `ViewCommandRoutine`: every checked category in report order; Penalties
// and Blocking only for the replay season. The pool must be loaded.
void ViewCommandRoutine(LeaderPool& pool, const LeaderReportChoices& choices, std::string_view leagueName,
                        std::vector<std::string>& lines);

}  // namespace fb
