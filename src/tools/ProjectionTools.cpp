/*
 * Prepares a league for a coming season by rewriting its team files and its schedule. The two
 * imports pass their text through a Check function that gives back either rows or one fault, and
 * nothing is saved while a fault stands. Teams pass one at a time through a single PlaySide: load,
 * change the slots, save. The year advancement scales a player's season and then roughens it with
 * small random changes. The biography import leaves players without a row at height 0, and the
 * copy from other seasons fills players under 5 feet, so that copy is of use after the import.
 */
#include "tools/ProjectionTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "tools/DeveloperFolders.h"
#include "tools/ToolTeams.h"

namespace fb {

namespace {

constexpr std::uintmax_t kProjectionMaxFileBytes = std::uintmax_t{16} << 20;
constexpr int kScheduleHeaderFields = 14;
constexpr int kScheduleGameFields = 14;
constexpr int kScheduleCitySlots = 80;
constexpr int kBioFieldsPerPlayer = 12;
constexpr int kBioMostPlayers = 3000;
constexpr std::uint8_t kScheduleWeekdayMarker = 99;

// Holds the value to the range of T before the cast, since casting a double that is out of range
// is undefined. For a std::uint8_t, 260 becomes 255 and -3 becomes 0. The cast cuts off a
// fraction, so callers round first.
template <class T>
T ProjClampTo(double value) {
  const double low = static_cast<double>(std::numeric_limits<T>::min());
  const double high = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(value, low, high));
}

// The nearest whole number to x × f + 0.5, halves to the even neighbour, held
// to the figure's width.
template <class T>
void ProjScaleBy(T& figure, double factor) {
  // Even a factor of 1 can move a figure: 7 gives 7.5 and rounds to 8, while 8 gives 8.5 and stays
  // 8. Zero gives 0.5 and stays 0.
  figure = ProjClampTo<T>(std::nearbyint(static_cast<double>(figure) * factor + 0.5));
}

// The sum is made in double and then clamped, so a one-byte figure cannot wrap: 255 plus 1 stays
// 255, and 0 minus 1 stays 0.
template <class T>
void ProjAddTo(T& figure, int change) {
  figure = ProjClampTo<T>(static_cast<double>(figure) + change);
}

int ProjRoll(int n) { return RollNumber(static_cast<std::int16_t>(n)); }

// Roughens a count by the difference of two equal rolls, with larger rolls for larger counts. The
// band is chosen from the count as it came in, so the changes made here do not move it to another
// band. Zero is left alone, so a player gains no first touchdown or fumble from this rule.
template <class T>
void ProjCountRule(T& count, int limit) {
  const int c = static_cast<int>(count);
  if (c == 0) return;
  if (c <= 2) {
    ProjAddTo(count, ProjRoll(2) - ProjRoll(2));
  } else if (c < limit) {
    ProjAddTo(count, ProjRoll(3) - ProjRoll(3));
  } else {
    // At or above the limit a second change follows when a roll of 4 gives 1, and a third when
    // that happens again. With a limit of 6, a count of 5 takes one change and a count of 6 takes
    // one to three.
    ProjAddTo(count, ProjRoll(3) - ProjRoll(3));
    if (ProjRoll(4) == 1) {
      ProjAddTo(count, ProjRoll(3) - ProjRoll(3));
      if (ProjRoll(4) == 1) ProjAddTo(count, ProjRoll(3) - ProjRoll(3));
    }
  }
}

// Moves a longest play by a spread that grows with its length; 10 or less stays as it is. Passing
// differs from the other plays only from 21 to 40, where it rolls 20 against 10 instead of 10
// against 10.
template <class T>
void ProjMoveLong(T& longest, bool passing) {
  const int x = static_cast<int>(longest);
  if (x <= 10) return;
  if (passing) {
    if (x <= 20)
      ProjAddTo(longest, ProjRoll(5) - ProjRoll(5));
    else if (x <= 40)
      ProjAddTo(longest, ProjRoll(20) - ProjRoll(10));
    else if (x <= 60)
      ProjAddTo(longest, ProjRoll(15) - ProjRoll(15));
    else
      ProjAddTo(longest, ProjRoll(20) - ProjRoll(20));
    return;
  }
  // A longest run of 35 falls in the band up to 40, so k is 10, and rolls of 7 and 3 make it 39.
  const int k = x <= 20 ? 5 : x <= 40 ? 10 : x <= 60 ? 15 : 20;
  ProjAddTo(longest, ProjRoll(k) - ProjRoll(k));
}

// Above 1 the touchdowns are drawn afresh, so the old number is dropped rather than adjusted. A
// single touchdown may be lost, and the longest return is then redrawn as 30 plus a roll of 30,
// because the old length may belong to the lost score. Zero changes neither value.
template <class T, class U>
void ProjReturnTouchdowns(T& touchdowns, U& longest) {
  if (touchdowns > 1) {
    touchdowns = static_cast<T>(ProjRoll(2));
    if (ProjRoll(5) == 1) touchdowns = static_cast<T>(ProjRoll(3));
  } else if (touchdowns == 1 && ProjRoll(3) == 1) {
    touchdowns = 0;
    longest = static_cast<U>(30 + ProjRoll(30));
  }
}

// Compares without regard to case or outer blanks and gives 0 when no city matches. A blank name
// is turned away first, since it would otherwise match the empty slots. The loop does not stop at
// a match, which is what makes the highest slot win.
int ProjFindScheduleCity(std::string_view name, const TeamCityTable& cities) {
  const std::string wanted = UpperAscii(TrimBlanks(name));
  if (wanted.empty()) return 0;
  int found = 0;
  for (int slot = 1; slot <= kScheduleCitySlots; ++slot)
    if (UpperAscii(TrimBlanks(cities[slot])) == wanted) found = slot;
  return found;
}

// Gives 1 for SUN up to 7 for SAT, and 0 for anything else. Only the three-letter form counts, in
// either case, so a day written out in full gives 0.
int ProjWeekdayCode(std::string_view day) {
  static constexpr std::array<std::string_view, 7> kDays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  const std::string upper = UpperAscii(TrimBlanks(day));
  for (std::size_t d = 0; d < kDays.size(); ++d)
    if (upper == kDays[d]) return static_cast<int>(d) + 1;
  return 0;
}

// A slot counts as a team when its city is not blank; the loops over the league's team numbers use
// this to pass over empty slots.
bool ProjTeamTaken(const LeagueToolsContext& tools, int team) {
  return !TrimBlanks(tools.league.teams.TeamCities[team]).empty();
}

// The roster text file of a team: its city as a bare name in the roster
// folder, or nullopt for a city that cannot name a file.
std::optional<fs::path> ProjRosterFileOf(const LeagueToolsContext& tools, int team) {
  const std::string city(TrimBlanks(tools.league.teams.TeamCities[team]));
  return JoinInside(DeveloperFoldersAt(tools.program.folders).rosters, city + ".txt");
}

}  // namespace

