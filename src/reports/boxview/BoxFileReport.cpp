#include "reports/boxview/BoxFileReport.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <span>
#include <system_error>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxScoreReport.h"

namespace fb {

namespace {

constexpr std::string_view kBoxTitle = "Box Score File";

// Records 1501 - 2000 of the 100-byte view: the stored text of a marked
// summary, the farthest any walk reads.
constexpr int kStoredTextFirstRecord = 1501;
constexpr int kStoredTextLastRecord = kStoredTextFirstRecord + kBoxTextScanLineCount - 1;
constexpr std::size_t kFarthestByte = static_cast<std::size_t>(kStoredTextLastRecord) * kBoxTextLineWidth;

// Where each layout keeps its box and fine print, and where each walk goes
// on after the end mark of a section.
struct BoxWalk {
  int width;
  int first;
  int last;
  int afterBox;
  int afterFinePrint;
};
constexpr BoxWalk kCurrentWalk{100, 35, 434, 160, 380};
constexpr BoxWalk kOlderWalk{80, 36, 440, 161, 381};

// Record n of `width` bytes, without its blank or NUL padding; nothing for
// a record that the image does not hold whole.
std::optional<std::string_view> RecordText(std::span<const std::uint8_t> image, int width, int n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(width);
  if (at + static_cast<std::size_t>(width) > image.size()) return std::nullopt;
  return TextView(image.data() + at, width);
}

// The report ends before its closing "Game" line and whatever follows it.
bool EndsReport(std::string_view line) {
  if (line.size() < 4) return false;
  constexpr std::string_view kGame = "GAME";
  for (std::size_t i = 0; i < kGame.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != kGame[i]) return false;
  return true;
}

bool HasMarkedSummary(std::span<const std::uint8_t> image) {
  return image.size() > kBoxSummaryAt && image[kBoxSummaryAt] == kSummaryMark;
}

std::vector<std::string> WalkBoxLines(std::span<const std::uint8_t> image, bool currentLayout) {
  std::vector<std::string> lines;
  if (currentLayout && HasMarkedSummary(image)) {
    for (int n = kStoredTextFirstRecord; n <= kStoredTextLastRecord; ++n) {
      const auto text = RecordText(image, kBoxTextLineWidth, n);
      if (!text || EndsReport(*text)) break;
      lines.emplace_back(*text);
    }
    return lines;
  }
  const BoxWalk& walk = currentLayout ? kCurrentWalk : kOlderWalk;
  int n = walk.first;
  while (n <= walk.last) {
    const auto text = RecordText(image, walk.width, n);
    if (!text || EndsReport(*text)) break;
    if (*text == "ENDBOX") {
      n = std::max(walk.afterBox, n + 1);
    } else if (*text == "ENDFINEPRINT") {
      n = std::max(walk.afterFinePrint, n + 1);
    } else {
      lines.emplace_back(*text);
      ++n;
    }
  }
  return lines;
}

// The length of the regular file of that bare name; nothing for another
// name or when no such file can be measured.
std::optional<std::uintmax_t> BoxFileLength(const fs::path& leagueFolder, std::string_view boxFileName) {
  if (!IsSafeBareName(boxFileName)) return std::nullopt;
  try {
    const fs::path file = ResolveInFolder(leagueFolder, boxFileName);
    std::error_code error;
    if (!fs::is_regular_file(fs::status(file, error)) || error) return std::nullopt;
    return FileLength(file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The part of the file any walk reads; nothing when the name is not a bare
// one or no regular file of that name can be read.
std::optional<std::vector<std::uint8_t>> ReadBoxImage(const fs::path& leagueFolder, std::string_view boxFileName) {
  const auto length = BoxFileLength(leagueFolder, boxFileName);
  if (!length) return std::nullopt;
  try {
    const auto wanted = static_cast<int>(std::min<std::uintmax_t>(*length, kFarthestByte));
    return ReadRecords(ResolveInFolder(leagueFolder, boxFileName), 1, 1, wanted);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Report> BoxReport(const fs::path& leagueFolder, const std::string& boxFileName, bool currentLayout,
                                Prompt& prompt) {
  const auto length = BoxFileLength(leagueFolder, boxFileName);
  if (!length) {
    prompt.Inform("The box score file \"" + boxFileName + "\" cannot be read.", kBoxTitle);
    return std::nullopt;
  }
  std::vector<std::string> lines = ReadBoxFileLines(leagueFolder, boxFileName, currentLayout);
  // Only a whole file of the current layout carries the teams' marks and the
  // summary; the lines of any other stand on their own.
  if (currentLayout && *length == kBoxScoreFileLength) {
    std::optional<Report> report = LoadBoxScoreReport(leagueFolder, boxFileName, prompt);
    if (report) report->lines = std::move(lines);
    return report;
  }
  Report report;
  report.kind = "BOXSCORE";
  report.lines = std::move(lines);
  return report;
}

}  // namespace

std::vector<std::string> ReadBoxFileLines(const std::filesystem::path& leagueFolder, std::string_view boxFileName,
                                          bool currentLayout) {
  const auto image = ReadBoxImage(leagueFolder, boxFileName);
  if (!image) return {};
  return WalkBoxLines(*image, currentLayout);
}

std::optional<Report> ScheduleGameBoxReport(const std::filesystem::path& leagueFolder, const ScheduleGame& game,
                                            Prompt& prompt) {
  return BoxReport(leagueFolder, "Box" + std::to_string(game.BoxNumber) + ".box",
                   game.ScheduleFormatMarker == kScheduleFormatMarker, prompt);
}

std::optional<Report> PlayoffBoxReport(const std::filesystem::path& leagueFolder, int boxNumber, Prompt& prompt) {
  return BoxReport(leagueFolder, "BOX" + std::to_string(boxNumber) + ".box", true, prompt);
}

}  // namespace fb
