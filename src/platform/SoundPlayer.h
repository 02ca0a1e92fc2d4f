#pragma once
// One media player for sound clips (the game's effects player and its crowd
// player are two of them). The desktop's plays through Qt Multimedia; the
// quiet one, for instant mode and tests, only records what it was asked.

#include <filesystem>
#include <vector>

namespace fb {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // 0..100; values outside are taken to the nearer end.
  virtual void SetVolume(int volume) = 0;
  // Starts playing `file` in place of whatever played before; an empty path
  // stops the player. A file that is missing or cannot be played is silent.
  virtual void Play(const std::filesystem::path& file) = 0;
  virtual void Stop() = 0;
  // Still loading, buffering or playing a clip.
  virtual bool Busy() const = 0;
};

class QuietSoundPlayer final : public SoundPlayer {
 public:
  struct Request {
    enum class Kind { Volume, Play, Stop };
    Kind kind = Kind::Play;
    int volume = 0;
    std::filesystem::path file;

    bool operator==(const Request&) const = default;
  };

  void SetVolume(int volume) override;
  void Play(const std::filesystem::path& file) override;
  void Stop() override;
  bool Busy() const override { return busy; }

  std::vector<Request> requests;
  // What `Busy` answers: a test sets it to stand for a clip still playing.
  bool busy = false;
};

}  // namespace fb
