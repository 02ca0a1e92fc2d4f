#pragma once
// Whether the other copy's coin-toss or second-half choice applies: only
// while that choice is pending on this copy, from the side that holds it,
// with a choice the dialog offers. The host's gate and the game screen's
// dialogs judge a peer's choice by the same rule, so both copies take the
// same one.

#include "engine/GameHost.h"

namespace fb {

struct PendingTossChoice {
  bool toss = false;        // the coin toss's first-half choice waits
  bool secondHalf = false;  // the second-half choice waits
  int chooser = 0;
  bool deferAllowed = false;
  bool deferShown = false;  // the toss still offers Defer
};

bool PeerTossChoiceApplies(const PendingTossChoice& pending, int fromSide, CoinTossChoice choice);
bool PeerSecondHalfChoiceApplies(const PendingTossChoice& pending, int fromSide);

}  // namespace fb
