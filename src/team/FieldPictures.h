#pragma once
// Two per-team settings derived from built-in knowledge of real teams and
// places the first time a team is loaded, and the user's to change
// afterwards: the pictures of the home field (fair, rain, snow; vertical and
// horizontal) or, in a second mode, the generic logo; and the time zone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/ParksFile.h"
#include "store/TeamRecords.h"

namespace fb {

struct PlaySide;

// One row of the built-in team picture table: base names of the fair, rain
// and snow pictures (a base name plus ".jpg" is the picture file) and of the
// generic logo (empty: the fair base name serves).
struct TeamPictureEntry {
  std::string_view fair;
  std::string_view rain;
  std::string_view snow;
  std::string_view logo;
};

// The entry of a trimmed team abbreviation in season `year`; none for an
// abbreviation the table does not know.
std::optional<TeamPictureEntry> FindTeamPictures(std::string_view abbreviation, int year);

// Chooses the field pictures of the side's team from its park and season,
// or, when `genericLogoPending` is set, only its generic logo (and clears the
// flag). A park number outside 1..3000 becomes 1 first. Names made from the
// team's city are reduced to bare file names; a city that leaves no usable
// name keeps the defaults (or the logo) as they were.
void AssignFieldPictures(PlaySide& side, const ParkTable& parks, bool& genericLogoPending);

// `TimeZoneCode` of a city or school name: 0 Eastern, 1 Central, 2 Mountain,
// 3 Pacific.
std::uint8_t CityTimeZone(std::string_view cityName);

// Stores the time zone of the team slot's city in its team-misc record.
void GetCityTimeZone(TeamMiscRecord& misc, std::string_view slotCity);

}  // namespace fb
