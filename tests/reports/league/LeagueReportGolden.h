#pragma once
// The league reports are checked line for line against files in golden/
// beside these tests, written as the report file holds them (CR LF ends).
// FB_UPDATE_GOLDEN=1 writes the text produced instead; read the new file
// against the layout before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fb::test {

inline std::filesystem::path LeagueReportGoldenFolder() {
  namespace fs = std::filesystem;
  const fs::path here = fs::path(__FILE__).parent_path() / "golden";
  if (here.is_absolute()) return here;
  std::error_code error;
  for (fs::path base : {fs::current_path(error), fs::read_symlink("/proc/self/exe", error).parent_path()}) {
    for (; !base.empty(); base = base.parent_path()) {
      for (const fs::path& candidate : {base / here, base / "tests/reports/league/golden"})
        if (fs::is_directory(candidate, error)) return candidate;
      if (base == base.root_path()) break;
    }
  }
  return here;
}

inline std::string ReportFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline void ExpectReportMatchesGolden(std::string_view name, const std::vector<std::string>& lines) {
  const std::filesystem::path path = LeagueReportGoldenFolder() / name;
  const std::string text = ReportFileText(lines);
  const char* update = std::getenv("FB_UPDATE_GOLDEN");
  if (update && std::string_view(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no golden file " << path << " (FB_UPDATE_GOLDEN=1 writes it)";
  const std::string expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, expected) << "differs from " << path;
}

}  // namespace fb::test
