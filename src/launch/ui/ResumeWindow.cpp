/*
 * Lets the user pick, delete or clear the saved games of one season folder. The list holds the
 * names that ListSavedGames returns, and those names are both what is handed back and what is
 * passed to DeleteSavedGame. Picking stores the name in chosen_ and accepts the dialog; deleting
 * asks first and then rebuilds the list with Refresh. Mouse and keyboard meet in the same methods:
 * signals and the event filter both lead to Pick, and the filter alone leads to DeleteSelected.
 */
#include "launch/ui/ResumeWindow.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "season/GameResume.h"

namespace fb {

ResumeWindow::ResumeWindow(const std::filesystem::path& seasonFolder, Prompt& prompt, QWidget* parent)
    : QDialog(parent), folder_(seasonFolder), prompt_(prompt) {
  setObjectName("RESUMECHOICES");
  setWindowTitle(
      QString::fromUtf8(kAvailableGamesCaption.data(), static_cast<qsizetype>(kAvailableGamesCaption.size())));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Available Games:", this);
  files_ = new QListWidget(this);
  files_->setObjectName("File1");
  files_->setToolTip("Double click to select game");
  files_->installEventFilter(this);
  // Key presses arrive at the list itself but mouse context menus at its viewport, so both need
  // the filter.
  files_->viewport()->installEventFilter(this);
  label->setBuddy(files_);
  layout->addWidget(label);
  layout->addWidget(files_, 1);
  auto* buttons = new QHBoxLayout;
  clear_ = new QPushButton("&Clear All Saved Games", this);
  clear_->setObjectName("CLEARCommand");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("CancelCommand");
  buttons->addWidget(clear_);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(files_, &QListWidget::itemDoubleClicked, this, &ResumeWindow::Pick);
  connect(clear_, &QPushButton::clicked, this, &ResumeWindow::ClearAll);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(480, 360);
  Refresh();
}

void ResumeWindow::Refresh() {
  files_->clear();
  for (const std::string& name : ListSavedGames(folder_)) files_->addItem(QString::fromStdString(name));
}

void ResumeWindow::Pick() {
  if (files_->currentItem() == nullptr) return;
  chosen_ = files_->currentItem()->text().toStdString();
  accept();
}

void ResumeWindow::DeleteSelected() {
  if (files_->currentItem() == nullptr) return;
  // The name is copied out because Refresh destroys the list items.
  const std::string name = files_->currentItem()->text().toStdString();
  const std::string question = "Delete " + name;
  if (!prompt_.AskYesNo(question, question, PromptKind::Critical)) return;
  DeleteSavedGame(folder_, name);
  Refresh();
}

void ResumeWindow::ClearAll() {
  if (!prompt_.AskYesNo(kClearSavedGamesQuestion, kClearSavedGamesQuestion, PromptKind::Critical)) return;
  // Deletes the names listed, not the folder as it is now: a game saved since the last Refresh
  // stays.
  for (int row = 0; row < files_->count(); ++row) DeleteSavedGame(folder_, files_->item(row)->text().toStdString());
  Refresh();
}

bool ResumeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == files_->viewport() && event->type() == QEvent::ContextMenu) {
    DeleteSelected();
    return true;
  }
  if (watched == files_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Pick();
      // Returning true ends the key press here; passed on to the dialog, Enter could also press an
      // auto-default button.
      return true;
    }
    if (key == Qt::Key_Delete) {
      DeleteSelected();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fb
