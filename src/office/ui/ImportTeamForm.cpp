/*
 * Imports one team from a browsed season folder into the slot fixed at construction. Showing the
 * window or clicking a folder refills listed_ and the visible list in the same order, so row n
 * stands for listed_[n]. Picking a row stores that entry's team number in importSourceSlot_, where
 * 0 means no choice. Import finds the number again in listed_ and hands the whole entry to
 * ImportTeam.
 */
#include "office/ui/ImportTeamForm.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "office/TeamImport.h"
#include "office/ui/SeasonFolderTree.h"
#include "platform/Cp1252.h"

namespace fb {

IMPORTTEAMFORM::IMPORTTEAMFORM(TeamSlotContext& context, int importTeamSlot, QWidget* parent)
    : QDialog(parent), context_(context), importTeamSlot_(importTeamSlot), folder_(context.program.folders.seasons) {
  setObjectName("IMPORTTEAMFORM");
  setWindowTitle("Import Team");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());

  auto* frame = new QGroupBox("Import Team", this);
  frame->setObjectName("Frame1");
  const SeasonFolderTree tree = MakeSeasonFolderTree(context.program.folders.seasons, frame);
  folders_ = tree.folders;
  dir1_ = tree.view;
  auto* label = new QLabel("Available Teams:", frame);
  label->setObjectName("Label1");
  teamList_ = new QListWidget(frame);
  teamList_->setObjectName("TEAMLIST");
  auto* import = new QPushButton("&Import Team", this);
  import->setObjectName("IMPORTCommand");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("CANCEL");

  auto* teams = new QVBoxLayout;
  teams->addWidget(label);
  teams->addWidget(teamList_, 1);
  auto* inner = new QHBoxLayout(frame);
  inner->addWidget(dir1_, 1);
  inner->addLayout(teams, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(import);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);
  resize(640, 420);

  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(folders_->filePath(index).toStdString()); });
  // currentRowChanged follows the keyboard as well as the mouse and reports -1 when no row is
  // current, which ChooseTeam turns into 0.
  connect(teamList_, &QListWidget::currentRowChanged, this, &IMPORTTEAMFORM::ChooseTeam);
  connect(import, &QPushButton::clicked, this, &IMPORTTEAMFORM::Import);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

IMPORTTEAMFORM::~IMPORTTEAMFORM() = default;

// The list is first filled here, not in the constructor. A later showing reads the folder last
// browsed again and forgets the team chosen before.
void IMPORTTEAMFORM::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
}

void IMPORTTEAMFORM::ChooseFolder(const std::filesystem::path& folder) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  folder_ = folder;
  FillList();
  QApplication::restoreOverrideCursor();
}

void IMPORTTEAMFORM::FillList() {
  // Choice and entries are reset before the read, so a folder without readable teams ends with an
  // empty list and nothing to import.
  importSourceSlot_ = 0;
  listed_.clear();
  {
    // Clearing the list can change its current row; without the blocker ChooseTeam could run in
    // the middle of the rebuild. The braces end the blocking before the folder is read.
    const QSignalBlocker quiet(teamList_);
    teamList_->clear();
  }
  auto teams = ImportTeamChoices(folder_, context_.prompt);
  if (!teams) return;
  listed_ = std::move(*teams);
  const QSignalBlocker quiet(teamList_);
  for (const BrowsedTeam& team : listed_) teamList_->addItem(QString::fromStdString(Cp1252ToUtf8(team.city)));
}

// With three teams listed, row 2 gives the number of listed_[2], while rows -1 and 3 give 0.
void IMPORTTEAMFORM::ChooseTeam(int row) {
  importSourceSlot_ = row >= 0 && static_cast<std::size_t>(row) < listed_.size()
                          ? listed_[static_cast<std::size_t>(row)].teamNumber
                          : 0;
}

bool IMPORTTEAMFORM::Import() {
  // Raised ahead of the checks, so it is set whether or not a team is then imported.
  context_.program.NewsRebuildPending = true;
  const auto chosen = std::find_if(listed_.begin(), listed_.end(),
                                   [this](const BrowsedTeam& team) { return team.teamNumber == importSourceSlot_; });
  // 0 is tested on its own because it marks "no choice", even if a listed entry carried that
  // number.
  if (importSourceSlot_ == 0 || chosen == listed_.end()) {
    context_.prompt.Inform("A team has not been selected!", "No team selected!");
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool imported = ImportTeam(folder_, *chosen, context_, importTeamSlot_);
  QApplication::restoreOverrideCursor();
  // A failed import keeps the window open with the same team chosen, ready for another try.
  if (imported) accept();
  return imported;
}

}  // namespace fb
