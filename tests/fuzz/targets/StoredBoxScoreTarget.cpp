// The Team Reports window's old stored box scores: a format-2 box file of
// 100-character records and a "BOXTEXT.<g>" text, whatever they hold, give
// lines without a control character, never more than the file has records
// or lines, and leave the folder as it was.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreFile.h"
#include "reports/teamreports/TeamGameList.h"

namespace fb::fuzz::stored_box_score {
namespace {

constexpr const char* kName = "storedboxscore";
constexpr int kOldBoxFormat = 2;
constexpr int kTextBoxFormat = 0;

void CheckLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail(kName, "a control character in a box line");
}

void Run(Input input) {
  if (input.empty()) return;
  // The first byte picks the kind of file; the rest is the file.
  const bool oldBox = input[0] % 2 == 0;
  const Input file = input.subspan(1);
  Scratch folder;
  TeamGameEntry game;
  game.gameNumber = 7;
  game.result.Marker = static_cast<std::uint8_t>(oldBox ? kOldBoxFormat : kTextBoxFormat);
  WriteFileBytes(folder.Path() / (oldBox ? BoxScoreFileName(7) : std::string("BOXTEXT.7")), file);
  const FolderImage before = TakeImage(folder.Path());
  ScriptedPrompt prompt;
  const auto report = StoredBoxScoreReport(folder.Path(), game, prompt);
  if (oldBox && !report) Fail(kName, "an old box file gave no report");
  if (report) {
    if (report->lines.empty()) Fail(kName, "a box score without a line");
    if (oldBox && report->lines.size() > std::max<std::size_t>(1, file.size() / 100))
      Fail(kName, "more lines than records");
    if (report->kind != "BOXSCORE--xxx") Fail(kName, "the kind is not the stored box score's");
    CheckLines(report->lines);
  } else if (prompt.History().size() != 1) {
    Fail(kName, "a box score refused without its message");
  }
  if (TakeImage(folder.Path()) != before) Fail(kName, "the box file was changed");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes old(1, 0);
  for (int r = 1; r <= 200; ++r) {
    std::string record = r == 40 ? "ENDBOX" : r == 170 ? "ENDFINEPRINT" : "Line " + std::to_string(r);
    record.resize(100, ' ');
    old.insert(old.end(), record.begin(), record.end());
  }
  Bytes text(1, 1);
  for (int l = 1; l <= 60; ++l) {
    const std::string line = "Box line " + std::to_string(l) + "\r\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  return {old, text};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::stored_box_score
