/*
 * Lets the user walk through drives and folders to a schedule file and hands the picked file to
 * ImportScheduleFile with the league's schedule. ShowFolder is the one place that sets folder_ and
 * refills both lists; showing the window, choosing a drive and activating a folder lead to it.
 * Import joins folder_ with the current file name, so the lists and folder_ must change together.
 * The dialog is accepted only after an import that succeeded.
 */
#include "office/ui/ScheduleImportForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "office/ScheduleImport.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

// The same text is put into the folder list by ShowFolder and recognised by FolderActivated, so
// both must use this constant.
const QString kScheduleImportFormParentFolder = QStringLiteral("..");

QString ScheduleImportFormToQt(const fs::path& path) { return QString::fromStdString(path.string()); }

// The patterns come as one text joined by semicolons, while QDir wants a list: "*.a;*.b" becomes
// two filters.
QStringList Patterns() {
  return QString::fromUtf8(kScheduleImportPatterns.data(), static_cast<qsizetype>(kScheduleImportPatterns.size()))
      .split(QLatin1Char(';'));
}

}  // namespace

FBImportCSVSchedule::FBImportCSVSchedule(fs::path ProgramFolder, fs::path LeagueFolder, League& league, Prompt& prompt,
                                         QWidget* parent)
    : QDialog(parent),
      programFolder_(std::move(ProgramFolder)),
      leagueFolder_(std::move(LeagueFolder)),
      league_(league),
      prompt_(prompt),
      drives_(new QComboBox(this)),
      folderLabel_(new QLabel(this)),
      folders_(new QListWidget(this)),
      files_(new QListWidget(this)) {
  setObjectName(QStringLiteral("FBImportCSVSchedule"));
  setWindowTitle(QStringLiteral("Import CSB Schedule"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  drives_->setObjectName(QStringLiteral("Drive1"));
  folders_->setObjectName(QStringLiteral("Dir1"));
  files_->setObjectName(QStringLiteral("File1"));
  for (const QFileInfo& drive : QDir::drives()) drives_->addItem(drive.absolutePath());

  auto* import = new QPushButton(QStringLiteral("Import"), this);
  auto* save = new QPushButton(QStringLiteral("Save"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  import->setObjectName(QStringLiteral("ImportCommand"));
  save->setObjectName(QStringLiteral("SaveCommand"));
  cancel->setObjectName(QStringLiteral("CancelCommand"));

  auto* notes = new QVBoxLayout;
  for (const char* text : {"Required File Format:", "Week, Visitor, Home", "File Format Notes:",
                           "Note: Team name must be the full city name used in your game folder."})
    notes->addWidget(new QLabel(QString::fromUtf8(text), this));

  auto* layout = new QGridLayout(this);
  layout->addWidget(drives_, 0, 0);
  layout->addWidget(folderLabel_, 1, 0);
  layout->addWidget(folders_, 2, 0);
  layout->addWidget(files_, 0, 1, 3, 1);
  layout->addLayout(notes, 0, 2, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(import);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 3, 0, 1, 3);

  // textActivated fires only on a choice by the user, so filling the combo box or resetting its
  // index in code does not start a folder change.
  connect(drives_, &QComboBox::textActivated, this, &FBImportCSVSchedule::ChooseDrive);
  connect(folders_, &QListWidget::itemActivated, this, &FBImportCSVSchedule::FolderActivated);
  connect(import, &QPushButton::clicked, this, &FBImportCSVSchedule::Import);
  // Save closes the window with the same rejected result as Cancel; a caller sees acceptance only
  // from Import.
  connect(save, &QPushButton::clicked, this, &FBImportCSVSchedule::reject);
  connect(cancel, &QPushButton::clicked, this, &FBImportCSVSchedule::reject);
}

void FBImportCSVSchedule::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Skipping them keeps the folder the user has browsed to.
  if (!event->spontaneous()) ShowFolder(leagueFolder_);
}

void FBImportCSVSchedule::ShowFolder(const fs::path& folder) {
  // A path that ends in a separator has no file name, and its parent_path only drops the
  // separator: "a/b/" becomes "a/b". Without this, going up from "a/b/" would land in "a/b" again.
  // A root is kept whole.
  folder_ = folder.has_filename() || folder == folder.root_path() ? folder : folder.parent_path();
  folderLabel_->setText(ScheduleImportFormToQt(folder_));
  const QDir dir(ScheduleImportFormToQt(folder_));
  folders_->clear();
  // The filter below leaves out "." and "..", so the way up is added by hand, first in the list
  // and not at a root.
  if (folder_ != folder_.root_path()) folders_->addItem(kScheduleImportFormParentFolder);
  folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  files_->clear();
  files_->addItems(dir.entryList(Patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FBImportCSVSchedule::FolderActivated(QListWidgetItem* item) {
  // The new path is complete before ShowFolder clears the list, which deletes the item it was
  // built from.
  ShowFolder(item->text() == kScheduleImportFormParentFolder ? folder_.parent_path()
                                                             : folder_ / item->text().toStdString());
}

void FBImportCSVSchedule::ChooseDrive(const QString& drive) {
  const fs::path root(drive.toStdString());
  std::error_code error;
  // The overload with an error code reports an unreadable drive as false instead of throwing.
  if (fs::is_directory(root, error)) {
    ShowFolder(root);
    return;
  }
  QApplication::beep();
  // The folder lists still show the earlier folder here; only the combo box goes back, to the
  // drive of the program folder. findText gives -1 when no entry matches, and then the choice
  // stays.
  const int home = drives_->findText(ScheduleImportFormToQt(programFolder_.root_path()));
  if (home >= 0) drives_->setCurrentIndex(home);
}

void FBImportCSVSchedule::Import() {
  const QListWidgetItem* chosen = files_->currentItem();
  if (chosen == nullptr) return;
  const fs::path file = folder_ / chosen->text().toStdString();
  // A false result leaves the window open, so another file can be picked.
  if (ImportScheduleFile(file, leagueFolder_, league_.teams.TeamCities, league_.schedule, prompt_)) accept();
}

}  // namespace fb
