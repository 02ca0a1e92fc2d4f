#pragma once
// The standings of a season folder: every division from first to last place,
// and in each of the two conferences the division leaders in seed order and
// every other team in wild-card order. Teams with the same ranking value are
// told apart by a fixed sequence of tie-breaking steps, tried in order until
// one of them singles out a team for the place.
//
// A run reads the team records and the game results afresh and returns its
// tables as one value; it writes nothing and creates no file.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "store/TeamList.h"

namespace fb {

// The rules year up to which a tie counts for nothing in the ranking value.
constexpr int kLastYearTiesIgnored = 1971;

constexpr int kLargestDivision = 12;
// Divisions 1..8 are the two conferences' own; divisions 9..18 never take
// part in seeds or wild cards.
constexpr int kPlayoffDivisionCount = 8;
constexpr int kPlayoffConferenceCount = 2;
constexpr int kMaxConferenceSeeds = 4;
// Every slot of a conference but its four division leaders.
constexpr int kMaxWildCardPlaces = 32;

// What singled out the team for its place. `RankingValue` when the team's
// ranking value alone was best; the rest are the tie-breaking steps.
enum class StandingsStep {
  RankingValue,
  HeadToHead,            // two teams: wins over the other
  HeadToHeadPercentage,  // three or more: record in the games among them
  HeadToHeadSweep,       // beat every other tied team
  DivisionRecord,
  CommonGames,
  ConferenceRecord,
  StrengthOfVictory,
  StrengthOfSchedule,
  RestrictedPointsRanking,  // points ranks within the team's conference
  LeaguePointsRanking,
  ConferenceNetPoints,
  NetPointsPerGame,
  TouchdownYardageIndex,
  LastTeam,  // the highest team number
};

enum class StandingsOrdering { Division, WildCard, Seed };

// One filled place, in the order the run filled them.
struct StandingsDecision {
  StandingsOrdering ordering = StandingsOrdering::Division;
  int group = 0;  // the division, or the conference of a wild-card place or seed
  int place = 0;
  int team = 0;
  StandingsStep step = StandingsStep::RankingValue;
  int tiedTeamCount = 1;
};

// The record splits recounted from the results: home games only, games
// inside the division, games inside the conference.
struct StandingsCounters {
  int HomeWins = 0;
  int HomeLosses = 0;
  int HomeTies = 0;
  int DivisionWins = 0;
  int DivisionLosses = 0;
  int DivisionTies = 0;
  int ConferenceWins = 0;
  int ConferenceLosses = 0;
  int ConferenceTies = 0;

  bool operator==(const StandingsCounters&) const = default;
};

struct StandingsTable {
  // The map: division and conference of every slot, in use or not.
  OneBased<int, kTeamSlotCount> DivisionOfTeam{};
  OneBased<int, kTeamSlotCount> ConferenceOfTeam{};
  OneBased<int, kDivisionCount> DivisionTeamCount{};
  // Divisions of the conference with a team in use.
  OneBased<int, kPlayoffConferenceCount> ConferenceDivisionCount{};

  // 100000 x the winning percentage + wins - losses; 0.5 for a team without
  // a game, 0 for a slot not in use.
  OneBased<double, kTeamSlotCount> WinPct{};
  OneBased<StandingsCounters, kTeamSlotCount> Counters{};

  // [division][place]: 0 past `DivisionTeamCount`.
  OneBased<OneBased<int, kLargestDivision>, kDivisionCount> DivisionOrder{};
  // 0 for a slot not in use.
  OneBased<int, kTeamSlotCount> DivisionPlace{};
  // [conference][seed]: 0 past `ConferenceDivisionCount`.
  OneBased<OneBased<int, kMaxConferenceSeeds>, kPlayoffConferenceCount> ConferenceSeeds{};
  // [conference][place]: 0 past `WildCardCandidateCount`.
  OneBased<OneBased<int, kMaxWildCardPlaces>, kPlayoffConferenceCount> WildCardOrder{};
  OneBased<int, kPlayoffConferenceCount> WildCardCandidateCount{};

  std::vector<StandingsDecision> Decisions;

  // Why the ranking could not count every game, as a message; empty when
  // both files were read whole.
  std::string ReadProblem;
};

// Ranks the teams of `seasonFolder` ("TEAMS" and "SCORES"; a missing file
// reads as empty) whose city in `cities` is not blank. A result naming a
// slot outside 1..192 is passed over. Throws nothing for a file: one that
// cannot be read counts as empty, a results file of no whole number of games
// is counted as far as it goes, and `ReadProblem` says so.
StandingsTable RankStandings(const std::filesystem::path& seasonFolder, const TeamCityTable& cities, int rulesYear);

}  // namespace fb
