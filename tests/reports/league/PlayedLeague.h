#pragma once
// A generated league opened as the program opens a season, after its first
// weeks were autoplayed headless with every save: the league the league
// reports are checked on. The shared one (eight teams, four weeks) is built
// once per test program; tests only read it. Tests that change files make
// one of their own.

#include <cstdint>
#include <filesystem>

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

class PlayedLeague {
 public:
  static constexpr int kTeams = 8;
  static constexpr int kWeeksPlayed = 4;

  static PlayedLeague& Shared() {
    static PlayedLeague* league = new PlayedLeague(kTeams, kWeeksPlayed);
    return *league;
  }

  PlayedLeague(int teams, int weeksPlayed) : league(teams, kLeagueSeed) {
    program.folders = DataFoldersAt(league.Root());
    program.setup.ProgramFolder = league.ProgramFolder();
    program.setup.LeagueFolder = league.Folder();
    program.setup.record.DisplaySpeed = "INSTANT";
    LoadLeagueEraTable(program.folders.program, program.eraTables);
    program.eraTablesBuilt = true;
    LoadParks(league.ProgramFolder(), program.parks);
    LoadPbpPhraseFile(league.ProgramFolder(), kDefaultPhraseFileName, program.phrases, prompt);
    Open();
    if (weeksPlayed == 0) return;
    for (ScheduleGame& game : season.schedule.ScheduleGames) {
      if (game.GameStatus != kGameUnplayed || game.Week > weeksPlayed) continue;
      game.GameStatus = kGamePlayNext;
      game.VisitorCoach = "C";
      game.HomeCoach = "C";
    }
    SeedRandom(kPlaySeed);
    AutoplayRunner runner(program, season, prompt, nullptr, true);
    played = runner.RunHeadless().played;
    Open();
  }

  // Reads the season folder again, as choosing the season does.
  void Open() {
    season = League{};
    LoadLeagueTeamList(league.Folder(), season.teams, prompt, {});
    LoadRules(program, season, prompt);
    LoadSchedule(league.Folder(), season.teams.TeamCities, season.schedule, prompt);
    LoadLeagueRecords(league.Folder(), season.records, prompt);
  }

  const std::filesystem::path& Folder() const { return league.Folder(); }

  TestLeague league;
  ProgramState program;
  League season;
  ScriptedPrompt prompt;
  int played = 0;

 private:
  static constexpr std::uint64_t kLeagueSeed = 28;
  static constexpr std::uint64_t kPlaySeed = 2028;
};

}  // namespace fb::test
