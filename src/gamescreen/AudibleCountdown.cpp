/*
 * Steps and prints the audible clock, and separately tests an answer against its offer; the two
 * parts share no state.
 */
#include "gamescreen/AudibleCountdown.h"

#include <algorithm>
#include <cstdio>

namespace fb {

namespace {

constexpr int kAudibleSlots = 6;

}  // namespace

std::string AudibleCountdown::Label() const {
  char text[16];
  std::snprintf(text, sizeof text, ":%02d", std::max(secondsLeft_, 0));
  return text;
}

// Counts down first, so a clock begun at 15 returns true on the fifteenth call. Further calls go
// below zero, which Label shows as ":00".
bool AudibleCountdown::Tick() {
  --secondsLeft_;
  return secondsLeft_ <= 0;
}

bool AudibleAnswerOffered(const AudibleOffer& offer, const AudibleAnswer& answer) {
  switch (answer.choice) {
    case AudibleChoice::KeepCall:
      return true;
    case AudibleChoice::Timeout:
      return offer.timeoutAllowed;
    case AudibleChoice::ChangeCall: {
      if (answer.slot < 1 || answer.slot > kAudibleSlots) return false;
      const auto& plays = offer.plays[static_cast<std::size_t>(answer.slot)];
      return std::find(plays.begin(), plays.end(), answer.entry) != plays.end();
    }
  }
  return false;
}

}  // namespace fb
