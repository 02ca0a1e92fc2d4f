/*
 * Lays out a box score as numbered cells, either one chosen section or the whole Complete
 * sequence, and works out the page around them. MakeBoxViewInput prepares the input that a
 * BoxRender carries; DisplayBoxScore2014 then hands that render to RenderComplete or
 * RenderOneSection. The sections share the render's state: BoxTop is the running vertical
 * position, BoxLabelCount the number of cells taken and notAvailable the empty-page flag. Footer
 * and scroll range come last, because they depend on the lowest cell placed.
 */
#include "reports/boxview/BoxView.h"

#include <algorithm>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxSections.h"
#include "reports/boxview/BoxViewText.h"
#include "reports/boxview/LongSurnames.h"
#include "reports/output/Report.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// Indexed by section number minus one, so the order must follow BoxSectionNumber: kBoxDriveSummary
// is 3 and reads element 2.
constexpr std::array<std::string_view, kBoxSectionCount> kBoxViewCaptions{
    "Complete",     "Scoring", "Drive Summary", "Team Stats", "Injuries", "Highlights",
    "Player Stats", "Lineups", "Play-By-Play",  "Search",     "Film",
};

// The box score file keeps every text line as 100 characters; the player
// statistics read a side's end from the blank at its start column.
constexpr std::size_t kBoxViewBoxLineWidth = 100;
// "c": the summary's lineups, information and photos marks.
constexpr std::uint8_t kBoxViewSummaryPresent = 'c';
constexpr double kBoxViewHeadlineTop = 100;

bool LineupsPresent(const BoxSummary* summary) {
  return summary != nullptr && summary->marks[1] == kBoxViewSummaryPresent;
}

// A heading cell of the Complete sequence.
void CompleteHeading(BoxRender& box, std::string_view caption, double left) {
  BoxCell& cell = box.TakeCellAt(left);
  cell.caption = std::string(caption);
  cell.width = 0.15 * box.W;
  box.HeadingStyle(cell);
}

// A label and its text, cut or blank-padded to `width`.
std::string InformationLine(std::string_view label, std::string_view text, std::size_t width) {
  // Both appends use the same minimum, so the value fills exactly `width` characters: "N/A" at
  // width 15 gets 12 blanks, and a longer text is cut.
  std::string line(label);
  line.append(text.substr(0, std::min(width, text.size())));
  line.append(width - std::min(width, text.size()), ' ');
  return line;
}

// Left edge that centres a cell 0.15 W wide, the width CompleteHeading gives: at W = 10000 it is
// 5000 - 750 = 4250.
double Centred(const BoxRender& box) { return box.W / 2 - 0.15 * box.W / 2; }

// Drive Summary and Highlights give their heading back when they place
// nothing; the space they took stays.
template <class Section>
void SectionUnderHeading(BoxRender& box, std::string_view caption, double left, Section section) {
  CompleteHeading(box, caption, left);
  // Counted after the heading is taken, so an unchanged count later means that the section took no
  // cell of its own and the heading is still the last one.
  const int heading = box.BoxLabelCount;
  box.Rows(1.2);
  section(box);
  if (box.BoxLabelCount == heading) box.GiveBackCell();
}

void RenderComplete(BoxRender& box) {
  box.notAvailable = false;
  box.BoxLabelCount = 0;
  // The title: the text's first line.
  box.BoxTop = box.BoxFirstRowTop;
  BoxCell& title = box.TakeCellAt(0.03 * box.W);
  title.caption = box.input.lines.front();
  title.width = 0.94 * box.W;
  box.HeadingStyle(title);
  box.BoxTop = box.BoxFirstRowTop + 1.2 * box.BoxRowHeight;
  BoxScoreScoring(box);
  box.Rows(1);
  SectionUnderHeading(box, " Drive Summary ", 2.5 * box.BoxMargin, BoxScoreDriveSummary);
  box.Rows(1.1);
  BoxScoreTeamStats(box);
  box.Rows(1);
  CompleteHeading(box, " Injuries ", box.BoxMargin);
  box.Rows(1.2);
  box.BoxSectionTop = box.BoxTop;
  BoxScoreInjuries(box);
  box.Rows(1.2);
  SectionUnderHeading(box, " Highlights ", 3 * box.BoxMargin, BoxScoreHighlights);
  box.Rows(1.2);
  CompleteHeading(box, " Player Stats ", Centred(box));
  box.Rows(1.2);
  box.BoxSectionTop = box.BoxTop;
  DisplayBoxScoreSideBySidePlayerStats2014(box);
  box.Rows(1.2);
  box.BoxSectionTop = box.BoxTop;
  BoxScorePlayByPlay(box);
  box.Rows(1.2);
  // The lineups show even without the summary's mark, blank.
  CompleteHeading(box, " Starting Lineups ", Centred(box));
  box.Rows(1.2);
  box.BoxSectionTop = box.BoxTop;
  BoxScoreLineups(box);
}

