// A report file that another program or a damaged disk left in the season
// folder: the window reads it whole, leaves the file as it was, and paints
// every screen of it with heading bands, marks and captions that stay
// within the lines they belong to, whatever kind the report claims.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "reports/output/ReportWindowModel.h"

namespace fb::fuzz::report_file {
namespace {

constexpr const char* kName = "reportfile";
constexpr const char* kKinds[] = {"STANDINGS",  "BOXSCORE", "FINEPRINT", "BOXSCORE-BOTH",
                                  "TEAMREPORT", "DATABASE", "GAMEFILM"};

std::vector<ReportTeamMarks> Teams() {
  std::vector<ReportTeamMarks> teams(2);
  teams[0].name = "Tolvane";
  teams[0].abbreviation = "TOL";
  teams[1].name = "Brellin";
  teams[1].abbreviation = "BRL";
  return teams;
}

void Run(Input input) {
  if (input.empty()) return;
  std::string kind = kKinds[input[0] % std::size(kKinds)];
  Scratch folder;
  const auto file = folder.Path() / "TEMPTLV.TXT";
  WriteFileBytes(file, input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());
  ScriptedPrompt prompt;
  const auto lines = ReadReportFile(file, kind, prompt);
  if (!lines) Fail(kName, "a readable report file was refused");
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "reading changed the report file");

  ReportWindowModel model;
  model.Load(*lines, kind);
  const auto teams = Teams();
  for (int top = 1; top <= std::max(1, model.LineCount()); top += 60) {
    for (const PaintedLine& line : model.Paint(kind, top, kMostPaintedLines, "SIDEBYSIDE", teams)) {
      if (line.lineNumber < 1 || line.lineNumber > model.LineCount()) Fail(kName, "a painted line outside the report");
      if (IsBoxLayoutKind(kind) && line.caption.size() != kBoxLineWidth + 1) Fail(kName, "a box line of another width");
      for (const HeadingBand& band : line.bands)
        if (band.side < 0 || band.side > 2) Fail(kName, "a band of no side");
    }
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string standings = "League Standings\r\n\r\nEastern Conference\r\nTolvane  10  6\r\n";
  std::string box = "Tolvane at Brellin\r\n\r\nSunday\r\nTolvane 14\r\nBrellin 10\r\n";
  for (int i = 0; i < 40; ++i) box += "\r\n";
  box += "   1st Quarter\r\n                 TOL 1-10 run\r\n                 BRL 1-10 pass\r\n";
  Bytes first{0};
  first.insert(first.end(), standings.begin(), standings.end());
  Bytes second{1};
  second.insert(second.end(), box.begin(), box.end());
  return {first, second};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::report_file
