/*
 * Builds the coming season's teams out of roster text files and the players' earlier seasons.
 * CreateRosterProjection drives it: PoolBuild copies the records of the past seasons into one
 * pool, CheckRosterText turns a city's file into players, and ProjectPlayer fills a slot from the
 * matching pool entries or, without any, through PoolGiveDefaults. The pool runs from the oldest
 * season to the last, and ProjectPlayer relies on that order. The last season's city table decides
 * which team slots are used and which roster file belongs to each. Teams are saved through one
 * folder session, opened only after the roster files have passed their checks.
 */
#include "tools/RosterProjection.h"

#include <cmath>
#include <limits>
#include <memory>
#include <variant>

#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "roster/DepthChart.h"
#include "roster/LineupAutofill.h"
#include "store/RandomDraw.h"
#include "tools/DeveloperFolders.h"
#include "tools/ToolTeams.h"

namespace fb {

namespace {

// The size limit handed to ReadImportFile for one roster file: 4 shifted left by 20 bits is
// 4,194,304 bytes.
constexpr std::uintmax_t kRosterTextMaxBytes = std::uintmax_t{4} << 20;
// The stride from one player to the next. The refusal in CheckRosterText spells out "11" in its
// text, so the two must change together.
constexpr int kRosterLinesPerPlayer = 11;
constexpr int kProjectionLongCap = 65;
// ProjectPlayer recognises the last season by comparing a weight with this constant using ==, so
// PoolSeasonWeight has to return this very constant and not a figure of its own.
constexpr double kLastSeasonWeight = 0.52;

using PoolField8 = std::uint8_t PlayerStatLine::*;
using PoolField16 = std::int16_t PlayerStatLine::*;
using PoolStatField = std::variant<PoolField8, PoolField16>;
using PoolLine = PlayerStatLine;

// The 47 figures of a season line that the projection carries forward.
const std::array<PoolStatField, 47> kProjectedFields = {&PoolLine::rushingAttempts,
                                                        &PoolLine::rushingYards,
                                                        &PoolLine::rushingTouchdowns,
                                                        &PoolLine::longestRun,
                                                        &PoolLine::receptions,
                                                        &PoolLine::drops,
                                                        &PoolLine::receivingYards,
                                                        &PoolLine::receivingTouchdowns,
                                                        &PoolLine::longestReception,
                                                        &PoolLine::passAttempts,
                                                        &PoolLine::completions,
                                                        &PoolLine::timesSacked,
                                                        &PoolLine::interceptionsThrown,
                                                        &PoolLine::passingYards,
                                                        &PoolLine::passingTouchdowns,
                                                        &PoolLine::longestPass,
                                                        &PoolLine::tackles,
                                                        &PoolLine::sacks,
                                                        &PoolLine::stuffs,
                                                        &PoolLine::passesDeflected,
                                                        &PoolLine::hurries,
                                                        &PoolLine::interceptions,
                                                        &PoolLine::interceptionReturnYards,
                                                        &PoolLine::interceptionReturnTouchdowns,
                                                        &PoolLine::longestInterceptionReturn,
                                                        &PoolLine::kickReturns,
                                                        &PoolLine::kickReturnYards,
                                                        &PoolLine::kickReturnTouchdowns,
                                                        &PoolLine::longestKickReturn,
                                                        &PoolLine::puntReturns,
                                                        &PoolLine::fairCatches,
                                                        &PoolLine::puntReturnYards,
                                                        &PoolLine::puntReturnTouchdowns,
                                                        &PoolLine::longestPuntReturn,
                                                        &PoolLine::fumbles,
                                                        &PoolLine::fumblesRecovered,
                                                        &PoolLine::punts,
                                                        &PoolLine::puntingYards,
                                                        &PoolLine::puntsReturned,
                                                        &PoolLine::puntReturnYardsAllowed,
                                                        &PoolLine::longestPunt,
                                                        &PoolLine::puntsInside20,
                                                        &PoolLine::longestFieldGoal,
                                                        &PoolLine::fieldGoalsAttempted,
                                                        &PoolLine::fieldGoalsMade,
                                                        &PoolLine::extraPointsAttempted,
                                                        &PoolLine::extraPointsMade};

// Rounds first and then clamps to the range of T, so the cast cannot wrap. For an 8-bit unsigned
// field 300 becomes 255 and -3 becomes 0; in the default rounding mode a half goes to the even
// neighbour, 2.5 to 2.
template <class T>
T PoolHeld(double value) {
  return static_cast<T>(std::clamp(std::nearbyint(value), static_cast<double>(std::numeric_limits<T>::min()),
                                   static_cast<double>(std::numeric_limits<T>::max())));
}

// Lets 8-bit and 16-bit fields be read alike as doubles; the variant knows which width the member
// pointer has.
double PoolGet(const PlayerStatLine& line, const PoolStatField& field) {
  return std::visit([&](auto member) { return static_cast<double>(line.*member); }, field);
}

// The counterpart of PoolGet. The type of line.*member is a reference, so the reference is
// stripped to give PoolHeld the plain integer type whose limits apply.
void PoolSet(PlayerStatLine& line, const PoolStatField& field, double value) {
  std::visit([&](auto member) { line.*member = PoolHeld<std::remove_reference_t<decltype(line.*member)>>(value); },
             field);
}

// A sum kept in the width of the field it sums: each addition is rounded
// and held there.
template <class T>
void PoolAddHeld(T& sum, double amount) {
  sum = PoolHeld<T>(static_cast<double>(sum) + amount);
}

// The argument is narrowed to 16 bits, so n must fit there.
int PoolRoll(int n) { return RollNumber(static_cast<std::int16_t>(n)); }

bool PoolOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  for (std::string_view item : list)
    if (value == item) return true;
  return false;
}

// The weight of a season by its distance in years from the projection year. The three weights add
// up to 1, so a player found once in each season gets a plain weighted average. Other distances
// give 0, which makes ProjectPlayer pass over the entry.
double PoolSeasonWeight(int distance) {
  switch (distance) {
    case 1:
      return kLastSeasonWeight;
    case 2:
      return 0.33;
    case 3:
      return 0.15;
    default:
      return 0;
  }
}

// The key by which a roster player finds his pool entries. Both sides are cut or padded to 20
// characters and put in upper case, so case and trailing blanks do not matter: "Smith,John"
// becomes "SMITH,JOHN" and ten blanks. Names that differ only after the 20th character count as
// the same.
std::string PoolPadded20Upper(std::string_view name) {
  std::string out(name.substr(0, std::min<std::size_t>(name.size(), 20)));
  out.resize(20, ' ');
  return UpperAscii(out);
}

// How much a player known only from last season is scaled, by how often he was used: the fewer his
// chances, the larger the step. A back with 80 rushing attempts gets 1.6, one with 200 or more
// gets 0.9. The bounds are exclusive, so a receiver with exactly 30 receptions falls into the next
// band and gets 1.4. Positions not named here stay at 1.
double PoolGrowthFactor(std::string_view position, const PlayerStatLine& last) {
  if (position == "RB") {
    const int n = last.rushingAttempts;
    return n < 50 ? 2.2 : n < 100 ? 1.6 : n < 150 ? 1.3 : n < 200 ? 1.05 : 0.9;
  }
  if (position == "WR" || position == "TE") {
    const int n = last.receptions;
    return n < 15 ? 2.5 : n < 30 ? 1.8 : n < 50 ? 1.4 : n < 70 ? 1.1 : 0.9;
  }
  if (position == "QB") {
    const int n = last.passAttempts;
    return n < 50 ? 3 : n < 100 ? 2.2 : n < 200 ? 1.7 : n < 300 ? 1.3 : n < 400 ? 1.1 : 0.9;
  }
  return 1;
}

// Gives starting figures to a player with no weighted season in the pool. It chooses by the
// position fields, so ProjectPlayer must have set them before the call. The three position groups
// are tested independently of each other.
void PoolGiveDefaults(PlayerBlock& block) {
  PlayerRecord& p = block.player;
  PlayerStatLine& s = block.realSeason;
  PlayerRatingsRecord& r = block.ratings;
  p.durabilityBase = 4;
  block.depth.durabilityRating = 8;
  // ProjectPlayer derives the durability again from this figure: 14 games fall below 16 and give
  // 4, the same value as set above.
  s.games = 14;
  p.shortYardageBase = p.breakawayBase = p.audibleBase = p.pressureBase = 1;
  block.depth.shortYardageRating = block.depth.breakawayRating = 1;
  block.depth.audibleRating = block.depth.pressureRating = 1;
  p.rushingStyle = "O";
  p.kickoffAverage = 50;
  p.kickoffReturnAdjustment = 0;
  const std::string_view off = TrimBlanks(p.offensePosition);
  const std::string_view def = TrimBlanks(p.defensePosition);
  const std::string_view special = TrimBlanks(p.specialTeamsPosition);
  // baseBlockingRatings: pass block, run block.
  if (off == "RB") {
    p.shortYardageBase = 3, p.breakawayBase = 3, p.rushingStyle = "B", p.baseBlockingRatings[1] = 1;
  } else if (off == "WR") {
    p.shortYardageBase = 1, p.breakawayBase = 3;
  } else if (off == "TE") {
    p.baseBlockingRatings[1] = 2;
  } else if (PoolOneOf(off, {"G", "T", "C"})) {
    p.baseBlockingRatings = {3, 3};
  }
  if (PoolOneOf(def, {"DE", "DT", "DL"})) {
    r.runDefenseRating = 3, r.passRushRating = 1, s.tackles = PoolHeld<std::uint8_t>(PoolRoll(10));
    if (def == "DE") s.sacks = 1;
  } else if (PoolOneOf(def, {"LB", "OLB", "ILB"})) {
    r.runDefenseRating = 3, r.passDefenseRating = 1, s.tackles = PoolHeld<std::uint8_t>(10 + PoolRoll(10));
  } else if (PoolOneOf(def, {"DB", "CB"})) {
    r.passDefenseRating = 3, s.tackles = PoolHeld<std::uint8_t>(5 + PoolRoll(10));
  } else if (def == "S") {
    r.runDefenseRating = 1, r.passDefenseRating = 2, s.tackles = PoolHeld<std::uint8_t>(5 + PoolRoll(10));
  }
  if (special == "K") {
    p.kickoffAverage = 61;
    p.kickoffReturnAdjustment = 2;
    s.longestFieldGoal = 50;
    s.extraPointsAttempted = PoolHeld<std::uint8_t>(30 + PoolRoll(10));
    // Made kicks are taken from the attempts just drawn, so this line must follow the one above.
    s.extraPointsMade = PoolHeld<std::uint8_t>(s.extraPointsAttempted - PoolRoll(2));
  } else if (special == "P") {
    s.punts = PoolHeld<std::uint8_t>(70 + PoolRoll(20));
    // The punting figures build on each other: yards and returned punts come from the punts, and
    // the return yards from the returned punts. With 75 punts, an average of 41.4 gives 3105
    // yards, and 75 * 0.8 gives 60 returned. Changing the order would multiply by a figure not yet
    // drawn.
    s.puntingYards = PoolHeld<std::int16_t>(s.punts * (39 + PoolRoll(2) + RandomReal()));
    s.longestPunt = PoolHeld<std::int16_t>(60 + PoolRoll(10));
    s.puntsReturned = PoolHeld<std::uint8_t>(s.punts * 0.8);
    s.puntReturnYardsAllowed = PoolHeld<std::int16_t>(s.puntsReturned * (7 + PoolRoll(3) + RandomReal()));
    s.puntsInside20 = PoolHeld<std::uint8_t>(PoolRoll(2) - 1);
  }
}

// Rates a receiver by his receptions per game against the era's norm per game. It reads receptions
// and games from the finished season line, so ProjectPlayer calls it after both are set. The
// result is 0 without receptions, otherwise 1 to 10.
int PoolReceivingRatingOf(const PlayerStatLine& s, const EraTables& era) {
  const double receptions = s.receptions;
  const double games = s.games;
  // Without games there is no rate to take, and the division below would have a zero divisor.
  if (receptions == 0 || games == 0) return 0;
  double baseline = era.receptionNorm(1, kProjectionYear);
  double seasonGames = era.games(1, kProjectionYear);
  // Replaces a season length below one game before it is used as a divisor; the norm per game gets
  // the same care two lines on.
  if (seasonGames < 1) seasonGames = 16;
  double perGame = baseline / seasonGames;
  if (perGame == 0) perGame = 2;
  const double x = receptions / games / perGame;
  // Up to the norm the rating rises 5 points per unit of x, above it only 3.75, and both formulas
  // give 5 at x = 1. With a norm of 2 a game, 48 receptions in 16 games make x = 1.5, and 5 * 5.5
  // / 4 + 0.5 = 7.375 is cut to 7. From x = 7/3 the formula reaches 10.
  int rating = x <= 1 ? static_cast<int>(5 * x + 0.5) : static_cast<int>(5 * (1 + 3 * x) / 4 + 0.5);
  // A good rate over few games is held down. In a 16-game season 4 games give 4/17, about 0.24,
  // and at most 7; 8 games give about 0.47 and at most 8; 9 games already pass the half and are
  // free of both limits.
  const double share = games / (seasonGames + 1);
  if (share < 0.25)
    rating = std::min(rating, 7);
  else if (share < 0.5)
    rating = std::min(rating, 8);
  rating = std::min(rating, 10);
  // A very low rate can round to 0, but that value is left to players without receptions.
  return rating == 0 ? 1 : rating;
}

// The pool of the previous seasons: every player of every team of each
// season folder, in season order. Nullopt when a folder cannot be read (told).
std::optional<std::vector<ProjectionPoolEntry>> PoolBuild(LeagueToolsContext& tools, TeamCityTable& lastCities) {
  // Years are walked upwards, so entries of the last season stand at the end of the pool.
  std::vector<ProjectionPoolEntry> pool;
  auto side = std::make_unique<PlaySide>();
  for (int year = kProjectionYear - kProjectionPastSeasons; year < kProjectionYear; ++year) {
    const fs::path folder = PastSeasonFolder(tools.program.folders, year);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      tools.prompt.Inform("The season folder " + folder.string() + " is missing.", "Create Projection");
      return std::nullopt;
    }
    LeagueTeamList list;
    // Anything but a plain list of teams ends the whole build, so the caller gets either all the
    // seasons or no pool.
    if (LoadLeagueTeamList(folder, list, tools.prompt, TeamsOnlyLoad()) != TeamListLoadResult::TeamsOnly)
      return std::nullopt;
    TeamLoadContext load = ToolLoadContext(tools, folder, list.TeamCities);
    for (int team = 1; team <= kProjectionTeamSlots; ++team) {
      if (TrimBlanks(list.TeamCities[team]).empty()) continue;
      if (!LoadTeam(*side, team, load)) return std::nullopt;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const PlayerBlock& block = side->players[slot];
        // A slot counts only if its player carries this team's number, which leaves out unused
        // slots. The three records are copied because the next LoadTeam reuses the same side.
        if (block.player.teamNumber == team) pool.push_back({block.player, block.realSeason, block.ratings});
      }
    }
    // Overwritten each year, so after the loop the caller holds the city table of the last season.
    lastCities = list.TeamCities;
  }
  return pool;
}

}  // namespace

