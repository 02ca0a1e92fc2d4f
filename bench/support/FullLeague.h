#pragma once
// A league of all 192 slots for the benches that read every team: the
// demo league's teams copied into every other slot under cities of their
// own ("Town 33" ...), their players moved to the new team numbers so that
// every roster has figures to show.

#include "support/DemoSeason.h"

namespace fb::bench {

// Fills slots past the league's own teams and writes the new city list; the
// caller reads the league again (`DemoSeason::Open`).
void FillEverySlot(fb::test::DemoSeason& demo);

}  // namespace fb::bench
