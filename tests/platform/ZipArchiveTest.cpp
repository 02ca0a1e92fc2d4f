#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <map>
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

void Spill(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every file and folder under `root` with the file contents: "as it was"
// means this listing is unchanged, leftovers and missing files alike.
std::map<std::string, std::string> Listing(const std::filesystem::path& root) {
  std::map<std::string, std::string> listing;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = std::filesystem::relative(e.path(), root).string();
    listing[rel] = e.is_directory() ? "<folder>" : Slurp(e.path());
  }
  return listing;
}

std::uint16_t ReadLE16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Archives libzip will not write: renames an entry in both its headers (to
// make exact duplicates) and makes its headers declare `size` bytes however
// much the data really inflates to.
void Tamper(const std::filesystem::path& zip, const std::string& name, const std::string& newName,
            std::uint32_t declaredSize) {
  ASSERT_EQ(name.size(), newName.size());
  std::string b = Slurp(zip);
  int patched = 0;
  for (std::size_t at = 0; at + 4 <= b.size(); ++at) {
    const bool local = b.compare(at, 4, "PK\x03\x04") == 0;
    const bool central = b.compare(at, 4, "PK\x01\x02") == 0;
    if (!local && !central) continue;
    const std::size_t nameAt = at + (local ? 30 : 46);
    const std::size_t sizeAt = at + (local ? 22 : 24);
    if (ReadLE16(b, at + (local ? 26 : 28)) != name.size() || b.compare(nameAt, name.size(), name) != 0) continue;
    b.replace(nameAt, name.size(), newName);
    for (int i = 0; i < 4; ++i) b[sizeAt + static_cast<std::size_t>(i)] = static_cast<char>(declaredSize >> (8 * i));
    ++patched;
  }
  ASSERT_EQ(patched, 2) << name;
  Spill(zip, b);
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

TEST(ZipArchive, AnEntryDeclaredTooLargeIsRefusedAndTheRestExtracted) {
  test::TempFolder dir;
  MakeZip(dir / "big.zip", {{"big.bin", std::string(5000, 'a')}, {"small.bin", "s"}});
  ZipLimits limits;
  limits.maxEntryBytes = 1000;
  const auto result = ExtractZipFlat(dir / "big.zip", dir / "t", limits);
  EXPECT_EQ(result.extracted, 1);
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "t" / "big.bin"));
}

TEST(ZipArchive, TheUnixFileTypeDecidesWhatIsAPlainFile) {
  struct Case {
    unsigned mode;
    bool extracted;
  };
  // Writers that store only permission bits leave the type at 0.
  const Case cases[] = {{0600, true}, {0100644, true}, {0120777, false}, {040755, false}, {010644, false}};
  for (const auto& c : cases) {
    test::TempFolder dir;
    MakeZip(dir / "m.zip", {{"Crowd.wav", "abc", c.mode}});
    const auto result = ExtractZipFlat(dir / "m.zip", dir / "t");
    EXPECT_EQ(result.Complete(), c.extracted) << std::oct << c.mode;
    EXPECT_EQ(std::filesystem::exists(dir / "t" / "Crowd.wav"), c.extracted) << std::oct << c.mode;
  }
}

// The destination already holds files, one of them named like an entry, and
// a second destination does not exist yet: neither may change.
class ZipRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dest_ / "filled");
    Spill(dest_ / "filled" / "Crowd.wav", "old");
    Spill(dest_ / "filled" / "keep.txt", "keep");
  }

  // Extracts into both destinations and checks that the archive is refused
  // with `expected` among the reasons and nothing on disk changed.
  void ExpectRefusedLeavingAllAsItWas(const std::string& expected, const ZipLimits& limits = {}) {
    const auto before = Listing(dest_);
    for (const auto& target : {dest_ / "filled", dest_ / "absent" / "Sounds"}) {
      const auto result = ExtractZipFlat(dir_ / "a.zip", target, limits);
      EXPECT_TRUE(result.opened);
      EXPECT_FALSE(result.Complete()) << expected;
      EXPECT_EQ(result.extracted, 0) << expected;
      std::string reasons;
      for (const auto& r : result.refused) reasons += r + "\n";
      EXPECT_NE(reasons.find(expected), std::string::npos) << reasons;
    }
    EXPECT_EQ(Listing(dest_), before) << expected;
  }

  test::TempFolder dir_;
  const std::filesystem::path dest_ = dir_ / "dest";
};

