#pragma once
// The chance that the defence's look provokes an audible from a human
// offence: the play box rolls against it before the snap, and the defence
// panel shows it while the defence builds its call.

#include <string>

namespace fb {

class GameFlow;

// Sets `AudibleChance` (0..100) from the two calls as they stand and, outside
// instant mode, has the screen show it.
void ComputeAudibleChance(GameFlow& f);

// The defence panel's label for a chance: its text, red from 30 on.
struct AudibleChanceLabel {
  std::string text;
  bool red = false;
};
AudibleChanceLabel AudibleChanceLabelOf(int chance);

}  // namespace fb
