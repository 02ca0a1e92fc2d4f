#pragma once
// The combo pass: the offence marks two to four of its five receivers with
// a route depth each, and the snap draws the target among them. The field
// position and a back in the backfield rule some depths out.

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;

enum ComboDepth { kComboNone = 0, kComboShort = 1, kComboMedium = 2, kComboLong = 3, kComboBomb = 4 };
inline constexpr int kComboReceivers = 5;

// Which depths receiver slot `k` (1..5) may run from here.
struct ComboRow {
  bool longAllowed = true;
  bool bombAllowed = true;
};
ComboRow ComboRowLimits(const Game& game, int k);

// Clears the depths the rows no longer allow.
void ApplyComboLimits(Game& game);

// A depth button: chooses it, or clears the row when it held that depth.
void ToggleComboDepth(Game& game, int k, int depth);
void ClearComboDepths(Game& game);

// "Ok": two to four receivers marked make the call, else the message.
PanelOutcome SubmitComboPass(Game& game);

}  // namespace fb
