#pragma once
// A small generated league opened as the program opens it, for the tests
// that launch or resume a game on it.

#include <filesystem>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "store/ScheduleFile.h"
#include "support/PreparedLeague.h"

namespace fb::test {

struct LaunchLeague {
  LaunchLeague() {
    program.setup.LeagueFolder = prepared.league.Folder();
    program.folders = DataFoldersAt(prepared.league.Root());
    program.setup.ProgramFolder = prepared.league.ProgramFolder();
    program.setup.record.DisplaySpeed = "INSTANT";
    program.eraTables = *prepared.era;
    LoadParks(prepared.league.ProgramFolder(), program.parks);
    league.rules = prepared.rules;
    league.teams = *prepared.teams;
    LoadSchedule(Folder(), league.teams.TeamCities, league.schedule, prompt);
    SeedRandom(2024);
  }
  const std::filesystem::path& Folder() { return prepared.league.Folder(); }

  PreparedLeague prepared;
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
};

}  // namespace fb::test
