#pragma once
// What the report window shows, without the window: the report file read
// into lines, where the box score's parts begin, which lines one screen
// paints with which bands, marks and underlines, and the window's sizing
// and scrolling rules. The window draws what this decides.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output/Report.h"
#include "reports/output/ReportHeadings.h"
#include "reports/output/ReportMarks.h"

namespace fb {

class Prompt;

// Box layout lines are painted exactly this wide.
inline constexpr int kBoxLineWidth = 107;
// "View Both" puts the box score beside the statistics: its lines are cut.
inline constexpr int kBothLineWidth = 99;
inline constexpr std::string_view kBothKind = "BOXSCORE-BOTH";
// A screen paints at least this many lines whatever is visible, and never
// more than the most a screen can hold.
inline constexpr int kFewestPaintedLines = 100;
inline constexpr int kMostPaintedLines = 149;
// The wheel list's steps: 0 to 50.
inline constexpr int kWheelSteps = 50;

// Splits the file's text at its line ends (CR LF, CR or LF). Every line is
// kept, however many; for "BOXSCORE-BOTH" each is cut to 99 characters.
std::vector<std::string> SplitReportText(std::string_view text, std::string_view kind);

// Reads the report file, creating it empty when it is missing. A file that
// cannot be read or made is told through the prompt with its name and gives
// nullopt.
std::optional<std::vector<std::string>> ReadReportFile(const std::filesystem::path& file, std::string_view kind,
                                                       Prompt& prompt);

// The first line whose trimmed text begins with "1st Quarter"; 0 for none.
int FindPlayByPlayStart(const std::vector<std::string>& lines);
// The first line i whose line i + 2 begins the drive summary, the passing
// block or the injury report; 0 for none.
int FindBoxStatsStart(const std::vector<std::string>& lines);
// The fine print opens at its last twenty lines, everything else at line 1.
int OpeningTopLine(std::string_view kind, int lineCount);

// True when a box score is in the side-by-side layout and this copy is no
// internet client: the box score view then draws it instead of its lines.
bool DecideBoxViewActive(std::string_view kind, const std::vector<std::string>& lines, bool internetClient);

// Lines painted after the top one for a window `windowHeight` high with
// lines `lineHeight` high (same units); 100 to 149.
int LinesPerScreen(double windowHeight, double lineHeight);

// The first line for wheel step `step` (0 to 50) of a report `maximum`
// lines long: one line a step up to 50 lines, a fiftieth of the report
// beyond.
int WheelTopLine(int maximum, int step);

// Window width in pixels: box scores follow the font size, every other
// report takes nearly the whole screen; a low screen gets 15 per cent more.
int ReportWindowWidth(std::string_view kind, int fontSize, int screenWidth, double screenHeightPixels);

// Periods the score grid shows: four, or five when a side scored in
// overtime.
int ScoreGridPeriods(const std::vector<ReportTeamMarks>& teams);

// The team line of a box score's header: "Visitor 14  Home 10".
std::string BoxScoreTeamLine(const std::vector<ReportTeamMarks>& teams);
// The team line of a team report's header: the season year, a blank and the
// name, the year left out when the name already begins with it.
std::string TeamReportTeamLine(const ReportTeamMarks& team);
// The kinds whose header shows one team's logo and name.
bool IsTeamHeaderKind(std::string_view kind);

// The logo file of a team when its name passes the logo test: a picture
// name of at least six characters in the logo folder, at least 50 bytes
// long. Anything else, errors included, gives no logo.
std::optional<std::filesystem::path> TestedLogoFile(const std::filesystem::path& logoFolder, std::string_view logoName);

// The film play a click on box score line `lineNumber` opens: the line's
// own play, else the play before the next line's; 0 for none.
int FilmPlayOfLine(const BoxSummary& box, int lineNumber);
// The box score's film file when its name is a bare ".flm" name; a name
// that could reach outside the season folder opens nothing.
std::optional<std::string> CheckedFilmName(std::string_view filmFileName);

// One painted line of a screen.
struct PaintedLine {
  int lineNumber = 0;
  std::string caption;
  HeadingKind heading = HeadingKind::None;
  std::vector<HeadingBand> bands;
  LineMark mark;
  // Shown for marks of side 1 and 2 on lines that are no heading.
  std::string markText;
  bool underlined = false;
};

// The lines of the report being shown and where its parts begin.
class ReportWindowModel {
 public:
  void Load(std::vector<std::string> lines, std::string_view kind);
  void Clear();

  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int PlayByPlayStartLine() const { return playByPlayStart_; }
  int BoxStatsStartLine() const { return boxStatsStart_; }

  // Paints the screen from `topLine`: kind lines change `kind` as they are
  // painted (and for every screen after), quarter lines are rewritten in the
  // line table, and four blank lines in a row end the screen.
  std::vector<PaintedLine> Paint(std::string& kind, int topLine, int linesPerScreen, std::string_view boxScoreStyle,
                                 const std::vector<ReportTeamMarks>& teams);

 private:
  std::vector<std::string> lines_;
  int playByPlayStart_ = 0;
  int boxStatsStart_ = 0;
};

}  // namespace fb
