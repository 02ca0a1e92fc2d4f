#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "support/JournalSpy.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Get(const fs::path& path) { return ReadWholeFile(path, test::kAnyTestFileLength).value_or(Bytes{}); }

// CRC-32C bit by bit, as the checksum's definition gives it, apart from
// the program's own routine.
std::uint64_t Crc32c(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0x82F63B78u : 0u);
  }
  return crc ^ 0xFFFFFFFFu;
}

// A journal body closed with its checksum and mark, as the format named by
// `mark` closes it.
Bytes Sealed(Bytes body, std::string_view mark) {
  const std::uint64_t sum = mark == "FBJ1" ? JournalChecksum(body) : Crc32c(body);
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  body.insert(body.end(), mark.begin(), mark.end());
  return body;
}

class FolderSessionTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return folder_.Path() / name; }
  test::TempFolder folder_;
};

TEST_F(FolderSessionTest, StagedChangesAreReadBackAndReachTheFilesOnlyAtCommit) {
  Put(File("TEAMS"), Text("aaaaaaaaaa"));
  FolderSession session(folder_.Path());
  session.Write("TEAMS", 2, Text("XY"));
  session.Write("TEAMS", 12, Text("Z"));
  session.ReplaceWhole("FB3.1", Text("rost"));
  // Bytes handed over land in a whole image staged before them as well.
  session.Write("fb3.1", 3, Text("ter"));
  EXPECT_EQ(session.Read("TEAMS", 0, 13), Text(std::string("aaXYaaaaaa\0\0Z", 13)));
  EXPECT_EQ(session.Length("TEAMS"), 13u);
  EXPECT_EQ(session.ReadWhole("fb3.1", test::kAnyTestFileLength), Text("roster"));
  EXPECT_EQ(Get(File("TEAMS")), Text("aaaaaaaaaa"));
  EXPECT_FALSE(fs::exists(File("FB3.1")));

  session.Commit();
  EXPECT_EQ(Get(File("TEAMS")), Text(std::string("aaXYaaaaaa\0\0Z", 13)));
  EXPECT_EQ(Get(File("FB3.1")), Text("roster"));
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
  EXPECT_FALSE(session.HasChanges());
}

TEST_F(FolderSessionTest, FilesAreFoundUnderAnySpellingAndNewOnesTakeTheProgramsSpelling) {
  Put(File("fbgameplan"), Text("old plan"));
  {
    FolderSession session(folder_.Path());
    EXPECT_EQ(session.PathOf("FbGameplan"), File("fbgameplan"));
    session.ReplaceWhole("FbGameplan", Text("new plan"));
    session.Write("FBNicknames", 0, Text("n"));
    session.Commit();
  }
  EXPECT_EQ(Get(File("fbgameplan")), Text("new plan"));
  EXPECT_FALSE(fs::exists(File("FbGameplan")));
  EXPECT_EQ(Get(File("FBNicknames")), Text("n"));
}

TEST_F(FolderSessionTest, DiscardedOrUncommittedChangesLeaveTheFiles) {
  Put(File("TEAMS"), Text("keep"));
  {
    FolderSession session(folder_.Path());
    session.Write("TEAMS", 0, Text("lose"));
    session.Discard();
    session.Commit();
  }
  {
    FolderSession session(folder_.Path());
    session.Write("TEAMS", 0, Text("lose"));
  }
  EXPECT_EQ(Get(File("TEAMS")), Text("keep"));
}

TEST_F(FolderSessionTest, ACommitThatOneFileCannotTakeChangesNoFile) {
  Put(File("TEAMS"), Text("team"));
  fs::create_directory(File("FB3.12"));
  FolderSession session(folder_.Path());
  session.Write("TEAMS", 0, Text("TEAM"));
  session.ReplaceWhole("FB3.12", Text("roster"));
  EXPECT_THROW(session.Commit(), FileError);
  EXPECT_EQ(Get(File("TEAMS")), Text("team"));
  EXPECT_TRUE(fs::is_directory(File("FB3.12")));
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
}

// The journal of `session`'s commit, stopped at its first change of a file
// after the journal: the journal is taken as it stands then (without the
// zeros that pad it to whole blocks, unless `padded`), and the session is
// left unfinished.
Bytes JournalOf(FolderSession& session, bool padded = false) {
  // The first change once the journal holds bytes is the first to a file.
  static fs::path journal;
  journal = session.Folder() / std::string(kJournalFileName);
  SetFileChangeHookForTests([] {
    std::error_code error;
    if (fs::file_size(journal, error) > 0 && !error) throw std::runtime_error("stop");
  });
  EXPECT_THROW(session.Commit(), std::runtime_error);
  SetFileChangeHookForTests(nullptr);
  Bytes bytes = Get(journal);
  while (!padded && !bytes.empty() && bytes.back() == 0) bytes.pop_back();
  return bytes;
}

// A journal as a commit leaves it once it is complete: written, not applied.
Bytes CompleteJournal(const fs::path& folder) {
  SetFileChangeHookForTests(nullptr);
  FolderSession session(folder);
  session.Write("TEAMS", 1, Text("EW"));
  session.ReplaceWhole("SKED", Text("games"));
  return JournalOf(session);
}

TEST_F(FolderSessionTest, OpeningAFolderFinishesACompleteJournalAndDropsATornOne) {
  Put(File("TEAMS"), Text("new"));
  Put(File("SKED"), Text("old games"));
  const Bytes journal = CompleteJournal(folder_.Path());
  ASSERT_FALSE(journal.empty());

  // Torn: every cut of the journal short of its end is dropped, files untouched.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, journal.size() / 2, journal.size() - 1}) {
    Put(File(std::string(kJournalFileName)), Bytes(journal.begin(), journal.begin() + static_cast<long>(cut)));
    Put(File("TEAMS"), Text("new"));
    Put(File("SKED"), Text("old games"));
    FolderSession session(folder_.Path());
    EXPECT_EQ(Get(File("TEAMS")), Text("new")) << cut;
    EXPECT_EQ(Get(File("SKED")), Text("old games")) << cut;
    EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName)))) << cut;
  }

  // Complete: applied once the folder is opened again.
  Put(File(std::string(kJournalFileName)), journal);
  Put(File("TEAMS"), Text("new"));
  Put(File("SKED"), Text("old games"));
  { FolderSession session(folder_.Path()); }
  EXPECT_EQ(Get(File("TEAMS")), Text("nEW"));
  EXPECT_EQ(Get(File("SKED")), Text("games"));
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
}

// A commit that waits on the disk writes its journal in whole blocks, the
// zeros after the closing mark padding it: fewer zeros than a block holds are
// padding, a journal cut short is torn whatever zeros follow it.
TEST_F(FolderSessionTest, ZerosShortOfABlockAfterAJournalsMarkArePaddingAndNoMore) {
  Put(File("TEAMS"), Text("new"));
  Put(File("SKED"), Text("old games"));
  Bytes written;
  {
    FolderSession session(folder_.Path());
    session.Write("TEAMS", 1, Text("EW"));
    session.ReplaceWhole("SKED", Text("games"));
    written = JournalOf(session, true);
  }
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.size() % 4096, 0u);
  Bytes journal = written;
  while (journal.back() == 0) journal.pop_back();
  ASSERT_EQ(std::string(journal.end() - 4, journal.end()), "FBJ2");
  const auto withZeros = [](Bytes bytes, std::size_t zeros) {
    bytes.resize(bytes.size() + zeros, 0);
    return bytes;
  };
  const struct {
    const char* what;
    Bytes bytes;
    bool applied;
  } cases[] = {
      {"as written", written, true},
      {"with the most padding", withZeros(journal, 4095), true},
      {"with a block of zeros", withZeros(journal, 4096), false},
      {"cut short, then padded", withZeros(Bytes(journal.begin(), journal.end() - 1), 1), false},
      {"cut in half, then zeros", withZeros(Bytes(journal.begin(), journal.begin() + journal.size() / 2), 100), false},
  };
  for (const auto& c : cases) {
    Put(File(std::string(kJournalFileName)), c.bytes);
    Put(File("TEAMS"), Text("new"));
    Put(File("SKED"), Text("old games"));
    { FolderSession session(folder_.Path()); }
    EXPECT_EQ(Get(File("TEAMS")), Text(c.applied ? "nEW" : "new")) << c.what;
    EXPECT_EQ(Get(File("SKED")), Text(c.applied ? "games" : "old games")) << c.what;
    EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName)))) << c.what;
  }
}

