#include "engine/clock/PeriodEnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/clock/ScoreTicker.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kGameSides = 2;
constexpr int kHalftimeRestSteps = 15;
constexpr int kRegulationEndRestSteps = 7;
constexpr int kQuarterRestSteps = 5;
// A temporary ("R") injury runs down by these plays at a break.
constexpr int kBreakPlaysRecovered = 5;
constexpr int kHalftimePlaysRecovered = 20;
constexpr int kHalftimeExtraRecoveryChances = 5;
constexpr int kSecondHalfTimeouts = 3;
constexpr int kOvertimeTimeouts = 2;
constexpr int kCollegeOvertimeSpot = 25;
constexpr int kHighSchoolOvertimeSpot = 10;
constexpr int kOvertimeKickoffSpot = 65;
// College overtime keeps a standing clock.
constexpr int kCollegeOvertimeClock = 300;
constexpr int kTouchdownMargin = 6;
constexpr int kScoringLineWidth = 82;
constexpr int kOvertimeRuleSuddenDeath = 1;
constexpr int kOvertimeRule2010 = 2;
// A season year the era table cannot speak for reads as this one.
constexpr int kFallbackSeasonYear = 2009;
constexpr int kFirstEraSeasonYear = 1920;
constexpr int kLastEraSeasonYear = 2050;
// An alternating-possession overtime counts its series this far.
constexpr int kMaxCountedSeries = 25;

bool CollegeStyle(const LeagueRulesRecord& rules) { return rules.IsCollege() || rules.HighSchoolRules != 0; }

bool ScoresLevel(const Game& game) { return game.situation.Score[1] == game.situation.Score[2]; }

int ScoreDifference(const Game& game) { return std::abs(game.situation.Score[1] - game.situation.Score[2]); }

void Show(Game& game, GameEnvironment& env, ScreenUpdate what) {
  if (!game.modes.InstantMode) env.host.UpdateScreen(game, what);
}

void RedrawAndRefresh(Game& game, GameEnvironment& env) {
  Show(game, env, ScreenUpdate::RedrawField);
  Show(game, env, ScreenUpdate::RefreshGameScreen);
}

// The clock of the current drive-grid row and film play, after the clock was
// set back or stood still.
void StampClock(Game& game) {
  const GameSituation& s = game.situation;
  game.log.Row(s.DriveGridRowCount).SetColumn(DriveGridColumn::Time, DriveGridTime(s.ClockSeconds));
  game.log.Film(s.FilmPlayCount).clockSeconds = static_cast<std::int16_t>(s.ClockSeconds);
}

// A label row in the drive grid, a blank row apart from the play before.
void LabelDriveGrid(Game& game, std::string_view label) {
  game.situation.DriveGridRowCount += 2;
  game.log.Row(game.situation.DriveGridRowCount).SetColumn(DriveGridColumn::ResultText, label);
}

std::string* CurrentScoringLine(Game& game) {
  PerGameTables& t = game.tables;
  const int count = t.ScoringSummaryCount;
  if (count < 1 || count > static_cast<int>(t.ScoringSummaryLines.size())) return nullptr;
  return &t.ScoringSummaryLines[static_cast<std::size_t>(count - 1)];
}

// The scoring line gets the clock in front, once: a line that starts with a
// period number already has it.
void PrefixScoringLine(Game& game) {
  const std::string& clock = RebuildClockText(game);
  std::string* line = CurrentScoringLine(game);
  if (line == nullptr) return;
  const char first = line->empty() ? ' ' : line->front();
  if (first >= '1' && first <= '5') return;
  *line = clock + std::string(TrimBlanks(*line));
}

void CompleteDriveChartLine(Game& game) {
  PerGameTables& t = game.tables;
  if (t.DriveChartCount < 1) return;
  SettleDriveChartLine(game);
  if (static_cast<int>(t.DriveChartLines.size()) < t.DriveChartCount)
    t.DriveChartLines.resize(static_cast<std::size_t>(t.DriveChartCount));
  std::string& line = t.DriveChartLines[static_cast<std::size_t>(t.DriveChartCount - 1)];
  WriteCompletedDriveLine(line, t.DriveStartText, game.drive.DriveResultText);
}

void RestPlayers(Game& game, GameEnvironment& env, int steps) {
  for (int s = 1; s <= kGameSides; ++s) {
    for (FatigueCounters& counters : game.Side(s).fatigue) {
      counters.ConsecutivePlays = 0;
      counters.PeriodPlays = 0;
    }
  }
  game.condition.BreakInPlay = true;
  for (int i = 0; i < steps; ++i) UpdateFatigueMeters(game, env);
  game.condition.BreakInPlay = false;
}

