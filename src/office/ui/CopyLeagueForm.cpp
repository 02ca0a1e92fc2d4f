/*
 * Shows the league's present folder with a proposed name for the copy, and passes the name as
 * edited to CopyLeagueFolder. The constructor stores the two folders and builds the controls; the
 * texts are filled in by showEvent, so ProposedCopyName is asked when the window opens and not
 * when it is built.
 */
#include "office/ui/CopyLeagueForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "office/LeagueFolders.h"

namespace fb {

FBCOPYDATABASE::FBCOPYDATABASE(std::filesystem::path leagueFolder, std::filesystem::path seasonsFolder, Prompt& prompt,
                               QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      seasonsFolder_(std::move(seasonsFolder)),
      prompt_(prompt),
      label1_(new QLabel(this)),
      text1_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("FBCOPYDATABASE"));
  setWindowTitle(QStringLiteral("Copy Data Base"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  label1_->setObjectName(QStringLiteral("Label1"));
  text1_->setObjectName(QStringLiteral("Text1"));
  auto* copy = new QPushButton(QStringLiteral("Copy &Data Base"), this);
  copy->setObjectName(QStringLiteral("Command2"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1"));

  auto* current = new QHBoxLayout;
  current->addWidget(new QLabel(QStringLiteral("Current Folder:"), this));
  current->addWidget(label1_, 1);
  auto* target = new QHBoxLayout;
  target->addWidget(new QLabel(QStringLiteral("Copy To:"), this));
  target->addWidget(text1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Copy current data base."), this));
  layout->addLayout(current);
  layout->addLayout(target);
  layout->addLayout(buttons);

  connect(copy, &QPushButton::clicked, this, &FBCOPYDATABASE::CopyDataBase);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FBCOPYDATABASE::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored.
  // Filling the boxes again then would overwrite the name the user has typed.
  if (event->spontaneous()) return;
  label1_->setText(QString::fromStdString(leagueFolder_.string()));
  text1_->setText(QString::fromStdString(ProposedCopyName(leagueFolder_)));
}

void FBCOPYDATABASE::CopyDataBase() {
  // Override cursors stack up in Qt, so this call needs the matching restore below.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const LeagueCopyResult result =
      CopyLeagueFolder(leagueFolder_, seasonsFolder_, text1_->text().toStdString(), prompt_);
  QGuiApplication::restoreOverrideCursor();
  // Any other result leaves the window open with the typed name still in its box, so the user can
  // change it and try again.
  if (result == LeagueCopyResult::Copied) accept();
}

}  // namespace fb
