/*
 * Both kinds of question record their text first, then draw on one shared answer queue, so
 * scripted answers must follow the order of the calls.
 */
#include "platform/Prompt.h"

namespace fb {

PromptAnswer ScriptedPrompt::Next() {
  if (answers_.empty()) return fallback_;
  const PromptAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

// Takes no scripted answer, so a script counts questions only.
void ScriptedPrompt::Inform(std::string_view message, std::string_view title) {
  shown_.push_back({std::string(title), std::string(message)});
}

// Cancel, scripted or as the fallback, reads as false just like No.
bool ScriptedPrompt::AskYesNo(std::string_view question, std::string_view title, PromptKind kind) {
  shown_.push_back({std::string(title), std::string(question), kind});
  const PromptAnswer a = Next();
  return a == PromptAnswer::Yes || a == PromptAnswer::Ok;
}

PromptAnswer ScriptedPrompt::AskYesNoCancel(std::string_view question, std::string_view title) {
  shown_.push_back({std::string(title), std::string(question)});
  return Next();
}

}  // namespace fb
