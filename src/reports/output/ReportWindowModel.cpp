/*
 * Turns report text into lines and decides what one screen of them displays, as plain values with
 * no widgets. Text is split into lines, Load keeps them and finds where two parts begin, and Paint
 * turns a stretch of them into captions, bands, marks and underlines. Line numbers count from 1,
 * and 0 stands for none. Paint writes as well as reads: it changes the caller's kind and the
 * stored quarter lines, so one screen affects those after it. The free functions hold the sizing,
 * scrolling, header and file name rules and keep no state.
 */
#include "reports/output/ReportWindowModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"

namespace fb {
namespace {

// Far beyond any report the program writes; a larger file is no report.
constexpr std::uintmax_t kLargestReportFile = std::uintmax_t{64} << 20;
constexpr std::string_view kReportTitle = "Tolvane Stat Report";

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

std::vector<std::string> SplitReportText(std::string_view text, std::string_view kind) {
  std::vector<std::string> lines;
  const bool cut = kind == kBothKind;
  std::size_t start = 0;
  // A line end closes a line and does not open another: "A\r\n\r\nB\r\n" gives "A", "" and "B",
  // and empty text gives no lines at all.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (cut) line = line.substr(0, kBothLineWidth);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
    // CR LF counts as one line end; without this step its LF would add an empty line.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadReportFile(const std::filesystem::path& file, std::string_view kind,
                                                       Prompt& prompt) {
  try {
    auto bytes = ReadWholeFile(file, kLargestReportFile);
    // A missing file counts as an empty report. Creating it stays inside the try block, so a
    // folder that cannot be written is told the same way as a failed read.
    if (!bytes) {
      ReplaceFileAtomically(file, std::string_view{});
      return std::vector<std::string>{};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return SplitReportText(text, kind);
  } catch (const FileError& e) {
    prompt.Inform("The report could not be read.\n" + std::string(e.what()), kReportTitle);
    return std::nullopt;
  }
}

int FindPlayByPlayStart(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (TrimBlanks(lines[i]).starts_with("1st Quarter")) return static_cast<int>(i) + 1;
  }
  return 0;
}

int FindBoxStatsStart(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    const std::string_view twoOn = TrimBlanks(lines[i + 2]);
    if (twoOn.starts_with("Drive Summary") || twoOn.starts_with("Passing") || twoOn.starts_with("Injury Report"))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

int OpeningTopLine(std::string_view kind, int lineCount) {
  return kind == "FINEPRINT" ? std::max(1, lineCount - 20) : 1;
}

bool DecideBoxViewActive(std::string_view kind, const std::vector<std::string>& lines, bool internetClient) {
  if (!IsBoxScoreKind(kind) || internetClient) return false;
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    // The left heading is compared after trimming, the right one at offset 44 of the untrimmed
    // line. The size test has to come before that substr, which throws when it starts past the
    // end.
    return TrimBlanks(TrimBlanks(line).substr(0, 7)) == "Passing" && line.size() > 44 &&
           std::string_view(line).substr(44, 7) == "Passing";
  });
}

int LinesPerScreen(double windowHeight, double lineHeight) {
  // A line counts once a fifth of it fits: 2410 over 20 is 120.5, and adding 0.8 gives 121. A line
  // height of zero or less gives the upper limit instead of a division by zero.
  const double fits = lineHeight > 0 ? std::floor(windowHeight / lineHeight + 0.8) : kMostPaintedLines;
  return static_cast<int>(std::clamp(fits, double{kFewestPaintedLines}, double{kMostPaintedLines}));
}

int WheelTopLine(int maximum, int step) {
  const int divisor = std::clamp(maximum, 1, kWheelSteps);
  const long long top = static_cast<long long>(maximum) * step / divisor;
  return static_cast<int>(std::clamp<long long>(top, 1, std::max(1, maximum)));
}

int ReportWindowWidth(std::string_view kind, int fontSize, int screenWidth, double screenHeightPixels) {
  // 1860 twips a point of the font: 1550 characters' worth at 1.2.
  constexpr double kTwipsPerPixel = 15;
  // A 12 point box score comes to 1488 pixels, or 1711 on a low screen. The result may exceed the
  // screen, so the caller has to limit it.
  double width = StartsWithBox(kind) ? 1860.0 * fontSize / kTwipsPerPixel : 0.99 * screenWidth;
  if (screenHeightPixels < 800) width *= 1.15;
  return static_cast<int>(width);
}

int ScoreGridPeriods(const std::vector<ReportTeamMarks>& teams) {
  // Index 4 holds the overtime score, so an overtime without points still shows four periods.
  const bool overtime = std::any_of(teams.begin(), teams.end(), [](const ReportTeamMarks& t) { return t.scores[4]; });
  return overtime ? 5 : 4;
}

std::string BoxScoreTeamLine(const std::vector<ReportTeamMarks>& teams) {
  // Scores are written as numbers are printed on their own: a blank, or the
  // minus sign, before the digits.
  const auto side = [&](std::size_t i) {
    // A missing side adds nothing, and the outer trim then removes the separating blanks. A score
    // of -3 reads "Visitor-3".
    if (i >= teams.size()) return std::string();
    const int score = teams[i].scores[5];
    return std::string(TrimBlanks(std::string_view(teams[i].name).substr(0, 15))) + (score < 0 ? "-" : " ") +
           std::to_string(std::abs(score));
  };
  return TrimBlanks(side(0) + "  " + side(1));
}

std::string TeamReportTeamLine(const ReportTeamMarks& team) {
  std::string line(TrimBlanks(team.name));
  const std::string year = std::to_string(team.season);
  // Season 1985 turns "Visitor" into "1985 Visitor" and leaves "1985 Visitor" as it is; season 0
  // adds no year.
  if (team.season != 0 && !line.starts_with(year)) line = year + " " + line;
  return line;
}

bool IsTeamHeaderKind(std::string_view kind) {
  static constexpr std::array<std::string_view, 9> kKinds = {"TEAMREPORT",  "QBANALYSIS",      "RECANALYSIS",
                                                             "RUNANALYSIS", "ROSTER",          "BLOCKING",
                                                             "PENALTIES",   "OFFENSEANALYSIS", "DEFENSEANALYSIS"};
  return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // Without this test the subtraction below would wrap around for a text shorter than the ending.
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  return std::equal(tail.begin(), tail.end(), end.begin(), end.end(), [](char a, char b) {
    // toupper is undefined for negative values, which a plain char above 127 can be.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::optional<std::filesystem::path> TestedLogoFile(const std::filesystem::path& logoFolder,
                                                    std::string_view logoName) {
  constexpr std::uintmax_t kShortestLogo = 50;
  const std::string_view name = TrimRightBlanks(logoName.substr(0, 40));
  // "ab.JPG" is just long enough. A longer name is cut at 40 characters first, so it fails the
  // ending test unless the cut leaves a picture ending.
  if (name.size() < 6 || name.starts_with(' ')) return std::nullopt;
  const bool picture = EndsWithIgnoringCase(name, ".JPG") || EndsWithIgnoringCase(name, ".BMP") ||
                       EndsWithIgnoringCase(name, ".GIF") || EndsWithIgnoringCase(name, ".WMF") ||
                       EndsWithIgnoringCase(name, ".JPEG");
  if (!picture) return std::nullopt;
  return CheckedPictureFile(logoFolder, name, kShortestLogo);
}

int FilmPlayOfLine(const BoxSummary& box, int lineNumber) {
  const auto playAt = [&](int line) {
    return line >= 1 && line <= kBoxTextLineCount ? int{box.boxTextFilmIndex[static_cast<std::size_t>(line)]} : 0;
  };
  const int play = playAt(lineNumber);
  // A line without a play takes the one before the next line's: 0 here and 7 on the next line give
  // 6. When both are 0 the difference is -1, which max turns into 0 for none.
  return play != 0 ? play : std::max(0, playAt(lineNumber + 1) - 1);
}

std::optional<std::string> CheckedFilmName(std::string_view filmFileName) {
  const std::string_view name = TrimBlanks(filmFileName.substr(0, BoxSummary::kFilmNameWidth));
  // The length test refuses a name that is nothing but the ending.
  if (!IsSafeBareName(name) || !EndsWithIgnoringCase(name, ".flm") || name.size() <= 4) return std::nullopt;
  return std::string(name);
}

void ReportWindowModel::Load(std::vector<std::string> lines, std::string_view kind) {
  lines_ = std::move(lines);
  if (kind == kBothKind) {
    for (auto& line : lines_) line.resize(std::min<std::size_t>(line.size(), kBothLineWidth));
  }
  // The starts are found once per load. They stay valid while Paint works, because it changes the
  // text of lines but never adds or removes one.
  playByPlayStart_ = FindPlayByPlayStart(lines_);
  boxStatsStart_ = FindBoxStatsStart(lines_);
}

void ReportWindowModel::Clear() {
  lines_.clear();
  playByPlayStart_ = 0;
  boxStatsStart_ = 0;
}

std::vector<PaintedLine> ReportWindowModel::Paint(std::string& kind, int topLine, int linesPerScreen,
                                                  std::string_view boxScoreStyle,
                                                  const std::vector<ReportTeamMarks>& teams) {
  std::vector<PaintedLine> screen;
  const int last = std::min(LineCount(), topLine + linesPerScreen);
  for (int lineNumber = std::max(1, topLine); lineNumber <= last; ++lineNumber) {
    std::string& line = lines_[static_cast<std::size_t>(lineNumber - 1)];
    // This has to precede the heading, mark and caption decisions, so that a kind line is already
    // painted by the kind it names. GAMEFILM is never replaced.
    if (kind != "GAMEFILM" && IsKindLine(line)) kind = line;
    const std::string_view next =
        lineNumber < LineCount() ? std::string_view(lines_[static_cast<std::size_t>(lineNumber)]) : "";

    PaintedLine painted;
    painted.lineNumber = lineNumber;
    painted.heading = ClassifyHeading(kind, lineNumber, line, next, boxScoreStyle);
    if (painted.heading != HeadingKind::None && RewritesQuarterLines(kind) && IsQuarterLine(line))
      line = RewrittenQuarterLine(line);

    // Built after the possible kind change and quarter line rewrite, so the marks are decided from
    // the current values.
    const MarkContext context{.kind = kind,
                              .lines = lines_,
                              .playByPlayStartLine = playByPlayStart_,
                              .boxStatsStartLine = boxStatsStart_,
                              .boxScoreStyle = boxScoreStyle,
                              .teams = teams};
    if (IsBoxLayoutKind(kind)) {
      painted.mark = DecideLineMark(context, lineNumber);
      std::string fixed = line.substr(0, kBoxLineWidth);
      fixed.resize(kBoxLineWidth, ' ');
      painted.caption = " " + fixed;
    } else {
      painted.caption = " " + std::string(TrimRightBlanks(line));
    }
    painted.bands = HeadingBands(painted.heading, kind, lineNumber, line, playByPlayStart_);
    if (painted.heading == HeadingKind::None) painted.markText = MarkText(context, lineNumber, painted.mark);

    const int position = static_cast<int>(screen.size()) + 1;
    // The underline belongs to the line before, so it can be decided only now, while screen.back()
    // is still that line. The new line must not be added earlier.
    if (!screen.empty() &&
        UnderlinesPreviousLine(context, lineNumber, position, painted.mark.team, screen.back().mark.team))
      screen.back().underlined = true;
    if (kind == "DATABASE" && DatabaseUnderline(line, position)) painted.underlined = true;
    screen.push_back(std::move(painted));

    // Four blank lines end the painted part; the last two of them go.
    if (position > 4 &&
        std::all_of(screen.end() - 4, screen.end(), [](const PaintedLine& p) { return IsBlank(p.caption); })) {
      // Blank lines at positions 9 to 12 leave ten lines. As the test starts at position 5, four
      // blank lines at the top do not end the screen by themselves.
      screen.resize(screen.size() - 2);
      break;
    }
  }
  return screen;
}

}  // namespace fb
