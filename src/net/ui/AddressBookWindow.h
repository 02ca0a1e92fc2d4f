#pragma once
// "Tolvane Address Book": the league's members for reports and internet
// play, and the user's own screen name and address. It opens without
// waiting and reloads the book each time it is shown, so edits left by a
// Cancel never outlive it.

#include <QDialog>
#include <vector>

#include "platform/Prompt.h"
#include "store/ProgramState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace fb {

class AddressBookWindow final : public QDialog {
  Q_OBJECT

 public:
  AddressBookWindow(ProgramState& program, Prompt& prompt, QWidget* parent);

  int SelectedMember() const { return selected_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AddressBookRecord& Book() { return program_.addressBook.Current(); }
  void BuildMemberList();
  void DisplayMember();
  void ChooseEntry(int row);
  void AddClicked();
  void DeleteClicked();
  void SaveClicked();

  ProgramState& program_;
  Prompt& prompt_;
  int selected_ = 0;
  std::vector<int> memberNumbers_;

  QLabel* folderLabel_;
  QLineEdit* leagueName_;
  QLineEdit* screenName_;
  QLineEdit* ownAddress_;
  QListWidget* members_;
  QLineEdit* memberName_;
  QLineEdit* email_;
  QLineEdit* address_;
  QCheckBox* statistician_;
  QCheckBox* autoReport_;
};

}  // namespace fb
