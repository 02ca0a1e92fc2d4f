#pragma once
// A search grid as a table model, so that a view of 25,000 rows asks only for
// the cells it paints. Columns of width 0 are hidden by the view that shows
// the model (see ApplyGridWidths).

#include <QAbstractTableModel>

#include "history/ReportGrid.h"

class QTableView;

namespace fb {

class ReportGridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ReportGridModel(QObject* parent = nullptr);

  // Replaces everything the model shows.
  void SetGrid(ReportGrid grid);
  const ReportGrid& Grid() const { return grid_; }
  // For sorts and renumbering done on the grid in place; the view repaints.
  ReportGrid& EditGrid() { return grid_; }
  void GridEdited();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  ReportGrid grid_;
};

// Gives the view's columns the grid's widths, in twips scaled to pixels
// (15 twips a pixel); a width of 0 hides the column.
void ApplyGridWidths(QTableView& view, const ReportGrid& grid);

}  // namespace fb
