#include "engine/stats/GameRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/TextTrim.h"
#include "store/League.h"

namespace fb {

namespace {

constexpr int kResultColumnWidth = 25;
constexpr int kTeamNameWidth = 15;
constexpr int kAbbreviationWidth = 3;
constexpr int kDriveSpotWidth = 6;
// The drive line before its completion ends with " yards "; the completion
// keeps all of it but that last blank.
constexpr int kDriveLineKept = 44;
constexpr int kDriveTimeWidth = 7;
constexpr int kDriveResultWidth = 35;
constexpr int kSafetyLineWidth = 82;
constexpr int kMidfield = 50;

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string MinutesAndSeconds(int seconds, int width) {
  return fmt::format("{:>{}}", fmt::format("{}:{:02}", seconds / 60, seconds % 60), width);
}

// Grows a record list to hold entry `number` (1-based) and returns it.
template <class T>
T& Entry(std::vector<T>& list, int number) {
  if (static_cast<int>(list.size()) < number) list.resize(static_cast<std::size_t>(number));
  return list[static_cast<std::size_t>(number - 1)];
}

int ScoredPeriod(int quarter) { return std::clamp(quarter, 1, kScoredPeriodCount); }

}  // namespace

std::string NumberText(int value) { return value >= 0 ? " " + std::to_string(value) : std::to_string(value); }

std::string FitText(std::string_view text, int width) {
  std::string fitted(text.substr(0, static_cast<std::size_t>(width)));
  fitted.resize(static_cast<std::size_t>(width), ' ');
  return fitted;
}

std::string LastNameOf(const PlaySide& side, int slot) {
  if (!ValidSlot(slot)) return {};
  return std::string(TrimRightBlanks(side.lastNames[slot]));
}

std::string ShortNameOf(const PlaySide& side, int slot) {
  if (!ValidSlot(slot)) return {};
  return std::string(TrimRightBlanks(side.shortNames[slot]));
}

std::string TeamNameField(const PlaySide& side) { return FitText(side.team.city, kTeamNameWidth); }

std::string AbbreviationField(const PlaySide& side) { return FitText(side.team.abbreviation, kAbbreviationWidth); }

std::string TimeText(int seconds) {
  const int minutes = seconds / 60;
  return NumberText(minutes) + fmt::format(":{:02}", seconds - 60 * minutes);
}

const std::string& RebuildClockText(Game& game) {
  const GameSituation& s = game.situation;
  game.tables.ClockText = std::to_string(s.Quarter) + MinutesAndSeconds(s.ClockSeconds, 6) + "  ";
  return game.tables.ClockText;
}

std::string ScoreText(const Game& game) {
  return fmt::format("{:>2}-{}", game.situation.Score[1], game.situation.Score[2]);
}

void SetResultColumn(Game& game, std::string_view text) {
  game.log.Row(game.situation.DriveGridRowCount).SetColumn(DriveGridColumn::ResultText, text);
}

void AppendResultColumn(Game& game, std::string_view text) {
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  std::string now(TrimRightBlanks(row.Column(DriveGridColumn::ResultText)));
  now += text;
  row.SetColumn(DriveGridColumn::ResultText, std::string_view(now).substr(0, kResultColumnWidth));
}

std::string HighlightPrefix(const Game& game, int side) {
  const GameSituation& s = game.situation;
  return std::to_string(s.Quarter) + " " + MinutesAndSeconds(s.ClockSeconds, 5) + "  " +
         AbbreviationField(game.Side(side)) + " ";
}

void AddHighlight(Game& game, std::string text) {
  PerGameTables& t = game.tables;
  t.HighlightCount = std::min(t.HighlightCount + 1, kMaxHighlightPlays);
  Entry(t.HighlightPlays, t.HighlightCount) = HighlightPlay{std::move(text), game.situation.FilmPlayCount};
}

void OpenDriveLine(Game& game) {
  PerGameTables& t = game.tables;
  const GameSituation& s = game.situation;
  t.DriveChartCount = std::min(t.DriveChartCount + 1, kMaxDriveChartLines);
  t.DriveStartQuarter = s.Quarter;
  if (s.BallSpot == kMidfield)
    t.DriveStartSpot = "    50";
  else if (s.BallSpot > kMidfield)
    t.DriveStartSpot = AbbreviationField(game.Offense()) + NumberText(100 - s.BallSpot);
  else
    t.DriveStartSpot = AbbreviationField(game.Defense()) + NumberText(s.BallSpot);
  Entry(t.DriveChartFilmIndex, t.DriveChartCount) = s.FilmPlayCount;
  Entry(t.DriveChartLines, t.DriveChartCount).clear();
}

namespace {

// A drive's time as " m:ss". Every drive shows its own: a drive that ran no
// seconds shows " 0:00", never the time of the drive before.
void SetDriveTime(Game& game) {
  const int seconds = std::max(game.flow.DriveSeconds, 0);
  game.tables.DriveStartText = NumberText(seconds / 60) + fmt::format(":{:02}", seconds % 60);
}

void CompleteDriveLine(Game& game) {
  PerGameTables& t = game.tables;
  if (t.DriveChartCount < 1) return;
  SetDriveTime(game);
  std::string& line = Entry(t.DriveChartLines, t.DriveChartCount);
  line = FitText(line, kDriveLineKept) + " " + FitText(t.DriveStartText, kDriveTimeWidth) + " " +
         FitText(game.drive.DriveResultText, kDriveResultWidth);
}

}  // namespace

void CountDrivePlay(Game& game) {
  PerGameTables& t = game.tables;
  GameSituation& s = game.situation;
  ++s.DrivePlays;
  game.flow.DriveYards += game.result.PlayYards;
  if (s.DrivePlays == 1) OpenDriveLine(game);
  if (t.DriveChartCount < 1) return;

  Entry(t.DriveChartLines, t.DriveChartCount) =
      " " + std::to_string(t.DriveStartQuarter) + " " + TeamNameField(game.Offense()) + " " +
      FitText(t.DriveStartSpot, kDriveSpotWidth) + " " + fmt::format("{:>2}", s.DrivePlays) + " plays " +
      fmt::format("{:>3}", game.flow.DriveYards) + " yards ";
  if (game.flow.DriveSeconds > 0) SetDriveTime(game);
  if (!game.drive.DriveResultText.empty()) CompleteDriveLine(game);
}

void EndDrive(Game& game, std::string result) {
  game.drive.DriveResultText = std::move(result);
  game.situation.DrivePlays = 0;
  game.flow.DriveYards = 0;
  CompleteDriveLine(game);
}

void AddScore(Game& game, int side, int points, std::string line) {
  PerGameTables& t = game.tables;
  game.situation.Score[side] += points;
  t.QuarterScores[side][static_cast<std::size_t>(ScoredPeriod(game.situation.Quarter))] += points;
  ++t.ScoringSummaryCount;
  Entry(t.ScoringSummaryLines, t.ScoringSummaryCount) = std::move(line);
  Entry(t.ScoringPlayFilmIndex, t.ScoringSummaryCount) = game.situation.FilmPlayCount;
}

void AddSafetyLine(Game& game, const League& league, int side, int defender, std::string_view foul) {
  constexpr int kSafetyPoints = 2;
  std::string text =
      game.tables.ClockText + TeamNameField(game.Side(side)) + " Safety " + LastNameOf(game.Side(side), defender);
  if (!foul.empty()) text += " (" + std::string(foul) + ")";
  // The line ends with the score the safety makes.
  AddScore(game, side, kSafetyPoints, {});
  game.tables.ScoringSummaryLines.back() = FitText(text, kSafetyLineWidth) + " " + ScoreText(game);
  StampPlayLogScore(game, league);
}

}  // namespace fb
