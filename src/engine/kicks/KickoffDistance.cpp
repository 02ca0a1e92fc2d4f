/*
 * Builds a kickoff's flight from the kicker's base by adding year, spot, wind, cold, level and
 * returner adjustments one after another, then a random spread. The order matters: cold multiplies
 * what has been summed so far, and the 50-yard floor comes midway, so later steps can still take
 * the kick below it. Random values come from the game's own generator, so adding, skipping or
 * moving a draw changes what is drawn afterwards.
 */
#include "engine/kicks/KickoffDistance.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr double kFloorYards = 50;

// A slot outside 1..kMaxPlayerSlot gets a shared default line, so an unfilled role reads as no
// record instead of indexing past the roster.
const PlayerStatLine& RealSeasonOf(const PlaySide& side, int slot) {
  static const PlayerStatLine kNone{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.players[slot].realSeason : kNone;
}

const PlayerStatLine& ReplaySeasonOf(const PlaySide& side, int slot) {
  static const PlayerStatLine kNone{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.players[slot].replaySeason : kNone;
}

int YearOf(const PlayerStatLine& line) { return line.seasonYearByte + kSeasonYearByteBase; }

bool IsCollege(const TeamRecord& team) { return team.levelCode == "C"sv; }

}  // namespace

double ComputeKickoffDistance(Game& game, GameEnvironment& env, double base) {
  FormulaDraws& d = env.draws;
  const GameWeather& weather = game.weather;
  // At a kickoff the receiving team has the ball.
  const PlaySide& kicking = game.Defense();
  const PlaySide& receiving = game.Offense();
  const int kickSpot = game.kickoff.KickSpot;
  const int kickerYear = YearOf(RealSeasonOf(kicking, kicking.roles.kickoffKicker));
  double b = base;

  // Modern kickers and balls carry further.
  if (kickerYear >= 2008) b += std::floor(3 * d.Real()) + 1;
  if (kickerYear >= 2013) b += d.Roll(2);

  if (kickSpot == 40) {
    b -= 4;
    if (kickerYear < 1966) b -= 3;
  }

  // The wind as the receiving team faces it: "-" blows at the kicker's back.
  if (weather.WindDirection == '-') b += weather.WindSpeed / 1.5;
  if (weather.WindDirection == '+') b -= weather.WindSpeed / 1.5;

  if (weather.Temperature < d.Roll(20) + 10) b *= 0.9;
  // Both draws are taken before the test, so their number does not hang on the temperature.
  // Together with the line above, deep cold can cost a tenth twice: 60 yards become 54, then 48.6.
  const bool bitter = weather.Temperature < d.Roll(20);
  const bool bitterOdds = d.Roll(3) == 1;
  if (bitter && bitterOdds) b *= 0.9;

  if (kickSpot < 35 && receiving.team.seasonYear <= 2000) b += 2;
  b = std::max(b, kFloorYards);

  if (!IsCollege(kicking.team) && kicking.team.seasonYear == 2007) b += 4;
  if (receiving.team.seasonYear > 2003) b -= 1;
  if (IsCollege(kicking.team)) b -= 6;

  b += d.Real();

  // A returner who has run back more kicks a game in the replay than in his
  // real season draws longer kicks, and fewer draws shorter ones.
  const int returner = receiving.roles.kickReturners[1];
  const PlayerStatLine& real = RealSeasonOf(receiving, returner);
  const PlayerStatLine& replay = ReplaySeasonOf(receiving, returner);
  // The minimums also keep both divisions below away from zero. With 30 returns in 10 replay games
  // against 20 in 10 real ones the balance is 1.5, beyond the highest possible bar of 1.05, so up
  // to 3 yards are added.
  if (real.kickReturns > 9 && replay.kickReturns > 9 && real.games > 2 && replay.games > 2) {
    const double perGameReplay = static_cast<double>(replay.kickReturns) / replay.games;
    const double perGameReal = static_cast<double>(real.kickReturns) / real.games;
    const double balance = perGameReplay / perGameReal;
    if (balance > 1 + 0.05 * d.Real()) {
      b += 3 * d.Real();
    } else if (balance < 1 - 0.05 * d.Real()) {
      b -= 3 * d.Real();
    }
  }

  const bool early = receiving.team.seasonYear < d.Roll(7) + 1928;
  const bool earlyOdds = d.Roll(3) == 1;
  if (early && earlyOdds) b += 10;

  const int returnerYear = YearOf(real);
  if (returnerYear >= 2015) b += 2 * d.Real();
  if (returnerYear >= 2017) b += 1.5 * d.Real();

  // One kick in 100 varies by up to 14 yards either way, five gain 1 to 8, five lose 1 to 8, and
  // the rest vary by up to 5.
  const int spread = d.Roll(100);
  if (spread == 1) {
    // The first draw has a statement of its own because C++ does not fix the order of two calls
    // inside one expression.
    const int longer = d.Roll(15);
    return b + longer - d.Roll(15);
  }
  if (spread <= 6) return b + d.Roll(8);
  if (spread <= 11) return b - d.Roll(8);
  const int longer = d.Roll(6);
  return b + longer - d.Roll(6);
}

}  // namespace fb
