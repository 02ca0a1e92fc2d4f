/*
 * Turns an interception into return yards and decides whether the return scores. The returner's
 * real, replay and current-game records, his position group and the distance to the goal shape two
 * figures: p, an average return, and v, a touchdown chance in percent. One roll out of 100 against
 * v then picks a score, an even spread over the field or an ordinary return, and late rules may
 * still change the result. The touchdown flag goes into the game's situation, and the random draws
 * are taken in a fixed order that results depend on.
 */
#include "engine/formulas/InterceptionReturn.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

enum class ReturnerGroup { Lineman, Linebacker, Back, Other };

// An empty or unlisted label gives Other, which shares the backs' floor on p but none of the
// bonuses kept for backs.
ReturnerGroup GroupOf(std::string_view label) {
  if (label == "DL"sv || label == "DE"sv || label == "DT"sv) return ReturnerGroup::Lineman;
  if (label == "ILB"sv || label == "OLB"sv || label == "LB"sv) return ReturnerGroup::Linebacker;
  if (label == "CB"sv || label == "S"sv || label == "DB"sv) return ReturnerGroup::Back;
  return ReturnerGroup::Other;
}

// A return that reaches this many yards is a touchdown before the end trims it to D.
constexpr double kScoringReturn = 110;

}  // namespace

