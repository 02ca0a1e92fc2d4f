#pragma once
// "Add Data To '<name>'": copies whole season folders into the current
// encyclopedia, every player slot as a player-season and every team that
// has played as a team-season. Made once by the encyclopedia window and
// only hidden, so the folders picked and the three options stay between
// openings.

#include <QDialog>
#include <functional>

#include "platform/Prompt.h"
#include "store/LeagueRules.h"
#include "store/ProgramState.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace fb {

class ADDENCYCLOPEDIA final : public QDialog {
  Q_OBJECT

 public:
  // Each team is read with a copy of `rules`, the open league's.
  ADDENCYCLOPEDIA(ProgramState& state, const LeagueRulesRecord& rules, Prompt& prompt, QWidget* parent = nullptr);
  ADDENCYCLOPEDIA(const ADDENCYCLOPEDIA&) = delete;
  ADDENCYCLOPEDIA& operator=(const ADDENCYCLOPEDIA&) = delete;

  // Runs when the adding emptied the encyclopedia first.
  void SetEmptied(std::function<void()> emptied) { emptied_ = std::move(emptied); }
  // Lists the sub-folders of the seasons folder again, none selected.
  void ListFolders();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillIncludedList();
  void ShowIncludedYears(const std::vector<std::string>& years);
  void AddDataClicked();

  ProgramState& state_;
  const LeagueRulesRecord& rules_;
  Prompt& prompt_;
  std::function<void()> emptied_;

  QLabel* folderLabel_ = nullptr;
  QListWidget* folderList_ = nullptr;
  QCheckBox* playerDataCheck_ = nullptr;
  QCheckBox* teamDataCheck_ = nullptr;
  QCheckBox* deleteCurrentCheck_ = nullptr;
  QListWidget* includedList_ = nullptr;
  QLabel* currentLabel_ = nullptr;
  QLabel* instructionLabel_ = nullptr;
};

}  // namespace fb
