#pragma once
// The window that picks a team slot by division ("One Team"): a trade picks
// the player's new team with it, a move the team's new slot. The command
// hands the picked slot to its caller's work, and the window closes once
// that work is done; a refusal leaves it open for another pick.

#include <QDialog>
#include <functional>
#include <string>

#include "platform/Prompt.h"
#include "store/League.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace fb {

class LocationChooser final : public QDialog {
  Q_OBJECT

 public:
  // Runs the work on the picked slot; true when it is done.
  using Work = std::function<bool(int slot)>;

  // `caption` heads the window, `command` names its command button.
  LocationChooser(const League& league, Prompt& prompt, const std::string& caption, const std::string& command,
                  Work work, QWidget* parent = nullptr);

  // Division 1..18 whose slots are listed.
  void ChooseDivision(int division);
  int Division() const;
  // The slot of the picked row; 0 when none is picked.
  int PickedSlot() const;
  // The command: refuses a missing pick, else runs the work.
  void RunCommand();

  QComboBox* DivisionList() const { return divisionList_; }
  QListWidget* LocationList() const { return locationList_; }
  QPushButton* CommandButton() const { return command_; }

 private:
  void DisplayDivision();

  const League& league_;
  Prompt& prompt_;
  Work work_;
  QComboBox* divisionList_ = nullptr;
  QListWidget* locationList_ = nullptr;
  QPushButton* command_ = nullptr;
  QLabel* captionLabel_ = nullptr;
};

}  // namespace fb
