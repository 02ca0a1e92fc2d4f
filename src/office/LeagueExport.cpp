/*
 * Writes the players of one team, or of each named team, and then the free agents as lines of
 * comma-separated text into one file in the league folder. The request is checked first, then
 * teams are loaded one after another and each matching player passes through PlayerExportColumns
 * and CsvLine into a single string. The file is replaced only when that string is complete. Column
 * order is fixed in two places, the header table and the calls that push the values, and they have
 * to be changed together.
 */
#include "office/LeagueExport.h"

#include <array>
#include <memory>

#include "office/FreeAgentPool.h"
#include "platform/Csv.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kNoChoiceMessage = "You must select a team or complete league to export!";
constexpr std::string_view kLeagueExportNoNameMessage = "You must enter a file name!";
constexpr std::string_view kUnsafeNameMessage =
    "A file name cannot contain a folder separator, a drive or a control character!";
constexpr std::string_view kUnsafeNameCaption = "Invalid File Name";
constexpr std::string_view kDoneMessage = "Export complete! File is located in ";
constexpr std::string_view kExportCaption = "Export League Data";
constexpr std::string_view kFileExtension = ".txt";
// Stands in the team column of an agent, where a team player has the abbreviation of his team.
constexpr std::string_view kFreeAgentTeam = "FA";
// The highest rating still written as a number: 10 gives "10", while 11 and above give "10+".
constexpr int kRatingShownAsPlus = 10;

// The header as it has always been assembled, piece by piece.
constexpr std::array<std::string_view, 96> kHeader = {"team",
                                                      "original team",
                                                      "first",
                                                      "last",
                                                      "age",
                                                      "offense",
                                                      "defense",
                                                      "special",
                                                      "run block",
                                                      "pass block",
                                                      "run defense",
                                                      "pass defense",
                                                      "pass rush",
                                                      "total defense",
                                                      "breakaway",
                                                      "short yardage",
                                                      "audible",
                                                      "pressure",
                                                      "receiving",
                                                      "durability",
                                                      "salary",
                                                      "contract",
                                                      "uniform",
                                                      "kickoff",
                                                      "kick return against",
                                                      "games",
                                                      "rush attempts",
                                                      "rush yards",
                                                      "rush long",
                                                      "rush TD",
                                                      "rush firstdowns",
                                                      "rush 10+",
                                                      "receptions",
                                                      "drops",
                                                      "receiving yards",
                                                      "receiving long",
                                                      "receiving TD",
                                                      "receiving firstdowns",
                                                      "receiving 25+",
                                                      "pass attempts",
                                                      "completions",
                                                      "pass yards",
                                                      "pass interceptions",
                                                      "pass TD",
                                                      "pass times sacked",
                                                      "bad passes",
                                                      "pass long",
                                                      "pass 25+",
                                                      "interceptions",
                                                      "interception yards",
                                                      "interception TD",
                                                      "interception long",
                                                      "kick returns",
                                                      "kick return yards",
                                                      "kick return long",
                                                      "kick return TD",
                                                      "punt returns",
                                                      "fair catches",
                                                      "punt return yards",
                                                      "punt return long",
                                                      "punt return TD",
                                                      "safeties",
                                                      "tackles",
                                                      "sacks",
                                                      "sack yards",
                                                      "stuffs",
                                                      "stuff yards",
                                                      "deflections",
                                                      "hurries",
                                                      "big holes",
                                                      "sacks allowed",
                                                      "bad runs",
                                                      "kicks blocked",
                                                      "extra point attempts",
                                                      "extra points made",
                                                      "field goal attempts",
                                                      "field goals made",
                                                      "field goals long",
                                                      "field goal attempts 40+",
                                                      "field goals made 40+",
                                                      "field goal attempts 50+",
                                                      "field goals made 50+",
                                                      "two point conversions",
                                                      "punts",
                                                      "punt yards",
                                                      "punt long",
                                                      "punt TB",
                                                      "punt Inside 20",
                                                      "punts blocked",
                                                      "fumbles",
                                                      "fumbles recovered",
                                                      "fumble TD",
                                                      "safeties",
                                                      "long snapper",
                                                      "holder",
                                                      "special teams"};
