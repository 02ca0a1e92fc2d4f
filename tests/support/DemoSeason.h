#pragma once
// The demo league opened as the program opens a season folder (its rules,
// team list, schedule, record book, the program's era table, parks and
// phrases) with its whole regular season marked for the autoplay: the
// season test, the season benchmark and the calibration benchmark run it
// headless, every game with all its saves.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

#include "office/DemoLeague.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "season/AutoplayRunner.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PhraseFile.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "store/RecordBook.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"
#include "support/TestLeague.h"

namespace fb::test {

struct DemoSeason {
  // The demo league itself unless another seed makes another league of its
  // size.
  explicit DemoSeason(std::uint64_t leagueSeed = kDemoLeagueSeed) : DemoSeason(kDemoTeamCount, leagueSeed) {}

  // A generated league of `teams` teams.
  DemoSeason(int teams, std::uint64_t leagueSeed) : league(teams, leagueSeed) {
    program.folders = DataFoldersAt(league.Root());
    program.setup.ProgramFolder = league.ProgramFolder();
    program.setup.LeagueFolder = league.Folder();
    program.setup.record.DisplaySpeed = "INSTANT";
    LoadLeagueEraTable(program.folders.program, program.eraTables);
    program.eraTablesBuilt = true;
    LoadParks(league.ProgramFolder(), program.parks);
    LoadPbpPhraseFile(league.ProgramFolder(), kDefaultPhraseFileName, program.phrases, prompt);
    Open();
  }

  // (Re)reads the season folder as choosing the season does.
  void Open() {
    season = League{};
    LoadLeagueTeamList(league.Folder(), season.teams, prompt, {});
    LoadRules(program, season, prompt);
    LoadSchedule(league.Folder(), season.teams.TeamCities, season.schedule, prompt);
    LoadLeagueRecords(league.Folder(), season.records, prompt);
  }

  // Marks every unplayed game for the autoplay, both sides coached by the
  // computer; returns how many.
  int MarkWholeSeason() { return MarkWeeks(std::numeric_limits<int>::max()); }

  // The same for the unplayed games of weeks up to `lastWeek`.
  int MarkWeeks(int lastWeek) {
    int marked = 0;
    for (ScheduleGame& game : season.schedule.ScheduleGames) {
      if (game.GameStatus != kGameUnplayed || game.Week > lastWeek) continue;
      game.GameStatus = kGamePlayNext;
      game.VisitorCoach = "C";
      game.HomeCoach = "C";
      ++marked;
    }
    return marked;
  }

  // Plays every marked game headless from draw seed `seed`, a week's games
  // side by side on up to `threads` threads (the machine's cores for 0).
  AutoplayRunner::HeadlessRun Play(std::uint64_t seed, int threads = 0) {
    SeedRandom(seed);
    AutoplayRunner runner(program, season, prompt, nullptr, true);
    if (threads > 0) runner.SetWorkerThreads(threads);
    return runner.RunHeadless();
  }

  const std::filesystem::path& Folder() const { return league.Folder(); }

  TestLeague league;
  ProgramState program;
  League season;
  ScriptedPrompt prompt;
};

}  // namespace fb::test
