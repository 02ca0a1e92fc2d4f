/*
 * Works out a player's game ratings from his base ratings and real-season figures. A team load
 * goes through ConvertTeamRatings, which first totals the team's passes and season length into the
 * shared state and then converts slot by slot; a free agent gets a state of his own.
 * ConvertPlayerRatings runs the steps in a set order, because later ones read earlier results:
 * blocking, pass rush, run defence, the split of the defence sum, receiving, award rows, and last
 * the total. Store guards the byte ratings against results out of range, and the ratings marker
 * keeps a finished player from being converted again.
 */
#include "roster/RatingsConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// Halves go to the even neighbour, as the stored ratings always have.
double Round(double x) { return std::nearbyint(x); }
// Callers add 0.5 first, so here halves go up, unlike in Round: 2.5 becomes 3 through this path
// and 2 through Round. Swapping one for the other shifts ratings.
double RatingsConversionInt(double x) { return std::floor(x); }

// Every game rating is one byte: a result outside 0..255 is dropped and the
// rating keeps what it had, so one odd figure never wraps into a huge one.
void Store(std::uint8_t& rating, double value) {
  // The cast cuts off a fraction, so callers round before they store. A negative result is dropped
  // too, not stored as 0.
  if (value >= 0 && value <= 255) rating = static_cast<std::uint8_t>(value);
}

bool RatingsConversionIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// "Last,First" as the roster stores it.
struct PlayerNames {
  std::string first;
  std::string last;
};

// Splits at the first comma. A name without one counts wholly as the last name and leaves the
// first name empty.
PlayerNames RatingsConversionSplitFullName(std::string_view fullName) {
  const auto comma = fullName.find(',');
  if (comma == std::string_view::npos) return {{}, std::string(TrimBlanks(fullName))};
  return {std::string(TrimBlanks(fullName.substr(comma + 1))), std::string(TrimBlanks(fullName.substr(0, comma)))};
}

int RatingsConversionSeason(const PlayerStatLine& real) { return kSeasonYearByteBase + real.seasonYearByte; }

// Base ratings in the player record, in their order on disk.
constexpr std::size_t kBasePassBlock = 0;
constexpr std::size_t kBaseRunBlock = 1;
constexpr std::size_t kBaseRunDefense = 0;
constexpr std::size_t kBasePassDefense = 1;
constexpr std::size_t kBasePassRush = 2;

// Seasons up to this one take pass rush from base ratings alone; later ones also weigh sacks per
// game.
constexpr int kLastPreSackSeasonByte = 1982 - kSeasonYearByteBase;
constexpr int kFirstElevenRatingSeason = 1961;
constexpr int kEarliestEraSeason = 1919;
// Receivers from seasons before kEarliestEraSeason are compared with the era figures of this
// season.
constexpr int kEraStandInSeason = 2007;
constexpr int kDefaultEraGames = 16;
constexpr double kCollegeReceptionShare = 0.75;

// Sacks per game that lift a pass rusher to at least the paired rating.
constexpr std::array<std::pair<double, int>, 8> kSackLadder{
    {{1.15, 9}, {0.99, 8}, {0.86, 7}, {0.74, 6}, {0.62, 5}, {0.49, 4}, {0.34, 3}, {0.17, 2}}};

// The first floor reached wins, so the ladder must stay in falling order. A rate of 0.5 gives 4, a
// rate of 0.1 falls through to 1, and no sacks give 0.
int SackLadder(double sacksPerGame) {
  if (sacksPerGame <= 0) return 0;
  for (const auto& [floor, rating] : kSackLadder)
    if (sacksPerGame >= floor) return rating;
  return 1;
}

