#pragma once
// A generated league of a few teams in a fresh data root, for tests that
// need a whole season folder. The folder goes away with the object.

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "office/DemoLeague.h"
#include "support/TempFolder.h"

namespace fb::test {

class TestLeague {
 public:
  explicit TestLeague(int teamCount = 4, std::uint64_t seed = 7) {
    auto made = MakeTestLeague(root_.Path(), teamCount, seed);
    if (!made) throw std::runtime_error("the test league could not be made");
    result_ = *made;
  }

  const std::filesystem::path& Root() const { return root_.Path(); }
  const std::filesystem::path& Folder() const { return result_.folder; }
  std::filesystem::path ProgramFolder() const { return root_.Path() / "Program"; }
  const DemoLeagueResult& Result() const { return result_; }

 private:
  TempFolder root_;
  DemoLeagueResult result_;
};

}  // namespace fb::test
