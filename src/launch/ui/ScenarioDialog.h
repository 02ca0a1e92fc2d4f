#pragma once
// The scenario window ("Scenario Setup"): the situation a scenario game
// starts from. Ok checks the boxes (a refusal keeps the window open) and
// puts the situation into the game; closing it (or Esc) cancels the launch,
// which the caller reads as a rejected dialog. Open it
// with open(); it answers through finished().

#include <QDialog>
#include <array>
#include <functional>

#include "engine/formulas/FormulaDraws.h"
#include "platform/Prompt.h"
#include "season/ScenarioSetup.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace fb {

class Game;

class ScenarioDialog final : public QDialog {
  Q_OBJECT

 public:
  // `game` has both teams loaded and its kickoff state built. A full first
  // quarter offers a league game instead only when `leagueTeams` (both teams
  // are the open league's). Every service must outlive the window.
  ScenarioDialog(Game& game, int quarterMinutes, bool leagueTeams, Prompt& prompt, FormulaDraws& draws,
                 QWidget* parent = nullptr);
  ScenarioDialog(const ScenarioDialog&) = delete;
  ScenarioDialog& operator=(const ScenarioDialog&) = delete;

  // The user chose to play a full league game instead: the caller reloads
  // both teams from the league and tosses the coin.
  bool ChangedToLeagueGame() const { return changedToLeague_; }

  void accept() override;

 private:
  ScenarioEntry Entry() const;
  void Show(const ScenarioEntry& entry);
  void Random();

  Game& game_;
  int quarterMinutes_;
  bool leagueTeams_;
  Prompt& prompt_;
  FormulaDraws& draws_;
  bool changedToLeague_ = false;
  QLineEdit* quarter_ = nullptr;
  QLineEdit* minutes_ = nullptr;
  QLineEdit* seconds_ = nullptr;
  QLineEdit* down_ = nullptr;
  QLineEdit* toGo_ = nullptr;
  QLineEdit* toGoal_ = nullptr;
  std::array<QLineEdit*, 3> score_{};
  QComboBox* possession_ = nullptr;
};

// Opens the scenario window over `parent` without waiting; `answered` is
// called with the window once it has closed (rejected: the launch stops).
void OpenScenario(Game& game, int quarterMinutes, bool leagueTeams, Prompt& prompt, FormulaDraws& draws,
                  QWidget* parent, std::function<void(ScenarioDialog&)> answered);

}  // namespace fb
