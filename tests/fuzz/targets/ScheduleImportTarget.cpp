// A schedule file from outside: either every game is imported inside the
// schedule's bounds, or the file is refused with a message and the league's
// schedule file stays byte for byte as it was.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "office/ScheduleImport.h"
#include "platform/Prompt.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb::fuzz::schedule_import {
namespace {

constexpr const char* kName = "schedule-import";

// Only slots 1 to 4 get a city, which is why the checks in Run take 1 to 4 as the range for both
// teams of a game. The table is static, so it is built on the first call and shared by later
// inputs.
const TeamCityTable& Cities() {
  static const TeamCityTable cities = [] {
    TeamCityTable table{};
    for (int t = 1; t <= 4; ++t) table[t] = "City " + std::to_string(t);
    return table;
  }();
  return cities;
}

void Run(Input input) {
  Scratch folder;
  const std::string before = "1,City 1,City 2\r\n2,City 3,City 4\r\n";
  WriteFileBytes(folder.Path() / "old.csv", Bytes(before.begin(), before.end()));
  // The starting import has a prompt of its own, so whatever it asks or tells stays out of the
  // history counted for the fuzzed import.
  ScriptedPrompt setup;
  Schedule schedule;
  if (!ImportScheduleFile(folder.Path() / "old.csv", folder.Path(), Cities(), schedule, setup))
    Fail(kName, "the starting schedule was refused");
  const Bytes sked = ReadFileBytes(folder.Path() / "SKED");

  WriteFileBytes(folder.Path() / "games.csv", input);
  ScriptedPrompt prompt;
  // The schedule passed in still holds the two starting games. A refused import must therefore
  // leave the count at 2 in memory as well as the old bytes in SKED.
  const bool imported = ImportScheduleFile(folder.Path() / "games.csv", folder.Path(), Cities(), schedule, prompt);
  if (prompt.History().size() != 2) Fail(kName, "not one question and one message");
  if (!imported) {
    if (ReadFileBytes(folder.Path() / "SKED") != sked) Fail(kName, "a refused file changed the schedule file");
    if (schedule.ScheduleGameCount() != 2) Fail(kName, "a refused file changed the schedule in memory");
    return;
  }
  if (schedule.ScheduleGameCount() > kMaxScheduleGames) Fail(kName, "more games than the table holds");
  // Entry 0 is the question and entry 1 the closing message, so the count check above has to come
  // before this index.
  if (prompt.History()[1].text != "Imported " + std::to_string(schedule.ScheduleGameCount()) + " games!")
    Fail(kName, "the count told is not the count imported");
  for (const ScheduleGame& game : schedule.ScheduleGames) {
    if (game.Week < kFirstScheduleWeek || game.Week > kLastScheduleWeek) Fail(kName, "a week outside the schedule");
    if (game.VisitorTeam < 1 || game.VisitorTeam > 4 || game.HomeTeam < 1 || game.HomeTeam > 4)
      Fail(kName, "a team outside the league");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  // Three ways to write a game: a plain line, a line with padding, lower case and quotes, and one
  // whose week and teams stand on separate lines ended by a bare newline.
  const std::string games = "1,City 1,City 2\r\n1, city 3 ,\"City 4\"\r\n2\nCity 2\nCity 1\n";
  return {Bytes(games.begin(), games.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::schedule_import
