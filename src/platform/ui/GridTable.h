#pragma once
// A grid of text cells as the program's windows show them: a table whose
// own header row holds the headings, cells of plain text with colours, and
// column widths where 0 hides the column. Colours are given as the records
// keep them, red in the lowest byte.

#include <QTableWidget>
#include <cstdint>

class QColor;

namespace fb {

QColor ColorFromRgbValue(std::int32_t rgb);

class GridTable final : public QTableWidget {
  Q_OBJECT

 public:
  explicit GridTable(QWidget* parent = nullptr);
  GridTable(const GridTable&) = delete;
  GridTable& operator=(const GridTable&) = delete;

  // Empties the grid and gives it `rows` data rows and `columns` columns.
  void Reset(int rows, int columns);
  void SetHeading(int column, const QString& text);
  QString Heading(int column) const;
  void SetText(int row, int column, const QString& text);
  QString Text(int row, int column) const;
  // Width in pixels; 0 hides the column.
  void SetColumnPixels(int column, int pixels);
  void SetCellColors(int row, int column, std::int32_t fore, std::int32_t back);
  // The heading row's colours.
  void SetHeadingColors(std::int32_t fore, std::int32_t back);
  // Widens every shown column that is narrower than its texts.
  void WidenToContents();
  // Row heights follow the font, times `scale`.
  void SetRowScale(double scale);
};

}  // namespace fb
