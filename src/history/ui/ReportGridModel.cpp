/*
 * Feeds a ReportGrid to a Qt table view, converting each cell from Cp1252 only when the view asks
 * for it. SetGrid swaps in a whole grid; an edit made in place through EditGrid() must be followed
 * by GridEdited(), or the view keeps showing old cells. Column widths belong to the view, so
 * ApplyGridWidths is a separate step, taken once the view's model has the grid's columns.
 */
#include "history/ui/ReportGridModel.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/Cp1252.h"

namespace fb {

namespace {

// A twip is 1/1440 inch, which at 96 pixels an inch makes 15 to the pixel.
constexpr int kTwipsPerPixel = 15;

// Figures are right-aligned under their headings, whose leading blanks line
// them up; names and abbreviations read from the left.
bool ReadsAsFigure(const std::string& text) {
  // Only the first character after the blanks decides, so "  -3" and ".5" are figures, while an
  // empty or all-blank cell is not.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const char c = text[first];
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
}

}  // namespace

ReportGridModel::ReportGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportGridModel::SetGrid(ReportGrid grid) {
  // The reset makes attached views drop their old indexes and ask again for the row and column
  // counts, which may both differ in the new grid.
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

void ReportGridModel::GridEdited() {
  // With no rows or no columns the last index would be -1 and so invalid, and there is no cell to
  // repaint.
  if (grid_.rows.empty() || grid_.headers.empty()) return;
  Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ReportGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount(); }

int ReportGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColumnCount(); }

QVariant ReportGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= grid_.RowCount()) return {};
  const auto& row = grid_.rows[static_cast<std::size_t>(index.row())];
  // A row may hold fewer cells than there are headings; the missing ones show as blank.
  if (static_cast<std::size_t>(index.column()) >= row.size()) return {};
  const std::string& cell = row[static_cast<std::size_t>(index.column())];
  if (role == Qt::DisplayRole) return QString::fromStdString(Cp1252ToUtf8(cell));
  // The first three columns stay left-aligned even when they hold digits.
  if (role == Qt::TextAlignmentRole && index.column() >= 3 && ReadsAsFigure(cell))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headings and other roles go to the base class, which numbers the rows from 1.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= grid_.ColumnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  const std::string& header = grid_.headers[static_cast<std::size_t>(section)];
  return QString::fromStdString(Cp1252ToUtf8(header));
}

void ApplyGridWidths(QTableView& view, const ReportGrid& grid) {
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    const int width = grid.widths[static_cast<std::size_t>(c)];
    // Set for each column both ways, because the view remembers a column hidden for an earlier
    // grid.
    view.setColumnHidden(c, width <= 0);
    // A width of 900 twips gives 60 pixels. One of 10 divides down to 0, so it is raised to 1 to
    // keep the column visible.
    if (width > 0) view.setColumnWidth(c, std::max(1, width / kTwipsPerPixel));
  }
}

}  // namespace fb
