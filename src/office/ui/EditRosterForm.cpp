/*
 * Shows one group of player fields at a time in a text grid and stores the edited text back into
 * the play side. A single line editor floats over the current cell, and each change in it is
 * copied to the grid, so the grid holds the unsaved text. Leaving a tab or saving reads the whole
 * grid back and passes it on with the tab it belongs to. That save has to run before the tab
 * changes, and the grid is then rebuilt from the side.
 */
#include "office/ui/EditRosterForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace {

// The grid's widths are kept in twips, fifteen to the pixel.
constexpr int kEditRosterFormTwipsPerPixel = 15;

// Record text is Windows-1252 and Qt needs Unicode; SaveStats makes the opposite conversion on the
// way back.
QString EditRosterFormFromRecord(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

QString EditLabelText(EditRosterTab tab) {
  return QString(" Edit-%1 ")
      .arg(QString::fromUtf8(EditRosterTabCode(tab).data(), static_cast<qsizetype>(EditRosterTabCode(tab).size())));
}

}  // namespace

EditRosterForm::EditRosterForm(PlaySide& side, std::vector<int> slots, const std::string& rosterTabCaption,
                               EditRosterTab tab, Prompt& prompt, QWidget* parent)
    : QDialog(parent), side_(side), slots_(std::move(slots)), prompt_(prompt), tab_(tab) {
  setObjectName("FBEDITGRID");
  setWindowTitle("Edit Roster");

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("SSTab1");
  for (const std::string_view caption : kEditRosterTabCaptions)
    tabs_->addTab(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));

  editLabel_ = new QLabel(this);
  editLabel_->setObjectName("EDITLABEL");
  auto* rosterLabel = new QLabel(QString(" %1 ").arg(QString::fromStdString(rosterTabCaption)), this);
  rosterLabel->setObjectName("ROSTERLABEL");

  grid_ = new GridTable(this);
  grid_->setObjectName("EDITGrid");
  // The viewport is the editor's parent so that the cell rectangles used in EditCell, which are in
  // viewport coordinates, place it without conversion.
  editor_ = new QLineEdit(grid_->viewport());
  editor_->setObjectName("Text1");
  editor_->hide();
  editor_->installEventFilter(this);

  saveButton_ = new QPushButton("&Save Changes", this);
  saveButton_->setObjectName("SAVECommand");
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed elsewhere in
  // the window could then trigger one.
  saveButton_->setAutoDefault(false);
  cancelButton_ = new QPushButton("&Cancel", this);
  cancelButton_->setObjectName("CANCELCommand");
  cancelButton_->setAutoDefault(false);

  auto* labels = new QHBoxLayout;
  labels->addWidget(editLabel_);
  labels->addStretch();
  labels->addWidget(rosterLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(labels);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(900, 560);

  // Choosing the opening tab must not run ChooseTab, which would save the still empty grid. The
  // flag prevents it, as does connecting the signal only further down.
  choosingTab_ = true;
  tabs_->setCurrentIndex(static_cast<int>(tab_));
  choosingTab_ = false;
  editLabel_->setText(EditLabelText(tab_));
  editor_->setMaxLength(EditRosterCellLimit(tab_));
  DisplayGrid();

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ChooseTab(index); });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { EditCell(row, column); });
  // Copies typing into the current cell. The flag keeps out the text that EditCell loads, and the
  // visibility test keeps out the clearing done by HideEditor, which would otherwise blank the
  // cell.
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (!placingEditor_ && editor_->isVisible() && row >= 0 && column >= 0) grid_->SetText(row, column, text.trimmed());
  });
  connect(saveButton_, &QPushButton::clicked, this, [this] {
    SaveStats();
    HideEditor();
    accept();
  });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void EditRosterForm::DisplayGrid() {
  const EditRosterGrid grid = BuildEditRosterGrid(side_, slots_, tab_);
  const int columns = static_cast<int>(grid.headings.size());
  grid_->Reset(static_cast<int>(grid.cells.size()), columns);
  for (int c = 0; c < columns; ++c) {
    const auto k = static_cast<std::size_t>(c);
    grid_->SetHeading(c, QString::fromStdString(grid.headings[k]));
    // A width of 1500 twips becomes 100 pixels; the division drops any remainder.
    grid_->SetColumnPixels(c, grid.widths[k] / kEditRosterFormTwipsPerPixel);
  }
  for (std::size_t r = 0; r < grid.cells.size(); ++r)
    for (std::size_t c = 0; c < grid.cells[r].size(); ++c)
      grid_->SetText(static_cast<int>(r), static_cast<int>(c), EditRosterFormFromRecord(grid.cells[r][c]));
}

// Reads every cell, column 0 included, in the same row and column order that DisplayGrid filled.
// Refused cells are only reported, so the caller carries on after the message.
void EditRosterForm::SaveStats() {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grid_->rowCount()));
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < grid_->columnCount(); ++c)
      cells[static_cast<std::size_t>(r)].push_back(Utf8ToCp1252(grid_->Text(r, c).toStdString()));
  const std::vector<RefusedEditCell> refused = SaveEditRosterGrid(side_, slots_, tab_, cells);
  if (!refused.empty()) prompt_.Inform(Cp1252ToUtf8(RefusedEditCellsMessage(refused)), "Edit Roster");
}

// The order matters: SaveStats must still see the old tab_, and the editor is hidden before its
// length limit changes so that text cut by a shorter limit is not copied into a cell.
void EditRosterForm::ChooseTab(int index) {
  if (choosingTab_ || index < 0 || index >= kEditRosterTabCount) return;
  SaveStats();
  tab_ = static_cast<EditRosterTab>(index);
  editLabel_->setText(EditLabelText(tab_));
  HideEditor();
  editor_->setMaxLength(EditRosterCellLimit(tab_));
  DisplayGrid();
}

void EditRosterForm::EditCell(int row, int column) {
  if (row < 0 || column < 0) return;
  // The cell becomes current before the editor is touched, because the text handler writes to
  // whichever cell is current.
  grid_->setCurrentCell(row, column);
  QTableWidgetItem* cell = grid_->item(row, column);
  if (cell == nullptr) return;
  // The editor moves without being hidden: hiding it while it has the focus
  // would hand the focus on to the grid, which moves its current cell.
  placingEditor_ = true;
  editor_->setGeometry(grid_->visualItemRect(cell));
  editor_->setMaxLength(EditRosterCellLimit(tab_));
  editor_->setText(grid_->Text(row, column).trimmed());
  placingEditor_ = false;
  editor_->show();
  editor_->setFocus();
  // The editor's length limit may have cut the text; the cell keeps what
  // the editor holds, as every change does.
  grid_->SetText(row, column, editor_->text().trimmed());
}

// Steps right, then to column 1 of the next row, passing over column 0. With 5 columns, row 2
// column 4 leads to row 3 column 1; on the last row it returns to column 1 of that same row.
void EditRosterForm::MoveToNextCell() {
  int row = grid_->currentRow();
  int column = grid_->currentColumn() + 1;
  if (column >= grid_->columnCount()) {
    column = 1;
    if (row + 1 < grid_->rowCount()) ++row;
  }
  // Scrolling comes first because EditCell places the editor by the cell's position on screen at
  // that moment.
  grid_->scrollToItem(grid_->item(row, column));
  EditCell(row, column);
}

void EditRosterForm::HideEditor() {
  // Hidden before it is cleared, since the text handler ignores an editor that is not visible.
  editor_->hide();
  editor_->clear();
}

bool EditRosterForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      MoveToNextCell();
      // Returning true consumes the key, so Enter moves on through the grid and reaches neither
      // the editor nor the dialog.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fb