// Works in two stages: the figures are first scaled, volume mostly by V and results by E, and then
// the random rules run on the scaled numbers. The order matters because those rules choose their
// bands from the counts they are given. The incoming `v` has an effect only for a player between
// the two age limits; for others it is replaced, and the new value goes on to the next call.
void AdvancePlayerYear(PlayerBlock& block, double& v) {
  PlayerRecord& p = block.player;
  PlayerStatLine& s = block.realSeason;
  ProjAddTo(p.age, 1);
  s.seasonYearByte = static_cast<std::uint8_t>(kAdvancedSeasonYear - kSeasonYearByteBase);
  const int age = p.age;
  // Both limits are drawn anew for each player and compared with the age already raised by a year.
  const int young = 23 + ProjRoll(4);
  const int old = 30 + ProjRoll(6);
  // Between the limits v drifts from the value of the slot before. From the old limit on it is set
  // to a loss, and up to the young limit to a gain. With draws of 0.5 and 0.3 a young player gets
  // 0.05 + 0.03 = 0.08 and an old one -0.08.
  if (age > young && age < old)
    v = v + 0.1 * RandomReal() - 0.1 * RandomReal();
  else if (age > young)
    v = -0.1 * RandomReal() - 0.1 * RandomReal();
  else
    v = 0.1 * RandomReal() + 0.1 * RandomReal();
  v = v + 0.05 * RandomReal() - 0.05 * RandomReal();
  // Efficiency follows volume: the 0.1 term pushes e away from zero and the 0.05 term pulls it
  // back. For v = 0.08 and draws of 0.5 and 0.4, e is 0.08 + 0.05 - 0.02 = 0.11, so E is 1.11.
  const double e = v > 0 ? v + 0.1 * RandomReal() - 0.05 * RandomReal() : v - 0.1 * RandomReal() + 0.05 * RandomReal();
  const double V = 1 + v;
  const double E = 1 + e;

  // A group is scaled only when its leading count is set, so the other figures of a group without
  // attempts keep their values in this stage.
  if (s.passAttempts > 0) {
    ProjScaleBy(s.passAttempts, V), ProjScaleBy(s.timesSacked, V);
    ProjScaleBy(s.completions, E), ProjScaleBy(s.passingTouchdowns, E), ProjScaleBy(s.interceptionsThrown, E);
    ProjScaleBy(s.passingYards, E);
  }
  if (s.rushingAttempts > 0) {
    ProjScaleBy(s.rushingAttempts, V);
    ProjScaleBy(s.rushingYards, E), ProjScaleBy(s.rushingTouchdowns, E), ProjScaleBy(s.rushingFirstDowns, E);
  }
  if (s.receptions != 0) {
    ProjScaleBy(s.receptions, V), ProjScaleBy(s.drops, V);
    ProjScaleBy(s.receivingYards, E), ProjScaleBy(s.receivingTouchdowns, E), ProjScaleBy(s.receivingFirstDowns, E);
  }
  if (s.puntReturns > 0) {
    ProjScaleBy(s.puntReturns, V), ProjScaleBy(s.fairCatches, V);
    ProjScaleBy(s.puntReturnYards, E), ProjScaleBy(s.puntReturnTouchdowns, E);
  }
  if (s.kickReturns != 0) {
    ProjScaleBy(s.kickReturns, V);
    ProjScaleBy(s.kickReturnYards, E), ProjScaleBy(s.kickReturnTouchdowns, E);
  }
  // These defensive figures have no count of attempts beside them, so they move with E alone.
  if (s.tackles != 0) ProjScaleBy(s.tackles, E);
  if (s.hurries != 0) ProjScaleBy(s.hurries, E);
  if (s.passesDeflected != 0) ProjScaleBy(s.passesDeflected, E);
  if (s.sacks != 0) ProjScaleBy(s.sacks, E);
  if (s.stuffs != 0) ProjScaleBy(s.stuffs, E);
  if (s.sackYards > 0) ProjScaleBy(s.sackYards, E);
  if (s.stuffYards > 0) ProjScaleBy(s.stuffYards, E);
  if (s.interceptions != 0) {
    ProjScaleBy(s.interceptions, V);
    ProjScaleBy(s.interceptionReturnYards, E), ProjScaleBy(s.interceptionReturnTouchdowns, E);
  }
  if (s.punts != 0) {
    // Punt yards go with the punts, so that the average stays the punter's.
    ProjScaleBy(s.punts, V), ProjScaleBy(s.puntingYards, V);
    ProjScaleBy(s.puntsReturned, E), ProjScaleBy(s.puntReturnYardsAllowed, E), ProjScaleBy(s.puntsBlocked, E);
    ProjScaleBy(s.puntTouchbacks, E);
  }
  if (s.extraPointsAttempted != 0) {
    ProjScaleBy(s.extraPointsAttempted, V);
    ProjScaleBy(s.extraPointsMade, E);
    // The two figures are scaled by different factors, so the made kicks could pass the attempts.
    // With 10 of 10, V = 1 and E = 1.1, the attempts stay 10 while the made kicks become 12 and
    // are cut back to 10.
    s.extraPointsMade = std::min(s.extraPointsMade, s.extraPointsAttempted);
  }
  if (s.fieldGoalsAttempted != 0) {
    ProjScaleBy(s.fieldGoalsAttempted, V);
    ProjScaleBy(s.fieldGoalsMade, E);
    s.fieldGoalsMade = std::min(s.fieldGoalsMade, s.fieldGoalsAttempted);
    // Draws of 0.8 and 0.2 give 4 - 1 = 3, so a longest kick of 45 becomes 48.
    if (s.longestFieldGoal > 20)
      ProjAddTo(s.longestFieldGoal, static_cast<int>(std::lround(5 * RandomReal() - 5 * RandomReal())));
  }
  // Dividing by V makes fumbles fall as volume rises: 5 at V = 1.25 give 4.5 and round to 4, while
  // 4 at V = 0.8 give 5.5 and round to 6.
  if (s.fumbles != 0) s.fumbles = ProjClampTo<std::uint8_t>(std::nearbyint(s.fumbles / V + 0.5));

  ProjCountRule(s.passingTouchdowns, 6);
  ProjCountRule(s.receivingTouchdowns, 6);
  if (s.longestPass > 0) ProjMoveLong(s.longestPass, true);
  // The longest interception return is not in this list; it changes only when its single touchdown
  // is lost below.
  for (std::int16_t* longest :
       {&s.longestRun, &s.longestReception, &s.longestKickReturn, &s.longestPuntReturn, &s.longestPunt})
    if (*longest > 0) ProjMoveLong(*longest, false);
  ProjCountRule(s.fumbles, 6);
  // These calls come after the longest plays were moved, so a length redrawn for a lost touchdown
  // stands as drawn.
  ProjReturnTouchdowns(s.kickReturnTouchdowns, s.longestKickReturn);
  ProjReturnTouchdowns(s.puntReturnTouchdowns, s.longestPuntReturn);
  ProjReturnTouchdowns(s.interceptionReturnTouchdowns, s.longestInterceptionReturn);
  // Both scaled values are kept before the count rule changes the interceptions, because the yards
  // are worked out again from them. The 1 added to the divisor keeps a count of zero from dividing
  // by zero. From 80 yards on 4 interceptions, a new count of 5 gives 80 / 5 × 5 = 80, and an
  // unchanged 4 gives 64.
  const double scaledYards = s.interceptionReturnYards;
  const double scaledInterceptions = s.interceptions;
  ProjCountRule(s.interceptions, 5);
  s.interceptionReturnYards =
      ProjClampTo<std::int16_t>(std::nearbyint(scaledYards / (scaledInterceptions + 1) * s.interceptions));
  // This has to come last: the touchdowns and the interceptions were both redrawn above, and
  // either change can leave more touchdowns than interceptions.
  s.interceptionReturnTouchdowns = std::min(s.interceptionReturnTouchdowns, s.interceptions);
}

