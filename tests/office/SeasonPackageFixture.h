#pragma once
// Season packages made with libzip for the installer's tests, holding what
// an archive from outside may hold: paths that climb out, absolute paths and
// links beside the league files.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fb::test {

struct PackageEntry {
  std::string name;
  std::string content;
  unsigned mode = 0100644;  // a link is 0120777
};

inline void MakePackage(const std::filesystem::path& path, const std::vector<PackageEntry>& entries) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& e : entries) {
    zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
    const zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(idx, 0) << e.name;
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(e.mode) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// The package of the tests: three league files among entries that must not
// be installed.
inline std::vector<PackageEntry> MixedPackage() {
  return {{"../x", "climbs out"},   {"/abs/y", "absolute"}, {"SKED", "/etc/passwd", 0120777},
          {"TEAMS", "teams bytes"}, {"CITY", "city bytes"}, {"fb3.1", "roster bytes"}};
}

// Every file and folder under `root` with the file contents.
inline std::map<std::string, std::string> Listing(const std::filesystem::path& root) {
  std::map<std::string, std::string> listing;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = std::filesystem::relative(e.path(), root).string();
    if (e.is_directory()) {
      listing[rel] = "<folder>";
      continue;
    }
    std::string bytes;
    if (FILE* f = std::fopen(e.path().c_str(), "rb")) {
      char buffer[4096];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
      std::fclose(f);
    }
    listing[rel] = bytes;
  }
  return listing;
}

}  // namespace fb::test
