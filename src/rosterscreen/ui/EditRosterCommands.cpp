/*
 * Connects the roster screen's editing commands to windows that work directly on the side in
 * memory. Each command builds its window from the form's context, runs it through the form's
 * dialog runner and then redraws the parts of the screen it names. Nothing here saves the team.
 * The slots handed to the grid and usage windows come from the player grid, so those windows
 * follow the order on screen.
 */
#include "rosterscreen/ui/EditRosterCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "office/EditRoster.h"
#include "office/PlayerUsage.h"
#include "office/ui/DefaultRatingsForm.h"
#include "office/ui/EditRosterForm.h"
#include "office/ui/UsageForm.h"
#include "rosterscreen/PlayerViews.h"
#include "rosterscreen/RosterReports.h"
#include "rosterscreen/ui/CoachCommands.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

namespace {

// The players as the screen lists them, in their shown order.
std::vector<int> ShownSlots(const RosterForm& form) {
  // Grid rows without a valid player slot are dropped and the order is kept: row slots 0, 5, 2
  // give 5, 2.
  std::vector<int> slots;
  for (const int slot : form.PlayerGrid().rowSlots)
    if (slot >= 1 && slot <= kMaxPlayerSlot) slots.push_back(slot);
  return slots;
}

std::string RosterTabCaption(RosterForm& form) {
  const int tab = form.Context().program.setup.record.RosterTab;
  // The tab number comes from the setup record, so it is checked before it indexes the captions;
  // outside the range the caption is empty.
  return tab >= 0 && tab < kRosterTabCount ? std::string(kRosterTabCaptions[static_cast<std::size_t>(tab)])
                                           : std::string();
}

void OpenEditRoster(RosterForm& form, EditRosterTab tab) {
  RosterContext& context = form.Context();
  EditRosterForm window(context.side, ShownSlots(form), RosterTabCaption(form), tab, context.prompt, &form);
  form.Dialogs().Run(window);
  form.ShowRosterTab();
  form.ShowPayrollLabels();
}

void OpenPlayerUsage(RosterForm& form) {
  RosterContext& context = form.Context();
  if (!PassCoachPassword(form)) return;
  bool hasPlayers = false;
  for (int s = 1; s <= kMaxPlayerSlot; ++s)
    hasPlayers = hasPlayers || context.side.players[s].player.teamNumber == context.side.teamNumber;
  const std::vector<int> slots = ShownSlots(form);
  // Both tests are needed: the side may hold players of this team while the grid lists none, and
  // the window works from the listed slots.
  if (!hasPlayers || slots.empty()) {
    context.prompt.Inform("There are no players on this team!", "There are no players on this team!");
    return;
  }
  UsageFormSettings settings;
  settings.teamNumber = context.side.teamNumber;
  // The flag alone is not enough, because the game pointer is read just below for the quarter and
  // the clock. Outside a game activeEnabled keeps its default.
  settings.gameInProgress = context.program.GameInProgress && context.game != nullptr;
  if (settings.gameInProgress) {
    settings.activeEnabled =
        UsageActiveBoxEnabled(true, context.game->situation.Quarter, context.game->situation.ClockSeconds,
                              context.league.rules.QuarterMinutes);
  }
  UsageForm window(context.side, slots, settings, &form);
  form.Dialogs().Run(window);
  form.ShowRosterTab();
  form.ShowFormationLineup();
}

void OpenDefaultRatings(RosterForm& form, DefaultRatingsTeamTexts& teamTexts) {
  RosterContext& context = form.Context();
  DefaultRatingsForm window(context.side, context.program.eraTables, context.program.setup.LeagueFolder, context.prompt,
                            teamTexts, &form);
  form.Dialogs().Run(window);
  form.ShowRosterTab();
}

}  // namespace

void RegisterEditRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  static constexpr std::pair<const char*, EditRosterTab> kEditCommands[] = {
      {"EDITGENERAL", EditRosterTab::General}, {"EDITRATINGS", EditRosterTab::Ratings},
      {"EDITOFFENSE", EditRosterTab::Offense}, {"EDITPASING", EditRosterTab::Passing},
      {"EDITDEFENSE", EditRosterTab::Defense}, {"EDITRETURNS", EditRosterTab::Returns},
      {"EDITKICKING", EditRosterTab::Kicking}};
  // The tab is captured by value, so each command keeps its own tab after the loop has moved on.
  for (const auto& [control, tab] : kEditCommands) commands[control] = [&form, tab] { OpenEditRoster(form, tab); };
  commands["PLAYERUSAGE"] = [&form] { OpenPlayerUsage(form); };
  // The team figures typed in stay while the screen is open.
  auto teamTexts = std::make_shared<DefaultRatingsTeamTexts>();
  // The command shares ownership of the texts, so they last from one opening to the next and go
  // when the last copy of the command does.
  commands["DEFAULTRATINGS"] = [&form, teamTexts] { OpenDefaultRatings(form, *teamTexts); };
}

}  // namespace fb
