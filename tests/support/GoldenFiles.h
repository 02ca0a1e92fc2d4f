#pragma once
// Text writers are checked byte for byte against files in a golden/ folder
// beside their tests. FB_UPDATE_GOLDEN=1 writes the text produced into the
// file instead; read the new file against the layout before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fb::test {

// `beside` is the golden folder next to the test's source file, as
// __FILE__ names it. The compiler may have been handed that path relative
// to the build folder, so then the folder is looked for from the working
// folder and from the test program's folder upward, also by `fromTop`, its
// path from the top of the checkout.
inline std::filesystem::path FindGoldenFolder(const std::filesystem::path& beside, std::string_view fromTop) {
  namespace fs = std::filesystem;
  if (beside.is_absolute()) return beside;
  std::error_code error;
  for (fs::path base : {fs::current_path(error), fs::read_symlink("/proc/self/exe", error).parent_path()}) {
    for (; !base.empty(); base = base.parent_path()) {
      for (const fs::path& candidate : {base / beside, base / fromTop})
        if (fs::is_directory(candidate, error)) return candidate;
      if (base == base.root_path()) break;
    }
  }
  return beside;
}

inline void ExpectMatchesGoldenIn(const std::filesystem::path& folder, std::string_view name, const std::string& text) {
  const std::filesystem::path path = folder / name;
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

// A report's lines as the report file holds them: each ended by CR LF.
inline std::string ReportFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace fb::test
