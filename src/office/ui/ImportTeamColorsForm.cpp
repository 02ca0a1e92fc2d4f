/*
 * Brings team looks from a picked season folder into the open league once the user has agreed.
 * Clicks in the tree and each showing of the window set folder_, which Import reads whether it was
 * started by the button or by a double-click. Import asks first, then builds a load context and
 * runs the copy under a wait cursor; a refusal or a failed import leaves the window open.
 */
#include "office/ui/ImportTeamColorsForm.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "office/ImportTeamColors.h"
#include "office/TeamInformation.h"
#include "office/ui/SeasonFolderTree.h"

namespace fb {

FbImportTeamColorsNicknamesLogos::FbImportTeamColorsNicknamesLogos(ProgramState& program, League& league,
                                                                   Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName("FbImportTeamColorsNicknamesLogos");
  setWindowTitle("Import Team Colors, Logos, Nicknames");
  auto* label1 = new QLabel("Current League:", this);
  label1->setObjectName("Label1");
  currentLeague_ = new QLabel(this);
  currentLeague_->setObjectName("CurrentLeagueLabel");
  auto* label2 =
      new QLabel("Double-click a folder to import team nicknames, abbreviations, colors, logos and stadiums.", this);
  label2->setObjectName("Label2");
  label2->setWordWrap(true);
  const SeasonFolderTree tree = MakeSeasonFolderTree(program_.folders.seasons, this);
  folders_ = tree.folders;
  dir1_ = tree.view;
  auto* import = new QPushButton("Import", this);
  import->setObjectName("Command2");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command1");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addWidget(currentLeague_);
  layout->addWidget(label2);
  layout->addWidget(dir1_, 1);
  layout->addWidget(import);
  layout->addWidget(cancel);
  resize(460, 480);

  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(folders_->filePath(index).toStdString()); });
  // Sets the folder itself, so that Import works on the row double-clicked without relying on an
  // earlier clicked signal.
  connect(dir1_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    ChooseFolder(folders_->filePath(index).toStdString());
    Import();
  });
  connect(import, &QPushButton::clicked, this, &FbImportTeamColorsNicknamesLogos::Import);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

// Each showing starts again at the seasons folder, dropping the folder picked last time, and reads
// the league folder afresh in case another league has been opened.
void FbImportTeamColorsNicknamesLogos::showEvent(QShowEvent* event) {
  currentLeague_->setText(QString::fromStdString(program_.setup.LeagueFolder.string()));
  ChooseFolder(program_.folders.seasons);
  QDialog::showEvent(event);
}

void FbImportTeamColorsNicknamesLogos::ChooseFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  // Moving the current index does not emit clicked, so this cannot call back into ChooseFolder.
  dir1_->setCurrentIndex(folders_->index(QString::fromStdString(folder.string())));
}

void FbImportTeamColorsNicknamesLogos::Import() {
  const std::string question = "Import from " + folder_.string();
  // Nothing has been touched before this answer, so declining leaves league and window as they
  // were.
  if (!prompt_.AskYesNo(question, question)) return;
  TeamLoadContext load = EditorLoadContext(program_, league_, prompt_);
  // Set only after the question, so the user answers it with the normal pointer, and restored
  // before the result is looked at, so both outcomes get the pointer back.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool imported = ImportTeamColors(folder_, league_.teams, load);
  QApplication::restoreOverrideCursor();
  if (imported) hide();
}

}  // namespace fb
