#pragma once
// One frame of a play animation as pixels. The field widget, the tests and
// the bench all paint a frame through here, so what is measured and probed
// is what the window shows.

#include <QFont>
#include <QSizeF>
#include <string>

#include "gamescreen/FieldScene.h"
#include "gamescreen/PlayAnimation.h"

class QImage;
class QPainter;

namespace fb {

// The caption box's font: bold, two points above the markers' font, at
// `pixelsPerTwip`.
QFont CaptionFont(double markerFontPoints, double pixelsPerTwip);
// The size in twips of a caption box holding `text` (left and top 0): its
// text in the caption's font, so that the box fits the text at any scale.
TwipRect MeasureCaption(double markerFontPoints, const std::string& text);

// The field's scene with the markers and the ball where `frame` has them.
FieldScene SceneOfFrame(const FieldScene& base, const AnimationFrame& frame);
// What the frame adds over the field: the ball in its border, the ring,
// the caption box and the penalty flag.
void PaintAnimationOverlay(QPainter& painter, const FieldScene& scene, const AnimationFrame& frame, QSizeF size);
// One whole frame into `painter`: the field as the frame has it, then the
// overlay. `picture`, when it holds one, stands in for the drawn surface.
void PaintAnimationFrame(QPainter& painter, const FieldScene& base, const AnimationFrame& frame, QSizeF size,
                         const QImage* picture = nullptr);

}  // namespace fb