TEST_F(ZipRefusal, EntriesLandingOnOneFileRefuseTheArchive) {
  struct Case {
    std::string second;  // added after Field.jpg and Crowd.wav
    std::string expected;
  };
  const Case cases[] = {
      {"Crowd.waX", "Crowd.wav: the same file name as Crowd.wav"},  // made an exact copy below
      {"sub/Crowd.wav", "sub/Crowd.wav: the same file name as Crowd.wav"},
      {"  Crowd.wav ", "  Crowd.wav : the same file name as Crowd.wav"},
      {"CROWD.wav", "CROWD.wav: the same file name as Crowd.wav"},
  };
  for (const auto& c : cases) {
    MakeZip(dir_ / "a.zip", {{"Field.jpg", "jpg"}, {"Crowd.wav", "new"}, {c.second, "again"}});
    if (c.second == "Crowd.waX") Tamper(dir_ / "a.zip", "Crowd.waX", "Crowd.wav", 5);
    ExpectRefusedLeavingAllAsItWas(c.expected);
  }
}

TEST_F(ZipRefusal, AnEmptyArchiveIsRefused) {
  Spill(dir_ / "a.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  ExpectRefusedLeavingAllAsItWas("the archive is empty");
}

TEST_F(ZipRefusal, DeclaredSizesAboveTheTotalCapRefuseTheArchive) {
  MakeZip(dir_ / "a.zip", {{"Field.jpg", std::string(600, 'f')}, {"Crowd.wav", std::string(600, 'c')}});
  ZipLimits limits;
  limits.maxTotalBytes = 1000;
  ExpectRefusedLeavingAllAsItWas("together are too large", limits);
}

TEST_F(ZipRefusal, ACapReachedWhileInflatingTakesBackEverything) {
  // big.bin declares 10 bytes and inflates to 5000; what comes before it is
  // already written when the cap is reached.
  ZipLimits entryCap;
  entryCap.maxEntryBytes = 1000;
  ZipLimits totalCap;
  totalCap.maxTotalBytes = 1000;
  for (const auto& limits : {entryCap, totalCap}) {
    MakeZip(dir_ / "a.zip", {{"Field.jpg", "jpg"}, {"Crowd.wav", "new"}, {"big.bin", std::string(5000, 'a')}});
    Tamper(dir_ / "a.zip", "big.bin", "big.bin", 10);
    ExpectRefusedLeavingAllAsItWas("big.bin: too large", limits);
  }
}

TEST_F(ZipRefusal, AFailureWhilePlacingFilesRestoresWhatWasReplaced) {
  // Crowd.wav has already replaced the old file when Zeta.txt cannot take
  // the place of a folder of that name.
  std::filesystem::create_directories(dest_ / "filled" / "Zeta.txt");
  Spill(dest_ / "filled" / "Zeta.txt" / "inside", "x");
  MakeZip(dir_ / "a.zip", {{"Crowd.wav", "new"}, {"Zeta.txt", "z"}});
  const auto before = Listing(dest_);
  const auto result = ExtractZipFlat(dir_ / "a.zip", dest_ / "filled");
  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(result.extracted, 0);
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0], "Zeta.txt: could not be written, so nothing was extracted");
  EXPECT_EQ(Listing(dest_), before);
}

TEST(ZipArchive, MissingArchiveIsNotOpened) {
  test::TempFolder dir;
  const auto result = ExtractZipFlat(dir / "none.zip", dir / "t");
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.extracted, 0);
}

}  // namespace
}  // namespace fb
