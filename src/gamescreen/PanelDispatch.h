#pragma once
// Which panel the game screen opens for the decision the game waits for,
// and what the special-teams panel shows: the calling side's caption, the
// return team with its kick returners, and whether the receiving team may
// call time against a punt.

#include <string>
#include <vector>

namespace fb {

class Game;

enum class CallingPanel { Offense, Defense, SpecialTeams, Audible, None };

struct PanelDispatch {
  CallingPanel panel = CallingPanel::None;
  // The side whose coach answers: the defence in the kickoff and the
  // receiving teams' boxes, the offence otherwise.
  int callingSide = 0;
  // The special-teams panel.
  std::string caption;  // "<team> Special Teams"
  bool timeoutShown = false;
  std::string returnTeam;                 // "  <team> Return Team"
  std::vector<std::string> returnerRows;  // deep returner first
};

PanelDispatch DispatchPanel(const Game& game);

// A kick returner's row: "  Deep - " or " Short - ", his last name in 12
// characters, his real-season average and his longest return or his return
// touchdowns.
std::string KickReturnerRow(const Game& game, int side, int returner);

}  // namespace fb
