/*
 * Steps through stored frames with a single-shot timer that Step starts again after showing a
 * frame. Play and Replay share this path: both put index_ before the first frame and call Step
 * directly, so frame 0 appears before they return. Given no frames, Play emits Finished before it
 * returns.
 */
#include "gamescreen/ui/FieldAnimator.h"

#include <QTimer>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

// The replay holds its first frame and its last a second each.
constexpr int kReplayHoldMs = 1000;

}  // namespace

FieldAnimator::FieldAnimator(FieldWidget& field, QObject* parent) : QObject(parent), field_(field) {
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { Step(); });
}

FieldAnimator::~FieldAnimator() = default;

void FieldAnimator::Play(const PlayAnimation& animation, const FieldScene& base, EventHandler events) {
  timer_->stop();
  base_ = base;
  stored_ = animation.frames;
  playKind_ = animation.playKind;
  events_ = std::move(events);
  replaying_ = false;
  running_ = true;
  index_ = -1;
  Step();
}

bool FieldAnimator::Replay() {
  if (running_ || stored_.empty()) return false;
  replaying_ = true;
  running_ = true;
  index_ = -1;
  Step();
  return true;
}

void FieldAnimator::Show(int index) {
  const AnimationFrame& frame = stored_[static_cast<std::size_t>(index)];
  field_.ShowFrame(base_, frame);
  if (!replaying_ && events_)
    for (const AnimationEvent& e : frame.events) events_(e);
}

void FieldAnimator::Step() {
  const int count = static_cast<int>(stored_.size());
  if (index_ + 1 >= count) {
    if (replaying_ && index_ >= 0 && !closing_) {
      // The last frame stands a second before the replay ends.
      closing_ = true;
      timer_->start(kReplayHoldMs);
      return;
    }
    closing_ = false;
    // The flags are cleared before the signal, so a slot connected to Finished can call Replay at
    // once; Replay refuses while running_ is set.
    running_ = false;
    replaying_ = false;
    Q_EMIT Finished();
    return;
  }
  ++index_;
  Show(index_);
  int hold = stored_[static_cast<std::size_t>(index_)].holdMs;
  // A first frame of 40 ms stands for 1040 in a replay; the last frame's extra second is a timer
  // run of its own.
  if (replaying_ && index_ == 0) hold += kReplayHoldMs;
  timer_->start(std::max(0, hold));
}

}  // namespace fb
