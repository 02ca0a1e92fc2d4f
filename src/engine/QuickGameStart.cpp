/*
 * Takes a game whose teams are loaded to its opening kickoff. StartQuickAutoplayGame prepares the
 * game, passes the month drawn from the home side's record to the weather callback, sets the mode
 * flags before publishing them, and ends with BuildKickoffState. That last step reads
 * AutoCoinToss, so the flag must be settled first; when it is off, the offence and defence sides
 * stay as they were.
 */
#include "engine/QuickGameStart.h"

#include <algorithm>
#include <array>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "store/RandomDraw.h"
#include "team/LoadChecks.h"

namespace fb {

namespace {

constexpr int kGamesPerMonth = 4;
constexpr int kOpeningTimeouts = 3;
constexpr char kComputerCoach = 'C';

}  // namespace

std::string_view GameMonth(int homeGamesPlayed) {
  static constexpr std::array<std::string_view, 4> kMonths = {"September", "October", "November", "December"};
  // Whole-number division moves the month on every four games: 7 gives index 1, October. From 16
  // games the index would pass the table, so it is held at December.
  const int index = std::clamp(homeGamesPlayed / kGamesPerMonth, 0, static_cast<int>(kMonths.size()) - 1);
  return kMonths[index];
}

void BuildKickoffState(Game& game, const LeagueRulesRecord& rules) {
  game.situation.Score = {};
  game.situation.ClockSeconds = rules.QuarterMinutes * 60;
  game.situation.Quarter = 1;
  game.situation.Down = 1;
  game.situation.YardsToGo = 10;
  // The rule's spot is measured from the other end of the field: 35 gives 65.
  game.situation.BallSpot = 100 - rules.KickoffSpot;

  SelectActivePlatoons(game, rules);
  game.offense.OffensivePlayCall = "KICKOFF";

  PerGameTables& tallies = game.tables;
  for (int s : {1, 2}) {
    const auto side = static_cast<std::size_t>(s);
    ResetTeamMiscCounters(game.Side(s).misc);
    game.situation.TimeoutsLeft[side] = kOpeningTimeouts;
    tallies.GameTurnovers[side] = 0;
    tallies.FirstDowns[side] = 0;
    tallies.YardageTally[side] = 0;
    tallies.PenaltiesBySide[side] = 0;
    tallies.PenaltyYardsBySide[side] = 0;
  }

  if (game.prepared.AutoCoinToss) {
    const int winner = RollNumber(2);
    game.prepared.CoinTossWinner = winner;
    // The sides are numbered 1 and 2, so 3 less one side is the other.
    game.prepared.CoinTossLoser = 3 - winner;
    // At a kickoff the offence is the receiving team: the winner receives
    // now and kicks off the second half.
    game.situation.OffenseSide = winner;
    game.situation.DefenseSide = 3 - winner;
    game.situation.SecondHalfDefenseSide = winner;
    game.situation.SecondHalfOffenseSide = 3 - winner;
  }

  game.flow.BlowoutMode = false;
  tallies.TwoMinuteWarningGiven[2] = false;
  tallies.TwoMinuteWarningGiven[4] = false;
  tallies.QuarterScores = {};
  game.defense.CoverageKind = "MAN";
  game.defense.CoverageDepth = "NORMAL";
  // By now the toss may have changed the sides and the coverage is set, neither of which the first
  // call could see.
  SelectActivePlatoons(game, rules);
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
}

void StartQuickAutoplayGame(Game& game, GameEnvironment& env, const SetWeatherForMonth& setWeather) {
  const LeagueRulesRecord& rules = env.rules;
  ProgramState& program = env.program;
  PrepareGame(game, env);

  program.ScreenMode = "GAME";
  for (int s : {1, 2}) game.Side(s).playsOut = {};

  const TeamRecord& home = game.Side(2).team;
  const std::string_view month = GameMonth(home.won + home.lost + home.tied);
  if (setWeather) setWeather(month);

  game.situation.Tempo = 0;
  game.flow.ZoomTarget = "N";
  game.modes.GameOver = false;
  game.modes.CoinTossDone = true;
  game.modes.GameStarted = false;
  game.modes.GameOverHandled = false;
  PublishGameFlags(game, program);

  const auto& coaches = game.situation.CoachControl;
  // The flag is only raised here: with any other pair of coaches it keeps the value it had.
  if (coaches[1] == kComputerCoach && coaches[2] == kComputerCoach) game.prepared.AutoCoinToss = true;
  BuildKickoffState(game, rules);
}

}  // namespace fb
