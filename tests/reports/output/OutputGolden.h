#pragma once
// The report output's pages and copies are checked byte for byte against
// files in golden/ beside these tests. FB_UPDATE_GOLDEN=1 writes the text
// produced into the file instead; read the new file before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fb::test {

// The compiler may have been handed this file's path relative to the build
// folder, so the folder is looked for from the working folder and from the
// test program's folder upward.
inline std::filesystem::path OutputGoldenFolder() {
  namespace fs = std::filesystem;
  const fs::path here = fs::path(__FILE__).parent_path() / "golden";
  if (here.is_absolute()) return here;
  std::error_code error;
  for (fs::path base : {fs::current_path(error), fs::read_symlink("/proc/self/exe", error).parent_path()}) {
    for (; !base.empty(); base = base.parent_path()) {
      for (const fs::path& candidate : {base / here, base / "tests/reports/output/golden"})
        if (fs::is_directory(candidate, error)) return candidate;
      if (base == base.root_path()) break;
    }
  }
  return here;
}

inline void ExpectMatchesOutputGolden(std::string_view name, const std::string& text) {
  const std::filesystem::path path = OutputGoldenFolder() / name;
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
