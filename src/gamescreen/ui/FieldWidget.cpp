/*
 * Paints a field scene and answers which marker lies under the mouse. Painting goes from twips to
 * pixels through TransformFor, and MarkerAtPixel goes back the same way, so both follow the
 * widget's current size. FieldWidget keeps one current scene_: ShowFrame replaces it with the
 * frame's scene for marker lookups, while paintEvent draws from the base and the frame until
 * SetScene returns to plain painting.
 */
#include "gamescreen/ui/FieldWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "gamescreen/ui/AnimationPaint.h"

namespace fb {

namespace {

QString FieldWidgetText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The surface tone of a field drawn without a picture.
const QColor kSurface(46, 125, 50);

// The image spans 120 yards: ten for each end zone and a hundred between. At 1200 pixels long a
// yard is 10, so the goal lines fall 100 and 1100 from its edge, with a line every 5 yards and a
// wider one at each ten.
void PaintSurface(QPainter& p, const FieldScene& scene, const FieldTransform& t) {
  const QRectF image = t.ToPixels(scene.image);
  p.fillRect(image, kSurface);
  const QColor endZone = WindowsColour(scene.homeBack);
  QPen line(Qt::white);
  line.setWidthF(1);
  p.setPen(line);
  if (scene.vertical) {
    const double yard = image.height() / 120;
    p.fillRect(QRectF(image.left(), image.top(), image.width(), 10 * yard), endZone);
    p.fillRect(QRectF(image.left(), image.top() + 110 * yard, image.width(), 10 * yard), endZone);
    for (int y = 10; y <= 110; y += 5) {
      line.setWidthF(y % 10 == 0 ? 2 : 1);
      p.setPen(line);
      p.drawLine(QPointF(image.left(), image.top() + y * yard), QPointF(image.right(), image.top() + y * yard));
    }
  } else {
    const double yard = image.width() / 120;
    p.fillRect(QRectF(image.left(), image.top(), 10 * yard, image.height()), endZone);
    p.fillRect(QRectF(image.left() + 110 * yard, image.top(), 10 * yard, image.height()), endZone);
    for (int x = 10; x <= 110; x += 5) {
      line.setWidthF(x % 10 == 0 ? 2 : 1);
      p.setPen(line);
      p.drawLine(QPointF(image.left() + x * yard, image.top()), QPointF(image.left() + x * yard, image.bottom()));
    }
  }
}

void PaintEndZoneTexts(QPainter& p, const FieldScene& scene, const FieldTransform& t) {
  if (!scene.endZonesShown || scene.endZoneText.empty()) return;
  QFont font("Arial");
  font.setBold(true);
  for (const TwipRect& zone : scene.endZones) {
    const QRectF r = t.ToPixels(zone);
    // The floor of 6 keeps the size above zero, which setPixelSize needs, when the widget is tiny.
    font.setPixelSize(std::max(6, static_cast<int>(r.height() * (scene.vertical ? 0.6 : 0.08))));
    p.setFont(font);
    p.setPen(WindowsColour(scene.homeText));
    p.save();
    // Sideways text: the origin moves to the zone's centre and the axes turn, so the text box is
    // given centred on 0 with height and width exchanged. restore() undoes this before the next
    // zone.
    if (!scene.vertical) {
      p.translate(r.center());
      p.rotate(-90);
      p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
                 FieldWidgetText(scene.endZoneText));
    } else {
      p.drawText(r, Qt::AlignCenter, FieldWidgetText(scene.endZoneText));
    }
    p.restore();
  }
}

void PaintMarker(QPainter& p, const FieldScene& scene, const SceneMarker& m, const FieldTransform& t) {
  const QRectF r = t.ToPixels(m.rect);
  p.fillRect(r, WindowsColour(m.back));
  QPen border(WindowsColour(m.border));
  border.setWidthF(2);
  p.setPen(border);
  p.setBrush(Qt::NoBrush);
  // Inset by one pixel so that the border, two wide and centred on its path, stays inside the
  // marker's rectangle.
  p.drawRect(r.adjusted(1, 1, -1, -1));
  QFont font("Arial");
  font.setBold(scene.markerBold);
  font.setPixelSize(std::max(6, static_cast<int>(std::min(r.height() * 0.7, scene.markerFontPoints * 1.34))));
  p.setFont(font);
  p.setPen(WindowsColour(m.text));
  p.drawText(r, Qt::AlignCenter, FieldWidgetText(m.caption));
}

}  // namespace

