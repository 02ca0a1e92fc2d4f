/*
 * Appends a snapshot of a schedule game to the league's ticker file when the clock lies in one of
 * three windows of a period. The file's length gives the next record number and a partly random
 * test of the clock gives the phase. Only with a phase is the game's state gathered into a record
 * and written. The phase and record number are kept in the game's ticker state, which also
 * remembers a reported failure.
 */
#include "engine/clock/ScoreTicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/stats/GameRecords.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/ScoreTickerFile.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kNearTenMinutes = 1;
constexpr int kNearFiveMinutes = 2;
constexpr int kLastSeconds = 3;
constexpr std::string_view kFailureTitle = "Score Ticker";

// Out-of-range values stick at the ends instead of wrapping: 300 gives 255, where a bare cast
// would give 44.
std::uint8_t ByteOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// A short last record counts as a record once it holds a tenth of one.
int TickerRecordsIn(std::uintmax_t fileLength) {
  return static_cast<int>(std::floor(static_cast<double>(fileLength) / ScoreTickerRecord::kLength + 0.9));
}

// The phase of the period the clock shows, or 0 when it is in none.
int TickerPhase(int seconds, FormulaDraws& draws) {
  // The upper edge falls between 631 and 675 seconds, drawn afresh at each call. A match here
  // returns before the second roll, so a call takes one draw or two.
  const int nearTen = 630 + draws.Roll(45);
  if (seconds >= 600 && seconds <= nearTen) return kNearTenMinutes;
  const int nearFive = 330 + draws.Roll(45);
  if (seconds >= 300 && seconds <= nearFive) return kNearFiveMinutes;
  if (seconds >= 0 && seconds <= 30) return kLastSeconds;
  return 0;
}

std::string CityAndScore(const Game& game, int side) {
  return std::string(TrimRightBlanks(game.Side(side).team.city)) + " " + std::to_string(game.situation.Score.at(side));
}

ScoreTickerRecord TickerRecordOf(const Game& game, int phase) {
  const GameSituation& s = game.situation;
  const PerGameTables& t = game.tables;
  ScoreTickerRecord r;
  r.week = ByteOf(t.CurrentWeek);
  r.phase = ByteOf(phase);
  r.quarter = ByteOf(s.Quarter);
  r.clock = TrimBlanks(TimeText(s.ClockSeconds));
  r.scoreLine = CityAndScore(game, 1) + " " + CityAndScore(game, 2);
  const int line = t.ScoringSummaryCount;
  // With no score yet, or a count past the table, `lastScore` keeps its default.
  if (line >= 1 && line <= static_cast<int>(t.ScoringSummaryLines.size()))
    r.lastScore = t.ScoringSummaryLines[static_cast<std::size_t>(line - 1)];
  r.homeTeam = ByteOf(game.SideTeamNumber[2]);
  r.visitorTeam = ByteOf(game.SideTeamNumber[1]);
  r.phaseAgain = r.phase;
  r.gameNumber = static_cast<std::int16_t>(t.CurrentGameIndex);
  for (int side = 1; side <= 2; ++side) {
    // Sides count from 1, the record's arrays from 0.
    const auto i = static_cast<std::size_t>(side - 1);
    const TeamRecord& team = game.Side(side).team;
    r.scores[i] = ByteOf(s.Score.at(side));
    r.won[i] = team.won;
    r.lost[i] = team.lost;
    r.tied[i] = team.tied;
  }
  return r;
}

}  // namespace

void WriteScoreTicker(Game& game, GameEnvironment& env) {
  if (game.tables.ScheduleGameFlag != "Y"sv) return;
  const fs::path path = ResolveInFolder(env.program.setup.LeagueFolder, kTickerFileName);
  const int records = TickerRecordsIn(FileLength(path));
  const int phase = TickerPhase(game.situation.ClockSeconds, env.draws);
  if (phase == 0) return;
  ScoreTickerState& ticker = game.ticker;
  ticker.TickerPhaseNow = phase;
  // Once the file is full, the last record is overwritten: the number stops at the maximum.
  ticker.TickerRecordCount = std::min(records + 1, kMaxTickerRecords);
  try {
    WriteRecord(path, ScoreTickerRecord::kLength, ticker.TickerRecordCount, EncodeRecord(TickerRecordOf(game, phase)));
  } catch (const FileError& e) {
    if (!ticker.WriteFailureReported && env.prompt != nullptr)
      env.prompt->Inform(std::string("The score ticker could not be written.\n") + e.what(), kFailureTitle);
    // Set even without a prompt, so a later failure in this game stays silent too.
    ticker.WriteFailureReported = true;
  }
}

}  // namespace fb
