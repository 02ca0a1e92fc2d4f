#pragma once
// Shows a built play animation on the field display: one frame at a time,
// each held for its own time by a single-shot timer, so the window thread
// never sleeps or runs a loop of its own. The frames shown are kept as the
// replay of the last play, which plays them again at the same pace and
// without a sound.

#include <QObject>
#include <functional>
#include <vector>

#include "gamescreen/PlayAnimation.h"
#include "gamescreen/ui/AnimationPaint.h"

class QTimer;

namespace fb {

class FieldWidget;

class FieldAnimator final : public QObject {
  Q_OBJECT

 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;
  FieldAnimator(FieldWidget& field, QObject* parent);
  ~FieldAnimator() override;

  // Plays `animation` over `base`, handing each frame's events to `events`;
  // Finished follows its last frame. A play still running is cut short.
  void Play(const PlayAnimation& animation, const FieldScene& base, EventHandler events);
  // Plays the stored frames again, silent; nothing when none are stored.
  // The markers stay where the last frame has them.
  bool Replay();
  bool Running() const { return running_; }
  // The frames of the last play shown, which a replay plays.
  const std::vector<AnimationFrame>& Stored() const { return stored_; }
  const FieldScene& StoredScene() const { return base_; }
  // The kind of the play stored.
  int PlayKind() const { return playKind_; }
  // The frame on the field now, -1 before any.
  int CurrentFrame() const { return index_; }

 Q_SIGNALS:
  void Finished();

 private:
  void Show(int index);
  void Step();

  FieldWidget& field_;
  QTimer* timer_ = nullptr;
  FieldScene base_;
  std::vector<AnimationFrame> stored_;
  EventHandler events_;
  bool replaying_ = false;
  bool running_ = false;
  bool closing_ = false;
  int playKind_ = 0;
  int index_ = -1;
};

}  // namespace fb
