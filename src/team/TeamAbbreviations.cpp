/*
 * Matches a team's trimmed city, then its season, against a table and writes the resulting
 * abbreviation and colours into the side's team and misc records.
 */
#include "team/TeamAbbreviations.h"

#include <algorithm>
#include <string>

#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::size_t kAbbreviationWidth = 3;

bool Covers(const TeamSeasonRow& row, int season) {
  // The default span, 1 to 0, holds no season, so a row's unused second span never matches.
  return std::any_of(row.seasons.begin(), row.seasons.end(),
                     [season](const SeasonSpan& s) { return season >= s.first && season <= s.last; });
}

const TeamCityGroup* FindCity(std::span<const TeamCityGroup> table, std::string_view city) {
  for (const TeamCityGroup& group : table) {
    for (std::string_view spelling : group.spellings) {
      // Unused places are empty; without the first test a team with a blank city would match one.
      if (!spelling.empty() && spelling == city) return &group;
    }
  }
  return nullptr;
}

void StoreAbbreviation(TeamRecord& team, std::string_view abbreviation) {
  // Fits the text to exactly three characters: "GB" becomes "GB " and "ABCD" becomes "ABC".
  std::string padded(abbreviation.substr(0, kAbbreviationWidth));
  padded.resize(kAbbreviationWidth, ' ');
  team.abbreviation = padded;
}

void StoreColors(TeamMiscRecord& misc, const TeamColorSet& colors) {
  // The Copy fields take the road pair, so they can differ from the home colours.
  misc.primaryColor = colors[0];
  misc.secondaryColor = colors[1];
  misc.primaryColorCopy = colors[2];
  misc.secondaryColorCopy = colors[3];
  misc.thirdColor = colors[4];
}

}  // namespace

// With no groups FindCity returns null, so a call on this table sets only the marker.
std::span<const TeamCityGroup> BuiltInTeamCityGroups() { return {}; }

void CorrectTeamAbbreviations(PlaySide& side, bool teamMoveInProgress, std::span<const TeamCityGroup> table) {
  TeamMiscRecord& misc = side.misc;
  if (misc.abbreviationsCorrectedMarker == TeamMiscRecord::kAbbreviationsCorrectedMarker) return;
  // The marker is set whether or not anything changes: the offer is made
  // once, and a team that is college or being moved now is not offered later.
  misc.abbreviationsCorrectedMarker = TeamMiscRecord::kAbbreviationsCorrectedMarker;
  TeamRecord& team = side.team;
  if (team.levelCode == "C" || teamMoveInProgress) return;

  const TeamCityGroup* group = FindCity(table, TrimBlanks(team.city));
  if (group == nullptr) return;
  // Stored before the row search, so it stands even when no row covers the season.
  if (!group->everySeasonAbbreviation.empty()) StoreAbbreviation(team, group->everySeasonAbbreviation);
  const auto row = std::find_if(group->rows.begin(), group->rows.end(),
                                [&team](const TeamSeasonRow& r) { return Covers(r, team.seasonYear); });
  if (row == group->rows.end()) return;
  if (!row->abbreviation.empty()) StoreAbbreviation(team, row->abbreviation);
  // Colours have no empty form: a row that omits them stores five zeros, black.
  StoreColors(misc, row->colors);
}

}  // namespace fb
