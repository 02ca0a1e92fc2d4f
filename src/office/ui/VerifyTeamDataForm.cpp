/*
 * Shows a dialog that checks the two sides of a game against a folder of team files. Each show
 * event rebuilds the prompt text from the sides and hands the folder list its starting folder
 * again. The Verify button then passes both sides and the folder chosen at that moment to
 * VerifyTeamData, and a verdict, if there is one, goes out through the prompt.
 */
#include "office/ui/VerifyTeamDataForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "office/VerifyTeamData.h"
#include "office/ui/FolderChoice.h"
#include "platform/Cp1252.h"

namespace fb {

FbVerifyTeamDataForm::FbVerifyTeamDataForm(const PlaySide& side1, const PlaySide& side2,
                                           std::filesystem::path leagueFolder, Prompt& prompt, QWidget* parent)
    : QDialog(parent), side1_(side1), side2_(side2), leagueFolder_(std::move(leagueFolder)), prompt_(prompt) {
  setObjectName("FbVerifyTeamDataForm");
  setWindowTitle("Verify Team Data");
  verifyLabel_ = new QLabel(this);
  verifyLabel_->setObjectName("VerifyLabel");
  verifyLabel_->setWordWrap(true);
  dir1_ = new FolderChoice("Dir1", this);
  auto* verify = new QPushButton("Verify", this);
  verify->setObjectName("VerifyCommand");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("OkCommand");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(verifyLabel_);
  layout->addWidget(dir1_);
  layout->addWidget(verify);
  layout->addWidget(cancel);
  resize(460, 220);

  connect(verify, &QPushButton::clicked, this, &FbVerifyTeamDataForm::Verify);
  // Cancel hides the window and leaves it alive, so a later show goes through showEvent again.
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void FbVerifyTeamDataForm::showEvent(QShowEvent* event) {
  verifyLabel_->setText(QString::fromStdString(Cp1252ToUtf8(VerifyTeamDataPrompt(side1_, side2_))));
  dir1_->SetFolder(leagueFolder_);
  QDialog::showEvent(event);
}

void FbVerifyTeamDataForm::Verify() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto verdict = VerifyTeamData(side1_, side2_, dir1_->Folder(), prompt_);
  // The wait cursor goes before the verdict is told, so the message does not appear under it. Qt
  // stacks override cursors, so each set needs its own restore.
  QApplication::restoreOverrideCursor();
  // An empty verdict shows nothing; only its text is converted here, the title is passed as it is.
  if (verdict) prompt_.Inform(Cp1252ToUtf8(verdict->text), verdict->title);
}

}  // namespace fb
