/*
 * Works out default coaching settings and usage targets from a player's real season, positions and
 * ratings, and writes them into his own block. SetDefaultPlayerUsageFlags sets the situation flags
 * of both sides, then resting, pass blocking and splitting wide, the last two beyond "never" only
 * for backs. ComputePlayerUsageWeight reads the season's statistics and fills the targets in the
 * ratings; neither depends on the other having run.
 */
#include "coach/UsageDefaults.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// Durability marks of the depth record: 99 shown "-", 100 plain, 101 "+".
constexpr std::uint8_t kDurabilityPlus = 101;
// Before this season nobody kept the statistics the rules below read.
constexpr int kFirstSeasonWithUsageStats = 1973;

PlayerBlock& Block(PlaySide& side, int slot) { return side.players.at(slot); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::uint8_t& Flag(std::array<std::uint8_t, kUsageFlagCount>& flags, int k) { return UsageSituationFlag(flags, k); }

void ClearSituationFlags(std::array<std::uint8_t, kUsageFlagCount>& flags) {
  for (int k = 1; k <= kUsageSituationFlags; ++k) Flag(flags, k) = 0;
}

bool IsSide(std::uint8_t s) { return s == 1 || s == 2; }

enum class Role { Other, Back, TightEnd };

// An HB is a back only with more rushes than catches; a tie, even 0 and 0, makes him a tight end.
// The match is exact, so the position must come in trimmed.
Role RoleOf(std::string_view position, int rushes, int receptions) {
  if (position == "RB" || position == "RB-WR" || position == "RB-RB") return Role::Back;
  if (position == "TE" || position == "TE-WR") return Role::TightEnd;
  if (position == "HB") return receptions >= rushes ? Role::TightEnd : Role::Back;
  return Role::Other;
}

// Every flag starts at 1 and the rules then switch some off. Their order matters, since a later
// rule overrides an earlier one.
void SetOffenseSituations(PlayerBlock& b, const std::string& position, int season) {
  auto& flags = b.profile.offenseUsage;
  flags.fill(1);
  const double rushes = b.realSeason.rushingAttempts;
  const double receptions = b.realSeason.receptions;
  if (season >= kFirstSeasonWithUsageStats) {
    // A back who catches more than he runs is no short-yardage back.
    if (b.depth.durabilityQualifier < kDurabilityPlus && StartsWith(position, "RB") && rushes < receptions) {
      Flag(flags, 5) = 0;
    }
    if (position == "RB") {
      // Few catches per run cost a back the passing downs in two steps. With 200 rushes and 15
      // catches, 15 is below 16 and flag 1 goes off, but not below 8, so flag 2 stays on.
      if (rushes > 25 && receptions < 0.08 * rushes) Flag(flags, 1) = 0;
      if (rushes > 25 && receptions < 0.04 * rushes) Flag(flags, 2) = 0;
      if (rushes > 299 && receptions < 20) Flag(flags, 1) = 0;
      const bool receivingBack =
          (receptions > 10 && rushes < receptions) || (receptions > 30 && receptions > 0.35 * rushes);
      // Undoes the passing-down cuts above: 40 catches on 100 rushes exceed 35, so he plays flags
      // 1 and 2 and leaves 4 and 5.
      if (receivingBack) {
        Flag(flags, 1) = Flag(flags, 2) = 1;
        Flag(flags, 4) = Flag(flags, 5) = 0;
      }
      // Must come last, so that a good run blocker gets the running downs back even as a receiving
      // back.
      if (b.ratings.runBlockRating > 2) Flag(flags, 4) = Flag(flags, 5) = 1;
    }
  }
  // Without an offensive position only flags 1 to 5 are cleared; 6 to 10 keep their 1.
  if (position.empty()) ClearSituationFlags(flags);
}

void SetDefenseSituations(PlayerBlock& b, int season) {
  auto& flags = b.profile.defenseUsage;
  flags.fill(1);
  // A little-used defender with no pass-rush or coverage skill sits out
  // obvious passing downs.
  if (season >= kFirstSeasonWithUsageStats && b.depth.durabilityQualifier < kDurabilityPlus &&
      b.ratings.totalDefenseRating < 5 && b.realSeason.tackles < 10 &&
      b.ratings.passDefenseRating + b.ratings.passRushRating < 2) {
    Flag(flags, 1) = 0;
  }
  if (TrimBlanks(b.player.defensePosition).empty()) ClearSituationFlags(flags);
}

// How often a receiving back lines up wide: good hands and yards per catch,
// less so in earlier eras.
std::uint8_t SplitWideLevel(double catchRating, double yardsPerCatch, int season) {
  // Signed, because the era steps can take it below zero before the clamp. A rating of 6 with 12
  // yards per catch sums to 18 and gives 2; in 1985 one step comes off, leaving 1.
  int v = 0;
  const double sum = catchRating + yardsPerCatch;
  if (catchRating > 2 || yardsPerCatch >= 9) {
    if (sum > 20) {
      v = 3;
    } else if (sum > 17) {
      v = 2;
    } else if (sum > 14) {
      v = 1;
    }
  }
  if (v < 1 && yardsPerCatch >= 10) v = 1;
  if (v < 1 && catchRating > 6) v = 1;
  if (season < 2000) --v;
  if (season < 1980) --v;
  if (season < 1960) --v;
  return static_cast<std::uint8_t>(std::clamp(v, 0, 3));
}

}  // namespace

