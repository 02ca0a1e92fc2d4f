/*
 * Lets the user pick exported game files from a folder and passes them to ImportGames in the order
 * they were picked. The folder tree and SetFolder both decide folder_ and have the file list
 * rebuilt from it. chosen_ holds row numbers of that file list and guards against picking a row
 * twice, so it means something only until the list is rebuilt. The names in pick order live in
 * list1_, and that list is what the import reads.
 */
#include "office/ui/ImportGamesForm.h"

#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "office/GameFile.h"
#include "office/ImportGames.h"
#include "office/ui/SeasonFolderTree.h"

namespace fb {
namespace {

// The file list's pattern "*.XBX*", without regard to case.
bool IsGameFileName(std::string name) {
  // The cast keeps bytes above 127 from reaching toupper as negative values, which would be
  // undefined behaviour.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Searching the whole name covers the star after the extension, so further characters behind it
  // still match. The name is upper case by now, so the constant has to be upper case too.
  return name.find(kExportedGameExtension) != std::string::npos;
}

// Stops at one character so that the root "/" survives, while "/a/b//" becomes "/a/b".
std::string WithoutTrailingSlash(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

IMPORTGAMESFORM::IMPORTGAMESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName("IMPORTGAMESFORM");
  setWindowTitle("Import Games");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox("Import Source Directory", this);
  auto* frameLayout = new QHBoxLayout(frame);
  // No drives here: the folder list spans the whole file system.
  const SeasonFolderTree tree = MakeSeasonFolderTree(std::filesystem::path("/"), frame);
  folders_ = tree.folders;
  dir1_ = tree.view;
  frameLayout->addWidget(dir1_);
  auto* files = new QVBoxLayout;
  files->addWidget(new QLabel("Available Games:", frame));
  file1_ = new QListWidget(frame);
  file1_->setObjectName("File1");
  files->addWidget(file1_);
  frameLayout->addLayout(files);
  layout->addWidget(frame);

  layout->addWidget(new QLabel("Selected For Import", this));
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  layout->addWidget(list1_);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* all = button("ALLCommand", "Select &All Games");
  QPushButton* begin = button("Command1", "&Begin Import");
  QPushButton* cancel = button("CancelCommand", "&Cancel");
  layout->addLayout(buttons);

  // currentChanged follows mouse, keyboard and code alike, so SetFolder's setCurrentIndex also
  // lands here. The selection model belongs to the model the view has now; giving the view another
  // model later would leave this connection behind.
  connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    folder_ = std::filesystem::path(folders_->filePath(index).toStdString());
    chosen_.clear();
    ListFiles();
  });
  connect(file1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseFile(file1_->row(item)); });
  connect(all, &QPushButton::clicked, this, [this] { ChooseAll(); });
  connect(begin, &QPushButton::clicked, this, [this] { BeginImport(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  SetFolder(program_.setup.LeagueFolder);
}

std::filesystem::path IMPORTGAMESFORM::Folder() const { return folder_; }

void IMPORTGAMESFORM::SetFolder(const std::filesystem::path& folder) {
  const QString text = QString::fromStdString(WithoutTrailingSlash(folder.string()));
  dir1_->setCurrentIndex(folders_->index(text));
  // Set after the tree has moved, because the handler above may just have written the model's own
  // path into folder_. The requested folder wins even if the model has no index for it.
  folder_ = std::filesystem::path(text.toStdString());
  chosen_.clear();
  ListFiles();
}

void IMPORTGAMESFORM::ListFiles() {
  file1_->clear();
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list and not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    std::error_code kindError;
    if (!entry.is_regular_file(kindError)) continue;
    const std::string name = entry.path().filename().string();
    if (IsGameFileName(name)) names.push_back(name);
  }
  // Directory iteration has no defined order; sorting makes the row numbers, and with them the
  // order of ChooseAll, predictable. The comparison is by byte, so capitals come before small
  // letters.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) file1_->addItem(QString::fromStdString(name));
}

void IMPORTGAMESFORM::ChooseFile(int row) {
  // Double-clicking rows 2, 0 and 2 again leaves rows 0 and 2 in chosen_ and two names in list1_,
  // that of row 2 first.
  if (row < 0 || row >= file1_->count() || chosen_.contains(row)) return;
  chosen_.insert(row);
  list1_->addItem(file1_->item(row)->text());
}

// Starts from nothing, so an order picked by hand gives way to the order of the file list.
void IMPORTGAMESFORM::ChooseAll() {
  list1_->clear();
  chosen_.clear();
  for (int row = 0; row < file1_->count(); ++row) ChooseFile(row);
}

void IMPORTGAMESFORM::BeginImport() {
  std::vector<std::string> names;
  // Read from list1_ because chosen_, being a set, sorts its rows and has lost the pick order.
  for (int row = 0; row < list1_->count(); ++row) names.push_back(list1_->item(row)->text().toStdString());
  ImportGames(program_, league_, folder_, names, prompt_);
  // ImportGames has been called even without names; the window then stays open for a choice.
  if (names.empty()) return;
  ListFiles();
  list1_->clear();
  chosen_.clear();
  accept();
}

}  // namespace fb