// Compares the trimmed code as a whole with each entry, and case matters. No code stands in two
// rows, so the order of the rows has no effect; a new row must keep it so.
std::string KeptPositionCode(std::string_view code) {
  struct Translation {
    std::initializer_list<std::string_view> from;
    std::string_view to;
  };
  static const std::array<Translation, 19> kTranslations = {{
      {{"OC/OG"}, "C-G"},
      {{"OG/OT"}, "G-T"},
      {{"PT"}, "P"},
      {{"PK"}, "K"},
      {{"OT/TE", "OT/DE", "OLT", "OT"}, "T"},
      {{"OLG", "OG"}, "G"},
      {{"OLC", "OC"}, "C"},
      {{"WR/TE", "WR/RB"}, "WR"},
      {{"QB/WR", "WR/QB"}, "QB"},
      {{"TE/FB", "FB/IL", "FB", "RBF", "RBH"}, "RB"},
      {{"HB"}, "TE"},
      {{"DE/DT"}, "DL"},
      {{"NT", "DLT"}, "DT"},
      {{"DLE"}, "DE"},
      {{"FS/CB"}, "DB"},
      {{"FS", "SS", "DBF", "DBS"}, "S"},
      {{"DBC"}, "CB"},
      {{"MLB", "IB", "LBI"}, "ILB"},
      {{"LBO", "OB"}, "OLB"},
  }};
  const std::string_view trimmed = TrimBlanks(code);
  for (const Translation& t : kTranslations)
    if (PoolOneOf(trimmed, t.from)) return std::string(t.to);
  // A code without a translation passes through unchanged. CheckRosterText refuses it if it is
  // longer than 5 characters, and ProjectPlayer decides what an unknown one becomes.
  return std::string(trimmed);
}

