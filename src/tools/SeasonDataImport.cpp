/*
 * Turns a league-wide text file of player statistics into the teams of the current league.
 * CheckStatsSeasonText cuts the file into records of 60 fields, checks each field and groups the
 * players by team; FillStatsPlayer then converts one checked record into a player slot, and
 * ImportStatsSeason runs both and saves the teams. The column table ties them together: its kind
 * decides how a field is checked, and its member pointer where the number is stored. Conversion
 * relies on the check having been passed, because it narrows numbers without testing them again.
 */
#include "tools/SeasonDataImport.h"

#include <memory>

#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/TeamList.h"
#include "tools/ToolTeams.h"

namespace fb {

namespace {

// A league's text files are small; a file past this is not one.
constexpr std::uintmax_t kStatsMaxFileBytes = std::uintmax_t{64} << 20;
// The full name, "last,first", is cut to this length when the record is filled.
constexpr int kStatsNameWidth = 20;
constexpr int kStatsPositionWidth = 5;
// The refusals for a long team or position spell out 15 and 5 in their text, so they change along
// with these constants.
constexpr int kStatsTeamKeyWidth = 15;

// The kind sets the range a field is checked against. Count16 and Yards16 share a width, but only
// yards may be negative.
enum class StatsKind { Text, Number, Count8, Count16, Yards16, Uniform };

// At most one of the two pointers is set. With neither, the number is checked but not copied into
// the season line; FillStatsPlayer fetches starts, age and uniform number by their field numbers
// instead.
struct StatsColumn {
  StatsKind kind;
  std::uint8_t PlayerStatLine::*count8 = nullptr;
  std::int16_t PlayerStatLine::*value16 = nullptr;
};

// These helpers pair each member's width with the matching kind, so a number that passed the check
// fits its member.
constexpr StatsColumn StatsTextColumn() { return {StatsKind::Text}; }
constexpr StatsColumn StatsByte(std::uint8_t PlayerStatLine::*member) { return {StatsKind::Count8, member, nullptr}; }
constexpr StatsColumn StatsCount(std::int16_t PlayerStatLine::*member) { return {StatsKind::Count16, nullptr, member}; }
constexpr StatsColumn StatsYards(std::int16_t PlayerStatLine::*member) { return {StatsKind::Yards16, nullptr, member}; }

using StatsLine = PlayerStatLine;
// Fields 1..60 (element 0 unused).
const std::array<StatsColumn, kStatsFieldCount + 1> kStatsColumns = {{
    {StatsKind::Text},
    {StatsKind::Number},  // 1: not used
    StatsTextColumn(),
    StatsTextColumn(),
    StatsTextColumn(),
    StatsTextColumn(),
    StatsByte(&StatsLine::games),  // 6
    {StatsKind::Count8},           // 7: games started, kept in the player record
    StatsByte(&StatsLine::fumbles),
    StatsByte(&StatsLine::forcedFumbles),
    StatsByte(&StatsLine::fumblesRecovered),
    StatsByte(&StatsLine::fumbleReturnTouchdowns),
    StatsCount(&StatsLine::rushingAttempts),
    StatsYards(&StatsLine::rushingYards),
    StatsByte(&StatsLine::rushingTouchdowns),
    StatsYards(&StatsLine::longestRun),  // 12-15
    StatsByte(&StatsLine::receptions),
    StatsByte(&StatsLine::drops),
    StatsYards(&StatsLine::receivingYards),
    StatsYards(&StatsLine::yardsAfterCatch),  // 16-19
    StatsYards(&StatsLine::longestReception),
    StatsByte(&StatsLine::receivingTouchdowns),  // 20-21
    StatsCount(&StatsLine::passAttempts),
    StatsCount(&StatsLine::completions),
    StatsByte(&StatsLine::interceptionsThrown),
    StatsYards(&StatsLine::passingYards),  // 22-25
    StatsYards(&StatsLine::longestPass),
    StatsByte(&StatsLine::passingTouchdowns),
    StatsByte(&StatsLine::timesSacked),  // 26-28
    StatsByte(&StatsLine::tackles),
    StatsByte(&StatsLine::stuffs),
    StatsByte(&StatsLine::sacks),
    StatsByte(&StatsLine::passesDeflected),
    StatsByte(&StatsLine::interceptions),  // 29-33
    StatsYards(&StatsLine::interceptionReturnYards),
    StatsYards(&StatsLine::longestInterceptionReturn),
    StatsByte(&StatsLine::interceptionReturnTouchdowns),  // 34-36
    StatsByte(&StatsLine::kickReturns),
    StatsYards(&StatsLine::kickReturnYards),
    StatsYards(&StatsLine::longestKickReturn),
    StatsByte(&StatsLine::kickReturnTouchdowns),  // 37-40
    StatsCount(&StatsLine::puntReturns),
    StatsYards(&StatsLine::puntReturnYards),
    StatsByte(&StatsLine::fairCatches),
    StatsByte(&StatsLine::puntReturnTouchdowns),  // 41-44
    StatsByte(&StatsLine::extraPointsAttempted),
    StatsByte(&StatsLine::extraPointsMade),
    StatsByte(&StatsLine::fieldGoalsAttempted),
    StatsByte(&StatsLine::fieldGoalsMade),  // 45-48
    StatsByte(&StatsLine::punts),
    StatsYards(&StatsLine::longestPunt),
    StatsByte(&StatsLine::puntsInside20),
    StatsByte(&StatsLine::puntsBlocked),
    StatsByte(&StatsLine::puntTouchbacks),  // 49-53
    StatsByte(&StatsLine::puntsReturned),
    StatsYards(&StatsLine::puntReturnYardsAllowed),
    StatsYards(&StatsLine::puntingYards),
    StatsYards(&StatsLine::longestPuntReturn),  // 54-57
    {StatsKind::Count8},                        // 58: age
    {StatsKind::Uniform},                       // 59: uniform number
    StatsByte(&StatsLine::longestFieldGoal),    // 60
}};

// Written in upper case because FillStatsPlayer compares them with the last name in upper case.
constexpr std::array<const char*, 23> kStatsCommonSurnames = {
    "SMITH",    "JONES",  "SAPP",   "JOHNSON", "JACKSON",    "OWENS",    "BELL",    "CLARK",
    "BROWN",    "WALKER", "CARTER", "HARRIS",  "PERRY",      "DAVIS",    "SIMMONS", "WRIGHT",
    "WILLIAMS", "MILLER", "LEWIS",  "EVANS",   "WASHINGTON", "THOMPSON", "THOMAS"};

// Field numbers count from 1, like the column table and the arrays of StatsPlayer. Moving a column
// means changing both the table and these constants.
constexpr int kStatsFieldTeam = 2;
constexpr int kStatsFieldLast = 3;
constexpr int kStatsFieldFirst = 4;
constexpr int kStatsFieldPosition = 5;
constexpr int kStatsFieldGames = 6;
constexpr int kStatsFieldStarts = 7;
constexpr int kStatsFieldKickReturns = 37;
constexpr int kStatsFieldPuntReturns = 41;
constexpr int kStatsFieldAge = 58;
constexpr int kStatsFieldUniform = 59;

// Returns nullopt when the text is acceptable, otherwise the phrase that completes the caller's
// "is not ..." message. On a refusal the value is left as it was.
std::optional<std::string> CheckStatsNumber(StatsKind kind, const std::string& text, int& value) {
  struct Range {
    int low, high;
    const char* what;
  };
  // A new kind needs its own case below; without one the range stays 0 to 0.
  Range range{0, 0, ""};
  switch (kind) {
    case StatsKind::Text:
      return std::nullopt;
    case StatsKind::Number:
      range = {-1'000'000, 1'000'000, "a whole number"};
      break;
    case StatsKind::Count8:
      range = {0, 255, "a whole number from 0 to 255"};
      break;
    case StatsKind::Count16:
      range = {0, 32767, "a whole number from 0 to 32767"};
      break;
    case StatsKind::Yards16:
      range = {-32768, 32767, "a whole number from -32768 to 32767"};
      break;
    case StatsKind::Uniform:
      range = {0, 99, "a whole number from 0 to 99"};
      break;
  }
  const std::optional<int> read = ReadWholeNumberIn(text, range.low, range.high);
  if (!read) return std::string(range.what);
  value = *read;
  return std::nullopt;
}

// The grade of a lineman or defender from his starts: 6 for a full-time
// starter, held to 5 for one who started fewer than 8 games, at least 3.
// A player without games has no share of starts and takes the floor.
int StartsGrade(int starts, int games, bool defender) {
  // Adding 0.5 before the cut rounds to the nearest whole: 12 starts in 16 games give 0.5 + 4.5 =
  // 5. Seven starts in 7 games give 6 here but are held to 5 by the next line.
  int g = games > 0 ? static_cast<int>(0.5 + 6.0 * starts / games) : 0;
  if (g > 5 && starts < 8) g = 5;
  // For a defender more than 10 starts are enough for the top grade, so the 12 starts that give a
  // lineman 5 give him 6.
  if (defender && starts > 10) g = 6;
  if (g < 3) g = 3;
  return g;
}

bool StatsOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  for (std::string_view item : list)
    if (value == item) return true;
  return false;
}

}  // namespace

