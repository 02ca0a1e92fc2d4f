#pragma once
// Bringing the presentation of teams (second name, abbreviation, park,
// colours, logo and field pictures, contact details) over from another
// season folder into the current league's teams of the same name. Players,
// results and ratings stay as they are, and the other folder is only read.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/GamePlanRecord.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"
#include "team/TeamLoad.h"

namespace fb {

// One slot of the folder the presentation comes from.
struct TeamPresentation {
  TeamRecord team;
  TeamMiscRecord misc;
  TeamGamePlan plan;
};

// Slots 1..192 of the folder's "TEAMS", "TEAMMISC" and game plan file, read
// without changing the folder; missing files read as empty records. A file
// that cannot be read is told through `prompt`; null then.
std::unique_ptr<std::vector<TeamPresentation>> ReadTeamPresentations(const std::filesystem::path& folder,
                                                                     Prompt& prompt);

// The slot of `sources` (index = slot, 1..192) whose city equals `city`
// (blanks around and letter case aside), the highest first; a slot whose
// road colours are its home colours is passed over. 0 for none.
int FindNamesake(const std::vector<TeamPresentation>& sources, std::string_view city);

// Copies the presentation fields of `source` into the team held in `side`.
void CopyPresentation(const TeamPresentation& source, PlaySide& side);

// Every team of the current league (slots 1..192 with a city) takes the
// presentation of its namesake in `sourceFolder`. Teams are loaded one at a
// time and their saves committed together at the end, so a failure leaves
// every team as it was; the failure is told through the prompt. The league's
// team list takes the new abbreviations. Returns true when the teams were
// saved.
bool ImportTeamColors(const std::filesystem::path& sourceFolder, LeagueTeamList& teams, TeamLoadContext& load);

}  // namespace fb
