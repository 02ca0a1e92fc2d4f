/*
 * Exercises loading, repairing, rating and removing free agents against real files in a temporary
 * folder. An agent is built in memory, WritePool appends it to the folder through a session, and
 * LoadAgents reads the folder into a FreeAgentPoolTables while a ScriptedPrompt records whatever
 * the user would have been told. The deletion tests then load the folder a second time into a
 * fresh table, so they check what reached the disk and not just what changed in memory. Agent
 * numbers start at 1, so agent n sits at index n - 1 of the agents vector.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The short name is the part before the comma; without a comma, find gives npos and substr keeps
// the whole name. Age and games are narrowed to a byte, so callers must stay within 0 to 255. The
// season year is held as an offset from 1850, which makes 1990 the byte 140.
PlayerBlock FreeAgentPoolLoadAgent(const std::string& name, int age, int games) {
  PlayerBlock block;
  block.player.fullName = name;
  block.player.shortName = name.substr(0, name.find(','));
  block.player.age = static_cast<std::uint8_t>(age);
  block.realSeason.games = static_cast<std::uint8_t>(games);
  block.realSeason.seasonYearByte = 1990 - 1850;
  return block;
}

// The vector's order sets the agent numbers the tests rely on later. All appends share one session
// and are committed together at the end.
void WritePool(const fs::path& folder, const std::vector<PlayerBlock>& agents) {
  FolderSession session(folder);
  for (const PlayerBlock& a : agents) AppendFreeAgent(session, a);
  session.Commit();
}

// Fills in just the two years the tests use, so a test with a season in some other year would need
// an entry here too. With 32 catches over 16 games, the norm to measure against is 2.0 a game.
EraTables FlatEra() {
  EraTables era;
  for (int year : {1965, 1990}) {
    era.games.At(1, year) = 16;
    era.receptionNorm.At(1, year) = 32;  // two catches a game
  }
  return era;
}

// Two whole blocks are 1400 bytes. With 60 bytes more the rest is too short and the count stays 2;
// with 100 more it passes the limit of 70 and a third agent appears, although his block is
// incomplete. The value table must grow with the agents, and no message is expected for the odd
// length.
TEST(LoadAgents, APartBlockOfSeventyBytesOrMoreIsOneMoreAgent) {
  struct Case {
    int extraBytes;
    int agents;
  };
  for (const Case c : {Case{60, 2}, Case{100, 3}}) {
    test::TempFolder folder;
    WritePool(folder.Path(),
              {FreeAgentPoolLoadAgent("Aldane,Cory", 24, 10), FreeAgentPoolLoadAgent("Brisco,Dell", 25, 10)});
    {
      // Append mode keeps the two blocks already written. The enclosing braces close the stream,
      // which flushes the bytes before the file's size is taken.
      std::ofstream out(folder / "AGENTS", std::ios::binary | std::ios::app);
      for (int i = 0; i < c.extraBytes; ++i) out.put('\0');
    }
    EXPECT_EQ(FreeAgentCount(fs::file_size(folder / "AGENTS")), c.agents);
    ScriptedPrompt prompt;
    FreeAgentPoolTables pool;
    LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
    EXPECT_TRUE(pool.FreeAgentsLoaded);
    ASSERT_EQ(pool.Count(), c.agents) << c.extraBytes;
    EXPECT_EQ(pool.agents[1].player.fullName, "Brisco,Dell");
    EXPECT_EQ(pool.AgentOffenseValue.size(), static_cast<std::size_t>(c.agents));
    EXPECT_TRUE(prompt.History().empty());
  }
}

// A pool file of gigabytes (here sparse) is told and not read.
TEST(LoadAgents, APoolFileFarLongerThanAnyPoolIsToldAndNotRead) {
  test::TempFolder folder;
  // The 4 is widened before the shift because 4 << 30 does not fit in a 32-bit int. The result is
  // 4294967296, and its decimal form must appear in the message.
  const std::uintmax_t huge = std::uintmax_t{4} << 30;
  ResizeFile(folder / "AGENTS", huge);
  ScriptedPrompt prompt;
  FreeAgentPoolTables pool;
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  EXPECT_EQ(pool.Count(), 0);
  ASSERT_EQ(prompt.History().size(), 1u);
  // The user has to learn both the length and the full path, so each is searched for separately
  // and the wording around them stays free.
  const std::string& told = prompt.History()[0].text;
  EXPECT_NE(told.find(std::to_string(huge) + " bytes long"), std::string::npos) << told;
  EXPECT_NE(told.find((folder / "AGENTS").string()), std::string::npos) << told;
}

TEST(LoadAgents, AnEmptyPoolIsToldAndStillCountsAsLoaded) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  FreeAgentPoolTables pool;
  // Three leftover agents stand in the table before the load, so the count of 0 below proves that
  // loading replaces old contents even when there is nothing to read.
  pool.agents.resize(3);
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  EXPECT_TRUE(pool.FreeAgentsLoaded);
  EXPECT_EQ(pool.Count(), 0);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "There are no free agents!");
  EXPECT_EQ(prompt.History()[0].title, "No Free Agents!");
}

// Four agents, each aimed at one outcome. The "C-G" lineman has his run block rating lifted from 1
// to 3, while his 5 for pass blocking stays and his salary of 40000 comes back as 0. Dunn has no
// catches, so his receiving rating remains 0. Epps caught 40 balls without a rating and gets one
// worked out; his copy already has a 9, which must not be recalculated.
TEST(LoadAgents, RepairsLinemenSalariesAndMissingCatchRatings) {
  test::TempFolder folder;
  PlayerBlock guard = FreeAgentPoolLoadAgent("Cobb,Ray", 27, 16);
  guard.player.offensePosition = "C-G";
  guard.ratings.runBlockRating = 1;
  guard.ratings.passBlockRating = 5;
  guard.player.salary = 40000;
  PlayerBlock noCatches = FreeAgentPoolLoadAgent("Dunn,Al", 27, 16);
  noCatches.ratings.receivingRating = 0;
  PlayerBlock receiver = FreeAgentPoolLoadAgent("Epps,Lou", 27, 16);
  receiver.realSeason.receptions = 40;
  PlayerBlock keeps = receiver;
  keeps.ratings.receivingRating = 9;
  WritePool(folder.Path(), {guard, noCatches, receiver, keeps});

  ScriptedPrompt prompt;
  FreeAgentPoolTables pool;
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  ASSERT_EQ(pool.Count(), 4);
  EXPECT_EQ(pool.agents[0].ratings.runBlockRating, 3);
  EXPECT_EQ(pool.agents[0].ratings.passBlockRating, 5);
  EXPECT_EQ(pool.agents[0].player.salary, 0);
  EXPECT_EQ(pool.agents[1].ratings.receivingRating, 0);
  EXPECT_EQ(pool.agents[2].ratings.receivingRating, 6);  // 2.5 a game against 2: whole(5 x 4.75 / 4 + 0.5)
  EXPECT_EQ(pool.agents[3].ratings.receivingRating, 9);
}

// Each row isolates one rule of the rating. The first three share 40 catches in 16 games, 2.5 a
// game or 1.25 of the norm, and differ in year and league: the 1.2 for college makes it 3.0 a
// game, or 1.5 of the norm. The two-game row has 8 catches a game, four times the norm, and so
// meets the cap. The two backs differ just in rushes, 25 against 50 for the same 20 catches, which
// accounts for the one point between them.
TEST(FreeAgentReceiverRating, CasesOfTheCatchRating) {
  struct Case {
    const char* what;
    const char* position;
    int year, games, receptions, rushes;
    bool college;
    int rating;
  };
  const Case cases[] = {
      {"a full season at 1.25 of the norm", "WR", 1990, 16, 40, 0, false, 6},
      {"college seasons of the 1960s count 1.2 times", "WR", 1965, 16, 40, 0, true, 7},
      {"the same season in a pro league", "WR", 1965, 16, 40, 0, false, 6},
      {"two games: a short share is capped at 7", "WR", 1990, 2, 16, 0, false, 7},
      {"a catching back gains 2", "RB", 1990, 16, 20, 25, false, 5},
      {"a back who catches less gains 1", "RB", 1990, 16, 20, 50, false, 4},
      {"one catch in sixteen games is still 1", "WR", 1990, 16, 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    PlayerBlock a = FreeAgentPoolLoadAgent("Fox,Ty", 25, c.games);
    a.player.offensePosition = c.position;
    // Replaces the 1990 set by the builder; 1965 becomes 115. The year must be one that FlatEra
    // fills in.
    a.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.year - 1850);
    a.realSeason.receptions = static_cast<std::uint8_t>(c.receptions);
    a.realSeason.rushingAttempts = static_cast<std::int16_t>(c.rushes);
    EXPECT_EQ(FreeAgentReceiverRating(a, c.college, FlatEra()), c.rating) << c.what;
  }
}

// Deleting agent 2 marks his record with team number 0 and leaves it in place. The pool therefore
// still counts three, and Cole keeps index 2. Closing the gap instead would shift the number of
// everyone behind him. The name also survives on disk here, unlike in DeletePartialRoutine, which
// blanks it.
TEST(DeleteAgent, TheAgentLeavesThePoolAndTheOthersKeepTheirNumbers) {
  test::TempFolder folder;
  WritePool(folder.Path(), {FreeAgentPoolLoadAgent("Aldane,Cory", 24, 10),
                            FreeAgentPoolLoadAgent("Brisco,Dell", 25, 10), FreeAgentPoolLoadAgent("Cole,Sid", 26, 9)});
  ScriptedPrompt prompt;
  FreeAgentPoolTables pool;
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  {
    // The deletion changes the pool table at once, but the folder is read again only after the
    // commit, when this session has ended.
    FolderSession session(folder.Path());
    DeleteAgent(session, pool, 2);
    session.Commit();
  }
  EXPECT_EQ(pool.agents[1].player.teamNumber, 0);
  FreeAgentPoolTables again;
  LoadAgents(folder.Path(), false, FlatEra(), again, prompt);
  ASSERT_EQ(again.Count(), 3);
  EXPECT_EQ(again.agents[1].player.teamNumber, 0);
  EXPECT_EQ(again.agents[1].player.fullName, "Brisco,Dell");
  EXPECT_EQ(again.agents[2].player.fullName, "Cole,Sid");
  EXPECT_EQ(again.agents[2].player.teamNumber, kInPoolTeamNumber);
  EXPECT_EQ(again.AgentDefenseValue[1], 0);
}

// The three Hales aged 28 form one group, since case does not matter in the name: 12 games stays,
// 4 and 7 go. The Hale aged 29 is another player despite his 2 games. The two Ives records tie at
// 12 games, and a tie removes neither.
TEST(DeletePartialRoutine, TheRecordWithFewerGamesOfOneNameAndAgeGoes) {
  test::TempFolder folder;
  WritePool(folder.Path(), {FreeAgentPoolLoadAgent("Hale,Jim", 28, 4), FreeAgentPoolLoadAgent("HALE,JIM", 28, 12),
                            FreeAgentPoolLoadAgent("Hale,Jim", 29, 2), FreeAgentPoolLoadAgent("Ives,Bo", 30, 12),
                            FreeAgentPoolLoadAgent("Ives,Bo", 30, 12), FreeAgentPoolLoadAgent("Hale,Jim", 28, 7)});
  ScriptedPrompt prompt;
  FreeAgentPoolTables pool;
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  // Empties the record of messages so that the count of 2 below covers the question and the
  // closing message alone.
  prompt.ClearHistory();
  ASSERT_TRUE(DeletePartialRoutine(folder.Path(), pool, prompt));
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[0].text, "Delete partial player records?");
  EXPECT_EQ(prompt.History()[1].text, "Deletion complete!");

  FreeAgentPoolTables again;
  LoadAgents(folder.Path(), false, FlatEra(), again, prompt);
  // Indexed by position in the pool: the 4-game record at 0 and the 7-game record at 5. The loop
  // also compares the table in memory with the reloaded one, as both must show the same removals.
  const bool removed[] = {true, false, false, false, false, true};
  for (int i = 0; i < 6; ++i) {
    const PlayerRecord& p = again.agents[static_cast<std::size_t>(i)].player;
    EXPECT_EQ(p.teamNumber == 0, removed[i]) << i;
    EXPECT_EQ(p.fullName.empty(), removed[i]) << i;
    EXPECT_EQ(pool.agents[static_cast<std::size_t>(i)].player.teamNumber, p.teamNumber) << i;
  }
}

TEST(DeletePartialRoutine, NoLeavesThePoolAlone) {
  test::TempFolder folder;
  WritePool(folder.Path(), {FreeAgentPoolLoadAgent("Hale,Jim", 28, 4), FreeAgentPoolLoadAgent("Hale,Jim", 28, 12)});
  // The prompt answers No to the question, so the routine must return false and change neither the
  // table nor the folder. Without this answer, the 4-game record would go, as in the test above.
  ScriptedPrompt prompt(PromptAnswer::No);
  FreeAgentPoolTables pool;
  LoadAgents(folder.Path(), false, FlatEra(), pool, prompt);
  EXPECT_FALSE(DeletePartialRoutine(folder.Path(), pool, prompt));
  FreeAgentPoolTables again;
  LoadAgents(folder.Path(), false, FlatEra(), again, prompt);
  EXPECT_EQ(again.agents[0].player.teamNumber, kInPoolTeamNumber);
  EXPECT_EQ(pool.agents[0].player.teamNumber, kInPoolTeamNumber);
}

}  // namespace
}  // namespace fb
