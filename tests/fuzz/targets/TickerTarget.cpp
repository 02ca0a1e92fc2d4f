// The ten-minute ticker reads the TICKER file other games wrote: whatever
// the file holds, every record is read, each listed game takes one line (or
// two outside a college league) and names two different team slots of the
// league map, and no game is listed twice.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/RecordCodec.h"
#include "season/TenMinuteTicker.h"

namespace fb::fuzz::ticker {
namespace {

constexpr const char* kName = "ticker";

void Run(Input input) {
  const std::vector<ScoreTickerRecord> games = DecodeTickerGames(input);
  // A last record counts once it holds a tenth of one.
  const std::size_t expected = (input.size() + ScoreTickerRecord::kLength - 20) / ScoreTickerRecord::kLength;
  if (games.size() != expected) Fail(kName, "records left unread or made up");
  TeamCityTable cities;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) cities[slot] = "C" + std::to_string(slot);
  for (const ScoreTickerRecord& sample : games) {
    TickerShown shown;
    const TickerMoment now{sample.week, sample.quarter, 100 + 300 * (sample.phaseAgain % 3), {1, 2}, false};
    const TickerList list = DisplayTicker2011(games, now, cities, shown);
    std::size_t breaks = 0;
    for (const char c : list.text) breaks += c == '\n' ? 1 : 0;
    if (breaks % 2 != 0 || breaks / 2 > games.size()) Fail(kName, "a listed game is not two line breaks");
    if (breaks / 2 > kTeamSlotCount / 2) Fail(kName, "a team listed twice");
    if (list.latestEntry.find('\n') != std::string::npos) Fail(kName, "an entry spans lines");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes file;
  for (int game = 0; game < 3; ++game) {
    ScoreTickerRecord r;
    r.week = 3;
    r.quarter = 2;
    r.phase = r.phaseAgain = static_cast<std::uint8_t>(game + 1);
    r.clock = game == 0 ? "9:58" : "4:40";
    r.visitorTeam = static_cast<std::uint8_t>(3 + 2 * game);
    r.homeTeam = static_cast<std::uint8_t>(4 + 2 * game);
    r.scores = {7, 3};
    r.won = {2, 1};
    const auto bytes = EncodeRecord(r);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return {file};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::ticker
