/*
 * Keeps the current voice, rate and volume and copies them into each recorded text, so later
 * setter calls leave earlier entries unchanged.
 */
#include "platform/Speaker.h"

#include <algorithm>

namespace fb {

void QuietSpeaker::SetVoice(int index) {
  ++settingsCalls;
  // With two voices, index 2 is ignored but still counted.
  if (index >= 0 && static_cast<std::size_t>(index) < voices.size()) voice_ = index;
}

void QuietSpeaker::SetRate(int rate) {
  ++settingsCalls;
  rate_ = std::clamp(rate, -10, 10);
}

void QuietSpeaker::SetVolume(int volume) {
  ++settingsCalls;
  volume_ = std::clamp(volume, 0, 100);
}

void QuietSpeaker::Speak(std::string_view text, SpeechMode mode) {
  spoken.push_back({std::string(text), mode, voice_, rate_, volume_});
}

}  // namespace fb
