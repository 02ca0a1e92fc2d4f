#pragma once
// The league reports against golden/ beside these tests, written as the
// report file holds them (CR LF ends).

#include "support/GoldenFiles.h"

namespace fb::test {

inline void ExpectReportMatchesGolden(std::string_view name, const std::vector<std::string>& lines) {
  ExpectMatchesGoldenIn(
      FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/league/golden"), name,
      ReportFileText(lines));
}

}  // namespace fb::test