// Where direct writes are refused, at the opening (which has made the file
// by then) or at the write, the journal goes through the cache: the commit
// is made and can be finished after a kill as anywhere else, and a journal
// found in the way is still never written over.
TEST_F(FolderSessionTest, AJournalThatCannotBeWrittenDirectlyIsWrittenThroughTheCache) {
  struct Restore {
    ~Restore() { SetDirectWritesForTests(DirectWrites::Taken); }
  } restore;
  for (const DirectWrites answer : {DirectWrites::RefusedAtOpening, DirectWrites::RefusedAtWrite}) {
    const int round = static_cast<int>(answer);
    SetDirectWritesForTests(answer);
    Put(File("TEAMS"), Text("new"));
    Put(File("SKED"), Text("old games"));
    const Bytes journal = CompleteJournal(folder_.Path());
    ASSERT_FALSE(journal.empty()) << round;
    EXPECT_EQ(journal, Sealed(Bytes(journal.begin(), journal.end() - 12), "FBJ2")) << round;
    { FolderSession next(folder_.Path()); }
    EXPECT_EQ(Get(File("TEAMS")), Text("nEW")) << round;
    EXPECT_EQ(Get(File("SKED")), Text("games")) << round;

    const fs::path journalPath = File(std::string(kJournalFileName));
    {
      FolderSession late(folder_.Path());
      late.Write("RECORDS", 0, Text("mine"));
      Put(journalPath, journal);
      EXPECT_THROW(late.Commit(), FileError) << round;
    }
    EXPECT_EQ(Get(journalPath), journal) << round;
    EXPECT_FALSE(fs::exists(File("RECORDS"))) << round;
    fs::remove(journalPath);

    {
      FolderSession session(folder_.Path());
      session.Write("RECORDS", 0, Text("mine"));
      session.Commit();
    }
    EXPECT_EQ(Get(File("RECORDS")), Text("mine")) << round;
    EXPECT_FALSE(fs::exists(journalPath)) << round;
    fs::remove(File("RECORDS"));
  }
}

TEST_F(FolderSessionTest, AJournalNamingAFileOutsideTheFolderIsDropped) {
  Put(File("TEAMS"), Text("new"));
  Bytes journal = CompleteJournal(folder_.Path());
  // The journal of a folder copied from elsewhere is read like any outside
  // file: one whose hash is right but whose file name leads out of the folder
  // changes nothing.
  const std::string from = "TEAMS";
  auto at = std::search(journal.begin(), journal.end(), from.begin(), from.end());
  ASSERT_NE(at, journal.end());
  std::copy_n(std::string("../EA").begin(), 5, at);
  ASSERT_EQ(std::string(journal.end() - 4, journal.end()), "FBJ2");
  journal = Sealed(Bytes(journal.begin(), journal.end() - 12), "FBJ2");
  Put(File(std::string(kJournalFileName)), journal);
  { FolderSession session(folder_.Path()); }
  EXPECT_FALSE(fs::exists(folder_.Path().parent_path() / "EA"));
  EXPECT_EQ(Get(File("TEAMS")), Text("new"));
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
}

TEST_F(FolderSessionTest, JournalsOfTheOldAndTheNewFormatAreFinishedAndWhatTheyMakeIsFound) {
  // Writes "ab" at 1 in TEAMS and makes SCORES whole: the entries are the
  // same in both formats, which differ in the mark and the checksum.
  Bytes body = Text("FBJ?");
  body.insert(body.end(), {2, 0, 0, 0});
  const auto entry = [&](std::uint8_t kind, std::string_view name, std::uint64_t offset, std::string_view bytes) {
    body.push_back(kind);
    body.insert(body.end(), {static_cast<std::uint8_t>(name.size()), 0});
    body.insert(body.end(), name.begin(), name.end());
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(bytes.size() >> (8 * i)));
    body.insert(body.end(), bytes.begin(), bytes.end());
  };
  entry(1, "TEAMS", 1, "ab");
  entry(2, "SCORES", 0, "score");
  EXPECT_EQ(Crc32c(Text("123456789")), 0xE3069283u);
  for (std::string_view mark : {"FBJ1", "FBJ2"}) {
    std::copy(mark.begin(), mark.end(), body.begin());
    Put(File("TEAMS"), Text("xxxx"));
    fs::remove(File("SCORES"));
    Put(File(std::string(kJournalFileName)), Sealed(body, mark));
    FolderSession session(folder_.Path());
    EXPECT_EQ(Get(File("TEAMS")), Text("xabx")) << mark;
    // The folder changed under the opening: a file the journal made is there.
    EXPECT_TRUE(session.Exists("SCORES")) << mark;
    EXPECT_EQ(session.ReadWhole("SCORES", test::kAnyTestFileLength), Text("score")) << mark;
    EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName)))) << mark;
  }
  // The commit writes the new format, closed by the CRC-32C of its body.
  const Bytes journal = CompleteJournal(folder_.Path());
  ASSERT_GT(journal.size(), 16u);
  EXPECT_EQ(Bytes(journal.begin(), journal.begin() + 4), Text("FBJ2"));
  EXPECT_EQ(journal, Sealed(Bytes(journal.begin(), journal.end() - 12), "FBJ2"));
}

// The checksum takes a long piece as stretches worked out side by side and
// joined, copying it into the journal as it goes, and the short pieces and
// heads between long ones as one run: pieces just short of, at and past a
// whole number of stretches (past it by whole parts of 64 and of 8 bytes
// and a few more), after pieces that leave the register anywhere, close the
// journal as the bit by bit CRC of its bytes does.
TEST_F(FolderSessionTest, AJournalOfLongPiecesIsClosedWithTheCrcOfItsBytes) {
  std::uint32_t seed = 12345;
  const auto noise = [&](std::size_t size) {
    Bytes bytes(size);
    for (auto& b : bytes) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
  };
  Bytes journal;
  {
    FolderSession session(folder_.Path());
    int n = 0;
    for (const std::size_t size : {1u, 6143u, 6144u, 6145u, 6219u, 12295u, 40000u, 7u})
      session.ReplaceWhole("PIECE" + std::to_string(n++), noise(size));
    journal = JournalOf(session);
  }
  ASSERT_GT(journal.size(), 70000u);
  EXPECT_EQ(journal, Sealed(Bytes(journal.begin(), journal.end() - 12), "FBJ2"));
}

// The last bytes of each piece short of a whole word are taken four, two
// and one at a time: pieces of every such count of last bytes, after heads
// that leave any count of their own, close the journal as the bit by bit CRC
// of its bytes does, whether the journal is copied as it is hashed (a save
// that waits on the disk) or written from where the pieces lie (a run of
// saves), and a later opening makes the files from it.
TEST_F(FolderSessionTest, PiecesOfEveryLengthPastAWholeWordCloseTheJournalWithTheCrcOfItsBytes) {
  for (const bool inARun : {false, true}) {
    SCOPED_TRACE(inARun);
    std::vector<std::pair<std::string, Bytes>> files;
    for (std::size_t size = 1; size <= 24; ++size) {
      Bytes bytes(size);
      for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(31 * size + 7 * i + 1);
      files.emplace_back(std::string(size % 8 + 1, 'N') + std::to_string(size), std::move(bytes));
    }
    Bytes journal;
    {
      std::optional<DeferredSyncScope> run;
      if (inARun) run.emplace(DeferredSyncScope::AtEnd::NoSync);
      FolderSession session(folder_.Path());
      for (const auto& [name, bytes] : files) session.ReplaceWhole(name, bytes);
      journal = JournalOf(session);
    }
    ASSERT_GT(journal.size(), 12u);
    EXPECT_EQ(journal, Sealed(Bytes(journal.begin(), journal.end() - 12), "FBJ2"));
    { FolderSession reopened(folder_.Path()); }
    for (const auto& [name, bytes] : files) EXPECT_EQ(Get(File(name)), bytes) << name;
    for (const auto& [name, bytes] : files) fs::remove(File(name));
  }
}

