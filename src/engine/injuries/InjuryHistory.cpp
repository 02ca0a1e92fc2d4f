/*
 * Builds, stores and checks the fixed-column injury history lines. InjuryHistoryLine joins the
 * padded fields from the game's current state. AppendInjuryHistory queues that line in the game's
 * tables, and StageInjuryHistory later quotes queued lines and writes them behind what the season
 * folder's file already holds. Imported lines take the same last step, but only after
 * IsInjuryHistoryLine has accepted their layout. The line is made when it is appended, so the
 * injury, the clock and the player's status letter must be set by then.
 */
#include "engine/injuries/InjuryHistory.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/stats/GameRecords.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kLinePrefix = "Game ";
constexpr int kGameNumberWidth = 2;
// The widths and the blanks that InjuryHistoryLine puts between fields must add up to the columns
// below: 5 + 2 + 1 + 9 ends at 17, the city fills 18-32, a blank 33, the name 34-53, a blank 54.
constexpr int kKindWidth = 9;
constexpr int kCityWidth = 15;
constexpr int kNameWidth = 20;
constexpr int kClockWidth = 5;
// 1-based columns of the layout.
constexpr std::size_t kGameNumberColumn = 6;
constexpr std::size_t kCityColumn = 18;
constexpr std::size_t kNameColumn = 34;
constexpr std::size_t kStatusColumn = 55;
constexpr std::size_t kLastReadColumn = 74;

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

// A quotation mark would end the field early and a line break would split
// the line: both read back as two broken lines.
std::string SafeField(std::string_view text, int width) {
  std::string safe = FitText(text, width);
  // Each bad character is swapped for one blank after the fitting, so the field keeps its width
  // and the later columns stay in place.
  for (char& c : safe)
    if (c == '"' || IsControl(c)) c = ' ';
  return safe;
}

std::string GameNumberText(const PlaySide& side) {
  // The record holds the games finished so far, so one is added for the game being played: 3 won,
  // 2 lost and 0 tied give "6 ".
  const int games = side.team.won + side.team.lost + side.team.tied + 1;
  return FitText(std::to_string(games), kGameNumberWidth);
}

std::string KindText(const Game& game, InjuryHistoryKind kind) {
  switch (kind) {
    case InjuryHistoryKind::PreGame:
      return FitText("Pre", kKindWidth);
    case InjuryHistoryKind::PostGame:
      return "F   Post ";
    case InjuryHistoryKind::InGame:
      break;
  }
  // Nine characters again: quarter 3 with "12:05" left gives "Q3 12:05 ". A longer clock text
  // keeps its last five characters.
  const std::string clock = TimeText(game.situation.ClockSeconds);
  const std::string clockField = clock.size() > kClockWidth ? clock.substr(clock.size() - kClockWidth) : clock;
  return FitText("Q" + std::to_string(game.situation.Quarter) + " " + FitText(clockField, kClockWidth) + " ",
                 kKindWidth);
}

std::string InGameStatus(const InjuryState& injury, std::string_view statusLetter) {
  // A severity outranks the length. Only when it is blank does the length speak, counting this
  // game too: 2 is "1 Week", with a lower-case status letter adding the word, and 4 is "3 Weeks".
  // The longest text, "1 Week(Questionable)", fills columns 55-74 exactly.
  const std::string_view severity = TrimBlanks(injury.InjurySeverity);
  if (!severity.empty()) {
    if (severity == "DOUBTFUL") return "Doubtful";
    if (severity == "QUESTIONABLE") return "Questionable";
    if (severity == "PROBABLE") return "Probable";
    if (severity == "OUT") return "Out";
    if (severity == "TEMP") return "Temporary";
    return "";
  }
  const int length = injury.InjuryLength;
  if (length == 1) return "Out";
  if (length == 2) {
    if (statusLetter == "o") return "1 Week";
    if (statusLetter == "q") return "1 Week(Questionable)";
    if (statusLetter == "d") return "1 Week(Doubtful)";
    if (statusLetter == "p") return "1 Week(Probable)";
    return "";
  }
  if (length >= 3) return std::to_string(length - 1) + " Weeks";
  return "";
}

