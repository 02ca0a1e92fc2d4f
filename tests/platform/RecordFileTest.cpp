/*
 * Exercises file access by fixed-length records, numbered from 1, and by whole files that are
 * replaced, appended to, resized or read under a length limit. Bytes beyond the end of a file read
 * as zeros in record access. A whole-file read gives an empty result for a missing file but throws
 * FileError for one over its limit. FolderSession reads follow the same limit, also for content
 * that has been staged in the session.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

TEST(RecordFile, MissingFileAndRecordsPastTheEndReadAsZeros) {
  test::TempFolder dir;
  const auto path = dir / "TEAMS";
  EXPECT_EQ(FileLength(path), 0u);
  // The arguments after the path are record length, first record and count: two records of 10
  // bytes from record 3 give 20 bytes.
  auto missing = ReadRecords(path, 10, 3, 2);
  EXPECT_EQ(missing, std::vector<std::uint8_t>(20, 0));

  const std::vector<std::uint8_t> rec(10, 7);
  // Record 2 starts at byte (2 - 1) * 10 = 10, so the file ends at 20 and the skipped bytes 0 to 9
  // read as zeros.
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
  // Filled with 0xFF so that the zero expected at rec[3] proves the read clears what the file
  // cannot supply. Record 2 starts at byte 10 and finds only "klm" of the 13 bytes.
  std::vector<std::uint8_t> rec(10, 0xFF);
  ReadRecord(path, 10, 2, rec);
  EXPECT_EQ(rec[0], 'k');
  EXPECT_EQ(rec[2], 'm');
  EXPECT_EQ(rec[3], 0);
}

TEST(RecordFile, AtomicReplaceLeavesOnlyTheNewFile) {
  test::TempFolder dir;
  const auto path = dir / "SKED";
  // Longer than its replacement, so any tail left over from the old content would show in the
  // comparison.
  ReplaceFileAtomically(path, std::string_view("first version, longer"));
  ReplaceFileAtomically(path, std::string_view("second"));
  auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST(RecordFile, FailedReplaceKeepsTheOldFile) {
  test::TempFolder dir;
  const auto path = dir / "missing-folder" / "FILE";
  // The parent folder does not exist, so the write fails; the read after it reports a missing file
  // by an empty result and does not throw.
  EXPECT_THROW(ReplaceFileAtomically(path, std::string_view("x")), FileError);
  EXPECT_FALSE(ReadWholeFile(path, test::kAnyTestFileLength));
}

TEST(RecordFile, AppendCreatesTheFileThenAddsToItsEnd) {
  test::TempFolder dir;
  const auto path = dir / "LOG";
  AppendToFile(path, "one\r\n");
  AppendToFile(path, "two\r\n");
  auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "one\r\ntwo\r\n");
  fs::create_directory(dir / "FOLDER");
  // A folder cannot be opened for appending, which must surface as FileError.
  EXPECT_THROW(AppendToFile(dir / "FOLDER", "x"), FileError);
}

TEST(RecordFile, ResizeTruncates) {
  test::TempFolder dir;
  const auto path = dir / "F";
  ReplaceFileAtomically(path, std::string_view("0123456789"));
  ResizeFile(path, 4);
  EXPECT_EQ(FileLength(path), 4u);
}

// A damaged file of gigabytes is refused by its length alone: reading it
// would take seconds, or exhaust memory, before any check on its content.
TEST(RecordFile, WholeFileReadsRefuseAFileLongerThanItsLimitUnread) {
  // 8 GiB, or 8589934592 bytes. The cast comes before the shift because the result does not fit a
  // 32-bit int.
  constexpr std::uintmax_t kHuge = std::uintmax_t{8} << 30;
  struct Reader {
    const char* what;
    std::string fileName;
    // Gives the readers one signature. The journal reader ignores the limit, since
    // FinishInterruptedCommit takes none and has to refuse the length by itself.
    std::function<void(const fs::path& folder, std::uintmax_t limit)> read;
  };
  const std::vector<Reader> readers = {
      {"ReadWholeFile", "SKED",
       [](const fs::path& folder, std::uintmax_t limit) { ReadWholeFile(folder / "SKED", limit); }},
      {"FolderSession::ReadWhole", "FBPARKS",
       [](const fs::path& folder, std::uintmax_t limit) { FolderSession(folder).ReadWhole("fbparks", limit); }},
      {"the journal of an interrupted commit", std::string(kJournalFileName),
       [](const fs::path& folder, std::uintmax_t) { FinishInterruptedCommit(folder); }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.what);
    test::TempFolder dir;
    const fs::path path = dir / r.fileName;
    ResizeFile(path, kHuge);  // sparse: nothing is written

    // A try block and not EXPECT_THROW, because the path and message of the exception are checked
    // too. The session is asked for "fbparks", yet the error must name the file as spelled on
    // disk.
    try {
      r.read(dir.Path(), 1000);
      ADD_FAILURE() << "the file was read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Path(), path);
      EXPECT_NE(std::string(e.what()).find(std::to_string(kHuge) + " bytes long"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
}

TEST(RecordFile, WholeFileReadsTakeAFileOfExactlyTheirLimit) {
  test::TempFolder dir;
  std::ofstream(dir / "CITY", std::ios::binary) << "0123456789";
  // The limit is inclusive: 10 bytes pass a limit of 10 and fail one of 9.
  EXPECT_EQ(ReadWholeFile(dir / "CITY", 10)->size(), 10u);
  EXPECT_THROW(ReadWholeFile(dir / "CITY", 9), FileError);
  FolderSession session(dir.Path());
  EXPECT_EQ(session.ReadWhole("CITY", 10)->size(), 10u);
  EXPECT_THROW(session.ReadWhole("CITY", 9), FileError);
  const std::vector<std::uint8_t> longer(20, 'x');
  // The limit of 10 accepted the file just above; after this call it must be measured against the
  // 20 replacement bytes, though no commit has been made here.
  session.ReplaceWhole("CITY", longer);
  EXPECT_THROW(session.ReadWhole("CITY", 10), FileError) << "the staged length counts";
}

}  // namespace
}  // namespace fb