// Handles only receivers, quarterbacks, tight ends and backs. Any other position, linemen
// included, keeps the base ratings that ConvertPlayerRatings has already put in the record.
void ConvertBlocking(const std::string& o, const PlayerRecord& p, const PlayerStatLine& real, PlayerRatingsRecord& r) {
  const int b = p.baseBlockingRatings[kBaseRunBlock];
  const double rec = real.receptions;
  const double att = real.rushingAttempts;
  // The extra game keeps the divisor above zero for a player without games and pulls the averages
  // down a little: 68 catches in 16 games count as 4.0.
  const double g = real.games + 1.0;
  if (RatingsConversionIsOneOf(o, {"WR", "QB", "RB-WR"})) {
    r.runBlockRating = 0;
    r.passBlockRating = 0;
  } else if (o == "TE") {
    // A tight end gains two points of run blocking but loses them again as he catches more. With a
    // base of 3 and 16 games, 60 catches (3.53 a game) leave 4 and 90 catches (5.29) leave 3.
    int value = b + 2;
    if (rec / g > 3.5) --value;
    if (rec / g > 5) --value;
    Store(r.runBlockRating, value);
    Store(r.passBlockRating, b);
    if (r.runBlockRating <= 1) r.runBlockRating = 2;
    if (r.passBlockRating <= 1) r.passBlockRating = 2;
  } else if (o == "RB" || o == "HB") {
    // The bonus starts at the base itself, so a back's run blocking is roughly doubled before the
    // limits. Base 2 with 40 catches and 100 rushes in 16 games gives 2 + 2 = 4.
    int a = b;
    if (rec > 10 && 1.5 * rec > att) ++a;
    if (rec + att > 50 && rec > 0.5 * att) ++a;
    if (att / g > 15) --a;
    a = std::clamp(a, 0, 3);
    if (a > 1 && rec + att < 20) a = 1;
    Store(r.runBlockRating, b + a);
    // A back who carries the ball more than ten times a game is held to 2, but the last line of
    // the group lifts him back to his base. Base 3 with 300 rushes in 16 games goes 5, then 2,
    // then 3, so the order of these lines matters.
    if (att / g > 10 && r.runBlockRating > 2) r.runBlockRating = 2;
    if (r.runBlockRating == 0) r.runBlockRating = 1;
    if (r.runBlockRating < b) Store(r.runBlockRating, b);
    int passBlock = 1;
    if (b >= 3) passBlock = 2;
    if (b >= 4 && rec < 30) passBlock = 3;
    r.passBlockRating = static_cast<std::uint8_t>(passBlock);
  }
}

// Expects the plain sum of the three base defence ratings, before ConvertPlayerRatings raises a
// low sum to 3. Must run before ConvertDefense, which reads the pass rush to settle the run
// defence of linemen.
void ConvertPassRush(const std::string& d, int defenseSum, const PlayerRecord& p, const PlayerStatLine& real,
                     std::int32_t teamSeasonGames, PlayerRatingsRecord& r) {
  const int s = defenseSum;
  const int base = p.baseDefenseRatings[kBasePassRush];
  std::uint8_t& pr = r.passRushRating;
  if (real.seasonYearByte <= kLastPreSackSeasonByte) {
    if (d == "DL" || d == "DT") {
      Store(pr, RatingsConversionInt(1.3 * base + 0.5));
      if (s >= 9) Store(pr, pr + 1);
      // The two limits work in turn: a sum of 5 or less ends at 2 at most, a sum of 6 or 7 at 3.
      if (s <= 5 && pr > 1) pr = 2;
      if (s <= 7 && pr > 2) pr = 3;
    } else if (d == "DE") {
      Store(pr, 2.0 * base);
      // The steps add up: a sum of 8 earns one point, 9 two and 10 three. Base 3 with a sum of 9
      // gives 6 + 2 = 8.
      for (int step : {8, 9, 10})
        if (s >= step) Store(pr, pr + 1);
      if (s <= 5 && pr > 2) pr = 3;
    } else if (RatingsConversionIsOneOf(d, {"S", "DB", "CB"})) {
      Store(pr, base);
    } else if (d == "OLB") {
      Store(pr, Round(1.25 * base));
      if (pr == 0 && s >= 6) pr = 1;
      if (pr < 2 && s >= 8) pr = 2;
      if (pr < 3 && s >= 9) pr = 3;
    } else {
      Store(pr, Round(1.1 * base));
      if (pr == 0 && s >= 8) pr = 1;
    }
  } else {
    // The small deduction sends halves down: base 1 gives 1.49 and so 1, where a plain 1.5 would
    // round to 2.
    Store(pr, Round(1.5 * base - 0.01));
    // A part-time rusher is judged over at least a third of the season, so
    // one lucky afternoon does not make him a star.
    const double games = std::max(real.games + 0.1, 0.35 * teamSeasonGames);
    // Three sacks in 2 games of a 16-game team season are spread over 5.6 games, a rate of 0.54
    // and so at least a 4, instead of the 9 that 2.1 games would give.
    const int ladder = SackLadder(real.sacks / games);
    if (pr < ladder) pr = static_cast<std::uint8_t>(ladder);
    // The cap goes by the player's own games, not the stretched figure. Four sacks in 16 games are
    // 0.25 a game, so even a base of 4, worth 6 above, is cut to 2.
    const int cap = real.sacks / (real.games + 0.1) < 0.3 ? 2 : 10;
    if (pr > cap) pr = static_cast<std::uint8_t>(cap);
  }
  if (pr >= 11) pr = 10;
  // Pass rush may pass the whole defence sum by two at most, which holds back a player whose base
  // ratings are low: a sum of 3 allows 5.
  if (pr > s + 2) Store(pr, s + 2);
}

