#pragma once
// The announcements of the in-game dialogs: clips from the sound folder
// played one after another. A clip that is waited for holds the queue until
// it ends or fails; a missing file is skipped. The queue never blocks the
// window thread: it moves on from a timer.

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundPlayer.h"

namespace fb {

class ClipQueue final : public QObject {
 public:
  struct Step {
    std::string file;  // in the sound folder; empty for a pause
    bool wait = true;
    int volume = 100;
    int pauseMs = 0;  // a pause step holds the queue this long
    // Runs as the step starts (texts shown before a clip, say).
    std::function<void()> before;
  };

  // `player` plays the clips; none makes every clip silent and instant.
  ClipQueue(std::filesystem::path soundFolder, SoundPlayer* player, QObject* parent);

  void Start(std::vector<Step> steps, std::function<void()> done);
  void Stop();
  bool Running() const { return running_; }

 private:
  void Next();
  void Poll();

  std::filesystem::path folder_;
  SoundPlayer* player_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::function<void()> done_;
  bool running_ = false;
  QTimer poll_;
};

}  // namespace fb