// Looks at all the teams before changing one, so a refused league keeps its files as they were.
// After that, a team that fails to load or save does not stop the run; the others are still
// advanced and the result is false. A false result therefore means either a refusal or a run done
// in part.
bool AdvanceProjectionYear(LeagueToolsContext& tools) {
  const fs::path folder = tools.program.setup.LeagueFolder;
  TeamLoadContext load = ToolLoadContext(tools, folder, tools.league.teams.TeamCities);
  for (int team = 1; team <= kAdvancedTeamCount; ++team) {
    if (ProjTeamTaken(tools, team) &&
        tools.league.teams.CompareTeams[static_cast<std::size_t>(team)].seasonYear == kAdvancedSeasonYear) {
      // The text spells the year out, so it has to be changed together with kAdvancedSeasonYear.
      const std::string message = "These teams are already listed as 2005!";
      tools.prompt.Inform(message, message);
      return false;
    }
  }
  auto side = std::make_unique<PlaySide>();
  // One v serves the whole run, so it passes from the last slot of a team to the first slot of the
  // next one loaded.
  double v = 0;
  bool all = true;
  for (int team = 1; team <= kAdvancedTeamCount; ++team) {
    if (!ProjTeamTaken(tools, team)) continue;
    if (!LoadTeam(*side, team, load)) {
      all = false;
      continue;
    }
    side->team.seasonYear = static_cast<std::int16_t>(kAdvancedSeasonYear);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) AdvancePlayerYear(side->players[slot], v);
    if (!SaveTeam(*side, load)) all = false;
  }
  // Reads the team list again from the saved files, so that memory follows what was written.
  LoadLeagueTeamList(folder, tools.league.teams, tools.prompt, TeamsOnlyLoad());
  tools.program.NewsRebuildPending = true;
  return all;
}

// Stops at the first fault. The result holds games or a fault but never both, because refuse
// clears what was gathered. A text with just the header passes with no games.
ProjectionScheduleText CheckProjectionScheduleText(std::string_view text, std::string_view fileName,
                                                   const TeamCityTable& cities) {
  ProjectionScheduleText out;
  const auto refuse = [&](int line, std::string reason) {
    out.games.clear();
    out.fault = ImportFault{std::string(fileName), line, std::move(reason)};
    return out;
  };
  const ImportFields read = ReadImportFields(text, fileName);
  if (read.fault) return refuse(read.fault->line, read.fault->reason);
  const std::vector<ImportField>& fields = read.fields;
  if (fields.size() < static_cast<std::size_t>(kScheduleHeaderFields))
    return refuse(fields.empty() ? 1 : fields.back().line, "the header has not its 14 fields");
  const std::size_t body = fields.size() - kScheduleHeaderFields;
  if (body % kScheduleGameFields != 0) {
    // Finds the first field of the incomplete game. With 47 fields the body is 33, the remainder
    // 5, and index 42 is where the third game starts.
    const ImportField& first = fields[fields.size() - body % kScheduleGameFields];
    return refuse(first.line, "the last game has not all of its 14 fields");
  }
  if (body / kScheduleGameFields > static_cast<std::size_t>(kMaxScheduleGames))
    return refuse(fields[kScheduleHeaderFields + kMaxScheduleGames * kScheduleGameFields].line,
                  "a schedule holds at most " + std::to_string(kMaxScheduleGames) + " games");
  // Lives outside the loop, so a game with a blank or unknown weekday takes the day of the game
  // before it. It is 0 until a first day is read.
  int weekday = 0;
  for (std::size_t start = kScheduleHeaderFields; start < fields.size(); start += kScheduleGameFields) {
    const auto field = [&](int f) -> const ImportField& { return fields[start + static_cast<std::size_t>(f - 1)]; };
    const std::optional<int> week = ReadWholeNumberIn(field(1).text, kFirstScheduleWeek, kLastScheduleWeek);
    if (!week || TrimBlanks(field(1).text).empty())
      return refuse(field(1).line, "the week \"" + field(1).text + "\" is not a whole number from " +
                                       std::to_string(kFirstScheduleWeek) + " to " + std::to_string(kLastScheduleWeek));
    if (const int day = ProjWeekdayCode(field(2).text); day != 0) weekday = day;
    const int first = ProjFindScheduleCity(field(5).text, cities);
    if (first == 0) return refuse(field(5).line, "Missing:" + field(5).text);
    const int second = ProjFindScheduleCity(field(7).text, cities);
    if (second == 0) return refuse(field(7).line, "Missing:" + field(7).text);
    // Any text other than "@" makes the first team the home team.
    const bool firstVisits = TrimBlanks(field(6).text) == "@";
    ScheduleGame game;
    game.GameStatus = kGameUnplayed;
    game.Week = static_cast<std::uint8_t>(*week);
    game.Weekday = static_cast<std::uint8_t>(weekday);
    game.VisitorTeam = static_cast<std::uint8_t>(firstVisits ? first : second);
    game.HomeTeam = static_cast<std::uint8_t>(firstVisits ? second : first);
    game.VisitorCoach = "C";
    game.HomeCoach = "C";
    game.ScheduleFormatMarker = kScheduleFormatMarker;
    out.games.push_back(std::move(game));
  }
  // Only the first game carries this marker, and the test keeps front() from being called on an
  // empty list.
  if (!out.games.empty()) out.games.front().ScheduleMarker = kScheduleWeekdayMarker;
  return out;
}

