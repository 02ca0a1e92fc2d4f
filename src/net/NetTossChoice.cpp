#include "net/NetTossChoice.h"

namespace fb {

bool PeerTossChoiceApplies(const PendingTossChoice& pending, int fromSide, CoinTossChoice choice) {
  if (!pending.toss || fromSide != pending.chooser) return false;
  switch (choice) {
    case CoinTossChoice::ReceiveFirstHalf:
      return true;
    case CoinTossChoice::KickFirstHalf:
      // Kick is refused on every copy that still shows Defer, so both copies
      // take the same choice.
      return !pending.deferShown;
    case CoinTossChoice::DeferToSecondHalf:
      return pending.deferAllowed && pending.deferShown;
    case CoinTossChoice::Continue:
      return false;
  }
  return false;
}

bool PeerSecondHalfChoiceApplies(const PendingTossChoice& pending, int fromSide) {
  return pending.secondHalf && fromSide == pending.chooser;
}

}  // namespace fb