// Starts the section at the first row with no cells counted. Lineups clears notAvailable only with
// the summary's mark; without it nothing is placed and the flag set by DisplayBoxScore2014 stands.
void RenderOneSection(BoxRender& box, const BoxViewRequest& request, BoxViewLayout& layout) {
  box.BoxLabelCount = 0;
  box.BoxTop = box.BoxFirstRowTop;
  box.BoxSectionTop = box.BoxTop;
  static const BoxSearchTexts kNoSearch{};
  switch (request.section) {
    case kBoxScoring:
      box.notAvailable = false;
      BoxScoreScoring(box);
      break;
    case kBoxDriveSummary:
      BoxScoreDriveSummary(box);
      break;
    case kBoxTeamStats:
      BoxScoreTeamStats(box);
      break;
    case kBoxInjuries:
      box.notAvailable = false;
      BoxScoreInjuries(box);
      break;
    case kBoxHighlights:
      BoxScoreHighlights(box);
      break;
    case kBoxLineups:
      if (LineupsPresent(box.input.summary)) {
        box.notAvailable = false;
        BoxScoreLineups(box);
      }
      break;
    case kBoxPlayByPlay:
      box.notAvailable = false;
      BoxScorePlayByPlay(box);
      break;
    case kBoxSearch: {
      box.notAvailable = false;
      const BoxPlace& headline = layout.headlinePlace;
      layout.searchFrameShown = true;
      // The frame sits below the headline and the plays start below the frame. At W = 14750 the
      // headline is 330 high from 100, so the frame's top is 100 + 495 = 595; a frame 1200 high
      // puts BoxTop at 595 + 1200 + 330 = 2125.
      layout.searchFramePlace = {box.W / 2 - request.searchFrameWidth / 2, headline.top + 1.5 * headline.height,
                                 request.searchFrameWidth, request.searchFrameHeight};
      box.BoxTop = layout.searchFramePlace.top + request.searchFrameHeight + headline.height;
      box.BoxSectionTop = box.BoxTop;
      BoxScorePlayByPlay(box, request.search != nullptr ? request.search : &kNoSearch);
      break;
    }
    case kBoxFilm: {
      layout.headlineShown = false;
      static const BoxFilm kNoFilm{};
      DisplayBoxGameFilm(box, request.film != nullptr ? *request.film : kNoFilm, request.filmSearchText);
      break;
    }
    default:
      DisplayBoxScoreSideBySidePlayerStats2014(box);
      break;
  }
}

}  // namespace

std::string_view BoxSectionCaption(int section) {
  if (section < 1 || section > kBoxSectionCount) return {};
  return kBoxViewCaptions[static_cast<std::size_t>(section - 1)];
}

int RestoreBoxSection(ProgramSetupRecord& setup) {
  if (setup.Marker683 != kMarker683) {
    setup.Marker683 = kMarker683;
    setup.BoxScoreSectionChoice = kBoxPlayerStats;
  }
  // Checked even when the marker matches, since a marked set-up can still hold a number out of
  // range, for which BoxSectionCaption would return an empty text.
  if (setup.BoxScoreSectionChoice < 1 || setup.BoxScoreSectionChoice > kBoxSectionCount)
    setup.BoxScoreSectionChoice = kBoxPlayerStats;
  return setup.BoxScoreSectionChoice;
}

bool ChooseBoxSection(ProgramSetupRecord& setup, int section) {
  if (section < 1 || section > kBoxSectionCount) return false;
  // Both must match: in an unmarked set-up the stored number does not count as a choice, so
  // clicking that same section still returns true.
  if (setup.Marker683 == kMarker683 && setup.BoxScoreSectionChoice == section) return false;
  setup.Marker683 = kMarker683;
  setup.BoxScoreSectionChoice = static_cast<std::uint8_t>(section);
  return true;
}

BoxViewInput MakeBoxViewInput(const std::vector<std::string>& lines, const BoxSummary* summary,
                              std::span<const ReportTeamMarks> teams, bool gameInProgress) {
  BoxViewInput input;
  input.lines.reserve(lines.size());
  for (const std::string& line : lines) {
    std::string padded = line;
    if (padded.size() < kBoxViewBoxLineWidth) padded.resize(kBoxViewBoxLineWidth, ' ');
    input.lines.push_back(std::move(padded));
  }
  input.linePlayNumbers.assign(lines.size(), 0);
  if (summary != nullptr) {
    // The summary numbers the text's lines from 1; its element 0 is unused.
    const std::size_t known = std::min(lines.size(), summary->boxTextFilmIndex.size() - 1);
    for (std::size_t n = 0; n < known; ++n) input.linePlayNumbers[n] = summary->boxTextFilmIndex[n + 1];
  }
  // Only the pointer is kept, so the summary must outlive the input and any render that reads it.
  input.summary = summary;
  for (std::size_t side = 0; side < 2 && side < teams.size(); ++side) {
    const ReportTeamMarks& marks = teams[side];
    BoxSide& s = input.sides[side];
    s.teamName =
        std::string(TrimBlanks(std::string_view(marks.name).substr(0, std::min<std::size_t>(15, marks.name.size()))));
    s.abbreviation = std::string(TrimBlanks(
        std::string_view(marks.abbreviation).substr(0, std::min<std::size_t>(3, marks.abbreviation.size()))));
    s.textColor = marks.primaryColor;
    s.backColor = marks.secondaryColor;
  }
  input.gameInProgress = gameInProgress;
  return input;
}

