#pragma once
// The players of one club in the order every statistics listing and box
// score walks them (passers best-rated first, rushers by yards, receivers by
// catches ...), and the club's totals over those players. The lists hold
// player slots only; writers read the figures through them.

#include <cstdint>

#include "platform/OneBased.h"
#include "store/PlaySide.h"

namespace fb {

struct PerGameTables;

// Up to 75 player slots from entry 1; entries past the count are 0.
struct StatPlayerList {
  OneBased<std::uint8_t, kMaxPlayerSlot> slots{};
  int count = 0;
};

struct StatPlayerLists {
  StatPlayerList PasserList;
  StatPlayerList RusherList;
  StatPlayerList ReceiverList;
  StatPlayerList KickReturnerList;
  StatPlayerList PuntReturnerList;
  StatPlayerList InterceptionList;
  StatPlayerList TacklerList;
  StatPlayerList SackList;
  StatPlayerList HurryList;
  StatPlayerList StuffList;
  StatPlayerList DeflectionList;
  StatPlayerList ForcedFumbleList;
  StatPlayerList FumbleRecoveryList;
  StatPlayerList FumblerList;
  // Sets 2 and 3 only; the real season has no blocking or penalty figures.
  StatPlayerList BlockingList;
  StatPlayerList PenaltyList;
  // The rating of each listed passer, by slot.
  BySlot<double> PasserRatings{};
};

// One side's totals. The first eleven come from the players in the real
// season, from the team's season record in the replay season, and in the
// game set are the game's running tallies (TakeGameTotals); the others are
// summed, or the longest taken, over the listed players in every set.
struct TeamTotals {
  std::int32_t TeamRushAttempts = 0;
  std::int32_t TeamRushYards = 0;
  std::int32_t TeamPassAttempts = 0;
  std::int32_t TeamCompletions = 0;
  std::int32_t TeamPassYards = 0;
  std::int32_t TeamSacksTaken = 0;
  std::int32_t TeamInterceptionsThrown = 0;
  std::int32_t TeamKickReturns = 0;
  std::int32_t TeamKickReturnYards = 0;
  std::int32_t TeamPuntReturns = 0;
  std::int32_t TeamPuntReturnYards = 0;

  std::int32_t TeamRushTDs = 0;
  std::int32_t TeamRushFirstDowns = 0;
  std::int32_t TeamRunsOver10 = 0;
  std::int32_t TeamLongRun = 0;
  std::int32_t TeamTargets = 0;
  std::int32_t TeamReceptions = 0;
  std::int32_t TeamDrops = 0;
  std::int32_t TeamReceivingYards = 0;
  std::int32_t TeamReceivingTDs = 0;
  std::int32_t TeamReceptionsOver25 = 0;
  std::int32_t TeamReceivingFirstDowns = 0;
  std::int32_t TeamLongReception = 0;
  std::int32_t TeamTouchdownPasses = 0;
  std::int32_t TeamLongCompletions = 0;
  std::int32_t TeamBadPasses = 0;
  std::int32_t TeamLongPass = 0;
  std::int32_t TeamFairCatches = 0;
  std::int32_t TeamKickReturnTDs = 0;
  std::int32_t TeamLongKickReturn = 0;
  std::int32_t TeamPuntReturnTDs = 0;
  std::int32_t TeamLongPuntReturn = 0;
  std::int32_t TeamTackles = 0;
  std::int32_t TeamSacks = 0;
  std::int32_t TeamDeflections = 0;
  std::int32_t TeamHurries = 0;
  std::int32_t TeamStuffs = 0;
  std::int32_t TeamInterceptions = 0;
  std::int32_t TeamInterceptionYards = 0;
  std::int32_t TeamLongInterception = 0;
  std::int32_t TeamInterceptionTDs = 0;
  std::int32_t TeamFumbles = 0;
  std::int32_t TeamFumbleRecoveries = 0;
  std::int32_t TeamFumbleReturnTDs = 0;
};

// The game's running tallies of the side as the first eleven totals.
void TakeGameTotals(const PerGameTables& tables, int side, TeamTotals& totals);

// Lists the players of `teamNumber` in the side by category for the set,
// then sums the totals (SumTeamTotals). In the game set a player whose
// figure passes its per-game limit is left out of that list.
StatPlayerLists BuildStatPlayerLists(const PlaySide& side, int teamNumber, StatsKindCode set, TeamTotals& totals);

// The lists alone, for a writer that shows no totals.
StatPlayerLists ListStatPlayers(const PlaySide& side, int teamNumber, StatsKindCode set);

// Sets the totals of the side's players of `teamNumber` for the set. A player
// whose line holds an impossible figure is left out of the sums whole.
void SumTeamTotals(const PlaySide& side, int teamNumber, StatsKindCode set, TeamTotals& totals);

// The four return touchdown totals of the game set as SumTeamTotals sums
// them, for the record book, which reads no other summed total.
struct ReturnTouchdowns {
  std::int32_t kickReturns = 0;
  std::int32_t puntReturns = 0;
  std::int32_t interceptions = 0;
  std::int32_t fumbleReturns = 0;
};
ReturnTouchdowns SumGameReturnTouchdowns(const PlaySide& side, int teamNumber);

}  // namespace fb
