/*
 * Paints a player figure and a helmet in a team's two colours, using nothing but painter calls.
 * Each picture is laid out in fixed board coordinates and stretched to the requested size, so a
 * slot of other proportions distorts it. For the figure, the kind is first reduced to a pose,
 * which then picks legs, arms, lean and ball. Parts painted later cover earlier ones, so the
 * drawing order matters.
 */
#include "rosterscreen/ui/StockFigure.h"

#include <QPainter>
#include <QPainterPath>

namespace fb {

namespace {

enum class Pose { Throw, Run, Catch, Block, Crouch, Kick, Stand };

// The match is exact and case-sensitive; an unknown or empty kind falls through to the standing
// pose.
Pose PoseOf(std::string_view kind) {
  if (kind == "QB") return Pose::Throw;
  if (kind == "QB-RUN" || kind == "RB") return Pose::Run;
  if (kind == "WR" || kind == "TE" || kind == "DB") return Pose::Catch;
  if (kind == "OL") return Pose::Block;
  if (kind == "DL" || kind == "LB") return Pose::Crouch;
  if (kind == "K" || kind == "P") return Pose::Kick;
  return Pose::Stand;
}

}  // namespace

QPixmap DrawStockFigure(std::string_view kind, QSize size, QColor jersey, QColor trim) {
  QPixmap picture(size);
  picture.fill(QColor(0xe8, 0xee, 0xe4));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 100 x 100 board, scaled to the slot.
  painter.scale(size.width() / 100.0, size.height() / 100.0);
  const Pose pose = PoseOf(kind);
  // The width is in board units and scales too: 7 becomes 3.5 pixels in a 50 x 50 slot.
  const QPen limb(trim.darker(140), 7, Qt::SolidLine, Qt::RoundCap);

  // Legs.
  painter.setPen(limb);
  switch (pose) {
    case Pose::Run:
      painter.drawLine(QPointF(48, 66), QPointF(30, 90));
      painter.drawLine(QPointF(54, 66), QPointF(70, 82));
      break;
    case Pose::Kick:
      painter.drawLine(QPointF(48, 66), QPointF(44, 94));
      painter.drawLine(QPointF(54, 66), QPointF(80, 58));
      break;
    case Pose::Block:
    case Pose::Crouch:
      painter.drawLine(QPointF(46, 70), QPointF(32, 94));
      painter.drawLine(QPointF(56, 70), QPointF(68, 94));
      break;
    // Throw, Catch and Stand share these nearly straight legs.
    default:
      painter.drawLine(QPointF(47, 66), QPointF(42, 94));
      painter.drawLine(QPointF(55, 66), QPointF(60, 94));
      break;
  }

  // Arms.
  switch (pose) {
    case Pose::Throw:
      painter.drawLine(QPointF(58, 36), QPointF(74, 14));
      painter.drawLine(QPointF(44, 38), QPointF(34, 52));
      break;
    case Pose::Catch:
      painter.drawLine(QPointF(44, 36), QPointF(36, 12));
      painter.drawLine(QPointF(58, 36), QPointF(66, 12));
      break;
    case Pose::Block:
    case Pose::Crouch:
      painter.drawLine(QPointF(44, 40), QPointF(24, 46));
      painter.drawLine(QPointF(58, 40), QPointF(78, 46));
      break;
    default:
      painter.drawLine(QPointF(44, 38), QPointF(32, 56));
      painter.drawLine(QPointF(58, 38), QPointF(70, 56));
      break;
  }

  // Jersey and helmet.
  const double lean = (pose == Pose::Block || pose == Pose::Crouch) ? 6 : 0;
  painter.setPen(QPen(trim, 2));
  painter.setBrush(jersey);
  // Painted after the limbs to hide their inner ends. A lean of 6 moves the top from 30 to 36 and
  // cuts the height from 38 to 32, so the bottom edge stays at 68 and still meets the legs.
  painter.drawRoundedRect(QRectF(38, 30 + lean, 26, 38 - lean), 6, 6);
  painter.setBrush(trim);
  painter.drawEllipse(QPointF(51, 20 + lean), 10, 10);
  painter.setPen(QPen(jersey, 2));
  painter.drawLine(QPointF(51, 22 + lean), QPointF(61, 22 + lean));

  // The ball where the pose holds it.
  painter.setPen(QPen(QColor(0x4a, 0x2a, 0x12), 1));
  painter.setBrush(QColor(0x8b, 0x4a, 0x1f));
  switch (pose) {
    case Pose::Throw:
      painter.drawEllipse(QPointF(76, 10), 6, 4);
      break;
    case Pose::Run:
      painter.drawEllipse(QPointF(36, 50), 6, 4);
      break;
    case Pose::Catch:
      painter.drawEllipse(QPointF(51, 6), 6, 4);
      break;
    case Pose::Kick:
      painter.drawEllipse(QPointF(86, 54), 6, 4);
      break;
    // Block, Crouch and Stand hold no ball.
    default:
      break;
  }
  return picture;
}

QPixmap DrawStockHelmet(QSize size, QColor shell, QColor trim, bool facingRight) {
  QPixmap picture(size);
  // A new pixmap's contents are undefined, so it is cleared first; whatever lies behind the helmet
  // then shows around it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn facing right on a 100 x 75 board, scaled to the slot.
  if (!facingRight) {
    // Mirrors the drawing by mapping x to width - x. This comes before the board scaling because
    // the shift is in slot pixels: in a slot 200 wide, board x 96 scales to 192 and lands at 8.
    painter.translate(size.width(), 0);
    painter.scale(-1, 1);
  }
  painter.scale(size.width() / 100.0, size.height() / 75.0);

  QPainterPath dome;
  dome.moveTo(14, 56);
  dome.cubicTo(4, 30, 22, 6, 50, 6);
  dome.cubicTo(76, 6, 90, 24, 88, 44);
  dome.lineTo(70, 46);
  dome.lineTo(66, 62);
  dome.lineTo(30, 64);
  dome.closeSubpath();
  painter.setPen(QPen(trim.darker(160), 2));
  painter.setBrush(shell);
  painter.drawPath(dome);

  // The centre stripe over the crown.
  QPainterPath stripe;
  stripe.moveTo(14, 40);
  stripe.cubicTo(18, 16, 36, 10, 50, 10);
  painter.setPen(QPen(trim, 5, Qt::SolidLine, Qt::RoundCap));
  // The shell brush is still set, and drawPath would fill even this open curve with it.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(stripe);

  // Ear hole and face mask.
  painter.setPen(QPen(trim.darker(160), 2));
  painter.setBrush(trim);
  painter.drawEllipse(QPointF(42, 42), 5, 5);
  painter.setPen(QPen(trim, 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(70, 46), QPointF(96, 46));
  painter.drawLine(QPointF(68, 56), QPointF(94, 56));
  painter.drawLine(QPointF(94, 44), QPointF(92, 62));
  painter.drawLine(QPointF(92, 62), QPointF(66, 62));
  return picture;
}

}  // namespace fb
