/*
 * Lists a team's played and unplayed games and fetches the stored box score of a played one. Each
 * played game is an entry that pairs its result with its game number: the result makes the list
 * line, and the same entry later selects the box file by its marker and number. Current box files,
 * old files of fixed-length records and plain text files are all brought to a list of lines. They
 * then pass through the same trimming and leave as one kind of report.
 */
#include "reports/teamreports/TeamGameList.h"

#include <algorithm>
#include <cctype>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/league/StandingsReportFiles.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

constexpr int kGameListOpponentWidth = 18;
constexpr std::size_t kUnplayedWeekWidth = 8;
// The box file formats of "SCORES": 2 the oldest file of text records, 3
// and 11 the current box file; any other a plain text file.
constexpr int kOldBoxFormat = 2;
constexpr int kBoxFormat = 3;
constexpr int kCurrentBoxFormat = 11;
constexpr int kOldBoxRecordLength = 100;
constexpr int kOldBoxFirstRecord = 36;
constexpr int kOldBoxLastRecord = 380;
constexpr int kOldBoxFinePrintRecord = 161;
// Old text boxes shorter than this hold no box score.
constexpr std::uintmax_t kShortestBoxText = 500;
// Far above any box score; a larger file is no box score of this program.
constexpr std::uintmax_t kMostBoxTextBytes = 4u << 20;
constexpr std::size_t kLinesBeforeGameCut = 200;
constexpr std::string_view kHelmetMark = "TLVHEL";
constexpr const char* kBoxKind = "BOXSCORE--xxx";
// "°" in the single-byte text of the reports; the screen converts it.
constexpr std::string_view kDegreeSign = "\xB0";

// Control characters turn to blanks before the trim, so a trailing carriage return or zero byte
// goes too. The cast to unsigned keeps bytes above 0x7f, such as the degree sign, from counting as
// negative and being blanked.
std::string CleanBoxListLine(std::string_view raw) {
  std::string line(raw);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return std::string(TrimRightBlanks(std::string_view(line)));
}

}  // namespace

std::vector<TeamGameEntry> LoadGameScores(const fs::path& leagueFolder, int teamNumber) {
  std::vector<TeamGameEntry> games;
  for (const TeamGameResult& game : ReadTeamGameResults(leagueFolder, teamNumber))
    games.push_back({game.result, game.gameNumber});
  return games;
}

std::string PlayedGameLine(const GameResultRecord& game, const TeamCityTable& cities) {
  std::string line = FixedColumnText().R(2, game.Wins).Buffer() + "-";
  std::string losses = PlainNumber(game.Losses);
  // With one-digit numbers both forms take three characters, "7-1" or "7" and two blanks, so the
  // points that follow stay in line.
  if (game.Ties != 0) {
    line += losses + "-" + PlainNumber(game.Ties);
  } else {
    losses.resize(std::max<std::size_t>(losses.size(), 2), ' ');
    line += losses + " ";
  }
  line += " " + FixedColumnText().RightAligned(2, PlainNumber(game.Points)).Buffer();
  line += game.Side == 1 ? " @" : "  ";
  const std::string_view opponentCity = game.OpponentNumber >= 1 && game.OpponentNumber <= kTeamSlotCount
                                            ? std::string_view(cities[game.OpponentNumber])
                                            : std::string_view();
  std::string opponent = std::string(TrimRightBlanks(opponentCity)) + " " + PlainNumber(game.OpponentPoints);
  // Pads but does not cut, so a long city name pushes the weather to the right.
  if (static_cast<int>(opponent.size()) < kGameListOpponentWidth) opponent.resize(kGameListOpponentWidth, ' ');
  line += opponent;
  line += LeadingBlankNumber(game.Temperature) + std::string(kDegreeSign) + " ";
  const std::string_view wind = TrimBlanks(game.WindText);
  if (wind != "Calm") line += std::string(wind) + " ";
  if (TrimBlanks(game.PrecipitationText) != "None") {
    std::string precipitation = game.PrecipitationText;
    precipitation.resize(15, ' ');
    line += precipitation;
  }
  return line;
}

std::vector<std::string> UnplayedGameLines(const Schedule& schedule, int teamNumber, const TeamCityTable& cities) {
  std::vector<std::string> lines;
  const auto city = [&cities](int slot) { return slot >= 1 && slot <= kTeamSlotCount ? cities[slot] : std::string(); };
  for (const ScheduleGame& game : schedule.ScheduleGames) {
    if (game.GameStatus.substr(0, 1) != kGameUnplayed) continue;
    const bool visitor = game.VisitorTeam == teamNumber;
    if (!visitor && game.HomeTeam != teamNumber) continue;
    std::string week = "Week" + LeadingBlankNumber(game.Week) + "   ";
    // Cut back to eight characters, so the opponents line up for one-digit and two-digit weeks.
    week.resize(kUnplayedWeekWidth);
    lines.push_back(week + (visitor ? " @ " + city(game.HomeTeam) : "   " + city(game.VisitorTeam)));
  }
  return lines;
}

std::vector<std::string> OldBoxFileLines(const std::vector<std::uint8_t>& image) {
  std::vector<std::string> lines;
  const auto records = static_cast<int>(image.size() / kOldBoxRecordLength);
  // Records count from 1, so record 36 starts at byte 3500. The division above drops a partial
  // record at the end of the file, and an empty image gives no lines.
  for (int r = kOldBoxFirstRecord; r <= std::min(kOldBoxLastRecord, records); ++r) {
    const auto at = static_cast<std::size_t>(r - 1) * kOldBoxRecordLength;
    const std::string line =
        CleanBoxListLine(std::string_view(reinterpret_cast<const char*>(image.data()) + at, kOldBoxRecordLength));
    if (line == "ENDBOX") {
      // Jumps to the fine print: r becomes 160 and the loop's increment makes it 161. From record
      // 160 on, the mark is just skipped, so the loop cannot go back.
      if (r < kOldBoxFinePrintRecord - 1) r = kOldBoxFinePrintRecord - 1;
      continue;
    }
    if (line == "ENDFINEPRINT") break;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> BoxTextLines(const std::vector<std::uint8_t>& text) {
  std::vector<std::string> lines;
  const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  std::size_t start = 0;
  // A newline at the very end adds no empty last line, while blank lines in between are kept.
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    lines.push_back(CleanBoxListLine(all.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

// Makes two cuts in turn: everything after the helmet line, which itself stays, and then
// everything from a line that starts with "game" in upper or lower case, that line included. The
// second search begins at the 201st line, so earlier lines with that word remain. The result has
// at least one line.
std::vector<std::string> TrimStoredBoxLines(std::vector<std::string> lines) {
  const auto helmet = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    // The length test comes first because substr throws when a line is shorter than four
    // characters.
    return line.size() >= 4 + kHelmetMark.size() && std::string_view(line).substr(4, kHelmetMark.size()) == kHelmetMark;
  });
  if (helmet != lines.end()) lines.erase(helmet + 1, lines.end());
  for (std::size_t i = kLinesBeforeGameCut; i < lines.size(); ++i) {
    std::string head = lines[i].substr(0, 4);
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == "GAME") {
      lines.resize(i);
      break;
    }
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::optional<Report> StoredBoxScoreReport(const fs::path& leagueFolder, const TeamGameEntry& game, Prompt& prompt) {
  const int format = game.result.Marker;
  Report report;
  if (format == kBoxFormat || format == kCurrentBoxFormat) {
    std::optional<Report> box = LoadBoxScoreReport(leagueFolder, BoxScoreFileName(game.gameNumber), prompt);
    if (!box) return std::nullopt;
    report = std::move(*box);
  } else {
    const std::string name =
        format == kOldBoxFormat ? BoxScoreFileName(game.gameNumber) : "BOXTEXT." + std::to_string(game.gameNumber);
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
      bytes = ReadWholeFile(ResolveInFolder(leagueFolder, name), kMostBoxTextBytes);
    } catch (const FileError&) {
      bytes.reset();
    }
    if (format == kOldBoxFormat) {
      // An old box that cannot be read becomes a report of one empty line, with no message; a text
      // box in the same case informs the user and returns nothing.
      report.lines = OldBoxFileLines(bytes ? *bytes : std::vector<std::uint8_t>{});
    } else {
      if (!bytes || bytes->size() < kShortestBoxText) {
        prompt.Inform("This boxscore is not available!", "File not found!");
        return std::nullopt;
      }
      report.lines = BoxTextLines(*bytes);
    }
  }
  // Set for all formats alike, replacing the kind that a loaded box report brought along.
  report.kind = kBoxKind;
  report.lines = TrimStoredBoxLines(std::move(report.lines));
  return report;
}

}  // namespace fb
