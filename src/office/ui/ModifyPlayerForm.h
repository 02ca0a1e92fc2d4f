#pragma once
// The Modify Player window: one page of boxes holding every value of one
// player that may be edited, for a player of the team or a new one. The
// editor behind it checks and stores the page; the window only shows it.

#include <QDialog>
#include <map>
#include <string>

#include "office/PlayerEditor.h"

class QLineEdit;
class QRadioButton;

namespace fb {

class MODIFYPLAYER final : public QDialog {
  Q_OBJECT

 public:
  // `editor` outlives the window.
  explicit MODIFYPLAYER(PlayerEditor& editor, QWidget* parent = nullptr);
  MODIFYPLAYER(const MODIFYPLAYER&) = delete;
  MODIFYPLAYER& operator=(const MODIFYPLAYER&) = delete;

  // Leaving without a save (Cancel, Escape or the close box) asks first.
  void reject() override;

 private:
  QWidget* BuildGeneralAndRatings();
  QWidget* BuildStatistics();
  QLineEdit* AddBox(std::string_view name, QWidget* parent);
  void ChooseStatsSet(StatsKindCode set);
  void Show(const PlayerEntryBoxes& boxes);
  PlayerEntryBoxes Typed() const;
  void Save();

  PlayerEditor& editor_;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  QRadioButton* realOption_ = nullptr;
  QRadioButton* replayOption_ = nullptr;
};

}  // namespace fb
