/*
 * Limits a plan's coverage basis as it is read.
 */
#include "store/GamePlanRecord.h"

namespace fb {

std::uint8_t CoverageRankMethod(const TeamGamePlan& plan) {
  constexpr std::uint8_t kBlend = 2;
  // 4 stays 4, 5 becomes 2.
  return plan.CoverReceiversBasis <= 4 ? plan.CoverReceiversBasis : kBlend;
}

}  // namespace fb
