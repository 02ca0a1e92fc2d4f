/*
 * Builds the names and small cells that team report lines are put together from. The three name
 * functions all ask `LeadingNumberOf` whether the city carries its own season, and add the team's
 * season year only when it does not. The cell functions keep to fixed widths so that columns line
 * up.
 */
#include "reports/teamreports/TeamReportText.h"

#include <cctype>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

constexpr int kTeamReportRatingCap = 10;

}  // namespace

// Reading stops at the first character that is not a digit: "1972 Mudcats" gives 1972. A lone
// sign, or a number that is itself 0, gives 0 and so counts as no number.
long long LeadingNumberOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  // Nine digits hold any year or number a city could begin with and never
  // overflow.
  for (int digits = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 9;
       ++i, ++digits)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

std::string TeamReportName(const TeamRecord& team, bool withNickname) {
  const std::string city(TrimBlanks(team.city));
  std::string name = LeadingNumberOf(team.city) != 0 ? " " + city : std::to_string(team.seasonYear) + " " + city;
  const std::string_view nickname = TrimRightBlanks(team.nickname);
  if (withNickname && nickname != TrimRightBlanks(team.city)) name.append(" ").append(nickname);
  return name;
}

std::string TeamHeading(const TeamRecord& team) {
  const std::string city(TrimBlanks(team.city));
  if (LeadingNumberOf(team.city) != 0) return " " + city;
  return LeadingBlankNumber(team.seasonYear) + " " + city;
}

std::string TeamReportsHeader(const TeamRecord& team) {
  std::string header(TrimRightBlanks(team.city));
  const std::string_view nickname = TrimBlanks(team.nickname);
  if (nickname != TrimBlanks(team.city)) header.append(" ").append(nickname);
  if (LeadingNumberOf(team.city) == 0) header = std::to_string(team.seasonYear) + " " + header;
  // A team yet to play gets no record at all, not "0-0"; ties appear only when there are some.
  if (team.won + team.lost + team.tied > 0) {
    header += " " + std::to_string(team.won) + "-" + std::to_string(team.lost);
    if (team.tied != 0) header += "-" + std::to_string(team.tied);
  }
  return header;
}

// The width of three holds for 0 to 9 in the last branch: 7 becomes " 7 ".
std::string RatingCell(int value) {
  if (value > kTeamReportRatingCap) return "10+";
  if (value == kTeamReportRatingCap) return "10 ";
  return " " + std::to_string(value) + " ";
}

// Right-aligned, unlike `RatingCell`: 7 becomes "  7".
std::string CatchCell(int value) {
  if (value > kTeamReportRatingCap) return "10+";
  if (value == kTeamReportRatingCap) return " 10";
  return "  " + std::to_string(value);
}

std::string RosterDurabilityCell(const PlayerBlock& block) {
  FixedColumnText text;
  text.R(2, block.depth.durabilityRating);
  const std::uint8_t letter = block.depth.durabilityQualifier;
  // Letters other than these two give a blank, so the sign column is there for every player.
  text.Text(letter == 'e' ? "+" : letter == 'c' ? "-" : " ");
  return text.Buffer();
}

std::string LastCommaFirst(const PlaySide& side, int slot, std::string_view between) {
  return side.lastNames[slot] + std::string(between) + side.firstNames[slot];
}

}  // namespace fb
