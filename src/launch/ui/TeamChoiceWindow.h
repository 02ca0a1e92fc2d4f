#pragma once
// The team choice of a game chosen by hand: for each side a season folder
// and its teams; a click loads the team into its side and shows its colours,
// logo and first lineups. Play hands the choice to the launch, Cancel ends it.
// The unscheduled playoff game of the season screens uses it too.

#include <QDialog>
#include <filesystem>
#include <functional>

#include "platform/Prompt.h"
#include "season/GameLaunch.h"
#include "store/ProgramState.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace fb {

class TeamChoiceWindow final : public QDialog {
  Q_OBJECT

 public:
  // `play` runs the launch's Play and answers its refusal, empty when the
  // launch went on; the window shows a refusal and stays open.
  TeamChoiceWindow(GameLaunch& launch, const ProgramState& program, Prompt& prompt, std::function<std::string()> play,
                   QWidget* parent = nullptr);
  TeamChoiceWindow(const TeamChoiceWindow&) = delete;
  TeamChoiceWindow& operator=(const TeamChoiceWindow&) = delete;
  ~TeamChoiceWindow() override;

  // The activation: caption, both lists filled from the current league.
  void Activate();

  QComboBox* FolderList(int side) const;
  QListWidget* TeamList(int side) const;
  QLabel* TeamLabel(int side) const;
  QLabel* Logo(int side) const;
  QTextEdit* Panel(int side) const;
  QPushButton* PlayButton() const { return play_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  struct SidePanel;
  void FillTeams(int side);
  void FolderChanged(int side);
  void TeamClicked(int side);
  void ShowTeam(int side);
  void ClearPanel(int side);
  void Play();
  void Cancel();

  GameLaunch& launch_;
  const ProgramState& program_;
  Prompt& prompt_;
  std::function<std::string()> playCommand_;
  std::unique_ptr<SidePanel> sides_[2];
  QLabel* leagueGame_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace fb