std::string StatusText(const Game& game, const PlaySide& side, int player, InjuryHistoryKind kind) {
  const int length = game.injury.InjuryLength;
  switch (kind) {
    case InjuryHistoryKind::PreGame:
      return "Out";
    case InjuryHistoryKind::PostGame:
      return std::to_string(length - 1) + (length == 2 ? " Week" : " Weeks");
    case InjuryHistoryKind::InGame:
      break;
  }
  return InGameStatus(game.injury, TrimBlanks(side.players[player].depth.injuryStatus));
}

std::string QuotedLine(std::string_view line) { return "\"" + std::string(line) + "\"\r\n"; }

}  // namespace

std::string InjuryHistoryLine(const Game& game, int side, int player, InjuryHistoryKind kind) {
  const PlaySide& ps = game.Side(side);
  return std::string(kLinePrefix) + GameNumberText(ps) + " " + KindText(game, kind) +
         SafeField(ps.team.city, kCityWidth) + " " + SafeField(ps.players[player].player.fullName, kNameWidth) + " " +
         StatusText(game, ps, player, kind);
}

void AppendInjuryHistory(Game& game, int side, int player, InjuryHistoryKind kind) {
  PerGameTables& tables = game.tables;
  // The pending list takes every line; the cap below holds only for the box score's copy.
  tables.InjuryHistoryPending.push_back(InjuryHistoryLine(game, side, player, kind));
  if (static_cast<int>(tables.InjuryHistoryLines.size()) < kMaxInjuryHistoryLines)
    tables.InjuryHistoryLines.push_back(tables.InjuryHistoryPending.back());
}

void StageInjuryHistory(FolderSession& season, std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += QuotedLine(line);
  // With no lines nothing is written, so the file stays as it was.
  if (text.empty()) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  season.Write(kInjuryHistoryFileName, season.Length(kInjuryHistoryFileName), std::span(bytes, text.size()));
}

bool IsInjuryHistoryLine(std::string_view line) {
  // The length is tested first because the lookups below index the line without a check of their
  // own.
  if (line.size() < kStatusColumn - 1 || line.size() > kLastReadColumn) return false;
  if (!line.starts_with(kLinePrefix)) return false;
  for (const char c : line)
    if (c == '"' || IsControl(c)) return false;
  const auto at = [&](std::size_t column) { return line[column - 1]; };
  const auto field = [&](std::size_t column, int width) {
    return line.substr(column - 1, static_cast<std::size_t>(width));
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const char tens = at(kGameNumberColumn);
  const char units = at(kGameNumberColumn + 1);
  // A one-digit game number is left-aligned, so its second place may be blank. The kind and status
  // columns are not looked at.
  return isDigit(tens) && (isDigit(units) || units == ' ') && at(kGameNumberColumn + 2) == ' ' &&
         !TrimBlanks(field(kCityColumn, kCityWidth)).empty() && at(kNameColumn - 1) == ' ' &&
         !TrimBlanks(field(kNameColumn, kNameWidth)).empty() && at(kStatusColumn - 1) == ' ';
}

int StageImportedInjuryHistory(FolderSession& season, std::span<const std::string> lines, int mostLines) {
  std::vector<std::string> taken;
  int refused = 0;
  int looked = 0;
  for (const std::string& line : lines) {
    // A line that is not laid out as the league's own would spoil the
    // injury reports that read the file.
    std::string trimmed(TrimRightBlanks(line));
    // The count moves for refused lines too, so `mostLines` bounds the lines examined, not those
    // taken: with 10 allowed, 12 well-formed lines stage 10 and return 2. A padding line trims to
    // nothing and counts as refused.
    if (looked++ < mostLines && IsInjuryHistoryLine(trimmed))
      taken.push_back(std::move(trimmed));
    else
      ++refused;
  }
  StageInjuryHistory(season, taken);
  return refused;
}

}  // namespace fb
