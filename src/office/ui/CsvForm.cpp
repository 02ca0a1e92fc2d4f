/*
 * Shows a grid of texts and writes it to a .csv file in a folder picked in the window. A caller
 * can fill the grid through either CopyGrid overload; both also set hasHeading_, which Save reads
 * to decide whether the file's row 0 holds headings. ShowFolder is the one place that sets folder_
 * and refills the label and both lists, so browsing goes through it. The grid holds Unicode text,
 * while the CsvGrid given to SaveCsvGrid holds Windows-1252 bytes.
 */
#include "office/ui/CsvForm.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "office/CsvGrid.h"
#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

const QString kCsvFormParentFolder = QStringLiteral("..");

QString CsvFormToQt(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

FbCsv::FbCsv(fs::path ProgramFolder, fs::path LeagueFolder, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      programFolder_(std::move(ProgramFolder)),
      leagueFolder_(std::move(LeagueFolder)),
      prompt_(prompt),
      fileName_(new QLineEdit(this)),
      drives_(new QComboBox(this)),
      folderLabel_(new QLabel(this)),
      folders_(new QListWidget(this)),
      files_(new QListWidget(this)),
      grid_(new GridTable(this)) {
  setObjectName(QStringLiteral("FbCsv"));
  setWindowTitle(QStringLiteral("Save CSV As File"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  fileName_->setObjectName(QStringLiteral("FileNameText"));
  drives_->setObjectName(QStringLiteral("Drive1"));
  folders_->setObjectName(QStringLiteral("Dir1"));
  files_->setObjectName(QStringLiteral("File1"));
  grid_->setObjectName(QStringLiteral("Grid"));
  for (const QFileInfo& drive : QDir::drives()) drives_->addItem(drive.absolutePath());

  auto* save = new QPushButton(QStringLiteral("Save"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  save->setObjectName(QStringLiteral("SaveCommand"));
  cancel->setObjectName(QStringLiteral("CancelCommand"));
  save->setDefault(true);

  auto* layout = new QGridLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(fileName_);
  nameRow->addWidget(new QLabel(QStringLiteral(".csv"), this));
  layout->addLayout(nameRow, 0, 0, 1, 2);
  layout->addWidget(drives_, 1, 0);
  layout->addWidget(folderLabel_, 2, 0);
  layout->addWidget(folders_, 3, 0);
  layout->addWidget(files_, 1, 1, 3, 1);
  layout->addWidget(grid_, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 5, 0, 1, 2);

  // textActivated fires for a choice made by the user and not for setCurrentIndex, so showEvent
  // can preselect a drive without changing the folder listed.
  connect(drives_, &QComboBox::textActivated, this,
          [this](const QString& drive) { ShowFolder(fs::path(drive.toStdString())); });
  connect(folders_, &QListWidget::itemActivated, this, &FbCsv::FolderActivated);
  connect(files_, &QListWidget::itemClicked, this, &FbCsv::FileClicked);
  connect(save, &QPushButton::clicked, this, &FbCsv::Save);
  connect(cancel, &QPushButton::clicked, this, &FbCsv::reject);
}

void FbCsv::CopyGrid(const QTableWidget& source) {
  hasHeading_ = true;
  grid_->Reset(source.rowCount(), source.columnCount());
  for (int c = 0; c < source.columnCount(); ++c) {
    const QTableWidgetItem* heading = source.horizontalHeaderItem(c);
    grid_->SetHeading(c, heading ? heading->text() : QString());
    // A source column squeezed to zero width counts as hidden too. Either kind is passed on as 0
    // pixels, while its heading and cells are still copied.
    const bool hidden = source.isColumnHidden(c) || source.columnWidth(c) <= 0;
    grid_->SetColumnPixels(c, hidden ? 0 : source.columnWidth(c));
    for (int r = 0; r < source.rowCount(); ++r) {
      const QTableWidgetItem* cell = source.item(r, c);
      grid_->SetText(r, c, cell ? cell->text() : QString());
    }
  }
}

void FbCsv::CopyGrid(const CsvGrid& source) {
  hasHeading_ = source.hasHeading;
  const int first = hasHeading_ ? 1 : 0;
  // The heading row takes no grid row: 5 source rows with a heading give 4 grid rows. A source
  // with no rows at all would give -1 here, which the lower bound turns into 0.
  const int rows = std::max(static_cast<int>(source.cells.size()) - first, 0);
  // The number of columns comes from the shown flags and not from the rows, so a row may be
  // shorter than the grid. The text lambda below gives an empty cell where such a row has ended.
  const int columns = static_cast<int>(source.shown.size());
  grid_->Reset(rows, columns);
  const auto text = [&source](int r, int c) {
    const auto& row = source.cells[static_cast<std::size_t>(r)];
    return static_cast<std::size_t>(c) < row.size()
               ? QString::fromStdString(Cp1252ToUtf8(row[static_cast<std::size_t>(c)]))
               : QString();
  };
  for (int c = 0; c < columns; ++c) {
    grid_->SetHeading(c, hasHeading_ && !source.cells.empty() ? text(0, c) : QString());
    for (int r = 0; r < rows; ++r) grid_->SetText(r, c, text(r + first, c));
    if (!source.shown[static_cast<std::size_t>(c)]) grid_->SetColumnPixels(c, 0);
  }
  grid_->WidenToContents();
}

void FbCsv::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore from the minimised state also arrives as a show event, and must not throw the user
  // back to the league folder.
  if (event->spontaneous()) return;
  const int drive = drives_->findText(CsvFormToQt(programFolder_.root_path()));
  if (drive >= 0) drives_->setCurrentIndex(drive);
  ShowFolder(leagueFolder_);
}

void FbCsv::ShowFolder(const fs::path& folder) {
  // A trailing separator would make the file "folder//name".
  folder_ = folder.has_filename() || folder == folder.root_path() ? folder : folder.parent_path();
  folderLabel_->setText(CsvFormToQt(folder_));
  const QDir dir(CsvFormToQt(folder_));
  folders_->clear();
  // A root has no parent to go to, so the ".." entry is left out there.
  if (folder_ != folder_.root_path()) folders_->addItem(kCsvFormParentFolder);
  folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  files_->clear();
  files_->addItems(dir.entryList({QStringLiteral("*.csv*")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FbCsv::FolderActivated(QListWidgetItem* item) {
  // The new path is worked out in full before ShowFolder runs, because ShowFolder clears the list
  // and that deletes the item.
  ShowFolder(item->text() == kCsvFormParentFolder ? folder_.parent_path() : folder_ / item->text().toStdString());
}

void FbCsv::FileClicked(QListWidgetItem* item) {
  const QString name = item->text();
  // Drops the four characters of the extension, which the label beside the box already shows:
  // "roster.csv" becomes "roster". A name shorter than four characters gives an empty box.
  fileName_->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
}

void FbCsv::Save() {
  // Row 0 of the file is the heading row unless the grid came without one.
  // The file holds the league's own single-byte texts, as every other file
  // the program writes.
  CsvGrid csv;
  csv.hasHeading = hasHeading_;
  const int rows = grid_->rowCount();
  const int columns = grid_->columnCount();
  const std::size_t first = hasHeading_ ? 1 : 0;
  // With a heading the file has one row more than the grid, and grid row r goes to file row r +
  // first: row 0 lands in row 1. Without one the row numbers are the same.
  csv.cells.assign(static_cast<std::size_t>(rows) + first, std::vector<std::string>(static_cast<std::size_t>(columns)));
  for (int c = 0; c < columns; ++c) {
    csv.shown.push_back(!grid_->isColumnHidden(c));
    if (hasHeading_) csv.cells[0][static_cast<std::size_t>(c)] = Utf8ToCp1252(grid_->Heading(c).toStdString());
    for (int r = 0; r < rows; ++r)
      csv.cells[static_cast<std::size_t>(r) + first][static_cast<std::size_t>(c)] =
          Utf8ToCp1252(grid_->Text(r, c).toStdString());
  }
  // When the save does not go through, the window stays open with its grid and file name as they
  // were.
  if (!SaveCsvGrid(folder_, fileName_->text().toStdString(), csv, prompt_)) return;
  // The cells are read back from csv after the save, so the grid ends up with the texts as csv
  // holds them, including what the Windows-1252 conversion made of them.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      grid_->SetText(r, c,
                     QString::fromStdString(
                         Cp1252ToUtf8(csv.cells[static_cast<std::size_t>(r) + first][static_cast<std::size_t>(c)])));
  accept();
}

}  // namespace fb
