/*
 * Shows a read-only box score with a column of two lineup tables and a record label on either
 * side. The constructor builds the empty widgets once; Show stores a copy of each new view and
 * refills them from it. Clicks look players up in that stored copy, so they follow the latest
 * view. Show also places and opens the window when it is hidden, while closeEvent reports a close
 * through the callback unless HideQuietly is at work.
 */
#include "gamescreen/ui/SecondMonitorWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

QString SecondMonitorWindowText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 16000 x 11000 twips, the first-use size.
constexpr int kWidthPixels = 16000 / 15;
// Whole-number division makes the first size 1066 by 733 pixels.
constexpr int kHeightPixels = 11000 / 15;

}  // namespace

// The Qt::Window flag makes this a separate window although it has a parent; the parent still
// destroys it.
SecondMonitorWindow::SecondMonitorWindow(QWidget* gameScreen, std::function<void()> closed)
    : QWidget(gameScreen, Qt::Window), gameScreen_(gameScreen), closed_(std::move(closed)) {
  setObjectName("FbDualMonitor");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  box_ = new QPlainTextEdit(this);
  box_->setObjectName("BoxPicture");
  box_->setReadOnly(true);
  box_->setLineWrapMode(QPlainTextEdit::NoWrap);
  box_->setFont(QFont("Courier New", 8));
  for (int side = 0; side < 2; ++side) {
    auto* column = new QVBoxLayout();
    for (int unit = 0; unit < 2; ++unit) {
      // One heading row and eleven player rows, with the position in the first column and the
      // player in the second.
      auto* grid = new QTableWidget(12, 2, this);
      grid->setObjectName(QStringLiteral("%1LineupGrid%2").arg(unit == 0 ? "Offense" : "Defense").arg(side + 1));
      grid->horizontalHeader()->hide();
      grid->verticalHeader()->hide();
      grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
      // The widget arrays count sides from 0, the view's arrays from 1. Grid() and the click
      // handler below make the shift.
      grids_[static_cast<std::size_t>(side)][static_cast<std::size_t>(unit)] = grid;
      // A click on a player opens his card; the heading row opens nothing.
      connect(grid, &QTableWidget::cellClicked, this, [this, side, unit](int row, int) {
        // The bounds also protect the index into players, whose entries line up with the table
        // rows.
        if (row < 1 || row > 11) return;
        const int player = view_.grids[static_cast<std::size_t>(side + 1)][static_cast<std::size_t>(unit)]
                               .players[static_cast<std::size_t>(row)];
        // A slot of 0 or less marks a row without a player, and clicking it sends nothing.
        if (player > 0) Q_EMIT PlayerChosen(side + 1, player);
      });
      column->addWidget(grid, 1);
    }
    auto* record = new QLabel(this);
    record->setObjectName(QStringLiteral("RecordLabel%1").arg(side + 1));
    record->setAlignment(Qt::AlignCenter);
    records_[static_cast<std::size_t>(side)] = record;
    column->addWidget(record);
    // The columns for side 1 and side 2 take places 0 and 2, leaving 1 for the box score.
    layout->addLayout(column, 0, side == 0 ? 0 : 2);
  }
  layout->addWidget(box_, 0, 1);
  // Stretch 3 : 9 : 3 gives the box score three fifths of the spare width.
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 9);
  layout->setColumnStretch(2, 3);
  resize(kWidthPixels, kHeightPixels);
}

// Safe to repeat for each change in the game: everything shown is replaced from the given view.
void SecondMonitorWindow::Show(const SecondMonitorView& view) {
  view_ = view;
  setWindowTitle(SecondMonitorWindowText(view.caption));
  QStringList lines;
  for (const std::string& line : view.boxLines) lines << SecondMonitorWindowText(line);
  box_->setPlainText(lines.join('\n'));
  for (int side = 1; side <= 2; ++side) {
    for (int unit = 0; unit < 2; ++unit) {
      const SecondMonitorGrid& model = view.grids[static_cast<std::size_t>(side)][static_cast<std::size_t>(unit)];
      QTableWidget* grid = Grid(side, unit);
      // Deletes the old items, so a view with fewer rows leaves no players behind from the last
      // one.
      grid->clearContents();
      const QColor back = WindowsColour(model.back);
      const QColor fore = WindowsColour(model.text);
      // The heading row swaps the two team colours. The table takes ownership of each item through
      // setItem.
      auto cell = [&](int row, int column, const std::string& text, bool header) {
        auto* item = new QTableWidgetItem(SecondMonitorWindowText(text));
        item->setBackground(header ? fore : back);
        item->setForeground(header ? back : fore);
        grid->setItem(row, column, item);
      };
      cell(0, 0, "", true);
      cell(0, 1, model.heading, true);
      // Row 0 holds the heading, so model row r goes to table row r + 1.
      for (std::size_t r = 0; r < model.rows.size(); ++r) {
        cell(static_cast<int>(r) + 1, 0, model.rows[r].position, false);
        cell(static_cast<int>(r) + 1, 1, model.rows[r].player, false);
      }
      // Split one to four: a viewport of 200 pixels gives columns of 40 and 160.
      const int width = grid->viewport()->width();
      grid->setColumnWidth(0, width / 5);
      grid->setColumnWidth(1, width * 4 / 5);
    }
    QLabel* record = records_[static_cast<std::size_t>(side - 1)];
    record->setText(SecondMonitorWindowText(view.records[static_cast<std::size_t>(side)]));
    record->setToolTip(SecondMonitorWindowText(view.recordTips[static_cast<std::size_t>(side)]));
    record->setVisible(!view.records[static_cast<std::size_t>(side)].empty());
  }
  // Only a hidden window is placed. Doing it on every update would undo a move the user had made.
  if (!isVisible()) {
    Place();
    show();
  }
}

// Takes the first screen that is not the game screen's own and uses the top left of its available
// area.
void SecondMonitorWindow::Place() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* own = gameScreen_ != nullptr ? gameScreen_->screen() : QGuiApplication::primaryScreen();
  for (QScreen* s : screens) {
    if (s != own) {
      move(s->availableGeometry().topLeft());
      return;
    }
  }
  // One screen: beside the game screen.
  if (gameScreen_ != nullptr) move(gameScreen_->frameGeometry().right() + 1, gameScreen_->y());
}

// The flag holds only during hide(), so that a close event arriving then does not run the
// callback.
void SecondMonitorWindow::HideQuietly() {
  quiet_ = true;
  hide();
  quiet_ = false;
}

void SecondMonitorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // The callback may be empty, so it is tested before the call.
  if (!quiet_ && closed_) closed_();
}

}  // namespace fb
