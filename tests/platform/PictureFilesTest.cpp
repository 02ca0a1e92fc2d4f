/*
 * Checks which names CheckedPictureFile accepts: a regular file directly in the folder, matched
 * without regard to case and at least as long as the given minimum. Files of known length are laid
 * out first, and the entry count taken before the lookups must be unchanged after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PictureFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, std::size_t count) {
  std::ofstream out(file, std::ios::binary);
  out << std::string(count, 'x');
}

// Counts direct entries only; a link counts as one and subfolders are not entered.
std::size_t Entries(const fs::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(PictureFilesTest, OnlyALongEnoughPlainFileInsideTheFolderPassesAndNothingIsCreated) {
  test::TempFolder root;
  const fs::path folder = root / "pictures";
  fs::create_directories(folder);
  WriteBytes(folder / "short.jpg", 49);
  WriteBytes(folder / "Enough.JPG", 50);
  WriteBytes(folder / "field.jpg", 250);
  // At 500 bytes it passes the minimum of 1 used below, so its length cannot be why the outside
  // path and the link are refused.
  WriteBytes(root.Path() / "outside-picture.jpg", 500);
  fs::create_symlink(root.Path() / "outside-picture.jpg", folder / "link.jpg");
  const std::size_t before = Entries(folder);

  // The minimum is inclusive: 49 bytes fail against 50, while the 50 bytes of "Enough.JPG" pass.
  EXPECT_FALSE(CheckedPictureFile(folder, "short.jpg", 50));
  ASSERT_TRUE(CheckedPictureFile(folder, "enough.jpg", 50)) << "found without regard to case";
  EXPECT_EQ(CheckedPictureFile(folder, "enough.jpg", 50)->filename(), "Enough.JPG");
  EXPECT_FALSE(CheckedPictureFile(folder, "field.jpg", 251));
  EXPECT_TRUE(CheckedPictureFile(folder, "field.jpg", 250));
  EXPECT_FALSE(CheckedPictureFile(folder, "missing.jpg", 1));
  EXPECT_FALSE(CheckedPictureFile(folder, "../outside-picture.jpg", 1)) << "never outside the folder";
  EXPECT_FALSE(CheckedPictureFile(folder, "link.jpg", 1)) << "a link may lead out";
  EXPECT_FALSE(CheckedPictureFile({}, "enough.jpg", 1));
  EXPECT_EQ(Entries(folder), before);
}

}  // namespace
}  // namespace fb