// Saves first and then reads the league's schedule back from the folder, so a failed save returns
// before the schedule in memory is replaced. A fault in reading the file and a fault in its text
// end in the same message.
bool ImportProjectionSchedule(LeagueToolsContext& tools) {
  const fs::path file = ResolveInFolder(tools.program.setup.ProgramFolder, kProjectionScheduleFileName);
  const ImportFile read = ReadImportFile(file, kProjectionMaxFileBytes);
  ProjectionScheduleText checked;
  if (read.fault)
    checked.fault = read.fault;
  else
    checked = CheckProjectionScheduleText(read.text, file.filename().string(), tools.league.teams.TeamCities);
  if (checked.fault) {
    tools.prompt.Inform("The schedule was not imported.\n" + checked.fault->Message(), "Schedule Import - Projection");
    return false;
  }
  Schedule imported;
  imported.ScheduleGames = std::move(checked.games);
  imported.Loaded = true;
  const fs::path folder = tools.program.setup.LeagueFolder;
  if (!SaveSchedule(folder, tools.league.teams.TeamCities, imported, tools.prompt)) return false;
  LoadSchedule(folder, tools.league.teams.TeamCities, tools.league.schedule, tools.prompt);
  tools.program.NewsRebuildPending = true;
  tools.prompt.Inform("DONE", "Schedule Import - Projection");
  return true;
}

// Gives rows or a fault, never both. Fields 4, 5 and 10 to 12 are checked for control characters
// but not otherwise used.
RosterBioText CheckRosterBioText(std::string_view text, std::string_view fileName) {
  RosterBioText out;
  const auto refuse = [&](int line, std::string reason) {
    out.rows.clear();
    out.fault = ImportFault{std::string(fileName), line, std::move(reason)};
    return out;
  };
  const ImportFields read = ReadImportLineFields(text, fileName);
  if (read.fault) return refuse(read.fault->line, read.fault->reason);
  const std::vector<ImportField>& fields = read.fields;
  if (fields.size() % kBioFieldsPerPlayer != 0)
    return refuse(fields[fields.size() - fields.size() % kBioFieldsPerPlayer].line,
                  "the last player has not all of his 12 fields");
  for (std::size_t start = 0; start < fields.size(); start += kBioFieldsPerPlayer) {
    const auto field = [&](int f) -> const ImportField& { return fields[start + static_cast<std::size_t>(f - 1)]; };
    for (int f = 1; f <= kBioFieldsPerPlayer; ++f)
      if (!IsPlainText(field(f).text)) return refuse(field(f).line, "a field holds a control character");
    RosterBioRow row;
    // Stores the number and returns nullopt on success; a returned text is the reason for a
    // refusal. The limits of 99 and 999 let the import narrow the values to one and two bytes
    // without loss.
    const auto number = [&](int f, int high, const char* what, int& into) {
      const std::optional<int> value = ReadWholeNumberIn(field(f).text, 0, high);
      if (!value)
        return std::optional<std::string>(std::string("the ") + what + " \"" + field(f).text +
                                          "\" is not a whole number from 0 to " + std::to_string(high));
      into = *value;
      return std::optional<std::string>();
    };
    if (auto wrong = number(1, 99, "uniform number", row.uniform)) return refuse(field(1).line, *wrong);
    if (auto wrong = number(6, 99, "age", row.age)) return refuse(field(6).line, *wrong);
    if (auto wrong = number(8, 999, "weight", row.weight)) return refuse(field(8).line, *wrong);
    const std::string_view height = field(7).text;
    row.heightFeet = height.empty() ? 0 : LeadingWholeNumber(height.substr(0, 1));
    row.heightInches = LeadingWholeNumber(height.size() > 3 ? height.substr(height.size() - 3) : height);
    if ((row.heightInches < 0 || row.heightInches > 11))
      return refuse(field(7).line, "the height \"" + field(7).text + "\" is not feet-inches");
    row.last = std::string(TrimBlanks(field(2).text));
    row.first = std::string(TrimBlanks(field(3).text));
    row.college = std::string(TrimBlanks(field(9).text));
    out.rows.push_back(std::move(row));
  }
  return out;
}

