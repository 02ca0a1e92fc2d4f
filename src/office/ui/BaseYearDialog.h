#pragma once
// Chooses the season year of a player's real-season statistics, from which
// the program takes his era. The player card opens it from its year label;
// the change stays in the loaded team until its screen saves the team.

#include <QDialog>

#include "store/PlaySide.h"

class QListWidget;

namespace fb {

class FBPLAYERBASEYEAR final : public QDialog {
  Q_OBJECT

 public:
  // `side` outlives the window; `slot` is the player's.
  FBPLAYERBASEYEAR(PlaySide& side, int slot, QWidget* parent = nullptr);
  FBPLAYERBASEYEAR(const FBPLAYERBASEYEAR&) = delete;
  FBPLAYERBASEYEAR& operator=(const FBPLAYERBASEYEAR&) = delete;

 private:
  void ChooseYear(int row);

  PlaySide& side_;
  int slot_;
  QListWidget* yearList_ = nullptr;
};

}  // namespace fb
