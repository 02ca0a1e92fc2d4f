#include "rosterscreen/ui/CoachCommands.h"

#include <memory>

#include "coach/ui/CoachPasswordForms.h"
#include "coach/ui/GamePlanForm.h"
#include "coach/ui/QuickDefenseForm.h"
#include "rosterscreen/RosterReports.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/FlexLineupsDialog.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

bool PassCoachPassword(RosterForm& form) {
  return PassCoachPasswordGuard(form.Context(), [&form] { return AskCoachPassword(form.Dialogs(), &form); });
}

namespace {

void OpenGamePlan(RosterForm& form, GamePlanSelection& selection) {
  if (!PassCoachPassword(form)) return;
  RosterContext& context = form.Context();
  const GamePlanFormServices services{context.side,
                                      context.program.eraTables,
                                      RosterTeamLoadContext(context).draftLeagueSizeFactor,
                                      context.program.setup.LeagueFolder,
                                      context.league.teams.TeamCities,
                                      context.prompt,
                                      form.Dialogs(),
                                      &selection};
  GamePlanForm window(services, &form);
  form.Dialogs().Run(window);
  // The plan's base formations and two-back set show on the screen too.
  form.DisplayTeam();
}

}  // namespace

void RegisterCoachRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  // The menu command and the button open the one editor, which keeps its
  // place for as long as the screen is open.
  auto selection = std::make_shared<GamePlanSelection>();
  commands["ComputerCoach2007"] = [&form, selection] { OpenGamePlan(form, *selection); };
  commands["GameplanCommand"] = [&form, selection] { OpenGamePlan(form, *selection); };
  commands["FlexCommand"] = [&form] {
    RosterContext& context = form.Context();
    FlexLineupsDialog window(context.side.plan, context.side.team.city, &form);
    form.Dialogs().Run(window);
    form.DisplayTeam();
  };
  commands["SetQuickDfeenseMenu"] = [&form] {
    if (!PassCoachPassword(form)) return;
    QuickDefenseForm window(form.Context().side, form.Context().prompt, &form);
    form.Dialogs().Run(window);
  };
  // Changing the password of a locked team needs the old one first, or
  // anyone could take the lock over.
  commands["COACHPASSWORD"] = [&form] {
    if (!PassCoachPassword(form)) return;
    CoachPasswordForm window(form.Context().side.coach, form.Context().prompt, kCoachPasswordIterations, &form);
    form.Dialogs().Run(window);
  };
}

}  // namespace fb
