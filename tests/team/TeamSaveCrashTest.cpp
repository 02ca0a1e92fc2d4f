// A team save is all or nothing: stopped at any change of any file, the
// folder opens as it was before the save or as it is after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "store/RosterFile.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

// The files of a team save; a file not there is left out.
Snapshot TeamFiles(const std::filesystem::path& folder) {
  Snapshot files;
  for (const char* name : {"TEAMS", "TEAMMISC", "FbCoaches", "FbGameplan", "FbScoutOffense", "FbScoutDefense", "FB3.12",
                           "FbGameData", "FBNicknames", "FBAlternate"}) {
    if (auto bytes = ReadWholeFile(folder / name, test::kAnyTestFileLength)) files[name] = std::move(*bytes);
  }
  return files;
}

void Restore(const std::filesystem::path& folder, const Snapshot& files) {
  for (const auto& [name, bytes] : TeamFiles(folder))
    if (!files.contains(name)) std::filesystem::remove(folder / name);
  for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
}

int gChangesLeft = 0;

void KillAtTheChosenChange() {
  if (--gChangesLeft < 0) ::kill(::getpid(), SIGKILL);
}

class TeamSaveCrash : public TeamLoadFixture {
 protected:
  // Saves the loaded side in a child process killed before its
  // `changesAllowed`-th change of a file; true when the save ran to its end
  // first.
  bool SaveKilledAt(int changesAllowed) {
    const pid_t child = ::fork();
    if (child == 0) {
      gChangesLeft = changesAllowed;
      SetFileChangeHookForTests(&KillAtTheChosenChange);
      TeamLoadContext context = Context();
      ::_exit(SaveTeam(*side_, context) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed on its own";
    return true;
  }

  std::unique_ptr<PlaySide> side_;
};

TEST_F(TeamSaveCrash, AKillAtAnyChangeLeavesTheTeamAsBeforeOrAsAfter) {
  WriteFixtureTeam();
  side_ = Load();
  // Every file has something new to take.
  side_->team.coachName = "Coach Marlow";
  side_->players[2].player.fullName = "Renamed,Lee";
  side_->coach.settings[0] = 9;
  side_->plan.stored[9000] = 1;
  side_->misc.soundName = "Whistle";
  side_->load.scoutOffense.entries[0] = 2;
  side_->load.scoutDefense.entries[0] = 3;
  side_->load.gameData[1].lastGameOpponent = 7;
  side_->load.nicknames[2].nickname = "Lefty";
  const Snapshot before = TeamFiles(folder_.Path());

  ASSERT_TRUE(SaveKilledAt(1 << 30));
  const Snapshot after = TeamFiles(folder_.Path());
  for (const auto& [name, bytes] : before)
    EXPECT_TRUE(after.contains(name) && after.at(name) != bytes) << name << " takes no change";

  // With the writes handed over together, and one by one as where the
  // system offers no ring for them.
  for (const bool ring : {true, false}) {
    SCOPED_TRACE(ring ? "writes together" : "writes one by one");
    UseWriteRingForTests(ring);
    int kills = 0;
    for (int changes = 0;; ++changes) {
      Restore(folder_.Path(), before);
      if (SaveKilledAt(changes)) break;
      ++kills;
      { FolderSession reopened(folder_.Path()); }
      const Snapshot now = TeamFiles(folder_.Path());
      EXPECT_TRUE(now == before || now == after) << "killed after " << changes << " changes";
      EXPECT_FALSE(std::filesystem::exists(folder_.Path() / std::string(kJournalFileName)));
      if (HasFailure()) break;
    }
    // Its new files, its journal, its writes (one step when they go
    // together), its lengths and the journal's removal.
    EXPECT_GT(kills, ring ? 5 : 10) << "the save changes files in many steps";
  }
  UseWriteRingForTests(true);
}

TEST_F(TeamSaveCrash, AnOldRosterKeepsEveryPlayerWhenItsSaveFails) {
  // The three-record roster of an older league.
  WriteTeamRecord(TeamImage(0));
  const ByteImage seven = RosterImage();
  ByteImage old(600 * 100);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    for (int k = 0; k < 3; ++k)
      for (int b = 0; b < 100; ++b)
        old.Byte(static_cast<std::size_t>((3 * (slot - 1) + k) * 100 + b), seven.Bytes()[RosterOffset(slot, k, b)]);
    for (int b = 0; b < 100; ++b) old.Byte(ProfileOffset(slot, b), seven.Bytes()[ProfileOffset(slot, b)]);
  }
  WriteRoster(old);
  side_ = Load();
  const auto names = [](const PlaySide& side) {
    std::vector<std::string> all;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) all.push_back(side.players[slot].player.fullName);
    return all;
  };
  const auto players = names(*side_);
  const Snapshot before = TeamFiles(folder_.Path());

  // A folder where the roster file should be: the roster cannot be written.
  std::filesystem::rename(File("FB3.12"), File("FB3.12.kept"));
  std::filesystem::create_directory(File("FB3.12"));
  TeamLoadContext context = Context();
  EXPECT_FALSE(SaveTeam(*side_, context));
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find("FB3.12"), std::string::npos);

  std::filesystem::remove(File("FB3.12"));
  std::filesystem::rename(File("FB3.12.kept"), File("FB3.12"));
  EXPECT_TRUE(TeamFiles(folder_.Path()) == before) << "no file took a part of the failed save";
  EXPECT_EQ(names(*Load()), players);
}

}  // namespace
}  // namespace fb::test
