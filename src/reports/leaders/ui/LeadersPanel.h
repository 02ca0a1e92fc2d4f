#pragma once
// A panel of fixed-pitch lines painted in columns, each line optionally
// bold, boxed and in a team's colours: the leaders window's main ranking
// and its blocks of secondary statistics.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

namespace fb {

struct LeadersPanelLine {
  QString text;
  bool bold = false;
  bool boxed = false;
  QColor background = Qt::white;
  QColor foreground = Qt::black;
};

class LeadersPanel final : public QWidget {
  Q_OBJECT

 public:
  // A gap of half a line follows every `groupSize` lines of a column after
  // its first `leadLines` (the heading).
  LeadersPanel(int rowsPerColumn, int leadLines, int groupSize, QWidget* parent = nullptr);

  // Line i goes to column i / rowsPerColumn; an empty line leaves its place.
  void SetLines(std::vector<LeadersPanelLine> lines);
  const std::vector<LeadersPanelLine>& Lines() const { return lines_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Columns() const;
  int Top(int row, int lineHeight) const;
  int ColumnWidth(const QFont& f) const;
  QFont FittedFont() const;

  int rowsPerColumn_;
  int leadLines_;
  int groupSize_;
  std::vector<LeadersPanelLine> lines_;
};

}  // namespace fb
