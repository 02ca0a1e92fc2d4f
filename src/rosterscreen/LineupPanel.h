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
};
// `ShowFormationLineup`. May correct `view.formation` (out of range, or the
// game's current formation for the side that has the ball or defends).
LineupPanelText BuildLineupPanel(RosterContext& context, LineupView& view);

struct LineupHelpTexts {
  std::string defense, defenseTip;
  std::string offense, offenseTip;
  std::string offenseBase, defenseBase;  // "Base" or "Base(FLEX)"
  std::string coverage, coverageTip;
};
// `RedoToolTips`: recomputes the formation ratings of the side first.
LineupHelpTexts BuildLineupHelp(RosterContext& context, const LineupView& view);

}  // namespace fb
