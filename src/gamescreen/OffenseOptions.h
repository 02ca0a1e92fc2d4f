#pragma once
// How the offence runs its play besides the play itself: the sixteen option
// labels, the W labels that split a back or tight end wide, the BK labels
// that keep one in to block, and the special-formation list. Each click
// sets the game's option state, refuses what cannot be combined (a beep, or
// a message with its caption), and leaves the panel to be filled again.

#include <string>

#include "gamescreen/PanelOutcome.h"
#include "gamescreen/Timeouts.h"

namespace fb {

class Game;
struct GameFlow;

// The option labels 1..16 of the offence panel.
enum class OffenseOption {
  Shotgun = 1,
  PlayAction,
  Pistol,
  RunCounter,
  QbMustPass,
  HeadOutOfBounds,
  StayIn,
  Motion,
  PassSafe,
  RunSafe,
  HardCount,
  Strong,
  Audible,
  NoHuddle,
  Rollout,
  RoutePlus,
};
inline constexpr int kOffenseOptionCount = 16;

// The label's caption as the panel shows it now ("Strong-L", "Audible(2)").
std::string OffenseOptionCaption(const Game& game, OffenseOption option);
// Whether the label is painted on.
bool OffenseOptionOn(const Game& game, OffenseOption option);

// A click on an option label; `previous` is the offence's last snap, which
// the no-huddle keeps.
PanelOutcome ToggleOffenseOption(Game& game, OffenseOption option, const PreviousPlay& previous);

// A click on the W label `k` (1, 2) of the running backs or the tight ends,
// and on the BK label `k` (1, 2 the backs, 3, 4 the tight ends).
PanelOutcome ToggleSplitWide(Game& game, bool tightEnd, int k);
PanelOutcome ToggleExtraBlocker(Game& game, int k);

// The special-formation list's row (0 "Split Backs" .. 8 "Wishbone"): a
// formation whose personnel cannot line up so is refused with its message
// and the alignment falls back to the game plan's start.
PanelOutcome ChooseAlignment(Game& game, int alignment);
inline constexpr int kAlignmentCount = 9;
std::string AlignmentCaption(int alignment);

// The platoon list's formation `formation` (1..13) takes the field with its
// lineup; a formation the league does not allow is refused without a word.
PanelOutcome ChoosePlatoon(GameFlow& f, int formation);

// The alignment a formation starts in: the game plan's two-back set for two
// backs, the wishbone for three when the plan likes it, else split backs.
int StartAlignment(const Game& game, int formation);

}  // namespace fb