// Checks only the number of titles. Whether each title stands over its value depends on the order
// of the pushes in PlayerExportColumns and AddStatistics.
static_assert(kHeader.size() == kLeagueExportColumns);

// Texts the export writes at their stored width, padding included.
std::string Padded(std::string_view text, std::size_t width) {
  // Cuts what is too long and fills what is too short: at width 3, "NE" gives "NE " and "DALL"
  // gives "DAL". An empty text becomes all blanks.
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The two halves of a stored name, which is kept with the last name in front.
struct NameParts {
  std::string first;
  std::string last;
};

// At the first comma: a second comma belongs to the first name, and a name
// without one is all last name.
NameParts SplitAtFirstComma(std::string_view fullName) {
  // Only the outer blanks are trimmed. "Smith, John" gives the last name "Smith" and the first
  // name " John", with the blank after the comma kept.
  const std::string_view name = TrimBlanks(fullName);
  const auto comma = name.find(',');
  if (comma == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(comma + 1)), std::string(name.substr(0, comma))};
}

// Pushes 68 values in the order of the header titles from "games" to the second "safeties". A
// value added, dropped or moved here shifts the columns after it, so the header table and
// kLeagueExportColumns must follow.
void AddStatistics(std::vector<std::string>& out, const PlayerStatLine& s, const PlayerLineStats& line) {
  // Each value goes through ExportNumber, so the statistics share one format. The long{...}
  // wrappers in the lists give fields of different widths the one type that an initializer list
  // needs.
  const auto add = [&out](long value) { out.push_back(ExportNumber(value)); };
  for (const long v : {long{s.games}, long{s.rushingAttempts}, long{s.rushingYards}, long{s.longestRun},
                       long{s.rushingTouchdowns}, long{s.rushingFirstDowns}, long{s.runsOf10Plus}})
    add(v);
  // The longest gain stands between the yards and the touchdowns here, as it does in the rushing
  // group; in the passing and interception groups it comes after the touchdowns.
  for (const long v : {long{s.receptions}, long{s.drops}, long{s.receivingYards}, long{s.longestReception},
                       long{s.receivingTouchdowns}, long{s.receivingFirstDowns}, long{s.receptionsOf25Plus}})
    add(v);
  for (const long v : {long{s.passAttempts}, long{s.completions}, long{s.passingYards}, long{s.interceptionsThrown},
                       long{s.passingTouchdowns}, long{s.timesSacked}, long{s.badPasses}, long{s.longestPass},
                       long{s.completionsOf25Plus}})
    add(v);
  for (const long v : {long{s.interceptions}, long{s.interceptionReturnYards}, long{s.interceptionReturnTouchdowns},
                       long{s.longestInterceptionReturn}})
    add(v);
  for (const long v :
       {long{s.kickReturns}, long{s.kickReturnYards}, long{s.longestKickReturn}, long{s.kickReturnTouchdowns}})
    add(v);
  for (const long v : {long{s.puntReturns}, long{s.fairCatches}, long{s.puntReturnYards}, long{s.longestPuntReturn},
                       long{s.puntReturnTouchdowns}})
    add(v);
  for (const long v : {long{s.safeties}, long{s.tackles}, long{s.sacks}, long{s.sackYards}, long{s.stuffs},
                       long{s.stuffYards}, long{s.passesDeflected}, long{s.hurries}})
    add(v);
  // These four come from the line-play record rather than the season line, but sit between hurries
  // and the extra points to match the header.
  for (const long v : {long{line.bigHoles}, long{line.sacksAllowed}, long{line.badRuns}, long{line.kicksBlocked}})
    add(v);
  for (const long v :
       {long{s.extraPointsAttempted}, long{s.extraPointsMade}, long{s.fieldGoalsAttempted}, long{s.fieldGoalsMade},
        long{s.longestFieldGoal}, long{s.fieldGoalsAttempted40Plus}, long{s.fieldGoalsMade40Plus},
        long{s.fieldGoalsAttempted50Plus}, long{s.fieldGoalsMade50Plus}, long{s.twoPointConversions}})
    add(v);
  for (const long v : {long{s.punts}, long{s.puntingYards}, long{s.longestPunt}, long{s.puntTouchbacks},
                       long{s.puntsInside20}, long{s.puntsBlocked}})
    add(v);
  // Safeties are written a second time here because the header has that title twice, once before
  // tackles and once after the fumble columns.
  for (const long v : {long{s.fumbles}, long{s.fumblesRecovered}, long{s.fumbleReturnTouchdowns}, long{s.safeties}})
    add(v);
}

// The flag and the choice of statistics pass straight through; the columns are joined into a line
// only here, so PlayerExportColumns can also be used for its separate values.
std::string ExportLine(const PlayerBlock& player, std::string_view team, ExportStatistics statistics, bool freeAgent) {
  const std::vector<std::string> columns = PlayerExportColumns(player, team, statistics, freeAgent);
  return CsvLine(columns);
}

}  // namespace

// Builds a new vector of strings from the fixed table on each call, so a caller may change its
// copy freely.
std::vector<std::string> LeagueExportHeader() { return {kHeader.begin(), kHeader.end()}; }

// The first character is a minus sign or a blank and a blank also follows the digits: 7 gives " 7
// ", -7 gives "-7 " and 0 gives " 0 ". The digits are taken from the positive value so that the
// sign is not written twice.
std::string ExportNumber(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

// Unlike ExportNumber this adds no blanks around the digits.
std::string ExportRating(int rating) { return rating > kRatingShownAsPlus ? "10+" : std::to_string(rating); }

// Builds the columns from left to right: 25 for identity, positions, ratings and contract, then 68
// statistics, then 3 more for a player on a team. That makes 96, the number of header titles.
std::vector<std::string> PlayerExportColumns(const PlayerBlock& player, std::string_view team,
                                             ExportStatistics statistics, bool freeAgent) {
  const PlayerRecord& p = player.player;
  const PlayerRatingsRecord& r = player.ratings;
  const PlayerDepthRecord& d = player.depth;
  const NameParts name = SplitAtFirstComma(p.fullName);

  std::vector<std::string> out;
  out.reserve(kLeagueExportColumns);
  out.emplace_back(TrimBlanks(team));
  out.push_back(Padded(r.originalTeam, 3));
  out.push_back(name.first);
  out.push_back(name.last);
  out.push_back(ExportNumber(p.age));
  // Positions are written without padding, unlike the original team and the contract, which keep
  // their stored width.
  for (const std::string* position : {&p.offensePosition, &p.defensePosition, &p.specialTeamsPosition})
    out.emplace_back(TrimBlanks(*position));
  // These six and the receiving rating further down use the "10+" form; the depth ratings after
  // them are written as plain numbers.
  for (const int rating : {r.runBlockRating, r.passBlockRating, r.runDefenseRating, r.passDefenseRating,
                           r.passRushRating, r.totalDefenseRating})
    out.push_back(ExportRating(rating));
  for (const int value : {d.breakawayRating, d.shortYardageRating, d.audibleRating, d.pressureRating})
    out.push_back(ExportNumber(value));
  // Receiving and durability follow the four depth ratings because the header has them there,
  // although they come from two different records.
  out.push_back(ExportRating(r.receivingRating));
  out.push_back(ExportNumber(d.durabilityRating));
  out.push_back(ExportNumber(p.salary));
  // Always six characters wide, so a shorter contract text keeps trailing blanks in the file.
  out.push_back(Padded(r.contract, 6));
  out.push_back(ExportNumber(p.uniformNumber));
  out.push_back(ExportNumber(p.kickoffAverage));
  out.push_back(ExportNumber(p.kickoffReturnAdjustment));
  // The choice affects only the season line. The line-play counters are the same ones for real and
  // replay statistics.
  AddStatistics(out, statistics == ExportStatistics::Real ? player.realSeason : player.replaySeason, player.lineStats);
  // A free agent's line ends after the statistics with 93 columns, so the last three titles of the
  // header have no value in it.
  if (!freeAgent) {
    out.push_back(ExportNumber(p.canLongSnap));
    out.push_back(ExportNumber(p.canHold));
    out.push_back(ExportNumber(player.profile.coverageRating));
  }
  return out;
}

// Returns true only after the file is written. The team choice, the name and the path are checked
// in that order before a team is loaded, and the first check that fails tells its message and ends
// the export.
bool ExportLeagueData(LeagueExportContext& context, const LeagueExportRequest& request) {
  Prompt& prompt = context.prompt;
  if (request.team == kNoExportTeam) {
    // The same text serves as message and caption, here and for the missing file name.
    prompt.Inform(kNoChoiceMessage, kNoChoiceMessage);
    return false;
  }
  // A name of blanks alone counts as no name.
  const std::string typed(TrimBlanks(request.fileName));
  if (typed.empty()) {
    prompt.Inform(kLeagueExportNoNameMessage, kLeagueExportNoNameMessage);
    return false;
  }
  // The extension is added to whatever was typed, so "stats" becomes "stats.txt" and "stats.txt"
  // becomes "stats.txt.txt". An empty result means that the name was refused, and the message
  // below tells which names are.
  const std::optional<std::filesystem::path> file =
      JoinInside(context.leagueFolder, typed + std::string(kFileExtension));
  if (!file) {
    prompt.Inform(kUnsafeNameMessage, kUnsafeNameCaption);
    return false;
  }

  std::vector<int> teams;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const bool used = !TrimBlanks(context.teamCities[slot]).empty();
    // The complete league takes the slots with a city; a single team is taken by its number alone,
    // even when its city is blank. A number that matches no slot leaves the list empty, and the
    // file then holds the header and the free agents.
    if (request.team == kCompleteLeagueExport ? used : slot == request.team) teams.push_back(slot);
  }

  // The whole text is made before the file is touched, so a team
  // that cannot be loaded leaves no half-written export behind.
  std::string text = CsvLine(LeagueExportHeader());

  TeamLoadContext load{context.leagueFolder, context.rules, context.teamCities, context.parks, context.era, prompt};
  // One PlaySide serves the teams in turn, so the players of a team must be turned into text
  // before the next one is loaded.
  const auto side = std::make_unique<PlaySide>();
  for (const int team : teams) {
    // Ends the whole export, not just this team. The text gathered so far is dropped and an older
    // file of the same name stays as it was.
    if (!LoadTeam(*side, team, load)) return false;
    const std::string abbreviation(TrimBlanks(side->team.abbreviation));
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& player = side->players[slot];
      // A roster slot counts only when its player carries this team's number, which passes over
      // slots left empty or held under another number.
      if (player.player.teamNumber == team) text += ExportLine(player, abbreviation, request.statistics, false);
    }
  }

  // Drafted and deleted agents keep their records in the pool files
  // but are no longer free agents: only those still in the pool are written,
  // so a drafted player is not listed twice.
  FreeAgentPoolTables pool;
  // The agents are loaded whatever the request was, so the export of a single team lists them too,
  // after its own players.
  LoadAgents(context.leagueFolder, context.rules.IsCollege(), context.era, pool, prompt);
  for (const PlayerBlock& agent : pool.agents)
    if (agent.player.teamNumber == kInPoolTeamNumber)
      text += ExportLine(agent, kFreeAgentTeam, request.statistics, true);

  try {
    // Replaces an existing file of that name as a whole, without asking. A FileError from here is
    // told through the prompt and the export counts as failed.
    ReplaceFileAtomically(*file, text);
  } catch (const FileError& e) {
    prompt.Inform("The export could not be written.\n" + std::string(e.what()), kExportCaption);
    return false;
  }
  // Names the league folder, not the file itself, and is shown as both message and caption.
  const std::string done = std::string(kDoneMessage) + context.leagueFolder.string();
  prompt.Inform(done, done);
  return true;
}

}  // namespace fb
