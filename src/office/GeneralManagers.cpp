/*
 * Prepares and stores the draft settings of a league's general managers and the limits on who may
 * be drafted. Manager kinds and eligibility limits are changed in the caller's records and are not
 * saved here. A priority is different: it is read from the team's record on disk, changed and
 * written back in one folder session. Typed limits pass through number conversion first and a
 * consistency check of each pair afterwards.
 */
#include "office/GeneralManagers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberFormat.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

// Halves go to the even neighbour, so "22.5" gives 22 and "23.5" gives 24. A typed 40000 is stored
// as 32767.
std::int16_t TypedLimit(const std::string& text) {
  const double rounded = std::nearbyint(LeadingNumber(text));
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  // A figure too large for the stored field would wrap to a limit nobody
  // typed; it stops at the largest the field holds.
  return static_cast<std::int16_t>(std::clamp(rounded, kLow, kHigh));
}

// A maximum of 0 is no limit, so any minimum stands against it.
void KeepRange(std::int16_t& minimum, std::int16_t& maximum) {
  // The maximum is settled first because the minimum is judged against it. A range of 25 to -3
  // becomes 25 to 0, a minimum without an upper limit; a range of 25 to 22 becomes 0 to 22.
  if (maximum < 0) maximum = 0;
  if (minimum < 0 || (maximum > 0 && minimum > maximum)) minimum = 0;
}

}  // namespace

std::vector<std::string> GeneralManagerTeamEntries(const std::vector<int>& teamOrder, const TeamCityTable& cities) {
  std::vector<std::string> entries;
  entries.reserve(teamOrder.size());
  for (int team : teamOrder) entries.push_back(" " + std::string(TrimBlanks(cities[team])));
  return entries;
}

void SetEveryGeneralManager(DraftState& state, const std::vector<int>& teamOrder, std::uint8_t kind) {
  for (int team : teamOrder) state.GeneralManager(team) = kind;
}

std::array<std::uint8_t, 11> ManagerPriorities(const TeamMiscRecord& misc) {
  // The marker tells filled priorities from bytes that were never set, so the array must not be
  // read without this test.
  if (misc.managerPrioritiesMarker == TeamMiscRecord::kManagerPrioritiesMarker) return misc.managerDraftPriorities;
  std::array<std::uint8_t, 11> neutral{};
  neutral.fill(TeamMiscRecord::kDefaultManagerPriority);
  return neutral;
}

std::optional<TeamMiscRecord> StoreManagerPriority(const std::filesystem::path& leagueFolder, int team, int index,
                                                   int value, Prompt& prompt) {
  try {
    FolderSession folder(leagueFolder);
    TeamMiscRecord misc = ReadTeamMiscRecord(folder, team);
    // This has to come before the marker is set. ManagerPriorities looks at the marker, and with
    // it already in place an unfilled record would keep its raw bytes instead of getting the
    // neutral values.
    misc.managerDraftPriorities = ManagerPriorities(misc);
    misc.managerPrioritiesMarker = TeamMiscRecord::kManagerPrioritiesMarker;
    // Values outside the range are held to its ends, so 14 is stored as 10 and -2 as 0.
    misc.managerDraftPriorities.at(static_cast<std::size_t>(index)) =
        static_cast<std::uint8_t>(std::clamp(value, 0, kMaxManagerPriority));
    WriteTeamMiscRecord(folder, team, misc);
    // The commit stands inside the try, so a failure at this last step is reported as well and no
    // record is returned.
    folder.Commit();
    return misc;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The priority could not be saved.\n") + e.what(), "General Managers");
    return std::nullopt;
  }
}

DraftEligibilityEntry ShowDraftEligibility(const LeagueRulesRecord& rules) {
  return {std::to_string(rules.DraftYearMinimum), std::to_string(rules.DraftYearMaximum),
          std::to_string(rules.DraftAgeMinimum), std::to_string(rules.DraftAgeMaximum)};
}

void ApplyDraftEligibility(LeagueRulesRecord& rules, const DraftEligibilityEntry& entry) {
  rules.DraftYearMinimum = TypedLimit(entry.minYear);
  rules.DraftYearMaximum = TypedLimit(entry.maxYear);
  rules.DraftAgeMinimum = TypedLimit(entry.minAge);
  rules.DraftAgeMaximum = TypedLimit(entry.maxAge);
  // Both ends of a pair must be converted before they are compared. Years and ages are checked
  // apart, so a bad year range leaves the ages alone.
  KeepRange(rules.DraftYearMinimum, rules.DraftYearMaximum);
  KeepRange(rules.DraftAgeMinimum, rules.DraftAgeMaximum);
}

}  // namespace fb
