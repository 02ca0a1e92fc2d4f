// "SKED" from outside: a schedule either loads with games inside the table's
// bounds, or the damage is reported and the file is left as it was. A load
// never writes, and a save after it never holds fewer games than were read
// unless the user was told which and agreed.

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb::fuzz::schedule {
namespace {

constexpr const char* kName = "schedule";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "SKED", input);
  const Bytes before = ReadFileBytes(folder.Path() / "SKED");
  TeamCityTable cities{};
  for (int t = 1; t <= 4; ++t) cities[t] = "City " + std::to_string(t);
  ScriptedPrompt prompt;
  Schedule schedule;
  const bool loaded = LoadSchedule(folder.Path(), cities, schedule, prompt);
  if (!loaded) {
    if (schedule.Loaded || !schedule.ScheduleGames.empty()) Fail(kName, "a refused schedule left games behind");
    if (ReadFileBytes(folder.Path() / "SKED") != before) Fail(kName, "a refused schedule changed its file");
    if (prompt.History().empty()) Fail(kName, "a refused schedule said nothing");
    return;
  }
  if (schedule.ScheduleGameCount() > kMaxScheduleGames) Fail(kName, "more games than the table holds");
  if (ReadFileBytes(folder.Path() / "SKED") != before) Fail(kName, "a load wrote the file");
  const bool toldOfDamage = !prompt.History().empty();
  if (!SaveSchedule(folder.Path(), cities, schedule, prompt)) return;
  const auto written = ReadFileBytes(folder.Path() / "SKED").size() / ScheduleGame::kLength;
  if (written < static_cast<std::size_t>(schedule.ScheduleGameCountAtLoad) && !toldOfDamage)
    Fail(kName, "a save dropped games without a word");
}

std::vector<Bytes> Seeds(const SeedSource& source) { return {ReadFileBytes(source.leagueFolder / "SKED")}; }

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::schedule
