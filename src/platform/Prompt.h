#pragma once
// Message boxes and questions. The core asks through this interface and never
// sees a window: the desktop answers with a message box, tests and instant
// mode with a scripted or default answer.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class PromptAnswer { Ok, Yes, No, Cancel };

// A critical question shows the stop sign, so that it never looks like a
// routine one: every question whose Yes destroys data (erases, deletes,
// resets, overwrites) and those the rules ask with that sign.
enum class PromptKind { Question, Critical };

class Prompt {
 public:
  virtual ~Prompt() = default;
  // Texts are UTF-8.
  virtual void Inform(std::string_view message, std::string_view title) = 0;
  virtual bool AskYesNo(std::string_view question, std::string_view title, PromptKind kind = PromptKind::Question) = 0;
  virtual PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) = 0;
};

// Passes everything on, counting what was shown: a window whose activation
// may show a message knows from the count whether the activation that
// follows the message's closing is its own doing.
class CountingPrompt final : public Prompt {
 public:
  explicit CountingPrompt(Prompt& inner) : inner_(inner) {}
  void Inform(std::string_view message, std::string_view title) override {
    ++shown;
    inner_.Inform(message, title);
  }
  bool AskYesNo(std::string_view question, std::string_view title, PromptKind kind = PromptKind::Question) override {
    ++shown;
    return inner_.AskYesNo(question, title, kind);
  }
  PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override {
    ++shown;
    return inner_.AskYesNoCancel(question, title);
  }
  int shown = 0;

 private:
  Prompt& inner_;
};

// Answers from a script, then a default; keeps every text it was shown so a
// test can check the exact message.
class ScriptedPrompt final : public Prompt {
 public:
  struct Shown {
    std::string title;
    std::string text;
    PromptKind kind = PromptKind::Question;
  };

  explicit ScriptedPrompt(PromptAnswer fallback = PromptAnswer::Yes) : fallback_(fallback) {}

  void Script(PromptAnswer answer) { answers_.push_back(answer); }

  void Inform(std::string_view message, std::string_view title) override;
  bool AskYesNo(std::string_view question, std::string_view title, PromptKind kind = PromptKind::Question) override;
  PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override;

  const std::vector<Shown>& History() const { return shown_; }
  void ClearHistory() { shown_.clear(); }

 private:
  PromptAnswer Next();

  PromptAnswer fallback_;
  std::deque<PromptAnswer> answers_;
  std::vector<Shown> shown_;
};

}  // namespace fb
