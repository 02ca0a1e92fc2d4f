#include "platform/RecordFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace fb {
namespace {

TEST(RecordFile, MissingFileAndRecordsPastTheEndReadAsZeros) {
  test::TempFolder dir;
  const auto path = dir / "TEAMS";
  EXPECT_EQ(FileLength(path), 0u);
  auto missing = ReadRecords(path, 10, 3, 2);
  EXPECT_EQ(missing, std::vector<std::uint8_t>(20, 0));

  const std::vector<std::uint8_t> rec(10, 7);
  WriteRecord(path, 10, 2, rec);
  EXPECT_EQ(FileLength(path), 20u) << "writing record 2 extends the file over record 1";
  auto both = ReadRecords(path, 10, 1, 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(both[static_cast<std::size_t>(i)], 0);
  for (int i = 10; i < 20; ++i) EXPECT_EQ(both[static_cast<std::size_t>(i)], 7);
  for (int i = 20; i < 30; ++i) EXPECT_EQ(both[static_cast<std::size_t>(i)], 0) << "past the end";
}

TEST(RecordFile, PartialLastRecordReadsItsBytesThenZeros) {
  test::TempFolder dir;
  const auto path = dir / "SHORT";
  std::ofstream(path, std::ios::binary) << "abcdefghijklm";  // one and a half records of 10
  std::vector<std::uint8_t> rec(10, 0xFF);
  ReadRecord(path, 10, 2, rec);
  EXPECT_EQ(rec[0], 'k');
  EXPECT_EQ(rec[2], 'm');
  EXPECT_EQ(rec[3], 0);
}

TEST(RecordFile, AtomicReplaceLeavesOnlyTheNewFile) {
  test::TempFolder dir;
  const auto path = dir / "SKED";
  ReplaceFileAtomically(path, std::string_view("first version, longer"));
  ReplaceFileAtomically(path, std::string_view("second"));
  auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST(RecordFile, FailedReplaceKeepsTheOldFile) {
  test::TempFolder dir;
  const auto path = dir / "missing-folder" / "FILE";
  EXPECT_THROW(ReplaceFileAtomically(path, std::string_view("x")), FileError);
  EXPECT_FALSE(ReadWholeFile(path));
}

TEST(RecordFile, ResizeTruncates) {
  test::TempFolder dir;
  const auto path = dir / "F";
  ReplaceFileAtomically(path, std::string_view("0123456789"));
  ResizeFile(path, 4);
  EXPECT_EQ(FileLength(path), 4u);
}

}  // namespace
}  // namespace fb
