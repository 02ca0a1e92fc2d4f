#include "team/HistoricalCorrections.h"

namespace fb {

std::optional<HistoryCorrectionValues> FindHistoryCorrections(int /*season*/, std::string_view /*teamName*/) {
  return std::nullopt;
}

}  // namespace fb
