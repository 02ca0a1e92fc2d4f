#pragma once
// What the draft reads about its participants and its pool: who makes each
// team's picks (a person or the computer), the four draft priorities that
// steer a computer general manager, and the age and season-year range of the
// agents that may be drafted.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/DraftLog.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

inline constexpr std::uint8_t kHumanGeneralManager = 0;
inline constexpr std::uint8_t kComputerGeneralManager = 1;

// The priorities shown: "Offense", "Defense", "Special Teams", "Youth".
inline constexpr int kShownManagerPriorities = 4;
// A priority runs 0..10; 5 leaves the computer's choice as it is.
inline constexpr int kMaxManagerPriority = 10;

// The team list's entries: each city of `teamOrder`, trimmed, after one space.
std::vector<std::string> GeneralManagerTeamEntries(const std::vector<int>& teamOrder, const TeamCityTable& cities);

// Every listed team gets `kind`.
void SetEveryGeneralManager(DraftState& state, const std::vector<int>& teamOrder, std::uint8_t kind);

// A team's priorities; a record whose priorities were never filled holds the
// neutral 5 in all eleven.
std::array<std::uint8_t, 11> ManagerPriorities(const TeamMiscRecord& misc);

// Sets priority `index` (0..3) of `team` to `value` in its TEAMMISC record
// of `leagueFolder`, written at once as one operation. Gives the record as
// written, or nothing (reported, the file as it was) on a failure.
std::optional<TeamMiscRecord> StoreManagerPriority(const std::filesystem::path& leagueFolder, int team, int index,
                                                   int value, Prompt& prompt);

// The eligibility boxes as typed.
struct DraftEligibilityEntry {
  std::string minYear;
  std::string maxYear;
  std::string minAge;
  std::string maxAge;
};

DraftEligibilityEntry ShowDraftEligibility(const LeagueRulesRecord& rules);

// Each limit becomes the leading number of its box, rounded halves to even
// (0 for none, which means no limit). A negative limit is cleared, and so is
// a minimum above its maximum.
void ApplyDraftEligibility(LeagueRulesRecord& rules, const DraftEligibilityEntry& entry);

}  // namespace fb
