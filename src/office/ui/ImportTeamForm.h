#pragma once
// The Import Team window: a season folder, one of its teams, and the import
// of that team into the empty slot the team list chose. Browsing changes
// nothing in the folders looked at.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "office/SeasonBrowse.h"
#include "office/TeamSlots.h"

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace fb {

class IMPORTTEAMFORM final : public QDialog {
  Q_OBJECT

 public:
  // `importTeamSlot` is the empty slot of the open league that receives the
  // team. Every service must outlive the window.
  IMPORTTEAMFORM(TeamSlotContext& context, int importTeamSlot, QWidget* parent = nullptr);
  IMPORTTEAMFORM(const IMPORTTEAMFORM&) = delete;
  IMPORTTEAMFORM& operator=(const IMPORTTEAMFORM&) = delete;
  ~IMPORTTEAMFORM() override;

  // The folder whose teams are listed.
  void ChooseFolder(const std::filesystem::path& folder);
  // `ImportSourceSlot` of the chosen line, 0 when none is chosen.
  int ImportSourceSlot() const { return importSourceSlot_; }
  // "&Import Team". Returns true when the team was imported; the window then
  // closes.
  bool Import();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void ChooseTeam(int row);

  TeamSlotContext& context_;
  int importTeamSlot_;
  std::filesystem::path folder_;
  std::vector<BrowsedTeam> listed_;
  int importSourceSlot_ = 0;

  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QListWidget* teamList_ = nullptr;
};

}  // namespace fb
