// The big-game chart reads the league's milestone log as it stands:
// whatever the file holds, the chart is its heading, an empty line and at
// most the entries asked for, each one line without control characters,
// and the log is left as it was.

#include <string>
#include <tuple>

#include "fuzz/FuzzTarget.h"
#include "platform/RecordCodec.h"
#include "postgame/BigGames.h"
#include "seasonscreen/BigGameChart.h"

namespace fb::fuzz::big_game_chart {
namespace {

constexpr const char* kName = "biggamechart";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kBigGameFileName), input);
  const FolderImage before = TakeImage(folder.Path());
  for (int option = 1; option <= 8; ++option) {
    const Report report = BuildBigGameChart(folder.Path(), option, "5");
    if (report.lines.size() < 2 || report.lines.size() > 7) Fail(kName, "more or fewer lines than asked for");
    for (const std::string& line : report.lines)
      for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail(kName, "a control character in a report line");
  }
  if (TakeImage(folder.Path()) != before) Fail(kName, "the log was changed");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes log;
  for (const auto& [name, figure, category] :
       {std::tuple{"Smith,J", 145, "RUSH100"}, {"Brown,T", 320, "PASS300"}, {"Lions", 180, "DEFENSE200"}}) {
    BigGameRecord r;
    r.Name = name;
    r.Figure = static_cast<std::int16_t>(figure);
    r.TeamAbbreviation = "CHI";
    r.OpponentAbbreviation = "DET";
    r.Description = "25 carries, 2 TD";
    r.Category = category;
    r.DateText = "09/10/2006";
    const auto bytes = EncodeRecord(r);
    log.insert(log.end(), bytes.begin(), bytes.end());
  }
  return {log};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::big_game_chart