void SetDefaultPlayerUsageFlags(PlaySide& side, int slot) {
  PlayerBlock& b = Block(side, slot);
  const int season = b.realSeason.seasonYearByte + kSeasonYearByteBase;
  const std::string position(TrimBlanks(b.player.offensePosition));

  SetOffenseSituations(b, position, season);
  SetDefenseSituations(b, season);

  PlayerProfile& profile = b.profile;
  profile.restWhenTired = 1;
  // One valid side is enough to leave both settings alone; they are reset together only when
  // neither holds 1 or 2.
  if (!IsSide(profile.offensePreferredSide) && !IsSide(profile.defensePreferredSide)) {
    profile.offensePreferredSide = 0;
    profile.defensePreferredSide = 0;
  }
  // Set before the return below, so that players who are not backs end with "never" for both.
  profile.passBlockChoice = kUsageNever;
  profile.otherUsageSetting = kUsageNever;

  const int rushes = b.realSeason.rushingAttempts;
  const int receptions = b.realSeason.receptions;
  if (RoleOf(position, rushes, receptions) != Role::Back) return;

  // The added 0.1 keeps the divisor above zero for a player without catches and hardly moves the
  // average otherwise: 101 yards on 10 catches give 10.0.
  const double yardsPerCatch = b.realSeason.receivingYards / (receptions + 0.1);
  const double catchRating = b.ratings.receivingRating;
  profile.otherUsageSetting = SplitWideLevel(catchRating, yardsPerCatch, season);
  // The better receivers among the backs are kept in to block less often.
  profile.passBlockChoice =
      (catchRating > 4 || (catchRating > 2 && yardsPerCatch > 10)) ? kUsageRarely : kUsageOccasionally;
}

void ComputePlayerUsageWeight(PlaySide& side, int slot) {
  PlayerBlock& b = Block(side, slot);
  const PlayerStatLine& real = b.realSeason;
  const double games = std::max<int>(real.games, 1);
  double rushes = real.rushingAttempts;
  // College quarterbacks' sacks count as runs; a low average per carry
  // means most of them were sacks, not designed runs.
  if (TrimBlanks(b.player.offensePosition) == "QB" && side.team.levelCode == "C") {
    // The added carry avoids a division by zero. 100 runs for 150 yards give about 1.49, so a
    // share of 0.2 and 20 runs remain.
    const double perCarry = real.rushingYards / (rushes + 1);
    double share = 1.0;
    if (perCarry < 1) {
      share = 0.05;
    } else if (perCarry < 2) {
      share = 0.2;
    } else if (perCarry < 3) {
      share = 0.4;
    } else if (perCarry < 4) {
      share = 0.7;
    }
    rushes = std::nearbyint(rushes * share);
  }
  const double receptions = real.receptions;
  PlayerRatingsRecord& ratings = b.ratings;
  ratings.runTargets[0] = static_cast<std::int16_t>(rushes);
  // Halves round up: 40 rushes in 16 games are 2.5 and become 3. The rushes are those left after
  // the quarterback reduction.
  ratings.runTargets[1] = static_cast<std::int16_t>(std::floor(0.5 + rushes / games));
  ratings.catchTargets[0] = static_cast<std::int16_t>(receptions);
  ratings.catchTargets[1] = static_cast<std::int16_t>(std::floor(0.5 + receptions / games));
  ratings.passAttemptTarget = real.passAttempts;
  ratings.usageTargetsMarker = kUsageTargetsMarker;
}

}  // namespace fb
