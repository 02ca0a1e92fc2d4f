#pragma once
// The box score view: a box score in the side-by-side layout laid out as
// numbered cells, one section at a time, on a page W twips wide. The window
// keeps the page, the section buttons and the search boxes; everything it
// places comes from here.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/boxview/BoxCells.h"
#include "reports/boxview/BoxPlayByPlay.h"

namespace fb {

struct ProgramSetupRecord;
struct ReportTeamMarks;
class LongSurnameTable;
class Prompt;

// `BoxScoreSection`, by button number.
enum BoxSectionNumber : int {
  kBoxComplete = 1,
  kBoxScoring,
  kBoxDriveSummary,
  kBoxTeamStats,
  kBoxInjuries,
  kBoxHighlights,
  kBoxPlayerStats,
  kBoxLineups,
  kBoxPlayByPlay,
  kBoxSearch,
  kBoxFilm,
};
inline constexpr int kBoxSectionCount = 11;

// The button's caption; "" outside 1..11.
std::string_view BoxSectionCaption(int section);

// The section the view opens on. A set-up that never chose one starts on
// "Player Stats" and is marked (in memory: it is saved with the next choice);
// a stored number outside 1..11 reads as "Player Stats" too.
int RestoreBoxSection(ProgramSetupRecord& setup);

// A click on section button `section`: false when it is the chosen one
// already (nothing happens); otherwise it becomes the set-up's choice and
// the caller saves the set-up and renders.
bool ChooseBoxSection(ProgramSetupRecord& setup, int section);

// The view's input from a loaded box score: its lines (blank-padded to the
// file's 100 characters, as the box score file stores them), the film play
// of each line from the box summary, and the sides' names, abbreviations
// and colours from the report's team marks (visitor, then home).
BoxViewInput MakeBoxViewInput(const std::vector<std::string>& lines, const BoxSummary* summary,
                              std::span<const ReportTeamMarks> teams, bool gameInProgress);

// What a rendering needs beyond the input.
struct BoxViewRequest {
  int section = kBoxPlayerStats;
  // The Search section's boxes; none: every box empty.
  const BoxSearchTexts* search = nullptr;
  // The Film section's film and the text of its search box.
  const BoxFilm* film = nullptr;
  std::string filmSearchText;
  // Applied to cut names; none: names stay as the text has them.
  const LongSurnameTable* longNames = nullptr;
  // Sizes of the window's parts, in twips: the viewport, the footer
  // picture and the play-by-play search frame.
  double viewportHeight = 0;
  double footerWidth = 0;
  double footerHeight = 0;
  double searchFrameWidth = 0;
  double searchFrameHeight = 0;
};

struct BoxPlace {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// What the rendering placed beside the cells of the render.
struct BoxViewLayout {
  std::string headline;
  BoxPlace headlinePlace;
  double headlineFontSize = 0;
  bool headlineShown = true;
  bool searchFrameShown = false;
  BoxPlace searchFramePlace;
  // False for a box score without lines: only the headline shows.
  bool laidOut = false;
  double contentBottom = 0;
  BoxPlace footerPlace;
  double pageHeight = 0;
  // Scrolling moves the page by 300 twips a step.
  int scrollMaximum = 1;
};

inline constexpr double kBoxScrollStep = 300;

// `DisplayBoxScore2014`: renders the chosen section into `box` (built fresh
// for this rendering) and lays out the page around it.
BoxViewLayout DisplayBoxScore2014(BoxRender& box, const BoxViewRequest& request);

// The "Boxscore Information" message: three lines, date, host and edition.
inline constexpr std::string_view kBoxInformationTitle = "Boxscore Information";
std::array<std::string, 3> BoxscoreInformationLines(const BoxSummary* summary);
// Shows them in a message box, each line ended by a line break; the box
// score file is not touched.
void ShowBoxscoreInformation(const BoxSummary* summary, Prompt& prompt);

}  // namespace fb