bool RecoversAtBreak(const PlaySide& side, int slot) {
  const PlayerBlock& b = side.players[slot];
  if (side.teamNumber == 0 || b.player.teamNumber != side.teamNumber) return false;
  if (side.gameStats[slot].games == 0 || side.playsOut[slot] <= 0 || b.player.injuryGames > 0) return false;
  return b.depth.offensivePlays[kGameElement] > 0 || b.depth.defensivePlays[kGameElement] > 0;
}

void RecoverHurtPlayers(Game& game, GameEnvironment& env, bool halftime) {
  for (int s = 1; s <= kGameSides; ++s) {
    PlaySide& side = game.Side(s);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!RecoversAtBreak(side, slot)) continue;
      std::int16_t& out = side.playsOut[slot];
      if (TrimBlanks(side.players[slot].depth.injuryStatus) != "R"sv) {
        const int chances = halftime ? 1 + kHalftimeExtraRecoveryChances : 1;
        for (int c = 0; c < chances && out > 0; ++c) {
          if (env.draws.Roll(out) == 1) out = 0;
        }
      } else {
        out = static_cast<std::int16_t>(out - kBreakPlaysRecovered - (halftime ? kHalftimePlaysRecovered : 0));
      }
      if (out < 1) {
        out = 0;
        AnnouncePlayerAvailability(game, env, s, slot);
        // The break tells nobody: the lines of the play are gone.
        ResetNarration(game);
      }
    }
  }
}

// The league's rule when nobody is asked: overtime in the playoffs or when
// the league plays it, and only one period of it in the regular season.
bool OvertimeByRule(const Game& game, const GameEnvironment& env, int newQuarter) {
  const bool playoff = game.tables.PlayoffGameFlag;
  bool play = playoff || env.rules.PlayOvertime != 0;
  if (newQuarter > 5 && !playoff) play = false;
  return play;
}

void StartSecondHalf(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  game.defense.ClockStopWanted = {};
  s.Tempo = 0;
  for (int side = 1; side <= kGameSides; ++side) {
    s.TimeoutsLeft[side] = kSecondHalfTimeouts;
    s.AudiblesLeft[side] = env.rules.AudiblesPerHalf;
  }
  game.drive.DriveStartOffenseFormation = {};
  game.drive.DriveStartDefenseFormation = {};
  // A toss that never happened (a game resumed from an old file) leaves the
  // sides as they are rather than naming no side at all.
  if (s.SecondHalfOffenseSide >= 1 && s.SecondHalfOffenseSide <= kGameSides && s.SecondHalfDefenseSide >= 1 &&
      s.SecondHalfDefenseSide <= kGameSides) {
    s.OffenseSide = s.SecondHalfOffenseSide;
    s.DefenseSide = s.SecondHalfDefenseSide;
  }
  game.offense.OffensivePlayCall = "STARTHALF"_word;

  const int chooser = game.tables.SecondHalfChooser;
  if (chooser >= 1 && chooser <= kGameSides && s.CoachControl[chooser] == 'H') {
    const int other = kGameSides + 1 - chooser;
    const bool receive = env.host.ChooseSecondHalf(game, chooser) == SecondHalfChoice::Receive;
    s.OffenseSide = receive ? chooser : other;
    s.DefenseSide = receive ? other : chooser;
    s.SecondHalfOffenseSide = s.OffenseSide;
    s.SecondHalfDefenseSide = s.DefenseSide;
  }

  s.PlayBoxState = PlayBoxCode::Kickoff;
  LabelDriveGrid(game, "3rd Quarter");
  const std::string& kind = game.drive.CoverageKindBySide[s.DefenseSide];
  game.defense.CoverageKind = (kind == "MAN"sv || kind == "ZONE"sv) ? kind : "MAN";
  s.BallSpot = 100 - env.rules.KickoffSpot;
  s.Down = 1;
  s.YardsToGo = 10;
  Show(game, env, ScreenUpdate::RefreshGameScreen);
}

void StartOvertime(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  LabelDriveGrid(game, "    Overtime");
  ++s.DriveGridRowCount;
  for (int side = 1; side <= kGameSides; ++side) s.TimeoutsLeft[side] = kOvertimeTimeouts;
  const bool college = env.rules.IsCollege();
  if (s.Quarter == 5) {
    s.Down = 1;
    s.YardsToGo = 10;
    s.OffenseSide = env.draws.Roll(2);
    s.DefenseSide = kGameSides + 1 - s.OffenseSide;
    s.SecondHalfOffenseSide = s.DefenseSide;
    s.SecondHalfDefenseSide = s.OffenseSide;
    if (!game.modes.InstantMode) {
      const std::string what(college ? " will receive the ball first."sv : " will receive the overtime kick."sv);
      env.host.ShowOvertimeCoinToss(game, std::string(TrimBlanks(game.Offense().team.city)) + what);
    }
  }
  if (college) {
    s.BallSpot = kCollegeOvertimeSpot;
    s.PlayBoxState = PlayBoxCode::Offense;
  } else if (s.Quarter == 5) {
    s.BallSpot = kOvertimeKickoffSpot;
    s.PlayBoxState = PlayBoxCode::Kickoff;
  }
  if (env.rules.HighSchoolRules != 0) {
    s.BallSpot = kHighSchoolOvertimeSpot;
    s.PlayBoxState = PlayBoxCode::Offense;
  }
  game.period.HalfStarting = true;
  RedrawAndRefresh(game, env);
}

