#pragma once
// The three ways into the draft window: the main window's "Draft Players"
// and the team list's "Free Agents" with no team on the clock, and the roster
// screen's "&Draft Player" with its own team.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "rosterscreen/ui/RosterCommands.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

// Shows the draft window modally over `parent`; `rosterTeam` is the roster
// screen's team, 0 from elsewhere.
void RunDraftWindow(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                    ReportPresenter& presenter, DialogRunner& dialogs, QWidget& parent, int rosterTeam);

using DraftCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// "DraftPlayers". Every service must outlive the commands.
void RegisterDraftCommands(DraftCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                           ReportState& reports, ReportPresenter& presenter, DialogRunner& dialogs, QWidget& window);

// The roster screen's "DRAFTPLAYER".
void RegisterDraftRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb
