/*
 * Turns one player of a loaded side into the text and photo choice of a printed card, small or
 * large, and works out where cards stand on a sheet. SmallCardContent and LargeCardContent share
 * the helpers for name, positions and team line, then call the ratings and statistics builders of
 * their own size, which append lines in print order. The statistics builders count lines from the
 * defense group on and can drop a late group. The layout functions are plain arithmetic: a
 * CardSheet is made from the page size first, then handed to the origin function of the same card
 * size.
 */
#include "office/PlayerCards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "office/PlayerPhotos.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// A small card prints a photo file of more than 10 bytes, a large one more
// than 50: the large card's stock picture is the better stand-in for a
// stub file.
constexpr std::uintmax_t kSmallPhotoMinimumBytes = 10;
constexpr std::uintmax_t kLargePhotoMinimumBytes = 50;
// The last four groups fit while the card's line budget is below this.
constexpr int kLineBudget = 10;

// Averages, percentages and the passer rating all pass through here, so a whole number still shows
// its decimal: 5 prints as 5.0.
std::string Decimal(double value) { return fmt::format("{:.1f}", value); }

// A zero whole gives 0.0 instead of a division by zero. The cast keeps the fraction: 7 over 2 is
// 3.5, not 3.
double Ratio(int part, int whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / whole; }

// The small card's column: the value right-aligned in `width`.
std::string Column(const std::string& value, std::size_t width) {
  // A value wider than its column is returned uncut and pushes the columns after it to the right.
  // The size test also keeps the unsigned subtraction from wrapping.
  return value.size() >= width ? value : std::string(width - value.size(), ' ') + value;
}
std::string Column(int value, std::size_t width) { return Column(std::to_string(value), width); }

// The large card's figure: `blanks` blanks, then the value, of which the last
// `width` characters stand.
std::string Figure(const std::string& value, std::size_t blanks, std::size_t width) {
  // With 5 blanks and width 3, the value 7 becomes two blanks and a 7. A value longer than the
  // width loses its leading characters, and a text shorter than the width is returned as it is, so
  // the blanks limit how far a short value is padded.
  std::string text(blanks, ' ');
  text += value;
  return text.size() > width ? text.substr(text.size() - width) : text;
}
std::string Figure(int value, std::size_t blanks, std::size_t width) {
  return Figure(std::to_string(value), blanks, width);
}

std::string PlayerCardsTrimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

// Order is offense, defense, special teams. The separator goes in only when something already
// stands before it, so QB, blank and K give "QB K" without a doubled blank.
std::string PositionText(const PlayerRecord& player) {
  std::string text;
  for (const std::string* code : {&player.offensePosition, &player.defensePosition, &player.specialTeamsPosition}) {
    const std::string_view trimmed = TrimBlanks(*code);
    if (trimmed.empty()) continue;
    if (!text.empty()) text += ' ';
    text += trimmed;
  }
  return text;
}

std::string TeamLine(const PlaySide& side) {
  std::string line = std::to_string(side.team.seasonYear);
  line += ' ';
  line += TrimBlanks(side.team.city);
  return line;
}

std::string PlainName(const PlaySide& side, int slot) {
  return PlayerCardsTrimmed(side.firstNames[slot]) + " " + PlayerCardsTrimmed(side.lastNames[slot]);
}

