/*
 * Brings a player's stored usage settings into range, lists where he is used, and writes edits
 * back into the side. The listings are drawn from three places in the side: formation assignments,
 * lineups and the depth numbers in the player's own block. Edits change the side in memory only,
 * so the caller has to save the team. A running game changes the rules, because a player can then
 * stand in a lineup without an assignment, and making him inactive has to clear both.
 */
#include "office/PlayerUsage.h"

#include <charconv>
#include <cmath>

#include "platform/TextTrim.h"
#include "roster/DepthChart.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// The blowout defence has no place in the list.
constexpr int kListedDefenseFormations = kDefenseFormationCount - 1;
// BuildUsageListings splits the charts here: numbers up to this one go to the offense list and the
// rest to defense, so the order of the enum matters.
constexpr int kLastOffenseDepthChart = static_cast<int>(DepthChart::Tackle);

template <class Lineups>
bool StandsIn(const Lineups& lineups, int formation, int slot) {
  for (int s = 1; s <= kFormationSlotCount; ++s)
    if (lineups[formation][s] == slot) return true;
  return false;
}

// The assignment is tested first, so a formation appears at most once: plain when he holds a slot
// in it, starred when he only stands in its lineup during a game. Lines follow formation order.
template <class Lineups, class Assignments, class Names>
std::vector<std::string> LineupLines(const Lineups& lineups, const Assignments& assigned, const Names& names,
                                     int formations, int slot, bool gameInProgress) {
  std::vector<std::string> lines;
  for (int f = 1; f <= formations; ++f) {
    const std::string name(names[static_cast<std::size_t>(f)]);
    if (assigned[f][slot] != 0) {
      lines.push_back(name);
    } else if (gameInProgress && StandsIn(lineups, f, slot)) {
      lines.push_back("*" + name);
    }
  }
  return lines;
}

template <class Lineups>
void LeaveLineups(Lineups& lineups, int formations, int slot) {
  for (int f = 1; f <= formations; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (lineups[f][s] == slot) lineups[f][s] = 0;
}

// Halves round up: 250 carries in 16 games are 15.625, plus 0.5 makes 16.125, and the floor is 16.
// `games` must be at least 1.
std::int16_t PerGame(int total, int games) {
  return static_cast<std::int16_t>(std::floor(static_cast<double>(total) / games + 0.5));
}

}  // namespace

bool UsageActiveBoxEnabled(bool gameInProgress, int quarter, int clockSeconds, int quarterMinutes) {
  if (!gameInProgress) return true;
  return quarter == 1 && clockSeconds >= quarterMinutes * 60;
}

bool HasBackUsage(std::string_view offensePosition) {
  return offensePosition == "RB" || offensePosition == "TE" || offensePosition == "RB-WR" ||
         offensePosition == "TE-WR" || offensePosition == "HB" || offensePosition == "QB-RB";
}

// The fallbacks differ on purpose of the field: a bad rest setting or situation flag falls to 0,
// while the out-of-position, blowout and crunch-time flags fall to 1. Values already in range are
// kept, except the two back settings, which are cleared for a position HasBackUsage does not
// accept.
void SettleUsageSettings(PlayerBlock& block) {
  PlayerProfile& p = block.profile;
  if (p.restWhenTired > 1) p.restWhenTired = 0;
  for (int s = 1; s <= kUsageSituationCount; ++s) {
    if (UsageSituationFlag(p.offenseUsage, s) > 1) UsageSituationFlag(p.offenseUsage, s) = 0;
    if (UsageSituationFlag(p.defenseUsage, s) > 1) UsageSituationFlag(p.defenseUsage, s) = 0;
  }
  if (p.pullWhenOutOfPosition > 1) p.pullWhenOutOfPosition = 1;
  if (p.playInBlowouts > 1) p.playInBlowouts = 1;
  if (p.playAtCrunchTime > 1) p.playAtCrunchTime = 1;
  if (p.offensePreferredSide > 2) p.offensePreferredSide = 0;
  if (p.defensePreferredSide > 2) p.defensePreferredSide = 0;
  if (!HasBackUsage(TrimBlanks(block.player.offensePosition))) {
    p.passBlockChoice = 0;
    p.otherUsageSetting = 0;
  }
}

