#pragma once
// `GAMEDONEFORM`, "Game Over": the final score of the game just finished,
// its box score in three styles, the play-by-play or both, the graphical box
// score, and the two mail commands of a league game. The game's tables stay
// loaded while the window is open, so every report can be made again;
// leaving announces a playoff winner and emits finished(), after which the
// launch drops the Game.

#include <QDialog>
#include <filesystem>

#include "launch/GameOver.h"
#include "reports/output/Report.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fb {

class Game;
class GraphicalBoxWindow;

class GameOverWindow final : public QDialog {
  Q_OBJECT

 public:
  // Every report goes through `reports` (the program, the league, the
  // report state, the prompt and the report presenter). The window is drawn
  // on `backgroundPicture` when that file can be shown.
  GameOverWindow(ReportContext reports, Game& game, const std::filesystem::path& backgroundPicture,
                 QWidget* parent = nullptr);
  GameOverWindow(const GameOverWindow&) = delete;
  GameOverWindow& operator=(const GameOverWindow&) = delete;
  ~GameOverWindow() override;

  GameOverBoxStyle Style() const;
  const GameOverMailMarks& MailMarks() const { return marks_; }

  // The commands, as their buttons run them.
  void ShowBoxScore();
  void ShowPlayByPlay();
  void ShowBoth();
  void MailBoxScore();
  void MailStatistician();
  // The graphical box score, over this window.
  void ShowGraphicalBox();
  // "E&xit".
  void Leave();

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the window is leaving it: the game's end is the same either way.
  void reject() override;

 private:
  GameOverReportInputs ReportInputs() const;
  void Present(const Report& report);
  void ApplyMailEnabling();

  ReportContext reports_;
  Game& game_;
  GameOverMailMarks marks_;
  bool left_ = false;

  QLabel* teamLabels_[2] = {nullptr, nullptr};
  QLabel* scoreLabels_[2] = {nullptr, nullptr};
  QRadioButton* traditional_ = nullptr;
  QRadioButton* expanded_ = nullptr;
  QRadioButton* sideBySide_ = nullptr;
  QGroupBox* emailFrame_ = nullptr;
  QPushButton* sendBox_ = nullptr;
  QPushButton* statistician_ = nullptr;
  GraphicalBoxWindow* graphicalBox_ = nullptr;
};

}  // namespace fb