// The first pass gathers the rows of all teams into one table, and a fault there returns before a
// team is touched. A missing file is the exception: it is noted for the closing message and its
// team goes on to the second pass, which loads, fills and saves the teams.
bool ImportProjectionBiographies(LeagueToolsContext& tools) {
  const std::string caption = "Import Projection College, Height, Weight";
  std::vector<RosterBioRow> table;
  std::string missing;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (!ProjTeamTaken(tools, team)) continue;
    const std::optional<fs::path> file = ProjRosterFileOf(tools, team);
    if (!file) {
      missing += "\n" + std::string(TrimBlanks(tools.league.teams.TeamCities[team]));
      continue;
    }
    const ImportFile read =
        ReadImportFile(ResolveInFolder(file->parent_path(), file->filename().string()), kProjectionMaxFileBytes);
    // The case is told apart by the wording of the reason, so this text must stay equal to the one
    // ReadImportFile gives; otherwise a missing file would stop the whole import.
    if (read.fault && read.fault->reason == "the file is missing") {
      missing += "\n" + file->filename().string();
      continue;
    }
    RosterBioText checked;
    if (read.fault)
      checked.fault = read.fault;
    else
      checked = CheckRosterBioText(read.text, file->filename().string());
    if (!checked.fault && table.size() + checked.rows.size() > static_cast<std::size_t>(kBioMostPlayers))
      checked.fault = ImportFault{file->filename().string(), 1,
                                  "the roster files hold more than " + std::to_string(kBioMostPlayers) + " players"};
    if (checked.fault) {
      tools.prompt.Inform("Nothing was imported.\n" + checked.fault->Message(), caption);
      return false;
    }
    table.insert(table.end(), checked.rows.begin(), checked.rows.end());
  }

  TeamLoadContext load = ToolLoadContext(tools, tools.program.setup.LeagueFolder, tools.league.teams.TeamCities);
  auto side = std::make_unique<PlaySide>();
  bool all = true;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (!ProjTeamTaken(tools, team)) continue;
    if (!LoadTeam(*side, team, load)) {
      all = false;
      continue;
    }
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      PlayerBlock& block = side->players[slot];
      // Cleared before the search, so a player named by no row ends with a height of 0, which
      // UpdatePlayersFromProjection treats as one to fill.
      block.profile.heightFeet = 0;
      block.profile.heightInches = 0;
      block.profile.weight = 0;
      block.profile.college.clear();
      if (block.player.teamNumber != team) continue;
      const std::string name(TrimBlanks(block.player.fullName));
      // The table covers all teams, so a player can take a row from another team's file. The loop
      // has no break, so the last matching row stays.
      for (const RosterBioRow& row : table) {
        // The row's name is cut to the length of the stored one, so a shortened "Smith,Jonat"
        // still matches the row "Smith,Jonathan".
        if ((row.last + "," + row.first).substr(0, name.size()) != name) continue;
        block.player.uniformNumber = static_cast<std::uint8_t>(row.uniform);
        block.player.age = static_cast<std::uint8_t>(row.age);
        block.profile.heightFeet = static_cast<std::uint8_t>(row.heightFeet);
        block.profile.heightInches = static_cast<std::uint8_t>(row.heightInches);
        block.profile.weight = static_cast<std::int16_t>(row.weight);
        block.profile.college = row.college.substr(0, 30);
      }
    }
    if (!SaveTeam(*side, load)) all = false;
  }
  tools.program.NewsRebuildPending = true;
  tools.prompt.Inform(missing.empty() ? "Done!" : "Done! No roster file for:" + missing, caption);
  return all;
}