StatsSeasonText CheckStatsSeasonText(std::string_view text, std::string_view fileName) {
  StatsSeasonText out;
  // Drops the teams gathered so far, so a result with a fault holds none.
  const auto refuse = [&](int line, std::string reason) {
    out.teams.clear();
    out.fault = ImportFault{std::string(fileName), line, std::move(reason)};
    return out;
  };
  const ImportFields read = ReadImportFields(text, fileName);
  if (read.fault) return refuse(read.fault->line, read.fault->reason);
  const std::vector<ImportField>& fields = read.fields;
  // Records are told apart by counting fields alone, so the total must be a multiple of 60. With
  // 130 fields 10 are left over, and the refusal names the line of element 120, the first of the
  // incomplete record.
  if (fields.size() % kStatsFieldCount != 0) {
    const ImportField& first = fields[fields.size() - fields.size() % kStatsFieldCount];
    return refuse(first.line, "the last record has " + std::to_string(fields.size() % kStatsFieldCount) + " of its " +
                                  std::to_string(kStatsFieldCount) + " fields");
  }
  std::string currentKey;
  bool anyTeam = false;
  for (std::size_t start = 0; start < fields.size(); start += kStatsFieldCount) {
    StatsPlayer player;
    player.line = fields[start].line;
    for (int f = 1; f <= kStatsFieldCount; ++f) {
      const ImportField& field = fields[start + static_cast<std::size_t>(f - 1)];
      // The text is kept for every field and the number beside it under the same index; text
      // columns leave their number untouched.
      player.field[static_cast<std::size_t>(f)] = field.text;
      const StatsKind kind = kStatsColumns[static_cast<std::size_t>(f)].kind;
      if (kind == StatsKind::Text) {
        const std::string_view value = TrimBlanks(field.text);
        if (!IsPlainText(value)) return refuse(field.line, "field " + std::to_string(f) + " holds a control character");
        continue;
      }
      if (auto wrong = CheckStatsNumber(kind, field.text, player.number[static_cast<std::size_t>(f)]))
        return refuse(field.line, "field " + std::to_string(f) + " \"" + field.text + "\" is not " + *wrong);
    }
    const std::string key(TrimBlanks(player.field[kStatsFieldTeam]));
    const std::string last(TrimBlanks(player.field[kStatsFieldLast]));
    const std::string first(TrimBlanks(player.field[kStatsFieldFirst]));
    if (key.empty()) return refuse(player.line, "the team field is empty");
    if (key.size() > static_cast<std::size_t>(kStatsTeamKeyWidth))
      return refuse(player.line, "the team \"" + key + "\" is longer than 15 characters");
    if (last.empty()) return refuse(player.line, "the last name is empty");
    if (TrimBlanks(player.field[kStatsFieldPosition]).size() > static_cast<std::size_t>(kStatsPositionWidth))
      return refuse(player.line, "the position is longer than 5 characters");
    // A new team opens whenever the key differs from that of the record before, so the records of
    // one team must stand together in the file.
    if (!anyTeam || key != currentKey) {
      // A team's place in this list becomes its slot number, so the list may not outgrow the
      // slots.
      if (static_cast<int>(out.teams.size()) == kTeamSlotCount)
        return refuse(player.line, "a league holds at most " + std::to_string(kTeamSlotCount) + " teams");
      out.teams.push_back(StatsTeam{key, {}, {}});
      currentKey = key;
      anyTeam = true;
    }
    // Taken only after a possible push_back, which could move the teams and leave an earlier
    // reference dangling.
    StatsTeam& team = out.teams.back();
    // Players beyond the last slot do not refuse the file; their names are kept and shown once the
    // import is done.
    if (static_cast<int>(team.players.size()) == kMaxPlayerSlot) {
      team.leftOut.push_back(key + " - " + first + " " + last);
      continue;
    }
    team.players.push_back(std::move(player));
  }
  // An empty file passes the count test above, since 0 is a multiple of 60, and is caught here.
  if (out.teams.empty()) return refuse(1, "the file holds no player");
  return out;
}

// Expects a record that CheckStatsSeasonText accepted. The casts below lose nothing because each
// number was held to the range of its column.
void FillStatsPlayer(const StatsPlayer& from, int team, PlayerBlock& block) {
  block = PlayerBlock{};
  PlayerRecord& p = block.player;
  PlayerStatLine& line = block.realSeason;
  const auto number = [&](int f) { return from.number[static_cast<std::size_t>(f)]; };

  const std::string position(TrimBlanks(from.field[kStatsFieldPosition]));
  // Sorts the position into offense, defense or special teams. What no list names goes to special
  // teams unchanged, kickers and punters among them.
  if (position == "FB")
    p.offensePosition = "RB";
  else if (StatsOneOf(position, {"QB", "RB", "TE", "WR", "C", "G", "T"}))
    p.offensePosition = position;
  else if (position == "NT")
    p.defensePosition = "DT";
  else if (StatsOneOf(position, {"DT", "DE", "CB", "DB", "S"}))
    p.defensePosition = position;
  else if (position == "LB")
    p.defensePosition = "OLB";
  else
    p.specialTeamsPosition = position;
  // Returns override the special teams position but leave offense and defense alone: a back with 5
  // kick returns and no punt returns is "RB" and "KR".
  const bool kicks = number(kStatsFieldKickReturns) > 0;
  const bool punts = number(kStatsFieldPuntReturns) > 0;
  if (kicks && punts)
    p.specialTeamsPosition = "RET";
  else if (kicks)
    p.specialTeamsPosition = "KR";
  else if (punts)
    p.specialTeamsPosition = "PR";
  // Stands after the returner codes, so it applies only to a kicker who still has "K".
  if (p.specialTeamsPosition == "K") p.kickoffAverage = 65;

  const int starts = number(kStatsFieldStarts);
  const int games = number(kStatsFieldGames);
  // The starts have no member in the season line and are kept here.
  p.importValue = static_cast<std::uint8_t>(starts);
  p.age = static_cast<std::uint8_t>(number(kStatsFieldAge));
  p.uniformNumber = static_cast<std::uint8_t>(number(kStatsFieldUniform));

  // baseBlockingRatings: pass block, run block; baseDefenseRatings: run
  // defence, pass defence, pass rush.
  if (StatsOneOf(p.offensePosition, {"C", "G", "T"})) {
    const int g = StartsGrade(starts, games, false);
    p.baseBlockingRatings = {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g)};
  }
  const int g = StartsGrade(starts, games, true);
  // Splits the grade in sevenths, five to the run and two to the second skill. Grade 6 gives 4.79
  // and 2.21, cut to 4 and 2. Grade 3 gives 2 and 1, and the minimum then lifts a lineman's run
  // defense to 3 while a linebacker keeps 2.
  const auto share = [g](int sevenths) { return static_cast<int>(sevenths * g / 7.0 + 0.5); };
  if (StatsOneOf(p.defensePosition, {"DT", "DL", "DE"})) {
    const int run = std::max(share(5), 3);
    const int rush = share(2) == 0 ? 1 : share(2);
    p.baseDefenseRatings = {static_cast<std::uint8_t>(run), 0, static_cast<std::uint8_t>(rush)};
  } else if (StatsOneOf(p.defensePosition, {"LB", "OLB", "ILB"})) {
    const int run = std::max(share(5), 2);
    const int pass = share(2) == 0 ? 1 : share(2);
    p.baseDefenseRatings = {static_cast<std::uint8_t>(run), static_cast<std::uint8_t>(pass), 0};
  } else if (StatsOneOf(p.defensePosition, {"S", "CB", "DB"})) {
    // The secondary is not split: the whole grade goes to pass defense.
    p.baseDefenseRatings = {0, static_cast<std::uint8_t>(std::max(g, 3)), 0};
  }
  p.usageSettings = {3, 3, 3};  // back, receiver and quarterback platoons

  const std::string last(TrimBlanks(from.field[kStatsFieldLast]));
  const std::string first(TrimBlanks(from.field[kStatsFieldFirst]));
  p.fullName = (last + "," + first).substr(0, kStatsNameWidth);
  p.shortName = last;
  const std::string upper = UpperAscii(last);
  // A common surname gets the comma and the first initial added, two characters more: "Smith,John"
  // is shortened to "Smith,J". The minimum keeps the length within a full name that was already
  // cut.
  for (const char* common : kStatsCommonSurnames)
    if (upper == common) p.shortName = p.fullName.substr(0, std::min(p.fullName.size(), last.size() + 2));
  p.teamNumber = static_cast<std::uint8_t>(team);

  line.seasonYearByte = static_cast<std::uint8_t>(kStatsSeasonYear - kSeasonYearByteBase);
  // Copies the columns that name a member; the others have two null pointers and are passed over.
  for (int f = 1; f <= kStatsFieldCount; ++f) {
    const StatsColumn& column = kStatsColumns[static_cast<std::size_t>(f)];
    if (column.count8 != nullptr) line.*column.count8 = static_cast<std::uint8_t>(number(f));
    if (column.value16 != nullptr) line.*column.value16 = static_cast<std::int16_t>(number(f));
  }
  block.ratings.usageTargetsMarker = 123;
}

// Checks the whole file first, then saves all teams in one session and finally reads the team list
// again, so the league in memory follows what was written.
bool ImportStatsSeason(LeagueToolsContext& tools) {
  Prompt& prompt = tools.prompt;
  const fs::path folder = tools.program.setup.LeagueFolder;
  const fs::path file = ResolveInFolder(folder, kStatsSeasonFileName);
  const ImportFile read = ReadImportFile(file, kStatsMaxFileBytes);
  StatsSeasonText checked;
  if (read.fault)
    checked.fault = read.fault;
  else
    checked = CheckStatsSeasonText(read.text, file.filename().string());
  // A roster of one player reads alike in both roster formats, so the team
  // load would refuse the team once written: the file is refused first.
  for (const StatsTeam& team : checked.teams) {
    // Keeps the first fault found. Taking front() is sound because a team is opened only for a
    // player who is then added to it.
    if (checked.fault || team.players.size() >= 2) continue;
    checked.fault = ImportFault{file.filename().string(), team.players.front().line,
                                "the team \"" + team.key + "\" has one player; a team needs at least two"};
  }
  if (checked.fault) {
    prompt.Inform("The file was not imported.\n" + checked.fault->Message(), "STATS New Season Data Import");
    return false;
  }

  // Works on a copy, so the list in memory stays as it is if the import fails. Slots beyond the
  // teams of the file keep their cities.
  TeamCityTable cities = tools.league.teams.TeamCities;
  for (std::size_t t = 0; t < checked.teams.size(); ++t) cities[static_cast<int>(t) + 1] = checked.teams[t].key;
  tools.program.GameInProgress = false;
  try {
    FolderSession session(folder);
    TeamLoadContext load = ToolLoadContext(tools, folder, cities);
    // Makes SaveTeam write through the session, so the teams wait for the commit below.
    load.folder = &session;
    auto side = std::make_unique<PlaySide>();
    for (std::size_t t = 0; t < checked.teams.size(); ++t) {
      const StatsTeam& team = checked.teams[t];
      const int number = static_cast<int>(t) + 1;
      *side = PlaySide{};
      // The side was just reset, so nothing of the previous team carries over into this one.
      side->teamNumber = number;
      side->team.city = team.key;
      side->team.abbreviation = team.key.substr(0, 3);
      side->team.seasonYear = static_cast<std::int16_t>(kStatsSeasonYear);
      side->misc.primaryColor = 0;
      side->misc.secondaryColor = 0xFFFFFF;
      // The copies hold the same two colours the other way round.
      side->misc.primaryColorCopy = 0xFFFFFF;
      side->misc.secondaryColorCopy = 0;
      for (std::size_t k = 0; k < team.players.size(); ++k)
        FillStatsPlayer(team.players[k], number, side->players[static_cast<int>(k) + 1]);
      // New teams start without lineups; none is filled in here.
      EraseLineups(*side);
      // Returning here skips the commit, for the teams already saved in this session too.
      if (!SaveTeam(*side, load)) return false;
    }
    // The city list says which slots hold teams: it goes with them.
    StageCityList(session, cities);
    session.Commit();
  } catch (const FileError& e) {
    prompt.Inform(std::string("The league could not be written; it is as it was.\n") + e.what(),
                  "STATS New Season Data Import");
    return false;
  }
  // Must follow the commit, because it reads the files just written.
  LoadLeagueTeamList(folder, tools.league.teams, prompt, TeamsOnlyLoad());
  tools.program.NewsRebuildPending = true;

  std::string message;
  for (const StatsTeam& team : checked.teams)
    for (const std::string& name : team.leftOut) message += "Missing:" + name + "\n";
  // FillStatsPlayer sets none of these five ratings, hence the reminder.
  message += "Import complete! Check the receiving, short yardage, breakaway, pressure and audible ratings by hand.";
  prompt.Inform(message, "STATS New Season Data Import");
  return true;
}

}  // namespace fb
