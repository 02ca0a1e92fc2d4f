#pragma once
// The league awards: all-league teams at every position, the two MVP races
// and the coach of the year, scored afresh from the replay season of the
// chosen divisions' teams every time the report is asked for. Split
// positions are settled by a draw of `RollNumber` (2), in slot order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

inline constexpr std::string_view kAwardsReportKind = "AWARDS";

enum class AwardListId {
  QB,
  RB,
  WR,
  TE,
  C,
  G,
  T,
  DT,
  DE,
  ILB,
  OLB,
  CB,
  S,
  K,
  P,
  KR,
  PR,
  OffensiveMvp,
  DefensiveMvp,
  Coach,
  Count
};
inline constexpr int kAwardListCount = static_cast<int>(AwardListId::Count);

// N ranked places; an entry rises past every entry with a smaller score,
// so ties keep the one scored first ahead. Scores of 0 or less never enter.
struct AwardList {
  struct Place {
    std::int32_t score = 0;
    std::string text;
  };
  std::vector<Place> places;  // N + 1: the last takes what is pushed off

  explicit AwardList(int n = 0) : places(static_cast<std::size_t>(n) + 1) {}
  int Size() const { return static_cast<int>(places.size()) - 1; }
  void Insert(std::int32_t score, const std::string& text);
};

struct AwardLists {
  std::array<AwardList, kAwardListCount> lists;
  AwardLists();
  AwardList& operator[](AwardListId id) { return lists[static_cast<std::size_t>(id)]; }
  const AwardList& operator[](AwardListId id) const { return lists[static_cast<std::size_t>(id)]; }
};

// Scores the coach and the 75 slots of one team into the lists.
void ScoreAwardCandidatesOfTeam(const TeamRecord& team, const RosterBlocks& roster, AwardLists& lists);

// Scores every team of the chosen slots (with a city) in slot order, from
// the season folder's files; files are only read.
void BuildLeagueAwards(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                       const OneBased<bool, kTeamSlotCount>& chosenTeams, AwardLists& lists);

// The 55 lines of the report.
std::vector<std::string> WriteAwardsReport(const AwardLists& lists);

// The slots whose divisions the flags (1..18, element 1 at [0]) include.
OneBased<bool, kTeamSlotCount> AwardChosenTeams(const std::array<std::uint8_t, 18>& divisionFlags);

}  // namespace fb
