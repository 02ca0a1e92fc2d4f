#pragma once

#include "platform/Prompt.h"

class QWidget;

namespace fb {

// Message boxes parented to a window of the program.
class QtPrompt final : public Prompt {
 public:
  explicit QtPrompt(QWidget* parent) : parent_(parent) {}

  void Inform(std::string_view message, std::string_view title) override;
  bool AskYesNo(std::string_view question, std::string_view title, PromptKind kind = PromptKind::Question) override;
  PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override;

 private:
  QWidget* parent_;
};

}  // namespace fb
