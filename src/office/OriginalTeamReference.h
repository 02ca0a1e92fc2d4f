#pragma once
// The Utilities command that blanks the original-team abbreviation of every
// player of every team, for leagues whose players should no longer show
// where they came from. Free agents keep theirs.

#include <filesystem>
#include <string_view>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr std::string_view kDeleteOriginalTeamQuestion = "Delete All Player Form Original Team References?";
inline constexpr std::string_view kDeletionCompleteMessage = "Deletion Complete!";

struct OriginalTeamReferenceContext {
  std::filesystem::path leagueFolder;
  LeagueRulesRecord& rules;
  const TeamCityTable& teamCities;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;
};

// Asks first; on Yes loads and saves every team in use with the
// abbreviation blanked (its marker kept) and says when it is done. A team
// that does not load is reported by the load and left alone. Returns
// whether the user said Yes.
bool DeletePlayerFormOriginalTeamReference(OriginalTeamReferenceContext& context);

}  // namespace fb
