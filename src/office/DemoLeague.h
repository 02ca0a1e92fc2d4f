#pragma once
// The demo league: a whole fictional season folder written through the
// league's own record writers, so that a fresh install has a league to play
// and tests have leagues of any size to build on. Every choice the generator
// makes comes from its own generator seeded by the options, so the same
// options give the same bytes on every machine; the program's draw is seeded
// from the options only for the schedule generator, which draws from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "roster/DefaultRatings.h"
#include "store/EraTable.h"
#include "store/ParksFile.h"
#include "store/PlayerRecords.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::uint64_t kDemoLeagueSeed = 20170907;
inline constexpr std::string_view kDemoLeagueFolderName = "Demo League";
inline constexpr int kDemoSeason = 2017;
inline constexpr int kDemoTeamCount = 32;
// Slots 1..32 fill divisions 1, 4, 2 and 5 of eight teams: two conferences
// of two divisions each.
inline constexpr int kMaxDemoTeams = 32;

struct DemoLeagueOptions {
  int teamCount = kDemoTeamCount;  // 1..32, in slots 1..teamCount
  std::uint64_t seed = kDemoLeagueSeed;
  int season = kDemoSeason;
  int gamesPerTeam = 16;
  int weekCount = 17;
  // The data root: the league goes into its Seasons folder, the invented
  // parks into the parks file of its Program folder.
  fs::path dataRoot;
  std::string folderName = std::string(kDemoLeagueFolderName);
};

// One team as the generator makes it, before anything is written.
struct DemoTeam {
  int teamNumber = 0;
  TeamRecord team;
  TeamMiscRecord misc;
  StadiumRecord park;
  // The club's and its opponents' figures the default ratings measure the
  // team by.
  TeamFigures figures;
  // Slots 1..playerCount hold players; the rest are empty.
  int playerCount = 0;
  RosterBlocks players{};
};

struct DemoLeagueResult {
  fs::path folder;
  int teamCount = 0;
  int scheduledGames = 0;
  // Teams brought through the team load and save so that their game plans,
  // lineups and ratings are the load's defaults.
  int teamsLoaded = 0;
};

// Builds the teams of a league in memory (team numbers 1..teamCount), their
// real seasons measured against `era`. Deterministic in the options; touches
// neither files nor the program's draw.
std::vector<DemoTeam> BuildDemoTeams(const DemoLeagueOptions& options, const EraTables& era);

// Writes the whole league: a blank league named `folderName` in the seasons
// folder of the data root with the rules of the season, the cities, the
// parks, the team files, the rosters and a schedule; then loads and saves
// every team once. A league folder of that name that already exists is
// refused. Any failure is reported through `prompt` and the half-made folder
// removed; returns nullopt then.
std::optional<DemoLeagueResult> GenerateDemoLeague(const DemoLeagueOptions& options, Prompt& prompt);

// The invented name pools (DemoNames.cpp). None of them names a real city or
// team, so no built-in rule keyed by a real name applies to the league.
struct DemoCity {
  std::string_view city;    // at most 15 characters
  std::string_view region;  // two letters, after the comma of a park's city
  std::uint8_t timeZone;    // TeamMiscRecord time zone code
  std::uint8_t stadiumKind;
  std::uint8_t precipitation;                     // 0..5, 0 under a dome
  std::uint8_t wind;                              // 0..5
  std::array<std::uint8_t, 6> monthTemperatures;  // August..January
};
std::span<const DemoCity> DemoCities();
std::span<const std::string_view> DemoNicknames();
std::span<const std::string_view> DemoFirstNames();
std::span<const std::string_view> DemoSurnameStarts();
std::span<const std::string_view> DemoSurnameEnds();
std::span<const std::string_view> DemoCollegeWords();
std::span<const std::string_view> DemoParkWords();

// A league of `teamCount` teams for tests: the data root `root` is prepared
// and the league written into it with the given seed.
std::optional<DemoLeagueResult> MakeTestLeague(const fs::path& root, int teamCount, std::uint64_t seed);

}  // namespace fb
