#pragma once
// "Timeout Options": the offence picks the clock reading at which its
// timeout is taken. It answers once, with the run-off chosen (the row's
// index, 0 for "Call Time Now", kTimeoutCancelled for "Cancel"), and never
// closes by its close box.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace fb {

class TimeoutOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  TimeoutOptionsDialog(const std::vector<std::string>& rows, const QString& team, QWidget* parent);

 Q_SIGNALS:
  void Answered(int runoff);

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void Answer(int runoff);

  QListWidget* list_ = nullptr;
  bool answered_ = false;
};

}  // namespace fb
