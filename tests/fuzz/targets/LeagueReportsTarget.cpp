// The season files the standings and opponent reports read, from outside:
// each report is either built or told as unreadable, an opponents' list
// names every listed team once, and the folder is left as it was. The
// input's first byte picks the damaged file; the others come from the seed
// league.

#include <array>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "reports/league/OpponentReports.h"
#include "reports/league/StandingsReport.h"
#include "reports/league/StandingsReportFiles.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb::fuzz::league_reports {
namespace {

constexpr const char* kName = "league-reports";
constexpr std::array<std::string_view, 6> kFiles = {"TEAMS", "SCORES", "SKED", "TEAMMISC", "CITY", "DIVISION"};

void Run(Input input) {
  if (input.empty()) return;
  const std::size_t damaged = input[0] % kFiles.size();
  Scratch scratch;
  const std::filesystem::path folder = scratch.Path() / "League";
  std::filesystem::create_directories(folder);
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    const std::filesystem::path seed = SeedLeague().leagueFolder / std::string(kFiles[k]);
    if (k == damaged)
      WriteFileBytes(folder / std::string(kFiles[k]), input.subspan(1));
    else if (std::filesystem::exists(seed))
      WriteFileBytes(folder / std::string(kFiles[k]), ReadFileBytes(seed));
  }
  const FolderImage before = TakeImage(scratch.Path());

  ProgramState state;
  state.folders.seasons = scratch.Path();
  state.setup.LeagueFolder = folder;
  League league;
  league.rules.LeagueName = "Fuzz";
  league.rules.RulesYear = static_cast<std::int16_t>(input.size() % 2 == 0 ? 1971 : 2000);
  league.teams.TeamCities = ReadReportTeamCities(folder);
  std::size_t listed = 0;
  for (int t = 1; t <= kTeamSlotCount; ++t) listed += TrimBlanks(league.teams.TeamCities[t]).empty() ? 0 : 1;

  ScriptedPrompt prompt;
  std::size_t told = 0;
  const auto built = [&](const std::optional<Report>& report) {
    if (!report && prompt.History().size() == told) Fail(kName, "a report neither built nor told");
    told = prompt.History().size();
  };
  built(BuildStandings(state, league, prompt));
  const auto opponents = BuildOpponentsRecords(state, league, prompt);
  built(opponents);
  // A damaged city may hold a line break of its own.
  if (kFiles[damaged] != "CITY" && opponents && opponents->lines.size() != listed + 2)
    Fail(kName, "an opponents' list misses a team");
  built(BuildStrengthOfVictory(state, league, prompt));
  built(BuildHeadToHead(state, league, prompt));
  built(BuildCommonGames(state, league, prompt));
  if (TakeImage(scratch.Path()) != before) Fail(kName, "a report changed its folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    const std::filesystem::path path = source.leagueFolder / std::string(kFiles[k]);
    Bytes bytes = std::filesystem::exists(path) ? ReadFileBytes(path) : Bytes{};
    bytes.insert(bytes.begin(), static_cast<std::uint8_t>(k));
    seeds.push_back(std::move(bytes));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::league_reports
