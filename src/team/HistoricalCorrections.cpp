#include "team/HistoricalCorrections.h"

namespace fb {

// Each lookup stands for one built-in table; the tables are empty (see the
// header), so none of them has an entry to return yet.

std::optional<HistoryCorrectionValues> FindHistoryCorrections(int /*season*/, std::string_view /*teamName*/) {
  return std::nullopt;
}

}  // namespace fb
