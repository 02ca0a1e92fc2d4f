/*
 * Paints a frame of a play animation by moving the base scene's pieces to where the frame has
 * them, drawing the field, and then laying the moving extras on top. Both passes get the same
 * scene and size, which keeps the overlay aligned with the field. Measuring and drawing a caption
 * share one font rule, which ties the box to its text.
 */
#include "gamescreen/ui/AnimationPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

QString AnimationPaintText(const std::string& text) { return QString::fromStdString(text); }

constexpr double kTwipsPerPoint = 20;

}  // namespace

QFont CaptionFont(double markerFontPoints, double pixelsPerTwip) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  // Rounded down: the text never outgrows the box measured for it.
  const double pixels = (std::max(markerFontPoints, 1.0) + 2) * kTwipsPerPoint * pixelsPerTwip;
  // A marker font of 8 at 1/15 pixel a twip gives 10 * 20 / 15 = 13.3, so 13 pixels. The lower
  // limit of 1 is there because Qt accepts no pixel size of zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::floor(pixels))));
  return font;
}

TwipRect MeasureCaption(double markerFontPoints, const std::string& text) {
  // Measured at one pixel a twip, the figures are twips.
  const QFontMetricsF metrics(CaptionFont(markerFontPoints, 1));
  return {0, 0, std::ceil(metrics.horizontalAdvance(AnimationPaintText(text))), std::ceil(metrics.height())};
}

FieldScene SceneOfFrame(const FieldScene& base, const AnimationFrame& frame) {
  FieldScene scene = base;
  for (std::size_t i = 0; i < scene.markers.size(); ++i) {
    SceneMarker& m = scene.markers[i];
    // Markers are matched by index, so the frame must hold at least as many as the scene.
    const TwipRect& r = frame.markers[i];
    // The statistics line rides with its marker.
    m.statRect.left += r.left - m.rect.left;
    m.statRect.top += r.top - m.rect.top;
    // Set last, as the shifts above need the old place: a marker going from left 100 to 160 moves
    // its statistics by 60.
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
  // The order decides what covers what: the ring lies under the ball, and the caption goes over
  // everything else.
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
    // The smaller scale keeps the text inside the box both ways when the field is stretched: 200
    // twips at scales of 0.07 and 0.05 give 10 pixels.
    p.setFont(CaptionFont(scene.markerFontPoints, std::min(t.sx, t.sy)));
    p.setPen(WindowsColour(c.fore));
    p.drawText(box, Qt::AlignCenter, AnimationPaintText(c.text));
  }
  p.restore();
}

void PaintAnimationFrame(QPainter& painter, const FieldScene& base, const AnimationFrame& frame, QSizeF size,
                         const QImage* picture) {
  const FieldScene scene = SceneOfFrame(base, frame);
  PaintField(painter, scene, size, picture);
  PaintAnimationOverlay(painter, scene, frame, size);
}

}  // namespace fb
