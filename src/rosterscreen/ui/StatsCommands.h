#pragma once
// The roster screen's "&Statistics" and "Stats": its team's reports, after
// the team is saved so that the reports read what the screen shows; and
// "S&cout": the team's play-calling tendencies.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

class RosterForm;

void RegisterStatsRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb
