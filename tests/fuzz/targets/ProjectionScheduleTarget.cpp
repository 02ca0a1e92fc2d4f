// The projection schedule file from outside: either every game is read with
// its week inside the schedule, two known teams and an unplayed status, or
// the file is refused with a line inside the text.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tools/ProjectionTools.h"

namespace fb::fuzz::projection_schedule {
namespace {

constexpr const char* kName = "projection-schedule";

// Built once, on the first call, and shared by every later input. Cities sit at their team numbers
// 1 to 4, so entry 0 gets no name, and the team check in Run must change along with this count.
const TeamCityTable& ScheduleCities() {
  static const TeamCityTable cities = [] {
    TeamCityTable table{};
    for (int t = 1; t <= 4; ++t) table[t] = "City " + std::to_string(t);
    return table;
  }();
  return cities;
}

void Run(Input input) {
  // The view borrows the input's bytes and carries their length, so zero bytes do not end the text
  // early.
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const ProjectionScheduleText read = CheckProjectionScheduleText(text, "FB2017Schedule.txt", ScheduleCities());
  // An upper bound, not an exact count: a CR LF pair adds two, so the seed's four rows give 1 + 4
  // + 4 = 9, and an empty text gives 1.
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.fault) {
    if (!read.games.empty()) Fail(kName, "a refused file left games");
    if (read.fault->line < 1 || read.fault->line > lines) Fail(kName, "a refusal names a line outside the file");
    return;
  }
  if (static_cast<int>(read.games.size()) > kMaxScheduleGames) Fail(kName, "more games than the table holds");
  for (const ScheduleGame& game : read.games) {
    if (game.Week < kFirstScheduleWeek || game.Week > kLastScheduleWeek) Fail(kName, "a week outside the schedule");
    if (game.VisitorTeam < 1 || game.VisitorTeam > 4 || game.HomeTeam < 1 || game.HomeTeam > 4)
      Fail(kName, "a team outside the league");
    // Only the upper end is bounded, so a weekday of 0 passes.
    if (game.Weekday > 7) Fail(kName, "a weekday past Saturday");
    if (game.GameStatus != kGameUnplayed) Fail(kName, "a game not unplayed");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  // The rows differ in letter case, quoting, an empty At column and a day that names no weekday;
  // each has 14 columns.
  const std::string text =
      "Week,Day,Date,Time,Team,At,Opponent,a,b,c,d,e,f,g\r\n"
      "1,Sun,9/10,1:00,City 1,@,City 2,,,,,,,\r\n"
      "1,mon,9/11,8:30,city 3,,\"City 4\",,,,,,,\r\n"
      "2,xyz,9/17,1:00,City 4,@,City 1,,,,,,,\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::projection_schedule
