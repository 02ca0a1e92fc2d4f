#pragma once
// "Zip League Files": the games whose box scores may go along, the groups of
// league files to pack, and the archive's name; "Begin Zip" packs them into
// the league folder and offers to mail the archive to the league members.

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "office/LeagueZip.h"
#include "platform/Prompt.h"
#include "store/TeamList.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace fb {

class FBZIPLEAGUEFILES final : public QDialog {
  Q_OBJECT

 public:
  // `groups` keeps the check boxes between openings; it, `cities` and
  // `prompt` outlive the window.
  FBZIPLEAGUEFILES(std::filesystem::path leagueFolder, std::filesystem::path dataRoot, std::string leagueName,
                   const TeamCityTable& cities, LeagueZipGroups& groups, Prompt& prompt, QWidget* parent = nullptr);
  FBZIPLEAGUEFILES(const FBZIPLEAGUEFILES&) = delete;
  FBZIPLEAGUEFILES& operator=(const FBZIPLEAGUEFILES&) = delete;

  // The games marked for their box scores, latest first.
  std::vector<int> SelectedGames() const;
  void ToggleRow(int row);
  void SelectAll(bool selected);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void DisplayGames();
  void BeginZip();

  std::filesystem::path leagueFolder_;
  std::filesystem::path dataRoot_;
  std::string leagueName_;
  const TeamCityTable& cities_;
  LeagueZipGroups& groups_;
  Prompt& prompt_;
  std::vector<bool> selected_;

  QTableWidget* gameGrid_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLabel* label1_ = nullptr;
  struct GroupBox {
    QCheckBox* box;
    bool LeagueZipGroups::*group;
  };
  std::vector<GroupBox> checks_;
};

}  // namespace fb
