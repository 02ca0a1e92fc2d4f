/*
 * Paints a list of lines in columns of a fixed number of rows, in the largest font that fits the
 * widget. Top and ColumnWidth hold the geometry; FittedFont, sizeHint and paintEvent share them,
 * so a change there keeps measuring and painting in step.
 */
#include "reports/leaders/ui/LeadersPanel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {
constexpr int kLeadersPanelMargin = 4;
constexpr int kSmallestPanelPoints = 5;
}  // namespace

LeadersPanel::LeadersPanel(int rowsPerColumn, int leadLines, int groupSize, QWidget* parent)
    : QWidget(parent), rowsPerColumn_(rowsPerColumn), leadLines_(leadLines), groupSize_(groupSize) {
  setFont(FixedPitchFont());
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LeadersPanel::SetLines(std::vector<LeadersPanelLine> lines) {
  lines_ = std::move(lines);
  // The size hint depends on the longest line and the number of columns, so the layout has to ask
  // again.
  updateGeometry();
  update();
}

// Rounds up: 84 lines at 42 rows make 2 columns, 85 make 3. The rows per column must be above
// zero.
int LeadersPanel::Columns() const {
  return std::max(1, (static_cast<int>(lines_.size()) + rowsPerColumn_ - 1) / rowsPerColumn_);
}

// With one lead line and groups of five, rows 0 to 5 get no gap and row 6 gets (6 - 1) / 5 = 1. At
// a line height of 20 it starts at 4 + 120 + 10 = 134. A group size of 0 turns the gaps off.
int LeadersPanel::Top(int row, int lineHeight) const {
  const int groups = row > leadLines_ && groupSize_ > 0 ? (row - leadLines_) / groupSize_ : 0;
  return kLeadersPanelMargin + row * lineHeight + groups * lineHeight / 2;
}

int LeadersPanel::ColumnWidth(const QFont& f) const {
  int longest = 20;
  for (const auto& l : lines_) longest = std::max(longest, static_cast<int>(l.text.size()));
  return QFontMetrics(f).horizontalAdvance(QLatin1Char('0')) * (longest + 1) + 2 * kLeadersPanelMargin;
}

// The lines keep their columns at any window size: the font shrinks until
// every row fits the panel.
QFont LeadersPanel::FittedFont() const {
  // The smallest size tried is 6; if that doesn't fit either, it is used all the same.
  QFont f = font();
  for (int points = f.pointSize(); points > kSmallestPanelPoints; --points) {
    f.setPointSize(points);
    const int lineHeight = QFontMetrics(f).height() + 2;
    if (Top(rowsPerColumn_, lineHeight) <= height() && ColumnWidth(f) * Columns() <= width()) break;
  }
  return f;
}

QSize LeadersPanel::sizeHint() const {
  const int lineHeight = QFontMetrics(font()).height() + 2;
  return {ColumnWidth(font()) * Columns(), Top(rowsPerColumn_, lineHeight) + kLeadersPanelMargin};
}

// Far below the size hint, so the window may shrink and leave the fitting to the font.
QSize LeadersPanel::minimumSizeHint() const { return {100, 100}; }

void LeadersPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QFont fitted = FittedFont();
  const int height = QFontMetrics(fitted).height() + 2;
  const int width = ColumnWidth(fitted);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LeadersPanelLine& line = lines_[i];
    if (line.text.isEmpty()) continue;
    const int column = static_cast<int>(i) / rowsPerColumn_;
    const int row = static_cast<int>(i) % rowsPerColumn_;
    QFont f = fitted;
    f.setBold(line.bold);
    painter.setFont(f);
    // Measured with the bold setting applied, then limited to the column so that a long line's
    // background stays out of the next one.
    const int textWidth = QFontMetrics(f).horizontalAdvance(line.text) + 2 * kLeadersPanelMargin;
    const QRect box(kLeadersPanelMargin + column * width, Top(row, height),
                    std::min(textWidth, width - kLeadersPanelMargin), height);
    painter.fillRect(box, line.background);
    if (line.boxed) {
      painter.setPen(Qt::black);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setPen(line.foreground);
    painter.drawText(box.adjusted(kLeadersPanelMargin, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, line.text);
  }
}

}  // namespace fb
