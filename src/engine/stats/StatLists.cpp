/*
 * Turns the stat lines of one side's players into ordered slot lists and team totals, for one club
 * and one stats set. Listing walks the slots, appends a player to each category whose figure
 * passes that category's test, and orders the lists once the walk is done. Totalling is a separate
 * walk with its own test, which drops a player's whole line rather than one category, so a listed
 * player may be missing from the sums. In the game set the caller fills the first eleven totals
 * beforehand, because summing carries them through instead of working them out.
 */
#include "engine/stats/StatLists.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/GameValues.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Limits of a figure: per game (the game set) and per season (sets 1 and 2).
struct Limit {
  int game;
  int season;
};

constexpr Limit kPenaltyLimit{199, 255};
constexpr Limit kDefenceLimit{30, 255};
constexpr Limit kRushLimit{99, 999};
constexpr Limit kReceiverLimit{50, 255};
constexpr Limit kPasserLimit{99, 2000};
constexpr Limit kKickReturnLimit{30, 255};
constexpr Limit kPuntReturnLimit{20, 255};
constexpr Limit kTacklerLimit{50, 255};
constexpr Limit kInterceptionLimit{25, 99};
constexpr Limit kFumbleLimit{15, 99};
// The tackler figure is held at this value, equal to the season limit, so a larger season figure
// still counts as within it.
constexpr int kTacklerFigureHold = 255;

// A list being filled, with the key each entry is ordered by.
class KeyedList {
 public:
  explicit KeyedList(StatPlayerList& list) : list_(list) {}

  // The count goes up first, so entry 1 is the first one filled. A list has room for one entry per
  // slot, so a player may be appended to it only once.
  void Append(int slot, double key) {
    ++list_.count;
    list_.slots[list_.count] = static_cast<std::uint8_t>(slot);
    keys_[static_cast<std::size_t>(list_.count)] = key;
  }

  // Largest key first. The exchange sort fixes the order of equal keys
  // (a, b, c equal and a higher d come out d, b, c, a), which the printed
  // listings of earlier games show, so it stays as it is.
  void Order() {
    const int n = list_.count;
    for (int j = 1; j <= n; ++j) {
      // The inner loop restarts at 1 on each pass: after pass j the first j keys stand in falling
      // order. Keys 3, 7, 5 become 7, 3, 5 in pass 2 and 7, 5, 3 in pass 3. Slots and keys must be
      // swapped together.
      for (int i = 1; i <= n; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        if (keys_[a] < keys_[b]) {
          std::swap(keys_[a], keys_[b]);
          std::swap(list_.slots[i], list_.slots[j]);
        }
      }
    }
  }

 private:
  StatPlayerList& list_;
  // Keys 1..count are written as the entries are appended, and no other is
  // read: sixteen lists a side, they are not cleared first.
  std::array<double, kMaxPlayerSlot + 1> keys_;
};

bool OfTeam(const PlaySide& side, int slot, int teamNumber) {
  return side.players[slot].player.teamNumber == teamNumber;
}

void Raise(std::int32_t& longest, int value) { longest = std::max(longest, value); }

// Every set but the game gets the season line here, the real season included, so the caller has to
// rule that set out first.
const PlayerLineStats& LinemanLine(const PlaySide& side, StatsKindCode set, int slot) {
  return set == StatsKindCode::CurrentGame ? side.gameLineStats[slot] : side.players[slot].lineStats;
}

// The longest-play bounds hold in every set, the counts only in the game set, where season-sized
// figures cannot occur. The bounds are inclusive: a run of 99 passes, 100 does not. They are
// separate from the list limits: 22 interceptions in a game are listed (limit 25) but keep the
// player out of the sums (limit 20).
bool Impossible(const PlayerStatLine& l, StatsKindCode set) {
  if (l.longestRun > 99 || l.longestPass > 99 || l.longestReception > 99 || l.longestPuntReturn > 109 ||
      l.longestKickReturn > 109 || l.longestPunt > 99 || l.longestFieldGoal > 99)
    return true;
  return set == StatsKindCode::CurrentGame &&
         (l.fairCatches > 10 || l.fumbles > 10 || l.fumblesRecovered > 10 || l.forcedFumbles > 20 || l.sacks > 15 ||
          l.tackles > 50 || l.punts > 20 || l.interceptions > 20);
}

}  // namespace

