#pragma once
// Runs a window that keeps its caller waiting. Tests replace it to see which
// window a command opens without waiting for a person.

class QDialog;

namespace fb {

class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  virtual void Run(QDialog& dialog) = 0;
};

class ModalDialogRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override;
};

}  // namespace fb
