// "TEAMS" and "SCORES" from outside, as the standings read them: every team
// in use still gets one place in its division and one in its conference's
// seeds or wild cards, and the folder is left as it was. The input's first
// byte picks the damaged file; the other comes from the seed league. A
// results file of no whole number of games is remarked on.

#include <cmath>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "postgame/GameResults.h"
#include "season/Standings.h"

namespace fb::fuzz::standings {
namespace {

constexpr const char* kName = "standings";
constexpr int kSlotsInUse = 90;  // every conference slot and some of the large divisions

void Check(const StandingsTable& table, const TeamCityTable& cities) {
  OneBased<int, kTeamSlotCount> conferencePlaces{};
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    for (int s = 1; s <= kMaxConferenceSeeds; ++s)
      if (const int t = table.ConferenceSeeds[c][s]; t != 0) ++conferencePlaces[t];
    for (int p = 1; p <= kMaxWildCardPlaces; ++p)
      if (const int t = table.WildCardOrder[c][p]; t != 0) ++conferencePlaces[t];
  }
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const bool inUse = !cities[t].empty();
    if (!std::isfinite(table.WinPct[t])) Fail(kName, "a ranking value that is not a number");
    const int place = table.DivisionPlace[t];
    if (!inUse) {
      if (place != 0 || conferencePlaces[t] != 0) Fail(kName, "a slot not in use took a place");
      continue;
    }
    if (place < 1 || table.DivisionOrder[table.DivisionOfTeam[t]][place] != t)
      Fail(kName, "team " + std::to_string(t) + " has no place in its division");
    const bool playoffConference = table.ConferenceOfTeam[t] <= kPlayoffConferenceCount;
    if (conferencePlaces[t] != (playoffConference ? 1 : 0))
      Fail(kName, "team " + std::to_string(t) + " is not once in its conference's order");
  }
}

void Run(Input input) {
  if (input.empty()) return;
  static const Bytes plainTeams = ReadFileBytes(SeedLeague().leagueFolder / "TEAMS");
  static const Bytes plainScores = ReadFileBytes(SeedLeague().leagueFolder / "SCORES");
  const bool damagedTeams = input[0] % 2 == 0;
  Scratch folder;
  WriteFileBytes(folder.Path() / "TEAMS", damagedTeams ? input.subspan(1) : Input(plainTeams));
  WriteFileBytes(folder.Path() / "SCORES", damagedTeams ? Input(plainScores) : input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  TeamCityTable cities;
  for (int t = 1; t <= kSlotsInUse; ++t) cities[t] = "City";
  const StandingsTable table = RankStandings(folder.Path(), cities, input.size() % 2 == 0 ? 1971 : 2000);
  Check(table, cities);
  if (TakeImage(folder.Path()) != before) Fail(kName, "the ranking changed its folder");
  const std::size_t scoresLength = damagedTeams ? plainScores.size() : input.size() - 1;
  if (scoresLength % (2 * GameResultRecord::kLength) != 0 && table.ReadProblem.empty())
    Fail(kName, "results of no whole number of games went unremarked");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  const auto withPick = [](std::uint8_t pick, Bytes bytes) {
    bytes.insert(bytes.begin(), pick);
    return bytes;
  };
  seeds.push_back(withPick(0, ReadFileBytes(source.leagueFolder / "TEAMS")));
  // A few results among the slots in use, a home win, a tie and a cut record.
  Bytes scores(100, 0);
  const std::uint8_t games[][5] = {{1, 2, 1, 21, 7}, {2, 1, 1, 7, 21}};
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t b = 0; b < 5; ++b) scores[k * 40 + b] = games[k][b];
  scores[80] = 9;
  scores[81] = 10;
  scores[82] = 9;
  seeds.push_back(withPick(1, scores));
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::standings
