#pragma once
// The box score and statistics writers against golden/ beside these tests.

#include "support/GoldenFiles.h"

namespace fb::test {

inline void ExpectMatchesGolden(std::string_view name, const std::string& text) {
  ExpectMatchesGoldenIn(
      FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/postgame/golden"), name, text);
}

}  // namespace fb::test
