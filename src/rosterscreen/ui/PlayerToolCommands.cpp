/*
 * Runs the player tools on the screen's side and redraws what they may have changed. Most commands
 * build a fresh tool context from the form at each run, so the team and the game state are
 * current. The outcome of a tool decides whether the screen is redrawn.
 */
#include "rosterscreen/ui/PlayerToolCommands.h"

#include <vector>

#include "office/PlayerTools.h"
#include "office/ui/GamesOffForm.h"
#include "office/ui/MovePlayersForm.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

namespace {

// Counted from 0, so this is the fourth cell of a grid row.
constexpr int kPositionColumn = 3;

PlayerToolContext Tools(RosterForm& form) {
  RosterContext& context = form.Context();
  // Either sign is enough: the context's own lineup mode or the program's screen mode.
  const bool duringGame = context.GameLineupMode() || IsGameLineupScreenMode(context.program.ScreenMode);
  return PlayerToolContext{context.side, RosterTeamLoadContext(context), duringGame};
}

void DeleteSelected(RosterForm& form) {
  PlayerToolContext tools = Tools(form);
  // Only HasPlayed skips the redraw; every other outcome refreshes the screen.
  if (DeletePlayer(tools, form.MutableState().SelectedPlayerSlot) == DeleteOutcome::HasPlayed) return;
  form.ShowPayrollLabels();
  form.ShowRosterTab();
  form.ShowFormationLineup();
}

void ReleaseSelected(RosterForm& form) {
  PlayerToolContext tools = Tools(form);
  if (ReleasePlayer(tools, form.MutableState().SelectedPlayerSlot)) {
    form.ShowRosterTab();
    form.ShowFormationLineup();
  }
  // The payroll labels are refreshed even when the release did not go through.
  form.ShowPayrollLabels();
}

void ReleaseAll(RosterForm& form) {
  PlayerToolContext tools = Tools(form);
  if (!ReleaseAllPlayers(tools)) return;
  form.ShowRosterTab();
  form.ShowFormationLineup();
  form.ShowPayrollLabels();
}

void ResetAllStats(RosterForm& form) {
  PlayerToolContext tools = Tools(form);
  if (ResetStats(tools)) form.DisplayTeam();
}

void ScheduleGamesOff(RosterForm& form) {
  const TextGrid& grid = form.PlayerGrid();
  std::vector<GamesOffRow> rows;
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const std::vector<std::string>& cells = grid.rows[r];
    // The grid may have more rows than slots; a row without one gets slot 0, and a row of three
    // cells or fewer gets an empty position, so no index runs past the end.
    const int slot = r < grid.rowSlots.size() ? grid.rowSlots[r] : 0;
    rows.push_back({slot, cells.size() > kPositionColumn ? cells[kPositionColumn] : std::string()});
  }
  FBScheduledGamesOff window(form.Context().side, form.Context().prompt, std::move(rows), &form);
  form.Dialogs().Run(window);
}

void MoveMultiplePlayers(RosterForm& form) {
  PlayerToolContext tools = Tools(form);
  if (tools.duringGame) {
    tools.load.prompt.Inform("This option is not available during a game", "Invalid Choice!");
    return;
  }
  FBMoveMultiplePlayers window(tools, form.PlayerGrid().rowSlots, &form);
  form.Dialogs().Run(window);
  form.DisplayTeam();
  // The moves may have changed who sits in the highlighted slot, so the highlight is dropped.
  form.MutableState().SelectedPlayerSlot = 0;
}

}  // namespace

void RegisterPlayerToolRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands["ERASEPLAYER"] = [&form] { DeleteSelected(form); };
  commands["RELEASEPLAYER"] = [&form] { ReleaseSelected(form); };
  commands["RELEASEALLPLAYERS"] = [&form] { ReleaseAll(form); };
  commands["RESETALLSTATS"] = [&form] { ResetAllStats(form); };
  commands["ScheduleGamesOff"] = [&form] { ScheduleGamesOff(form); };
  commands["MoveMultiplePlayersMenu"] = [&form] { MoveMultiplePlayers(form); };
}

}  // namespace fb