// The overtime question after a level period; true when overtime is played.
bool PlayOvertime(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const bool byRule = OvertimeByRule(game, env, s.Quarter);
  if (s.GameType == GameTypeCode::Exhibition) {
    const bool yes = env.host.AskOvertime(game, OvertimeQuestion{true, byRule});
    if (s.Quarter <= 5) s.PlayBoxState = PlayBoxCode::Kickoff;
    return yes;
  }
  bool yes = byRule;
  if (!game.modes.InstantMode) {
    yes = env.host.AskOvertime(game, OvertimeQuestion{false, byRule});
  } else {
    PerGameTables& t = game.tables;
    if (t.ScoringSummaryCount >= 1) {
      if (static_cast<int>(t.ScoringPlayFilmIndex.size()) < t.ScoringSummaryCount)
        t.ScoringPlayFilmIndex.resize(static_cast<std::size_t>(t.ScoringSummaryCount));
      t.ScoringPlayFilmIndex[static_cast<std::size_t>(t.ScoringSummaryCount - 1)] = s.FilmPlayCount;
    }
  }
  if (s.Quarter == 5) s.PlayBoxState = PlayBoxCode::Kickoff;
  return yes;
}

// The period's work once its clock has run out; true when the game ended or
// overtime was set up, which ends the call.
bool EndPeriod(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const LeagueRulesRecord& rules = env.rules;

  game.marks.QuarterEnded = 1;
  if (env.program.AutoplayRunning && s.CoachControl[1] == 'C' && s.CoachControl[2] == 'C')
    env.host.UpdateNowPlaying(game);

  const int restSteps = s.Quarter == 2   ? kHalftimeRestSteps
                        : s.Quarter == 4 ? kRegulationEndRestSteps
                                         : kQuarterRestSteps;
  RestPlayers(game, env, restSteps);

  game.period.PenaltyOnKickoff = 0;
  game.period.KickoffPenaltyYards = 0;
  s.TempoBeforeStop = 0;
  s.ClockStopped = true;

  std::string& result = game.drive.DriveResultText;
  if (result.empty()) result = "End Half"sv;
  if (s.Quarter > 3 && !ScoresLevel(game)) result = "Game Over"sv;
  CompleteDriveChartLine(game);

  // Time of possession needs nothing here: each side's is the sum of the
  // seconds its plays ran off, whatever the periods' lengths.

  RecoverHurtPlayers(game, env, s.Quarter == 2);
  Show(game, env, ScreenUpdate::DisplayScoreboard);

  if (s.Quarter <= 4) {
    ++s.DriveGridRowCount;
    game.log.Row(s.DriveGridRowCount).SetColumn(DriveGridColumn::DownDistance, "Qtr");
  }

  game.defense.ClockStopWanted = {};
  s.Tempo = 0;
  game.offense.NoHuddle = false;

  if (s.Quarter > 3 && ScoresLevel(game)) game.modes.PossessionOvertime = CollegeStyle(rules) ? 1 : 0;

  ++s.Quarter;
  s.ClockSeconds = rules.QuarterMinutes * 60;
  if (s.Quarter > 4 && ScoresLevel(game)) s.ClockSeconds = rules.OvertimeMinutes * 60;

  if (s.Quarter == 2 || s.Quarter == 4) {
    Show(game, env, ScreenUpdate::RefreshGameScreen);
    LabelDriveGrid(game, s.Quarter == 2 ? "2nd Quarter" : "4th Quarter");
  }
  if (s.Quarter == 3) StartSecondHalf(game, env);
  if (s.Quarter < 5) return false;

  if (!ScoresLevel(game) || !PlayOvertime(game, env)) {
    game.modes.GameOver = true;
    return true;
  }
  StartOvertime(game, env);
  return true;
}

