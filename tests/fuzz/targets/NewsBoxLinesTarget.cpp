// The box score file that a news-page link opens, read in both layouts and
// as the reports the links show. Whatever the file holds, the lines are no
// wider than a record, no more than the walk can visit, none of them the
// closing "Game" line, and the file is left as it was.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxFileReport.h"

namespace fb::fuzz::news_box_lines {
namespace {

constexpr const char* kTarget = "news-box-lines";

bool ClosesReport(const std::string& line) {
  if (line.size() < 4) return false;
  std::string start = line.substr(0, 4);
  for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return start == "GAME";
}

void CheckLines(const std::vector<std::string>& lines, std::size_t width, std::size_t most) {
  if (lines.size() > most) Fail(kTarget, "more lines than the records the walk visits");
  for (const std::string& line : lines) {
    if (line.size() > width) Fail(kTarget, "a line wider than its record");
    if (ClosesReport(line)) Fail(kTarget, "the closing line was kept");
  }
}

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "Box1.box", input);
  const FolderImage before = TakeImage(folder.Path());

  // The current walk visits records 35 to 434; a marked summary gives 500.
  CheckLines(ReadBoxFileLines(folder.Path(), "Box1.box", true), 100, 500);
  CheckLines(ReadBoxFileLines(folder.Path(), "Box1.box", false), 80, 440 - 36 + 1);

  ScheduleGame game;
  game.BoxNumber = 1;
  for (const std::int16_t mark : {kScheduleFormatMarker, std::int16_t{0}}) {
    game.ScheduleFormatMarker = mark;
    ScriptedPrompt prompt;
    const auto report = ScheduleGameBoxReport(folder.Path(), game, prompt);
    if (!report) {
      if (prompt.History().empty()) Fail(kTarget, "a refused box score said nothing");
      continue;
    }
    if (report->kind != "BOXSCORE") Fail(kTarget, "a box score report of another kind");
  }
  if (!(TakeImage(folder.Path()) == before)) Fail(kTarget, "reading the box score changed the folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(source.leagueFolder)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".BOX") seeds.push_back(ReadFileBytes(entry.path()));
  }
  // A marked summary with its stored text, and an older file with both
  // section ends.
  Bytes marked(kBoxScoreFileLength, 0x20);
  marked[kBoxSummaryAt] = kSummaryMark;
  const std::string closing = "Game";
  std::copy(closing.begin(), closing.end(), marked.begin() + kBoxTextAt + 10 * kBoxTextLineWidth);
  seeds.push_back(std::move(marked));
  Bytes older(440 * 80, 0x20);
  for (const auto& [record, text] : {std::pair{40, std::string("ENDBOX")}, {200, "ENDFINEPRINT"}, {420, "GAME"}})
    std::copy(text.begin(), text.end(), older.begin() + (record - 1) * 80);
  seeds.push_back(std::move(older));
  return seeds;
}

// A whole box score is 225,000 bytes: fewer inputs.
const Registration kRegistered{{kTarget, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::news_box_lines
