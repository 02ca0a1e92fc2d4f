#include "engine/snap/ChallengesStatsAndDowns.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "engine/challenges/ChallengeOutcome.h"
#include "engine/clock/DownAndDistance.h"
#include "engine/stats/GameRecords.h"
#include "engine/stats/PlayStats.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kLastSecondsWithoutReview = 30;
constexpr int kBoothSeconds = 121;
constexpr int kChallengesFourthQuarter = 4;

bool ChallengesAnyHumanCoach(const Game& game) {
  return game.situation.CoachControl[1] == 'H' || game.situation.CoachControl[2] == 'H';
}

std::string Abbreviation(const PlaySide& side) { return std::string(TrimBlanks(side.team.abbreviation)); }
std::string TeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

// The situation, the call or the flag rules a review out.
bool ReviewRuledOut(const Game& game) {
  const GameSituation& s = game.situation;
  return game.penalty.FoulCategory != "N"sv || s.ClockSeconds < kLastSecondsWithoutReview ||
         game.snap.CanceledPlay == 1 || game.penalty.FlagOnPlay || s.Quarter > kChallengesFourthQuarter ||
         game.offense.OffensivePlayCall.IsOneOf({"BADSNAP", "FUMBLEPUNT", "FUMBLEPUNT-RUN", "NO-PLAY", "QBKNEEL", "SPIKE"});
}

// Late in a half, and by league option for scores and turnovers, the booth
// reviews the call instead of a coach.
bool BoothReviews(const Game& game, const LeagueRulesRecord& rules) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  const bool lateInHalf = (s.Quarter == 2 || s.Quarter >= kChallengesFourthQuarter) && s.ClockSeconds < kBoothSeconds;
  const bool scoring = rules.BoothReplayScoring != 0 && s.TouchdownFlag;
  const bool turnover = rules.BoothReplayTurnovers != 0 && (r.FumbleState == "D"sv || r.PassResult == "I"sv);
  return lateInHalf || scoring || turnover;
}

// A computer challenger weighs the call. The later tests override the
// earlier ones, and each takes its draw whatever the others found.
bool ComputerChallenges(Game& game, GameEnvironment& env) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  ChallengeState& ch = game.challenge;
  const std::string& kind = r.ChallengeKind;
  const bool offenseChallenges = ch.ChallengingSide == s.OffenseSide;
  const bool intercepted = r.PassResult == "I"sv;
  const auto roll = [&env](int n) { return env.draws.Roll(static_cast<std::int16_t>(n)); };

  bool challenge = true;
  if (ch.OverturnChance < 10 + roll(15)) challenge = false;
  if (offenseChallenges && r.FumbleState == "D"sv && (r.PlayYards >= s.YardsToGo || s.Down != 4)) challenge = true;
  if (offenseChallenges && intercepted) challenge = true;

  // The booth's own reviews of scores and turnovers seldom reverse.
  const bool doubtful = roll(10) < 9;
  if (doubtful && ch.BoothReview && (s.TouchdownFlag || intercepted || r.FumbleState != "N"sv))
    ch.OverturnChance = roll(20);

  const bool spot = kind == kBallSpotChallenge;
  const int spotBar = 70 + roll(20);
  if (spot && s.Down < 3 && ch.OverturnChance < spotBar) challenge = false;
  const int earlySpotBar = 90 + roll(10);
  if (spot && s.Quarter < kChallengesFourthQuarter && s.Down < 3 && ch.OverturnChance < earlySpotBar) challenge = false;

  // A catch short of the line to gain on a late down wins nothing back.
  const bool catchCall = kind == kCatchNotDroppedChallenge || kind == kCatchNotTrappedChallenge;
  if (offenseChallenges && r.FumbleState == "N"sv && !s.TouchdownFlag && catchCall &&
      game.matchups.PassDepth < s.YardsToGo && s.Down >= 3)
    challenge = false;
  return challenge;
}

// The play's statistics, when it counts, and then the chains.
void BookPlayAndMoveChains(Game& game, GameEnvironment& env) {
  if (game.penalty.PlayCounts) {
    if (env.postGame != nullptr) {
      env.postGame->UpdatePlayStats(game, env);
    } else {
      UpdatePlayStats(game, env);
    }
  }
  UpdateDownAndDistance(game, env);
}