// Makes one round for each source folder: it builds a table of that folder's players, then fills
// the league's teams from it and saves them. The second round reads the teams as the first one
// saved them, so a player given a proper height from the projection is passed over. If the second
// folder cannot be read, the changes of the first round are already on disk.
std::optional<int> UpdatePlayersFromProjection(LeagueToolsContext& tools) {
  // Holds copies, because the PlaySide they come from is loaded again with other teams before the
  // table is used.
  struct Source {
    std::string name;
    std::string college;
    std::uint8_t heightFeet = 0, heightInches = 0;
    std::int16_t weight = 0;
  };
  const fs::path leagueFolder = tools.program.setup.LeagueFolder;
  int updated = 0;
  auto side = std::make_unique<PlaySide>();
  for (const fs::path& sourceFolder :
       {ProjectionSeasonFolder(tools.program.folders), PastSeasonFolder(tools.program.folders, kProjectionYear - 1)}) {
    std::error_code error;
    if (!fs::is_directory(sourceFolder, error)) {
      tools.prompt.Inform("The season folder " + sourceFolder.string() + " is missing.", "Update Players");
      return std::nullopt;
    }
    // The source folder has its own city list, kept apart from the league's, so its teams are
    // loaded under the names used there.
    LeagueTeamList list;
    if (LoadLeagueTeamList(sourceFolder, list, tools.prompt, TeamsOnlyLoad()) != TeamListLoadResult::TeamsOnly)
      return std::nullopt;
    std::vector<Source> table;
    TeamLoadContext from = ToolLoadContext(tools, sourceFolder, list.TeamCities);
    for (int team = 1; team <= kTeamSlotCount; ++team) {
      if (TrimBlanks(list.TeamCities[team]).empty()) continue;
      // A source team that cannot be loaded ends the tool, as the table would lack players; a
      // league team that cannot be loaded is merely passed over below.
      if (!LoadTeam(*side, team, from)) return std::nullopt;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const PlayerBlock& block = side->players[slot];
        if (block.player.teamNumber != team) continue;
        table.push_back({std::string(TrimBlanks(block.player.fullName)), block.profile.college,
                         block.profile.heightFeet, block.profile.heightInches, block.profile.weight});
      }
    }
    TeamLoadContext load = ToolLoadContext(tools, leagueFolder, tools.league.teams.TeamCities);
    for (int team = 1; team <= kTeamSlotCount; ++team) {
      if (!ProjTeamTaken(tools, team)) continue;
      if (!LoadTeam(*side, team, load)) continue;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        PlayerBlock& block = side->players[slot];
        if (block.player.teamNumber != team || block.profile.heightFeet >= 5) continue;
        const std::string name(TrimBlanks(block.player.fullName));
        // Names must be equal in full here, unlike in the biography import, and the first match is
        // the one used.
        const auto found = std::find_if(table.begin(), table.end(), [&](const Source& s) { return s.name == name; });
        if (found == table.end()) continue;
        block.profile.college = found->college;
        block.profile.heightFeet = found->heightFeet;
        block.profile.heightInches = found->heightInches;
        block.profile.weight = found->weight;
        ++updated;
      }
      SaveTeam(*side, load);
    }
  }
  tools.program.NewsRebuildPending = true;
  tools.prompt.Inform("PlayersUpdated: " + std::to_string(updated), "Update Players");
  return updated;
}

}  // namespace fb
