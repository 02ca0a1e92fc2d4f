// The new-season data file from outside: either every record is taken with
// its numbers inside their fields' ranges, or the file is refused with a line
// inside the text.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "store/LeagueTypes.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"
#include "tools/SeasonDataImport.h"

namespace fb::fuzz::stats_season_import {
namespace {

constexpr const char* kName = "stats-season-import";

void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const StatsSeasonText read = CheckStatsSeasonText(text, "BRELLINFB.TXT");
  // This is an upper bound on the line number, not an exact count: each carriage return and each
  // newline adds one. "a\r\nb" gives 3 although it has two lines, so a fault's line passes
  // whichever line end the reader counts.
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.fault) {
    if (!read.teams.empty()) Fail(kName, "a refused file left teams");
    if (read.fault->line < 1 || read.fault->line > lines) Fail(kName, "a refusal names a line outside the file");
    return;
  }
  // A file that was not refused must give at least one team. The upper limit also keeps t + 1,
  // used below as the team number, within the team slots.
  if (read.teams.empty() || static_cast<int>(read.teams.size()) > kTeamSlotCount)
    Fail(kName, "a team count out of range");
  for (std::size_t t = 0; t < read.teams.size(); ++t) {
    const StatsTeam& team = read.teams[t];
    if (team.key.empty() || team.key.size() > 15) Fail(kName, "a team key that does not fit the city");
    if (team.players.empty() || static_cast<int>(team.players.size()) > kMaxPlayerSlot)
      Fail(kName, "a roster out of range");
    for (const StatsPlayer& player : team.players) {
      // Each player fills a fresh block, so no value left by the player before can hide a field
      // that was not set.
      PlayerBlock block;
      FillStatsPlayer(player, static_cast<int>(t) + 1, block);
      // The list counts from 0 and team numbers from 1, so the players of teams[0] must carry team
      // number 1.
      if (block.player.teamNumber != t + 1) Fail(kName, "a player filed under another team");
      if (block.player.uniformNumber > 99) Fail(kName, "a uniform number past 99");
      if (block.player.fullName.size() > 20) Fail(kName, "a name longer than its field");
    }
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  std::string text;
  for (const char* team : {"Ashford", "Brill"}) {
    for (const char* position : {"QB", "G", "DE", "LB", "K"}) {
      text += "1,";
      text += team;
      text += ",Doe,\"John\",";
      text += position;
      // Five fields are already written, so fields 6 to 60 complete a record of 60. Values run
      // from 0 to 16, for example 16 for field 16 and 0 for field 17, except field 13, which is -3
      // to put a negative number in the seed.
      for (int f = 6; f <= 60; ++f) text += "," + std::to_string(f == 13 ? -3 : f % 17);
      text += "\r\n";
    }
  }
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::stats_season_import