// Each stretch's head carries its file's name: names short of, at and past
// the length the heads take in one piece, and heads short of, at and past
// the length copied whole into the journal, each file journalled as several
// stretches, give heads that a later opening reads back, making each file as
// the commit would have.
TEST_F(FolderSessionTest, AJournalsHeadsNameEachFileWhateverTheLengthOfItsName) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const std::size_t length : {1u, 15u, 16u, 31u, 32u, 33u, 45u, 46u, 70u}) {
    std::string name(length, static_cast<char>('A' + files.size()));
    Bytes image(700, 0);
    // Stretches far enough apart to go to the journal as entries of their own.
    for (const std::size_t at : {0u, 300u, 650u})
      for (std::size_t i = 0; i < 20; ++i) image[at + i] = static_cast<std::uint8_t>(length + i + 1);
    files.emplace_back(std::move(name), std::move(image));
  }
  {
    FolderSession session(folder_.Path());
    for (const auto& [name, image] : files) session.ReplaceWhole(name, image);
    const Bytes journal = JournalOf(session);
    const auto entries = test::JournalEntries(journal);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3 * files.size());
    for (std::size_t i = 0; i < entries->size(); ++i) EXPECT_EQ((*entries)[i].name, files[i / 3].first) << i;
  }
  FolderSession reopened(folder_.Path());
  for (const auto& [name, image] : files) EXPECT_EQ(Get(File(name)), image) << name;
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
}

TEST_F(FolderSessionTest, AReadPastTheEndLeavesTheFilesLengthAsItIs) {
  Put(File("SCORES"), Text("0123456789"));
  FolderSession session(folder_.Path());
  EXPECT_EQ(session.Read("SCORES", 100, 4), Bytes(4, 0));
  EXPECT_EQ(session.Length("SCORES"), 10u);
  EXPECT_EQ(session.Read("SCORES", 8, 4), Text(std::string("89\0\0", 4)));
  EXPECT_EQ(session.Length("SCORES"), 10u);
}

// A guessed length only decides what is read first: the whole read, and the
// look at the whole file that copies nothing it need not, give the file as
// it is, whether the guess was right, short or long, and the staged changes
// stay on top of it.
TEST_F(FolderSessionTest, AReadAheadOfAnyLengthLeavesTheWholeReadAndTheLookAsTheFileIs) {
  const Bytes games = Text("game1game2game3");
  for (const std::size_t guess : {std::size_t{0}, std::size_t{5}, std::size_t{14}, std::size_t{15}, std::size_t{16},
                                  std::size_t{100}}) {
    SCOPED_TRACE(guess);
    Put(File("SKED"), games);
    FolderSession session(folder_.Path());
    const auto look = [&](std::string_view name, std::uintmax_t most) -> std::optional<Bytes> {
      Bytes room;
      const auto bytes = session.ReadWholeForLook(name, most, room);
      if (!bytes) return std::nullopt;
      return Bytes(bytes->begin(), bytes->end());
    };
    session.ReadAhead("sked", guess);
    EXPECT_THROW(look("SKED", games.size() - 1), FileError);
    EXPECT_EQ(look("sked", 1000), games);
    EXPECT_EQ(session.Length("SKED"), games.size());
    EXPECT_EQ(session.ReadWhole("SKED", 1000), games);
    EXPECT_EQ(look("SKED", games.size()), games);
    session.ReadAhead("SCORES", guess);
    EXPECT_FALSE(session.ReadWhole("SCORES", 1000).has_value());
    EXPECT_FALSE(look("SCORES", 1000).has_value());
    session.Write("SKED", 5, Text("GAME2"));
    session.ReadAhead("SKED", guess);
    EXPECT_EQ(session.ReadWhole("SKED", 1000), Text("game1GAME2game3"));
    EXPECT_EQ(look("SKED", 1000), Text("game1GAME2game3"));
    session.Commit();
    EXPECT_EQ(Get(File("SKED")), Text("game1GAME2game3"));
  }
}

// A look shows what a read copies out: bytes past the end and in a missing
// file as zeros, the staged changes on top, and after a commit the file as
// it now is, not the bytes an earlier look kept.
TEST_F(FolderSessionTest, ALookShowsWhatAReadGivesBeforeAndAfterAChange) {
  struct Case {
    std::optional<std::string_view> file;
    std::uint64_t offset = 0;
    std::size_t size = 0;
  };
  const auto window = [](const Bytes& file, std::uint64_t offset, std::size_t size) {
    Bytes out(size, 0);
    for (std::size_t i = 0; i < size; ++i)
      if (offset + i < file.size()) out[i] = file[static_cast<std::size_t>(offset + i)];
    return out;
  };
  for (const Case c : {Case{"0123456789", 0, 10}, Case{"0123456789", 2, 5}, Case{"0123456789", 6, 8},
                       Case{"0123456789", 12, 3}, Case{"", 0, 4}, Case{std::nullopt, 0, 4}}) {
    SCOPED_TRACE(std::string(c.file.value_or("(missing)")) + " " + std::to_string(c.offset) + "+" +
                 std::to_string(c.size));
    fs::remove(File("FB3.1"));
    const Bytes before = c.file ? Text(*c.file) : Bytes{};
    if (c.file) Put(File("FB3.1"), before);
    FolderSession session(folder_.Path());
    const auto look = [&] {
      Bytes room;
      const auto bytes = session.ReadForLook("FB3.1", c.offset, c.size, room);
      return Bytes(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(look(), window(before, c.offset, c.size));
    EXPECT_EQ(look(), window(before, c.offset, c.size));
    EXPECT_EQ(session.Read("FB3.1", c.offset, c.size), window(before, c.offset, c.size));
    Bytes after = before;
    after.resize(std::max<std::size_t>(after.size(), 5), 0);
    after[3] = 'a';
    after[4] = 'b';
    session.Write("FB3.1", 3, Text("ab"));
    EXPECT_EQ(look(), window(after, c.offset, c.size));
    session.Commit();
    EXPECT_EQ(look(), window(after, c.offset, c.size));
    EXPECT_EQ(Get(File("FB3.1")), after);
  }
}

// A folder whose entries take several reads to list is listed whole: a
// read the entries filled is never taken for the last, and a file left out
// of the listing would read as missing.
TEST_F(FolderSessionTest, AFolderListedInManyReadsFindsEveryFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) {
    names.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(40 + i % 200), 'x'));
    Put(File(names.back()), Text("f"));
  }
  for (int pass = 0; pass < 2; ++pass) {
    FolderSession session(folder_.Path());
    for (const std::string& name : names) EXPECT_TRUE(session.Exists(name)) << name;
    EXPECT_FALSE(session.Exists("missing"));
  }
}

TEST_F(FolderSessionTest, DamagedJournalsAreDroppedAndChangeNothing) {
  Put(File("TEAMS"), Text("new"));
  Put(File("SKED"), Text("old games"));
  const Bytes journal = CompleteJournal(folder_.Path());
  std::mt19937 random(15);
  for (int round = 0; round < 500; ++round) {
    Bytes damaged = journal;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int f = 0; f < flips; ++f) damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    if (round % 5 == 0) damaged.resize(random() % damaged.size());
    Put(File(std::string(kJournalFileName)), damaged);
    Put(File("TEAMS"), Text("new"));
    Put(File("SKED"), Text("old games"));
    { FolderSession session(folder_.Path()); }
    ASSERT_EQ(Get(File("TEAMS")), Text("new")) << round;
    ASSERT_EQ(Get(File("SKED")), Text("old games")) << round;
    ASSERT_FALSE(fs::exists(File(std::string(kJournalFileName)))) << round;
  }
}

TEST_F(FolderSessionTest, RecordsWrittenOneAfterAnotherCommitInOneWrite) {
  FolderSession session(folder_.Path());
  for (int slot = 0; slot < 75; ++slot)
    session.Write("FbGameData", static_cast<std::uint64_t>(slot) * 500, Bytes(500, 7));
  const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 1u);
  EXPECT_EQ((*written)[0].offset, 0u);
  EXPECT_EQ((*written)[0].length, 75u * 500);
  EXPECT_EQ(Get(File("FbGameData")), Bytes(75 * 500, 7));
}

