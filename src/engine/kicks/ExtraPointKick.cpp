#include "engine/kicks/ExtraPointKick.h"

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

// Yards short of 39 that a typical field goal of the kicker's season was
// tried from, by the season year less 1850.
int TypicalAttemptShortfall(int seasonYearByte) {
  if (seasonYearByte <= 79) return 13;
  if (seasonYearByte <= 89) return 12;
  if (seasonYearByte <= 99) return 11;
  if (seasonYearByte <= 109) return 10;
  if (seasonYearByte <= 122) return 7;
  if (seasonYearByte <= 129) return 3;
  if (seasonYearByte <= 139) return 2;
  if (seasonYearByte <= 149) return 1;
  return 0;
}

}  // namespace

std::string ResolveExtraPointKick(Game& game, GameEnvironment& env, double& rate) {
  const LeagueRulesRecord& rules = env.rules;
  FormulaDraws& draws = env.draws;
  const PlaySide& off = game.Offense();
  const int kicker = off.roles.kicker;
  static const PlayerBlock kNoKicker{};
  static const PlayerStatLine kNoLine{};
  const bool validKicker = kicker >= 1 && kicker <= kMaxPlayerSlot;
  const PlayerBlock& block = validKicker ? off.players[kicker] : kNoKicker;
  const PlayerStatLine& real = block.realSeason;
  const PlayerStatLine& replay = block.replaySeason;
  const PlayerStatLine& today = validKicker ? off.gameStats[kicker] : kNoLine;
  const int blockers = game.Defense().load.KickBlockerCount;
  const double realRate = rate;

  const int risk = std::clamp(SnapHoldRisk(off), 1, 5);
  double p = std::clamp(realRate - 0.01 * (risk - 1), 0.75, 0.999);
  p -= 0.005 * blockers;

  // From the longer line the try is a field goal, judged on the kicker's
  // field-goal record; the ordinary rate stands for later kickers outside
  // college play, whose figures were made from that line.
  const bool college = rules.IsCollege();
  if (rules.ExtraPointKickLine == 1 && (real.seasonYearByte < 2015 - kSeasonYearByteBase || college)) {
    p = real.fieldGoalsAttempted > 1 ? static_cast<double>(real.fieldGoalsMade) / real.fieldGoalsAttempted : 0.2;
    const std::string wind = game.weather.WindText();
    if (wind == "+"sv) p += game.weather.WindSpeed / 35;
    if (wind == "-"sv) p -= game.weather.WindSpeed / 35;
    const int typical = 39 - TypicalAttemptShortfall(real.seasonYearByte);
    const int distance = TrimBlanks(rules.GoalPostPosition) == "GOALLINE"sv ? 22 : 32;
    game.flow.FieldGoalDistance = distance;
    if (typical > distance) {
      p += 0.016 * (typical - distance);
    } else if (distance > typical + 5) {
      p -= 0.02 * (distance - typical);
    } else if (distance > typical) {
      p -= 0.01 * (distance - typical);
    }
    if (real.longestFieldGoal + 1 < distance) p -= 0.02 * (distance - real.longestFieldGoal);
    p -= 0.01 * (risk - 1);
    p = std::min(p, 0.995);
    p -= 0.005 * blockers;
  }

  std::string result("M"sv);
  const int roll = draws.Roll(1000);
  const int sureRoll = draws.Roll(10);
  if (roll <= static_cast<int>(std::floor(1000 * p + 0.5)) || (p >= 0.999 && sureRoll < 9)) result = "G"sv;
  if (result == "M"sv) {
    const int luck = draws.Roll(3);
    const int rushers = draws.Roll(2);
    if (luck == 1 || blockers >= rushers) result = "BK"sv;
  }
  game.log.PlayExtraPointChance[game.situation.PlayIndex + 1] = p;
  if (draws.Roll(100) < risk) result = "F"sv;

  // A near-perfect kicker who has missed once this season makes the rest,
  // so his replay rate stays close to his real one.
  const bool missedBefore =
      replay.extraPointsAttempted + today.extraPointsAttempted > replay.extraPointsMade + today.extraPointsMade;
  if (realRate >= 0.99 && missedBefore) result = "G"sv;

  rate = p;
  game.penalty.PenaltyDecision = result;
  return result;
}

}  // namespace fb
