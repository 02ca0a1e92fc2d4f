/*
 * Builds text reports from a league's rosters and makes two changes to the league itself: ages and
 * city names. The reports share one path, in which ChecksVisitTeams loads each team into a side of
 * its own and hands it to a callback that adds lines or pages. SuspiciousCheck decides who is
 * listed and PrintSuspiciousGuy forms the row, which the full roster report uses as well. The two
 * changes save their results, whereas the reports leave the files as they are.
 */
#include "tools/RosterChecks.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/TextTrim.h"
#include "store/TeamList.h"
#include "tools/ToolTeams.h"

namespace fb {

namespace {

constexpr int kNamedTeamSlots = 85;
constexpr std::size_t kLongLastName = 11;

// Compared with the whole last name and with its case, so "Bellamy" or "BELL" does not match
// "Bell".
constexpr std::array<std::string_view, 55> kCommonLastNames = {
    "Thomas",   "Bush",    "Williams", "Jones",      "Johnson",  "Jenkins", "Smith",     "Anderson",
    "Sims",     "Taylor",  "Thompson", "Turner",     "White",    "Adams",   "Alexander", "Allen",
    "Andrews",  "Ash",     "Bell",     "Branch",     "Brooks",   "Brown",   "Butler",    "Carter",
    "Coleman",  "Collins", "Cook",     "Cooper",     "Cox",      "Davis",   "Flowers",   "Foster",
    "Green",    "Griffin", "Hall",     "Harris",     "Harrison", "Hill",    "Howard",    "Hunter",
    "Jackson",  "James",   "Long",     "Marshall",   "Martin",   "Moore",   "Nelson",    "Parker",
    "Phillips", "Price",   "Reed",     "Richardson", "Robinson", "Rodgers", "Ryan"};

bool ChecksAmong(std::string_view value, std::initializer_list<std::string_view> list) {
  for (std::string_view item : list)
    if (value == item) return true;
  return false;
}

// A text field as the record stores it: cut or blank-padded to its width.
std::string ChecksFixed(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// Puts a blank where a minus sign would stand, so 7 and -7 both take two characters.
std::string ChecksBlanked(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// Blanks up to 1-based `column`, where the next piece begins.
void ChecksMoveTo(std::string& text, std::size_t column) {
  // Column 30 means filling up to 29 characters. A text already longer is not cut, so the next
  // piece follows it directly.
  if (text.size() < column - 1) text.resize(column - 1, ' ');
}

// A number wider than the field is kept whole and pushes the rest of the line to the right.
std::string ChecksRightIn(int n, std::size_t width) {
  std::string text = std::to_string(n);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Loads every team of the league that has a city into one side of the
// tool's own and hands it over; nothing is saved.
template <class Visit>
void ChecksVisitTeams(LeagueToolsContext& tools, Visit visit) {
  // One side is loaded again for each team, so a visitor must copy what it wants to keep. A team
  // that fails to load is left out of the report without a message.
  TeamLoadContext load = ToolLoadContext(tools, tools.program.setup.LeagueFolder, tools.league.teams.TeamCities);
  auto side = std::make_unique<PlaySide>();
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(tools.league.teams.TeamCities[team]).empty()) continue;
    if (!LoadTeam(*side, team, load)) continue;
    visit(*side, team);
  }
}

}  // namespace

// Returns true at the first rule that fits, and a common last name is enough whatever the figures
// say. A weight of 0, as the biography import leaves for a player it finds no row for, counts as
// too light for a lineman.
bool SuspiciousCheck(const PlayerBlock& block, std::string_view lastName) {
  const PlayerRecord& p = block.player;
  const std::string_view off = TrimBlanks(p.offensePosition);
  const std::string_view def = TrimBlanks(p.defensePosition);
  const int weight = block.profile.weight;
  // Height in inches, so 6-3 is 75: a defensive back is listed from 6-4 up by the first height
  // rule.
  const int inches = 12 * block.profile.heightFeet + block.profile.heightInches;
  const int number = p.uniformNumber;
  for (std::string_view common : kCommonLastNames)
    if (lastName == common) return true;
  if (ChecksAmong(def, {"DB", "CB", "S"}) && (weight > 229 || inches > 75 || number >= 50)) return true;
  if (ChecksAmong(def, {"DL", "DT", "DE"}) && (weight <= 235 || number <= 49)) return true;
  // Applies only to a player with no defensive position, so one who plays both ways is judged by
  // his defensive code instead.
  if (def.empty() && ChecksAmong(off, {"QB", "RB", "WR", "RB-WR"}) &&
      (weight > 249 || (number >= 51 && number <= 79) || (number >= 90 && number <= 99)))
    return true;
  if (ChecksAmong(off, {"OL", "C", "G", "T", "C-G", "C-T", "G-T"}) &&
      (weight <= 245 || (number >= 1 && number <= 39) || (number >= 90 && number <= 99)))
    return true;
  const bool skilled = off.starts_with("QB") || off.starts_with("WR") || off.starts_with("RB");
  // Lists a player of 6-3 or more under 220 pounds, unless his offensive code begins with QB, WR
  // or RB; "RB-WR" is exempt too.
  if (inches > 74 && weight < 220 && !skilled) return true;
  // Punt and kick returns count together, so 3 and 2 make 5 and pass the limit.
  return block.realSeason.kickReturns + block.realSeason.puntReturns > 4 && weight > 234;
}

std::string PrintSuspiciousGuy(std::string_view city, const PlayerBlock& block) {
  const PlayerRecord& p = block.player;
  std::string line(city);
  ChecksMoveTo(line, 20);
  line += ChecksFixed(p.fullName, 20) + ChecksFixed(p.offensePosition, 5) + ChecksFixed(p.defensePosition, 5);
  const std::string age = "   Age:" + ChecksBlanked(p.age);
  // Keeping the last 7 characters gives the ages one width: 25 gives "Age: 25" and 5 gives " Age:
  // 5".
  line += age.substr(age.size() - 7) + "    ";
  std::string inches = std::to_string(block.profile.heightInches);
  // Inches are padded on the right, so that the weight starts in the same column for 6-2 and 6-11.
  inches.resize(std::max<std::size_t>(inches.size(), 2), ' ');
  line += ChecksBlanked(block.profile.heightFeet) + "-" + inches + " " + ChecksBlanked(block.profile.weight) + "  ";
  line += ChecksFixed(block.profile.college, 30);
  return line;
}

// The team number is compared so that only slots belonging to the visited team are listed. A blank
// line closes each team, even one with nobody listed.
Report ValidStuffCheck(LeagueToolsContext& tools) {
  std::vector<std::string> lines = {"Suspicious List:", ""};
  ChecksVisitTeams(tools, [&](const PlaySide& side, int team) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& block = side.players[slot];
      if (block.player.teamNumber != team) continue;
      if (SuspiciousCheck(block, side.lastNames[slot]))
        lines.push_back(PrintSuspiciousGuy(tools.league.teams.TeamCities[team], block));
    }
    lines.emplace_back();
  });
  return TextReport("DATA", std::move(lines));
}

Report RostersWithCollege(LeagueToolsContext& tools) {
  std::vector<std::string> lines;
  ChecksVisitTeams(tools, [&](const PlaySide& side, int team) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side.players[slot].player.teamNumber == team)
        lines.push_back(PrintSuspiciousGuy(tools.league.teams.TeamCities[team], side.players[slot]));
    lines.emplace_back();
    lines.emplace_back(79, '-');
    lines.emplace_back();
  });
  return TextReport("DATA", std::move(lines));
}

// Builds one page with the offensive groups, a rule, and the defensive groups. The heading puts "
// G" with a leading blank at column 36 so that it lines up with the two-digit numbers below.
std::vector<std::string> StarterListPage(const PlaySide& side) {
  std::vector<std::string> lines;
  std::string heading;
  ChecksMoveTo(heading, 30);
  heading += "GS";
  ChecksMoveTo(heading, 36);
  heading += " G";
  lines.push_back(ChecksFixed(side.team.city, 15));
  lines.emplace_back();
  lines.push_back(heading);
  const auto group = [&](const std::vector<std::string_view>& codes, bool defence) {
    // The countdown does the sorting: most starts first, then most games, then slot order. Starts
    // come from importValue. A player with either number outside 0 to 20 matches no turn of the
    // loops and is not listed.
    for (int starts = 20; starts >= 0; --starts) {
      for (int games = 20; games >= 0; --games) {
        for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
          const PlayerBlock& block = side.players[slot];
          const std::string& code = defence ? block.player.defensePosition : block.player.offensePosition;
          const std::string_view trimmed = TrimRightBlanks(code);
          if (std::find(codes.begin(), codes.end(), trimmed) == codes.end()) continue;
          if (block.player.importValue != starts || block.realSeason.games != games) continue;
          std::string line = ChecksFixed(block.player.fullName, 20);
          ChecksMoveTo(line, 22);
          line += ChecksFixed(code, 5);
          ChecksMoveTo(line, 30);
          line += ChecksRightIn(starts, 2);
          ChecksMoveTo(line, 36);
          line += ChecksRightIn(games, 2);
          lines.push_back(std::move(line));
        }
      }
    }
  };
  for (std::string_view code : {"RB", "WR", "TE", "C", "G", "T"}) {
    group({code}, false);
    lines.emplace_back();
  }
  lines.emplace_back(60, '-');
  lines.emplace_back();
  lines.push_back(heading);
  // Vectors, not initializer lists: a list's elements would not outlive
  // this statement.
  const std::vector<std::vector<std::string_view>> defence = {{"DT"}, {"DE"}, {"DL"}, {"LB", "OLB", "ILB"},
                                                              {"DB"}, {"CB"}, {"S"}};
  for (std::size_t g = 0; g < defence.size(); ++g) {
    group(defence[g], true);
    if (g + 1 < defence.size()) lines.emplace_back();
  }
  return lines;
}

std::vector<std::vector<std::string>> StarterListPages(LeagueToolsContext& tools) {
  std::vector<std::vector<std::string>> pages;
  ChecksVisitTeams(tools, [&](const PlaySide& side, int) { pages.push_back(StarterListPage(side)); });
  return pages;
}

bool AddOneYearToAge(LeagueToolsContext& tools) {
  return ForEachLeagueTeam(tools, true, [](PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      std::uint8_t& age = side.players[slot].player.age;
      // The age is one byte, so without this test 255 would wrap to 0.
      if (age < 255) ++age;
    }
  });
}

// Writes one line for each last name longer than 11 characters, pairing its first 11 with the full
// name. "Abcdefghijklm" gives " Case @Abcdefghijk@:tx$=@Abcdefghijklm@".
Report LongNameCaseLines(LeagueToolsContext& tools) {
  std::vector<std::string> lines;
  ChecksVisitTeams(tools, [&](const PlaySide& side, int team) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const std::string& last = side.lastNames[slot];
      if (side.players[slot].player.teamNumber != team || last.size() <= kLongLastName) continue;
      lines.push_back(" Case @" + last.substr(0, kLongLastName) + "@:tx$=@" + last + "@");
    }
  });
  Report report = TextReport("", std::move(lines));
  report.setsKind = false;
  return report;
}

// Changes a copy of the city table and saves that, so a failed save leaves the names in memory as
// they were. Empty slots up to 85 are named too, and from then on count as teams wherever a blank
// city marks an empty slot.
bool NameTeamsByNumber(LeagueToolsContext& tools) {
  TeamCityTable cities = tools.league.teams.TeamCities;
  for (int slot = 1; slot <= kNamedTeamSlots; ++slot) cities[slot] = "Team" + ChecksBlanked(slot);
  if (!SaveCityList(tools.program.setup.LeagueFolder, cities, tools.prompt)) return false;
  LoadLeagueTeamList(tools.program.setup.LeagueFolder, tools.league.teams, tools.prompt, TeamsOnlyLoad());
  tools.program.NewsRebuildPending = true;
  return true;
}

}  // namespace fb
