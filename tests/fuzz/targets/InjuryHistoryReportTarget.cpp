// The injury history report reads the league's history file as it stands:
// whatever the file holds, the report is its title and one line for each
// item, no line holds a line break or control character, and the file is
// left as it was.

#include <string>

#include "engine/injuries/InjuryHistory.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "reports/league/InjuryReports.h"

namespace fb::fuzz::injury_history_report {
namespace {

constexpr const char* kName = "injuryhistoryreport";

void Run(Input input) {
  Scratch folder;
  const auto file = folder.Path() / std::string(kInjuryHistoryFileName);
  WriteFileBytes(file, input);
  const FolderImage before = TakeImage(folder.Path());
  ScriptedPrompt prompt;
  const auto report = BuildInjuryHistory(folder.Path(), prompt);
  if (!report) Fail(kName, "a readable file gave no report");
  if (!prompt.History().empty()) Fail(kName, "a readable file was reported");
  if (report->lines.empty() || report->lines.front() != "League Injury History") Fail(kName, "the title is missing");
  const std::string text(input.begin(), input.end());
  if (report->lines.size() != InjuryHistoryItems(text).size() + 1) Fail(kName, "items lost or made up");
  for (const std::string& line : report->lines)
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail(kName, "a control character in a report line");
  if (TakeImage(folder.Path()) != before) Fail(kName, "the history file was changed");
}

// The history the generated league's games would write: a few quoted lines,
// one holding a comma inside its quotes.
std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "\"Game 1  Q2 12:05 Easton          Smith,John           1 Week(Questionable)\"\r\n"
      "\"Game 3  Pre      Weston          Brown,Al             Out\"\r\n"
      "\"Game 4  F   Post Easton          Green,Bo             3 Weeks\"\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::injury_history_report