std::string TouchdownResultText(const Game& game) {
  const GameSituation& s = game.situation;
  return "Touchdown, " + Abbreviation(game.Side(1)) + NumberText(s.Score[1]) + " " + Abbreviation(game.Side(2)) +
         NumberText(s.Score[2]);
}

// A review that was made gets a row of its own in the drive grid and a line
// of narration; a booth review that confirms the call passes unremarked.
void LogReview(Game& game, GameEnvironment& env) {
  ChallengeState& ch = game.challenge;
  ++ch.ChallengeCount;
  const bool won = ch.ChallengeResult == "WON"sv;
  if (game.situation.TouchdownFlag) game.drive.DriveResultText = TouchdownResultText(game);
  if (!won && ch.BoothReview) return;

  // The review's film play shows the kind of the play it reviewed, whose
  // film play is the last one written.
  const int reviewedKind = game.situation.FilmPlayCount >= 1 ? game.log.Film(game.situation.FilmPlayCount).playKind : 0;
  const int rowsBefore = game.situation.DriveGridRowCount;
  AddPlayLogEntry(game, env.program);
  const bool logged = game.situation.DriveGridRowCount != rowsBefore;
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  for (DriveGridColumn column : {DriveGridColumn::OffenseCode, DriveGridColumn::DefenseCode,
                                 DriveGridColumn::OffenseFormationCode, DriveGridColumn::DefenseFormationCode})
    row.SetColumn(column, "");
  const std::string offense = Abbreviation(game.Offense());
  if (ch.BoothReview) {
    row.SetColumn(DriveGridColumn::ResultText, offense + " Booth Reverses Call");
    AppendNarrationLine(game, "Replay Booth Reverses Call", 0);
    if (logged) RecordOneLineFilmEntry(game, "Replay Booth Reverses Call", reviewedKind);
    return;
  }
  const PlaySide& challenger = game.Side(ch.ChallengingSide);
  const std::string verdict(won ? " Wins Challenge"sv : " Loses Challenge"sv);
  row.SetColumn(DriveGridColumn::ResultText, offense + " " + Abbreviation(challenger) + verdict);
  AppendNarrationLine(game, TeamName(challenger) + verdict, 0);
  // The review is a film play of its own, of the play it reviewed.
  if (logged) RecordOneLineFilmEntry(game, TeamName(challenger) + verdict, reviewedKind);
}

}  // namespace

void ChallengesStatisticsAndDowns(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  PlayResult& r = game.result;
  ChallengeState& ch = game.challenge;
  // Only a review of this snap is logged below.
  ch.ChallengeResult.clear();

  if (env.rules.ChallengesPerGame != 0) AssessChallengeablePlay(game, env);
  ch.BoothReview = false;
  if (ReviewRuledOut(game)) r.ChallengeKind.clear();
  if (!r.ChallengeKind.empty() && BoothReviews(game, env.rules)) ch.BoothReview = true;
  if (game.offense.OffensivePlayCall.Is("TIME-OFFENSE") || game.defense.DefensivePlayCall.Is("TIME-DEFENSE") ||
      game.penalty.SafetyByPenalty == 1)
    r.ChallengeKind.clear();
  if (r.ChallengeKind.empty()) ch.BoothReview = false;
  if (game.snap.CanceledPlay == 1) game.penalty.PlayCounts = false;

  if (r.ChallengeKind.empty()) BookPlayAndMoveChains(game, env);

  if (!s.ClockStopped) s.TempoBeforeStop = s.Tempo;

  if (!r.ChallengeKind.empty() && s.CoachControl[ch.ChallengingSide] == 'C' && !ComputerChallenges(game, env)) {
    BookPlayAndMoveChains(game, env);
    r.ChallengeKind.clear();
  }

  if (!r.ChallengeKind.empty()) {
    DecidePendingChallenge(game, env);
    if (ChallengesAnyHumanCoach(game) && !game.modes.InstantMode)
      env.host.UpdateScreen(game, ScreenUpdate::RedrawField);
    BookPlayAndMoveChains(game, env);
  }

  if (!ch.ChallengeResult.empty()) LogReview(game, env);
}

}  // namespace fb
