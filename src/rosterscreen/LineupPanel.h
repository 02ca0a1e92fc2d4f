#pragma once
// The lineup panel of the "Lineups" page: the formation lists, the eleven
// slots of the shown formation or the ten special-teams roles, and the help
// labels with the formation ratings.

#include <string>
#include <vector>

#include "rosterscreen/RosterContext.h"

namespace fb {

// `LineupViewMode` "O", "D" or "S" and the formation shown.
struct LineupView {
  char mode = 'O';
  int formation = 1;  // 1..13 offence, 1..16 defence
  // Selected items of the lists (0-based), kept across refills.
  int offenseItem = 0;
  int defenseItem = 0;
};

struct FormationLists {
  std::vector<std::string> offense;       // `OffenseList`, 13 items
  std::vector<std::string> defense;       // `DefenseList`, 16 items
  std::vector<std::string> basicOffense;  // `BasicOffenseList`
  std::vector<std::string> basicDefense;  // `BasicDefenseList`
};
FormationLists BuildFormationLists(const RosterContext& context);

struct LineupPanelText {
  std::string lineupLabel;              // `LineupLabel`
  std::vector<std::string> slots;       // `List9` items
  std::vector<int> slotPlayers;         // the player of each item, 0 none
  bool secondPuntReturnerNote = false;  // `SecondPuntReturnerAsterisk` shown
  // The tool tip of `List9`: the usage note when a listed player may be
  // taken out by his usage settings, else empty.
  std::string slotsToolTip;
  // `StCoverageHelpLabel` shown (special teams, with the coverage rule on).
  bool coverageLabelShown = false;
};
// `ShowFormationLineup`. Sets `view.formation` from the list item of the
// page shown, taken as formation 1 when the item is none or out of range.
LineupPanelText BuildLineupPanel(RosterContext& context, LineupView& view);

// What `DisplayTeam` does before the panel is drawn: the formation of the
// page shown is corrected into range and, during a game, becomes the game's
// current formation when the side has the ball (offence page) or defends
// (defence page); its list item is selected.
void SelectShownFormation(const RosterContext& context, LineupView& view);

struct LineupHelpTexts {
  std::string defense, defenseTip;
  std::string offense, offenseTip;
  std::string offenseBase, defenseBase;  // "Base" or "Base(FLEX)"
  std::string coverage, coverageTip;
};
// `RedoToolTips`: recomputes the formation ratings of the side first.
LineupHelpTexts BuildLineupHelp(RosterContext& context, const LineupView& view);

}  // namespace fb
