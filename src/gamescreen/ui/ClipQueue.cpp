/*
 * Works through clips and pauses on the window thread: Next runs steps until one must be waited
 * for, then returns, and the poll timer or a single-shot timer calls it again to go on.
 */
#include "gamescreen/ui/ClipQueue.h"

#include <system_error>
#include <utility>

#include "platform/Paths.h"

namespace fb {

namespace {

constexpr int kPollMs = 50;

}  // namespace

ClipQueue::ClipQueue(std::filesystem::path soundFolder, SoundPlayer* player, QObject* parent)
    : QObject(parent), folder_(std::move(soundFolder)), player_(player) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

void ClipQueue::Start(std::vector<Step> steps, std::function<void()> done) {
  Stop();
  steps_ = std::move(steps);
  next_ = 0;
  done_ = std::move(done);
  running_ = true;
  Next();
}

void ClipQueue::Stop() {
  poll_.stop();
  running_ = false;
  steps_.clear();
  done_ = nullptr;
}

void ClipQueue::Next() {
  while (running_ && next_ < steps_.size()) {
    Step& step = steps_[next_++];
    if (step.before) step.before();
    // The callback may have called Stop, which clears steps_ and leaves `step` dangling, so it
    // must not be read after that.
    if (!running_) return;
    if (step.pauseMs > 0) {
      QTimer::singleShot(step.pauseMs, this, [this, at = next_] {
        // A pause that fires after Stop finds running_ false and does nothing.
        if (running_ && next_ == at) Next();
      });
      return;
    }
    if (player_ == nullptr || step.file.empty()) continue;
    // A clip name comes from tables and numbers, but it still never leaves
    // the sound folder.
    if (!IsSafeBareName(step.file)) continue;
    const std::filesystem::path file = ResolveInFolder(folder_, step.file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    player_->SetVolume(step.volume);
    player_->Play(file);
    if (step.wait) {
      poll_.start();
      return;
    }
  }
  if (!running_) return;
  running_ = false;
  // done_ is emptied before the call, so the callback may itself call Start and set a new one.
  if (auto done = std::exchange(done_, nullptr)) done();
}

void ClipQueue::Poll() {
  if (player_ != nullptr && player_->Busy()) return;
  poll_.stop();
  Next();
}

}  // namespace fb
