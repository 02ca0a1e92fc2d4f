#pragma once
// The player card's "Usage" page: the player's status, the situations and
// sides he plays on offence and defence, the backs' settings, his usage
// targets and flags, a grid of his real and replay usage, and the lineups
// and depth charts that hold him. Showing it writes nothing; a change made
// on it goes straight into the loaded records through the core's setters.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "reports/playercard/ui/PlayerCardTab.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace fb {

class GridTable;

class UsageTab final : public PlayerCardTab {
  Q_OBJECT

 public:
  explicit UsageTab(QWidget* parent = nullptr);
  UsageTab(const UsageTab&) = delete;
  UsageTab& operator=(const UsageTab&) = delete;

  QString Caption() const override { return "Usage"; }
  void ShowPlayer(PlayerCardContext& context) override;

  // Runs after a situation box changed, which may change the window's note
  // on lineups the player will leave.
  void SetUsageChanged(std::function<void()> changed) { usageChanged_ = std::move(changed); }

 private:
  void Connect();
  template <class Setter>
  void Store(Setter&& setter);

  PlayerCardContext* context_ = nullptr;
  std::function<void()> usageChanged_;
  bool filling_ = false;

  QGroupBox* statusFrame_ = nullptr;
  QGroupBox* offenseFrame_ = nullptr;
  QGroupBox* defenseFrame_ = nullptr;
  QGroupBox* targetFrame_ = nullptr;
  QCheckBox* activeCheck_ = nullptr;
  QLineEdit* contractText_ = nullptr;
  QLineEdit* injuryText_ = nullptr;
  std::array<QCheckBox*, 5> offUsageChecks_{};
  std::array<QCheckBox*, 5> defUsageChecks_{};
  QComboBox* offenseSideList_ = nullptr;
  QComboBox* defenseSideList_ = nullptr;
  QLabel* splitWideLabel_ = nullptr;
  QComboBox* splitWideList_ = nullptr;
  QLabel* passBlockLabel_ = nullptr;
  QComboBox* passBlockList_ = nullptr;
  QVBoxLayout* offenseLineups_ = nullptr;
  QVBoxLayout* offenseDepth_ = nullptr;
  QVBoxLayout* defenseLineups_ = nullptr;
  QVBoxLayout* defenseDepth_ = nullptr;
  QLineEdit* rushSeasonText_ = nullptr;
  QLineEdit* rushGameText_ = nullptr;
  QLineEdit* recSeasonText_ = nullptr;
  QLineEdit* recGameText_ = nullptr;
  QLineEdit* passText_ = nullptr;
  QCheckBox* restWhenTiredCheck_ = nullptr;
  QCheckBox* crunchTimeCheck_ = nullptr;
  QCheckBox* blowoutCheck_ = nullptr;
  QCheckBox* pullCheck_ = nullptr;
  GridTable* usageGrid_ = nullptr;
};

PlayerCardTab* MakeUsageTab(QWidget* parent);

}  // namespace fb
