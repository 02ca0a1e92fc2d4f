#pragma once
// "Playoff Picture": per conference the seeded division winners and the
// wild-card order with each team's record, filled afresh whenever the
// window becomes active.

#include <QDialog>
#include <array>

#include "platform/Prompt.h"
#include "season/PlayoffPicture.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

class GridTable;

class PlayoffPictureWindow final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window.
  PlayoffPictureWindow(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  PlayoffPictureWindow(const PlayoffPictureWindow&) = delete;
  PlayoffPictureWindow& operator=(const PlayoffPictureWindow&) = delete;

  // Reads the picture and fills the four grids.
  void Fill();
  GridTable& DivisionGrid(int conference) const { return *divisionGrids_[static_cast<std::size_t>(conference - 1)]; }
  GridTable& WildCardGrid(int conference) const { return *wildCardGrids_[static_cast<std::size_t>(conference - 1)]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SizeColumns();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::array<GridTable*, kPlayoffConferenceCount> divisionGrids_{};
  std::array<GridTable*, kPlayoffConferenceCount> wildCardGrids_{};
};

}  // namespace fb
