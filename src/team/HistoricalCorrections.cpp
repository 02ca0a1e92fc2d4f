#include "team/HistoricalCorrections.h"

namespace fb {

// Each lookup stands for one built-in table; the tables are empty (see the
// header), so none of them has an entry to return yet.

std::optional<HistoryCorrectionValues> FindHistoryCorrections(int /*season*/, std::string_view /*teamName*/) {
  return std::nullopt;
}

std::optional<std::string> FindCollegeStadium(std::string_view /*school*/) { return std::nullopt; }

std::optional<std::string> FindTeamAbbreviation(std::string_view /*city*/, int /*season*/) { return std::nullopt; }

}  // namespace fb
