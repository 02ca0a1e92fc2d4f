/*
 * Appends each request to one list in call order; a volume of 120 is recorded as 100.
 */
#include "platform/SoundPlayer.h"

#include <algorithm>

namespace fb {

void QuietSoundPlayer::SetVolume(int volume) {
  requests.push_back({Request::Kind::Volume, std::clamp(volume, 0, 100), {}});
}

void QuietSoundPlayer::Play(const std::filesystem::path& file) { requests.push_back({Request::Kind::Play, 0, file}); }

void QuietSoundPlayer::Stop() { requests.push_back({Request::Kind::Stop, 0, {}}); }

}  // namespace fb
