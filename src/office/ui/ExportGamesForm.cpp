/*
 * Lists the league's exportable games, lets each be marked, and exports the marked ones to the
 * folder chosen in a tree. The games and their marks are parallel vectors that share an index, so
 * they have to be refilled or cleared together. The list widget holds no state of its own: it is
 * rebuilt from both vectors after every change.
 */
#include "office/ui/ExportGamesForm.h"

#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "office/ui/SeasonFolderTree.h"
#include "platform/Cp1252.h"

namespace fb {

EXPORTGAMESFORM::EXPORTGAMESFORM(const ProgramState& program, const League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName("EXPORTGAMESFORM");
  setWindowTitle("Export Games");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Double-Click Games To Export:", this));
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  layout->addWidget(list1_);

  auto* frame = new QGroupBox("Export Folder:", this);
  auto* frameLayout = new QVBoxLayout(frame);
  // No drives here: the folder list spans the whole file system.
  const SeasonFolderTree tree = MakeSeasonFolderTree(std::filesystem::path("/"), frame);
  folders_ = tree.folders;
  dir1_ = tree.view;
  frameLayout->addWidget(dir1_);
  layout->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* all = button("Command1", "Export &All");
  QPushButton* none = button("Command2", "Export &None");
  QPushButton* begin = button("Command3", "&Begin Export");
  QPushButton* cancel = button("Command4", "&Cancel");
  layout->addLayout(buttons);

  // The item is turned into its row first, because ToggleGame rebuilds the list and so deletes the
  // item.
  connect(list1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ToggleGame(list1_->row(item)); });
  connect(all, &QPushButton::clicked, this, [this] { MarkAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { MarkAll(false); });
  connect(begin, &QPushButton::clicked, this, [this] { BeginExport(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    games_.clear();
    marks_.clear();
    reject();
  });
  // The league's own folder is the starting choice for the export.
  SetFolder(program_.setup.LeagueFolder);
  Activate();
}

void EXPORTGAMESFORM::showEvent(QShowEvent* event) {
  Activate();
  QDialog::showEvent(event);
}

void EXPORTGAMESFORM::Activate() {
  games_ = ReadExportableGames(program_.setup.LeagueFolder);
  // Sized to the games just read, which keeps every index valid in both vectors.
  marks_.assign(games_.size(), false);
  DisplayGameList();
}

void EXPORTGAMESFORM::ToggleGame(int row) {
  if (row < 0 || row >= static_cast<int>(marks_.size())) return;
  // The selection is kept counting from 1, so row 2 is stored as 3.
  selected_ = row + 1;
  marks_[static_cast<std::size_t>(row)] = !marks_[static_cast<std::size_t>(row)];
  DisplayGameList();
}

void EXPORTGAMESFORM::MarkAll(bool marked) {
  marks_.assign(games_.size(), marked);
  DisplayGameList();
}

// Passes on the games' own numbers, not their rows. If the export returns false, the window stays
// open with its marks intact.
void EXPORTGAMESFORM::BeginExport() {
  std::vector<int> marked;
  for (std::size_t i = 0; i < games_.size(); ++i)
    if (marks_[i]) marked.push_back(games_[i].number);
  if (ExportGames(program_.setup.LeagueFolder, Folder(), marked, prompt_)) {
    games_.clear();
    marks_.clear();
    accept();
  }
}

std::filesystem::path EXPORTGAMESFORM::Folder() const {
  return std::filesystem::path(folders_->filePath(dir1_->currentIndex()).toStdString());
}

// Trailing slashes are removed before the lookup, so "/a/b/" becomes "/a/b"; the length test keeps
// the root "/" from becoming empty.
void EXPORTGAMESFORM::SetFolder(const std::filesystem::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  dir1_->setCurrentIndex(folders_->index(QString::fromStdString(text)));
}

void EXPORTGAMESFORM::DisplayGameList() {
  list1_->clear();
  for (std::size_t i = 0; i < games_.size(); ++i)
    list1_->addItem(
        QString::fromStdString(Cp1252ToUtf8(ExportListLine(games_[i], league_.teams.TeamCities, marks_[i]))));
  // Clearing the list lost its current row, so it is set again here. A remembered row past the end
  // of a shorter list is not applied.
  selected_ = std::max(selected_, 1);
  if (selected_ <= list1_->count()) list1_->setCurrentRow(selected_ - 1);
}

}  // namespace fb