// Writes the first eleven totals and leaves the others alone. For the game set it has to run
// before SumTeamTotals, which reads these values back.
void TakeGameTotals(const PerGameTables& tables, int side, TeamTotals& totals) {
  totals.TeamRushAttempts = tables.TeamRushAttempts[side];
  totals.TeamRushYards = tables.TeamRushYards[side];
  totals.TeamPassAttempts = tables.TeamPassAttempts[side];
  totals.TeamCompletions = tables.TeamCompletions[side];
  totals.TeamPassYards = tables.TeamPassYards[side];
  totals.TeamSacksTaken = tables.TeamSacksTaken[side];
  totals.TeamInterceptionsThrown = tables.TeamInterceptionsThrown[side];
  totals.TeamKickReturns = tables.TeamKickReturns[side];
  totals.TeamKickReturnYards = tables.TeamKickReturnYards[side];
  totals.TeamPuntReturns = tables.TeamPuntReturns[side];
  totals.TeamPuntReturnYards = tables.TeamPuntReturnYards[side];
}

StatPlayerLists ListStatPlayers(const PlaySide& side, int teamNumber, StatsKindCode set) {
  StatPlayerLists lists;
  // Each KeyedList fills its member of lists through a reference, so the appends and the ordering
  // land directly in the result.
  KeyedList passers(lists.PasserList), rushers(lists.RusherList), receivers(lists.ReceiverList),
      kickReturners(lists.KickReturnerList), puntReturners(lists.PuntReturnerList),
      interceptors(lists.InterceptionList), tacklers(lists.TacklerList), sackers(lists.SackList),
      hurriers(lists.HurryList), stuffers(lists.StuffList), deflectors(lists.DeflectionList),
      forcers(lists.ForcedFumbleList), recoverers(lists.FumbleRecoveryList), fumblers(lists.FumblerList),
      blockers(lists.BlockingList), penalized(lists.PenaltyList);

  const bool game = set == StatsKindCode::CurrentGame;
  // Zero never lists a player, and a figure above the limit drops him from that one list only.
  // With kRushLimit, 100 attempts are refused in a game but taken in a season.
  const auto taken = [game](int figure, Limit limit) {
    return figure > 0 && figure <= (game ? limit.game : limit.season);
  };

  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(side, p, teamNumber)) continue;
    const PlayerStatLine& l = PlayerStats(side, set, p);

    if (set != StatsKindCode::RealSeason) {
      const PlayerLineStats& line = LinemanLine(side, set, p);
      // Any one of the three figures is enough to be listed, but only big holes set the order, so
      // a blocker with nothing but bad runs has key 0.
      if (line.bigHoles + line.badRuns + line.sacksAllowed > 0) blockers.Append(p, line.bigHoles);
      if (taken(line.penalties, kPenaltyLimit)) penalized.Append(p, line.penalties);
    }
    if (taken(l.hurries, kDefenceLimit)) hurriers.Append(p, l.hurries);
    if (taken(l.stuffs, kDefenceLimit)) stuffers.Append(p, l.stuffs);
    if (taken(l.fumblesRecovered, kDefenceLimit)) recoverers.Append(p, l.fumblesRecovered);
    if (taken(l.forcedFumbles, kDefenceLimit)) forcers.Append(p, l.forcedFumbles);
    if (taken(l.sacks, kDefenceLimit)) sackers.Append(p, l.sacks);
    if (taken(l.passesDeflected, kDefenceLimit)) deflectors.Append(p, l.passesDeflected);
    // Attempts decide who is listed and yards decide the order, so a rusher with negative yards is
    // still listed, near the end.
    if (taken(l.rushingAttempts, kRushLimit)) rushers.Append(p, l.rushingYards);

    const int catches = l.receptions + l.drops;
    // Catches rank first and yards per catch plus one mostly break ties: 5 for 60 yards gives 500
    // + 10 = 510, 5 for 90 gives 515. The added 1.0 keeps the division valid for a player with
    // only drops, or with yards but no catch.
    if (taken(catches, kReceiverLimit) || (catches == 0 && l.receivingYards > 0))
      receivers.Append(p, l.receptions * 100.0 + l.receivingYards / (l.receptions + 1.0));

    if (taken(l.passAttempts, kPasserLimit)) {
      lists.PasserRatings[p] = ComputePasserRating(l);
      passers.Append(p, lists.PasserRatings[p]);
    }
    // The test guarantees at least one return, so the division is never by zero, and the cast
    // keeps the fraction: 70 yards on 3 returns is 23.33. Yards without a return are listed with
    // key 0.
    if (taken(l.kickReturns, kKickReturnLimit))
      kickReturners.Append(p, static_cast<double>(l.kickReturnYards) / l.kickReturns);
    else if (l.kickReturns == 0 && l.kickReturnYards > 0)
      kickReturners.Append(p, 0);
    if (taken(l.puntReturns, kPuntReturnLimit))
      puntReturners.Append(p, static_cast<double>(l.puntReturnYards) / l.puntReturns);

    // Sacks, deflections and hurries also count towards being listed, while the order goes by
    // tackles alone. A season figure of 260 is held at 255 and stays listed; a game figure of 51
    // is still over its limit.
    const int tackleFigure = std::min(l.tackles + l.sacks + l.passesDeflected + l.hurries, kTacklerFigureHold);
    if (taken(tackleFigure, kTacklerLimit)) tacklers.Append(p, l.tackles);

    // Same key as for receivers: 2 interceptions for 30 yards give 200 + 10 = 210.
    if (taken(l.interceptions, kInterceptionLimit) || (l.interceptions == 0 && l.interceptionReturnYards > 0))
      interceptors.Append(p, l.interceptions * 100.0 + l.interceptionReturnYards / (l.interceptions + 1.0));
    if (taken(l.fumbles, kFumbleLimit)) fumblers.Append(p, l.fumbles);
  }

  // A list left out of this loop would stay in slot order.
  for (KeyedList* list :
       {&passers, &rushers, &receivers, &kickReturners, &puntReturners, &interceptors, &tacklers, &sackers, &hurriers,
        &stuffers, &deflectors, &forcers, &recoverers, &fumblers, &blockers, &penalized})
    list->Order();
  return lists;
}

