/*
 * Derives two things from a loaded player: the parts of his comma-separated name and a one-letter
 * rushing style. SplitPlayerName spreads the split name over the side's arrays.
 * ClassifyRushingStyle starts from a default, then uses an adjusted weight for running backs or a
 * run-share test for quarterbacks, both fed by the real-season line. RepairRushingStyle works
 * apart from this and looks only at the stored letter.
 */
#include "team/PlayerNames.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {
namespace {

// Running backs whose style is known from the record and not from their
// figures, by full name as stored. Shipped empty: the names are real people's
// and come with licensed season data, not with the program.
constexpr std::array<std::pair<std::string_view, std::string_view>, 0> kKnownRunningBackStyles{};

// Weight thresholds of the classification move a quarter pound a season away
// from this one.
constexpr int kThresholdBaseSeason = 1975;

bool PlayerNamesAllowedSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string_view RunningBackStyle(const PlayerBlock& block) {
  const PlayerStatLine& line = block.realSeason;
  const PlayerProfile& profile = block.profile;
  const int year = line.seasonYearByte + kSeasonYearByteBase;
  const double height = profile.heightFeet * 12 + profile.heightInches;
  double weight = profile.weight;
  // In 1955 the two limits are 215 and 195 pounds, in 1995 they are 225 and 185, so the balanced
  // band between them widens with the years.
  const double heavy = 220 + (year - kThresholdBaseSeason) / 4.0;
  const double light = 190 - (year - kThresholdBaseSeason) / 4.0;
  // Returners are quicker than their weight says.
  double puntShare = std::min(line.puntReturns / 5.0, 5.0);
  // Three returns would give 0.6 and are raised to 1; 25 or more reach the cap of 5.
  if (line.puntReturns > 2 && puntShare < 1) puntShare = 1;
  // The 0.01 keeps a season of 0 games from dividing by zero.
  if (line.rushingAttempts / (line.games + 0.01) > 10) puntShare /= 2;
  weight -= puntShare;
  double kickShare = std::min(line.kickReturns / 5.0, 5.0);
  if (line.kickReturns > 2 && kickShare < 1) kickShare = 1;
  weight -= kickShare;
  // A back who blocks well plays heavier.
  const int runBlock = block.ratings.runBlockRating;
  if (runBlock > 2) weight += 2 * runBlock - 4;
  // Integer division takes off one pound for each full seven catches, so 20 catches cost 2.
  weight -= line.receptions / 7;
  if (weight > 220 && line.receptions > 19 && line.kickReturns / 2.0 + line.puntReturns / 2.0 >= 5) weight -= 5;
  std::string_view style = kBalancedRunner;
  if (weight >= heavy + (height - 72)) style = kInsideRunner;
  if (weight <= light - (height - 69)) style = kOutsideRunner;
  // Tests the recorded weight, not the adjusted one, so blocking credit alone cannot make an
  // inside runner of a back under 230 pounds who stands 65 inches or more.
  if (style == kInsideRunner && height >= 65 && profile.weight < 230) style = kBalancedRunner;
  if (const auto known = BuiltInRushingStyle(block.player.fullName)) style = *known;
  return style;
}

// The smaller his share of runs, the more yards per run a pocket passer may gain. 40 runs for 110
// yards beside 500 passes give 0.08 and 2.74, which misses the first pair of limits but meets the
// second.
std::string_view QuarterbackStyle(const PlayerStatLine& line) {
  const double runShare = line.rushingAttempts / (line.passAttempts + 0.01);
  const double perRun = line.rushingYards / (line.rushingAttempts + 0.1);
  const bool pocket =
      (runShare < 0.15 && perRun < 2.5) || (runShare < 0.1 && perRun < 3) || (runShare < 0.05 && perRun < 3.5);
  return pocket ? kPocketPasser : kBalancedRunner;
}

}  // namespace

SplitName SplitFullName(std::string_view fullName) {
  const std::string_view whole = TrimBlanks(fullName);
  const std::size_t comma = whole.find(',');
  SplitName name;
  // Without a comma the position is npos, and substr then takes the whole text as the last name.
  name.last = TrimBlanks(whole.substr(0, comma));
  if (comma == std::string_view::npos) return name;
  const std::string_view after = whole.substr(comma + 1);
  if (after.find(',') == std::string_view::npos) {
    name.first = TrimBlanks(after);
    return name;
  }
  // The commas go before the blanks are trimmed: a blank beside one may end
  // up at the edge.
  std::string first;
  // From "Doe, A., Jr." this leaves " A. Jr.", which is trimmed to "A. Jr.".
  for (const char c : after)
    if (c != ',') first += c;
  name.first = TrimBlanks(first);
  return name;
}

void SplitPlayerName(PlaySide& side, int slot) {
  if (!PlayerNamesAllowedSlot(slot)) return;
  SplitName name = SplitFullName(side.players[slot].player.fullName);
  // Has to copy before the next line moves the string away.
  side.shortNames[slot] = name.last;
  side.lastNames[slot] = std::move(name.last);
  side.firstNames[slot] = std::move(name.first);
}

void ClassifyRushingStyle(PlayerBlock& block) {
  // Set ahead of the early return, so a player without height or weight counts as classified too.
  block.profile.rushingStyleClassified = kRushingStyleClassifiedMark;
  if (block.profile.heightFeet == 0 || block.profile.weight == 0) return;
  // Stays for positions other than RB and QB, and for a running back whose height or weight is too
  // small to be believed.
  std::string_view style = kOutsideRunner;
  const std::string_view position = TrimBlanks(block.player.offensePosition);
  if (position.starts_with("RB") && block.profile.heightFeet > 4 && block.profile.weight > 100) {
    style = RunningBackStyle(block);
  }
  if (position.starts_with("QB")) style = QuarterbackStyle(block.realSeason);
  block.player.rushingStyle = std::string(style);
}

void ClassifyRushingStyle(PlaySide& side, int slot) {
  if (!PlayerNamesAllowedSlot(slot)) return;
  ClassifyRushingStyle(side.players[slot]);
}

// Compares without trimming, so a letter with a blank beside it is not kept.
bool IsKeptRushingStyle(std::string_view style) {
  return style == kInsideRunner || style == kOutsideRunner || style == kBalancedRunner || style == kPocketPasser;
}

void RepairRushingStyle(PlayerRecord& player) {
  if (!IsKeptRushingStyle(player.rushingStyle)) player.rushingStyle = std::string(kOutsideRunner);
}

std::optional<std::string_view> BuiltInRushingStyle(std::string_view fullName) {
  const std::string_view name = TrimBlanks(fullName);
  for (const auto& [known, style] : kKnownRunningBackStyles) {
    if (known == name) return style;
  }
  return std::nullopt;
}

}  // namespace fb
