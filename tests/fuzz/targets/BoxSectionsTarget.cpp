// Box score text from outside (an imported or damaged box score file) laid
// out by every section of the box score view: each section places only
// cells of the pool, at finite places, linked to film plays the text holds.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxSections.h"

namespace fb::fuzz::box_sections {
namespace {

constexpr const char* kName = "boxsections";
constexpr double kPageWidth = 14678;

void Check(const BoxRender& box, const BoxViewInput& input) {
  if (box.BoxLabelCount < 0 || box.BoxLabelCount > BoxRender::kPoolSize) Fail(kName, "a cell outside the pool");
  if (!std::isfinite(box.BoxTop)) Fail(kName, "a row top that is not a number");
  for (int n = 1; n <= box.BoxLabelCount; ++n) {
    const BoxCell& cell = box.Cells()[static_cast<std::size_t>(n - 1)];
    if (!std::isfinite(cell.left) || !std::isfinite(cell.top) || !std::isfinite(cell.width))
      Fail(kName, "a cell placed at no number");
    if (cell.filmPlay != 0 && std::find(input.linePlayNumbers.begin(), input.linePlayNumbers.end(), cell.filmPlay) ==
                                  input.linePlayNumbers.end())
      Fail(kName, "a film link no line holds");
  }
}

void Run(Input bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  BoxViewInput input;
  input.lines = SplitBoxText(text);
  // Every other line names a film play, as the box score's do.
  for (std::size_t i = 0; i < input.lines.size(); ++i)
    input.linePlayNumbers.push_back(i % 2 == 0 ? 0 : 1000 + static_cast<int>(i));
  static const BoxSummary summary;
  input.summary = &summary;
  input.sides[0] = {"Visitors", "VIS", 1, 2};
  input.sides[1] = {"Homers", "HOM", 3, 4};
  input.gameInProgress = !bytes.empty() && bytes[0] % 2 == 1;

  for (void (*section)(BoxRender&) : {BoxScoreScoring, BoxScoreDriveSummary, BoxScoreTeamStats, BoxScoreInjuries,
                                      BoxScoreHighlights, BoxScoreLineups, DisplayBoxScoreSideBySidePlayerStats2014}) {
    BoxRender box(input, kPageWidth);
    section(box);
    Check(box, input);
  }
}

// A box text with a block of each section, as the box score writer lays it
// out.
std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "Scoring Summary\r\n"
      "1  3:12  Visitors        TD Archer 5 run, kick good                             7- 0\r\n"
      "2 12:40  Homers          Safety Archer tackled in the end zone                        7- 2\r\n"
      "\r\n"
      "Drive Summary\r\n"
      " 1 Visitors        HOM 35  5 plays  35 yards  2:35   Touchdown, 7-0\r\n"
      "\r\n"
      "                   VIS        HOM\r\n"
      "First Downs         19         15\r\n"
      "Rushes           26-77      32-95\r\n"
      "Passes       12-20-150  16-30-162\r\n"
      "Time            30:00      30:00\r\n"
      "\r\n"
      "Injury Report\r\n"
      "1  3:12 VIS Archer       Out 2 Weeks           2 12:40 HOM Dunmore      Questionable\r\n"
      "\r\n"
      "Not Available Due To Injury:\r\n"
      "VIS: Quill\r\n"
      "HOM: Nash, Pratt\r\n"
      "\r\n"
      "Highlights\r\n"
      "2 12:34  VIS Archer 45 yard pass to Hale\r\n"
      "\r\n"
      "Passing    Att Cmp Yds 25 In Td Sk  Rate    Passing     Att Cmp Yds 25 In Td Sk  Rate\r\n"
      "Archer      20  12 150  2  1  1  2  79.2    Yorke        27  14 150  1  2  1  1  49.9\r\n"
      "\r\n"
      "Defense    Tkl Sk Def Stf Hur FF   INT      Defense     Tkl Sk Def Stf Hur FF   INT\r\n"
      "Moss         4  0   2   0   0  0  1-25      Irving        5  0   0   0   0  0   1-5\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::box_sections
