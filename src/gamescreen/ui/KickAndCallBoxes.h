#pragma once
// Two small boxes of the game screen that the coach answers before the game
// goes on: the punt team's options with what each is expected to give
// ("Change Punt Stategy?"), and the warning on a doubtful fourth-down call
// ("Poor Play Choice?"). Each answers once and never closes without an
// answer.

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QListWidget;

namespace fb {

class PuntStrategyDialog final : public QDialog {
  Q_OBJECT

 public:
  PuntStrategyDialog(const std::array<std::string, 5>& rows, QWidget* parent);

 Q_SIGNALS:
  // The row chosen, 1..5: deep, sideline, pooch, fake run, fake pass.
  void Answered(int choice);

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Answer(int choice);
  void RefuseToClose();

  QListWidget* list_ = nullptr;
  bool answered_ = false;
};

class PoorPlayChoiceDialog final : public QDialog {
  Q_OBJECT

 public:
  PoorPlayChoiceDialog(const std::string& question, QWidget* parent);

 Q_SIGNALS:
  // `call`: "Yes, Call This Play"; `dontAskAgain`: the box was ticked.
  void Answered(bool call, bool dontAskAgain);

 protected:
  void reject() override;

 private:
  void Answer(bool call);

  QCheckBox* dontAsk_ = nullptr;
  bool answered_ = false;
};

}  // namespace fb
