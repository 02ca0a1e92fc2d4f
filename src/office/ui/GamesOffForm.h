#pragma once
// "Scheduled Games Off": for each player the roster screen lists, the games
// of the season he is to sit out. The marks change the loaded team only; the
// roster screen saves them with the team.

#include <QDialog>
#include <vector>

#include "office/PlayerTools.h"

namespace fb {

class GridTable;

class FBScheduledGamesOff final : public QDialog {
  Q_OBJECT

 public:
  // `rows` are the roster grid's players in its shown order; `side` and
  // `prompt` outlive the window.
  FBScheduledGamesOff(PlaySide& side, Prompt& prompt, std::vector<GamesOffRow> rows, QWidget* parent = nullptr);
  FBScheduledGamesOff(const FBScheduledGamesOff&) = delete;
  FBScheduledGamesOff& operator=(const FBScheduledGamesOff&) = delete;

  void DisplayGrid();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ClickCell(int row, int column);
  void Clear();
  void SizeColumns();

  PlaySide& side_;
  Prompt& prompt_;
  std::vector<GamesOffRow> rows_;
  GridTable* grid_ = nullptr;
};

}  // namespace fb