TEST_F(FolderSessionTest, RecordsWrittenAgainOrBesideEarlierOnesCommitAsOneStretch) {
  Put(File("TEAMS"), Text("aaaaaaaaaaaaaaaaaaaa"));
  FolderSession session(folder_.Path());
  session.Write("TEAMS", 10, Text("QQ"));
  session.Write("TEAMS", 2, Text("XXXX"));
  session.Write("TEAMS", 6, Text("YYYY"));  // between the two: one stretch of 2..12
  session.Write("TEAMS", 4, Text("ZZ"));    // again, over a part of it
  session.Write("TEAMS", 17, Text("W"));    // apart
  session.Write("TEAMS", 17, Text("V"));    // the same record again
  EXPECT_EQ(session.Read("TEAMS", 0, 20), Text("aaXXZZYYYYQQaaaaaVaa"));
  const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
  ASSERT_TRUE(written);
  // The five bytes between the stretches were read to compare them: they go
  // along as the disk holds them, in one write.
  ASSERT_EQ(written->size(), 1u) << "one write for both stretches";
  EXPECT_EQ((*written)[0].offset, 2u);
  EXPECT_EQ(Get(File("TEAMS")), Text("aaXXZZYYYYQQaaaaaVaa"));
}

TEST_F(FolderSessionTest, ChangesFarApartInOneFileAreWrittenApart) {
  std::vector<std::uint8_t> image(100000, 'a');
  Put(File("FbGameData"), image);
  FolderSession session(folder_.Path());
  session.Write("FbGameData", 0, Text("XX"));
  session.Write("FbGameData", 90000, Text("YY"));
  const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 2u) << "the stretch between is too long to write along";
  image[0] = image[1] = 'X';
  image[90000] = image[90001] = 'Y';
  EXPECT_EQ(Get(File("FbGameData")), image);
}

TEST_F(FolderSessionTest, WhatTheFilesHoldAlreadyIsNotWrittenAgain) {
  Put(File("TEAMS"), Text("aaaabbbb"));
  Put(File("FB3.1"), Text("roster"));
  FolderSession session(folder_.Path());
  session.Write("TEAMS", 0, Text("aaaa"));
  session.ReplaceWhole("FB3.1", Text("roster"));
  static bool changed = false;
  changed = false;
  SetFileChangeHookForTests([] { changed = true; });
  session.Commit();
  SetFileChangeHookForTests(nullptr);
  EXPECT_FALSE(changed) << "no journal and no write";

  session.Write("TEAMS", 0, Text("aaaa"));
  session.Write("TEAMS", 6, Text("BB"));
  session.ReplaceWhole("FB3.1", Text("rost"));  // shorter: not the same file
  const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 2u);
  EXPECT_EQ((*written)[0].name, "TEAMS");
  EXPECT_EQ((*written)[0].offset, 6u) << "the unchanged record is left out";
  EXPECT_TRUE((*written)[1].whole);
  EXPECT_EQ(Get(File("TEAMS")), Text("aaaabbBB"));
  EXPECT_EQ(Get(File("FB3.1")), Text("rost"));
}

// What a single commit compared with the disk goes to the journal as the
// stretches that differ (those less than 64 bytes apart as one), a file
// made anew as the stretches around its long zero runs; the files are
// written whole all the same. In a run of saves, whose journal waits on no
// disk, the changes are journalled as they were staged.
TEST_F(FolderSessionTest, OnlyTheStretchesThatDifferFromTheDiskAreJournalledOutsideARunOfSaves) {
  struct Entry {
    std::string name;
    bool whole;
    std::uint64_t offset;
    std::uint64_t length;
  };
  struct Case {
    bool inARun;
    std::vector<Entry> expected;
  };
  const std::vector<Case> cases{
      {false,
       {{"FB3.1", false, 0, 127},
        {"FB3.1", false, 5000, 10},
        {"FB3.1", false, 19999, 1},
        {"TEAMS", false, 1500, 1},
        {"TEAMS", false, 8999, 1},
        {"NEW", true, 0, 1},
        {"NEW", false, 9999, 1}}},
      {true, {{"FB3.1", true, 0, 20000}, {"TEAMS", false, 1000, 8000}, {"NEW", true, 0, 10000}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.inARun);
    Bytes roster(20000, 'a');
    Bytes teams(20000, 'b');
    Put(File("FB3.1"), roster);
    Put(File("TEAMS"), teams);
    fs::remove(File("NEW"));
    std::optional<DeferredSyncScope> run;
    if (k.inARun) run.emplace(DeferredSyncScope::AtEnd::NoSync);
    FolderSession session(folder_.Path());
    for (const std::size_t at : {0u, 63u, 126u, 5000u, 5009u, 19999u}) roster[at] = 'R';
    session.ReplaceWhole("FB3.1", roster);
    Bytes record(teams.begin() + 1000, teams.begin() + 9000);
    record[500] = 'T';
    record[7999] = 'U';
    session.Write("TEAMS", 1000, record);
    session.Write("TEAMS", 12000, Bytes(100, 'b'));  // as the disk holds it
    Bytes made(10000, 0);
    made.front() = 'x';
    made.back() = 'x';
    session.ReplaceWhole("NEW", made);
    const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), k.expected.size());
    for (std::size_t i = 0; i < k.expected.size(); ++i) {
      EXPECT_EQ((*written)[i].name, k.expected[i].name) << i;
      EXPECT_EQ((*written)[i].whole, k.expected[i].whole) << i;
      EXPECT_EQ((*written)[i].offset, k.expected[i].offset) << i;
      EXPECT_EQ((*written)[i].length, k.expected[i].length) << i;
    }
    std::copy(record.begin(), record.end(), teams.begin() + 1000);
    EXPECT_EQ(Get(File("FB3.1")), roster);
    EXPECT_EQ(Get(File("TEAMS")), teams);
    EXPECT_EQ(Get(File("NEW")), made);
  }
}

// A file made anew is journalled as its first stretch made whole, then the
// stretches after long runs of zeros, the last reaching the image's end: a
// kill anywhere in the commit leaves no file or the whole image.
TEST_F(FolderSessionTest, ANewFileLeavesItsLongZeroRunsOutOfTheJournalAndComesBackWholeAfterAKill) {
  const auto image = [](std::initializer_list<std::pair<std::size_t, std::size_t>> stretches) {
    Bytes bytes(10000, 0);
    for (const auto& [from, to] : stretches) std::fill(bytes.begin() + from, bytes.begin() + to, 'x');
    return bytes;
  };
  struct Case {
    Bytes bytes;
    std::size_t entries;
  };
  const std::vector<Case> cases{
      {image({{0, 10}, {3000, 3010}, {9990, 10000}}), 3},
      {image({{0, 10}, {3000, 3010}}), 3},  // the last entry is the image's last zero
      {image({{500, 510}}), 3},             // an empty whole entry first
      {image({}), 2},
      {image({{0, 10000}}), 1},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(n);
    const Bytes& bytes = cases[n].bytes;
    fs::remove(File("BOX1.BOX"));
    {
      FolderSession session(folder_.Path());
      session.ReplaceWhole("BOX1.BOX", bytes);
      const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
      ASSERT_TRUE(written);
      ASSERT_EQ(written->size(), cases[n].entries);
      EXPECT_TRUE(written->front().whole);
      EXPECT_EQ(written->front().offset, 0u);
      EXPECT_EQ(written->back().offset + written->back().length, bytes.size());
    }
    EXPECT_EQ(Get(File("BOX1.BOX")), bytes);

    UseWriteRingForTests(false);
    static int changesLeft = 0;
    int kills = 0;
    for (int changes = 0;; ++changes) {
      fs::remove(File("BOX1.BOX"));
      changesLeft = changes;
      SetFileChangeHookForTests([] {
        if (changesLeft-- == 0) throw std::runtime_error("killed");
      });
      bool killed = false;
      try {
        FolderSession session(folder_.Path());
        session.ReplaceWhole("BOX1.BOX", bytes);
        session.Commit();
      } catch (const std::runtime_error&) {
        killed = true;
      }
      SetFileChangeHookForTests(nullptr);
      { FolderSession reopened(folder_.Path()); }
      EXPECT_TRUE(!fs::exists(File("BOX1.BOX")) || Get(File("BOX1.BOX")) == bytes) << "killed after " << changes;
      EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
      if (!killed || HasFailure()) break;
      ++kills;
    }
    UseWriteRingForTests(true);
    EXPECT_GE(kills, 3);
  }
}

