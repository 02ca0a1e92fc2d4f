#pragma once
// The report output's pages and copies against golden/ beside these tests.

#include "support/GoldenFiles.h"

namespace fb::test {

inline void ExpectMatchesOutputGolden(std::string_view name, const std::string& text) {
  ExpectMatchesGoldenIn(
      FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/output/golden"), name,
      text);
}

}  // namespace fb::test