// Shares the defence sum out between run and pass defence, by position group. It starts from the
// run defence and pass rush already in the record, and pass defence must have been cleared before,
// since linemen are given none here and a dropped negative result leaves the old value standing.
void ConvertDefense(const std::string& d, int defenseSum, PlayerRatingsRecord& r) {
  const double s = defenseSum;
  std::uint8_t& rd = r.runDefenseRating;
  std::uint8_t& pd = r.passDefenseRating;
  std::uint8_t& pr = r.passRushRating;
  auto lower = [](std::uint8_t& rating) { Store(rating, rating - 1.0); };
  if (RatingsConversionIsOneOf(d, {"DE", "DT", "DL"})) {
    if (pr == 0) pr = 1;
    if (s >= 8 && pr < 2) pr = 2;
    // Solves the blend of TotalDefenseRating for run defence, so the total comes out near the sum.
    // With a sum of 8 and pass rush 4, (8 - 1.8) / 0.85 + 0.5 is 7.79, so 7, and the blend of 7
    // and 4 is 8 again.
    Store(rd, RatingsConversionInt((s - 0.45 * pr) / 0.85 + 0.5));
    if (rd > s) Store(rd, s);
    if (rd <= 1) rd = 2;
  } else if (RatingsConversionIsOneOf(d, {"LB", "ILB", "DE-LB", "OLB"})) {
    if (rd <= 1) rd = 2;
    if (rd < 0.5 * s) Store(rd, RatingsConversionInt(0.5 * s + 0.5));
    Store(pd, RatingsConversionInt(s - 0.85 * rd + 0.5));
    // A linebacker's pass defence stops at 3 and the surplus goes to run defence: sum 8 with run
    // defence 4 gives pass defence 5, which turns into 6 and 3.
    if (pd >= 4) {
      Store(rd, rd + pd - 3.0);
      pd = 3;
    }
    // From here each point added to pass defence is paid for with a point of run defence. A sum of
    // 7 that lies wholly in run defence arrives as 8 and 0 and, passing through all three steps,
    // ends as 5 and 3.
    if (pd == 0) {
      pd = 1;
      lower(rd);
    }
    if (s >= 5 && pd < 2) {
      pd = 2;
      lower(rd);
    }
    if (s >= 7 && pd < 3) {
      pd = 3;
      lower(rd);
    }
    // Takes off a single point when the blend still exceeds the sum; it does not repeat until they
    // agree.
    if (RatingsConversionInt(0.85 * rd + std::max<double>(pd, 0.45 * pr) + 0.5) > s) lower(rd);
  } else if (RatingsConversionIsOneOf(d, {"DB", "S", "LB-S"})) {
    const int low = s >= 9 ? 3 : s >= 7 ? 2 : 1;
    const int high = s <= 4 ? 1 : 5;
    if (rd < low) rd = static_cast<std::uint8_t>(low);
    if (rd > high) rd = static_cast<std::uint8_t>(high);
    Store(pd, RatingsConversionInt(s - 0.85 * rd + 0.5));
    // Keeps a safety better against the pass than the run. Sum 6 with run defence 4 gives pass
    // defence 3, so he ends with 3 and 4.
    if (rd >= pd) {
      rd = pd;
      Store(pd, rd + 1.0);
    }
  } else if (d == "CB") {
    rd = 0;
    Store(pd, s);
  }
}

