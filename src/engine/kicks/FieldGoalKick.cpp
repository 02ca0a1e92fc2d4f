#include "engine/kicks/FieldGoalKick.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/kicks/SnapHoldRisk.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Nobody in the kicker's slot kicks with an empty record and no line today.
const PlayerBlock kFieldGoalNoKicker{};
const PlayerStatLine kFieldGoalNoLine{};

double Share(int made, int attempts) { return attempts > 0 ? static_cast<double>(made) / attempts : 0; }

// The distance a kicker of his season makes about as often as not.
int KickerRange(int year) {
  if (year <= 1929) return 25;
  if (year <= 1939) return 26;
  if (year <= 1949) return 27;
  if (year <= 1959) return 28;
  if (year <= 1972) return 31;
  if (year <= 1979) return 35;
  if (year <= 1989) return 36;
  if (year <= 1999) return 37;
  if (year <= 2009) return 38;
  return 39;
}

}  // namespace

FieldGoalOdds FieldGoalOddsOf(const Game& game, const GameEnvironment& env, int kicker, int askedDistance,
                              std::string_view defenseChoice, double ratio, double longest) {
  // The coach's preview asks for the odds every snap: the adjustments few
  // kicks meet (a league's fixed era, a near-perfect record, the shortest
  // spots, freezing cold, kick blockers) are laid out of the line of code
  // that preview walks.
  const LeagueRulesRecord& rules = env.rules;
  const GameSituation& s = game.situation;
  const PlaySide& off = game.Offense();
  const PlaySide& def = game.Defense();
  FieldGoalOdds odds;

  const PlayerBlock& block = ValidSlot(kicker) ? off.players[kicker] : kFieldGoalNoKicker;
  const PlayerStatLine& real = block.realSeason;
  const PlayerStatLine& replay = block.replaySeason;
  const PlayerStatLine& today = ValidSlot(kicker) ? off.gameStats[kicker] : kFieldGoalNoLine;
  const int realAttempts = real.fieldGoalsAttempted;
  const int year = real.seasonYearByte + kSeasonYearByteBase;
  const int league = std::max<int>(block.player.leagueOfOrigin, 1);
  const double kickerEraRate = env.era.EraFieldGoalRate(league, year);

  // The kicker's rate is measured against his own era and moved to the era
  // the game is played in.
  double base = 0;
  if (rules.GameEra == 1) [[unlikely]] {
    base = 0.65;
  } else if (rules.GameEra >= 2 && rules.GameEra <= 11) [[unlikely]] {
    base = env.era.EraFieldGoalRate(1, 10 * rules.GameEra + 1915);
  } else {
    base = (kickerEraRate + game.matchups.EraNormFieldGoalRate) / 2;
  }
  double c = std::min(base + ratio - kickerEraRate, 1.0);
  longest = std::max(longest, 35.0);

  if (defenseChoice != "BLOCK"sv) c *= 1.2;

  // A near-perfect record over few kicks says less than it seems.
  if (c >= 0.99) [[unlikely]] {
    if (realAttempts <= 5) {
      c -= 0.15;
    } else if (realAttempts <= 9) {
      c -= 0.07;
    } else if (realAttempts <= 15) {
      c -= 0.01;
    }
  }
  if (realAttempts > 15) {
    if (c >= 0.91) c *= 1.05;
    if (c >= 0.93) c *= 1.05;
    if (c >= 0.95) c *= 1.05;
  }

  // From the shortest spots the kick is an extra point.
  if (s.BallSpot <= 5) [[unlikely]] {
    if (real.extraPointsAttempted > 5) c = Share(real.extraPointsMade, real.extraPointsAttempted);
    c = std::clamp(c, 0.7, 0.999);
  }

  const int risk = std::clamp(SnapHoldRisk(off), 1, 10);
  c -= 0.02 * (risk - 1);
  if (s.Tempo != 0) c *= 0.97;
  c = std::max(c, 0.1);

  // Wind and cold weigh by the distance the caller set, before this kick's
  // own distance is worked out below. A wind the weather shows no direction
  // for (none, or a calm day) does not count.
  const GameWeather& weather = game.weather;
  const char wind = weather.WindSpeed <= 0 ? ' ' : weather.WindDirection;
  if (wind == '+' || wind == '-') {
    const double divisor = askedDistance <= 35 ? 200 : askedDistance <= 50 ? 75 : 35;
    const double effect = weather.WindSpeed / divisor;
    c += wind == '+' ? effect : -effect;
  }
  const int temperature = game.weather.Temperature;
  if (temperature <= 32) [[unlikely]] {
    const double e = askedDistance <= 29 ? 0.0005 : askedDistance <= 39 ? 0.001 : askedDistance <= 49 ? 0.002 : 0.003;
    c *= (32 - temperature) * e + 1;
  }

  // The league and team season lengths are raised for this reckoning only:
  // the rules and the loaded side keep their own figures.
  const int seasonGames = std::max<int>(rules.GamesPerSeason, 4);
  const int seasonLength = std::max(off.load.SeasonGames, 8);
  const int gamesPlayed = off.load.SideGamesPlayed;
  double proration = std::max(static_cast<double>(seasonGames) / seasonLength, 1.0);
  if (seasonGames < gamesPlayed + 1) proration = std::max(proration * (gamesPlayed + 2) / seasonLength, 1.0);
  odds.proration = proration;
  if (rules.SpecialTeamsUsagePenalties != 0 &&
      (rules.FieldGoalSeasonUsage == 0 || realAttempts < 5 * rules.FieldGoalSeasonUsage)) {
    double used = today.fieldGoalsAttempted + replay.fieldGoalsAttempted;
    if (rules.IsPlayoffFolder != 0 && ValidSlot(kicker))
      used += off.plan.UsageBaseFieldGoals[static_cast<std::size_t>(kicker)];
    const double u = used / (1 + realAttempts * proration);
    const auto level = [&](int k) {
      return (rules.UsagePenaltyPercent[static_cast<std::size_t>(k)] * 7.0 + 100) / 100;
    };
    if (u > level(3)) {
      c *= 0.5;
    } else if (u > level(2)) {
      c *= 0.7;
    } else if (u > 0.9 * level(1)) {
      c *= 0.9;
    }
  }
  if (replay.fieldGoalsAttempted > realAttempts) longest -= 5;

  // The kick is taken seven yards behind the line, from posts on the end
  // line or the goal line; kickers of later seasons set up a yard deeper.
  int distance = s.BallSpot + (TrimBlanks(rules.GoalPostPosition) == "GOALLINE"sv ? 7 : 17);
  if (year > 2007) ++distance;
  if (distance > 44) c -= 0.02 * (risk - 1);

  int range = KickerRange(year);
  if (realAttempts > 15) {
    const double q = range / longest;
    if (q <= 0.70) {
      range += 3;
    } else if (q <= 0.72) {
      range += 2;
    } else if (q <= 0.74) {
      range += 1;
    } else if (q >= 0.84) {
      range -= 3;
    } else if (q >= 0.82) {
      range -= 2;
    } else if (q >= 0.80) {
      range -= 1;
    }
  }
  if (realAttempts > 29 && Share(real.fieldGoalsMade, realAttempts) >= 0.95 && longest >= 55) c *= 1.05;

  if (distance < range) {
    c += 0.01 * (range - distance);
  } else if (distance > range + 5) {
    c -= 0.01 * (distance - range);
  } else if (distance > range) {
    c -= 0.005 * (distance - range);
  }
  if (longest < distance) c -= 0.03 * (distance - longest);
  if (distance > 54) c -= 0.05;
  if (distance > 59) c -= 0.05;
  if (distance > 64) c -= 0.05;

  const int blockers = def.load.KickBlockerCount;
  if (blockers >= 1) [[unlikely]] {
    c -= 0.03 * blockers;
    if (distance > 34) c -= 0.03 * blockers;
    if (distance > 44) c -= 0.03 * blockers;
  }

  odds.chance = std::clamp(c, 0.0, 0.995);
  odds.distance = distance;
  odds.range = range;
  odds.longest = longest;
  odds.risk = risk;
  odds.realAttempts = realAttempts;
  return odds;
}