RosterText CheckRosterText(std::string_view text, std::string_view fileName) {
  RosterText out;
  // Clears the players read so far, so a result with a fault never carries part of a roster.
  const auto refuse = [&](int line, std::string reason) {
    out.players.clear();
    out.fault = ImportFault{std::string(fileName), line, std::move(reason)};
    return out;
  };
  const std::vector<ImportField> lines = SplitImportLines(text);
  std::size_t at = 0;
  while (at < lines.size()) {
    if (TrimBlanks(lines[at].text).empty()) {
      // May step past the end when the blank line is the last one; the loop condition then ends
      // the reading.
      at += 2;
      continue;
    }
    if (static_cast<int>(out.players.size()) == kRosterTextMostPlayers)
      return refuse(lines[at].line,
                    "a roster file holds at most " + std::to_string(kRosterTextMostPlayers) + " players");
    // Must come before the lambda below is used, since that indexes the 11 lines without a check
    // of its own.
    if (at + kRosterLinesPerPlayer > lines.size())
      return refuse(lines[at].line, "the last player has not all of his 11 lines");
    // Counts the player's lines from 1, as the refusals and the calls below do.
    const auto line = [&](int n) -> const ImportField& { return lines[at + static_cast<std::size_t>(n - 1)]; };
    for (int n = 1; n <= kRosterLinesPerPlayer; ++n)
      if (!IsPlainText(line(n).text)) return refuse(line(n).line, "the line holds a control character");
    RosterTextPlayer player;
    // Returns the wording of the refusal, or nullopt once the value is stored. A blank line is
    // refused here whatever ReadWholeNumberIn makes of it.
    const auto number = [&](int n, int high, const char* what, int& into) -> std::optional<std::string> {
      const std::optional<int> value = ReadWholeNumberIn(line(n).text, 0, high);
      if (!value || TrimBlanks(line(n).text).empty())
        return std::string("the ") + what + " \"" + line(n).text + "\" is not a whole number from 0 to " +
               std::to_string(high);
      into = *value;
      return std::nullopt;
    };
    if (auto wrong = number(1, 99, "uniform number", player.uniform)) return refuse(line(1).line, *wrong);
    if (auto wrong = number(5, 99, "age", player.age)) return refuse(line(5).line, *wrong);
    if (auto wrong = number(7, 999, "weight", player.weight)) return refuse(line(7).line, *wrong);
    // The name line goes through the field reader on its own, so a line number in its fault would
    // count within that one line; the refusal therefore gives the line of the file. The first name
    // may be empty, the last name may not.
    const ImportFields name = ReadImportFields(line(2).text, fileName);
    if (name.fault || name.fields.size() != 2) return refuse(line(2).line, "the name is not \"last, first\"");
    player.last = std::string(TrimBlanks(name.fields[0].text));
    player.first = std::string(TrimBlanks(name.fields[1].text));
    if (player.last.empty()) return refuse(line(2).line, "the last name is empty");
    player.code = KeptPositionCode(line(3).text);
    if (player.code.size() > 5) return refuse(line(3).line, "the position is longer than 5 characters");
    const std::string_view height = TrimBlanks(line(6).text);
    player.heightFeet = height.empty() ? 0 : LeadingWholeNumber(height.substr(0, 1));
    player.heightInches = LeadingWholeNumber(height.size() > 3 ? height.substr(height.size() - 3) : height);
    if ((player.heightInches < 0 || player.heightInches > 11))
      return refuse(line(6).line, "the height \"" + line(6).text + "\" is not feet and inches");
    player.college =
        std::string(TrimBlanks(line(8).text)).substr(0, std::min<std::size_t>(30, TrimBlanks(line(8).text).size()));
    out.players.push_back(std::move(player));
    at += kRosterLinesPerPlayer;
  }
  return out;
}

