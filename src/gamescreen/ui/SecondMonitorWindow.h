#pragma once
// The second-monitor window: the game's compact box score between both
// teams' lineups. It stands on the second screen when there is one, else
// beside the game screen; closing it switches its preference off.

#include <QWidget>
#include <array>
#include <functional>

#include "gamescreen/SecondMonitor.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace fb {

class SecondMonitorWindow final : public QWidget {
  Q_OBJECT

 public:
  // `closed` runs when the user closes the window.
  SecondMonitorWindow(QWidget* gameScreen, std::function<void()> closed);
  void Show(const SecondMonitorView& view);
  const SecondMonitorView& View() const { return view_; }
  // [side 1..2][0 offence, 1 defence]
  QTableWidget* Grid(int side, int unit) const {
    return grids_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(unit)];
  }
  // Hides the window without counting it as the user's close.
  void HideQuietly();

 Q_SIGNALS:
  // A player of side 1 or 2 (roster slot) clicked in a lineup.
  void PlayerChosen(int side, int slot);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Place();

  QWidget* gameScreen_;
  std::function<void()> closed_;
  bool quiet_ = false;
  SecondMonitorView view_;
  QPlainTextEdit* box_ = nullptr;
  std::array<std::array<QTableWidget*, 2>, 2> grids_{};
  std::array<QLabel*, 2> records_{};
};

}  // namespace fb
