#pragma once
// "Draft Order": which team owns each pick of each round, the number of
// rounds and the draft's style. Changes reach the draft's files on "Ok" (a
// change of rounds and a cancelled pick are saved at once).

#include <QDialog>
#include <filesystem>
#include <vector>

#include "platform/Prompt.h"
#include "store/DraftLog.h"
#include "store/TeamList.h"

class QComboBox;
class QRadioButton;

namespace fb {

class GridTable;

class FBDRAFTORDER final : public QDialog {
  Q_OBJECT

 public:
  // `cities` and `prompt` outlive the window.
  FBDRAFTORDER(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt& prompt,
               QWidget* parent = nullptr);
  FBDRAFTORDER(const FBDRAFTORDER&) = delete;
  FBDRAFTORDER& operator=(const FBDRAFTORDER&) = delete;

  void DisplayGrid();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void ClickCell(int row, int column);
  void ChooseRounds(int index);
  void ClearOrder();
  void RandomOrder();
  void Ok();
  int TeamCount() const { return static_cast<int>(teamOrder_.size()); }

  std::filesystem::path leagueFolder_;
  const TeamCityTable& cities_;
  Prompt& prompt_;
  DraftLog log_;
  std::vector<int> teamOrder_;
  GridTable* grid_ = nullptr;
  QComboBox* teamList_ = nullptr;
  QComboBox* roundsList_ = nullptr;
  QRadioButton* loop_ = nullptr;
  QRadioButton* standard_ = nullptr;
};

}  // namespace fb
