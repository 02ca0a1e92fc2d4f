#include "office/DraftBoard.h"

#include "office/FreeAgentPool.h"

namespace fb {

bool IsDraftEligible(const PlayerBlock& agent, const LeagueRulesRecord& rules) {
  if (agent.player.teamNumber != kInPoolTeamNumber) return false;
  const int age = agent.player.age;
  if (rules.DraftAgeMinimum > 0 && age < rules.DraftAgeMinimum) return false;
  if (rules.DraftAgeMaximum > 0 && age > rules.DraftAgeMaximum) return false;
  const int year = agent.realSeason.seasonYearByte + kSeasonYearByteBase;
  if (rules.DraftYearMinimum > 0 && year < rules.DraftYearMinimum) return false;
  if (rules.DraftYearMaximum > 0 && year > rules.DraftYearMaximum) return false;
  return true;
}

}  // namespace fb
