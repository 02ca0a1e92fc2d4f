/*
 * Lets the user pick a folder and type a file name, and writes both into a SaveFileChoice that the
 * caller owns. ShowFolder records the folder whenever it fills the lists, while the name is stored
 * only by Save, after its checks. reject empties both, which is how the caller recognises a
 * cancel. The choice and the prompt are held by reference and must outlive the dialog.
 */
#include "platform/ui/SaveFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "platform/Paths.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoNameMessage = "You must enter a file name!";
constexpr std::string_view kUnsafeNameMessage =
    "A file name cannot contain a folder separator, a drive or a control character!";
constexpr std::string_view kUnsafeNameCaption = "Invalid File Name";
const QString kParentFolder = QStringLiteral("..");

QString ToQt(const fs::path& path) { return QString::fromStdString(path.string()); }
fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }

}  // namespace

std::optional<fs::path> SaveFileChoice::ChosenFile() const {
  if (SaveDialogFolder.empty() || SaveFileName.empty()) return std::nullopt;
  // JoinInside can refuse the name as well, so an empty result does not prove that the user
  // cancelled.
  return JoinInside(SaveDialogFolder, SaveFileName);
}

FbOrrinSaveFile::FbOrrinSaveFile(SaveFileChoice& choice, fs::path ProgramFolder, fs::path LeagueFolder, Prompt& prompt,
                                 QWidget* parent)
    : QDialog(parent),
      choice_(choice),
      programFolder_(std::move(ProgramFolder)),
      leagueFolder_(std::move(LeagueFolder)),
      prompt_(prompt),
      driveList_(new QComboBox(this)),
      folderLabel_(new QLabel(this)),
      folderList_(new QListWidget(this)),
      fileList_(new QListWidget(this)),
      nameBox_(new QLineEdit(this)),
      extensionLabel_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Choose file name and location."));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  driveList_->setObjectName(QStringLiteral("driveList"));
  folderList_->setObjectName(QStringLiteral("folderList"));
  fileList_->setObjectName(QStringLiteral("fileList"));
  nameBox_->setObjectName(QStringLiteral("FileNameText"));
  extensionLabel_->setObjectName(QStringLiteral("extensionLabel"));
  for (const QFileInfo& drive : QDir::drives()) driveList_->addItem(drive.absolutePath());

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  save->setObjectName(QStringLiteral("saveButton"));
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // Enter in the name box then acts as Save.
  save->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(driveList_, 0, 0);
  layout->addWidget(folderLabel_, 1, 0);
  layout->addWidget(folderList_, 2, 0);
  layout->addWidget(fileList_, 0, 1, 3, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameBox_);
  nameRow->addWidget(extensionLabel_);
  layout->addLayout(nameRow, 3, 0, 1, 2);
  layout->addWidget(buttons, 4, 0, 1, 2);

  // textActivated fires only for a choice made by the user, so setting the index in showEvent does
  // not trigger a folder change.
  connect(driveList_, &QComboBox::textActivated, this, [this](const QString& drive) { ShowFolder(ToPath(drive)); });
  connect(folderList_, &QListWidget::itemActivated, this, &FbOrrinSaveFile::FolderActivated);
  connect(fileList_, &QListWidget::itemClicked, this, &FbOrrinSaveFile::FileClicked);
  // Connected to Save rather than accept(), so that a refused name leaves the dialog open.
  connect(save, &QPushButton::clicked, this, &FbOrrinSaveFile::Save);
  connect(cancel, &QPushButton::clicked, this, &FbOrrinSaveFile::reject);
}

void FbOrrinSaveFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; starting over then would wipe a name already typed.
  if (event->spontaneous()) return;
  const int drive = driveList_->findText(ToQt(programFolder_.root_path()));
  if (drive >= 0) driveList_->setCurrentIndex(drive);
  choice_.SaveFileName.clear();
  nameBox_->clear();
  extensionLabel_->setText(QString::fromStdString(choice_.SaveFileExtension));
  ShowFolder(leagueFolder_);
  nameBox_->setFocus();
}

void FbOrrinSaveFile::ShowFolder(const fs::path& folder) {
  // A trailing separator would make the chosen file "folder//name".
  const fs::path shown = folder.has_filename() || folder == folder.root_path() ? folder : folder.parent_path();
  choice_.SaveDialogFolder = shown;
  folderLabel_->setText(ToQt(shown));

  const QDir dir(ToQt(shown));
  folderList_->clear();
  // The root has no parent to go to. Elsewhere the entry is added by hand, ahead of the folders,
  // because the listing below leaves out "..".
  if (shown != shown.root_path()) folderList_->addItem(kParentFolder);
  folderList_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

  // The second star lets text follow the extension: with ".txt" the pattern is "*.txt*", which
  // lists "a.txt" and also "a.txt.bak".
  const QString pattern = QStringLiteral("*") + QString::fromStdString(choice_.SaveFileExtension) + QStringLiteral("*");
  fileList_->clear();
  fileList_->addItems(dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FbOrrinSaveFile::FolderActivated(QListWidgetItem* item) {
  const fs::path current = choice_.SaveDialogFolder;
  // From "/league/reports", ".." shows "/league" and "old" shows "/league/reports/old".
  ShowFolder(item->text() == kParentFolder ? current.parent_path() : current / ToPath(item->text()));
}

void FbOrrinSaveFile::FileClicked(QListWidgetItem* item) {
  // Drops the dot and a three-letter extension.
  const QString name = item->text();
  // "scores.txt" has 10 characters and leaves the first 6, "scores". The lower bound matters for
  // names under 4 characters: left() with a negative count would return the whole name.
  nameBox_->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
}

void FbOrrinSaveFile::Save() {
  // Trimming comes first, so a name of blanks alone is refused as empty.
  const std::string name = nameBox_->text().trimmed().toStdString();
  if (name.empty()) {
    prompt_.Inform(kNoNameMessage, kNoNameMessage);
    return;
  }
  // A name typed with its extension, in any case, keeps it as typed rather
  // than getting a second one.
  const std::string& extension = choice_.SaveFileExtension;
  // With ".txt", "Report.TXT" stays as it is and "report" becomes "report.txt". The size test
  // makes a bare ".txt" count as a name without extension, giving ".txt.txt".
  const bool typedWithExtension =
      name.size() > extension.size() &&
      QString::fromStdString(name).endsWith(QString::fromStdString(extension), Qt::CaseInsensitive);
  const std::string fileName = typedWithExtension ? name : name + extension;
  // The check runs on the completed name, so what is tested is exactly what gets stored.
  if (!IsSafeBareName(fileName)) {
    prompt_.Inform(kUnsafeNameMessage, kUnsafeNameCaption);
    return;
  }
  choice_.SaveFileName = fileName;
  accept();
}

// Escape and the close box arrive here as well as the Cancel button. The folder has been recorded
// since the dialog was shown, so it must be cleared, and before the base class closes the dialog
// and signals its end.
void FbOrrinSaveFile::reject() {
  choice_.SaveDialogFolder.clear();
  choice_.SaveFileName.clear();
  QDialog::reject();
}

}  // namespace fb
