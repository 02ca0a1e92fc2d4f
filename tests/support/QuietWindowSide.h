#pragma once
// A game window side that shows no panel and answers every notice and
// question at once: "no" to each question, so the computer calls for its
// coach wherever the side would show a panel.

#include <string_view>

#include "season/GameThreadHost.h"

namespace fb::test {

class QuietWindowSide final : public GameWindowSide {
 public:
  using GameWindowSide::GameWindowSide;
  void Inform(std::string_view, std::string_view, GameReply<void> reply) override { reply(); }
  void AskYesNo(std::string_view, std::string_view, PromptKind, GameReply<bool> reply) override { reply(false); }
  void AskYesNoCancel(std::string_view, std::string_view, GameReply<PromptAnswer> reply) override {
    reply(PromptAnswer::No);
  }
};

}  // namespace fb::test