// The descriptors the process holds.
int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

TEST_F(FolderSessionTest, AnOperationClosesAllItOpenedAndNothingElse) {
  for (const char* name : {"TEAMS", "FB3.1", "FB3.2", "SKED"}) Put(File(name), Text("aaaa"));
  const int before = OpenDescriptors();
  int outsider = -1;
  {
    FolderSession session(folder_.Path());
    session.Read("TEAMS", 0, 4);
    // A file of the process opened between the operation's own.
    outsider = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(outsider, 0);
    session.Read("FB3.1", 0, 4);
    session.Read("fb3.2", 0, 4);
    session.Read("SCORES", 0, 4);  // missing: lists the folder
    session.Write("SKED", 0, Text("bb"));
    session.ReplaceWhole("BOX1.BOX", Text("box"));
    // Writes enough to go to the system together.
    session.Write("FB3.1", 2, Text("c"));
    session.Write("FB3.2", 1, Text("d"));
    session.Write("TEAMS", 3, Text("e"));
    session.Commit();
  }
  EXPECT_NE(::fcntl(outsider, F_GETFD), -1) << "the outsider stays open";
  ::close(outsider);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(Get(File("SKED")), Text("bbaa"));
  EXPECT_EQ(Get(File("BOX1.BOX")), Text("box"));
  EXPECT_EQ(Get(File("FB3.1")), Text("aaca"));
  EXPECT_EQ(Get(File("FB3.2")), Text("adaa"));
  EXPECT_EQ(Get(File("TEAMS")), Text("aaae"));
}

// Writes handed to the system together are made one after another in their
// order, and one that fails stops those after it, left for the caller.
TEST_F(FolderSessionTest, WritesMadeInOneCallKeepTheirOrderAndStopAtAFailure) {
  const Bytes blank = Text("........");
  const Bytes one = Text("1111");
  const Bytes two = Text("22");
  const Bytes three = Text("333");
  const Bytes four = Text("4");
  struct Case {
    const char* what;
    // The descriptor of each write: 'a', 'b', or 'r' for B opened read-only.
    std::string to;
    std::vector<std::pair<const Bytes*, off_t>> writes;
    Bytes a;
    Bytes b;
    std::size_t made;
  };
  const std::vector<Case> cases = {
      {"later writes over earlier ones and past the end",
       "aababb",
       {{&one, 0}, {&two, 2}, {&three, 6}, {&four, 7}, {&two, 0}, {&four, 8}},
       Text("1122...4"),
       Text("22....334"),
       6},
      {"a failing write",
       "arabbb",
       {{&one, 0}, {&two, 0}, {&three, 4}, {&four, 0}, {&two, 1}, {&one, 4}},
       Text("1111...."),
       blank,
       1},
  };
  for (const Case& c : cases) {
    Put(File("A"), blank);
    Put(File("B"), blank);
    const int a = ::open(File("A").c_str(), O_RDWR | O_CLOEXEC);
    const int b = ::open(File("B").c_str(), O_RDWR | O_CLOEXEC);
    const int readOnly = ::open(File("B").c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<sys::BatchedWrite> writes;
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      const int fd = c.to[i] == 'a' ? a : c.to[i] == 'b' ? b : readOnly;
      writes.push_back({.fd = fd, .in = c.writes[i].first->data(), .size = c.writes[i].first->size(),
                        .offset = c.writes[i].second});
    }
    sys::WriteInOneCall(writes);
    for (int fd : {a, b, readOnly}) ::close(fd);
    if (writes.front().result == sys::BatchedWrite::kNotMade) GTEST_SKIP() << "the system offers no ring for writes";
    for (std::size_t i = 0; i < writes.size(); ++i)
      EXPECT_EQ(writes[i].result == static_cast<ssize_t>(writes[i].size), i < c.made) << c.what << ", write " << i;
    EXPECT_EQ(Get(File("A")), c.a) << c.what;
    EXPECT_EQ(Get(File("B")), c.b) << c.what;
  }
}

// Syncs handed to the system together each report their own file's result:
// one that cannot be synced (a pipe) fails alone, and none is taken for made
// where the thread has no ring. The ring is the one the writes before made.
TEST_F(FolderSessionTest, SyncsMadeInOneCallReportEachFile) {
  Put(File("A"), Text("a"));
  Put(File("B"), Text("b"));
  const int a = ::open(File("A").c_str(), O_RDWR | O_CLOEXEC);
  const int b = ::open(File("B").c_str(), O_RDWR | O_CLOEXEC);
  int pipe[2] = {-1, -1};
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  const Bytes letter = Text("x");
  std::vector<sys::BatchedWrite> writes;
  for (off_t at = 0; at < 8; ++at) writes.push_back({.fd = at % 2 ? a : b, .in = letter.data(), .size = 1, .offset = at});
  sys::WriteInOneCall(writes);
  std::vector<sys::BatchedSync> syncs = {{.fd = a}, {.fd = pipe[1]}, {.fd = b}};
  sys::SyncInOneCall(syncs);
  for (int fd : {a, b, pipe[0], pipe[1]}) ::close(fd);
  if (writes.front().result == sys::BatchedWrite::kNotMade) {
    for (const sys::BatchedSync& s : syncs) EXPECT_EQ(s.result, sys::BatchedSync::kNotMade);
    GTEST_SKIP() << "the system offers no ring";
  }
  EXPECT_EQ(syncs[0].result, 0);
  EXPECT_EQ(syncs[1].result, -EINVAL);
  EXPECT_EQ(syncs[2].result, 0);
}

