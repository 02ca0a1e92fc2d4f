#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "platform/ZipArchive.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Writes a test archive with libzip. Entries are (name, content, unix mode).
struct Entry {
  std::string name;
  std::string content;
  unsigned mode = 0100644;
};

void MakeZip(const std::filesystem::path& path, const std::vector<Entry>& entries) {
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

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ZipArchive, ExtractsFilesFlatIntoTheTarget) {
  test::TempFolder dir;
  MakeZip(dir / "media.zip", {{"Crowd.wav", "abc"}, {"sub/Field.jpg", "jpg"}, {"sub/", ""}});
  const auto result = ExtractZipFlat(dir / "media.zip", dir / "Sounds");
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(result.extracted, 2);
  EXPECT_EQ(Slurp(dir / "Sounds" / "Crowd.wav"), "abc");
  EXPECT_EQ(Slurp(dir / "Sounds" / "Field.jpg"), "jpg");
}

TEST(ZipArchive, NothingEscapesTheTargetAndLinksAreRefused) {
  test::TempFolder dir;
  MakeZip(dir / "bad.zip", {{"../../escape.txt", "x"}, {"link", "/etc/passwd", 0120777}, {"ok.txt", "fine"}});
  const auto result = ExtractZipFlat(dir / "bad.zip", dir / "target");
  EXPECT_FALSE(result.Complete()) << "a refused entry is reported, never 'complete'";
  EXPECT_EQ(result.refused.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "target" / "escape.txt")) << "reduced to its bare name, inside";
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "target" / "link"));
  EXPECT_EQ(Slurp(dir / "target" / "ok.txt"), "fine");
}

TEST(ZipArchive, SizesAreCappedOnWhatIsRead) {
  test::TempFolder dir;
  MakeZip(dir / "big.zip", {{"big.bin", std::string(5000, 'a')}, {"small.bin", "s"}});
  ZipLimits limits;
  limits.maxEntryBytes = 1000;
  const auto result = ExtractZipFlat(dir / "big.zip", dir / "t", limits);
  EXPECT_EQ(result.extracted, 1);
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "t" / "big.bin"));
}

TEST(ZipArchive, MissingArchiveIsNotOpened) {
  test::TempFolder dir;
  const auto result = ExtractZipFlat(dir / "none.zip", dir / "t");
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.extracted, 0);
}

}  // namespace
}  // namespace fb
