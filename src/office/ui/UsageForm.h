#pragma once
// The Player Usage window: one player at a time, the settings that decide
// when and how he is used, each stored into the side's tables as soon as it
// changes, with the formations and depth charts he stands in beside them.

#include <QDialog>
#include <array>
#include <vector>

#include "store/PlaySide.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fb {

struct UsageFormSettings {
  // The team whose players "Set All Players To Real Usage" works on.
  int teamNumber = 0;
  bool gameInProgress = false;
  // Whether "Active" may change now (UsageActiveBoxEnabled).
  bool activeEnabled = true;
};

class UsageForm final : public QDialog {
  Q_OBJECT

 public:
  // `slots` are the roster screen's rows in their shown order; `side`
  // outlives the window.
  UsageForm(PlaySide& side, std::vector<int> slots, const UsageFormSettings& settings, QWidget* parent = nullptr);
  UsageForm(const UsageForm&) = delete;
  UsageForm& operator=(const UsageForm&) = delete;

  // The player shown, 0 none.
  int PlayerIndex() const { return playerIndex_; }

 private:
  void Build();
  void Connect();
  void DisplayPlayer();
  void SelectLine(int row);
  void StoreTarget(QLineEdit* box, IntegerCounter PlayerRatingsRecord::*field, std::size_t element, int high);
  PlayerBlock* Current();

  PlaySide& side_;
  std::vector<int> slots_;
  UsageFormSettings settings_;
  int playerIndex_ = 0;
  bool filling_ = false;

  std::array<QCheckBox*, 5> offUsageChecks_{};
  std::array<QCheckBox*, 5> defUsageChecks_{};
  QComboBox* offenseSideList_ = nullptr;
  QComboBox* defenseSideList_ = nullptr;
  QLabel* passBlockLabel_ = nullptr;
  QLabel* splitWideLabel_ = nullptr;
  QComboBox* passBlockList_ = nullptr;
  QComboBox* splitWideList_ = nullptr;
  QListWidget* offenseLineups_ = nullptr;
  QListWidget* offenseDepth_ = nullptr;
  QListWidget* defenseLineups_ = nullptr;
  QListWidget* defenseDepth_ = nullptr;
  QCheckBox* activeCheck_ = nullptr;
  QLineEdit* injuryText_ = nullptr;
  QLineEdit* contractText_ = nullptr;
  QLineEdit* rushSeason_ = nullptr;
  QLineEdit* rushGame_ = nullptr;
  QLineEdit* recSeason_ = nullptr;
  QLineEdit* recGame_ = nullptr;
  QLineEdit* passText_ = nullptr;
  QCheckBox* restCheck_ = nullptr;
  QCheckBox* crunchCheck_ = nullptr;
  QCheckBox* blowoutCheck_ = nullptr;
  QCheckBox* pullCheck_ = nullptr;
  QListWidget* playerList_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QAction* realUsageAction_ = nullptr;
  QAction* allActiveAction_ = nullptr;
};

}  // namespace fb
