/*
 * Turns typed box texts into a checked situation and copies it into a game. RandomScenario fills
 * the same text entry a user would, so its result still has to go through CheckScenario, which
 * parses the texts, settles a random possession and gives either a situation or a refusal.
 * ApplyScenario then takes only that checked situation and does no checks of its own. The random
 * draws come from the caller's FormulaDraws, and nothing is kept between calls.
 */
#include "season/ScenarioSetup.h"

#include <cmath>
#include <cstdlib>

#include "engine/Game.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kLastQuarter = 5;  // an overtime period
constexpr int kLastDown = 4;
constexpr int kLongestDistance = 99;
constexpr int kTwoMinutes = 120;
constexpr int kRegulationQuarters = 4;
// The random score gives each side one chance at points every 90 seconds of
// a 60-minute game played so far.
constexpr int kGameSeconds = 3600;
constexpr int kSecondsPerScoringChance = 90;

// A box read as the window's decimal value: empty (or not a number) reads 0,
// a fraction goes to the nearest whole number, halves to the even one.
int BoxValue(std::string_view text) {
  // strtod stops at the first character it can't use, so "12x" reads 12. The size limit keeps the
  // cast to int and the later minutes times 60 within int range.
  const std::string trimmed(TrimBlanks(text));
  if (trimmed.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (end == trimmed.c_str() || !std::isfinite(value) || std::abs(value) > 1e6) return 0;
  return static_cast<int>(std::nearbyint(value));
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// The order must follow the ScenarioPossession values, because a row number is cast straight to
// that type.
std::array<std::string, kScenarioPossessionRows> ScenarioPossessionItems(std::string_view visitor,
                                                                         std::string_view home) {
  const std::string v(TrimBlanks(visitor));
  const std::string h(TrimBlanks(home));
  return {v + " with possession", h + " with possession", v + " kicking off", h + " kicking off", "Random"};
}

ScenarioCheck CheckScenario(const ScenarioEntry& entry, int quarterMinutes, FormulaDraws& draws) {
  ScenarioCheck check;
  ScenarioSituation s;
  s.quarter = BoxValue(entry.quarter);
  if (!InRange(s.quarter, 1, kLastQuarter)) {
    check.refusal = kInvalidQuarterMessage;
    return check;
  }
  const int fullQuarter = quarterMinutes * 60;
  // Only the sum is checked, so 0 minutes and 90 seconds passes as 90. With 15-minute quarters,
  // 15:00 gives 900 and passes, while 15:01 gives 901 and is refused.
  s.clockSeconds = BoxValue(entry.minutes) * 60 + BoxValue(entry.seconds);
  if (s.clockSeconds <= 0 || s.clockSeconds > fullQuarter) {
    check.refusal = kInvalidTimeMessage;
    return check;
  }
  s.down = BoxValue(entry.down);
  if (!InRange(s.down, 1, kLastDown)) {
    check.refusal = kInvalidDownMessage;
    return check;
  }
  s.yardsToGo = BoxValue(entry.toGo);
  if (!InRange(s.yardsToGo, 0, kLongestDistance)) {
    check.refusal = kInvalidToGoMessage;
    return check;
  }
  s.ballSpot = BoxValue(entry.yardsToGoal);
  if (!InRange(s.ballSpot, 0, kLongestDistance)) {
    check.refusal = kInvalidToGoalMessage;
    return check;
  }
  // Needs the checked ball spot: 10 to go with the ball 4 yards from the goal becomes 4.
  s.yardsToGo = std::min(s.yardsToGo, s.ballSpot);
  s.possession = entry.possession;
  // Drawn after the last check, so a refused entry uses up no roll. Leaving one row out of the
  // roll keeps Random itself from being drawn.
  if (s.possession == ScenarioPossession::Random)
    s.possession = static_cast<ScenarioPossession>(draws.Roll(kScenarioPossessionRows - 1) - 1);
  s.score[1] = BoxValue(entry.visitorScore);
  s.score[2] = BoxValue(entry.homeScore);
  s.fullGame = s.quarter == 1 && s.clockSeconds == fullQuarter;
  check.situation = s;
  return check;
}

ScenarioEntry RandomScenario(int quarterMinutes, FormulaDraws& draws) {
  ScenarioEntry e;
  // The minutes are drawn within the league's quarter, so the situation
  // always passes the clock check.
  const int quarter = draws.Roll(4);
  const int minutes = draws.Roll(static_cast<std::int16_t>(quarterMinutes));
  // Rolled even when a full quarter discards it, so the number of rolls up to here doesn't depend
  // on the minutes.
  const int seconds = draws.Roll(60) - 1;
  const bool fullQuarter = minutes == quarterMinutes;
  e.quarter = std::to_string(quarter);
  e.minutes = std::to_string(minutes);
  e.seconds = fullQuarter ? std::string() : std::to_string(seconds);
  e.down = std::to_string(draws.Roll(4));

  // Six times in ten the distance stays 10; three times it is 1 to 10, and once 1 to 30.
  const int r = draws.Roll(10);
  int toGo = 10;
  if (r <= 3) {
    toGo = draws.Roll(10);
  } else if (r == 4) {
    toGo = draws.Roll(30);
  }
  e.toGo = std::to_string(toGo);
  // This first roll stands one time in five; otherwise the spot is redrawn from 21 to 80. It may
  // be shorter than the to-go distance, which CheckScenario then cuts.
  int toGoal = draws.Roll(99);
  if (draws.Roll(5) < 5) toGoal = draws.Roll(60) + 20;
  e.yardsToGoal = std::to_string(toGoal);
  e.possession = static_cast<ScenarioPossession>(draws.Roll(4) - 1);

  const int clock = minutes * 60 + (fullQuarter ? 0 : seconds);
  const int secondsLeftInGame = clock + (kRegulationQuarters - quarter) * quarterMinutes * 60;
  // With 15-minute quarters and 7:30 left in the third, 450 + 900 = 1350 seconds remain, so 2250 /
  // 90 gives 25 chances.
  const auto chances = static_cast<int>(
      std::nearbyint(static_cast<double>(kGameSeconds - secondsLeftInGame) / kSecondsPerScoringChance));
  std::array<int, 3> score{};
  for (int n = 0; n < chances; ++n) {
    // Each chance goes to one drawn side: 12 in 100 bring 7 points (now and then 6), 6 in 100
    // bring 3, and 1 in 1000 brings 2.
    const int side = draws.Roll(2);
    const int d = draws.Roll(100);
    if (d <= 12) {
      score[static_cast<std::size_t>(side)] += draws.Roll(30) == 1 ? 6 : 7;
    } else if (d <= 18) {
      score[static_cast<std::size_t>(side)] += 3;
    } else if (d == 19 && draws.Roll(10) == 1) {
      score[static_cast<std::size_t>(side)] += 2;
    }
  }
  e.visitorScore = std::to_string(score[1]);
  e.homeScore = std::to_string(score[2]);
  return e;
}

void ApplyScenario(Game& game, const ScenarioSituation& s) {
  GameSituation& g = game.situation;
  g.Quarter = s.quarter;
  g.ClockSeconds = s.clockSeconds;
  g.Down = s.down;
  g.YardsToGo = s.yardsToGo;
  g.BallSpot = s.ballSpot;
  // Possession must already be settled: a Random value would fall through as a plain home ball.
  const bool visitorBall =
      s.possession == ScenarioPossession::VisitorBall || s.possession == ScenarioPossession::HomeKicksOff;
  g.OffenseSide = visitorBall ? 1 : 2;
  g.DefenseSide = 3 - g.OffenseSide;
  const bool kickoff =
      s.possession == ScenarioPossession::VisitorKicksOff || s.possession == ScenarioPossession::HomeKicksOff;
  g.PlayBoxState = kickoff ? PlayBoxCode::Kickoff : PlayBoxCode::Offense;
  game.offense.OffensivePlayCall = kickoff ? "KICKOFF" : "";
  g.Score[1] = s.score[1];
  g.Score[2] = s.score[2];
  // Marks the warning as given when the clock starts below 2:00; at exactly 120 seconds the flag
  // is left alone. The size test keeps an overtime quarter from indexing past the table.
  if (s.clockSeconds < kTwoMinutes && s.quarter < static_cast<int>(game.tables.TwoMinuteWarningGiven.size()))
    game.tables.TwoMinuteWarningGiven[static_cast<std::size_t>(s.quarter)] = true;
  g.GameType = GameTypeCode::Scenario;
  game.modes.CoinTossDone = true;
}

}  // namespace fb
