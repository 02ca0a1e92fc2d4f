#pragma once
// The demo league's package, written once for the whole test program: the
// windows' tests install it on a fresh data root as a first start does, and
// writing it costs a second each time.

#include <filesystem>

#include "office/DemoPackage.h"
#include "platform/Prompt.h"
#include "support/TempFolder.h"

namespace fb::test {

// Empty when the package could not be written; a first start then fails
// loudly in the test that needs it.
inline const std::filesystem::path& DemoPackageOnce() {
  static const TempFolder folder;
  static const std::filesystem::path package = [] {
    ScriptedPrompt prompt;
    const std::filesystem::path path = folder.Path() / "demo.zip";
    return WriteDemoPackage(path, DemoLeagueOptions{}, prompt) ? path : std::filesystem::path();
  }();
  return package;
}

}  // namespace fb::test
