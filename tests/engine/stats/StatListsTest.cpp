/*
 * Checks how player stat lines become ranked lists and team totals. Each test takes a fresh
 * fixture side, writes figures into chosen slots, then calls the list builder or the totals
 * functions with a StatsKindCode that picks the set of figures to read. The expected values count
 * only what the test wrote for the current game, so they hold only while the fixture's own game
 * lines add nothing to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameValues.h"
#include "engine/stats/StatLists.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

constexpr int kTeam = test::kFixtureTeamNumber;

std::vector<int> Slots(const StatPlayerList& list) {
  std::vector<int> slots;
  // The lists count from 1: entries run from slots[1] to slots[count], so index 0 is never read
  // here.
  for (int i = 1; i <= list.count; ++i) slots.push_back(list.slots[i]);
  return slots;
}

// Returns a reference, so that what a test assigns lands in the side itself.
PlayerStatLine& GameLine(PlaySide& side, int slot) { return side.gameStats[slot]; }

TEST(StatPlayerLists, EqualKeysComeOutInTheExchangeSortsOrder) {
  PlaySide side = test::MakeFixtureSide();
  // Slots a, b, c with equal ratings entered in that order, and a better d.
  for (int slot : {2, 3, 5}) {
    PlayerStatLine& l = GameLine(side, slot);
    l.passAttempts = 10;
    l.completions = 6;
    l.passingYards = 70;
  }
  PlayerStatLine& d = GameLine(side, 7);
  d.passAttempts = 10;
  d.completions = 9;
  d.passingYards = 120;
  d.passingTouchdowns = 2;
  TeamTotals totals;
  const StatPlayerLists lists = BuildStatPlayerLists(side, kTeam, StatsKindCode::CurrentGame, totals);
  // The players enter as 2, 3, 5, 7. Exchanging 7 with the first entry sends 2 to the end, which
  // gives 7, 3, 5, 2; a stable sort would give 7, 2, 3, 5 and fail here.
  EXPECT_EQ(Slots(lists.PasserList), (std::vector<int>{7, 3, 5, 2}));
  EXPECT_GT(lists.PasserRatings[7], lists.PasserRatings[2]);
  // Four passers are listed, so index 5 is the first unused entry and must hold 0.
  EXPECT_EQ(lists.PasserList.slots[5], 0);
}

TEST(StatPlayerLists, GameLimitsLeavePlayersOutOnlyInTheGameSet) {
  PlaySide side = test::MakeFixtureSide();
  // The same 31 sacks go into both sets, so only the limit on a single game can explain the
  // different results.
  side.players[30].replaySeason.sacks = 31;
  GameLine(side, 30).sacks = 31;
  TeamTotals totals;
  EXPECT_EQ(BuildStatPlayerLists(side, kTeam, StatsKindCode::CurrentGame, totals).SackList.count, 0);
  EXPECT_EQ(Slots(BuildStatPlayerLists(side, kTeam, StatsKindCode::ReplaySeason, totals).SackList),
            std::vector<int>{30});
}

TEST(StatPlayerLists, OddEntriesAndOtherTeams) {
  PlaySide side = test::MakeFixtureSide();
  GameLine(side, 8).receivingYards = 5;  // a lateral: no catch, no drop
  GameLine(side, 9).receptions = 1;
  GameLine(side, 9).receivingYards = 2;
  GameLine(side, 10).kickReturnYards = 12;  // no return counted
  GameLine(side, 11).kickReturns = 1;
  GameLine(side, 11).kickReturnYards = 3;
  GameLine(side, 12).rushingAttempts = 4;
  GameLine(side, 12).rushingYards = 30;
  side.players[12].player.teamNumber = kTeam + 1;  // traded away
  side.gameLineStats[16].bigHoles = 1;
  TeamTotals totals;
  const StatPlayerLists lists = BuildStatPlayerLists(side, kTeam, StatsKindCode::CurrentGame, totals);
  // Slot 9 leads with one catch for 2 yards although slot 8 has 5 yards: yards without a catch
  // earn a place, but a lower one. The kick returners below follow the same pattern.
  EXPECT_EQ(Slots(lists.ReceiverList), (std::vector<int>{9, 8}));
  EXPECT_EQ(Slots(lists.KickReturnerList), (std::vector<int>{11, 10}));
  EXPECT_EQ(lists.RusherList.count, 0);
  EXPECT_EQ(Slots(lists.BlockingList), std::vector<int>{16});
  // Building the lists also fills the totals passed in: 5 + 2 yards.
  EXPECT_EQ(totals.TeamReceivingYards, 7);

  side.players[16].lineStats.bigHoles = 1;
  EXPECT_EQ(BuildStatPlayerLists(side, kTeam, StatsKindCode::RealSeason, totals).BlockingList.count, 0);
}

TEST(TeamTotals, GameSetSkipsImpossibleLinesButKeepsTheRunningTotals) {
  PlaySide side = test::MakeFixtureSide();
  // Eleven fumbles rule out the whole line, so slot 4's 3 receptions and run of 40 must not reach
  // the totals either.
  GameLine(side, 4).fumbles = 11;
  GameLine(side, 4).receptions = 3;
  GameLine(side, 4).longestRun = 40;
  GameLine(side, 5).receptions = 2;
  GameLine(side, 5).longestRun = 12;
  PerGameTables tables;
  tables.TeamRushAttempts[1] = 17;
  tables.TeamKickReturns[1] = 2;
  TeamTotals totals;
  // Must come before the sum: these two running totals come from the tables, and the game sum
  // leaves them as they are.
  TakeGameTotals(tables, 1, totals);
  SumTeamTotals(side, kTeam, StatsKindCode::CurrentGame, totals);
  EXPECT_EQ(totals.TeamReceptions, 2);
  EXPECT_EQ(totals.TeamLongRun, 12);
  EXPECT_EQ(totals.TeamFumbles, 0);
  EXPECT_EQ(totals.TeamRushAttempts, 17);
  EXPECT_EQ(totals.TeamKickReturns, 2);

  // The replay season takes its first totals from the team's record, the
  // real season from the players.
  side.team.Total(kRushingAttempts) = 400;
  // The same totals object is used again, so 400 must replace the earlier 17, not add to it.
  SumTeamTotals(side, kTeam, StatsKindCode::ReplaySeason, totals);
  EXPECT_EQ(totals.TeamRushAttempts, 400);
  SumTeamTotals(side, kTeam, StatsKindCode::RealSeason, totals);
  int realRushes = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) realRushes += side.players[p].realSeason.rushingAttempts;
  EXPECT_EQ(totals.TeamRushAttempts, realRushes);
}

TEST(TeamTotals, ReturnTouchdownsAreSummedAsTheWholeTotalsSumThem) {
  PlaySide side = test::MakeFixtureSide();
  GameLine(side, 20).kickReturnTouchdowns = 1;
  GameLine(side, 21).puntReturnTouchdowns = 2;
  GameLine(side, 22).interceptionReturnTouchdowns = 1;
  GameLine(side, 23).fumbleReturnTouchdowns = 1;
  GameLine(side, 24).kickReturnTouchdowns = 1;
  GameLine(side, 24).sacks = 16;  // impossible in a game: the line counts for nothing
  GameLine(side, 25).interceptionReturnTouchdowns = 3;
  side.players[25].player.teamNumber = kTeam + 1;
  TeamTotals totals;
  SumTeamTotals(side, kTeam, StatsKindCode::CurrentGame, totals);
  const ReturnTouchdowns returns = SumGameReturnTouchdowns(side, kTeam);
  // Slot 24's touchdown is dropped with its line, leaving slot 20's: 1, not 2.
  EXPECT_EQ(returns.kickReturns, 1);
  EXPECT_EQ(returns.kickReturns, totals.TeamKickReturnTDs);
  EXPECT_EQ(returns.puntReturns, totals.TeamPuntReturnTDs);
  // Slot 25 belongs to another team, so its 3 stay out and only slot 22's counts.
  EXPECT_EQ(returns.interceptions, 1);
  EXPECT_EQ(returns.interceptions, totals.TeamInterceptionTDs);
  EXPECT_EQ(returns.fumbleReturns, totals.TeamFumbleReturnTDs);
}

}  // namespace
}  // namespace fb
