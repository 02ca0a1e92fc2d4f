#pragma once
// The pieces every team report line is built from: the team's name as the
// report headings write it and the small fixed-width cells of ratings.

#include <string>
#include <string_view>

#include "store/PlaySide.h"

namespace fb {

// The number the leading characters of a text read as (blanks skipped, an
// optional sign, digits); 0 when they read as none. A city such as "1972
// Mudcats" names its own season.
long long LeadingNumberOf(std::string_view text);

// The season year, a blank and the trimmed city, or a blank and the city
// when the city begins with a number; with `withNickname`, a blank and the
// nickname when it differs from the city.
std::string TeamReportName(const TeamRecord& team, bool withNickname = true);

// `TeamHeading` of the salary and analysis reports: the year as a printed
// number (with its sign position) or, for a city that begins with a number,
// a blank; then a blank and the trimmed city.
std::string TeamHeading(const TeamRecord& team);

// The window's header line: the year (unless the city begins with a
// number), the city, the nickname when it differs, and the won-lost record
// ("11-5", "10-5-1") once the team has played.
std::string TeamReportsHeader(const TeamRecord& team);

// Three characters: "10+" above 10, "10 " for 10, " n " below.
std::string RatingCell(int value);
// The window's header line: the year (unless the city begins with a
// number), the city, the nickname when it differs, and the won-lost record
// ("11-5", "10-5-1") once the team has played.
std::string TeamReportsHeader(const TeamRecord& team);

// Three characters: "10+" above 10, " 10" for 10, "  n" below.
std::string CatchCell(int value);
// The durability right-aligned in two and "+", "-" or a blank by the
// in-game durability letter.
std::string RosterDurabilityCell(const PlayerBlock& block);

// A player belongs to the team's reports when his team number is the team's.
inline bool OnReportTeam(const PlaySide& side, int slot, int teamNumber) {
  return side.players[slot].player.teamNumber == teamNumber;
}

// "Last,First" from the side's split names.
std::string LastCommaFirst(const PlaySide& side, int slot, std::string_view between = ",");

}  // namespace fb
