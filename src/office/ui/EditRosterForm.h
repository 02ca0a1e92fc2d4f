#pragma once
// The Edit Roster window: one group of fields of every player listed on the
// roster screen, in a grid of text cells with one tab per group. A tab's
// cells are stored into the side's tables when the tab is left or the
// changes are saved; Cancel drops only the tab shown. Cells outside their
// ranges are not stored, and one message lists them.

#include <QDialog>
#include <string>
#include <vector>

#include "office/EditRoster.h"
#include "platform/Prompt.h"
#include "store/PlaySide.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace fb {

class GridTable;

class EditRosterForm final : public QDialog {
  Q_OBJECT

 public:
  // `slots` are the roster screen's rows in their shown order;
  // `rosterTabCaption` is the caption of its roster tab. `side` and `prompt`
  // outlive the window.
  EditRosterForm(PlaySide& side, std::vector<int> slots, const std::string& rosterTabCaption, EditRosterTab tab,
                 Prompt& prompt, QWidget* parent = nullptr);
  EditRosterForm(const EditRosterForm&) = delete;
  EditRosterForm& operator=(const EditRosterForm&) = delete;

  EditRosterTab Tab() const { return tab_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DisplayGrid();
  void SaveStats();
  void ChooseTab(int index);
  void EditCell(int row, int column);
  void MoveToNextCell();
  void HideEditor();

  PlaySide& side_;
  std::vector<int> slots_;
  Prompt& prompt_;
  EditRosterTab tab_;

  QTabBar* tabs_ = nullptr;
  QLabel* editLabel_ = nullptr;
  GridTable* grid_ = nullptr;
  QLineEdit* editor_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  bool choosingTab_ = false;
  bool placingEditor_ = false;
};

}  // namespace fb