// Rates catches per game against the league norm of the season. Writes to the shared state as
// well, so the calls of one team load must go through the same state.
void ConvertReceiving(const std::string& o, const PlaySide& side, const PlayerRecord& p, const PlayerStatLine& real,
                      RatingsConversionState& state, const EraTables& era, const RatingsConversionTables& tables,
                      PlayerRatingsRecord& r) {
  r.receivingRating = 0;
  const int season = RatingsConversionSeason(real);
  const int year = season < kEarliestEraSeason ? kEraStandInSeason : season;
  const int league = p.leagueOfOrigin == 1 || p.leagueOfOrigin == 2 ? p.leagueOfOrigin : 1;

  const double eraPasses = era.EraPassAttempts(league, year);
  // Stands before the return for players without catches, so the first player converted can
  // already replace the team's figure for everyone after him.
  if (state.TeamPassAttempts < 0.25 * eraPasses) state.TeamPassAttempts = static_cast<std::int32_t>(eraPasses);
  // Catches for a team that passes less than the era count for more, with two thirds of the weight
  // on the comparison. Era 500 against team 400 gives (2.5 + 1) / 3, about 1.17.
  double teamFactor = 1;
  if (p.teamNumber <= kLastRealTeamNumber && state.TeamPassAttempts != 0)
    teamFactor = (2 * eraPasses / state.TeamPassAttempts + 1) / 3;

  if (real.receptions == 0 || real.games == 0) return;
  const double perGame = static_cast<double>(real.receptions) / real.games;
  double eraGames = era.EraGames(league, year);
  if (eraGames <= 0) eraGames = kDefaultEraGames;
  double leaguePerGame = era.EraReceptionNorm(league, year) / eraGames;
  if (side.team.levelCode == "C") leaguePerGame *= kCollegeReceptionShare;
  const double hallOfFame = o == "WR" || o == "TE-WR" ? HallOfFameReceiverFactor(p, tables) : 1.0;

  const double ratio = perGame / (leaguePerGame == 0 ? 2.0 : leaguePerGame) * teamFactor;
  // Up to the norm the rating rises by 5 for a full ratio, above it by 3.75, and both meet at 5. A
  // ratio of 2 gives 8.75 and so 9, or 10 with the list factor of 1.1.
  if (ratio <= 1)
    Store(r.receivingRating, RatingsConversionInt(5 * ratio + 0.5));
  else
    Store(r.receivingRating, RatingsConversionInt(5 * (1 + 3 * ratio) * hallOfFame / 4 + 0.5));

  // Short seasons are capped: 4 games of 16 count as 0.235 and stop at 7, 8 of 16 count as 0.47
  // and stop at 8.
  const double shareOfSeason = real.games / (eraGames + 1);
  if (shareOfSeason < 0.25) {
    if (r.receivingRating >= 8) r.receivingRating = 7;
  } else if (shareOfSeason < 0.5) {
    if (r.receivingRating >= 9) r.receivingRating = 8;
  }
  if (r.receivingRating == 0) r.receivingRating = 1;
}

// Must match the table keys character for character, hence the trimmed names and the year padded
// to four digits: "Last,First" in 1985 becomes "1985 First Last".
std::string SeasonKey(const PlayerRecord& p, const PlayerStatLine& real) {
  const PlayerNames names = RatingsConversionSplitFullName(p.fullName);
  std::string year = std::to_string(RatingsConversionSeason(real));
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + " " + names.first + " " + names.last;
}

void ClearLineRatings(PlayerLineStats& line) {
  line.badRuns = 0;
  line.bigHoles = 0;
  line.sacksAllowed = 0;
  line.penalties = 0;
  line.penaltyYards = 0;
  line.kicksBlocked = 0;
}

// Leaves receiving and total defence alone; callers that want those cleared do it themselves.
void ClearGameRatings(PlayerRatingsRecord& r) {
  r.runBlockRating = 0;
  r.passBlockRating = 0;
  r.runDefenseRating = 0;
  r.passDefenseRating = 0;
  r.passRushRating = 0;
}

}  // namespace

// Run 6, pass 3 and rush 4 give 5.1 + 3 + 0.5, so 8. The final maximum matters for one-sided
// players: run 10 with nothing else blends to 9 but returns 10.
int TotalDefenseRating(int runDefense, int passDefense, int passRush) {
  const int blend =
      static_cast<int>(RatingsConversionInt(0.85 * runDefense + std::max<double>(passDefense, 0.45 * passRush) + 0.5));
  return std::max({blend, runDefense, passDefense});
}

const RatingsConversionTables& BuiltInRatingsConversionTables() {
  // The rows name real players of real seasons and do not ship with the
  // program; a league that wants them supplies its own tables.
  static const RatingsConversionTables tables{};
  return tables;
}

double HallOfFameReceiverFactor(const PlayerRecord& player, const RatingsConversionTables& tables) {
  constexpr int kOldestBoostedAge = 32;
  const PlayerNames names = RatingsConversionSplitFullName(player.fullName);
  const std::string fullName = names.first + " " + names.last;
  const bool listed = std::find(tables.hallOfFameReceivers.begin(), tables.hallOfFameReceivers.end(), fullName) !=
                      tables.hallOfFameReceivers.end();
  return listed && player.age <= kOldestBoostedAge ? 1.1 : 1.0;
}

