/*
 * A dialog that picks a target folder from a tree and hands it to BackupLeague, closing only when
 * that reports success. ChooseFolder sets the stored path and the tree's current row together;
 * both the first showing and a click in the tree go through it, so the two stay in step.
 */
#include "office/ui/BackupLeagueForm.h"

#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "office/LeagueFolders.h"
#include "office/ui/SeasonFolderTree.h"

namespace fb {

BACKUPLEAGUEFORM::BACKUPLEAGUEFORM(std::filesystem::path leagueFolder, std::filesystem::path seasonsFolder,
                                   const TeamCityTable& cities, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      seasonsFolder_(std::move(seasonsFolder)),
      cities_(cities),
      prompt_(prompt),
      pleaseWait_(new QLabel(this)) {
  setObjectName(QStringLiteral("BACKUPLEAGUEFORM"));
  setWindowTitle(QStringLiteral("Backup League"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  const SeasonFolderTree tree = MakeSeasonFolderTree("/", this);
  // The model is kept beside the view because it translates between tree rows and paths, in both
  // directions.
  folders_ = tree.folders;
  dir1_ = tree.view;
  pleaseWait_->setObjectName(QStringLiteral("PLEASEWAIT"));
  auto* begin = new QPushButton(QStringLiteral("&Begin Backup"), this);
  begin->setObjectName(QStringLiteral("Command2"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pleaseWait_, 1);
  buttons->addWidget(begin);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Choose Backup Location:"), this));
  layout->addWidget(dir1_);
  layout->addLayout(buttons);

  // `clicked` comes from the mouse alone, so the row set inside ChooseFolder does not call back
  // into it.
  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(folders_->filePath(index).toStdString()); });
  connect(begin, &QPushButton::clicked, this, &BACKUPLEAGUEFORM::BeginBackup);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BACKUPLEAGUEFORM::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example on restoring a minimized window;
  // returning here keeps the folder the user has picked.
  if (event->spontaneous()) return;
  pleaseWait_->clear();
  ChooseFolder(seasonsFolder_);
}

void BACKUPLEAGUEFORM::ChooseFolder(const std::filesystem::path& folder) {
  backupFolder_ = folder;
  // A path the model does not know gives an invalid index: no row is current then, but
  // backupFolder_ still holds the path.
  dir1_->setCurrentIndex(folders_->index(QString::fromStdString(folder.string())));
}

void BACKUPLEAGUEFORM::BeginBackup() {
  pleaseWait_->setText(QStringLiteral("Please wait..."));
  // Override cursors stack, so this one needs its matching restore after the copy.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool done = BackupLeague(leagueFolder_, cities_, backupFolder_, prompt_);
  QGuiApplication::restoreOverrideCursor();
  pleaseWait_->clear();
  // After a failure the window stays open with the same folder chosen, ready for another try.
  if (done) accept();
}

}  // namespace fb
