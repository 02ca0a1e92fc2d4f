#pragma once
// The game preferences window ("Tolvane Game Preferences"). From the main
// window it edits the program-wide preferences of the set-up record. When a
// game is being launched it is also that game's set-up: who coaches each
// side, the park and weather, home field advantage and the zoom; its Ok then
// hands the game on to its start. During a game it changes the coaches, the
// zoom and the preferences. Open it with open(); it answers through
// finished().

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "launch/PreferenceControls.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QCloseEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace fb {

class Game;
class ParkWeather;

enum class GameSetupContext {
  Launch,    // a game not yet begun: park, weather, coaches and home field editable
  InGame,    // a game in progress: coaches, zoom and preferences editable
  MainMenu,  // preferences only
};

inline constexpr std::string_view kGameSetupCaption = "Tolvane Game Preferences";

class GameSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  // `game` is the game being set up or played (null in the main menu
  // context); its teams are loaded. `draws` gives the weather draws. Every
  // service must outlive the window.
  GameSetupDialog(ProgramState& program, League& league, Prompt& prompt, GameSetupContext context, Game* game,
                  FormulaDraws& draws, QWidget* parent = nullptr);
  // The main menu's preferences, with no game.
  GameSetupDialog(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  GameSetupDialog(const GameSetupDialog&) = delete;
  GameSetupDialog& operator=(const GameSetupDialog&) = delete;
  ~GameSetupDialog() override;

  // Cancel, Esc or closing the window before the kickoff: the launch stops
  // and the team choice stays open.
  bool GameSetupCancelled() const { return cancelled_; }
  GameSetupContext Context() const { return context_; }
  // The park and weather being set up; null outside the launch context.
  const ParkWeather* Weather() const { return weather_.get(); }

  // The game choices as the window shows them: who coaches each side (1
  // visitor, 2 home), the both-sides options and the zoom list's index.
  bool ComputerCoach(int side) const;
  bool ComputerBothOffenses() const;
  bool ComputerBothDefenses() const;
  int ZoomIndex() const;

  // Ok stores the preferences and saves the set-up. In a game it also sets
  // who coaches each side and the both-sides options, and before the kickoff
  // puts the park and weather into the game; the game start takes the zoom
  // and builds the kickoff state when the window has closed.
  void accept() override;
  void reject() override;

 protected:
  // Closing the window before the kickoff cancels the launch; otherwise it
  // keeps what was changed, as Ok does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPreferenceTabs(QTabWidget& tabs);
  QWidget* BuildGameTab();
  void LoadControls();
  void LoadGameControls();
  // Each team's logo, or its helmet when it has none to show.
  void ShowTeamImages();
  // The line the game's preparation worked out from the loaded teams.
  void ShowLine();
  void StoreAtOk();
  void ApplyGameChoices();
  void CoachChanged();
  void BothSidesTicked(QCheckBox* ticked);
  void ShowWeather();
  void ParkChosen(int row);
  void MonthChosen(int row);
  void PickColor(bool foreground);
  void PaintSample();
  QWidget* ControlWidget(std::string_view name) const;

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  GameSetupContext context_;
  Game* game_;
  FormulaDraws& draws_;
  // Outside a game nothing is drawn; these stand in for the game's draws.
  LocalDraws unusedDraws_;
  bool cancelled_ = false;
  std::unique_ptr<ParkWeather> weather_;

  std::vector<PreferenceControl> controls_;
  std::vector<QWidget*> controlWidgets_;
  QRadioButton* instant_ = nullptr;
  QRadioButton* regular_ = nullptr;
  std::array<QRadioButton*, 3> boxLayout_{};
  QCheckBox* pregameCheck_ = nullptr;
  QComboBox* pregameList_ = nullptr;
  QLabel* sample_ = nullptr;

  std::array<QRadioButton*, 3> computer_{};  // by side; [0] unused
  std::array<QRadioButton*, 3> human_{};
  std::array<QGroupBox*, 3> coachFrame_{};
  QCheckBox* bothOffenses_ = nullptr;
  QCheckBox* bothDefenses_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QComboBox* parkList_ = nullptr;
  QLabel* parkLabel_ = nullptr;
  QGroupBox* weatherFrame_ = nullptr;
  QComboBox* monthList_ = nullptr;
  QLineEdit* temperature_ = nullptr;
  QComboBox* windList_ = nullptr;
  QComboBox* precipitationList_ = nullptr;
  QCheckBox* homeField_ = nullptr;
  QLabel* lineLabel_ = nullptr;
  std::array<QLabel*, 3> teamImages_{};  // by side; [0] unused
};

// Opens the set-up window of a game not yet begun over `parent` without
// waiting; `answered` is called with the window once it has closed, before
// the window goes (its GameSetupCancelled() says whether the launch goes on).
void OpenGameSetup(ProgramState& program, League& league, Prompt& prompt, Game& game, FormulaDraws& draws,
                   QWidget* parent, std::function<void(GameSetupDialog&)> answered);

}  // namespace fb
