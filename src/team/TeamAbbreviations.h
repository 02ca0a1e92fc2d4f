#pragma once
// Teams of one city in different eras, or two teams of one city, need
// abbreviations that tell them apart and their period colours. A table by
// city and season gives both; each team is offered to it once, so that what
// the user edits afterwards survives every later load.

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "store/PlaySide.h"

namespace fb {

// Home foreground, home background, road foreground, road background and
// the third colour, as Windows colour values (red in the low byte).
using TeamColorSet = std::array<std::int32_t, 5>;

// Seasons `first` to `last`, both included. The default holds no season.
struct SeasonSpan {
  int first = 1;
  int last = 0;
};
inline constexpr SeasonSpan kEverySeason{std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max()};

struct TeamSeasonRow {
  // A row may cover two separate runs of seasons.
  std::array<SeasonSpan, 2> seasons;
  // Empty: the stored (or the group's every-season) abbreviation is kept.
  std::string_view abbreviation;
  TeamColorSet colors{};
};

struct TeamCityGroup {
  // The ways season files spell the city; unused places stay empty.
  std::array<std::string_view, 4> spellings;
  // Given to the team whatever its season, before a row may replace it;
  // empty for a group that names one only through its rows.
  std::string_view everySeasonAbbreviation;
  // Searched in order: the first row that covers the season applies.
  std::span<const TeamSeasonRow> rows;
};

// The shipped table. It is empty: its rows would be facts about real teams,
// which the program does not carry.
std::span<const TeamCityGroup> BuiltInTeamCityGroups();

// Offers the team of `side` to the table unless its TeamTableMarker already
// says it was offered, then sets the marker. A college team (its own level
// "C") and a team loaded while it is being moved to another slot are left as
// they are. Otherwise the first group that holds the trimmed city (exact,
// letter case included) gives the abbreviation and the first row that covers
// the team's season gives the five colours. A team that no group or row
// covers keeps all its colours.
void CorrectTeamAbbreviations(PlaySide& side, bool teamMoveInProgress,
                              std::span<const TeamCityGroup> table = BuiltInTeamCityGroups());

}  // namespace fb
