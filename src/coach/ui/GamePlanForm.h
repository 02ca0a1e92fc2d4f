#pragma once
// "Computer Game Plan": how the computer coach calls plays for one team,
// situation by situation, in three tabs. Every change goes into the team's
// plan at once; the plan reaches the file when the team is saved. Showing a situation never writes it: the
// edit handlers run for the user's changes only.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "store/EraTable.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace fb {

class DialogRunner;
class Prompt;

// Where the editor stood when "Exit" left it: the next opening starts there,
// even on another team. Closing it any other way forgets the place.
struct GamePlanSelection {
  bool kept = false;
  int tab = 0;
  int down = 0;
  int toGo = 0;
  int time = -1;
  int score = -1;
  int fourthField = 0;
  int fourthToGo = 0;
  int freeSafetyFormation = 0;
};

// What the editor works with; every reference outlives the window.
struct GamePlanFormServices {
  PlaySide& side;  // the team edited: its plan, lineups and names
  const EraTables& era;
  double draftLeagueSizeFactor;
  // Where an import reads the other team's plan as last saved.
  std::filesystem::path leagueFolder;
  const TeamCityTable& teamCities;
  Prompt& prompt;
  DialogRunner& dialogs;  // runs "Quick Defense Setup"
  GamePlanSelection* selection = nullptr;
};

class GamePlanForm final : public QDialog {
  Q_OBJECT

 public:
  explicit GamePlanForm(const GamePlanFormServices& services, QWidget* parent = nullptr);

  // The situation selected: cell of the per-situation tables.
  int Situation() const;
  // The import lists' team numbers, in their shown order.
  const std::vector<int>& ImportTeams() const { return importTeams_; }

  // Shows the plan for the selected situation and tab.
  void DisplayGamePlan();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  using Cells = std::array<std::uint8_t, 28>;
  struct OptionList {
    QComboBox* box;
    Cells TeamGamePlan::*field;
  };

  QWidget* BuildOffenseTab();
  QWidget* BuildDefenseTab();
  QWidget* BuildMiscTab();
  QWidget* BuildSituationFrames();
  void Connect();
  void ConnectCombo(QComboBox* box, const std::function<void(int)>& handler);

  void Activate();
  void SetPlatoonLists();
  void TabChanged();
  void ShowSpecialSituation();
  void StoreSpecial(bool formation, int position);
  void ShowFreeSafetySlots();
  void Import(bool offense, int position);
  void DefaultAllFormations(bool offense, int position);
  void StepAll(std::span<std::uint8_t> cells, int kind, int step);
  void ApplyOption(const OptionList& option, bool applyAll, int value);

  GamePlanFormServices services_;
  TeamGamePlan& plan_;
  bool filling_ = false;
  std::vector<int> importTeams_;
  int freeSafetyFormation_ = 0;

  QLabel* teamButton_ = nullptr;
  QComboBox* importOffense_ = nullptr;
  QComboBox* importDefense_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QGroupBox* downAndDistance_ = nullptr;
  QListWidget* downList_ = nullptr;
  QListWidget* toGoList_ = nullptr;
  QGroupBox* specialFrame_ = nullptr;
  QListWidget* fieldPositionList_ = nullptr;
  QListWidget* fieldAdjustmentList_ = nullptr;
  QListWidget* timeList_ = nullptr;
  QListWidget* scoreList_ = nullptr;
  QListWidget* specialAdjustmentList_ = nullptr;
  QListWidget* specialPlatoonList_ = nullptr;

  // Offense.
  QGroupBox* rushingFrame_ = nullptr;
  QGroupBox* passingFrame_ = nullptr;
  QGroupBox* standardOffenseFrame_ = nullptr;
  QGroupBox* offensiveOptionsFrame_ = nullptr;
  std::array<QScrollBar*, 4> runPrefScroll_{};
  std::array<QLabel*, 4> runPrefLabel_{};
  std::array<QScrollBar*, 6> passPrefScroll_{};
  std::array<QLabel*, 6> passPrefLabel_{};
  std::array<QComboBox*, 5> offPlatoonList_{};
  QComboBox* defaultAllOffense_ = nullptr;
  QScrollBar* offRunScroll_ = nullptr;
  QLabel* offRunLabel_ = nullptr;
  QComboBox* nextGameOffense_ = nullptr;
  std::vector<OptionList> offenseOptions_;
  QCheckBox* applyOffenseAll_ = nullptr;
  QCheckBox* wishbone_ = nullptr;
  QCheckBox* singleWing_ = nullptr;
  QComboBox* otherTwoBackSet_ = nullptr;
  QComboBox* defaultRbSet_ = nullptr;

  // Defense.
  QGroupBox* frame1_ = nullptr;
  QGroupBox* defensiveOptionsFrame_ = nullptr;
  std::array<QComboBox*, 5> defPlatoonList_{};
  QComboBox* defaultAllDefense_ = nullptr;
  std::array<QScrollBar*, 5> defPrefScroll_{};
  std::array<QLabel*, 5> defPrefLabel_{};
  QComboBox* nextGameDefense_ = nullptr;
  QComboBox* goalLine_ = nullptr;
  QComboBox* rankCover_ = nullptr;
  QComboBox* coverTeRating_ = nullptr;
  QComboBox* coverTeAverage_ = nullptr;
  QComboBox* offenseOverride_ = nullptr;
  QComboBox* defenseOverride_ = nullptr;
  QComboBox* freeSafetyPlatoon_ = nullptr;
  QListWidget* freeSafetySlot_ = nullptr;
  std::vector<OptionList> defenseOptions_;  // DefOption 0..18 but 16
  QComboBox* cornerMatch_ = nullptr;        // DefOption 16
  QCheckBox* applyDefenseAll_ = nullptr;

  // Misc.
  QComboBox* onsideKick_ = nullptr;
  QComboBox* sidelinePunt_ = nullptr;
  QComboBox* endZoneReturn_ = nullptr;
  QComboBox* blockPunts_ = nullptr;
  QComboBox* longFieldGoal_ = nullptr;
  QComboBox* deepReturners_ = nullptr;
  QComboBox* fourthDown_ = nullptr;
  QListWidget* fourthField_ = nullptr;
  QListWidget* fourthToGo_ = nullptr;
};

}  // namespace fb
