// Build-time tool: writes the demo league package that the program installs
// on a first start.
//   fb_make_demo_package <output.zip>

#include <cstdio>
#include <string>

#include "office/DemoPackage.h"

namespace {

// A build has nobody to ask: messages go to the build log, questions get No.
class BuildLogPrompt final : public fb::Prompt {
 public:
  void Inform(std::string_view message, std::string_view title) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(message.size()),
                 message.data());
  }
  bool AskYesNo(std::string_view question, std::string_view title, fb::PromptKind = fb::PromptKind::Question) override {
    Inform(question, title);
    return false;
  }
  fb::PromptAnswer AskYesNoCancel(std::string_view question, std::string_view title) override {
    Inform(question, title);
    return fb::PromptAnswer::Cancel;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.zip>\n", argv[0]);
    return 2;
  }
  BuildLogPrompt prompt;
  return fb::WriteDemoPackage(argv[1], fb::DemoLeagueOptions{}, prompt) ? 0 : 1;
}
