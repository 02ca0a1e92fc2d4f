/*
 * Wraps a read-only table widget whose cells and headings are made on demand, so setters work on
 * blank places and getters return an empty text there. A caller sets the size with Reset first,
 * then fills texts, colours and widths in the grid. Widening comes after both texts and widths,
 * because it measures the one and starts from the other. Colours arrive as packed integers and
 * pass through one conversion.
 */
#include "platform/ui/GridTable.h"

#include <QColor>
#include <QHeaderView>
#include <algorithm>
#include <cmath>

namespace fb {

QColor ColorFromRgbValue(std::int32_t rgb) {
  const auto value = static_cast<std::uint32_t>(rgb);
  // Red sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  // Without this the style's minimum would widen very narrow columns.
  horizontalHeader()->setMinimumSectionSize(0);
  setSortingEnabled(false);
}

void GridTable::Reset(int rows, int columns) {
  clearContents();
  setRowCount(rows);
  setColumnCount(columns);
  for (int c = 0; c < columns; ++c) {
    // clearContents() leaves the headings and hidden columns as they were, so both are reset here
    // for each column.
    setHorizontalHeaderItem(c, new QTableWidgetItem());
    setColumnHidden(c, false);
  }
}

void GridTable::SetHeading(int column, const QString& text) {
  QTableWidgetItem* item = horizontalHeaderItem(column);
  if (item == nullptr) {
    item = new QTableWidgetItem();
    setHorizontalHeaderItem(column, item);
  }
  item->setText(text);
}

QString GridTable::Heading(int column) const {
  const QTableWidgetItem* item = horizontalHeaderItem(column);
  return item == nullptr ? QString() : item->text();
}

void GridTable::SetText(int row, int column, const QString& text) {
  QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) {
    cell = new QTableWidgetItem();
    setItem(row, column, cell);
  }
  cell->setText(text);
}

QString GridTable::Text(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell == nullptr ? QString() : cell->text();
}

void GridTable::SetColumnPixels(int column, int pixels) {
  // Zero or less hides the column; a positive width also shows one hidden earlier.
  setColumnHidden(column, pixels <= 0);
  if (pixels > 0) setColumnWidth(column, pixels);
}

void GridTable::SetCellColors(int row, int column, std::int32_t fore, std::int32_t back) {
  // A blank cell has no item to carry colours. SetText later reuses this item, so the colours
  // stay.
  if (item(row, column) == nullptr) setItem(row, column, new QTableWidgetItem());
  item(row, column)->setForeground(ColorFromRgbValue(fore));
  item(row, column)->setBackground(ColorFromRgbValue(back));
}

void GridTable::SetHeadingColors(std::int32_t fore, std::int32_t back) {
  horizontalHeader()->setStyleSheet(QString("QHeaderView::section { color: %1; background-color: %2; }")
                                        .arg(ColorFromRgbValue(fore).name(), ColorFromRgbValue(back).name()));
}

void GridTable::WidenToContents() {
  for (int c = 0; c < columnCount(); ++c) {
    // Columns only grow: at width 80 with contents needing 60 it stays 80, with 95 it becomes 95.
    // Hidden columns are left alone.
    if (!isColumnHidden(c)) setColumnWidth(c, std::max(columnWidth(c), sizeHintForColumn(c)));
  }
}

void GridTable::SetRowScale(double scale) {
  // A font height of 16 at scale 1.0 gives rows of 20 pixels, at 0.5 rows of 10; the floor of 1
  // keeps tiny scales from giving zero.
  const int height = std::max(1, static_cast<int>(std::lround(fontMetrics().height() * 1.25 * scale)));
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace fb
