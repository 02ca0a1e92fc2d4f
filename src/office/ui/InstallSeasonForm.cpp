/*
 * Installs a zipped season from a browsed folder into the seasons folder under a proposed or typed
 * name. The tree, the three folder buttons and each opening go through LookIn, which keeps
 * folder_, label, tree and package list in step. Clicking a package proposes a folder name, which
 * the user may edit; BeginInstallation joins the highlighted name to folder_ and calls
 * InstallSeason. The choice to show all zip files lives in the program setup, is read at each
 * opening and is saved as soon as it is clicked.
 */
#include "office/ui/InstallSeasonForm.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <system_error>
#include <utility>

#include "office/ui/SeasonFolderTree.h"
#include "platform/Paths.h"

namespace fb {

namespace {

QString PathText(const std::filesystem::path& folder) { return QString::fromStdString(folder.string()); }

}  // namespace

// setup and prompt are held by reference and must outlive the window, while the hooks and the
// seasons path are its own. The lists stay empty until the first showing.
FBInstallSeasonFromZip::FBInstallSeasonFromZip(std::filesystem::path seasonsFolder, ProgramSetup& setup,
                                               InstallSeasonHooks hooks, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      seasonsFolder_(std::move(seasonsFolder)),
      setup_(setup),
      hooks_(std::move(hooks)),
      prompt_(prompt),
      gameDirLabel_(new QLabel(this)),
      zipFileList_(new QListWidget(this)),
      displayAll_(new QCheckBox(QStringLiteral("Display All Zip Files"), this)),
      newFolderText_(new QLineEdit(this)),
      downloads_(new QPushButton(QStringLiteral("Look In Downloads Folder"), this)) {
  setObjectName(QStringLiteral("FBInstallSeasonFromZip"));
  setWindowTitle(QStringLiteral("Season Installation"));
  // window() reaches the top-level window, so the icon is found even when the parent is a widget
  // inside it.
  if (parent) setWindowIcon(parent->window()->windowIcon());

  // The tree starts at the root because the game and downloads folders may lie outside the seasons
  // folder.
  const SeasonFolderTree tree = MakeSeasonFolderTree("/", this);
  folders_ = tree.folders;
  dir1_ = tree.view;
  gameDirLabel_->setObjectName(QStringLiteral("GameDirLabel"));
  zipFileList_->setObjectName(QStringLiteral("ZipFileList"));
  displayAll_->setObjectName(QStringLiteral("ZipDisplayAllZipFilesCheck"));
  newFolderText_->setObjectName(QStringLiteral("NewFolderText"));
  downloads_->setObjectName(QStringLiteral("LookInDownloadsFolderCommand"));
  auto* seasons = new QPushButton(QStringLiteral("Look In Seasons Folder"), this);
  seasons->setObjectName(QStringLiteral("LookInSeasonFolderCommand"));
  auto* game = new QPushButton(QStringLiteral("Look In Game Folder"), this);
  game->setObjectName(QStringLiteral("LookInGameCommand"));
  auto* install = new QPushButton(QStringLiteral("Begin &Installation"), this);
  install->setObjectName(QStringLiteral("Command1"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command2"));

  auto* from = new QGroupBox(QStringLiteral("Install From:"), this);
  auto* fromLayout = new QVBoxLayout(from);
  fromLayout->addWidget(gameDirLabel_);
  fromLayout->addWidget(dir1_);
  fromLayout->addWidget(seasons);
  fromLayout->addWidget(downloads_);
  fromLayout->addWidget(game);
  auto* pick = new QVBoxLayout;
  pick->addWidget(new QLabel(QStringLiteral("Highlight Season To Install:"), this));
  pick->addWidget(zipFileList_);
  pick->addWidget(displayAll_);
  auto* target = new QHBoxLayout;
  target->addWidget(new QLabel(QStringLiteral("Install To:"), this));
  target->addWidget(newFolderText_);
  pick->addLayout(target);
  auto* columns = new QHBoxLayout;
  columns->addWidget(from);
  columns->addLayout(pick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(install);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // Uses clicked and not a change of the current index, so the setCurrentIndex inside LookIn does
  // not call LookIn again.
  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { LookIn(folders_->filePath(index).toStdString()); });
  connect(seasons, &QPushButton::clicked, this, [this] { LookIn(seasonsFolder_); });
  connect(game, &QPushButton::clicked, this, [this] { LookIn(setup_.ProgramFolder); });
  connect(downloads_, &QPushButton::clicked, this, &FBInstallSeasonFromZip::LookInDownloads);
  // clicked comes from the user only, so the setChecked in Activate does not write the setup back
  // to disk.
  connect(displayAll_, &QCheckBox::clicked, this, &FBInstallSeasonFromZip::DisplayAllClicked);
  connect(zipFileList_, &QListWidget::itemClicked, this, &FBInstallSeasonFromZip::PackageClicked);
  // textEdited is not sent for setText, so a proposed name does not pass through NameEdited and
  // the correction made there does not call itself.
  connect(newFolderText_, &QLineEdit::textEdited, this, &FBInstallSeasonFromZip::NameEdited);
  connect(install, &QPushButton::clicked, this, &FBInstallSeasonFromZip::BeginInstallation);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Runs before the window is first shown, so the listing made by Activate already includes
  // whatever packages this puts into the seasons folder.
  CopyShippedPackages(setup_.ProgramFolder, seasonsFolder_);
}

void FBInstallSeasonFromZip::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Acting on them would throw the user back to the seasons folder and wipe a typed
  // name.
  if (!event->spontaneous()) Activate();
}

void FBInstallSeasonFromZip::Activate() {
  // Has to come before LookIn, because BuildZipFileList reads the box to decide what to list. Any
  // value other than 0 counts as on.
  displayAll_->setChecked(setup_.record.ShowAllZipFiles != 0);
  downloads_->setEnabled(true);
  LookIn(seasonsFolder_);
}

void FBInstallSeasonFromZip::LookIn(const std::filesystem::path& folder) {
  std::error_code ec;
  // A folder that cannot be shown leaves the list where it was.
  if (!std::filesystem::is_directory(folder, ec)) return;
  // From here on the steps belong together: the names in the list are bare file names and make a
  // path only with this folder_.
  folder_ = folder;
  gameDirLabel_->setText(PathText(folder_));
  dir1_->setCurrentIndex(folders_->index(PathText(folder_)));
  // A name left from the previous folder would belong to a package that is no longer listed.
  newFolderText_->clear();
  BuildZipFileList();
}

// Falls back to the seasons folder when the hook is not set, when it returns an empty path, or
// when its path is not a directory, so the button always has somewhere to go.
void FBInstallSeasonFromZip::LookInDownloads() {
  const std::filesystem::path downloads = hooks_.downloadsFolder ? hooks_.downloadsFolder() : std::filesystem::path{};
  std::error_code ec;
  LookIn(!downloads.empty() && std::filesystem::is_directory(downloads, ec) ? downloads : seasonsFolder_);
}

void FBInstallSeasonFromZip::BuildZipFileList() {
  // Clearing the list also drops the highlight, so a package has to be picked again after each
  // rebuild.
  zipFileList_->clear();
  for (const std::string& name : ListSeasonPackages(folder_, displayAll_->isChecked()))
    zipFileList_->addItem(QString::fromStdString(name));
}

void FBInstallSeasonFromZip::DisplayAllClicked() {
  BuildZipFileList();
  // Stored and saved at once, so the choice is kept even if the window is then cancelled.
  setup_.record.ShowAllZipFiles = displayAll_->isChecked() ? 1 : 0;
  SaveProgramSetup(setup_, prompt_);
}

void FBInstallSeasonFromZip::PackageClicked() {
  const QListWidgetItem* item = zipFileList_->currentItem();
  if (item == nullptr) return;
  // Replaces whatever the name field held, so a typed name is lost when a package is clicked
  // afterwards.
  newFolderText_->setText(QString::fromStdString(ProposedSeasonFolderName(item->text().toStdString())));
}

void FBInstallSeasonFromZip::NameEdited(const QString& text) {
  const QString cleaned = QString::fromStdString(CleanSeasonFolderText(text.toStdString()));
  // Written back only when cleaning changed something, because setText moves the cursor to the end
  // and would disturb typing in the middle of the name.
  if (cleaned != text) newFolderText_->setText(cleaned);
}

void FBInstallSeasonFromZip::BeginInstallation() {
  const QListWidgetItem* item = zipFileList_->currentItem();
  // A missing highlight and a name for which JoinInside gives no path both leave archive empty and
  // end in the same message, before anything is installed.
  const auto archive = item == nullptr ? std::nullopt : JoinInside(folder_, item->text().toStdString());
  if (!archive) {
    prompt_.Inform(kNoSeasonNameText, kNoSeasonNameText);
    return;
  }
  // The name goes on as it stands in the field, even when empty; this method makes no check of its
  // own on it.
  const SeasonInstallResult result =
      InstallSeason(*archive, seasonsFolder_, newFolderText_->text().toStdString(), hooks_.makeCurrent, prompt_);
  // With any other result the package and the name stay in place, so the user can change one of
  // them and try again.
  if (result != SeasonInstallResult::Installed) return;
  newFolderText_->clear();
  accept();
}

}  // namespace fb