std::string ResolveFieldGoalKick(Game& game, GameEnvironment& env, FormulaDraws& draws, double& ratio,
                                 double& longest) {
  const LeagueRulesRecord& rules = env.rules;
  PlaySide& off = game.Offense();
  const int kicker = off.roles.kicker;
  const FieldGoalOdds odds =
      FieldGoalOddsOf(game, env, kicker, game.flow.FieldGoalDistance, game.flow.FieldGoalDefenseChoice, ratio, longest);
  game.offense.BallCarrier = kicker;
  off.load.UsageProration = odds.proration;
  game.flow.FieldGoalDistance = odds.distance;
  game.flow.FieldGoalChance = odds.chance;
  longest = odds.longest;
  double c = odds.chance;
  const int distance = odds.distance;
  const int range = odds.range;
  const int risk = odds.risk;
  const int realAttempts = odds.realAttempts;
  const int blockers = game.Defense().load.KickBlockerCount;
  const PlayerStatLine& real = ValidSlot(kicker) ? off.players[kicker].realSeason : kFieldGoalNoLine;
  const PlayerStatLine& replay = ValidSlot(kicker) ? off.players[kicker].replaySeason : kFieldGoalNoLine;
  const GameSituation& s = game.situation;

  // What follows is the kick's own luck and form, which the shown chance
  // leaves out.
  if (draws.Roll(20) + 30 < distance && c < 0.99) c *= 0.94;

  const double replayAttempts = replay.fieldGoalsAttempted;
  if (rules.GameEra == 0 && realAttempts > 15 && replayAttempts > 0.3 * realAttempts) {
    const double a = Share(real.fieldGoalsMade, realAttempts);
    const double b = Share(replay.fieldGoalsMade, replay.fieldGoalsAttempted);
    if (a > 0 && b > 0) {
      // A kicker running hot this season cools off, a cold one warms up.
      const double f = b / a;
      if (f >= 1.1) {
        c *= 0.8;
      } else if (f >= 1 + 0.03 * draws.Real()) {
        c *= 0.9;
      } else if (f <= 0.9) {
        c *= 1.2;
      } else if (f <= 1 - 0.02 * draws.Real()) {
        c *= 1.1;
      }
    }
  }

  if (c > 0.3 && c < 0.9) c += game.prepared.norms[NormCategory::FieldGoal];

  std::string result("M"sv);
  const int roll = draws.Roll(1000);
  if (roll <= static_cast<int>(std::floor(c * 1000 + 0.5))) {
    result = "G"sv;
  } else {
    // Every roll of the block is drawn, whichever decides it.
    const bool watchFakes = game.flow.FieldGoalDefenseChoice == "WATCHFAKES"sv;
    const int luck = draws.Roll(20);
    const int rush = draws.Roll(3);
    const int rushers = draws.Roll(2);
    const int low = draws.Roll(3);
    const int shortfall = draws.Roll(7);
    const int free = draws.Roll(5);
    const bool luckyBlock = luck == 1 && !watchFakes;
    const bool rushGotThere = rush == 1 && blockers >= rushers;
    const bool lowKick = low == 1 || distance >= range - shortfall;
    const bool rushedFreely = !watchFakes || free == 1;
    if (luckyBlock || (rushGotThere && lowKick && rushedFreely)) result = "BK"sv;
  }
  if (draws.Roll(100) <= risk) result = "F"sv;

  ratio = std::min(c, 1.0);
  if (game.modes.FormulaPreview != 1) {
    const int at = s.PlayIndex + 1;
    game.log.PlayKindTrace[at] = kPlayKindFieldGoal;
    game.log.PlayChanceTrace[at] = 100 * game.flow.FieldGoalChance;
  }
  return result;
}

}  // namespace fb
