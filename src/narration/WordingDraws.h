#pragma once
// The narration's draws whose rolls a play often never reads. Every draw is
// taken, so the narration generator's sequence stays as it is; but a roll
// lies between 1 and its range, and when the play's own figures already
// settle the test it would take part in, the draw is passed over without
// its mix (two multiplies and the real's conversion and scaling, some
// twenty instructions a draw). The tests of the situation are cheap and
// hold from play to play, where the rolls are as good as chance.

#include "engine/formulas/FormulaDraws.h"

namespace fb::wording_draws {

// Takes the next draw without working out its roll, for a test the play's
// figures settle false: the value is the test's.
[[gnu::always_inline]] inline bool PassedOver(LocalDraws& d) {
  d.Skip(1);
  return false;
}

}  // namespace fb::wording_draws