UsageListings BuildUsageListings(const PlaySide& side, int slot, bool gameInProgress) {
  UsageListings listings;
  if (slot < 1 || slot > kMaxPlayerSlot) return listings;
  listings.offenseLineups =
      LineupLines(side.offenseLineups, side.offenseFormationSlots, kFormationTables.offenseFormationNames,
                  kOffenseFormationCount, slot, gameInProgress);
  listings.defenseLineups =
      LineupLines(side.defenseLineups, side.defenseFormationSlots, kFormationTables.defenseFormationNames,
                  kListedDefenseFormations, slot, gameInProgress);
  const PlayerBlock& block = side.players[slot];
  for (int c = 1; c <= kDepthChartCount; ++c) {
    const int depth = DepthNumber(block, static_cast<DepthChart>(c));
    if (depth == 0) continue;
    // Depth numbers run backwards: a stored number equal to kDepthRanksListed prints as #1, one
    // less as #2. Zero means no place on the chart and was skipped above.
    std::string line = std::string(kDepthChartNames[c]) + ": #" + std::to_string(kDepthRanksListed + 1 - depth);
    (c <= kLastOffenseDepthChart ? listings.offenseDepth : listings.defenseDepth).push_back(std::move(line));
  }
  return listings;
}

bool StoreUsageTarget(std::int16_t& field, std::string_view typed, int high) {
  typed = TrimBlanks(typed);
  // std::from_chars accepts a minus sign but no plus sign, so one leading plus is removed first.
  if (!typed.empty() && typed.front() == '+') typed.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(typed.data(), typed.data() + typed.size(), value, std::chars_format::fixed);
  // Text that does not start with a number counts as 0, so an emptied box stores 0 and returns
  // true.
  if (result.ec != std::errc() || !std::isfinite(value)) value = 0;
  // Rounding comes before the range check, so 99.4 still fits a limit of 99. In the default
  // rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  value = std::nearbyint(value);
  if (value < 0 || value > high) return false;
  field = static_cast<std::int16_t>(value);
  return true;
}

void SetPlayerActive(PlaySide& side, int slot, bool active, bool gameInProgress) {
  if (slot < 1 || slot > kMaxPlayerSlot) return;
  side.players[slot].player.status = active ? 0 : kInactiveListMark;
  // Outside a game, or when he becomes active, only the status changes; his lineups and
  // assignments stay as they are.
  if (active || !gameInProgress) return;
  LeaveLineups(side.offenseLineups, kOffenseFormationCount, slot);
  LeaveLineups(side.defenseLineups, kDefenseFormationCount, slot);
  for (int f = 1; f <= kOffenseFormationCount; ++f) side.offenseFormationSlots[f][slot] = 0;
  for (int f = 1; f <= kDefenseFormationCount; ++f) side.defenseFormationSlots[f][slot] = 0;
}

void SetAllToRealUsage(PlaySide& side, int teamNumber) {
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    PlayerBlock& block = side.players[s];
    if (block.player.teamNumber != teamNumber) continue;
    const PlayerStatLine& real = block.realSeason;
    // A player without real games would otherwise divide by zero in PerGame; with 1 his per-game
    // targets equal his season totals.
    const int games = std::max(1, int{real.games});
    PlayerRatingsRecord& r = block.ratings;
    r.runTargets[kSeasonElement] = real.rushingAttempts;
    r.runTargets[kGameElement] = PerGame(real.rushingAttempts, games);
    r.catchTargets[kSeasonElement] = real.receptions;
    r.catchTargets[kGameElement] = PerGame(real.receptions, games);
    r.passAttemptTarget = real.passAttempts;
    r.usageTargetsMarker = kUsageTargetsMarker;
  }
}

// Writes the status alone, whatever team a slot belongs to. Lineup places given up through
// SetPlayerActive are not handed back.
void SetAllActive(PlaySide& side) {
  for (int s = 1; s <= kMaxPlayerSlot; ++s) side.players[s].player.status = 0;
}

}  // namespace fb
