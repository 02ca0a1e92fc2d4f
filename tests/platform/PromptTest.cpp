#include <gtest/gtest.h>

#include "platform/Prompt.h"

namespace fb {
namespace {

// The main window asks through a counting prompt: the kind of a question
// must reach the message box behind it.
TEST(Prompt, TheCountingPromptPassesTheKindOfEachQuestionOn) {
  ScriptedPrompt inner(PromptAnswer::No);
  CountingPrompt counting(inner);
  EXPECT_FALSE(counting.AskYesNo("Erase Carver?", "Erase Team", PromptKind::Critical));
  EXPECT_FALSE(counting.AskYesNo("Play Overtime?", "Play Overtime?"));
  EXPECT_EQ(counting.shown, 2);
  ASSERT_EQ(inner.History().size(), 2u);
  EXPECT_EQ(inner.History()[0].kind, PromptKind::Critical);
  EXPECT_EQ(inner.History()[1].kind, PromptKind::Question);
}

}  // namespace
}  // namespace fb