// Sums the weighted seasons of the matching pool entries, divides by the weight found, applies age
// and growth, and then sets what comes from the roster file. The pool must stay unchanged during
// the call, because lastSeason points into it.
void ProjectPlayer(const RosterTextPlayer& from, const std::vector<ProjectionPoolEntry>& pool, int team,
                   const EraTables& era, PlayerBlock& block) {
  // Clears whatever the slot held before, so no figure of an earlier player shows through.
  block = PlayerBlock{};
  PlayerRecord& p = block.player;
  PlayerStatLine& s = block.realSeason;
  p.teamNumber = static_cast<std::uint8_t>(team);
  const std::string& code = from.code;
  if (PoolOneOf(code, {"QB", "RB", "WR", "TE", "C", "G", "T", "G-T", "C-T", "C-G"})) {
    p.offensePosition = code;
  } else if (code == "LS") {
    // A long snapper is entered as a center and told apart by the flag.
    p.offensePosition = "C";
    p.canLongSnap = 1;
  } else if (PoolOneOf(code, {"DE", "DL", "DT", "OLB", "LB", "ILB", "CB", "S", "DB"})) {
    p.defensePosition = code;
  } else if (PoolOneOf(code, {"K", "P"})) {
    p.specialTeamsPosition = code;
  } else {
    // A code in none of the lists lands here, an empty one included.
    p.offensePosition = "QB";
  }

  const std::string fullName = from.last + "," + from.first;
  const std::string wanted = PoolPadded20Upper(fullName);
  PlayerStatLine sum;
  PlayerRatingsRecord ratingsSum;
  std::int16_t kickoffSum = 0, returnAgainstSum = 0;
  double gamesSum = 0;
  double weight = 0;
  const PlayerStatLine* lastSeason = nullptr;
  // Each matching entry adds its share, rounded into the field at once. For 800 rushing yards two
  // seasons back and 1000 last season the sum goes from 264 to 784.
  for (const ProjectionPoolEntry& entry : pool) {
    if (PoolPadded20Upper(entry.player.fullName) != wanted) continue;
    const double w = PoolSeasonWeight(kProjectionYear - (entry.season.seasonYearByte + kSeasonYearByteBase));
    if (w == 0) continue;
    for (const PoolStatField& field : kProjectedFields)
      PoolSet(sum, field, PoolGet(sum, field) + w * PoolGet(entry.season, field));
    // Games are summed five times over to keep fifths through the rounding; the 5 is divided out
    // again below. Sixteen games in all three seasons give 12, 38 and then 80, which is 16 again.
    gamesSum = PoolHeld<std::uint8_t>(gamesSum + w * 5 * entry.season.games);
    PoolAddHeld(ratingsSum.runBlockRating, w * entry.ratings.runBlockRating);
    PoolAddHeld(ratingsSum.passBlockRating, w * entry.ratings.passBlockRating);
    PoolAddHeld(ratingsSum.runDefenseRating, w * entry.ratings.runDefenseRating);
    PoolAddHeld(ratingsSum.passRushRating, w * entry.ratings.passRushRating);
    PoolAddHeld(ratingsSum.passDefenseRating, w * entry.ratings.passDefenseRating);
    PoolAddHeld(kickoffSum, w * entry.player.kickoffAverage);
    PoolAddHeld(returnAgainstSum, w * entry.player.kickoffReturnAdjustment);
    // Overwritten by each match, so the style of the latest season found remains.
    p.rushingStyle = entry.player.rushingStyle;
    if (w == kLastSeasonWeight) lastSeason = &entry.season;
    weight += w;
  }
  block.ratings.ratingsMarker = kRatingsStandMarker;

  if (weight > 0) {
    // Dividing by the weight found makes up for missing seasons. With the last two only, the
    // weight is 0.85, and the 784 yards summed above become 922.
    double factor = 1 / weight;
    PlayerRatingsRecord& r = block.ratings;
    // The weights of three seasons add up to 1 only within the last bit, so
    // a whole part is taken a hair above the product.
    const auto whole = [](double x) { return std::clamp(static_cast<int>(x + 1e-9), 0, 255); };
    r.runBlockRating = static_cast<std::uint8_t>(whole(ratingsSum.runBlockRating * factor));
    r.passBlockRating = static_cast<std::uint8_t>(whole(ratingsSum.passBlockRating * factor));
    r.runDefenseRating = static_cast<std::uint8_t>(whole(ratingsSum.runDefenseRating * factor));
    r.passRushRating = static_cast<std::uint8_t>(whole(ratingsSum.passRushRating * factor));
    r.passDefenseRating = static_cast<std::uint8_t>(whole(ratingsSum.passDefenseRating * factor));
    // A projected season has at least 12 games, however few the player had.
    s.games = static_cast<std::uint8_t>(std::max(whole(gamesSum * factor / 5), 12));
    // The ratings and games above used the plain average. From here on the factor also carries age
    // and growth, which touch only the figures still to be set.
    const bool quarterback = TrimBlanks(p.offensePosition) == "QB";
    if (from.age >= 35)
      factor *= 0.96;
    else if (from.age >= 33)
      factor *= 0.98;
    else if (from.age >= 31)
      ;
    else if (from.age <= 22)
      factor *= quarterback ? 1.2 : 1;
    else if (from.age <= 25)
      factor *= quarterback ? 1.05 : 1;
    // True when the last season is the only one found; the tolerance absorbs the error of the
    // floating-point sum. A back with 80 attempts has 42 in the sum, and 42 / 0.52 * 1.6 gives
    // 129.
    if (std::abs(weight - kLastSeasonWeight) < 1e-9 && lastSeason != nullptr)
      factor *= PoolGrowthFactor(TrimBlanks(p.offensePosition), *lastSeason);
    for (const PoolStatField& field : kProjectedFields) PoolSet(s, field, PoolGet(sum, field) * factor);
    p.kickoffAverage = PoolHeld<std::uint8_t>(kickoffSum * factor);
    p.kickoffReturnAdjustment = PoolHeld<std::int16_t>(returnAgainstSum * factor);
  } else {
    PoolGiveDefaults(block);
  }

  const int games = s.games;
  // Read after both branches, since each of them sets the games. 12 or 13 games give 3, 14 or 15
  // give 4, and 16 or more give 5.
  p.durabilityBase = games < 5 ? 1 : games < 10 ? 2 : games < 14 ? 3 : games < 16 ? 4 : 5;
  if (TrimBlanks(p.offensePosition) == "QB") p.durabilityBase = std::max<std::uint8_t>(p.durabilityBase, 3);
  // A returner code replaces a kicker's or punter's code set earlier. It is decided on the
  // projected figures, so returns that scale down to 0 do not count.
  if (s.puntReturns > 0 && s.kickReturns > 0)
    p.specialTeamsPosition = "RET";
  else if (s.puntReturns > 0)
    p.specialTeamsPosition = "PR";
  else if (s.kickReturns > 0)
    p.specialTeamsPosition = "KR";
  // Scaling raises the longest plays along with the totals, so they are capped for a player with
  // little history. A longest run of 40 by a back with under 50 attempts sums to 21, and 21 / 0.52
  // * 2.2 gives 89, which is held at 65. The test also covers players with only older seasons.
  if (weight <= kLastSeasonWeight + 1e-9) {
    s.longestRun = std::min<std::int16_t>(s.longestRun, kProjectionLongCap);
    s.longestReception = std::min<std::int16_t>(s.longestReception, kProjectionLongCap);
    s.longestPass = std::min<std::int16_t>(s.longestPass, kProjectionLongCap);
  }
  // Cut to the same 20 characters that the name match compares.
  p.fullName = fullName.substr(0, 20);
  p.shortName = from.last.substr(0, std::min<std::size_t>(from.last.size(), 10));
  p.uniformNumber = static_cast<std::uint8_t>(from.uniform);
  p.age = static_cast<std::uint8_t>(from.age);
  block.profile.college = from.college;
  block.profile.heightFeet = static_cast<std::uint8_t>(from.heightFeet);
  block.profile.heightInches = static_cast<std::uint8_t>(from.heightInches);
  block.profile.weight = static_cast<std::int16_t>(from.weight);
  p.usageSettings = {3, 3, 3};
  s.seasonYearByte = static_cast<std::uint8_t>(kProjectionYear - kSeasonYearByteBase);
  p.leagueOfOrigin = 1;
  // Needs the final receptions and games, so it stands after all scaling.
  block.ratings.receivingRating = static_cast<std::uint8_t>(PoolReceivingRatingOf(s, era));
  block.depth.derivedRatingsMarker = 1;
}

