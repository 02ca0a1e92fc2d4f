#pragma once
// "Internet Settings": the user's screen name and own address, kept in the
// program set-up as they are typed, and the three live-score options, kept
// by Ok.

#include <QDialog>

#include "platform/Prompt.h"
#include "store/ProgramState.h"

class QCheckBox;
class QLineEdit;

namespace fb {

class InternetSettingsWindow final : public QDialog {
  Q_OBJECT

 public:
  InternetSettingsWindow(ProgramState& program, Prompt& prompt, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();

  ProgramState& program_;
  Prompt& prompt_;
  QLineEdit* screenName_;
  QLineEdit* ownAddress_;
  QCheckBox* receive_;
  QCheckBox* send_;
  QCheckBox* alwaysShow_;
};

}  // namespace fb