// Two folders' commits are prepared before either is finished: until then
// no file changes, a commit taken back leaves no journal, and a second
// commit on the folder of the first (met under another name) waits for it.
TEST_F(FolderSessionTest, CommitsPreparedTogetherChangeFilesOnlyWhenFinished) {
  test::TempFolder other;
  Put(File("RECORDS"), Text("old1"));
  Put(other.Path() / "RECORDS", Text("old2"));
  const fs::path journal = File(std::string(kJournalFileName));
  const fs::path otherJournal = other.Path() / std::string(kJournalFileName);
  const int before = OpenDescriptors();
  {
    FolderSession first(folder_.Path());
    FolderSession second(other.Path());
    first.Write("RECORDS", 0, Text("new1"));
    second.Write("RECORDS", 0, Text("new2"));
    first.PrepareCommit();
    ASSERT_TRUE(second.PrepareCommit(true));
    EXPECT_TRUE(fs::exists(journal) && fs::exists(otherJournal));
    EXPECT_EQ(Get(File("RECORDS")), Text("old1"));
    EXPECT_EQ(Get(other.Path() / "RECORDS"), Text("old2"));
    first.FinishCommit();
    second.FinishCommit();
    first.CloseAlongWith(second);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "each session's files are closed, the second's with the first's";
  EXPECT_EQ(Get(File("RECORDS")), Text("new1"));
  EXPECT_EQ(Get(other.Path() / "RECORDS"), Text("new2"));
  EXPECT_FALSE(fs::exists(journal) || fs::exists(otherJournal));

  {
    FolderSession taken(folder_.Path());
    taken.Write("RECORDS", 0, Text("lost"));
    taken.PrepareCommit();
    taken.AbandonCommit();
    taken.FinishCommit();
  }
  EXPECT_EQ(Get(File("RECORDS")), Text("new1"));
  EXPECT_FALSE(fs::exists(journal));

  {
    FolderSession first(folder_.Path());
    FolderSession again(folder_.Path() / ".");
    first.Write("RECORDS", 0, Text("one"));
    again.Write("SKED", 0, Text("two"));
    first.PrepareCommit();
    EXPECT_FALSE(again.PrepareCommit(true));
    first.FinishCommit();
    again.Commit();
  }
  EXPECT_EQ(Get(File("RECORDS")), Text("one1"));
  EXPECT_EQ(Get(File("SKED")), Text("two"));
  EXPECT_FALSE(fs::exists(journal));
}

// At each change of two commits finished together, whether each folder's
// journal still stands.
std::vector<std::pair<bool, bool>>* gJournalsSeen = nullptr;
fs::path gJournals[2];

void NoteJournals() { gJournalsSeen->emplace_back(fs::exists(gJournals[0]), fs::exists(gJournals[1])); }

// Two commits finished together write both folders' files before either
// journal goes, so that a stop at any change leaves each folder's journal
// while its files may be half written; with the second prepared empty, the
// first finishes as on its own.
TEST_F(FolderSessionTest, CommitsFinishedTogetherKeepBothJournalsUntilBothFoldersAreWritten) {
  test::TempFolder other;
  gJournals[0] = File(std::string(kJournalFileName));
  gJournals[1] = other.Path() / std::string(kJournalFileName);
  for (const bool ring : {true, false})
    for (const bool bothChange : {true, false}) {
      SCOPED_TRACE(std::string(ring ? "writes together" : "writes one by one") + (bothChange ? ", both" : ", one"));
      UseWriteRingForTests(ring);
      Put(File("RECORDS"), Text("old1"));
      Put(other.Path() / "RECORDS", Text("old2"));
      fs::remove(other.Path() / "SKED");
      std::vector<std::pair<bool, bool>> seen;
      {
        FolderSession first(folder_.Path());
        FolderSession second(other.Path());
        first.Write("RECORDS", 0, Text("new1"));
        for (int i = 0; i < 8; ++i) first.Write("FB3." + std::to_string(i + 1), 0, Text("team"));
        if (bothChange) {
          second.Write("RECORDS", 0, Text("new2"));
          second.Write("SKED", 0, Text("sked"));
        }
        first.TakeCommitTurnsWith(second);
        first.PrepareCommit();
        ASSERT_TRUE(second.PrepareCommit(true));
        gJournalsSeen = &seen;
        SetFileChangeHookForTests(&NoteJournals);
        first.FinishCommitWith(second);
        SetFileChangeHookForTests(nullptr);
        first.CloseAlongWith(second);
      }
      EXPECT_EQ(Get(File("RECORDS")), Text("new1"));
      EXPECT_EQ(Get(File("FB3.8")), Text("team"));
      EXPECT_EQ(Get(other.Path() / "RECORDS"), Text(bothChange ? "new2" : "old2"));
      EXPECT_EQ(fs::exists(other.Path() / "SKED"), bothChange);
      EXPECT_FALSE(fs::exists(gJournals[0]) || fs::exists(gJournals[1]));
      // The changes end with the journals' removals; every change before the
      // first of them finds each journal there.
      const std::size_t removals = bothChange ? 2 : 1;
      ASSERT_GT(seen.size(), removals);
      for (std::size_t i = 0; i + removals < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].first) << "change " << i;
        EXPECT_EQ(seen[i].second, bothChange) << "change " << i;
      }
    }
  UseWriteRingForTests(true);
}

// Sessions of one thread pass the room for their journals' stretches on:
// a commit made and ended while another stands prepared, and one made after
// it, leave the prepared commit's stretches as they were cut.
TEST_F(FolderSessionTest, CommitsMadeWhileAnotherStandsPreparedLeaveItsStretchesAlone) {
  test::TempFolder other;
  Bytes roster(20000, 'a');
  Bytes teams(20000, 'b');
  Put(File("FB3.1"), roster);
  Put(other.Path() / "TEAMS", teams);
  FolderSession prepared(folder_.Path());
  for (std::size_t at = 0; at < roster.size(); at += 700) roster[at] = 'R';
  prepared.ReplaceWhole("FB3.1", roster);
  prepared.PrepareCommit();
  // Each changed byte lies further from the next than the journal joins:
  // a stretch of its own.
  for (const auto& [step, mark] : {std::pair<std::size_t, char>{300, 'T'}, {90, 'U'}}) {
    SCOPED_TRACE(step);
    {
      FolderSession meanwhile(other.Path());
      for (std::size_t at = 0; at < teams.size(); at += step) {
        teams[at] = static_cast<std::uint8_t>(mark);
        meanwhile.Write("TEAMS", at, std::span<const std::uint8_t>(&teams[at], 1));
      }
      const auto written = test::JournalOf(other.Path(), [&] { meanwhile.Commit(); });
      ASSERT_TRUE(written);
      EXPECT_EQ(written->size(), (teams.size() + step - 1) / step);
    }
    EXPECT_EQ(Get(other.Path() / "TEAMS"), teams);
  }
  EXPECT_EQ(Get(File("FB3.1")), Bytes(20000, 'a'));
  prepared.FinishCommit();
  EXPECT_EQ(Get(File("FB3.1")), roster);
}

// A journal found in the folder when a commit starts is another copy's, or
// one a failed commit left, and may be complete: the commit stops before it,
// changing nothing, and the next opening of the folder finishes that journal.
TEST_F(FolderSessionTest, ACommitNeverWritesOverAJournalLeftSinceTheFolderWasOpened) {
  Put(File("TEAMS"), Text("new"));
  Put(File("SKED"), Text("old games"));
  const Bytes journal = CompleteJournal(folder_.Path());
  const fs::path journalPath = File(std::string(kJournalFileName));
  {
    FolderSession late(folder_.Path());
    late.Write("RECORDS", 0, Text("mine"));
    Put(journalPath, journal);
    EXPECT_THROW(late.Commit(), FileError);
  }
  EXPECT_EQ(Get(journalPath), journal);
  EXPECT_FALSE(fs::exists(File("RECORDS")));
  { FolderSession next(folder_.Path()); }
  EXPECT_EQ(Get(File("TEAMS")), Text("nEW"));
  EXPECT_EQ(Get(File("SKED")), Text("games"));
  EXPECT_FALSE(fs::exists(journalPath));
}

// Which thread made each change to a file, in the order they were made.
std::mutex gChangesMutex;
std::vector<std::thread::id> gChangers;

void LogChanger() {
  const std::lock_guard lock(gChangesMutex);
  gChangers.push_back(std::this_thread::get_id());
}

// Threads of one copy of the program commit to one folder under two
// spellings at once (a game's resume saves beside a save of the windows):
// every commit succeeds, each runs from its journal to the journal's
// removal with no other commit's change in between, and the files end as
// one commit left them.
TEST_F(FolderSessionTest, CommitsOfTwoThreadsOnOneFolderTakeTurns) {
  const std::vector<std::string> names = {"ONE", "TWO", "THREE"};
  const auto stamp = [](int thread, int round) {
    return Text("thread " + std::to_string(thread) + " round " + std::to_string(1000 + round));
  };
  const auto commit = [&](const fs::path& folder, int thread, int round) {
    FolderSession session(folder);
    for (const std::string& name : names) session.ReplaceWhole(name, stamp(thread, round));
    session.Commit();
  };
  test::TempFolder links;
  const fs::path link = links / "league";
  fs::create_directory_symlink(folder_.Path(), link);
  const DeferredSyncScope noSyncs(DeferredSyncScope::AtEnd::NoSync);
  commit(folder_.Path(), 0, 0);
  gChangers.clear();
  SetFileChangeHookForTests(LogChanger);
  // On a thread of its own, as the commits below: a thread that holds a
  // ring for its writes makes them in one change.
  std::thread([&] {
    const DeferredSyncScope threadNoSyncs(DeferredSyncScope::AtEnd::NoSync);
    commit(folder_.Path(), 0, 1);
  }).join();
  const std::size_t changesPerCommit = gChangers.size();
  ASSERT_GE(changesPerCommit, names.size() + 2);

  constexpr int kRounds = 150;
  gChangers.clear();
  std::vector<std::string> failures[2];
  const auto run = [&](int thread) {
    const DeferredSyncScope threadNoSyncs(DeferredSyncScope::AtEnd::NoSync);
    for (int round = 0; round < kRounds; ++round) {
      try {
        commit(thread == 1 ? folder_.Path() : link, thread, round);
      } catch (const FileError& e) {
        failures[thread - 1].push_back(e.what());
      }
    }
  };
  std::thread first(run, 1);
  std::thread second(run, 2);
  first.join();
  second.join();
  SetFileChangeHookForTests(nullptr);

  EXPECT_TRUE(failures[0].empty() && failures[1].empty())
      << (failures[0].empty() ? failures[1].front() : failures[0].front());
  EXPECT_EQ(gChangers.size(), changesPerCommit * 2 * kRounds)
      << "an opening of the folder finished the journal of a commit under way";
  for (std::size_t at = 0; at + changesPerCommit <= gChangers.size(); at += changesPerCommit)
    ASSERT_TRUE(std::all_of(gChangers.begin() + static_cast<std::ptrdiff_t>(at),
                            gChangers.begin() + static_cast<std::ptrdiff_t>(at + changesPerCommit),
                            [&](std::thread::id id) { return id == gChangers[at]; }))
        << "another commit changed the folder between changes " << at << " and " << at + changesPerCommit;
  EXPECT_FALSE(fs::exists(File(std::string(kJournalFileName))));
  const Bytes last = Get(File(names.front()));
  EXPECT_TRUE(last == stamp(1, kRounds - 1) || last == stamp(2, kRounds - 1));
  for (const std::string& name : names) EXPECT_EQ(Get(File(name)), last) << name;
}

