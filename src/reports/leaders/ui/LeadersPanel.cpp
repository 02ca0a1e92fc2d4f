#include "reports/leaders/ui/LeadersPanel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {
constexpr int kLeadersPanelMargin = 4;
}

LeadersPanel::LeadersPanel(int rowsPerColumn, int leadLines, int groupSize, QWidget* parent)
    : QWidget(parent), rowsPerColumn_(rowsPerColumn), leadLines_(leadLines), groupSize_(groupSize) {
  setFont(FixedPitchFont());
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LeadersPanel::SetLines(std::vector<LeadersPanelLine> lines) {
  lines_ = std::move(lines);
  updateGeometry();
  update();
}

int LeadersPanel::Top(int row) const {
  const int height = QFontMetrics(font()).height() + 2;
  const int groups = row > leadLines_ && groupSize_ > 0 ? (row - leadLines_) / groupSize_ : 0;
  return kLeadersPanelMargin + row * height + groups * height / 2;
}

int LeadersPanel::ColumnWidth() const {
  int longest = 20;
  for (const auto& l : lines_) longest = std::max(longest, static_cast<int>(l.text.size()));
  return QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')) * (longest + 1) + 2 * kLeadersPanelMargin;
}

QSize LeadersPanel::sizeHint() const {
  const int columns = std::max(1, (static_cast<int>(lines_.size()) + rowsPerColumn_ - 1) / rowsPerColumn_);
  return {ColumnWidth() * columns, Top(rowsPerColumn_) + kLeadersPanelMargin};
}

void LeadersPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int height = QFontMetrics(font()).height() + 2;
  const int width = ColumnWidth();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LeadersPanelLine& line = lines_[i];
    if (line.text.isEmpty()) continue;
    const int column = static_cast<int>(i) / rowsPerColumn_;
    const int row = static_cast<int>(i) % rowsPerColumn_;
    QFont f = font();
    f.setBold(line.bold);
    painter.setFont(f);
    const int textWidth = QFontMetrics(f).horizontalAdvance(line.text) + 2 * kLeadersPanelMargin;
    const QRect box(kLeadersPanelMargin + column * width, Top(row), std::min(textWidth, width - kLeadersPanelMargin),
                    height);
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
