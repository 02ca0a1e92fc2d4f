// The scoreboard strip painted from its model in the arrangement the
// preferences choose, through the one layout that also finds the clock
// under the mouse.

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

// The layout works in twips and the painter in pixels; every conversion between them in these
// functions uses this factor.
constexpr double kBoardTwipsPerPixel = 15;

QString BoardText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whole-number division cuts the size down: 8 points give 160 / 15 = 10 pixels. The floor of 6
// keeps small sizes readable, as 4 points would give 5.
QFont BoardFont(int points, bool bold) {
  QFont font("Arial");
  font.setBold(bold);
  // Points to pixels at the strip's 15 twips a pixel.
  font.setPixelSize(std::max(6, points * 20 / static_cast<int>(kBoardTwipsPerPixel)));
  return font;
}

QRectF BoardPixels(const ScoreboardBox& box) {
  return {box.left / kBoardTwipsPerPixel, box.top / kBoardTwipsPerPixel, box.width / kBoardTwipsPerPixel,
          box.height / kBoardTwipsPerPixel};
}

}  // namespace

// Painting and the mouse test both come through here, so the clock is found exactly where it was
// drawn. The width and height in the given frame are overwritten from the pixel size.
ScoreboardGeometry ScoreboardGeometryFor(const ScoreboardModel& model, QSizeF size, ScoreboardFrame frame) {
  frame.width = size.width() * kBoardTwipsPerPixel;
  frame.height = size.height() * kBoardTwipsPerPixel;
  // A missing ball width becomes 27 percent of the strip's height: 40 pixels are 600 twips, so the
  // ball is 162 twips wide.
  if (frame.ballWidth <= 0) frame.ballWidth = 0.27 * frame.height;
  // Measures with the same font the painter uses, or texts would not fit their boxes. The two
  // added spaces leave room around the text, and the result goes back in twips.
  const ScoreboardTextWidth measure = [](std::string_view text, int points, bool bold) {
    const QFontMetricsF metrics(BoardFont(points, bold));
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + "  ") *
           kBoardTwipsPerPixel;
  };
  return LayOutScoreboard(model, frame, measure);
}

void PaintScoreboard(QPainter& p, const ScoreboardModel& m, QSizeF size, ScoreboardFrame frame) {
  p.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
  // A model without a quarter leaves the strip black. The mouse handler makes the same test.
  if (m.quarter.empty()) return;
  const ScoreboardGeometry g = ScoreboardGeometryFor(m, size, frame);
  // The numbers used below are the layout's label indexes, so they must agree with
  // LayOutScoreboard: 3 is the clock, 4 the quarter, 1 and 2 the team names.
  const auto label = [&](int k) -> const ScoreboardBox& { return g.labels[static_cast<std::size_t>(k)]; };
  const auto font = [&](int k) {
    return BoardFont(g.points[static_cast<std::size_t>(k)], g.bold[static_cast<std::size_t>(k)]);
  };
  // An opaque label: its background, an optional single border, its text.
  const auto box = [&](int k, const std::string& text, QColor back, QColor fore, bool border,
                       Qt::Alignment align = Qt::AlignCenter) {
    const ScoreboardBox& b = label(k);
    if (!b.shown) return;
    const QRectF r = BoardPixels(b);
    p.fillRect(r, back);
    // Shrinking the rectangle by a pixel keeps the right and bottom lines inside the box, since
    // drawRect with a one-pixel pen paints one pixel past them.
    if (border) {
      p.setPen(Qt::black);
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setFont(font(k));
    p.setPen(fore);
    p.drawText(r, align, BoardText(text));
  };
  // A transparent label: white text on the black strip.
  const auto plain = [&](int k, const std::string& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    const ScoreboardBox& b = label(k);
    if (!b.shown || text.empty()) return;
    p.setFont(font(k));
    p.setPen(Qt::white);
    p.drawText(BoardPixels(b), align, BoardText(text));
  };

  box(4, m.quarter, Qt::white, Qt::black, false);
  box(3, m.clock, Qt::white, m.clockRed ? Qt::red : Qt::black, false);
  const bool stacked = m.style == ScoreboardStyle::StackedTeams;
  // Model arrays are indexed by side 1 and 2. The scores use labels 21 and 22 and are left out
  // while empty.
  for (int side : {1, 2}) {
    const auto s = static_cast<std::size_t>(side);
    const QColor back = WindowsColour(m.back[s]);
    const QColor fore = WindowsColour(m.text[s]);
    const Qt::Alignment align = stacked ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    box(side, m.names[s], back, fore, true, align);
    if (!m.scores[s].empty()) box(20 + side, m.scores[s], back, fore, true);
  }

  if (g.ball.shown) {
    p.setBrush(QColor(139, 69, 19));
    p.setPen(Qt::white);
    p.drawEllipse(BoardPixels(g.ball));
    // Without this reset the borders drawn later with drawRect would be filled brown.
    p.setBrush(Qt::NoBrush);
  }

  if (m.style == ScoreboardStyle::Classic) {
    plain(5, m.downDistance, Qt::AlignCenter);
  } else {
    box(5, m.downDistance, Qt::white, Qt::black, false);
  }
  if (m.ballFramed) {
    box(7, m.ball, WindowsColour(m.ballBack), WindowsColour(m.ballText), true);
  } else {
    plain(7, m.ball, Qt::AlignCenter);
  }
  if (m.driveShown) {
    const ScoreboardBox& d = label(9);
    p.setPen(Qt::white);
    // The outline is drawn for these two styles only; other styles show the drive text alone.
    if (m.style == ScoreboardStyle::Standard || stacked) p.drawRect(BoardPixels(d).adjusted(0, 0, -1, -1));
    plain(9, m.drive, Qt::AlignCenter);
  }
  plain(10, m.timeouts[1]);
  plain(11, m.timeouts[2]);
  // Three lines a side fill labels 12 to 17: side 2 with k = 1 gives 12 + 3 + 1 = 16.
  for (int side : {1, 2})
    for (int k = 0; k < 3; ++k)
      plain(12 + 3 * (side - 1) + k, m.statLines[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)]);
}

ScoreboardWidget::ScoreboardWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("ScoreboardView");
  // Qt sends move events without a pressed button only when tracking is on, and hovering over the
  // clock depends on them.
  setMouseTracking(true);
}

void ScoreboardWidget::SetModel(ScoreboardModel model) {
  model_ = std::move(model);
  update();
}

void ScoreboardWidget::SetFrame(ScoreboardFrame frame) {
  frame_ = frame;
  update();
}

ScoreboardGeometry ScoreboardWidget::Geometry() const { return ScoreboardGeometryFor(model_, size(), frame_); }

void ScoreboardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintScoreboard(painter, model_, size(), frame_);
}

void ScoreboardWidget::mouseMoveEvent(QMouseEvent* event) {
  if (model_.quarter.empty()) return;
  // The mouse place goes to twips to match the layout: 20 pixels become 300. The signal is sent on
  // each move inside the clock's box, not just on entering it.
  const QPointF at = event->position() * kBoardTwipsPerPixel;
  if (Geometry().labels[3].Contains(at.x(), at.y())) Q_EMIT ClockHovered();
}

}  // namespace fb
