/*
 * Shows a grid with one row per listed player and one column per game, where a click switches that
 * player's status for that game. Clicks and the Clear button change the play side directly and the
 * grid is then redrawn from it, so no pending copy exists. Ok therefore only closes the window.
 */
#include "office/ui/GamesOffForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace {

QString GamesOffFormShow(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

FBScheduledGamesOff::FBScheduledGamesOff(PlaySide& side, Prompt& prompt, std::vector<GamesOffRow> rows, QWidget* parent)
    : QDialog(parent), side_(side), prompt_(prompt), rows_(std::move(rows)), grid_(new GridTable(this)) {
  setObjectName(QStringLiteral("FBScheduledGamesOff"));
  setWindowTitle(QStringLiteral("Scheduled Games Off"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  // Clicks act as switches, so no cell is highlighted; cellClicked is still emitted.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);

  auto* clear = new QPushButton(QStringLiteral("Clear"), this);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  clear->setObjectName(QStringLiteral("ClearCommand"));
  ok->setObjectName(QStringLiteral("OkCommand"));
  ok->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Click game box to change status for a game."), this));
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(clear);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  resize(1000, 560);

  connect(grid_, &QTableWidget::cellClicked, this, &FBScheduledGamesOff::ClickCell);
  connect(clear, &QPushButton::clicked, this, &FBScheduledGamesOff::Clear);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void FBScheduledGamesOff::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window, and need no refill.
  if (!event->spontaneous()) DisplayGrid();
}

void FBScheduledGamesOff::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeColumns();
}

// Shares out the visible width: at 1000 pixels the player column gets 150 and each game 42. A
// resize can arrive before the grid has columns, hence the early return.
void FBScheduledGamesOff::SizeColumns() {
  if (grid_->columnCount() == 0) return;
  const int width = grid_->viewport()->width();
  grid_->SetColumnPixels(0, width * 15 / 100);
  for (int game = 1; game <= kGamesOffEntries; ++game) grid_->SetColumnPixels(game, width * 42 / 1000);
}

void FBScheduledGamesOff::DisplayGrid() {
  grid_->Reset(static_cast<int>(rows_.size()), kGamesOffEntries + 1);
  for (int column = 0; column <= kGamesOffEntries; ++column)
    grid_->SetHeading(column, QString::fromStdString(GamesOffHeading(column)));
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const int row = static_cast<int>(r);
    grid_->SetText(row, 0, GamesOffFormShow(GamesOffPlayerText(side_, rows_[r])));
    for (int game = 1; game <= kGamesOffEntries; ++game)
      grid_->SetText(row, game, QString::fromStdString(GamesOffCellText(side_, rows_[r].slot, game)));
  }
  // The widths can be set only now, after Reset has created the columns.
  SizeColumns();
}

// Column 0 holds the player, so game columns start at 1 and the column number serves directly as
// the game number. The row leads through rows_ to the player's slot.
void FBScheduledGamesOff::ClickCell(int row, int column) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || column < 1) return;
  ToggleGameOff(side_, rows_[static_cast<std::size_t>(row)].slot, column);
  DisplayGrid();
}

// Redraws only when ClearGamesOff returns true.
void FBScheduledGamesOff::Clear() {
  if (ClearGamesOff(prompt_, side_, rows_)) DisplayGrid();
}

}  // namespace fb
