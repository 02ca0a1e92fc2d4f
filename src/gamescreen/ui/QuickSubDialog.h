#pragma once
// The Quick Sub window ("Quick sub for <name>"): the players who may take
// the clicked slot, best first, and the substitution written into the game
// lineups as the coach picks. There is no cancel: closing keeps what was
// picked.

#include <QDialog>

#include "gamescreen/QuickSub.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace fb {

struct ProgramState;

class QuickSubDialog final : public QDialog {
  Q_OBJECT

 public:
  // `game` is changed by each pick; it must stay the game screen's pending
  // game while the window is up.
  QuickSubDialog(ProgramState& program, Game& game, const QuickSubSelection& selection, QWidget* parent);

  QListWidget* List() const { return list_; }
  const QuickSubList& Rows() const { return rows_; }
  // The list's row as the coach clicks it.
  void Pick(int row);

 protected:
  void done(int result) override;

 private:
  void Fill();
  void Banner();
  // The selected player's card beside the list.
  void ShowCard();
  void Substitute(int chosen);

  ProgramState& program_;
  Game& game_;
  QuickSubSelection selection_;
  QuickSubList rows_;
  bool busy_ = false;
  QLabel* banner_ = nullptr;
  QLabel* header_ = nullptr;
  QLabel* photo_ = nullptr;
  QLabel* card_ = nullptr;
  QListWidget* list_ = nullptr;
  QCheckBox* showMore_ = nullptr;
  QCheckBox* global_ = nullptr;
};

}  // namespace fb