double ComputeInterceptionReturnYards(Game& game, double& returnAverage, double leagueReturnAdjust,
                                      FormulaDraws& draws) {
  auto roll = [&](double n) { return draws.Roll(static_cast<std::int16_t>(std::clamp(n, -32768.0, 32767.0))); };
  auto random = [&] { return draws.Real(); };
  const GameSituation& sit = game.situation;
  const PlaySide& defense = game.Defense();
  const int returner = game.result.Interceptor;
  const int spot = sit.BallSpot;
  const int depth = game.result.InterceptionDepth;

  // Yards from the catch to the goal the returner runs at: a ball caught 20 yards beyond a spot of
  // 75 leaves 20 - 75 + 100 = 45.
  const int D = depth - spot + 100;
  std::string_view label;
  const int formation = game.defense.DefenseFormation;
  if (formation >= 1 && formation <= kDefenseFormationCount) {
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (returner != 0 &&
          defense.defenseLineups[formation][s] == returner)
        label = kFormationTables.defenseSlotPositions[formation][s];
  }
  const ReturnerGroup group = GroupOf(label);
  game.situation.TouchdownFlag = false;

  // A returner outside the roster range reads this zero record, so the formula still runs and
  // takes its draws.
  const PlayerStatLine none{};
  const bool valid = returner >= 1 && returner <= kMaxPlayerSlot;
  const PlayerStatLine& real = valid ? PlayerStats(defense, StatsKindCode::RealSeason, returner) : none;
  const PlayerStatLine& replay = valid ? PlayerStats(defense, StatsKindCode::ReplaySeason, returner) : none;
  const PlayerStatLine& today = valid ? PlayerStats(defense, StatsKindCode::CurrentGame, returner) : none;
  const int realTd = real.interceptionReturnTouchdowns;
  const int laterTd = replay.interceptionReturnTouchdowns + today.interceptionReturnTouchdowns;
  const double longest = real.longestInterceptionReturn;
  const int s = real.seasonYearByte + kSeasonYearByteBase;
  // At least 1, because k divides below.
  double k = real.interceptions > 0 ? real.interceptions : 1;
  // An alias: each change to p also changes the caller's returnAverage.
  double& p = returnAverage;

  p = 0.8 * p + leagueReturnAdjust;
  if (group == ReturnerGroup::Lineman) {
    p = std::min(p, 5.0);
  } else if (group == ReturnerGroup::Linebacker) {
    p = std::max(p, 3.0);
  } else {
    p = std::max(p, 8.0);
  }
  // Two touchdowns on 8 interceptions give 100 * 2 / 8 * 1.3 = 32.5.
  double v = 100 * realTd / k * 1.3;
  if (s >= 2000) {
    p = 1.2 * p + 1;
    v *= 2.2;
    if (group == ReturnerGroup::Linebacker) {
      p *= 1.85;
      v = 2.5 * v + 2;
    }
  }
  if (laterTd >= realTd) {
    v *= 0.7;
    if (roll(30) + 1970 >= s) v *= 0.7;
  }
  // Rolls are stored before the tests that use them, since a short-circuited condition would skip
  // its draw and shift the later ones.
  const int a = roll(10);
  const int farRoll = roll(20);
  if (realTd == 0 && a < 9 && D > farRoll + 20) v *= 0.6;
  const int reachRoll = roll(20);
  if (realTd == 0 && longest + reachRoll + 30 >= D) v += 5;
  if (D > longest + roll(20) + 10) v *= 0.3;
  // A roll is at least 1, so a season without interceptions fails here and the averages below
  // cannot divide by zero.
  const bool realEnough = real.interceptions >= roll(3);
  const bool replayEnough = replay.interceptions >= roll(3);
  if (realEnough && replayEnough) {
    const double a1 = static_cast<double>(real.interceptionReturnYards) / real.interceptions;
    const double a2 = static_cast<double>(replay.interceptionReturnYards) / replay.interceptions;
    if (a2 > a1 * (1 + 0.4 * random())) p *= 0.5;
    if (a2 < a1 * (1 - 0.4 * random())) p *= 1.5;
  }
  // Early seasons draw p and k afresh for backs and linebackers; k also serves as the divisor in
  // the touchdown-due test further down.
  if (s <= 1935) {
    if (group == ReturnerGroup::Back) {
      k = roll(10);
      p = roll(25);
    } else if (group == ReturnerGroup::Linebacker) {
      k = roll(4);
      p = roll(20);
    } else {
      k = 1;
    }
    const int r3 = roll(3);
    const int r10 = roll(10);
    if (k >= r3 && r10 == 1) v = 1;
    const int r5 = roll(5);
    const int r10b = roll(10);
    if (k >= r5 + 2 && v == 1 && r10b == 1) v = 2;
    if (v >= 1) p += 20;
  }
  // Each row rolls only when reached, so the number of draws varies with D. At 11 yards or less
  // the first row holds whatever the roll.
  if (D <= roll(20) + 10) {
    v *= 25;
  } else if (D <= roll(20) + 20) {
    v *= 12;
  } else if (D > 70) {
    v *= 0.3;
  } else if (D > roll(20) + 50) {
    v *= 0.6;
  } else {
    // The last row changes nothing, but its test still takes its draw.
    roll(20);
  }
  const CallWord& route = game.offense.PassRoute;
  const CallWord& call = game.offense.OffensivePlayCall;
  const bool back = group == ReturnerGroup::Back;
  const bool coin = roll(2) == 1;
  const bool mediumCoin = call.Is("MEDIUM") && coin;
  if (route.Is("OUT") && (call.Is("SHORT") || mediumCoin) && back) v *= 1.5;
  const int shortRoll = roll(79);
  if (route.Is("QUICK") && call.Is("SHORT") && spot < shortRoll + 20 && back) v *= 2;
  {
    const bool far = D > longest + roll(10) + 10;
    const bool coin = roll(10) < 9;
    if (realTd == 0 && far && coin) v = 0;
  }
  {
    const bool far = D > longest + roll(10) + 10;
    const bool coin = roll(10) < 9;
    if (far && coin) v = 0;
  }
  if (realTd == 0) {
    const bool slow = p < roll(10) + 10;
    const bool far = D > roll(20) + 20;
    if (slow && far && v > 5) v = 5;
    const bool often = real.interceptions >= roll(10);
    const bool slow2 = p < roll(10) + 10;
    if (often && slow2 && v > 10) v = 10;
  }
  // With k at 4 and 3 interceptions so far, 0.75 beats due + 0.3 whenever due is under 0.45.
  const double due = random();
  if (replay.interceptionReturnTouchdowns == 0 && realTd != 0 &&
      (replay.interceptions + today.interceptions) / k > due + 0.3)
    v *= 2;
  if (roll(5) < 5 && realTd < laterTd) v *= 0.1;
  if (D > longest + 20 + 20 * random()) v *= 0.5;
  v *= 2.7;
  if (s < 1990) v *= 0.5;
  const int spark = roll(100);
  if (v == 0 && spark == 1) v = 1;
  // The roll below uses two bands of width v, so v may not pass 50. At 50 they cover all 100
  // results and the division by 100 - 2 * v is not reached.
  v = std::min(v, 50.0);
  if (D > roll(20) + 50) {
    v = std::min(v, 10.0);
  } else if (D > roll(25) + 40) {
    v = std::min(v, 20.0);
  } else if (D > roll(30) + 30) {
    v = std::min(v, 30.0);
  }

  double ret = 0;
  const int z = roll(100);
  if (z <= std::nearbyint(v)) {
    ret = kScoringReturn;
  } else if (z <= std::nearbyint(2 * v)) {
    ret = roll(D);
  } else {
    // The mean left for ordinary returns once scores (D each) and even spreads (about D / 2) are
    // taken out of p. With p 12, D 60 and v 5 it is (1200 - 450) / 90, about 8.3.
    const double m = (100 * p - 1.5 * D * v) / (100 - 2 * v);
    double b = 0;
    int cut = 0;
    if (m > 10) {
      b = 4 * m + 1;
      cut = 21;
    } else {
      const int t = roll(5);
      if (m > t) {
        b = 3 * m + 1;
        cut = 36;
      } else {
        b = 2 * m + 1;
        cut = 51;
      }
    }
    // A bound past the 16-bit draw range is drawn as a real: a later check brings
    // any return of D or more back below D in any case.
    const double n = std::nearbyint(b);
    ret = n <= 32767 ? roll(n) : std::floor(random() * n) + 1;
    // The longer the range drawn, the rarer the zero: 20, 35 or 50 in 100.
    if (roll(100) < cut) ret = 0;
    const int shortCoin = roll(2);
    if (ret == 1 && shortCoin == 1) ret = 0;
    const int longCoin = roll(2);
    if (ret > 10 && longest > 10 && longCoin == 1) {
      ret += roll(5);
      // A stretched return past his real longest falls 1 to 5 yards short of it, or at times
      // equals it.
      if (ret > longest) {
        ret = longest - roll(5);
        const int c2 = roll(2);
        const int c3 = roll(3);
        const int c20 = roll(20);
        if (c2 == 1 && (c3 == 1 || longest < c20 + 20)) ret = longest;
      }
    }
    // The 1 taken off keeps the later rounding below D, so this redraw cannot score by itself.
    if (ret >= D) ret = random() * D - 1;
  }
  const int endZoneRoll = roll(10);
  // A catch in the end zone goes unreturned seven times in ten, even if a score was rolled.
  if (depth >= spot && endZoneRoll < 8) ret = 0;
  if (ret < 0) ret = 0;
  const int defenseYear = defense.team.seasonYear;
  const int longRoll = roll(15);
  const int nearRoll = roll(7);
  const int eraRoll = roll(20);
  // One draw either way: one in four for defences through 1980, one in two from 2000, and a mix
  // between.
  const bool late = defenseYear < eraRoll + 1980 ? roll(4) == 1 : roll(2) == 1;
  if (ret > longRoll + 25 && D - ret < nearRoll + 6 && late) ret = kScoringReturn;
  ret = std::floor(ret + 0.5);
  game.situation.TouchdownFlag = false;
  if (ret >= D) {
    ret = D;
    game.situation.TouchdownFlag = true;
  }
  // Under 30 seconds in the second quarter, the fourth or overtime, the return is wiped out,
  // touchdown included.
  if ((sit.Quarter == 2 || sit.Quarter > 3) && sit.ClockSeconds < 30) {
    ret = 0;
    game.situation.TouchdownFlag = false;
  }
  return ret;
}

}  // namespace fb
