/*
 * Fills the roster screen's command map with handlers that open the team's report and scouting
 * windows. The handlers keep a reference to the form, so they must not be run once it is gone.
 */
#include "rosterscreen/ui/StatsCommands.h"

#include "reports/scouting/ui/ScoutingWindows.h"
#include "reports/teamreports/ui/TeamReportsCommands.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "team/TeamLoad.h"

namespace fb {

void RegisterStatsRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  const auto show = [&form] {
    RosterContext& context = form.Context();
    TeamLoadContext load = RosterTeamLoadContext(context);
    // A failed save ends the command here: no report opens and the payroll labels are not redrawn.
    if (!SaveTeam(context.side, load)) return;
    ShowTeamReports(form.Reports(), context.side.teamNumber, form.Dialogs(), form);
    form.ShowPayrollLabels();
  };
  commands["TEAMREPORTSMENU"] = show;
  commands["StatsCommand"] = show;
  commands["TENDENCIES"] = [&form] {
    RosterContext& context = form.Context();
    FBScout scout(form.Reports(), context.side, context.game, context.sideNumber, &form);
    form.Dialogs().Run(scout);
  };
}

}  // namespace fb
