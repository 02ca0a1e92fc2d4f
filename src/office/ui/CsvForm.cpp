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

const QString kParentFolder = QStringLiteral("..");

QString ToQt(const fs::path& path) { return QString::fromStdString(path.string()); }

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

  connect(drives_, &QComboBox::textActivated, this,
          [this](const QString& drive) { ShowFolder(fs::path(drive.toStdString())); });
  connect(folders_, &QListWidget::itemActivated, this, &FbCsv::FolderActivated);
  connect(files_, &QListWidget::itemClicked, this, &FbCsv::FileClicked);
  connect(save, &QPushButton::clicked, this, &FbCsv::Save);
  connect(cancel, &QPushButton::clicked, this, &FbCsv::reject);
}

void FbCsv::CopyGrid(const QTableWidget& source) {
  grid_->Reset(source.rowCount(), source.columnCount());
  for (int c = 0; c < source.columnCount(); ++c) {
    const QTableWidgetItem* heading = source.horizontalHeaderItem(c);
    grid_->SetHeading(c, heading ? heading->text() : QString());
    const bool hidden = source.isColumnHidden(c) || source.columnWidth(c) <= 0;
    grid_->SetColumnPixels(c, hidden ? 0 : source.columnWidth(c));
    for (int r = 0; r < source.rowCount(); ++r) {
      const QTableWidgetItem* cell = source.item(r, c);
      grid_->SetText(r, c, cell ? cell->text() : QString());
    }
  }
}

void FbCsv::CopyGrid(const CsvGrid& source) {
  constexpr int kShownColumnPixels = 60;
  const int rows = std::max(0, static_cast<int>(source.cells.size()) - 1);
  const int columns = static_cast<int>(source.shown.size());
  grid_->Reset(rows, columns);
  for (int c = 0; c < columns; ++c) {
    const auto column = static_cast<std::size_t>(c);
    grid_->SetColumnPixels(c, source.shown[column] ? kShownColumnPixels : 0);
    for (int r = 0; r <= rows; ++r) {
      const auto& cells = source.cells[static_cast<std::size_t>(r)];
      const QString text = column < cells.size() ? QString::fromStdString(Cp1252ToUtf8(cells[column])) : QString();
      if (r == 0)
        grid_->SetHeading(c, text);
      else
        grid_->SetText(r - 1, c, text);
    }
  }
}

void FbCsv::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  const int drive = drives_->findText(ToQt(programFolder_.root_path()));
  if (drive >= 0) drives_->setCurrentIndex(drive);
  ShowFolder(leagueFolder_);
}

void FbCsv::ShowFolder(const fs::path& folder) {
  // A trailing separator would make the file "folder//name".
  folder_ = folder.has_filename() || folder == folder.root_path() ? folder : folder.parent_path();
  folderLabel_->setText(ToQt(folder_));
  const QDir dir(ToQt(folder_));
  folders_->clear();
  if (folder_ != folder_.root_path()) folders_->addItem(kParentFolder);
  folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  files_->clear();
  files_->addItems(dir.entryList({QStringLiteral("*.csv*")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FbCsv::FolderActivated(QListWidgetItem* item) {
  ShowFolder(item->text() == kParentFolder ? folder_.parent_path() : folder_ / item->text().toStdString());
}

void FbCsv::FileClicked(QListWidgetItem* item) {
  const QString name = item->text();
  fileName_->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
}

void FbCsv::Save() {
  // Row 0 of the file is the heading row. The file holds the league's own
  // single-byte texts, as every other file the program writes.
  CsvGrid csv;
  const int rows = grid_->rowCount();
  const int columns = grid_->columnCount();
  csv.cells.assign(static_cast<std::size_t>(rows) + 1, std::vector<std::string>(static_cast<std::size_t>(columns)));
  for (int c = 0; c < columns; ++c) {
    csv.shown.push_back(!grid_->isColumnHidden(c));
    csv.cells[0][static_cast<std::size_t>(c)] = Utf8ToCp1252(grid_->Heading(c).toStdString());
    for (int r = 0; r < rows; ++r)
      csv.cells[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)] =
          Utf8ToCp1252(grid_->Text(r, c).toStdString());
  }
  if (!SaveCsvGrid(folder_, fileName_->text().toStdString(), csv, prompt_)) return;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      grid_->SetText(r, c,
                     QString::fromStdString(
                         Cp1252ToUtf8(csv.cells[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)])));
  accept();
}

}  // namespace fb
