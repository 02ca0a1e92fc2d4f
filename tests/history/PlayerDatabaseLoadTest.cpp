/*
 * Loads a demo league's players into one database and checks the list against the files on disk.
 * WritePool fills the two free agent files from Agent values, and LoadPlayerDatabase then runs on
 * the same folder, so changes to rosters or pool must be written before the load. Team players
 * come first in the list, by team and slot, and the agents still in the pool follow in pool order.
 * The later tests cover rating adjustments, rounding of the agent count, absent pool files and the
 * upgrade of older rosters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "history/PlayerDatabaseLoad.h"
#include "office/FreeAgentPool.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// A file that can't be read comes back as an empty vector, which CountTeamPlayers then counts as a
// team without players.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  return ReadWholeFile(path, test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
}

// The defaults describe an unsigned agent of 2006 with no position, so a test spells out only what
// it needs. A team number in teamByte, as in Brisco's 7, marks the agent as signed.
struct Agent {
  Agent(std::string n, std::uint8_t team = kInPoolTeamNumber, std::string c = "", std::string o = "",
        std::uint8_t rb = 0, std::uint8_t pb = 0, int year = 2006)
      : name(std::move(n)),
        teamByte(team),
        college(std::move(c)),
        offense(std::move(o)),
        runBlock(rb),
        passBlock(pb),
        seasonYear(year) {}
  std::string name;
  std::uint8_t teamByte;
  std::string college;
  std::string offense;
  std::uint8_t runBlock, passBlock;
  int seasonYear;
};

PlayerBlock AgentBlock(const Agent& a) {
  PlayerBlock b;
  b.player.teamNumber = a.teamByte;
  b.player.fullName = a.name;
  b.player.shortName = a.name.substr(0, a.name.find(','));
  b.player.offensePosition = a.offense;
  b.ratings.runBlockRating = a.runBlock;
  b.ratings.passBlockRating = a.passBlock;
  // These three start at 2 so that a correction to 6, 6 and 1 shows in each of them, and an
  // untouched agent still reads 2, 2, 2.
  b.ratings.totalDefenseRating = 2;
  b.ratings.runDefenseRating = 2;
  b.ratings.passRushRating = 2;
  // The year is kept as a one-byte distance from kSeasonYearByteBase, so it must lie between that
  // base and 255 years after it.
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(a.seasonYear - kSeasonYearByteBase);
  b.profile.college = a.college;
  return b;
}

// Both pool files, agent a in block a of the one and record a of the other.
void WritePool(const fs::path& folder, const std::vector<Agent>& agents) {
  std::vector<std::uint8_t> blocks(agents.size() * kPlayerBlockBytes);
  std::vector<std::uint8_t> profiles(agents.size() * kPlayerRecordLength);
  // An agent's place in the vector fixes its offset in both files and, counted from 1, the slot
  // the loader reports for it.
  for (std::size_t a = 0; a < agents.size(); ++a)
    EncodePlayerBlock(AgentBlock(agents[a]), std::span(blocks).subspan(a * kPlayerBlockBytes, kPlayerBlockBytes),
                      std::span(profiles).subspan(a * kPlayerRecordLength, kPlayerRecordLength));
  ReplaceFileAtomically(folder / std::string(kAgentsFileName), blocks);
  ReplaceFileAtomically(folder / std::string(kAgentProfilesFileName), profiles);
}

// Team players straight from the roster files' bytes: slot p is listed when
// the team byte of its first record names the team.
int CountTeamPlayers(const fs::path& folder, int teams) {
  int count = 0;
  for (int t = 1; t <= teams; ++t) {
    const auto bytes = FileBytes(ResolveInFolder(folder, RosterFileName(t)));
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      // Seven records a slot, so slot 1 starts at record 0 and slot 2 at record 7; the team byte
      // is at offset 2 of that first record.
      const std::size_t at = static_cast<std::size_t>(7 * p - 7) * kPlayerRecordLength + 2;
      // The size test comes first, so a short or missing file counts only the slots it really
      // holds.
      count += at < bytes.size() && bytes[at] == t ? 1 : 0;
    }
  }
  return count;
}

TEST(PlayerDatabaseLoad, ListsEveryTeamPlayerByTeamAndSlotThenTheUnsignedAgents) {
  test::DemoSeason demo;
  const fs::path folder = demo.Folder();
  // The second agent has been signed; the third still gets the third
  // profile.
  WritePool(folder, {{"Aldane,Cory", kInPoolTeamNumber, "First U"},
                     {"Brisco,Dell", 7, "Second U"},
                     {"Corwin,Eli", kInPoolTeamNumber, "Third U"}});
  const int teamCount = demo.league.Result().teamCount;
  const int teamPlayers = CountTeamPlayers(folder, teamCount);
  // More than 40 players a team on average, so the comparisons below can't pass on an empty or
  // nearly empty league.
  ASSERT_GT(teamPlayers, teamCount * 40);

  const PlayerDatabaseLoadResult loaded = LoadPlayerDatabase(demo.program, demo.season, demo.prompt);
  const PlayerDatabase& db = loaded.database;
  EXPECT_FALSE(loaded.upgradeNeeded);
  EXPECT_EQ(loaded.failures, 0);
  EXPECT_EQ(db.teamPlayerCount, teamPlayers);
  // FreeAgentCount covers all three pool blocks, the signed Brisco included, while the total below
  // counts only the two listed agents.
  EXPECT_EQ(db.FreeAgentCount, 3);
  ASSERT_EQ(db.DatabasePlayerCount(), teamPlayers + 2);

  int lastTeam = 0, lastSlot = 0;
  for (int i = 0; i < db.teamPlayerCount; ++i) {
    const DatabaseEntry& e = db.entries[static_cast<std::size_t>(i)];
    // Strictly rising team and slot proves the order and also rules out a player listed twice.
    ASSERT_TRUE(e.teamNumber > lastTeam || (e.teamNumber == lastTeam && e.slot > lastSlot)) << i;
    lastTeam = e.teamNumber;
    lastSlot = e.slot;
    EXPECT_EQ(e.block.player.teamNumber, e.teamNumber);
    EXPECT_EQ(e.teamAbbreviation.size(), 3u);
  }
  // An entry is the stored block of its slot, as the window finds it again.
  const DatabaseEntry& sample = db.entries[static_cast<std::size_t>(teamPlayers / 2)];
  RosterBlocks roster;
  ReadRoster(folder, sample.teamNumber, kSevenRecordRosterFormat, roster);
  EXPECT_EQ(sample.block.player.fullName, roster[sample.slot].player.fullName);
  EXPECT_EQ(sample.block.profile.college, roster[sample.slot].profile.college);
  EXPECT_EQ(TrimRightBlanks(sample.teamAbbreviation),
            TrimRightBlanks(ReadTeamRecord(folder, sample.teamNumber).abbreviation));

  const DatabaseEntry& first = db.entries[static_cast<std::size_t>(teamPlayers)];
  const DatabaseEntry& second = db.entries[static_cast<std::size_t>(teamPlayers + 1)];
  EXPECT_EQ(first.block.player.fullName, "Aldane,Cory");
  EXPECT_EQ(first.slot, 1);
  EXPECT_EQ(first.block.profile.college, "First U");
  EXPECT_EQ(second.block.player.fullName, "Corwin,Eli");
  // The slot is the place in the pool, not in the list: Corwin is second here but stays slot 3
  // behind the skipped Brisco.
  EXPECT_EQ(second.slot, 3);
  EXPECT_EQ(second.block.profile.college, "Third U");
  for (const DatabaseEntry* e : {&first, &second}) {
    EXPECT_TRUE(e->FreeAgent());
    EXPECT_EQ(e->teamAbbreviation, " * ");
  }
}

struct SmallLeague : ::testing::Test {
  SmallLeague() : demo(4, 11) {}
  PlayerDatabaseLoadContext Context() {
    return {demo.Folder(),      demo.season.teams,      demo.season.rules,
            demo.program.parks, demo.program.eraTables, demo.prompt};
  }
  test::DemoSeason demo;
};

TEST_F(SmallLeague, LineFloorAndCorrectionTouchOnlyAgentsAndNeverThePool) {
  // A team's centre with block ratings 1 and 5.
  {
    FolderSession session(demo.Folder());
    RosterBlocks roster;
    ReadRoster(session, 1, kSevenRecordRosterFormat, roster);
    roster[1].player.offensePosition = "C-G";
    roster[1].ratings.runBlockRating = 1;
    roster[1].ratings.passBlockRating = 5;
    WriteRoster(session, 1, roster);
    session.Commit();
  }
  WritePool(demo.Folder(), {{"Lineman,Al", kInPoolTeamNumber, "", " C-G ", 1, 5},
                            {"Lineman,Bo", kInPoolTeamNumber, "", "TE", 1, 5},
                            {"Inventedx,Cy", kInPoolTeamNumber, "", "", 0, 0, 2006},
                            {"Inventedx,Di", kInPoolTeamNumber, "", "", 0, 0, 2005}});
  const auto poolBefore = FileBytes(demo.Folder() / "AGENTS");
  // Meant for Inventedx in 2006 only; the 2005 agent shares the name and shows that the year must
  // match too.
  const std::array<AgentRatingCorrection, 1> corrections = {{{2006, "Inventedx", 6, 6, 1}}};

  PlayerDatabaseLoadContext context = Context();
  context.agentCorrections = corrections;
  const PlayerDatabase db = LoadPlayerDatabase(context).database;
  ASSERT_EQ(db.DatabasePlayerCount(), db.teamPlayerCount + 4);

  const auto& team = db.entries.front();
  // Team entries lead the list in slot order, so the front one is the centre just stored in slot
  // 1.
  ASSERT_EQ(team.slot, 1);
  EXPECT_EQ(team.block.ratings.runBlockRating, 1);
  struct Expect {
    int runBlock, passBlock, totalDefense, runDefense, passRush;
  };
  // In pool order: the C-G agent's run block rises from 1 to 3 while its 5 stays, the TE keeps 1,
  // the 2006 Inventedx takes the correction and the 2005 one doesn't.
  const std::array<Expect, 4> expected = {{{3, 5, 2, 2, 2}, {1, 5, 2, 2, 2}, {0, 0, 6, 6, 1}, {0, 0, 2, 2, 2}}};
  for (std::size_t a = 0; a < expected.size(); ++a) {
    const PlayerRatingsRecord& r = db.entries[static_cast<std::size_t>(db.teamPlayerCount) + a].block.ratings;
    EXPECT_EQ(r.runBlockRating, expected[a].runBlock) << a;
    EXPECT_EQ(r.passBlockRating, expected[a].passBlock) << a;
    EXPECT_EQ(r.totalDefenseRating, expected[a].totalDefense) << a;
    EXPECT_EQ(r.runDefenseRating, expected[a].runDefense) << a;
    EXPECT_EQ(r.passRushRating, expected[a].passRush) << a;
  }
  EXPECT_EQ(FileBytes(demo.Folder() / "AGENTS"), poolBefore);
}

TEST(DatabaseAgentCount, AHalfBlockOrMoreCountsAsAnAgent) {
  struct Case {
    std::uintmax_t bytes;
    int agents;
  };
  // With 700-byte blocks 350 bytes is exactly half and rounds up to 1, 349 rounds down to 0, and
  // 1050, one and a half, gives 2.
  for (const Case c : {Case{0, 0}, Case{349, 0}, Case{350, 1}, Case{1000, 1}, Case{1050, 2}, Case{1400, 2}})
    EXPECT_EQ(DatabaseAgentCount(c.bytes), c.agents) << c.bytes;
}

TEST_F(SmallLeague, MissingPoolFilesGiveNoAgentsAndTheTablesGrowPastTwentyFiveThousand) {
  {
    // Must run before WritePool below, while the folder has no pool files.
    const PlayerDatabase db = LoadPlayerDatabase(demo.program, demo.season, demo.prompt).database;
    EXPECT_EQ(db.FreeAgentCount, 0);
    EXPECT_EQ(db.DatabasePlayerCount(), db.teamPlayerCount);
  }
  std::vector<Agent> agents(25010, Agent("Pool,Player"));
  agents.back().name = "Last,Agent";
  WritePool(demo.Folder(), agents);
  // With the profiles gone, the count, names and slots have to come from the block file alone.
  fs::remove(demo.Folder() / std::string(kAgentProfilesFileName));
  const PlayerDatabase db = LoadPlayerDatabase(demo.program, demo.season, demo.prompt).database;
  ASSERT_EQ(db.DatabasePlayerCount(), db.teamPlayerCount + 25010);
  EXPECT_EQ(db.entries.back().block.player.fullName, "Last,Agent");
  EXPECT_EQ(db.entries.back().slot, 25010);
  EXPECT_EQ(db.entries.back().block.profile.college, "");
}

// Team `t` as an older league stored it: three records a player and the
// team record's roster format not yet set.
void MakeOlderRoster(const fs::path& folder, int t) {
  const fs::path file = ResolveInFolder(folder, RosterFileName(t));
  const auto seven = FileBytes(file);
  std::vector<std::uint8_t> old(static_cast<std::size_t>(kRosterRecordCount) * kPlayerRecordLength);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // Only the first three of a slot's seven records move: slot 2 goes from records 7 to 9 to
    // records 3 to 5.
    std::copy_n(seven.begin() + (7 * p - 7) * kPlayerRecordLength, 3 * kPlayerRecordLength,
                old.begin() + (3 * p - 3) * kPlayerRecordLength);
    // The profile record keeps its index in both layouts.
    std::copy_n(seven.begin() + (kRosterProfileBase + p - 1) * kPlayerRecordLength, kPlayerRecordLength,
                old.begin() + (kRosterProfileBase + p - 1) * kPlayerRecordLength);
  }
  ReplaceFileAtomically(file, old);
  TeamRecord team = ReadTeamRecord(folder, t);
  team.rosterFormat = 0;
  WriteTeamRecord(folder, t, team);
}

TEST_F(SmallLeague, AnyTeamInTheOlderLayoutUpgradesEveryOccupiedTeamFirst) {
  RosterBlocks before;
  ReadRoster(demo.Folder(), 2, kSevenRecordRosterFormat, before);
  const auto untouched = FileBytes(ResolveInFolder(demo.Folder(), RosterFileName(3)));
  {
    const PlayerDatabaseLoadResult current = LoadPlayerDatabase(demo.program, demo.season, demo.prompt);
    EXPECT_FALSE(current.upgradeNeeded);
    EXPECT_EQ(current.teamsUpgraded, 0);
    EXPECT_EQ(FileBytes(ResolveInFolder(demo.Folder(), RosterFileName(3))), untouched);
  }
  // Slot 2 is not one the older program sampled.
  MakeOlderRoster(demo.Folder(), 2);
  const PlayerDatabaseLoadResult loaded = LoadPlayerDatabase(demo.program, demo.season, demo.prompt);
  EXPECT_TRUE(loaded.upgradeNeeded);
  // One old roster is enough to have all four teams upgraded.
  EXPECT_EQ(loaded.teamsUpgraded, 4);
  EXPECT_EQ(loaded.failures, 0);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(ReadTeamRecord(demo.Folder(), t).rosterFormat, kSevenRecordRosterFormat);

  int listed = 0;
  for (const DatabaseEntry& e : loaded.database.entries) {
    if (e.teamNumber != 2) continue;
    ++listed;
    EXPECT_EQ(e.block.player.fullName, before[e.slot].player.fullName) << e.slot;
  }
  int stored = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) stored += before[p].player.teamNumber == 2 ? 1 : 0;
  // Matching names alone would miss a player the upgrade dropped, so the counts must agree too.
  EXPECT_EQ(listed, stored);
}

}  // namespace
}  // namespace fb