BoxViewLayout DisplayBoxScore2014(BoxRender& box, const BoxViewRequest& request) {
  BoxViewLayout layout;
  const double W = box.W;
  // "Not Available" shows until a section places something.
  box.notAvailable = true;
  layout.headline = std::string(BoxSectionCaption(request.section));
  // Rounded down to a whole size: W = 10000 gives 7.46, so 7, and a headline 7 * 30 = 210 twips
  // high.
  layout.headlineFontSize = std::floor(W / 14750 * 11);
  layout.headlinePlace = {W / 2 - 0.25 * W / 2, kBoxViewHeadlineTop, 0.25 * W, layout.headlineFontSize * 30};
  // The render arrives reset; without lines only the headline
  // shows.
  box.BoxLabelCount = 0;
  // Returns with laidOut false, pageHeight 0 and notAvailable true. It also protects
  // RenderComplete, whose title reads the first line without a check.
  if (box.input.lines.empty()) return layout;
  layout.laidOut = true;
  if (request.section == kBoxComplete)
    RenderComplete(box);
  else
    RenderOneSection(box, request, layout);
  // Cut names come back whole.
  for (int n = 1; n <= box.BoxLabelCount; ++n) {
    // A cut name has a leading blank and exactly 11 trimmed characters; other captions stay as
    // they are. The cell is made visible in either case.
    BoxCell& cell = box.Cell(n);
    if (request.longNames != nullptr && cell.caption.starts_with(' ') &&
        TrimBlanks(cell.caption).size() == kBoxNameWidth)
      AddPossibleLongerName(cell, *request.longNames);
    cell.visible = true;
  }
  for (int n = 1; n <= box.BoxLabelCount; ++n) {
    const BoxCell& cell = box.Cells()[static_cast<std::size_t>(n - 1)];
    layout.contentBottom = std::max(layout.contentBottom, cell.top + 1.2 * cell.height);
  }
  // A short page puts the picture near the viewport's bottom.
  const double F = request.footerHeight;
  // With F = 500, a viewport of 9000 and content ending at 3000, Y starts at 3100; 3700 is less
  // than 8400, so Y becomes 8400, the page 9400 high and the scroll range round(400 / 300) = 1.
  // Content ending at 12000 keeps Y = 12100, giving a page of 13100 and round(13.67) = 14 steps.
  double Y = layout.contentBottom + 0.2 * F;
  if (Y + 1.2 * F < request.viewportHeight - 1.2 * F) Y = request.viewportHeight - 1.2 * F;
  layout.footerPlace = {W / 2 - request.footerWidth / 2, Y, request.footerWidth, F};
  layout.pageHeight = Y + 2 * F;
  layout.scrollMaximum =
      std::max(1, static_cast<int>(std::lround((layout.pageHeight - request.viewportHeight) / kBoxScrollStep)));
  return layout;
}

std::array<std::string, 3> BoxscoreInformationLines(const BoxSummary* summary) {
  std::string_view edition = "N/A";
  std::string_view host = "N/A";
  std::string_view date;
  if (summary != nullptr) {
    date = summary->dateText;
    const std::string_view storedEdition = TrimBlanks(summary->versionText);
    // The edition's last four characters are read as its year; the minimum keeps the start in
    // range for shorter texts. An ending of "2014" passes the test below, while one that starts
    // with a letter reads 0 and leaves "N/A".
    const std::string_view year =
        storedEdition.substr(storedEdition.size() - std::min<std::size_t>(4, storedEdition.size()));
    if (summary->marks[2] == kBoxViewSummaryPresent) {
      if (BoxLeadingNumber(year) >= 2000) edition = storedEdition;
      if (TrimBlanks(summary->hostTeamName).size() >= 3) host = TrimBlanks(summary->hostTeamName);
    }
  }
  return {InformationLine("Game Completed: ", date, 12), InformationLine("Game Host: ", host, 15),
          InformationLine("Game Edition: ", edition, 40)};
}

void ShowBoxscoreInformation(const BoxSummary* summary, Prompt& prompt) {
  std::string text;
  for (const std::string& line : BoxscoreInformationLines(summary)) text += line + "\n";
  // Converted after the padding, which counts Windows-1252 bytes; in UTF-8 an accented letter
  // would take up more than one of the places.
  prompt.Inform(Cp1252ToUtf8(text), kBoxInformationTitle);
}

}  // namespace fb
