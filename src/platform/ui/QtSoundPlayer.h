#pragma once
// A sound player on Qt Multimedia. No media player is made while the system
// reports no audio output: without one nothing could be heard, and a media
// player made without the GStreamer plugins it needs would bring the program
// down.

#include <QObject>

#include "platform/SoundPlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace fb {

class QtSoundPlayer final : public SoundPlayer {
 public:
  // The media objects are children of `parent`.
  explicit QtSoundPlayer(QObject* parent);
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  void SetVolume(int volume) override;
  void Play(const std::filesystem::path& file) override;
  void Stop() override;
  bool Busy() const override;

 private:
  bool MakePlayer();

  QObject* parent_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  int volume_ = 100;
};

}  // namespace fb
