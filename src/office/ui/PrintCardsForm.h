#pragma once
// "Print Player Cards": the roster screen's players in a list to pick from,
// the card size and the statistics set, and the printing of a card for each
// picked player on the printer or into a PDF file chosen in the print
// dialog.

#include <QDialog>
#include <vector>

#include "office/PlayerCards.h"
#include "platform/Prompt.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QRadioButton;

namespace fb {

class DialogRunner;

class PrintCardsForm final : public QDialog {
  Q_OBJECT

 public:
  // `rowSlots`: the player slot of each row of the roster grid, in its shown
  // order. The print dialog runs through `dialogs`.
  PrintCardsForm(ProgramState& program, Prompt& prompt, const PlaySide& side, std::vector<int> rowSlots,
                 DialogRunner& dialogs, QWidget* parent = nullptr);

  // Fills the lists afresh, the selection empty.
  void Activate();

  // Paints one card for each slot on `printer`, a sheet at a time. False
  // when the printer refused the job or a page.
  bool PrintCards(QPrinter& printer, CardSize size, StatsKindCode set, const std::vector<int>& slots) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PrintCommand();
  void ChooseSize(CardSize size);

  ProgramState& program_;
  Prompt& prompt_;
  const PlaySide& side_;
  std::vector<int> rowSlots_;
  DialogRunner& dialogs_;
  // `CardPlayerSlots`: the slot of each list item.
  std::vector<int> cardSlots_;

  QListWidget* playerList_ = nullptr;
  QComboBox* statsList_ = nullptr;
  QRadioButton* smallOption_ = nullptr;
  QRadioButton* largeOption_ = nullptr;
  QLabel* teamLabel_ = nullptr;
  bool filling_ = false;
};

}  // namespace fb
