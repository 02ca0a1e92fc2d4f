#pragma once
// The field and the scoreboard as painted pictures of their display lists.
// Everything is redrawn on every update through one twips-to-pixels
// transform, so the window, the second monitor and an offscreen image
// paint alike, and a click finds its marker through the same transform.

#include <QImage>
#include <QWidget>

#include "gamescreen/FieldScene.h"
#include "gamescreen/PlayAnimation.h"
#include "gamescreen/Scoreboard.h"
#include "gamescreen/ScoreboardLayout.h"

class QPainter;

namespace fb {

// A Windows colour number (red in the low byte).
QColor WindowsColour(std::int32_t colour);

// The transform of a scene onto a target of `size` pixels: the upright
// field keeps its proportions and shows its top, the horizontal one fills.
struct FieldTransform {
  double sx = 1;
  double sy = 1;
  QPointF ToPixels(double x, double y) const { return {x * sx, y * sy}; }
  QRectF ToPixels(const TwipRect& r) const { return {r.left * sx, r.top * sy, r.width * sx, r.height * sy}; }
  QPointF ToTwips(QPointF p) const { return {p.x() / sx, p.y() / sy}; }
};
FieldTransform TransformFor(const FieldScene& scene, QSizeF size);

// `picture`, when it holds one, stands in for the drawn surface.
void PaintField(QPainter& painter, const FieldScene& scene, QSizeF size, const QImage* picture = nullptr);
// The strip in the arrangement the model names; `frame` gives the logos,
// the field's width and the play clock's size in twips (its own width and
// height are taken from `size`).
void PaintScoreboard(QPainter& painter, const ScoreboardModel& model, QSizeF size, ScoreboardFrame frame = {});
ScoreboardGeometry ScoreboardGeometryFor(const ScoreboardModel& model, QSizeF size, ScoreboardFrame frame);

class FieldWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit FieldWidget(QWidget* parent);
  // A new scene ends any animation frame on the field.
  void SetScene(FieldScene scene);
  // A frame of a play over `base`: painted whole through the animation's
  // frame paint, and the markers found where the frame has them.
  void ShowFrame(const FieldScene& base, const AnimationFrame& frame);
  bool ShowsFrame() const { return frameShown_; }
  // The field picture, or a null image for the drawn field.
  void SetPicture(QImage picture);
  bool HasPicture() const { return !picture_.isNull(); }
  const FieldScene& Scene() const { return scene_; }
  // The marker under a point of the widget: 1..11 offence, -1..-11 defence.
  int MarkerAtPixel(QPoint point) const;
  // Where a marker stands in the widget's pixels.
  QRect MarkerRect(int marker) const;

 Q_SIGNALS:
  void MarkerClicked(int marker);
  // A left click on the field away from the markers.
  void FieldClicked();
  // The mouse rests on a marker (0: on the field's background).
  void MarkerHovered(int marker);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  FieldScene scene_;
  QImage picture_;
  int hovered_ = 0;
  FieldScene frameBase_;
  AnimationFrame frame_;
  bool frameShown_ = false;
};

class ScoreboardWidget final : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreboardWidget(QWidget* parent);
  void SetModel(ScoreboardModel model);
  const ScoreboardModel& Model() const { return model_; }
  // The logos, field width and play clock size the arrangement reads.
  void SetFrame(ScoreboardFrame frame);
  // Where the elements stand now, in twips of the strip.
  ScoreboardGeometry Geometry() const;

 Q_SIGNALS:
  // The mouse rests on the game clock.
  void ClockHovered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ScoreboardModel model_;
  ScoreboardFrame frame_;
};

}  // namespace fb
