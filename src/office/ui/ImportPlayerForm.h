#pragma once
// The Import A Player window: a season folder, one of its teams, one of its
// players; a click on the player copies him into the first free slot of the
// receiving team. The window stays open for further imports.

#include <QDialog>
#include <filesystem>
#include <memory>
#include <vector>

#include "office/SeasonBrowse.h"
#include "platform/Prompt.h"
#include "store/PlaySide.h"
#include "team/TeamLoad.h"

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace fb {

class FbImportPlayer final : public QDialog {
  Q_OBJECT

 public:
  // `load` names the receiving team's league; `side` takes the receiving
  // team `homeTeam` after every import. The browse starts in
  // `seasonsFolder`. Every service must outlive the window.
  FbImportPlayer(const std::filesystem::path& seasonsFolder, PlaySide& side, int homeTeam, TeamLoadContext& load,
                 QWidget* parent = nullptr);
  FbImportPlayer(const FbImportPlayer&) = delete;
  FbImportPlayer& operator=(const FbImportPlayer&) = delete;
  ~FbImportPlayer() override;

  // The folder whose teams are listed.
  void ChooseFolder(const std::filesystem::path& folder);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillTeamList();
  void ListPlayers(int row);
  void ImportPlayer(int row);

  PlaySide& side_;
  int homeTeam_;
  TeamLoadContext& load_;
  std::filesystem::path folder_;
  std::vector<int> ImportTeamNumbers;
  std::vector<int> ImportPlayerSlots;
  std::unique_ptr<BrowsedRoster> browsed_;

  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QListWidget* teamList_ = nullptr;
  QListWidget* playerList_ = nullptr;
};

}  // namespace fb
