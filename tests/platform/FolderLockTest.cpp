// Two copies of the program on one folder: the second is kept from writing
// while the first holds it, and an unfinished save of the first is left to
// it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FolderLock.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "support/OtherCopy.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Commit(const fs::path& folder, const std::string& name, const std::string& text) {
  FolderSession session(folder);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  session.ReplaceWhole(name, bytes);
  session.Commit();
}

TEST(FolderLock, WhileAnotherCopyHoldsAFolderNothingHereWritesToIt) {
  test::TempFolder folder;
  ReplaceFileAtomically(folder / "TEAMS", std::string_view("before"));
  test::OtherCopy other(folder.Path(), [&] {
    Commit(folder.Path(), "TEAMS", "the other copy's");
    return true;
  });
  ASSERT_TRUE(other.Holds());

  // Every way of writing is refused with the reason, and nothing changes.
  const std::vector<std::function<void()>> writes = {
      [&] { Commit(folder.Path(), "TEAMS", "this copy's"); },
      [&] { ReplaceFileAtomically(folder / "TEAMS", std::string_view("this copy's")); },
      [&] { AppendToFile(folder / "TEAMS", "this copy's"); },
      [&] { WriteAtCuttingBack(folder / "TEAMS", 0, std::vector<std::uint8_t>(3, 'x')); },
      [&] { ResizeFile(folder / "TEAMS", 0); },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    try {
      writes[i]();
      ADD_FAILURE() << "write " << i << " went through";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("another copy of the program"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadText(folder / "TEAMS"), "before");

  // A folder this copy opens meanwhile is read-only for as long as it is
  // held here, even once the other copy has let it go: what this copy read
  // may be older than what the other wrote.
  {
    const LeagueFolderLock mine(folder.Path());
    EXPECT_TRUE(mine.ReadOnly());
    ASSERT_TRUE(other.Release());
    EXPECT_EQ(ReadText(folder / "TEAMS"), "the other copy's");
    EXPECT_THROW(Commit(folder.Path(), "TEAMS", "this copy's"), FileError);
    EXPECT_EQ(ReadText(folder / "TEAMS"), "the other copy's");
  }
  // Opened again, it is this copy's.
  const LeagueFolderLock again(folder.Path());
  EXPECT_FALSE(again.ReadOnly());
  Commit(folder.Path(), "TEAMS", "this copy's");
  EXPECT_EQ(ReadText(folder / "TEAMS"), "this copy's");
}

// The window thread and the game thread of one copy write the folder it
// holds, under any spelling of its path.
TEST(FolderLock, EveryHoldOfThisCopySharesTheFolder) {
  test::TempFolder folder;
  const LeagueFolderLock mine(folder.Path());
  ASSERT_FALSE(mine.ReadOnly());
  {
    const LeagueFolderLock window(folder.Path() / ".");
    EXPECT_FALSE(window.ReadOnly());
  }
  Commit(folder.Path(), "SKED", "this copy's");
  ReplaceFileAtomically(folder.Path() / "." / "CITY", std::string_view("this copy's"));
  EXPECT_EQ(ReadText(folder / "SKED"), "this copy's");
  EXPECT_EQ(ReadText(folder / "CITY"), "this copy's");
}

TEST(FolderLock, AnUnfinishedSaveOfTheCopyThatHoldsTheFolderIsLeftToIt) {
  test::TempFolder folder;
  ReplaceFileAtomically(folder / "SCORES", std::string_view("old"));
  // A journal another copy is still writing (or will finish itself).
  const std::string journal = "a commit under way";
  ReplaceFileAtomically(folder / std::string(kJournalFileName), journal);
  test::OtherCopy other(folder.Path(), [] { return true; });
  ASSERT_TRUE(other.Holds());
  { FolderSession reading(folder.Path()); }
  EXPECT_EQ(ReadText(folder / std::string(kJournalFileName)), journal);
  ASSERT_TRUE(other.Release());
  // Once nobody holds the folder, the torn journal is dropped as before.
  { FolderSession reading(folder.Path()); }
  EXPECT_FALSE(fs::exists(folder / std::string(kJournalFileName)));
  EXPECT_EQ(ReadText(folder / "SCORES"), "old");
}

TEST(FolderLock, StaleTemporariesOfTheProgramsOwnPatternGo) {
  test::TempFolder folder;
  const std::vector<std::string> stale = {".FbRules.3920184.tmp", ".SKED.1.tmp", ".TEAMS.77.tmp"};
  const std::vector<std::string> kept = {"FbRules",          "notes.tmp", ".FbRules.tmp",
                                         ".FbRules.12a.tmp", "..7.tmp",   ".FbJournal"};
  for (const auto& name : stale) ReplaceFileAtomically(folder / name, std::string_view("x"));
  for (const auto& name : kept) ReplaceFileAtomically(folder / name, std::string_view("x"));
  fs::create_directory(folder / ".Folder.5.tmp");
  EXPECT_EQ(RemoveStaleTemporaries(folder.Path()), 3);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::exists(folder / ".Folder.5.tmp")) << "only files of the pattern";
}

}  // namespace
}  // namespace fb
