/*
 * A small dialog that takes a league name and passes it to the hook given by its opener. It makes
 * no folder itself: the hook does the work and its answer decides whether the window closes.
 */
#include "office/ui/BlankLeagueForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "office/LeagueFolders.h"

namespace fb {

// The name field starts with the default league name. It is converted with an explicit length
// because a string_view need not end in a null character.
BLANKLEAGUE::BLANKLEAGUE(std::filesystem::path seasonsFolder, CreateLeague create, QWidget* parent)
    : QDialog(parent),
      seasonsFolder_(std::move(seasonsFolder)),
      create_(std::move(create)),
      label1_(new QLabel(this)),
      text1_(new QLineEdit(
          QString::fromUtf8(kDefaultBlankLeagueName.data(), static_cast<qsizetype>(kDefaultBlankLeagueName.size())),
          this)) {
  setObjectName(QStringLiteral("BLANKLEAGUE"));
  setWindowTitle(QStringLiteral("Create Blank League"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  label1_->setObjectName(QStringLiteral("Label1"));
  text1_->setObjectName(QStringLiteral("Text1"));
  auto* createButton = new QPushButton(QStringLiteral("C&reate Folder"), this);
  createButton->setObjectName(QStringLiteral("Command2"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(createButton);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter a new league folder name."), this));
  layout->addWidget(label1_);
  layout->addWidget(text1_);
  layout->addLayout(buttons);

  connect(createButton, &QPushButton::clicked, this, &BLANKLEAGUE::CreateFolder);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BLANKLEAGUE::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows where the new folder will go. The typed name is left alone, so a dialog shown again
  // keeps it.
  if (!event->spontaneous()) label1_->setText(QString::fromStdString(seasonsFolder_.string()));
}

void BLANKLEAGUE::CreateFolder() {
  // The text goes to the hook as typed, in UTF-8, even when empty; judging the name is the hook's
  // part. On false the dialog stays open with the text still there.
  if (create_(text1_->text().toStdString())) accept();
}

}  // namespace fb