// After every late overtime play while the scores differ; true when the
// college-style series ends the call.
bool KeepOvertimeScoring(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  PrefixScoringLine(game);
  if (!CollegeStyle(env.rules)) return false;

  if (s.PlayBoxState == PlayBoxCode::ExtraPoint) game.modes.GameOver = false;
  const int series1 = game.flow.OvertimeSeriesCount[1];
  const int series2 = game.flow.OvertimeSeriesCount[2];
  if (series1 == 0 && series2 == 0) {
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = env.rules.HighSchoolRules != 0 ? kHighSchoolOvertimeSpot : kCollegeOvertimeSpot;
    s.DrivePlays = 0;
    game.flow.DriveYards = 0;
    s.PossessionChanged = true;
    s.Tempo = 0;
    Show(game, env, ScreenUpdate::RefreshGameScreen);
  }
  if (series1 == series2) {
    if (series1 == 0 || series2 == 0) game.modes.GameOver = false;
    return true;
  }
  game.modes.GameOver = false;
  RedrawAndRefresh(game, env);
  return true;
}

}  // namespace

void HandleEndOfQuarter(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;

  // A computer offence that scores as the first half runs out still tries
  // the conversion.
  if (s.Quarter == 2 && s.TouchdownFlag && s.ClockSeconds < 1 && s.CoachControl[s.OffenseSide] == 'C') {
    s.ClockSeconds = 1;
    StampClock(game);
  }

  if (s.ClockSeconds < 1 && EndPeriod(game, env)) return;

  if (s.Quarter > 4 && !ScoresLevel(game) && KeepOvertimeScoring(game, env)) return;

  if (game.tables.ScheduleGameFlag == "Y"sv && env.rules.TenMinuteTicker == "Y"sv) WriteScoreTicker(game, env);
  game.defense.ClockStopWanted = {};
}

void CheckOvertimeEnd(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  const LeagueRulesRecord& rules = env.rules;
  const bool extraPointBox = s.PlayBoxState == PlayBoxCode::ExtraPoint;
  // Every play of regulation asks: none of the overtime's tests can hold
  // then, and only a finished game's touchdown line is left to complete.
  if (s.Quarter <= 4 && (!game.modes.GameOver || !extraPointBox)) [[likely]]
    return;
  const int margin = ScoreDifference(game);

  if (s.Quarter > 4 && !rules.IsCollege() && margin != 0) {
    if (margin == kTouchdownMargin) game.modes.GameOver = true;
    const TeamRecord& home = game.Side(2).team;
    int year = home.seasonYear;
    if (year < kFirstEraSeasonYear || year > kLastEraSeasonYear) year = kFallbackSeasonYear;
    const bool regularSeason =
        home.won + home.lost + home.tied < env.era.EraGames(1, year) && !game.tables.PlayoffGameFlag;
    const int rule = regularSeason ? rules.OvertimeRuleSeason : rules.OvertimeRulePlayoffs;
    if (rule == kOvertimeRuleSuddenDeath) game.modes.GameOver = true;
    if (rule == kOvertimeRule2010) {
      const auto period = static_cast<std::size_t>(std::clamp(s.Quarter, 1, kScoredPeriodCount));
      const auto& possessed = game.tables.OvertimePossessed;
      const auto& scores = game.tables.QuarterScores;
      if ((possessed[1] == 1 && possessed[2] == 1) || (scores[1][period] > 0 && scores[2][period] > 0))
        game.modes.GameOver = true;
    }
  }

  if (game.modes.PossessionOvertime == 1 && s.Quarter > 4) {
    const int series1 = game.flow.OvertimeSeriesCount[1];
    const int series2 = game.flow.OvertimeSeriesCount[2];
    const int played = series1 + series2;
    const bool evenSeries = series1 == series2;
    if (evenSeries && margin != 0 && played > 1) game.modes.GameOver = true;
    if (extraPointBox) game.modes.GameOver = false;
    if (margin == kTouchdownMargin || margin == 1) game.modes.GameOver = false;
    if (margin != 0 && (played == 0 || (played % 2 == 1 && played <= kMaxCountedSeries))) game.modes.GameOver = false;
    if (((margin == kTouchdownMargin && !extraPointBox) || margin == 1) && evenSeries && series1 > 0 && series2 > 0)
      game.modes.GameOver = true;
    if (extraPointBox && margin == kTouchdownMargin && std::abs(series1 - series2) == 1) game.modes.GameOver = false;
    s.ClockSeconds = kCollegeOvertimeClock;
    Show(game, env, ScreenUpdate::RefreshGameScreen);
    StampClock(game);
    return;
  }

  // A pro overtime touchdown ends the game with no try: its scoring line and
  // its play-log row are completed with the final score here.
  if (!game.modes.GameOver || !extraPointBox) return;
  std::string* line = CurrentScoringLine(game);
  if (line == nullptr) return;
  PrefixScoringLine(game);
  *line = FitText(*line, kScoringLineWidth) + " " + fmt::format("{:>2}", s.Score[1]) + "-" + std::to_string(s.Score[2]);
  StampPlayLogScore(game, env.league);
}

}  // namespace fb