// Commits on two folders each, the league's and the book's, from threads
// that name the two in opposite orders: each finishes, neither waits on the
// other for good.
TEST_F(FolderSessionTest, TwoFolderCommitsInOppositeOrdersAllFinish) {
  test::TempFolder other;
  const fs::path folders[2] = {folder_.Path(), other.Path()};
  const auto run = [&](int first) {
    const DeferredSyncScope noSyncs(DeferredSyncScope::AtEnd::NoSync);
    for (int round = 0; round < 100; ++round) {
      FolderSession season(folders[first]);
      FolderSession book(folders[1 - first]);
      const std::string digit = std::to_string(round % 10);
      season.Write("RECORDS", static_cast<std::uint64_t>(first) * 8, Text("season-" + digit));
      book.Write("RECORDS", 16 + static_cast<std::uint64_t>(first) * 8, Text("book---" + digit));
      season.TakeCommitTurnsWith(book);
      season.PrepareCommit();
      const bool both = book.PrepareCommit(true);
      season.FinishCommit();
      if (!both) book.PrepareCommit();
      book.FinishCommit();
    }
  };
  std::thread one(run, 0);
  std::thread two(run, 1);
  one.join();
  two.join();
  const std::string gap(8, '\0');
  EXPECT_EQ(Get(folders[0] / "RECORDS"), Text("season-9" + gap + gap + "book---9"));
  EXPECT_EQ(Get(folders[1] / "RECORDS"), Text(gap + "season-9book---9"));
  for (const fs::path& folder : folders) EXPECT_FALSE(fs::exists(folder / std::string(kJournalFileName)));
}

// Bytes an earlier operation read stand in for the disk only to leave out a
// write that changes nothing: a record another writer changed since stays
// as that writer left it, whether this operation writes beside it or writes
// the record as it was read.
TEST_F(FolderSessionTest, BytesReadEarlierLeaveOutUnchangedWritesAndNeverFillAGap) {
  Put(File("TEAMS"), Text("aaaaabbbbbcccccdddddeeeee"));
  std::shared_ptr<const FolderReadBytes> read;
  {
    FolderSession load(folder_.Path());
    const std::size_t mark = load.ReadMark();
    EXPECT_EQ(load.Read("teams", 0, 25), Text("aaaaabbbbbcccccdddddeeeee"));
    read = load.KeepReadBytes(mark);
  }
  {
    FolderSession other(folder_.Path());
    other.Write("TEAMS", 0, Text("AAAAABBBBB"));
    other.Write("TEAMS", 20, Text("EEEEE"));
    other.Commit();
  }
  FolderSession save(folder_.Path());
  save.CompareWith(read);
  // Records 1 and 3 changed, record 2 between them left alone, record 5
  // written as it was read.
  save.Write("TEAMS", 0, Text("xxxxx"));
  save.Write("TEAMS", 10, Text("yyyyy"));
  save.Write("TEAMS", 20, Text("eeeee"));
  save.Commit();
  EXPECT_EQ(Get(File("TEAMS")), Text("xxxxxBBBBByyyyydddddEEEEE"));

  // Bytes of another folder, or none, change nothing.
  test::TempFolder elsewhere;
  Put(elsewhere.Path() / "TEAMS", Text("AAAAABBBBBccccc"));
  FolderSession other(elsewhere.Path());
  other.CompareWith(read);
  other.CompareWith(nullptr);
  other.Write("TEAMS", 0, Text("aaaaa"));
  other.Commit();
  EXPECT_EQ(Get(elsewhere.Path() / "TEAMS"), Text("aaaaaBBBBBccccc"));
}

// A change not compared with the disk is journalled without the stretches
// that stand as the earlier operation read them.
TEST_F(FolderSessionTest, BytesReadEarlierLeaveUnchangedStretchesOutOfTheJournal) {
  Bytes logs(1000, 'a');
  Put(File("FbScoutOffense"), logs);
  std::shared_ptr<const FolderReadBytes> read;
  {
    FolderSession load(folder_.Path());
    const std::size_t mark = load.ReadMark();
    EXPECT_EQ(load.Read("FbScoutOffense", 0, 1000), logs);
    read = load.KeepReadBytes(mark);
  }
  FolderSession save(folder_.Path());
  save.CompareWith(read);
  Bytes record(logs.begin() + 100, logs.begin() + 900);
  record[300] = 'X';
  record[700] = 'Y';
  save.Write("FbScoutOffense", 100, record);
  save.SkipComparing("FbScoutOffense");
  const auto written = test::JournalOf(folder_.Path(), [&] { save.Commit(); });
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 2u);
  EXPECT_EQ((*written)[0].offset, 400u);
  EXPECT_EQ((*written)[1].offset, 800u);
  EXPECT_EQ((*written)[1].length, 1u);
  logs[400] = 'X';
  logs[800] = 'Y';
  EXPECT_EQ(Get(File("FbScoutOffense")), logs);
}

// A new file's image is journalled without its long runs of zeros, unless
// it is not to be compared: then it goes whole, and reads back the same.
TEST_F(FolderSessionTest, ANewImageNotComparedIsJournalledWhole) {
  Bytes image(20000, 'f');
  std::fill(image.begin() + 5000, image.begin() + 15000, std::uint8_t{0});
  for (const bool compared : {true, false}) {
    SCOPED_TRACE(compared ? "compared" : "not compared");
    fs::remove(File("01 A @ B.flm"));
    FolderSession save(folder_.Path());
    save.ReplaceWhole("01 A @ B.flm", Bytes(image));
    if (!compared) save.SkipComparing("01 A @ B.flm");
    const auto written = test::JournalOf(folder_.Path(), [&] { save.Commit(); });
    ASSERT_TRUE(written);
    if (compared) {
      EXPECT_GT(written->size(), 1u);
    } else {
      ASSERT_EQ(written->size(), 1u);
      EXPECT_TRUE((*written)[0].whole);
      EXPECT_EQ((*written)[0].length, image.size());
    }
    EXPECT_EQ(Get(File("01 A @ B.flm")), image);
  }
}

// A new image whose writer said where its zeros lie is journalled in the
// same stretches as one compared throughout, the joins of short gaps across
// the stretches' edges included; stretches that do not fit the image, or a
// write over the image after them, leave it compared throughout.
TEST_F(FolderSessionTest, ANewImageIsJournalledAlikeWhereItsZerosWereNamed) {
  using Stretches = std::vector<std::pair<std::size_t, std::size_t>>;
  Bytes image(20000, 0);
  const auto fill = [&](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) image[at] = static_cast<std::uint8_t>('a' + at % 7);
  };
  fill(0, 300);      // the head, then a gap far wider than a join
  fill(1000, 1010);  // a short record, 30 zeros before the next
  fill(1040, 1200);
  image[1100] = 0;   // a zero inside a filled stretch
  fill(5003, 5070);  // not on a block's edge
  fill(19990, 20000);
  Bytes expected = image;
  expected[15000] = 'w';
  const Stretches named = {{0, 300}, {1000, 1010}, {1040, 1200}, {5000, 5100}, {15000, 15001}, {19990, 20000}};
  struct Case {
    const char* name;
    std::optional<Stretches> written;
    bool writeAfter;
  };
  const Case cases[] = {
      {"compared throughout", std::nullopt, false},
      {"zeros named", named, false},
      {"stretches out of order", Stretches{{1000, 1010}, {0, 300}}, false},
      {"a stretch past the image", Stretches{{0, 300}, {19990, 20001}}, false},
      {"written over after", Stretches{{0, 300}}, true},
  };
  std::optional<std::vector<test::JournalledWrite>> throughout;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File("BOX 1.BOX"));
    FolderSession save(folder_.Path());
    // Written over after its stretches were named, the image takes a byte
    // they leave out.
    save.ReplaceWhole("BOX 1.BOX", Bytes(c.writeAfter ? image : expected));
    if (c.written) save.ZerosOutside("box 1.box", *c.written);
    if (c.writeAfter) save.Write("BOX 1.BOX", 15000, Text("w"));
    const auto written = test::JournalOf(folder_.Path(), [&] { save.Commit(); });
    ASSERT_TRUE(written);
    ASSERT_GT(written->size(), 2u);
    if (!throughout) throughout = written;
    ASSERT_EQ(written->size(), throughout->size());
    for (std::size_t i = 0; i < written->size(); ++i) {
      EXPECT_EQ((*written)[i].whole, (*throughout)[i].whole);
      EXPECT_EQ((*written)[i].offset, (*throughout)[i].offset);
      EXPECT_EQ((*written)[i].length, (*throughout)[i].length);
    }
    EXPECT_EQ(Get(File("BOX 1.BOX")), expected);
  }
}