// 255 is pure red and 0xFF0000 pure blue; the bits above the low 24 are dropped.
QColor WindowsColour(std::int32_t colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A scene without a width gets scale 1, which avoids dividing by zero. 12000 twips over 600 pixels
// gives sx 0.05, and the upright field uses that for sy too, whatever the target's height.
FieldTransform TransformFor(const FieldScene& scene, QSizeF size) {
  FieldTransform t;
  if (scene.width <= 0) return t;
  t.sx = size.width() / scene.width;
  t.sy = scene.vertical || scene.height <= 0 ? t.sx : size.height() / scene.height;
  return t;
}

// Later layers cover earlier ones: surface, end zone text, goal posts, first-down line, ball, down
// marker, markers, stat lines.
void PaintField(QPainter& p, const FieldScene& scene, QSizeF size, const QImage* picture) {
  p.fillRect(QRectF(QPointF(0, 0), size), kSurface.darker(130));
  if (scene.width <= 0) return;
  const FieldTransform t = TransformFor(scene, size);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (picture != nullptr && !picture->isNull()) {
    p.drawImage(t.ToPixels(scene.image), *picture);
  } else {
    PaintSurface(p, scene, t);
  }
  PaintEndZoneTexts(p, scene, t);
  // A scene that is not drawn stops here, with only the surface and the end zone text.
  if (!scene.drawn) return;

  if (scene.goalPostsShown) {
    for (const TwipRect& post : scene.goalPosts) p.fillRect(t.ToPixels(post), QColor(255, 215, 0));
  }
  if (scene.firstDownShown) {
    QPen pen(QColor(255, 215, 0));
    pen.setWidthF(2);
    p.setPen(pen);
    if (scene.vertical) {
      const double y = scene.firstDown * t.sy;
      p.drawLine(QPointF(0, y), QPointF(size.width(), y));
    } else {
      const double x = scene.firstDown * t.sx;
      p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
  }
  const QRectF ball = t.ToPixels(scene.ball);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(QColor(139, 69, 19));
  p.drawEllipse(ball);
  p.setBrush(Qt::NoBrush);
  if (scene.downShown && !scene.vertical) {
    const QRectF down = t.ToPixels(scene.downMarker);
    p.fillRect(down, QColor(255, 140, 0));
    p.setPen(Qt::black);
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(down.height() * 0.7)));
    p.setFont(font);
    p.drawText(down, Qt::AlignCenter, FieldWidgetText(scene.downText));
  }
  for (const SceneMarker& m : scene.markers)
    if (m.shown) PaintMarker(p, scene, m, t);
  QFont stat("Arial");
  stat.setBold(true);
  stat.setPixelSize(std::max(6, static_cast<int>((scene.markerFontPoints + 1) * 1.2)));
  p.setFont(stat);
  p.setPen(WindowsColour(scene.statColor));
  // A second pass over the markers, so that no marker drawn later covers another one's stat line.
  for (const SceneMarker& m : scene.markers)
    if (m.shown && m.statShown) p.drawText(t.ToPixels(m.statRect), Qt::AlignCenter, FieldWidgetText(m.statLine));
}

FieldWidget::FieldWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("FieldView");
  // Without tracking, move events come only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
}

void FieldWidget::SetScene(FieldScene scene) {
  scene_ = std::move(scene);
  frameShown_ = false;
  update();
}

void FieldWidget::ShowFrame(const FieldScene& base, const AnimationFrame& frame) {
  frameBase_ = base;
  frame_ = frame;
  frameShown_ = true;
  // Clicks and the hover card find the markers where the frame has them.
  scene_ = SceneOfFrame(base, frame);
  update();
}

int FieldWidget::MarkerAtPixel(QPoint point) const {
  const QPointF at = TransformFor(scene_, size()).ToTwips(point);
  return MarkerAt(scene_, at.x(), at.y());
}

QRect FieldWidget::MarkerRect(int marker) const {
  if (marker == 0 || marker < -11 || marker > 11) return {};
  // The array holds offence first, then defence: 1 to 11 map to 0 to 10, and -1 to -11 map to 11
  // to 21, as in 10 - (-1) = 11.
  const SceneMarker& m = scene_.markers[static_cast<std::size_t>(marker > 0 ? marker - 1 : 10 - marker)];
  return TransformFor(scene_, size()).ToPixels(m.rect).toRect();
}

void FieldWidget::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

// The picture's address is never null here, but the image behind it can be; PaintField tests for
// both and then draws the surface itself.
void FieldWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frameShown_) {
    PaintAnimationFrame(painter, frameBase_, frame_, size(), &picture_);
  } else {
    PaintField(painter, scene_, size(), &picture_);
  }
}

void FieldWidget::mousePressEvent(QMouseEvent* event) {
  const int marker = MarkerAtPixel(event->position().toPoint());
  if (marker != 0 && event->button() == Qt::LeftButton) Q_EMIT MarkerClicked(marker);
  if (marker == 0 && event->button() == Qt::LeftButton) Q_EMIT FieldClicked();
}

void FieldWidget::mouseMoveEvent(QMouseEvent* event) {
  const int marker = MarkerAtPixel(event->position().toPoint());
  // Moving within one marker leaves its card as it is.
  if (marker == hovered_) return;
  hovered_ = marker;
  Q_EMIT MarkerHovered(marker);
}

}  // namespace fb
