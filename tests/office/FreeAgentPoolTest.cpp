/*
 * Checks how the number of free agents follows from the length of AGENTS, and where a new agent's
 * two records are put: a 700-byte block in AGENTS and a 100-byte profile in AGENTS-II. Files of a
 * chosen length are made from zeros, an agent is appended through a session, and ReadAgent then
 * fetches him from the offsets his number implies. Player and profile are thus checked to lie
 * under the same number in both files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Team number 4 is set on purpose, so that a test can see the append replace it with the pool's
// own number. The college is derived from the name, which ties a profile to its player when both
// are read back.
PlayerBlock FreeAgentPoolAgent(const std::string& name) {
  PlayerBlock block;
  block.player.fullName = name;
  block.player.shortName = name.substr(0, name.find(','));
  block.player.teamNumber = 4;
  block.profile.college = name + " College";
  return block;
}

// Replaces whatever the file held. The zeros are built in memory first, so this suits small
// lengths.
void WriteZeros(const fs::path& file, std::uintmax_t length) {
  std::ofstream out(file, std::ios::binary);
  const std::vector<char> zeros(static_cast<std::size_t>(length), '\0');
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Agent numbers start at 1: agent 4 begins at byte 2100 of AGENTS and byte 300 of AGENTS-II. An
// agent number of 0 would wrap to a huge offset in the unsigned arithmetic.
PlayerBlock ReadAgent(const fs::path& folder, int agent) {
  FolderSession session(folder);
  const auto records =
      session.Read(kAgentsFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerBlockBytes, kPlayerBlockBytes);
  const auto profile = session.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerRecordLength,
                                    kPlayerRecordLength);
  return DecodePlayerBlock(records, profile);
}

// Whole blocks count, plus one when at least 70 bytes are left over: 769 leaves 69 and gives 1,
// while 770 leaves 70 and gives 2.
TEST(FreeAgentCount, APartBlockCountsFromSeventyBytes) {
  struct Case {
    std::uintmax_t length;
    int agents;
  };
  const Case cases[] = {{0, 0},   {69, 0},           {70, 1},           {699, 1},           {700, 1},    {769, 1},
                        {770, 2}, {3 * 700 + 60, 3}, {3 * 700 + 70, 4}, {3 * 700 + 100, 4}, {70000, 100}};
  for (const Case& c : cases) EXPECT_EQ(FreeAgentCount(c.length), c.agents) << c.length;
}

// Both appends happen before the commit, so the second must already count the first to be given
// number 2.
TEST(AppendFreeAgent, TheFirstAgentOfAnEmptyFolderTakesTheFirstRecordsOfBothFiles) {
  test::TempFolder folder;
  {
    FolderSession session(folder.Path());
    EXPECT_EQ(AppendFreeAgent(session, FreeAgentPoolAgent("Aldane,Cory")), 1);
    EXPECT_EQ(AppendFreeAgent(session, FreeAgentPoolAgent("Brisco,Dell")), 2);
    session.Commit();
  }
  EXPECT_EQ(fs::file_size(folder / "AGENTS"), 2u * kPlayerBlockBytes);
  EXPECT_EQ(fs::file_size(folder / "AGENTS-II"), 2u * kPlayerRecordLength);
  const PlayerBlock second = ReadAgent(folder.Path(), 2);
  EXPECT_EQ(second.player.fullName, "Brisco,Dell");
  EXPECT_EQ(second.player.teamNumber, kInPoolTeamNumber);
  EXPECT_EQ(second.profile.college, "Brisco,Dell College");
}

// Whatever the files hold, the agent's number comes from AGENTS alone and
// his profile goes to the record of that number.
TEST(AppendFreeAgent, TheProfileFollowsTheAgentNumberWhenTheFilesAreOutOfStep) {
  struct Case {
    const char* what;
    std::uintmax_t agentsLength;
    std::uintmax_t profilesLength;
    int agent;
  };
  // With 2160 bytes the 60 left over do not count, so the new agent is number 4 and his block
  // starts at 2100, over those bytes. With 2170 the rest counts as agent 4 and the new one becomes
  // 5. In the last two rows 100 whole blocks give 101, whether the profiles hold 90 records or
  // 120.
  const Case cases[] = {
      {"part block under 70 bytes", 3 * 700 + 60, 300, 4},
      {"part block of 70 bytes", 3 * 700 + 70, 400, 5},
      {"profiles behind", 100 * 700, 90 * 100, 101},
      {"profiles ahead", 100 * 700, 120 * 100 + 30, 101},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    WriteZeros(folder / "AGENTS", c.agentsLength);
    WriteZeros(folder / "AGENTS-II", c.profilesLength);
    {
      FolderSession session(folder.Path());
      EXPECT_EQ(AppendFreeAgent(session, FreeAgentPoolAgent("Corrie,Ames")), c.agent) << c.what;
      session.Commit();
    }
    EXPECT_EQ(fs::file_size(folder / "AGENTS"), static_cast<std::uintmax_t>(c.agent) * kPlayerBlockBytes) << c.what;
    // A profile file that lags is extended to the new record, from 9000 to 10100 bytes; one that
    // is ahead keeps its 12030 bytes.
    EXPECT_EQ(fs::file_size(folder / "AGENTS-II"),
              std::max(c.profilesLength, static_cast<std::uintmax_t>(c.agent) * kPlayerRecordLength))
        << c.what;
    const PlayerBlock added = ReadAgent(folder.Path(), c.agent);
    EXPECT_EQ(added.player.fullName, "Corrie,Ames") << c.what;
    EXPECT_EQ(added.profile.college, "Corrie,Ames College") << c.what;
  }
}

}  // namespace
}  // namespace fb