void ApplyDefensiveAwardRatings(PlaySide& side, int slot, const RatingsConversionTables& tables) {
  PlayerBlock& block = side.players.at(slot);
  PlayerRecord& p = block.player;
  PlayerRatingsRecord& r = block.ratings;
  const std::string key = SeasonKey(p, block.realSeason);

  for (const DefensiveAwardSeason& row : tables.defensiveAwards) {
    if (row.key != key) continue;
    Store(r.runDefenseRating, row.runDefense);
    Store(r.passDefenseRating, row.passDefense);
    Store(r.passRushRating, row.passRush);
    // The sack rate has already been read by the time ConvertPlayerRatings gets here, so a
    // restated figure changes the stored season but not this pass rush.
    if (row.realSacks != DefensiveAwardSeason::kKeepSacks) Store(block.realSeason.sacks, row.realSacks);
    break;
  }

  // These limits change the stored base ratings, not the game ratings. ConvertPlayerRatings took
  // its sum before this call, so only later readers see the lowered values.
  const std::string_view d = TrimBlanks(p.defensePosition);
  if (RatingsConversionIsOneOf(d, {"DE", "DT", "DL"})) {
    p.baseDefenseRatings[kBasePassDefense] = 0;
  } else if (RatingsConversionIsOneOf(d, {"LB", "DE-LB", "ILB", "OLB"})) {
    if (p.baseDefenseRatings[kBasePassDefense] > 3) p.baseDefenseRatings[kBasePassDefense] = 3;
  } else if (d == "CB") {
    p.baseDefenseRatings[kBaseRunDefense] = 0;
  }

  const std::string_view city = TrimBlanks(side.team.city);
  for (const OffensiveLineSeason& row : tables.offensiveLineSeasons) {
    if (row.key != key || (!row.teamCity.empty() && row.teamCity != city)) continue;
    const std::uint8_t rating = RatingsConversionSeason(block.realSeason) >= kFirstElevenRatingSeason ? 11 : 10;
    r.runBlockRating = rating;
    r.passBlockRating = rating;
    break;
  }
}

