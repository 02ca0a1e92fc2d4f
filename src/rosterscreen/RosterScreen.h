#pragma once
// The roster screen as a whole, without its window: what it keeps between
// clicks, the team banner and the texts around it, the team list, which
// commands are open at each activation, switching teams and leaving. The
// window asks here and paints the answers.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rosterscreen/LineupPanel.h"
#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"
#include "season/Standings.h"
#include "team/TeamLoad.h"

namespace fb {

namespace fs = std::filesystem;

// What the screen keeps while it is loaded.
struct RosterScreenState {
  // The highlighted player, 0 none; every redraw of a player view clears it.
  int SelectedPlayerSlot = 0;
  int PlayerIndex = 0;
  // `LineupViewMode` and `LineupFormation` with the lists' selections.
  LineupView lineup;
  int LineupSlot = 0;
  // The player grid's column last sorted, shared with the view's sort.
  int LastSortColumn = 0;
  // The team number of each entry of the team list, in list order.
  std::vector<int> TeamListSlots;
  // The history grid's own sort memories.
  int historySortColumn = 0;
  int historySortOrder = 0;
  int logoRetryCount = 0;
};

// Game lineup mode when the first four characters are "GAME".
bool IsGameLineupScreenMode(std::string_view screenMode);

// The team list: every slot whose city is not blank, by city in character
// code order, each city right-trimmed.
struct RosterTeamList {
  std::vector<std::string> cities;
  std::vector<int> slots;
};
RosterTeamList BuildRosterTeamList(const TeamCityTable& cities);

// The banner's text: the city (and the nickname unless it repeats the
// city's first seven characters), the record once a game is played, and the
// season year in front unless the text already starts with a number.
std::string TeamButtonText(const TeamRecord& team);
// " 1998 Carvel Hornets Roster"; the nickname and " Roster" only when the
// nickname is not the city.
std::string RosterWindowCaption(const TeamRecord& team);
// The park's name when the park is not the neutral one (1); else empty.
std::string StadiumLabelText(const TeamRecord& team, const ParkTable& parks);
// The team font rule: a name not starting with A..X or Z, or one not yet
// marked valid, becomes "Arial" (and is marked). Returns the trimmed name.
std::string SettleTeamFont(TeamGamePlan& plan);

struct StandingsLabel {
  bool visible = false;
  std::string text;
  GridRgb fore = 0;
  GridRgb back = 0;
};
// The label from a ranking already made.
StandingsLabel StandingsLabelFor(const RosterContext& context, const StandingsTable& standings);
// Ranks the league's standings now and builds the label; a ranking that
// cannot read its files leaves the label hidden.
StandingsLabel BuildStandingsLabel(const RosterContext& context);

struct TeamBanner {
  std::string teamButton;
  std::string caption;
  std::string stadium;
  std::string coach;
  GridRgb fore = 0;    // `TeamForeColor`
  GridRgb back = 0;    // `TeamBackColor`
  GridRgb border = 0;  // `TeamBorderColor`
  std::string fontName;
  StandingsLabel standings;
};
// Everything `DisplayTeam` writes around the grids. Settles the team font
// in the side's game plan.
TeamBanner BuildTeamBanner(RosterContext& context);

// The team pictures, each only when its file passes the checks: the coach
// picture in the photo folder, uniform n (1 road, 2 home) in the uniform
// folder. Names are reduced to bare names; files are only measured.
std::optional<fs::path> CoachPicturePath(const RosterContext& context);
std::string CoachPictureToolTip(const RosterContext& context);
std::optional<fs::path> UniformPicturePath(const RosterContext& context, int n);
// The logo in the logo folder. A team without one gets its generic logo
// name assigned and is tried once more, twice at most while the screen
// shows the team (`logoRetryCount`).
std::optional<fs::path> TeamLogoPath(RosterContext& context, RosterScreenState& state);

// Whether each command is open, decided at every activation; a control
// missing from `controls` stays as it is. `teamListVisible` also says
// whether the team list may switch teams.
struct RosterEnabling {
  std::map<std::string, bool, std::less<>> controls;
  bool teamListVisible = true;
};
RosterEnabling ComputeRosterEnabling(const RosterContext& context);

// Whether the program has the work behind a roster screen control yet; the
// others are shown disabled.
bool RosterCommandBuilt(std::string_view control);

// The core of an activation: the selection cleared, the lineup unit of the
// side during a game, the plays-out counters cleared unless the game has
// started. `lineupTab` is the tab of the lineup panel ("Off", "Def", "Spe"),
// which a game may change; the lineup unit follows it.
void ActivateRosterScreen(RosterContext& context, RosterScreenState& state, int& lineupTab);

// Outside a game the lineups are rebuilt from the depth charts whenever the
// team is shown again.
void RebuildLineupsOutsideGame(RosterContext& context);

// The load and save settings of the screen's team.
TeamLoadContext RosterTeamLoadContext(RosterContext& context);

// Team list choice: saves the team shown, then loads the team of list entry
// `entry` (0-based) into side 1. False when the save or the load failed (the
// prompt has told why; a failed save keeps the team shown).
bool SwitchRosterTeam(RosterContext& context, RosterScreenState& state, int entry);

// "Active\Inactive" for the highlighted player; tells the user when none is.
void FlipActiveInactive(RosterContext& context, int selectedSlot);

// Leaving the screen. Team management mode saves the team; game lineup mode
// fills the gaps of both sides' lineups outside internet games and writes
// nothing. In an internet game this machine's side is filled and its number
// returned in `lineupToSend` for the game to pass on (0 none). False when
// the save failed.
bool LeaveRosterScreen(RosterContext& context, int& lineupToSend);

}  // namespace fb