// Only the end of the text is put in upper case, so `tail` must itself be upper case to match. The
// length test comes first because the start position for substr would otherwise wrap to a huge
// number.
bool EndsWithUpper(const std::string& text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  std::string end = text.substr(text.size() - tail.size());
  std::transform(end.begin(), end.end(), end.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return end == tail;
}

// Quarterbacks and wide receivers get no blocking lines. The codes are compared whole, so combined
// ones such as QB-RB or TE-WR still get them.
std::vector<CardLine> SmallRatings(const PlayerRecord& p) {
  std::vector<CardLine> lines;
  if (p.age != 0) lines.push_back({"Age ", std::to_string(p.age)});
  const std::string_view offense = TrimBlanks(p.offensePosition);
  if (!offense.empty() && offense != "WR" && offense != "QB") {
    lines.push_back({"Block", "", true});
    // Blocking holds run at index 1 and pass at index 0, the reverse of the defense ratings below,
    // where run is 0 and pass is 1.
    lines.push_back({"Run  ", std::to_string(p.baseBlockingRatings[1])});
    lines.push_back({"Pass ", std::to_string(p.baseBlockingRatings[0])});
  }
  if (!TrimBlanks(p.defensePosition).empty()) {
    lines.push_back({"Defense", "", true});
    lines.push_back({"Run  ", std::to_string(p.baseDefenseRatings[0])});
    lines.push_back({"Pass ", std::to_string(p.baseDefenseRatings[1])});
    lines.push_back({"Rush ", std::to_string(p.baseDefenseRatings[2])});
  }
  // These two empty lines close the list even when no rating was added, so it is never empty.
  lines.push_back({});
  lines.push_back({});
  return lines;
}

// "No Yds Ave Td" lines of the small card.
std::string SmallCountLine(int count, int yards, int last) {
  // Widths are 3, 5, 5 and 3: 12 carries for 60 yards and 1 touchdown give " 12   60  5.0  1".
  // `last` is whatever the heading's last column names, touchdowns or, for punts, the longest one.
  return Column(count, 3) + Column(yards, 5) + Column(Decimal(Ratio(yards, count)), 5) + Column(last, 3);
}

std::vector<CardLine> SmallStatistics(const PlayerRecord& p, const PlayerStatLine& s) {
  std::vector<CardLine> lines;
  // Each group is two lines, a bold heading and then a bold label with plain figures. Every label
  // passed in is five characters long, so the figures start at the same place in each group.
  const auto group = [&lines](std::string_view header, std::string_view label, std::string values) {
    lines.push_back({std::string(header), ""});
    lines.push_back({std::string(label), std::move(values)});
  };
  constexpr std::string_view kCountHeader = "      No  Yds  Ave Td";
  if (s.passAttempts > 0)
    group("     Att Cmp  Yds In Td", "Pass ",
          Column(s.passAttempts, 3) + Column(s.completions, 4) + Column(s.passingYards, 5) +
              Column(s.interceptionsThrown, 3) + Column(s.passingTouchdowns, 3));
  if (s.rushingAttempts > 0)
    group("     Att  Yds  Avg Td", " Run ", SmallCountLine(s.rushingAttempts, s.rushingYards, s.rushingTouchdowns));
  if (s.receptions != 0)
    group(kCountHeader, " Rec ", SmallCountLine(s.receptions, s.receivingYards, s.receivingTouchdowns));
  // Passing, rushing and receiving do not count against the budget. Defense, interceptions, kick
  // returns, punt returns and punts take 2 each, so only a player with all five reaches 10 and
  // loses the kicking group.
  int budget = 0;
  // A player with a defensive position gets this group even when its figures are all zero, and
  // interceptions are looked at only for him.
  if (!TrimBlanks(p.defensePosition).empty()) {
    group("     Tkl Sk St Df Hu", " Def ",
          Column(s.tackles, 3) + Column(s.sacks, 3) + Column(s.stuffs, 3) + Column(s.passesDeflected, 3) +
              Column(s.hurries, 3));
    budget += 2;
    if (s.interceptions != 0) {
      group(kCountHeader, " Int ",
            SmallCountLine(s.interceptions, s.interceptionReturnYards, s.interceptionReturnTouchdowns));
      budget += 2;
    }
  }
  if (s.kickReturns != 0 && budget < kLineBudget) {
    group(kCountHeader, "KRet ", SmallCountLine(s.kickReturns, s.kickReturnYards, s.kickReturnTouchdowns));
    budget += 2;
  }
  if (s.puntReturns != 0 && budget < kLineBudget) {
    group(kCountHeader, "PRet ", SmallCountLine(s.puntReturns, s.puntReturnYards, s.puntReturnTouchdowns));
    budget += 2;
  }
  if (s.punts != 0 && budget < kLineBudget) {
    group("      No  Yds  Ave Lg", "Punt ", SmallCountLine(s.punts, s.puntingYards, s.longestPunt));
    budget += 2;
  }
  // Points are three for each field goal made plus the extra points: 20 and 30 give 90. The group
  // depends on field goals attempted, so extra points alone do not bring it up.
  if (s.fieldGoalsAttempted != 0 && budget < kLineBudget)
    group("      FG XP PTS", "Kick ",
          Column(s.fieldGoalsMade, 3) + Column(s.extraPointsMade, 3) +
              Column(3 * s.fieldGoalsMade + s.extraPointsMade, 4));
  return lines;
}

// Takes the whole block, not just the player record, because durability, short yardage and
// breakaway stand in its depth record.
std::vector<CardLine> LargeRatings(const PlayerBlock& b) {
  const PlayerRecord& p = b.player;
  std::vector<CardLine> lines;
  if (p.age != 0) lines.push_back({"Age ", std::to_string(p.age)});
  const std::string_view offense = TrimBlanks(p.offensePosition);
  if (!offense.empty() && offense != "QB" && offense != "WR") {
    lines.push_back({"Run Block  ", std::to_string(p.baseBlockingRatings[1])});
    lines.push_back({"Pass Block ", std::to_string(p.baseBlockingRatings[0])});
    lines.push_back({});
  }
  if (!TrimBlanks(p.defensePosition).empty()) {
    const auto& d = p.baseDefenseRatings;
    lines.push_back({"Run Defense  ", std::to_string(d[0])});
    lines.push_back({"Pass Defense ", std::to_string(d[1])});
    lines.push_back({"Pass Rush    ", std::to_string(d[2])});
    // The overall figure is the plain sum of the three ratings above it: 3, 4 and 2 print as 9.
    lines.push_back({"Defense      ", std::to_string(d[0] + d[1] + d[2])});
    lines.push_back({});
  }
  lines.push_back({"Durability   ", std::to_string(b.depth.durabilityRating)});
  lines.push_back({});
  // Only these two exact codes get the running ratings; a QB-RB does not.
  if (offense == "RB" || offense == "RB-WR") {
    lines.push_back({"Short Yardage ", std::to_string(b.depth.shortYardageRating)});
    lines.push_back({"Breakaway     ", std::to_string(b.depth.breakawayRating)});
  }
  return lines;
}

// Keeps the group order and the budget rule of the small card, with longest plays, drops,
// percentages and the passer rating added.
std::vector<CardLine> LargeStatistics(const PlayerRecord& p, const PlayerStatLine& s) {
  std::vector<CardLine> lines;
  const auto section = [&lines](std::string_view heading, std::string_view label, std::string figures,
                                bool blankAfter) {
    lines.push_back({std::string(heading), ""});
    lines.push_back({std::string(label), std::move(figures)});
    // Only passing, rushing and receiving ask for this empty line. They stand outside the budget,
    // so it never has to be counted there.
    if (blankAfter) lines.push_back({});
  };
  // The part is multiplied by 100 before dividing: 7 of 12 becomes 700 / 12 and prints 58.3. With
  // nothing attempted it prints 0.0.
  const auto percent = [](int part, int whole) { return Decimal(Ratio(part * 100, whole)); };
  if (s.passAttempts > 0)
    section("     Att Cmp  Cmp%  Yds Int  Int% Td   Td%  Rate", "Pass ",
            Figure(s.passAttempts, 5, 3) + Figure(s.completions, 5, 4) +
                Figure(percent(s.completions, s.passAttempts), 5, 6) + Figure(s.passingYards, 5, 5) +
                Figure(s.interceptionsThrown, 5, 4) + Figure(percent(s.interceptionsThrown, s.passAttempts), 5, 6) +
                Figure(s.passingTouchdowns, 5, 3) + Figure(percent(s.passingTouchdowns, s.passAttempts), 5, 6) +
                Figure(Decimal(ComputePasserRating(s)), 5, 6),
            true);
  if (s.rushingAttempts > 0)
    section("         Att  Yds  Ave Lg Td", " Rushing ",
            Figure(s.rushingAttempts, 5, 3) + Figure(s.rushingYards, 5, 5) +
                Figure(Decimal(Ratio(s.rushingYards, s.rushingAttempts)), 5, 5) + Figure(s.longestRun, 4, 3) +
                Figure(s.rushingTouchdowns, 4, 3),
            true);
  if (s.receptions != 0)
    section("            No Drop  Yds  Ave Lg Td", " Receiving ",
            Figure(s.receptions, 3, 3) + Figure(s.drops, 3, 5) + Figure(s.receivingYards, 3, 5) +
                Figure(Decimal(Ratio(s.receivingYards, s.receptions)), 4, 5) + Figure(s.longestReception, 3, 3) +
                Figure(s.receivingTouchdowns, 3, 3),
            true);
  // Two is added for each printed group, so the test before kicking fails only when all five
  // groups from defense to punting were printed.
  int budget = 0;
  if (!TrimBlanks(p.defensePosition).empty()) {
    section("         Tkl Sk St Df Hu", " Defense ",
            Figure(s.tackles, 3, 3) + Figure(s.sacks, 3, 3) + Figure(s.stuffs, 3, 3) + Figure(s.passesDeflected, 3, 3) +
                Figure(s.hurries, 3, 3),
            false);
    budget += 2;
    if (s.interceptions != 0) {
      section("                No  Yds  Ave  Lg Td", " Interceptions ",
              Figure(s.interceptions, 3, 3) + Figure(s.interceptionReturnYards, 3, 6) +
                  Figure(Decimal(Ratio(s.interceptionReturnYards, s.interceptions)), 4, 5) +
                  Figure(s.longestInterceptionReturn, 4, 4) + Figure(s.interceptionReturnTouchdowns, 3, 3),
              false);
      budget += 2;
    }
  }
  constexpr std::string_view kReturnHeading = "              No  Yds  Ave  Lg TD";
  if (budget < kLineBudget && s.kickReturns != 0) {
    section(kReturnHeading, "Kick Returns ",
            Figure(s.kickReturns, 3, 3) + Figure(s.kickReturnYards, 3, 5) +
                Figure(Decimal(Ratio(s.kickReturnYards, s.kickReturns)), 4, 5) + Figure(s.longestKickReturn, 3, 4) +
                Figure(s.kickReturnTouchdowns, 3, 3),
            false);
    budget += 2;
  }
  if (budget < kLineBudget && s.puntReturns != 0) {
    section(kReturnHeading, "Punt Returns ",
            Figure(s.puntReturns, 3, 3) + Figure(s.puntReturnYards, 3, 5) +
                Figure(Decimal(Ratio(s.puntReturnYards, s.puntReturns)), 4, 5) + Figure(s.longestPuntReturn, 3, 4) +
                Figure(s.puntReturnTouchdowns, 4, 3),
            false);
    budget += 2;
  }
  if (budget < kLineBudget && s.punts != 0) {
    section("         No  Yds  Ave Lg", "Punting ",
            Figure(s.punts, 3, 3) + Figure(s.puntingYards, 3, 5) +
                Figure(Decimal(Ratio(s.puntingYards, s.punts)), 4, 5) + Figure(s.longestPunt, 3, 3),
            false);
    budget += 2;
  }
  // Extra points may be zero attempted here, since only field goals are tested; Ratio then makes
  // their percentage 0.0.
  if (budget < kLineBudget && s.fieldGoalsAttempted != 0)
    section("         FGA FGM   FG% XPA XPM   XP% PTS", "Kicking ",
            Figure(s.fieldGoalsAttempted, 3, 4) + Figure(s.fieldGoalsMade, 3, 4) +
                Figure(percent(s.fieldGoalsMade, s.fieldGoalsAttempted), 4, 6) + Figure(s.extraPointsAttempted, 3, 4) +
                Figure(s.extraPointsMade, 3, 4) + Figure(percent(s.extraPointsMade, s.extraPointsAttempted), 4, 6) +
                Figure(3 * s.fieldGoalsMade + s.extraPointsMade, 3, 4),
            false);
  return lines;
}

}  // namespace