// The stretches a commit journals are those a comparison of every byte gives,
// differences less than 64 bytes apart joined, wherever they fall among the
// four-block runs the bytes are compared in: runs that differ throughout or
// not at all, differences on either side of a run's edge, and the blocks and
// bytes past the last whole run.
TEST_F(FolderSessionTest, JournalledStretchesAreThoseEveryBytesComparisonGives) {
  using Stretches = std::vector<std::pair<std::size_t, std::size_t>>;
  constexpr std::size_t kSize = 4292;  // 16 runs of four blocks, three blocks more, four bytes
  const auto joined = [](const Bytes& mine, const Bytes& before, bool keepLast) {
    Stretches out;
    for (std::size_t at = 0; at < mine.size(); ++at) {
      if (mine[at] == before[at] && !(keepLast && at + 1 == mine.size())) continue;
      if (!out.empty() && at - out.back().second < 64)
        out.back().second = at + 1;
      else
        out.emplace_back(at, at + 1);
    }
    return out;
  };
  const Stretches cases[] = {
      {{0, 256}, {319, 320}, {384, 385}},      // a run differing throughout, a byte joining it, one not
      {{200, 201}, {256, 512}, {600, 601}},    // a difference joined to the run after it
      {{100, 101}, {256, 512}},                // one too far before it
      {{255, 256}, {318, 319}, {1023, 1025}},  // across runs' edges
      {{4096, 4097}, {4150, 4151}, {4250, 4251}, {4290, 4291}},  // past the last whole run
      {{0, kSize}},
      {{5, 6}, {1000, 1100}, {1101, 1300}, {2049, 2050}},
  };
  for (const bool made : {false, true}) {
    for (std::size_t n = 0; n < std::size(cases); ++n) {
      SCOPED_TRACE(testing::Message() << (made ? "made anew, case " : "against the disk, case ") << n);
      const Bytes before(kSize, made ? 0 : 'a');
      Bytes image = before;
      for (const auto& [from, to] : cases[n])
        for (std::size_t at = from; at < to; ++at) image[at] = static_cast<std::uint8_t>('b' + at % 5);
      fs::remove(File("BOX1.BOX"));
      if (!made) Put(File("BOX1.BOX"), before);
      FolderSession session(folder_.Path());
      session.ReplaceWhole("BOX1.BOX", image);
      const auto written = test::JournalOf(folder_.Path(), [&] { session.Commit(); });
      ASSERT_TRUE(written);
      const Stretches expected = joined(image, before, made);
      // A file made anew starts with its first stretch made whole, empty
      // where the image starts with zeros.
      const std::size_t head = made && expected.front().first > 0 ? 1 : 0;
      ASSERT_EQ(written->size(), head + expected.size());
      if (head == 1) {
        EXPECT_TRUE(written->front().whole);
        EXPECT_EQ(written->front().length, 0u);
      }
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const test::JournalledWrite& entry = (*written)[head + i];
        EXPECT_EQ(entry.whole, made && head + i == 0) << i;
        EXPECT_EQ(entry.offset, expected[i].first) << i;
        EXPECT_EQ(entry.length, expected[i].second - expected[i].first) << i;
      }
      EXPECT_EQ(Get(File("BOX1.BOX")), image);
    }
  }
}

// An image the caller asked to keep comes back as the file holds it once
// committed, whether the commit wrote it or found the file standing so;
// one not asked for, or taken already, does not.
TEST_F(FolderSessionTest, AKeptImageComesBackAsTheFileHoldsIt) {
  struct Case {
    const char* name;
    std::optional<Bytes> before;  // the file before the save; none when missing
    bool keep;
    bool writtenOver;  // a range staged over the image after it
  };
  const Bytes image = Text("records of the book");
  const Case cases[] = {
      {"made anew", std::nullopt, true, false},
      {"written over an older file", Text("an older and longer book"), true, false},
      {"standing as the image", image, true, false},
      {"with a range over it", std::nullopt, true, true},
      {"not asked for", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File("RECORDS"));
    if (c.before) Put(File("RECORDS"), *c.before);
    FolderSession save(folder_.Path());
    save.ReplaceWhole("RECORDS", Bytes(image));
    if (c.keep) save.KeepImage("records");
    if (c.writtenOver) save.Write("RECORDS", 0, Text("R"));
    EXPECT_FALSE(save.TakeKeptImage("RECORDS"));
    save.Commit();
    const auto kept = save.TakeKeptImage("Records");
    if (!c.keep) {
      EXPECT_FALSE(kept);
      continue;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, Get(File("RECORDS")));
    EXPECT_EQ(kept->size(), image.size());
    EXPECT_FALSE(save.TakeKeptImage("RECORDS"));
  }
}

// A file the earlier operation named but that has gone since is made again
// by a change that does not stand as read.
TEST_F(FolderSessionTest, AFileGoneSinceTheEarlierReadIsMadeAgainByAChange) {
  Put(File("FbCoaches"), Text("1111122222"));
  std::shared_ptr<const FolderReadBytes> read;
  {
    FolderSession load(folder_.Path());
    const std::size_t mark = load.ReadMark();
    load.Read("FbCoaches", 0, 10);
    read = load.KeepReadBytes(mark);
  }
  fs::remove(File("FbCoaches"));
  FolderSession save(folder_.Path());
  save.CompareWith(read);
  save.Write("FBCOACHES", 5, Text("33333"));
  save.Commit();
  EXPECT_EQ(Get(File("FbCoaches")), Text(std::string(5, '\0') + "33333"));
}

// A signal that comes while a folder is read cuts the read short after its
// first entry, though more entries follow: the listing must still name every
// file. A timer aimed at this thread interrupts it many times over.
TEST(FolderListing, ASignalThatCutsAReadShortLosesNoName) {
  test::TempFolder folder;
  constexpr std::size_t kFiles = 1500;
  for (std::size_t k = 0; k < kFiles; ++k) Put(folder.Path() / ("ROSTER" + std::to_string(k)), Text("x"));

  struct sigaction quiet {};
  quiet.sa_handler = [](int) {};
  quiet.sa_flags = SA_RESTART;
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGURG, &quiet, &before), 0);
  sigevent toThisThread{};
  toThisThread.sigev_notify = SIGEV_THREAD_ID;
  toThisThread.sigev_signo = SIGURG;
  toThisThread._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
  timer_t timer{};
  ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &toThisThread, &timer), 0);
  const itimerspec often{{0, 20'000}, {0, 20'000}};
  ASSERT_EQ(::timer_settime(timer, 0, &often, nullptr), 0);

  std::size_t shortest = kFiles;
  for (int k = 0; k < 200; ++k) {
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto names = sys::ListFolder(fd);
    ::close(fd);
    ASSERT_TRUE(names.has_value());
    shortest = std::min(shortest, names->size());
  }
  ::timer_delete(timer);
  ::sigaction(SIGURG, &before, nullptr);
  EXPECT_EQ(shortest, kFiles);
}

}  // namespace
}  // namespace fb
