#pragma once
// The audible box's fifteen seconds, and the check of its answer: the
// offence keeps its call when the time runs out or the box is closed, and
// an audible, from this copy or a remote one, must name a slot 1..6 and a
// play its list offers.

#include <string>

#include "engine/GameHost.h"

namespace fb {

class AudibleCountdown {
 public:
  explicit AudibleCountdown(int seconds) : secondsLeft_(seconds) {}
  // ":15" while the box is open.
  std::string Label() const;
  // One second; true once the time has run out, when the call is kept.
  bool Tick();
  int SecondsLeft() const { return secondsLeft_; }

 private:
  int secondsLeft_;
};

// The answer when the box closes by its close box or its time: the call kept.
inline AudibleAnswer KeepCallAnswer() { return AudibleAnswer{}; }

// True when the answer is one the offer allows.
bool AudibleAnswerOffered(const AudibleOffer& offer, const AudibleAnswer& answer);

}  // namespace fb