// Reads and checks before it writes: the question, the folder, the pool and the roster files come
// first, and each failure there returns before a session is opened.
bool CreateRosterProjection(LeagueToolsContext& tools) {
  const std::string caption = "Create Projection?";
  Prompt& prompt = tools.prompt;
  if (!prompt.AskYesNo(caption, caption)) return false;
  const fs::path target = ProjectionSeasonFolder(tools.program.folders);
  std::error_code error;
  if (!fs::is_directory(target, error)) {
    prompt.Inform("The projection season folder " + target.string() + " is missing.", caption);
    return false;
  }

  TeamCityTable cities;
  const std::optional<std::vector<ProjectionPoolEntry>> pool = PoolBuild(tools, cities);
  if (!pool) return false;

  // Every roster file is read and checked before the projection is touched.
  const fs::path rosterFolder = DeveloperFoldersAt(tools.program.folders).rosters;
  // Indexed by team number, so element 0 stays unused. An empty element means the team is not
  // rebuilt.
  std::vector<std::optional<std::vector<RosterTextPlayer>>> rosters(kProjectionTeamSlots + 1);
  std::string missing;
  for (int team = 1; team <= kProjectionTeamSlots; ++team) {
    const std::string city(TrimBlanks(cities[team]));
    if (city.empty()) continue;
    // A city name that gives no path inside the roster folder is listed as missing and not opened.
    const std::optional<fs::path> file = JoinInside(rosterFolder, city + ".txt");
    if (!file) {
      missing += "\n" + city;
      continue;
    }
    const ImportFile read = ReadImportFile(ResolveInFolder(rosterFolder, city + ".txt"), kRosterTextMaxBytes);
    // A missing file is recognised by the exact wording of the fault. If ReadImportFile words it
    // differently, a missing roster stops the whole projection instead of being listed at the end.
    if (read.fault && read.fault->reason == "the file is missing") {
      missing += "\n" + city + ".txt";
      continue;
    }
    RosterText checked;
    if (read.fault)
      checked.fault = read.fault;
    else
      checked = CheckRosterText(read.text, city + ".txt");
    if (checked.fault) {
      prompt.Inform("Nothing was written.\n" + checked.fault->Message(), caption);
      return false;
    }
    // A file with fewer than 10 players does not rebuild its team, which then keeps the roster it
    // has in the projection folder.
    if (static_cast<int>(checked.players.size()) >= kRosterTextFewestPlayers) rosters[team] = checked.players;
  }

  const fs::path lastSeason = PastSeasonFolder(tools.program.folders, kProjectionYear - 1);
  LeagueTeamList lastList;
  LoadLeagueTeamList(lastSeason, lastList, prompt, TeamsOnlyLoad());
  try {
    FolderSession session(target);
    TeamLoadContext into = ToolLoadContext(tools, target, cities);
    // SaveTeam writes through this session; the two contexts below only serve to load.
    into.folder = &session;
    TeamLoadContext fromLast = ToolLoadContext(tools, lastSeason, lastList.TeamCities);
    TeamLoadContext fromTarget = ToolLoadContext(tools, target, cities);
    auto side = std::make_unique<PlaySide>();
    for (int team = 1; team <= kProjectionTeamSlots; ++team) {
      const std::string city(TrimBlanks(cities[team]));
      if (city.empty()) continue;
      const bool rebuilt = rosters[team].has_value();
      // A rebuilt team takes its other data from last season's folder, while a team without a
      // usable roster comes from the projection folder and is saved there again.
      if (!LoadTeam(*side, team, rebuilt ? fromLast : fromTarget)) return false;
      side->misc.logoFileName = ReduceToBareName(city + ".jpg").value_or("");
      if (rebuilt) {
        // Takes every old player off the team first. Slots beyond the new roster keep their other
        // data but belong to no team, and PoolBuild skips such slots by the same number.
        for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].player.teamNumber = 0;
        const std::vector<RosterTextPlayer>& players = *rosters[team];
        const int count = std::min(static_cast<int>(players.size()), kMaxPlayerSlot);
        for (int k = 1; k <= count; ++k)
          ProjectPlayer(players[static_cast<std::size_t>(k - 1)], *pool, team, tools.program.eraTables,
                        side->players[k]);
        side->team.seasonYear = static_cast<std::int16_t>(kProjectionYear);
        // The lineups and depth charts loaded with the team were made for players who are no
        // longer in these slots.
        EraseLineups(*side);
        ClearDepthCharts(*side);
      }
      if (!SaveTeam(*side, into)) return false;
    }
    // The city list goes into the same session as the teams, so both take effect in one commit. A
    // return from the loop above never reaches it.
    StageCityList(session, cities);
    session.Commit();
  } catch (const FileError& e) {
    prompt.Inform(std::string("The projection could not be written; it is as it was.\n") + e.what(), caption);
    return false;
  }
  tools.program.NewsRebuildPending = true;
  prompt.Inform(missing.empty() ? "Complete!!!!!" : "Complete!!!!! No roster file for:" + missing, caption);
  return true;
}

}  // namespace fb
