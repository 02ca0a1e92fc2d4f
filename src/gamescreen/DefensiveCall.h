#pragma once
// The defence panel's nine calls: a click (one-click calling) or a double
// click (two-step calling) turns the chosen entry into the defensive call,
// refused when the platoon chosen cannot play it. The remote player's call
// meets the same platoon limits in CheckPlayCall.

#include <string_view>

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;
struct GameEnvironment;

// The entries of `DefenseList`, in the order of its call labels.
enum class DefenseEntry {
  Basic,
  Run,
  Pass,
  Prevent,
  GoalLine,
  RunKey,      // "Run -" and the top runner
  PassDouble,  // "Pass - " and the top receiver
  PassShort,
  PassLong,
  Count
};

// The "Select Defensive Play" preference.
enum class DefenseCallClicks { Single, Double };

// What the panel shows when the call is made.
struct DefensePanel {
  DefenseEntry entry = DefenseEntry::Basic;
  int platoon = 1;  // the `DefensePlatoonList` entry + 1
  int keySlot = 0;  // the offensive slot of the `KeyList` entry, 0 none
  bool keyListEnabled = true;
  bool doubledListEnabled = true;
  int freeDoublers = 0;  // backs and linebackers free to double-cover
  bool autoBlitz = false;
};

// Which lists the panel leaves on after a call.
struct DefenseListStates {
  bool keyList = true;
  bool doubledList = true;
  bool blitzList = true;
  bool coverageList = true;
};
DefenseListStates ListStatesAfter(std::string_view call, DefenseCallClicks clicks);

// The submission: asks first when a receiver is keyed to run (unless
// `keyWarningAccepted`), refuses what the platoon cannot play, and otherwise
// sets the call (and the computer's blitzers for an "Auto Blitz" defence
// that chose none) and submits it.
PanelOutcome SubmitDefensiveCall(Game& game, GameEnvironment& env, const DefensePanel& panel,
                                 bool keyWarningAccepted = false);

// Two-step calling's first click: checks the chosen entry against the
// platoon with the stricter limits of a call not yet made, and sets the
// calls that the panel shows at once. A refusal leaves the game as it was;
// the panel goes back to "Basic".
PanelOutcome ChooseDefensiveCall(Game& game, const DefensePanel& panel);

// The "In" and "Out" spread labels: a click chooses the spread, a second
// click on the chosen one goes back to "NORMAL".
void ToggleCoverageSpread(Game& game, std::string_view spread);

}  // namespace fb