CardContent SmallCardContent(const PlaySide& side, int slot, StatsKindCode set, const fs::path& photoFolder) {
  const PlayerBlock& b = side.players[slot];
  CardContent card;
  card.name = PlainName(side, slot);
  card.positions = PositionText(b.player);
  card.teamLine = TeamLine(side);
  card.ratings = SmallRatings(b.player);
  card.statistics = SmallStatistics(b.player, PlayerStats(side, set, slot));
  // Trimmed before the ending is tested, since blanks after the name would keep the tail from
  // matching.
  const std::string photoName = PlayerCardsTrimmed(b.ratings.photoFileName);
  // A name ending in "_.JPEG", in any letter case, leaves the photo unset, so the stock picture
  // stands. The large card makes no such test.
  if (!EndsWithUpper(photoName, "_.JPEG")) card.photo = PrintablePhoto(photoFolder, photoName, kSmallPhotoMinimumBytes);
  return card;
}

CardContent LargeCardContent(const PlaySide& side, int slot, StatsKindCode set, const fs::path& photoFolder) {
  const PlayerBlock& b = side.players[slot];
  CardContent card;
  card.name = PlainName(side, slot);
  // A uniform number of 0 counts as none and leaves the name alone.
  if (b.player.uniformNumber != 0) card.name += "  " + std::to_string(b.player.uniformNumber);
  card.positions = PositionText(b.player);
  card.teamLine = TeamLine(side);
  card.ratings = LargeRatings(b);
  card.statistics = LargeStatistics(b.player, PlayerStats(side, set, slot));
  card.photo = PrintablePhoto(photoFolder, b.ratings.photoFileName, kLargePhotoMinimumBytes);
  return card;
}

