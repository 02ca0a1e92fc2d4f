#include "gamescreen/ui/FieldAnimator.h"

#include <QPainter>
#include <QTimer>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

// The replay holds its first frame and its last a second each.
constexpr int kReplayHoldMs = 1000;

QString AnimatorText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FieldScene SceneOfFrame(const FieldScene& base, const AnimationFrame& frame) {
  FieldScene scene = base;
  for (std::size_t i = 0; i < scene.markers.size(); ++i) {
    SceneMarker& m = scene.markers[i];
    const TwipRect& r = frame.markers[i];
    // The statistics line rides with its marker.
    m.statRect.left += r.left - m.rect.left;
    m.statRect.top += r.top - m.rect.top;
    m.rect = r;
  }
  scene.ball = frame.ball;
  // The first-down line is hidden while a play runs.
  scene.firstDownShown = false;
  return scene;
}

void PaintAnimationOverlay(QPainter& p, const FieldScene& scene, const AnimationFrame& frame, QSizeF size) {
  const FieldTransform t = TransformFor(scene, size);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  if (frame.ringShown) {
    p.setPen(QPen(WindowsColour(frame.ringColour), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(t.ToPixels(frame.ring));
  }
  p.setPen(QPen(WindowsColour(frame.ballBorder), 2));
  p.setBrush(QColor(139, 69, 19));
  p.drawEllipse(t.ToPixels(frame.ball));
  if (frame.flagShown) {
    const QRectF flag = t.ToPixels(frame.flag);
    p.fillRect(flag, QColor(255, 220, 0));
    p.setPen(Qt::black);
    p.drawText(flag, Qt::AlignCenter, QStringLiteral("  PENALTY  "));
  }
  const AnimationCaption& c = frame.caption;
  if (c.shown) {
    const QRectF box = t.ToPixels(c.rect);
    p.fillRect(box, WindowsColour(c.back));
    p.setPen(QPen(WindowsColour(c.border), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(WindowsColour(c.fore));
    p.drawText(box, Qt::AlignCenter, AnimatorText(c.text));
  }
  p.restore();
}

void PaintAnimationFrame(QPainter& painter, const FieldScene& base, const AnimationFrame& frame, QSizeF size) {
  const FieldScene scene = SceneOfFrame(base, frame);
  PaintField(painter, scene, size);
  PaintAnimationOverlay(painter, scene, frame, size);
}

FieldAnimator::FieldAnimator(FieldWidget& field, QObject* parent) : QObject(parent), field_(field) {
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { Step(); });
}

FieldAnimator::~FieldAnimator() { field_.SetOverlay({}); }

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
  field_.SetScene(SceneOfFrame(base_, frame));
  field_.SetOverlay([this, index](QPainter& p, QSizeF size) {
    if (index < static_cast<int>(stored_.size()))
      PaintAnimationOverlay(p, field_.Scene(), stored_[static_cast<std::size_t>(index)], size);
  });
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
    running_ = false;
    replaying_ = false;
    Q_EMIT Finished();
    return;
  }
  ++index_;
  Show(index_);
  int hold = stored_[static_cast<std::size_t>(index_)].holdMs;
  if (replaying_ && index_ == 0) hold += kReplayHoldMs;
  timer_->start(std::max(0, hold));
}

}  // namespace fb
