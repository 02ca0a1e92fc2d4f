/*
 * Opens the draft window, either with no team on the clock or for the team on the roster screen.
 * The window is handed callbacks for reports, CSV export and player cards, so each of these runs
 * with the services of the caller. The roster command works through the team's files: it saves the
 * side, runs the window, then loads the side again and redraws the screen. A refused check or a
 * failed save ends the command before the window opens.
 */
#include "rosterscreen/ui/DraftCommands.h"

#include <QGuiApplication>

#include "office/ui/CsvForm.h"
#include "office/ui/DraftForm.h"
#include "reports/output/ReportOutput.h"
#include "reports/playercard/ui/PlayerCardOpener.h"
#include "roster/PlayerEntry.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "rosterscreen/ui/StockFigure.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr int kMaxRosterPlayers = 75;

}  // namespace

void RunDraftWindow(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                    ReportPresenter& presenter, DialogRunner& dialogs, QWidget& parent, int rosterTeam) {
  DraftWindowHooks hooks;
  hooks.showReport = [&](const std::vector<std::string>& lines) {
    ReportContext context{program, league, reports, prompt, presenter};
    Report report;
    report.setsKind = false;
    report.lines = lines;
    StatReportXXX(context, report);
  };
  hooks.saveCsv = [&](QTableWidget& grid) {
    FbCsv window(program.setup.ProgramFolder, program.setup.LeagueFolder, prompt, &parent);
    window.CopyGrid(grid);
    dialogs.Run(window);
  };
  // A free agent is shown alone from a copy of his block: nothing the card
  // does reaches the pool.
  DesktopUrlOpener urls;
  // Declared before the window because the viewPlayer hook holds a reference to it; locals are
  // destroyed in reverse order, so the window goes first.
  PlayerCardOpener card({program, league, prompt, dialogs, urls, &DrawStockFigure}, parent);
  hooks.viewPlayer = [&card](const PlayerBlock& agent) {
    PlayerCardRequest request;
    request.outsidePlayer = agent;
    card.ShowPlayerCard(request);
  };
  // The pool tables live and die with the window, so every opening reads the
  // pool as the releases since the last one left it.
  FBdraft window(program, league, prompt, dialogs, std::move(hooks), rosterTeam, &parent);
  dialogs.Run(window);
}

void RegisterDraftCommands(DraftCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                           ReportState& reports, ReportPresenter& presenter, DialogRunner& dialogs, QWidget& window) {
  commands["DraftPlayers"] = [&] { RunDraftWindow(program, league, prompt, reports, presenter, dialogs, window, 0); };
}

void RegisterDraftRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands["DRAFTPLAYER"] = [&form] {
    RosterContext& context = form.Context();
    PlaySide& side = context.side;
    // A team of 74 may still open the window, one of 75 may not.
    if (TeamPlayerCount(side) >= kMaxRosterPlayers) {
      context.prompt.Inform("This team is full!", "75 players!");
      return;
    }
    // Answering no leaves the level code alone and does not stop the draft; yes sets it to the
    // single letter D, which the save below includes.
    if (side.team.levelCode != "D" &&
        context.prompt.AskYesNo("WARNING! This is not a 'Draft' team! Would you like to make it a draft team?",
                                "Not a draft team!", PromptKind::Critical))
      side.team.levelCode.assign(1, 'D');
    const std::string& mode = context.program.ScreenMode;
    if (mode == "GAME" || mode == "GAMELINEUP") {
      context.prompt.Inform("You can't draft during a game!", "Invalid Choice!");
      return;
    }
    const int team = side.teamNumber;
    TeamLoadContext load = RosterTeamLoadContext(context);
    // The draft reads the team from its files: what the screen changed goes
    // there first.
    if (!SaveTeam(side, load)) return;
    // Slot 0 lies below the first player slot, so no player counts as highlighted once the team
    // has been reloaded.
    form.MutableState().SelectedPlayerSlot = 0;
    ReportContext& reports = form.Reports();
    RunDraftWindow(context.program, context.league, context.prompt, reports.reports, reports.presenter, form.Dialogs(),
                   form, team);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The side in memory still holds the team as it was before the draft, so it is read again
    // before anything is redrawn.
    LoadTeam(side, team, load);
    QGuiApplication::restoreOverrideCursor();
    form.ShowRosterTab();
    form.ShowFormationLineup();
    form.ShowPayrollLabels();
  };
}

}  // namespace fb