// Proportions of an 11 by 8.5 inch landscape page, giving cards 2 inches wide and 3.5 high. On
// 15840 by 12240 twips a card is 2880 by 5040, the left margin 720 and the top margin 1080 - 50 =
// 1030.
CardSheet SmallCardSheet(double pageWidth, double pageHeight) {
  return {pageWidth * 2 / 11, pageHeight * 3.5 / 8.5, pageWidth * 0.5 / 11, pageHeight * 0.75 / 8.5 - 50};
}

// Each card is a quarter of the page, with no margins.
CardSheet LargeCardSheet(double pageWidth, double pageHeight) { return {pageWidth / 2, pageHeight / 2, 0, 0}; }

// Five cards fill the upper row, the next five the lower, and the remainder by 2 starts over for
// card 11, so `n` may run on across sheets. On the page worked out above, card 7 stands at x =
// 2880 + 720 + 1 = 3601 and y = 5040 + 1030 + 1 = 6071.
CardOrigin SmallCardOrigin(int n, const CardSheet& sheet) {
  const int column = (n - 1) % 5;
  const bool secondRow = ((n - 1) / 5) % 2 == 1;
  return {column * sheet.width + sheet.leftMargin + 1, (secondRow ? sheet.height : 0) + sheet.topMargin + 1};
}