void ConvertPlayerRatings(PlaySide& side, int slot, RatingsConversionState& state, const EraTables& era,
                          const RatingsConversionTables& tables) {
  PlayerBlock& block = side.players.at(slot);
  PlayerRecord& p = block.player;
  const PlayerStatLine& real = block.realSeason;
  PlayerRatingsRecord& r = block.ratings;

  // A caller that wants a marked player converted again must clear the marker first.
  if (r.ratingsMarker == kRatingsStandMarker || state.rawLoad) return;
  if (real.seasonYearByte > kLastConvertedSeasonByte || p.teamNumber != state.CurrentTeamNumber) return;

  // The line figures of a player converted afresh start clean.
  ClearLineRatings(block.lineStats);
  ClearLineRatings(side.gameLineStats[slot]);

  const std::string o(TrimBlanks(p.offensePosition));
  const std::string d(TrimBlanks(p.defensePosition));
  ClearGameRatings(r);
  r.runBlockRating = p.baseBlockingRatings[kBaseRunBlock];
  r.passBlockRating = p.baseBlockingRatings[kBasePassBlock];

  ConvertBlocking(o, p, real, r);

  const int baseSum = p.baseDefenseRatings[kBaseRunDefense] + p.baseDefenseRatings[kBasePassRush] +
                      p.baseDefenseRatings[kBasePassDefense];
  ConvertPassRush(d, baseSum, p, real, state.TeamSeasonGames, r);

  Store(r.runDefenseRating, Round(1.1 * p.baseDefenseRatings[kBaseRunDefense] + 0.45));

  // Any defender is shared out at least 3 points. Pass rush was limited by the plain sum above, so
  // this floor does not raise it.
  const int defenseSum = !d.empty() && baseSum < 3 ? 3 : baseSum;
  ConvertDefense(d, defenseSum, r);

  if (r.passRushRating >= 11) r.passRushRating = 10;
  if (d.empty()) {
    r.runDefenseRating = 0;
    r.passDefenseRating = 0;
    r.passRushRating = 0;
  }

  ConvertReceiving(o, side, p, real, state, era, tables, r);

  ApplyDefensiveAwardRatings(side, slot, tables);

  // Repeated after the award rows, because a matching row can give defence ratings to a player
  // without a defensive position.
  if (d.empty()) {
    r.totalDefenseRating = 0;
    r.runDefenseRating = 0;
    r.passRushRating = 0;
    r.passDefenseRating = 0;
  }
  if (o.empty()) {
    r.runBlockRating = 0;
    r.passBlockRating = 0;
  }
  // Comes after every step that can change a part, award rows included, or the total would not
  // match them.
  Store(r.totalDefenseRating, TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
  if (d.empty()) {
    r.totalDefenseRating = 0;
    p.baseDefenseRatings[kBaseRunDefense] = 0;
  }
}

// A college season is taken as shorter than the league's: 16 era games become 11 from 1978 on, and
// 11 in an earlier year would be 8 and are raised to 9.
std::int32_t TeamSeasonGamesFor(const TeamRecord& team, const EraTables& era) {
  constexpr std::int32_t kFewestGames = 9;
  constexpr int kLongerCollegeSeasonsFrom = 1978;
  std::int32_t games = era.EraGames(1, team.seasonYear);
  if (team.levelCode == "C") games -= team.seasonYear >= kLongerCollegeSeasonsFrom ? 5 : 3;
  return std::max(games, kFewestGames);
}

void ConvertTeamRatings(PlaySide& side, RatingsConversionState& state, const EraTables& era,
                        const RatingsConversionTables& tables) {
  constexpr int kHighestPlausibleReceiving = 14;
  constexpr int kHighestPlausibleRating = 12;
  const int team = side.teamNumber;
  state.CurrentTeamNumber = team;
  state.TeamPassAttempts = 0;
  // The whole team is added up before anyone is converted, since each receiver is compared with
  // the full total.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = side.players[slot];
    if (block.player.teamNumber == team) state.TeamPassAttempts += block.realSeason.passAttempts;
  }
  state.TeamSeasonGames = TeamSeasonGamesFor(side.team, era);
  if (state.rawLoad) return;

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& block = side.players[slot];
    PlayerRatingsRecord& r = block.ratings;
    // Slots of other teams are emptied and marked as well, so nothing left in them is taken for a
    // rating awaiting conversion.
    if (block.player.teamNumber != team) {
      ClearGameRatings(r);
      r.totalDefenseRating = 0;
      r.ratingsMarker = kRatingsStandMarker;
      continue;
    }
    if (block.realSeason.seasonYearByte > kLastConvertedSeasonByte) {
      r.ratingsMarker = kRatingsStandMarker;
      continue;
    }
    // Catches without a receiving rating, or ratings beyond these bounds, show that the stored
    // figures cannot stand. The marker is then dropped, because ConvertPlayerRatings returns at
    // once while it is set.
    const bool receivingImplausible =
        block.realSeason.receptions > 0 && (r.receivingRating == 0 || r.receivingRating > kHighestPlausibleReceiving);
    const bool ratingImplausible = std::max({r.runBlockRating, r.passBlockRating, r.runDefenseRating,
                                             r.passDefenseRating, r.passRushRating}) > kHighestPlausibleRating;
    if (receivingImplausible || ratingImplausible) r.ratingsMarker = 0;
    if (r.ratingsMarker != kRatingsStandMarker) ConvertPlayerRatings(side, slot, state, era, tables);
    r.ratingsMarker = kRatingsStandMarker;
  }
}

void ConvertFreeAgentRatings(PlaySide& scratch, int slot, const EraTables& era, const RatingsConversionTables& tables) {
  constexpr int kMostRunDefense = 11;
  constexpr int kMostPassDefense = 12;
  constexpr int kMostPassRush = 11;
  PlayerRatingsRecord& r = scratch.players.at(slot).ratings;
  if (r.ratingsMarker == kRatingsStandMarker) return;
  RatingsConversionState state;
  // Must equal the team number in the scratch record, or ConvertPlayerRatings leaves the player
  // untouched. As it lies above kLastRealTeamNumber, his receiving gets no team factor.
  state.CurrentTeamNumber = kFreeAgentTeamNumber;
  // A free agent has no team season to measure his sack rate against.
  state.TeamSeasonGames = 0;
  ConvertPlayerRatings(scratch, slot, state, era, tables);
  r.ratingsMarker = kRatingsStandMarker;
  if (r.runDefenseRating > kMostRunDefense || r.passDefenseRating > kMostPassDefense ||
      r.passRushRating > kMostPassRush)
    ClearGameRatings(r);
}

}  // namespace fb
