/*
 * Builds a modal question with three buttons and keeps the answer as a text that outlives the
 * closing. The two write buttons store their answer and accept; everything else ends in the
 * rejecting path, which stores the cancel answer. Each new showing starts from cancel again, so an
 * earlier answer cannot leak into the next use.
 */
#include "platform/ui/FileExistsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fb {

DISKCHOICE::DISKCHOICE(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("File already exits"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  auto* overwrite = new QPushButton(QStringLiteral("&Overwrite file"), this);
  auto* append = new QPushButton(QStringLiteral("&Add to existing file"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  overwrite->setObjectName(QStringLiteral("overwriteButton"));
  append->setObjectName(QStringLiteral("appendButton"));
  cancel->setObjectName(QStringLiteral("cancelButton"));
  overwrite->setAutoDefault(false);
  append->setAutoDefault(false);
  // Enter cancels unless the user moves to another button, since neither write button may become
  // the default by itself.
  cancel->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Warning: This file already exists!"), this));
  auto* row = new QHBoxLayout;
  row->addWidget(overwrite);
  row->addWidget(append);
  row->addWidget(cancel);
  layout->addLayout(row);

  connect(overwrite, &QPushButton::clicked, this, [this] { Choose(kFileExistsOverwrite); });
  connect(append, &QPushButton::clicked, this, [this] { Choose(kFileExistsAppend); });
  connect(cancel, &QPushButton::clicked, this, &DISKCHOICE::reject);
}

void DISKCHOICE::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimizing, and
  // must not reset the choice.
  if (!event->spontaneous()) choice_ = kFileExistsCancel;
}

void DISKCHOICE::Choose(std::string_view choice) {
  // Stored before accept(), whose signals may lead a listener to read it.
  choice_ = choice;
  accept();
}

// Escape and the window's close button arrive here too, not just the Cancel button.
void DISKCHOICE::reject() {
  choice_ = kFileExistsCancel;
  QDialog::reject();
}

}  // namespace fb
