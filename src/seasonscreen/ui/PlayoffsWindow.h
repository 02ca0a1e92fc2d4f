#pragma once
// The playoff bracket: sixteen seed lists in two brackets, fifteen games
// with their teams and scores, and the tools that pair, clear and print the
// brackets. A game's "Play" closes the window with the game chosen; its
// caller launches it. A played game's "Box" shows its box score.

#include <QDialog>
#include <array>
#include <vector>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/PlayoffsFile.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace fb {

class PlayoffsWindow final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window. The bracket is read from the
  // season folder as the window opens.
  PlayoffsWindow(ReportContext reports, DialogRunner& dialogs, QWidget* parent = nullptr);
  PlayoffsWindow(const PlayoffsWindow&) = delete;
  PlayoffsWindow& operator=(const PlayoffsWindow&) = delete;

  // The game whose "Play" closed the window, 0 for none.
  int GameToPlay() const { return gameToPlay_; }

  // The controls by their place: seed list 1..16, game 1..15.
  QComboBox& SeedList(int seed) const { return *seedLists_[static_cast<std::size_t>(seed)]; }
  QPushButton& GameButton(int game) const { return *gameButtons_[static_cast<std::size_t>(game)]; }
  QLabel& VisitorLabel(int game) const { return *visitorLabels_[static_cast<std::size_t>(game)]; }
  QLabel& HomeLabel(int game) const { return *homeLabels_[static_cast<std::size_t>(game)]; }

  // What a click does, callable without the mouse.
  void ChooseSeed(int seed, int position);
  void SetPairingsClicked();
  void ClearPlayoffsClicked();
  void GameClicked(int game);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PlayoffRecord& Bracket() { return reports_.league.playoffs.InUse(); }
  void BuildControls();
  void Activate();
  void DisplayGames();
  void ShowTeam(QLabel& label, int team, const std::string& text);
  void Save();
  void PrintBrackets();
  void OpenPicture();
  void Exit();

  ReportContext reports_;
  DialogRunner& dialogs_;
  int gameToPlay_ = 0;
  // List position to team slot; position 0 is the blank entry.
  std::vector<int> teamListMap_;
  // Each team's colours, red in the lowest byte.
  OneBased<std::int32_t, kTeamSlotCount> fore_{};
  OneBased<std::int32_t, kTeamSlotCount> back_{};

  std::array<QComboBox*, kPlayoffSeeds + 1> seedLists_{};
  std::array<QPushButton*, kBracketGames + 1> gameButtons_{};
  std::array<QLabel*, kBracketGames + 1> visitorLabels_{};
  std::array<QLabel*, kBracketGames + 1> homeLabels_{};
  QCheckBox* reseedCheck_ = nullptr;
  QCheckBox* updateCheck_ = nullptr;
};

}  // namespace fb
