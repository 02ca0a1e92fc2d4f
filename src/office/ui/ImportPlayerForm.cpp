/*
 * Copies players out of another season's rosters into the receiving side, one click at a time.
 * Control runs from folder to team to player, and each step empties and refills what depends on
 * it. ImportTeamNumbers and ImportPlayerSlots run parallel to the rows of the two lists and turn a
 * clicked row into a team number or a player slot, so list and vector must be cleared and filled
 * together. browsed_ keeps the roster last read, and ImportPlayer takes the player from there
 * without reading the folder again.
 */
#include "office/ui/ImportPlayerForm.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "office/PlayerImport.h"
#include "office/ui/SeasonFolderTree.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {

// Record texts are Windows-1252.
QString ImportPlayerFormToQ(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

}  // namespace

FbImportPlayer::FbImportPlayer(const std::filesystem::path& seasonsFolder, PlaySide& side, int homeTeam,
                               TeamLoadContext& load, QWidget* parent)
    : QDialog(parent), side_(side), homeTeam_(homeTeam), load_(load), folder_(seasonsFolder) {
  setObjectName("FbImportPlayer");
  const SeasonFolderTree tree = MakeSeasonFolderTree(seasonsFolder, this);
  folders_ = tree.folders;
  dir1_ = tree.view;

  teamList_ = new QListWidget(this);
  teamList_->setObjectName("TEAMLIST");
  playerList_ = new QListWidget(this);
  playerList_->setObjectName("PlayerList");
  playerList_->setFont(FixedPitchFont());
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("ExitCommand");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Import Folder", this), 0, 0);
  layout->addWidget(new QLabel("Available Teams", this), 0, 1);
  layout->addWidget(new QLabel("Available Players", this), 0, 2);
  layout->addWidget(dir1_, 1, 0);
  layout->addWidget(teamList_, 1, 1);
  layout->addWidget(playerList_, 1, 2);
  layout->addWidget(new QLabel("Double-click player to import a copy to your team.", this), 2, 2);
  layout->addWidget(exit, 3, 2, Qt::AlignRight);
  resize(900, 480);

  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(folders_->filePath(index).toStdString()); });
  connect(teamList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListPlayers(teamList_->row(item)); });
  connect(playerList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ImportPlayer(playerList_->row(item)); });
  connect(exit, &QPushButton::clicked, this, &QDialog::hide);
}

FbImportPlayer::~FbImportPlayer() = default;

// The title is built at each showing, so it follows the team side_ holds at that moment. Refilling
// the list also picks up changes in the folder since the last showing, at the price of the earlier
// team choice.
void FbImportPlayer::showEvent(QShowEvent* event) {
  setWindowTitle(
      ImportPlayerFormToQ("Import A Player To " + std::string(TrimRightBlanks(std::string_view(side_.team.city)))));
  FillTeamList();
  QDialog::showEvent(event);
}

void FbImportPlayer::ChooseFolder(const std::filesystem::path& folder) {
  // Override cursors stack, so this call needs exactly one restore; FillTeamList returns here even
  // when the folder gives no teams.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  folder_ = folder;
  FillTeamList();
  QApplication::restoreOverrideCursor();
}

void FbImportPlayer::FillTeamList() {
  teamList_->clear();
  ImportTeamNumbers.clear();
  playerList_->clear();
  ImportPlayerSlots.clear();
  // Everything below the folder is emptied before the read, so a failed read leaves no row that
  // could point into the previous folder's teams.
  browsed_.reset();
  const auto teams = ReadSeasonTeams(folder_, load_.prompt);
  if (!teams) return;
  for (const BrowsedTeam& team : *teams) {
    ImportTeamNumbers.push_back(team.teamNumber);
    teamList_->addItem(ImportPlayerFormToQ(ImportTeamLine(team)));
  }
}

void FbImportPlayer::ListPlayers(int row) {
  playerList_->clear();
  // A row out of range leaves the former roster in browsed_, but with no slots listed ImportPlayer
  // refuses every row.
  ImportPlayerSlots.clear();
  if (row < 0 || static_cast<std::size_t>(row) >= ImportTeamNumbers.size()) return;
  browsed_ = ReadSeasonRoster(folder_, ImportTeamNumbers[static_cast<std::size_t>(row)], load_.prompt);
  if (!browsed_) return;
  for (const ImportPlayerLine& line : ImportPlayerList(*browsed_)) {
    // The row of a line need not equal its slot: with slots 0, 2 and 5 listed, a click on row 1
    // imports slot 2.
    ImportPlayerSlots.push_back(line.slot);
    playerList_->addItem(ImportPlayerFormToQ(line.text));
  }
}

void FbImportPlayer::ImportPlayer(int row) {
  if (!browsed_ || row < 0 || static_cast<std::size_t>(row) >= ImportPlayerSlots.size()) return;
  // The slots were listed from this same roster, so browsed_ must not be replaced without
  // refilling ImportPlayerSlots.
  ImportPlayerCopy(browsed_->players[ImportPlayerSlots[static_cast<std::size_t>(row)]], side_, homeTeam_, load_);
}

}  // namespace fb
