/*
 * Releases the players of a generated four-team league into a free agent pool and sorts it group
 * by group. Realistic figures then test two things about the board: its rows have one width, and
 * their rating keys never rise from one row to the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "office/DraftBoard.h"
#include "office/FreeAgentPool.h"
#include "store/EraTable.h"
#include "store/LeagueTypes.h"
#include "store/RosterFile.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

// Every player of a generated league released into the pool: the board's
// columns must line up for whatever figures a season produces.
TEST(DraftBoardLeague, EveryRowOfAGroupIsAsWideAsTheOthers) {
  const test::TestLeague league(4, 11);
  FreeAgentPoolTables pool;
  for (int team = 1; team <= 4; ++team) {
    RosterBlocks roster{};
    ReadRoster(league.Folder(), team, kSevenRecordRosterFormat, roster);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      PlayerBlock block = roster[slot];
      // Skips slots that do not hold a player of this team.
      if (block.player.teamNumber != team) continue;
      block.player.teamNumber = kInPoolTeamNumber;
      pool.agents.push_back(block);
    }
  }
  ASSERT_GT(pool.Count(), 100);
  test::TempFolder eraFolder;
  EraTables era;
  LoadLeagueEraTable(eraFolder.Path(), era);
  LeagueRulesRecord rules;
  rules.SalaryCapOn = 1;

  EXPECT_EQ(SortAgents(pool, kAllPlayersGroup, BoardSortOrder::Rating, rules, era).BoardCount(), pool.Count());
  for (int group = 0; group <= kPuntersGroup; ++group) {
    const DraftBoard board = SortAgents(pool, group, BoardSortOrder::Rating, rules, era);
    EXPECT_GT(board.BoardCount(), 0) << group;
    std::set<std::size_t> widths;
    // Row 0 is the heading and is left out of the width comparison.
    for (std::size_t r = 1; r < board.rows.size(); ++r) widths.insert(board.rows[r].size());
    EXPECT_EQ(widths.size(), 1u) << DraftBoardGroupCaption(group);
    // Starts at 2 to compare each agent row with the one above. Agent rows begin at 1, so row r
    // belongs to BoardRows[r - 1], whose agent numbers also count from 1 and need one taken off to
    // index the pool.
    for (std::size_t r = 2; r < board.rows.size(); ++r) {
      const auto& agents = pool.agents;
      EXPECT_GE(DraftBoardRatingKey(agents[static_cast<std::size_t>(board.BoardRows[r - 2] - 1)], group),
                DraftBoardRatingKey(agents[static_cast<std::size_t>(board.BoardRows[r - 1] - 1)], group));
    }
  }
}

}  // namespace
}  // namespace fb
