// The season reports read a league folder as it stands: the leader pool
// reads the team files and the rosters, the box score search, the week
// reports and the game logs read the results file and the box scores, and
// the awards read the teams and rosters. Whatever one file holds, every
// reader finishes, keeps only player blocks the pool admits, writes lines
// of the layouts it promises, and changes no file of the folder. The
// input's first byte picks the file it becomes.

#include <array>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/LeaderPool.h"
#include "reports/leaders/LeadersReport.h"
#include "reports/season/BoxSearch.h"
#include "reports/season/LeagueAwards.h"
#include "reports/season/PlayerGameLogs.h"
#include "reports/season/WeekReports.h"

namespace fb::fuzz::season_reports {
namespace {

constexpr const char* kName = "season-reports";
constexpr std::array<const char*, 5> kFiles{"TEAMS", "TEAMMISC", "FB3.1", "SCORES", "BOX1.BOX"};

void Run(Input input) {
  if (input.empty()) return;
  Scratch folder;
  const std::size_t pick = input[0] % kFiles.size();
  WriteFileBytes(folder.Path() / kFiles[pick], input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  TeamCityTable cities;
  cities[1] = "Alpha";
  cities[2] = "Beta";
  for (LeaderStatsKind kind : {LeaderStatsKind::Real, LeaderStatsKind::Replay}) {
    LeaderPool pool;
    try {
      LoadLeaders(folder.Path(), cities, kind, 0, pool);
    } catch (const FileError&) {
      continue;
    }
    for (const LeaderEntry& e : pool.entries) {
      if (e.stats.games < 1 || e.stats.games > 30) Fail(kName, "a block with impossible games in the pool");
      if (e.TeamSlot() != 1 && e.TeamSlot() != 2) Fail(kName, "an entry of a team without a city");
    }
    LeaderReportChoices choices;
    choices.checked.fill(true);
    choices.topIndex = 10;
    choices.secondaryIndex = 11;
    std::vector<std::string> lines;
    ViewCommandRoutine(pool, choices, "League", lines);
  }

  try {
    BoxSearchRosters rosters;
    ReadBoxSearchRosters(folder.Path(), cities, rosters);
    BoxSearchFilter filter;
    std::vector<BoxSearchHit> hits;
    for (const auto& file : BoxSearchFiles(folder.Path()))
      SearchBoxFile(folder.Path(), file, filter, BoxSearchView::Passing, rosters, cities, hits);
    for (const auto& line : BoxSearchReport(BoxSearchView::Passing, hits))
      if (line.size() != 115) Fail(kName, "a passing search line of another length");

    for (int week : PlayedWeeks(folder.Path())) {
      if (week < 1 || week > 50) Fail(kName, "a week outside 1..50 listed");
      BuildWeekReport(folder.Path(), cities, WeekListText(week), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    }

    LeagueTeamList teams;
    teams.TeamCities = cities;
    auto team = std::make_unique<GameLogTeam>();
    ReadGameLogTeam(folder.Path(), 1, *team);
    for (int k = 0; k < kGameLogCategoryCount; ++k) {
      const TextGrid grid = BuildPlayerGameLogs(folder.Path(), teams, *team, 1, static_cast<GameLogCategory>(k));
      if (static_cast<int>(grid.rows.size()) != team->gamesPlayed + 1)
        Fail(kName, "game log rows other than the games");
    }

    auto lists = std::make_unique<AwardLists>();
    std::array<std::uint8_t, 18> flags{};
    flags.fill(1);
    BuildLeagueAwards(folder.Path(), cities, AwardChosenTeams(flags), *lists);
    if (WriteAwardsReport(*lists).size() != 55) Fail(kName, "an awards report of another length");
  } catch (const FileError&) {
  }
  if (TakeImage(folder.Path()) != before) Fail(kName, "a file of the folder was changed");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    const auto path = source.leagueFolder / kFiles[k];
    Bytes bytes{static_cast<std::uint8_t>(k)};
    if (std::filesystem::exists(path)) {
      const Bytes content = ReadFileBytes(path);
      bytes.insert(bytes.end(), content.begin(), content.end());
    } else if (k == 4) {
      bytes.resize(kBoxScoreFileLength + 1, 0);
    }
    seeds.push_back(std::move(bytes));
  }
  return seeds;
}

// A box score is 225,000 bytes: fewer inputs.
const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::season_reports