// In the game set totals is input as well as output: its first eleven values must already be
// filled.
StatPlayerLists BuildStatPlayerLists(const PlaySide& side, int teamNumber, StatsKindCode set, TeamTotals& totals) {
  StatPlayerLists lists = ListStatPlayers(side, teamNumber, set);
  SumTeamTotals(side, teamNumber, set, totals);
  return lists;
}

// Uses the same team and impossible-line tests as SumTeamTotals, so the two agree; a change to
// either filter belongs in both.
ReturnTouchdowns SumGameReturnTouchdowns(const PlaySide& side, int teamNumber) {
  ReturnTouchdowns sums;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(side, p, teamNumber)) continue;
    const PlayerStatLine& l = side.gameStats[p];
    if (Impossible(l, StatsKindCode::CurrentGame)) continue;
    sums.kickReturns += l.kickReturnTouchdowns;
    sums.puntReturns += l.puntReturnTouchdowns;
    sums.interceptions += l.interceptionReturnTouchdowns;
    sums.fumbleReturns += l.fumbleReturnTouchdowns;
  }
  return sums;
}

void SumTeamTotals(const PlaySide& side, int teamNumber, StatsKindCode set, TeamTotals& totals) {
  // Summing into a fresh struct clears old sums while totals can still be read below. The real
  // season takes neither branch and starts from zero.
  TeamTotals summed;
  if (set == StatsKindCode::ReplaySeason) {
    const TeamRecord& team = side.team;
    summed.TeamRushAttempts = team.Total(kRushingAttempts);
    summed.TeamRushYards = team.Total(kRushingYards);
    summed.TeamPassAttempts = team.Total(kPassAttempts);
    summed.TeamCompletions = team.Total(kCompletions);
    summed.TeamInterceptionsThrown = team.Total(kInterceptionsThrown);
    summed.TeamPassYards = team.Total(kPassingYards);
    summed.TeamSacksTaken = team.Total(kTimesSacked);
    summed.TeamKickReturns = team.Total(kKickReturns);
    summed.TeamKickReturnYards = team.Total(kKickReturnYards);
    summed.TeamPuntReturns = team.Total(kPuntReturns);
    summed.TeamPuntReturnYards = team.Total(kPuntReturnYards);
  } else if (set == StatsKindCode::CurrentGame) {
    // Copied across because the assignment at the end replaces the whole struct.
    summed.TeamRushAttempts = totals.TeamRushAttempts;
    summed.TeamRushYards = totals.TeamRushYards;
    summed.TeamPassAttempts = totals.TeamPassAttempts;
    summed.TeamCompletions = totals.TeamCompletions;
    summed.TeamPassYards = totals.TeamPassYards;
    summed.TeamSacksTaken = totals.TeamSacksTaken;
    summed.TeamInterceptionsThrown = totals.TeamInterceptionsThrown;
    summed.TeamKickReturns = totals.TeamKickReturns;
    summed.TeamKickReturnYards = totals.TeamKickReturnYards;
    summed.TeamPuntReturns = totals.TeamPuntReturns;
    summed.TeamPuntReturnYards = totals.TeamPuntReturnYards;
  }

  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(side, p, teamNumber)) continue;
    const PlayerStatLine& l = PlayerStats(side, set, p);
    if (Impossible(l, set)) continue;
    TeamTotals& t = summed;
    // The other sets already hold these eleven, so adding the players would count them twice: a
    // tally of 30 rushes would become 60.
    if (set == StatsKindCode::RealSeason) {
      t.TeamRushAttempts += l.rushingAttempts;
      t.TeamRushYards += l.rushingYards;
      t.TeamPassAttempts += l.passAttempts;
      t.TeamCompletions += l.completions;
      t.TeamPassYards += l.passingYards;
      t.TeamSacksTaken += l.timesSacked;
      t.TeamInterceptionsThrown += l.interceptionsThrown;
      t.TeamKickReturns += l.kickReturns;
      t.TeamKickReturnYards += l.kickReturnYards;
      t.TeamPuntReturns += l.puntReturns;
      t.TeamPuntReturnYards += l.puntReturnYards;
    }
    t.TeamRushTDs += l.rushingTouchdowns;
    t.TeamRushFirstDowns += l.rushingFirstDowns;
    t.TeamRunsOver10 += l.runsOf10Plus;
    // Longest plays are compared, not added: runs of 12 and 45 give 45. Starting from 0, a
    // negative longest never shows.
    Raise(t.TeamLongRun, l.longestRun);
    t.TeamTargets += l.passTargets;
    t.TeamReceptions += l.receptions;
    t.TeamDrops += l.drops;
    t.TeamReceivingYards += l.receivingYards;
    t.TeamReceivingTDs += l.receivingTouchdowns;
    t.TeamReceptionsOver25 += l.receptionsOf25Plus;
    t.TeamReceivingFirstDowns += l.receivingFirstDowns;
    Raise(t.TeamLongReception, l.longestReception);
    t.TeamTouchdownPasses += l.passingTouchdowns;
    t.TeamLongCompletions += l.completionsOf25Plus;
    t.TeamBadPasses += l.badPasses;
    Raise(t.TeamLongPass, l.longestPass);
    t.TeamFairCatches += l.fairCatches;
    t.TeamKickReturnTDs += l.kickReturnTouchdowns;
    Raise(t.TeamLongKickReturn, l.longestKickReturn);
    t.TeamPuntReturnTDs += l.puntReturnTouchdowns;
    Raise(t.TeamLongPuntReturn, l.longestPuntReturn);
    t.TeamTackles += l.tackles;
    t.TeamSacks += l.sacks;
    t.TeamDeflections += l.passesDeflected;
    t.TeamHurries += l.hurries;
    t.TeamStuffs += l.stuffs;
    t.TeamInterceptions += l.interceptions;
    t.TeamInterceptionYards += l.interceptionReturnYards;
    Raise(t.TeamLongInterception, l.longestInterceptionReturn);
    t.TeamInterceptionTDs += l.interceptionReturnTouchdowns;
    t.TeamFumbles += l.fumbles;
    t.TeamFumbleRecoveries += l.fumblesRecovered;
    t.TeamFumbleReturnTDs += l.fumbleReturnTouchdowns;
  }
  totals = summed;
}

}  // namespace fb
