/*
 * Turns a player's overuse in the replay season into a starting fatigue meter. InitFatigueMeters
 * first makes the whole side fresh, then walks the slots and subtracts what ReplayDeficit returns,
 * which is zero unless position, games and touches all qualify. The current and the game-start
 * meter receive the same number, and the statistics are only read.
 */
#include "team/FatigueStart.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr double kMostTiredStart = 85;
constexpr double kLeastTiredStart = 99;
constexpr int kMostCountedTouches = 9;
constexpr int kFewestTouchesForDeficit = 20;
constexpr double kLeastPlayedShare = 0.1;
// Each pace of the replay season's touches over the real season's that the
// player passes costs him its own figure of freshness.
constexpr std::array<double, 8> kPaceSteps = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8};

// The position whose workload counts: a quarterback who also plays a back
// or receiver counts as that when he ran and caught more than he passed.
std::string GroupPosition(const PlayerBlock& b) {
  const std::string_view position = TrimBlanks(b.player.offensePosition);
  if (position != "QB-RB" && position != "QB-WR") return std::string(position);
  const PlayerStatLine& real = b.realSeason;
  // With 100 passes, 90 rushes and 20 catches, 110 beats 100 and QB-RB becomes RB. At a tie he
  // stays QB, which is no workload position and so costs nothing.
  if (real.passAttempts < real.rushingAttempts + real.receptions) return std::string(position.substr(3));
  return "QB";
}

bool WorkloadPosition(std::string_view position) {
  return position == "RB" || position == "WR" || position == "TE" || position == "RB-WR" || position == "HB" ||
         position == "TE-WR";
}

// Freshness the replay season has taken from the player.
double ReplayDeficit(const PlayerBlock& b, const PlaySide& side, const UsageContext& context) {
  const PlayerStatLine& real = b.realSeason;
  const PlayerStatLine& replay = b.replaySeason;
  // Both games counts are divisors below, so a zero in either ends here without a deficit.
  if (real.games == 0 || replay.games == 0 || !WorkloadPosition(GroupPosition(b))) return 0;
  const bool twoWay = !TrimBlanks(b.player.defensePosition).empty();
  if (!twoWay && real.rushingAttempts + real.receptions + real.passAttempts <= kMostCountedTouches) return 0;

  // Replayed games against real ones, scaled by season length: 16 games per season, 16 season
  // games and 4 replayed of 16 real give 0.25. The cast keeps the divisions in floating point.
  const double played = static_cast<double>(context.rules.GamesPerSeason) / std::max(side.load.SeasonGames, 1) *
                        replay.games / real.games;
  const int realTouches = real.rushingAttempts + real.receptions;
  const double realPace = static_cast<double>(realTouches) / real.games;
  const double replayPace = static_cast<double>(replay.rushingAttempts + replay.receptions) / replay.games;
  const double k = realPace == 0 ? 0 : replayPace / realPace;
  if (realTouches < kFewestTouchesForDeficit || played <= kLeastPlayedShare || k <= 1) return 0;
  double deficit = 0;
  // The passed steps add up: a pace ratio of 1.35 passes 1.1, 1.2 and 1.3 and costs 3.6, for a
  // meter of 96.4.
  for (double step : kPaceSteps) {
    if (k > step) deficit += step;
  }
  return deficit;
}

}  // namespace

void InitFatigueMeters(PlaySide& side, const UsageContext& context) {
  // Slots skipped below, and the whole side when the fatigue rule is off, keep this value.
  side.fatigueMeter.fill(kFreshFatigue);
  side.gameStartFatigueMeter.fill(kFreshFatigue);
  if (context.rules.GameFatigueMeter == 0) return;
  const bool exhibition = context.gameInProgress && context.gameType == GameTypeCode::Exhibition;
  const bool playoffFolder = context.rules.IsPlayoffFolder == 1;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    if (b.player.teamNumber != side.teamNumber) continue;
    double meter = kFreshFatigue - ReplayDeficit(b, side, context);
    if (exhibition || playoffFolder) meter = kFreshFatigue;
    meter = std::min(meter, kFreshFatigue);
    if (meter > kLeastTiredStart && meter < kFreshFatigue) meter = kLeastTiredStart;
    meter = std::max(meter, kMostTiredStart);
    side.fatigueMeter[slot] = meter;
    side.gameStartFatigueMeter[slot] = meter;
  }
}

}  // namespace fb