// Odd cards stand left and even ones right; remainders 1 and 2 are the upper row, 3 and 0 the
// lower. Card 4 has remainder 0 and goes bottom right, and card 5 is top left again.
CardOrigin LargeCardOrigin(int n, const CardSheet& sheet) {
  const int place = n % 4;
  return {n % 2 == 1 ? 1 : 1 + sheet.width, place == 1 || place == 2 ? 1 : 1 + sheet.height};
}

// Both sides take the same factor at every step, so the proportions hold. The steps must stay in
// this order, because each one tests the size the step before it left.
PictureSize ScaleSmallCardPhoto(PictureSize natural) {
  PictureSize size = natural;
  const auto scale = [&size](double factor) {
    size.width *= factor;
    size.height *= factor;
  };
  // Low photos are enlarged to a height of 1790: 500 by 895 becomes 1000 by 1790. A height of zero
  // is passed over, as it would divide by zero.
  if (size.height > 0 && size.height < 1790) scale(1790 / size.height);
  if (size.height > 1890) scale(1890 / (1 + size.height));
  // The width limit comes last and wins over the height: 3000 by 2000 first shrinks to about 2834
  // by 1889, then to about 1489 by 993.
  if (size.width > 1490) scale(1490 / (1 + size.width));
  return size;
}

// Only the height is limited and low photos are not raised to a minimum, but every photo is then
// enlarged by half. A natural 2000 by 3779 is halved to 1000 by 1889.5 and returned as 1500 by
// 2834.25.
PictureSize ScaleLargeCardPhoto(PictureSize natural) {
  PictureSize size = natural;
  if (size.height > 1890) {
    const double factor = 1890 / (1 + size.height);
    size.width *= factor;
    size.height *= factor;
  }
  return {size.width * 1.5, size.height * 1.5};
}

std::string PrintCardsQuestion(int count, CardSize size) {
  return "Print " + std::to_string(count) + (size == CardSize::Small ? " small" : " large") + " cards?";
}

}  // namespace fb
