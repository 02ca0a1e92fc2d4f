// A remote defence's timeout answer is read from whatever the peer sends:
// only the tag followed by exactly "Y" or "N" answers, only while the
// question is pending and only from the defence's copy.

#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "gamescreen/DefenseTimeoutQuestion.h"

namespace fb::fuzz::defense_timeout_answer {
namespace {

constexpr const char* kName = "defensetimeoutanswer";

void Run(Input input) {
  const std::string message(input.begin(), input.end());
  const auto answer = RemoteDefenseTimeoutAnswer(message, true, 2, 2);
  const bool wellFormed = message.size() == kDefenseTimeoutTag.size() + 1 && message.starts_with(kDefenseTimeoutTag) &&
                          (message.back() == 'Y' || message.back() == 'N');
  if (answer.has_value() != wellFormed) Fail(kName, "an answer taken from a message that is not one, or one missed");
  if (answer.has_value() && *answer != (message.back() == 'Y')) Fail(kName, "the answer read the wrong way round");
  if (RemoteDefenseTimeoutAnswer(message, false, 2, 2).has_value()) Fail(kName, "an answer taken with none pending");
  if (RemoteDefenseTimeoutAnswer(message, true, 1, 2).has_value()) Fail(kName, "an answer taken from the offence");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
  return {bytes(std::string(kDefenseTimeoutTag) + "Y"), bytes(std::string(kDefenseTimeoutTag) + "N"),
          bytes("DEFENSE-TIMEOUT Y"), bytes("")};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::defense_timeout_answer
