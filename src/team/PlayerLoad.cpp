// Each player slot as the team load reads it: repairs of the records,
// game-day roles and lineup places, derived breakaway and short-yardage
// ratings, then names, pictures and profile settings.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "coach/UsageDefaults.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "team/LoadChecks.h"
#include "team/PenaltyAndNicknameTables.h"
#include "team/PlayerNameCorrections.h"
#include "team/PlayerNames.h"
#include "team/TeamLoadStages.h"

namespace fb {

namespace {

// Takes a team's player slots from raw records to playable state in two stages. RepairPlayerSlot
// handles one slot: it mends the record, empties it or claims it for the loading team, settles
// injuries, hands lineup places and roles to the side, and derives ratings. It divides by the
// season length that SetSideSeasonValues stores, so that call must come first.
// CompletePlayerNamesAndProfiles then walks the slots again for work that needs split names or
// finished ratings. Marker fields kept in the records stop one-time steps from running again over
// later values.
constexpr int kMostInjuryGames = 52;
constexpr std::uint8_t kMinimumKickoffAverage = 50;
constexpr std::uint8_t kDefaultKickoffAverage = 55;
constexpr int kMostScheduledGames = 20;
constexpr std::int32_t kHighestSalary = 32000;
// Seasons are held as a byte counted from kSeasonYearByteBase. With byte 90 standing for 1940 the
// base is 1850, so 2008 becomes 158.
constexpr int kFirstDerivedSeasonByte = 2008 - kSeasonYearByteBase;
// Qualifiers are letters compared by their character value, so 'e' outranks 'd' and 'd' outranks
// 'b'. RaiseQualifier and the range check in RepairPlayerSlot both rest on that order.
constexpr std::uint8_t kPlayerLoadQualifierNone = 'd';
constexpr std::uint8_t kPlayerLoadQualifierPlus = 'e';
constexpr std::uint8_t kLowestQualifier = 'b';
constexpr int kLowestYearByte = 51;
constexpr int kHighestYearByte = 179;
constexpr int kEarlyEraLastYearByte = 90;  // seasons to 1940
constexpr std::uint8_t kEarlyEraMark = 1;
constexpr int kCrowdedUniformLimit = 10;
constexpr const char* kBlankPhoto = "Blank.jpg";

// The empty string is in the list so that a player without an offense position passes. "C-G-T"
// passes too, but RepairPositions then turns it into "OL".
constexpr std::array<std::string_view, 18> kAcceptedOffensePositions{"",   "QB",    "QB-RB", "QB-WR", "TE",  "HB",
                                                                     "RB", "RB-WR", "WR",    "TE-WR", "C",   "G",
                                                                     "T",  "OL",    "C-G",   "C-T",   "G-T", "C-G-T"};

bool Accepted(std::string_view position) {
  return std::find(kAcceptedOffensePositions.begin(), kAcceptedOffensePositions.end(), position) !=
         kAcceptedOffensePositions.end();
}

bool AllPositionsBlank(const PlayerRecord& p) {
  return TrimBlanks(p.offensePosition).empty() && TrimBlanks(p.defensePosition).empty() &&
         TrimBlanks(p.specialTeamsPosition).empty();
}

// Moves a qualifier upward or leaves it alone, so callers may test their thresholds in any order
// and a higher value already stored survives.
void RaiseQualifier(std::uint8_t& qualifier, std::uint8_t to) {
  if (qualifier < to) qualifier = to;
}

// A3: a second league's teams of the seasons it ran beside the first.
bool SecondLeagueSeason(std::string_view city, int season) {
  return (city == "Boston" && season >= 1960 && season <= 1967) || (city == "Houston" && season == 1967) ||
         (city == "New York" && season == 1968) || (city == "Oakland" && season == 1969);
}

void RepairPositions(TeamLoadRun& run, PlayerRecord& p) {
  if (TrimBlanks(p.specialTeamsPosition) == "KR-PR") p.specialTeamsPosition = "RET";
  // An impossible injury length is taken as no injury rather than cut to the limit: 53 becomes 0,
  // 52 stays.
  if (p.injuryGames > kMostInjuryGames) p.injuryGames = 0;
  // A copy: the position is cleared or rewritten below while this is still read.
  const std::string offense(TrimBlanks(p.offensePosition));
  if (!Accepted(offense)) p.offensePosition.clear();
  if (offense == "C-G-T") p.offensePosition = "OL";
  // A defense or special teams position of "-" still counts as filled here, because dashes are
  // cleared further down. IsEmptySlot repeats the test on the final positions.
  if (AllPositionsBlank(p)) p.teamNumber = kNoTeam;
  const std::string_view special = TrimBlanks(p.specialTeamsPosition);
  // A kicker below the minimum gets the default, not the minimum: 49 becomes 55, while 50 stays.
  if ((special == "K" || special == "K-P") && p.kickoffAverage < kMinimumKickoffAverage)
    p.kickoffAverage = kDefaultKickoffAverage;
  if (p.penaltyTendency != "-" && p.penaltyTendency != "+" && !TrimBlanks(p.penaltyTendency).empty())
    p.penaltyTendency.clear();
  for (std::string* position : {&p.offensePosition, &p.defensePosition, &p.specialTeamsPosition}) {
    if (TrimBlanks(*position) == "-") position->clear();
  }
  if (run.Season() < 1929 && TrimBlanks(p.offensePosition) == "HB") p.offensePosition = "RB";
  // These flags are later compared with exactly 1, so any other nonzero value is read as damage
  // and switched off.
  for (std::uint8_t* flag : {&p.holder, &p.longSnapper, &p.canLongSnap, &p.canHold}) {
    if (*flag > 1) *flag = 0;
  }

  // Only a value other than 1 or 2 is replaced. The league is judged by the city of the first team
  // in the context, not by the player's own team, and 2 needs both level "P" and a matching city
  // and season.
  if (p.leagueOfOrigin != 1 && p.leagueOfOrigin != 2) {
    const std::string_view firstCity = TrimBlanks(run.context.teamCities[kFirstTeamNumber]);
    p.leagueOfOrigin = run.side.team.levelCode == "P" && SecondLeagueSeason(firstCity, run.Season()) ? 2 : 1;
  }
}

bool IsEmptySlot(const PlayerRecord& p) {
  return p.teamNumber == kNoTeam || p.teamNumber == kNoTeamAlternate || TrimBlanks(p.shortName).empty() ||
         AllPositionsBlank(p);
}

// Takes away everything by which the slot could claim a position, a lineup place or a kicking
// role. Names and statistics are left in the record.
void ClearEmptySlot(PlayerBlock& b) {
  PlayerRecord& p = b.player;
  p.teamNumber = kNoTeam;
  p.offensePosition.clear();
  p.defensePosition.clear();
  p.specialTeamsPosition.clear();
  b.ratings.offenseFormationSlots.fill(0);
  b.ratings.defenseFormationSlots.fill(0);
  p.kicker = p.kickoffKicker = p.kickReturnerNumber = p.puntReturner = p.punter = 0;
  p.canLongSnap = p.canHold = 0;
  std::fill_n(b.depth.depthValues.begin(), 5, std::uint8_t{0});
}

// Fills a blank position from the real season; a stored one is kept. The tests run from weakest to
// strongest claim and a later match overwrites an earlier one. With 5 returns, 12 punts and 1
// field goal attempt, 6 < 12 gives "P", 6 < 1 fails for "K", and the last test then settles on
// "K-P".
void DeriveSpecialTeamsPosition(PlayerBlock& b) {
  PlayerRecord& p = b.player;
  if (!TrimBlanks(p.specialTeamsPosition).empty()) return;
  const PlayerStatLine& s = b.realSeason;
  const int returns = s.puntReturns + s.kickReturns;
  std::string position;
  if (s.puntReturns > 2) position = "PR";
  if (s.kickReturns > 2) position = "KR";
  if (s.puntReturns > 1 && s.kickReturns > 1) position = "RET";
  if (returns + 1 < s.punts) position = "P";
  if (returns + 1 < s.fieldGoalsAttempted + s.extraPointsAttempted) position = "K";
  if (s.punts != 0 && s.fieldGoalsAttempted != 0) position = "K-P";
  p.specialTeamsPosition = position;
}

template <class T>
void ZeroWhen(bool condition, T& value) {
  if (condition) value = 0;
}

// A12: counters a damaged or half-converted file leaves out of range.
void LimitDepthCounters(PlayerBlock& b) {
  PlayerDepthRecord& d = b.depth;
  constexpr auto s = kSeasonElement;
  const int replayGames = b.replaySeason.games;
  for (ByteCounter* started : {&d.gamesStartedOffense, &d.gamesStartedDefense}) {
    auto& v = (*started)[s];
    // The cut to replay games comes before the test against 30, so with 35 replay games a count of
    // 40 becomes 35 and then 0.
    if (v > replayGames) v = static_cast<std::uint8_t>(replayGames);
    ZeroWhen(v > 30, v);
  }
  ZeroWhen(d.kickoffs[kGameElement] > 20, d.kickoffs[kGameElement]);
  ZeroWhen(d.kickoffs[s] > 120, d.kickoffs[s]);
  for (IntegerCounter* yards :
       {&d.fieldGoalAttemptYards, &d.fieldGoalMadeYards, &d.kickoffYardTotal, &d.kickoffDistance})
    ZeroWhen((*yards)[s] > 4000, (*yards)[s]);
  ZeroWhen(d.kickoffsCounted[s] > 200, d.kickoffsCounted[s]);
  // The kickoff total has been checked by now, and what depends on it must follow it. A total of
  // 130 was just zeroed, so a count of 40 kickoffs is dropped here as well, together with its
  // distance and yardage, instead of being averaged over nothing.
  ZeroWhen(d.kickoffs[s] < d.kickoffFigure[s], d.kickoffFigure[s]);
  if (d.kickoffs[s] < d.kickoffsCounted[s]) {
    d.kickoffsCounted[s] = 0;
    d.kickoffDistance[s] = 0;
    d.kickoffYardTotal[s] = 0;
  }
  for (IntegerCounter* plays : {&d.teamOffensivePlays, &d.teamDefensivePlays, &d.offensivePlays, &d.defensivePlays}) {
    auto& v = (*plays)[s];
    ZeroWhen(v > 2000 || v < 0 || replayGames == 0, v);
  }
  // Needs the loop above to have run first: a team total of 2500 has become 0 there, and a
  // player's 600 plays, more than his team now has, go to 0 with it.
  ZeroWhen(d.teamDefensivePlays[s] < d.defensivePlays[s], d.defensivePlays[s]);
  ZeroWhen(d.teamOffensivePlays[s] < d.offensivePlays[s], d.offensivePlays[s]);
  ZeroWhen(d.blitzes[s] > 1000 || d.blitzes[s] < 0, d.blitzes[s]);
}

// A17: a player listed for one more game may still play, by the odds of
// his status.
void DecideGameTimeInjury(TeamLoadRun& run, int slot) {
  PlayerBlock& b = run.Block(slot);
  std::string& status = b.depth.injuryStatus;
  if (b.player.injuryGames == 1) {
    int playsBelow = 0;
    // The thresholds are exclusive: status "p" plays on a roll below 76, "q" below 51, "d" below
    // 26. Any other status, blank included, leaves the threshold at 0 and rules the player out
    // without a roll.
    if (status == "p") playsBelow = 76;
    if (status == "q") playsBelow = 51;
    if (status == "d") playsBelow = 26;
    if (playsBelow == 0) {
      status = "o";
    } else {
      if (RollNumber(100) < playsBelow) b.player.injuryGames = 0;
      // In a resumed game the outcome of the roll is overridden, so a player listed for one game
      // stays out and cannot come back halfway through.
      if (run.context.resumingGame) b.player.injuryGames = 1;
    }
  }
  // Recorded after the roll, so the game statistics carry the decision and not the listing the
  // player came in with.
  run.side.gameStats[slot].injuryMarker = b.player.injuryGames;
  if (b.player.injuryGames == 1) status = "o";
}

void TakeLineupsAndRoles(TeamLoadRun& run, int slot) {
  PlayerBlock& b = run.Block(slot);
  // Entries beyond the known formation places are zeroed before LoadFormationSlots is called for
  // the slot.
  for (auto& entry : b.ratings.offenseFormationSlots) ZeroWhen(entry > kFormationSlotCount, entry);
  for (auto& entry : b.ratings.defenseFormationSlots) ZeroWhen(entry > kFormationSlotCount, entry);
  LoadFormationSlots(run.side, slot);

  PlayerRecord& p = b.player;
  SpecialTeamsRoles& roles = run.side.roles;
  const auto s = static_cast<std::uint8_t>(slot);
  // The number serves as an index into the returner table on the next line, so it has to be
  // brought into range first. Zero means no returner place.
  if (p.kickReturnerNumber > kKickReturnerCount) p.kickReturnerNumber = 0;
  if (p.kickReturnerNumber > 0) roles.kickReturners[p.kickReturnerNumber] = s;
  // Each role holds one slot number. If two players carry the same mark, the one processed last
  // takes the role; a player without the mark leaves the role as it was.
  if (p.puntReturner == 1) roles.returner = s;
  if (b.depth.secondPuntReturner == 1) roles.secondReturner = s;
  if (p.punter == 1) roles.punter = s;
  if (p.kicker == 1) roles.kicker = s;
  if (p.kickoffKicker == 1) roles.kickoffKicker = s;
  if (p.holder == 1) roles.holder = s;
  if (p.longSnapper == 1) roles.longSnapper = s;
}

int PlayerLoadClamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// Rates breakaway running from 1 to 10 out of the stored base and the real rushing line. Worked
// through for an RB with base 3, 200 carries, 1000 yards, 10 touchdowns and a longest run of 55:
// the start is 5, 1000 / 201 = 4.98 yards a carry earns the third and fourth bonuses for 7, 10 /
// 201 = 0.0498 just misses the touchdown bonus, and the floor of 6 changes nothing, so the result
// is 7.
int DeriveBreakawayRating(const PlayerBlock& b) {
  const PlayerStatLine& s = b.realSeason;
  const int att = s.rushingAttempts;
  const int td = s.rushingTouchdowns;
  const int lg = s.longestRun;
  // One is added to the carries so that a player with none does not cause a division by zero; it
  // lowers the averages slightly.
  const double ypc = static_cast<double>(s.rushingYards) / (att + 1);
  const double tdr = static_cast<double>(td) / (att + 1);

  // Spreads a base of 1 to 5 over 1, 3, 5, 7 and 9, leaving room for the adjustments.
  // RepairPlayerSlot brings the base into that range before calling.
  int v = 2 * b.player.breakawayBase - 1;
  if (TrimBlanks(b.player.offensePosition) == "RB") {
    if (ypc > 6 && att > 100 && lg > 49) ++v;
    if (ypc > 5 && att > 50 && lg > 49) ++v;
    if (ypc > 4.5 && att > 50 && lg > 29) ++v;
    if (ypc > 4.5 && att > 150 && lg > 49 && tdr > 0.04) ++v;
  }
  // Below 30 carries the touchdown rate is ignored, and a back with no touchdowns is spared the
  // deduction. A rate above 0.06 with a run over 30 earns two points, since both later tests
  // match.
  if (td != 0 && att > 29) {
    if (tdr < 0.02) --v;
    if (tdr > 0.05) ++v;
    if (lg > 30 && tdr > 0.06) ++v;
  }
  // Floors by the longest run: a long run shows speed however few carries.
  constexpr std::array<std::pair<int, int>, 6> kFloors{{{69, 8}, {59, 7}, {49, 6}, {39, 5}, {29, 4}, {19, 3}}};
  // The table must stay sorted from longest to shortest, because the search stops at the first
  // match: a run of 55 passes over 69 and 59 and takes the floor 6.
  for (const auto& [longer, floor] : kFloors) {
    if (lg > longer) {
      v = std::max(v, floor);
      break;
    }
  }
  // Lifts a rarely used runner above what the table gives: 12 carries with a run of 55 yield at
  // least 9 instead of 6.
  if (att < 30 && lg > 49) v = std::max(v, 9);
  if (att > 99) v = std::max(v, 3);
  return PlayerLoadClamp(v, 1, 10);
}

// Rates short-yardage running from 1 to 10, with the position having the last word. Limits for
// light use are applied first and the floor for backs afterwards, so an RB with base 1 and 5
// carries still ends at 3. A QB gets at most 5, and a position other than RB, QB-RB or QB gets 1
// whatever the figures say.
int DeriveShortYardageRating(const PlayerBlock& b) {
  const PlayerStatLine& s = b.realSeason;
  const int att = s.rushingAttempts;
  const int td = s.rushingTouchdowns;
  const double ypc = static_cast<double>(s.rushingYards) / (att + 1);
  const double tdr = static_cast<double>(td) / (att + 1);

  int v = 2 * b.player.shortYardageBase - 1;
  if (td > 2 && att > 29) {
    if (tdr > 0.05 && td > 3) ++v;
    if (tdr > 0.04 && td > 3 && ypc < 4) ++v;
  }
  // Four touchdowns lift these two limits, leaving only the milder ones below. With base 5 and 5
  // carries, 2 touchdowns give 3, while 4 touchdowns give 8.
  if (att < 30 && td < 4) v = std::min(v, 4);
  if (att < 10 && td < 4) v = std::min(v, 3);
  v = PlayerLoadClamp(v, 1, 10);
  if (att < 30) v = std::min(v, 9);
  if (att < 10) v = std::min(v, 8);
  const std::string_view position = TrimBlanks(b.player.offensePosition);
  if (position == "RB" || position == "QB-RB") return std::max(v, 3);
  if (position == "QB") return std::min(v, 5);
  return 1;
}

void SetSideSeasonValues(TeamLoadRun& run) {
  TeamLoadState& st = run.state();
  const TeamRecord& team = run.side.team;
  int seasonGames = run.context.era.EraGames(1, team.seasonYear);
  if (run.College()) seasonGames -= team.seasonYear > 1977 ? 5 : 3;
  st.SideGamesPlayed = team.won + team.lost + team.tied;
  st.SeasonProgress = std::max(1.0, (st.SideGamesPlayed + 1.0) / std::max(seasonGames, 1));
  // A reference into the shared rules, so raising a small value to 4 changes the rules themselves
  // and not just this calculation.
  std::uint8_t& gamesPerSeason = run.context.rules.GamesPerSeason;
  if (gamesPerSeason < 4) gamesPerSeason = 4;
  // At least 9, which keeps the divisions by it sound and stops a short schedule from inflating
  // durability ratings.
  st.SeasonGames = std::max(seasonGames, 9);
  double factor = std::max(1.0, static_cast<double>(gamesPerSeason) / st.SeasonGames);
  // Applies once the side plays beyond the configured schedule. With 16 games configured, a
  // 14-game season and 16 already played, the first factor 16 / 14 = 1.143 is multiplied by 17 /
  // 14 and gives 1.388.
  if (gamesPerSeason < st.SideGamesPlayed + 1)
    factor = std::max(1.0, factor * (st.SideGamesPlayed + 1) / st.SeasonGames);
  st.ScheduleLengthFactor = factor;
}

// Order matters throughout. Positions are repaired before the test for an empty slot, the season
// byte before the steps that compare it, injuries before lineups, and the rating bases before the
// ratings derived from them.
void RepairPlayerSlot(TeamLoadRun& run, int slot) {
  PlayerBlock& b = run.Block(slot);
  PlayerRecord& p = b.player;
  const TeamLoadContext& c = run.context;

  RepairPositions(run, p);

  if (IsEmptySlot(p)) {
    if (p.teamNumber != run.team) ClearEmptySlot(b);
    // The side may have held another team before: an empty slot keeps no
    // lineup place of that team's player, or the next save would write it
    // into this roster.
    LoadFormationSlots(run.side, slot);
    return;
  }

  DeriveSpecialTeamsPosition(b);

  if (b.depth.secondPuntReturner > 1) b.depth.secondPuntReturner = 0;
  // A letter outside 'b' to 'e' is replaced by 'd', which the workload steps can still raise to
  // 'e'.
  if (b.depth.durabilityQualifier < kLowestQualifier || b.depth.durabilityQualifier > kPlayerLoadQualifierPlus)
    b.depth.durabilityQualifier = kPlayerLoadQualifierNone;
  // A reference, so the repaired season is what the early-era, derivation and workload tests see
  // later.
  std::uint8_t& yearByte = b.realSeason.seasonYearByte;
  if (yearByte < kLowestYearByte || yearByte > kHighestYearByte)
    yearByte = static_cast<std::uint8_t>(run.Season() - kSeasonYearByteBase);
  if (TrimBlanks(p.fullName).empty()) p.teamNumber = kNoTeam;

  // An injury without a status becomes "q", which gives a player listed for one game a roll in
  // DecideGameTimeInjury. Without an injury, leftover status and markers are removed.
  if (p.injuryGames > 0 && TrimBlanks(b.depth.injuryStatus).empty()) {
    b.depth.injuryStatus = "q";
  } else if (p.injuryGames == 0) {
    b.depth.injuryStatus.clear();
    b.realSeason.injuryMarker = 0;
    b.replaySeason.injuryMarker = 0;
  }

  // A copy: the steps below may rewrite the position before the last look at it.
  const std::string position(TrimBlanks(p.offensePosition));
  // Backs of the early seasons with at least 10 carries are given the balanced style once. The
  // mark then keeps a later load from overwriting a style chosen since.
  if (yearByte <= kEarlyEraLastYearByte && b.depth.balancedRunnerMark == 0 && b.realSeason.rushingAttempts > 9 &&
      (position == "RB" || position == "QB-RB")) {
    p.rushingStyle = std::string(kBalancedRunner);
    b.depth.balancedRunnerMark = kEarlyEraMark;
  }

  if (c.rules.PreSetInjuries == 1 && c.gameInProgress && c.gameType != GameTypeCode::Exhibition && !c.playoffGame) {
    run.side.scheduledRest[slot] = 0;
    // Number of the game about to be played, counted from 1: a 5-3-1 record gives 10, which reads
    // gamesOff[9]. The limit is tested first so that a long season cannot index past the schedule.
    const int k = run.side.team.won + run.side.team.lost + run.side.team.tied + 1;
    if (k <= kMostScheduledGames && b.depth.gamesOff[static_cast<std::size_t>(k - 1)] == kGameOffMark &&
        p.injuryGames < 2) {
      run.side.scheduledRest[slot] = 1;
      // Injury status was settled above, so a healthy player rested here has a blank one and
      // DecideGameTimeInjury rules him out without a roll. Should a listed player win his roll,
      // scheduledRest still keeps him from the lineup.
      p.injuryGames = 1;
    }
  }

  LimitDepthCounters(b);

  if (run.Season() == 2003 && position != "QB" && p.durabilityBase > 3 && b.realSeason.games < 8) p.durabilityBase = 3;

  // Whatever number the record came with, a slot that got past the empty test now belongs to the
  // team being loaded.
  p.teamNumber = static_cast<std::uint8_t>(run.team);
  b.ratings.currentTeam = run.side.team.abbreviation;

  CorrectPlayerNames(run.side, slot, run.team <= kTeamSlotCount ? c.teamCities[run.team] : std::string(), c.era);
  ValidatePlayerRecords(b, run.Season(), run.state().SeasonGames);

  // Exhibitions disregard injuries, so the count is cleared before lineups are taken.
  if (c.gameInProgress && c.gameType == GameTypeCode::Exhibition) p.injuryGames = 0;

  if (run.LeagueGameInProgress()) DecideGameTimeInjury(run, slot);

  // A18. A player left out keeps whatever the tables held.
  const bool injuredForGame = run.LeagueGameInProgress() && p.injuryGames > 0;
  if (!injuredForGame && run.side.scheduledRest[slot] != 1) TakeLineupsAndRoles(run, slot);

  if (p.salary < 0 || p.salary > kHighestSalary) p.salary = 0;
  RepairRushingStyle(p);
  // Must precede the derivation, which doubles the base: values outside 1 to 5 would start the
  // rating off its scale.
  for (std::uint8_t* base : {&p.breakawayBase, &p.shortYardageBase}) {
    if (*base == 0 || *base > 5) *base = 1;
  }
  for (std::uint8_t* rating : {&b.depth.breakawayRating, &b.depth.shortYardageRating}) {
    if (*rating == 0 || *rating > 10) *rating = 1;
  }

  const PlayerStatLine& real = b.realSeason;
  // A breakaway rating of 1 is doubted when the back ran 30 times, had a run of 30 or more, or
  // played in college before byte 152. Dropping the marker sends him through the derivation below,
  // provided his season is early enough.
  if (position == "RB" && b.depth.breakawayRating == 1 &&
      ((run.College() && yearByte < 152) || real.rushingAttempts > 29 || real.longestRun > 29))
    b.depth.derivedRatingsMarker = 0;

  if (b.depth.derivedRatingsMarker != kDerivedRatingsMarker && yearByte < kFirstDerivedSeasonByte) {
    b.depth.breakawayRating = static_cast<std::uint8_t>(DeriveBreakawayRating(b));
    b.depth.shortYardageRating = static_cast<std::uint8_t>(DeriveShortYardageRating(b));
    if (p.durabilityBase > 10) p.durabilityBase = 3;
    // Rounds the share of games played to tenths: 11 of 16 gives 6.875, plus 0.5 and cut down, 7.
    // The clamp turns no games into 1, and a base of 5 overrides the result with 10.
    int durability = static_cast<int>(std::floor(real.games * 10.0 / run.state().SeasonGames + 0.5));
    durability = PlayerLoadClamp(durability, 1, 10);
    if (p.durabilityBase == 5) durability = 10;
    b.depth.durabilityRating = static_cast<std::uint8_t>(durability);
    if (p.audibleBase > 10) p.audibleBase = 0;
    if (p.pressureBase > 10) p.pressureBase = 0;
    b.depth.audibleRating = static_cast<std::uint8_t>(2 * p.audibleBase);
    b.depth.pressureRating = static_cast<std::uint8_t>(2 * p.pressureBase);
  }

  // Set even when the derivation was skipped, so ratings stored for seasons from 2008 on count as
  // settled.
  b.depth.derivedRatingsMarker = kDerivedRatingsMarker;
}

namespace {

// Judges workload by catches or carries a game, and only from 10 games up; with fewer the rate is
// 0 and nothing is raised. Earlier seasons get easier marks for receivers: 40 catches in 12 games,
// 3.33 each, reach 'd' up to byte 130, where 3.0 is enough, but not at byte 140, which asks for
// 3.5.
void RaiseWorkloadFromRealSeason(PlayerBlock& b) {
  const PlayerStatLine& s = b.realSeason;
  const std::string_view position = TrimBlanks(b.player.offensePosition);
  std::uint8_t& q = b.depth.durabilityQualifier;
  if (position == "TE" || position == "WR") {
    const int yb = s.seasonYearByte;
    const double f = yb <= 110 ? 1.5 : yb <= 130 ? 1.0 : yb <= 150 ? 0.5 : 0.0;
    const double r = s.games > 9 ? static_cast<double>(s.receptions) / s.games : 0.0;
    if (r >= 4 - f) RaiseQualifier(q, kPlayerLoadQualifierNone);
    if (r >= 5 - f) RaiseQualifier(q, kPlayerLoadQualifierPlus);
  } else if (position == "RB") {
    const double r = s.games > 9 ? static_cast<double>(s.rushingAttempts) / s.games : 0.0;
    if (r >= 15) RaiseQualifier(q, kPlayerLoadQualifierNone);
    if (r >= 20) RaiseQualifier(q, kPlayerLoadQualifierPlus);
  }
}

// The tests work as a staircase and must stay in descending order: a rating of 10 with 8 games
// falls to 9, 8, 7 and finally 6. Ratings already at or below the limit are untouched.
void CapDurabilityByGames(PlayerBlock& b) {
  std::uint8_t& d = b.depth.durabilityRating;
  const int games = b.realSeason.games;
  if (d == 10 && games <= 14) d = 9;
  if (d > 8 && games <= 12) d = 8;
  if (d > 7 && games <= 10) d = 7;
  if (d > 6 && games <= 8) d = 6;
}

// Any nonzero value counts as set here, while AnySituationOn wants exactly 1. Both look only at
// the first kUsageSituationCount entries.
bool AnySituation(const std::array<std::uint8_t, 10>& usage) {
  return std::any_of(usage.begin(), usage.begin() + kUsageSituationCount, [](std::uint8_t v) { return v != 0; });
}
bool AnySituationOn(const std::array<std::uint8_t, 10>& usage) {
  return std::any_of(usage.begin(), usage.begin() + kUsageSituationCount, [](std::uint8_t v) { return v == 1; });
}

// Brings an older profile up to date in numbered steps, each guarded by its own marker. Settings
// changed after a step has run are therefore not reset on the next load.
void UpgradeProfile(TeamLoadRun& run, int slot) {
  PlayerBlock& b = run.Block(slot);
  PlayerProfile& pr = b.profile;
  const PlayerStatLine& s = b.realSeason;
  std::uint8_t& q = b.depth.durabilityQualifier;

  // 1.
  if (pr.workloadDurabilityMarker != kWorkloadDurabilityMarker) {
    pr.workloadDurabilityMarker = kWorkloadDurabilityMarker;
    if (s.games != 0) {
      const double g = s.games;
      // The season total and the rate must both be high enough, so a few busy games do not count.
      // For carries, 240 in 16 games make 15 and give 'e', while 200 make 12.5 and give 'd'.
      if (s.passAttempts > 199 && s.passAttempts / g >= 25) RaiseQualifier(q, kPlayerLoadQualifierPlus);
      if (s.rushingAttempts > 149) {
        if (s.rushingAttempts / g >= 15) RaiseQualifier(q, kPlayerLoadQualifierPlus);
        if (s.rushingAttempts / g >= 12) RaiseQualifier(q, kPlayerLoadQualifierNone);
      }
      if (s.receptions > 49) {
        if (s.receptions / g >= 6) RaiseQualifier(q, kPlayerLoadQualifierPlus);
        if (s.receptions / g >= 5) RaiseQualifier(q, kPlayerLoadQualifierNone);
      }
      if (s.tackles > 49) {
        if (s.tackles / g >= 9) RaiseQualifier(q, kPlayerLoadQualifierPlus);
        if (s.tackles / g >= 7) RaiseQualifier(q, kPlayerLoadQualifierNone);
      }
    }
  }

  // 2.
  if (pr.coverageResetMarker != kCoverageResetMarker) {
    pr.coverageResetMarker = kCoverageResetMarker;
    pr.coverageRating = 0;
  }

  // 3.
  if (!run.context.modelWindowShown) {
    if (pr.rushingStyleClassified != kRushingStyleClassifiedMark) ClassifyRushingStyle(run.side, slot);
    if (pr.profileMarker != kProfileMarker) {
      pr.college.clear();
      pr.heightFeet = pr.heightInches = 0;
      pr.weight = 0;
    }
  }
  // Set outside the condition above, so a profile loaded while the model window is shown keeps its
  // college, height and weight, and later loads do not clear them while the marker stands.
  pr.profileMarker = kProfileMarker;

  // 4.
  if (pr.usageFlagsMarker != kUsageFlagsMarker) {
    pr.usageFlagsMarker = kUsageFlagsMarker;
    SetDefaultPlayerUsageFlags(run.side, slot);
  }

  // 5.
  if (pr.crunchAndBlowoutMarker != kCrunchAndBlowoutMarker) {
    pr.crunchAndBlowoutMarker = kCrunchAndBlowoutMarker;
    pr.playInBlowouts = 1;
    pr.playAtCrunchTime = 1;
  }

  // 6.
  if (pr.pullWhenOutOfPositionMarker != kPullWhenOutOfPositionMarker) {
    pr.pullWhenOutOfPositionMarker = kPullWhenOutOfPositionMarker;
    pr.pullWhenOutOfPosition = 1;
  }

  // 7.
  const bool hasOffense = !TrimBlanks(b.player.offensePosition).empty();
  const bool hasDefense = !TrimBlanks(b.player.defensePosition).empty();
  // Usage set for a side of the ball the player has no position on. It reopens the step even if
  // the marker says it was done, since the position may have changed in between.
  const bool mismatched =
      (!hasOffense && AnySituation(pr.offenseUsage)) || (!hasDefense && AnySituation(pr.defenseUsage));
  if (mismatched) pr.usageSituationsMarker = 0;
  if (pr.usageSituationsMarker != kUsageSituationsMarker) {
    pr.usageSituationsMarker = kUsageSituationsMarker;
    bool need =
        mismatched || (hasOffense && !AnySituation(pr.offenseUsage)) || (hasDefense && !AnySituation(pr.defenseUsage));
    // A situation switched on for a side he does play is taken as a deliberate setting and
    // outweighs the mismatch: a defender with stray offense usage but a defense entry of 1 keeps
    // both as they are.
    if ((hasOffense && AnySituationOn(pr.offenseUsage)) || (hasDefense && AnySituationOn(pr.defenseUsage)))
      need = false;
    if (need) SetDefaultPlayerUsageFlags(run.side, slot);
  }
}

// A photo name is a bare file name inside the photo folder; one that cannot
// be made into such a name shows the blank picture.
void RepairPhotoName(TeamLoadRun& run, int slot) {
  PlayerRatingsRecord& r = run.Block(slot).ratings;
  // Built once from the split names, which is why SplitPlayerName must have run for the slot
  // before.
  if (r.photoFileMarker != kPhotoFileMarker) {
    r.photoFileName = run.side.lastNames[slot] + "_" + run.side.firstNames[slot] + ".JPG";
    r.photoFileMarker = kPhotoFileMarker;
  }
  const std::string_view trimmed = TrimBlanks(r.photoFileName);
  if (trimmed.empty()) return;
  // Nearly every stored name is bare already: it stays, less any blanks
  // around it, without being rebuilt.
  if (PhotoNameStands(trimmed)) {
    if (trimmed.size() != r.photoFileName.size()) r.photoFileName = std::string(trimmed);
    return;
  }
  const auto bare = ReduceToBareName(trimmed);
  // The quote is looked for in the stored name, not the reduced one, so a quote in a folder part
  // also leads to the blank picture.
  if (r.photoFileName.find('"') != std::string::npos || !bare) {
    r.photoFileName = kBlankPhoto;
  } else {
    r.photoFileName = *bare;
  }
}

}  // namespace

// Tells whether a trimmed name can be used unchanged: not empty, not "." or "..", and free of
// control characters, slashes, backslashes, colons and quotes. Both builds are meant to answer
// alike, so a change to IsSafeBareName needs the same change in the vector test.
bool PhotoNameStands(std::string_view name) {
#if defined(__SSE2__)
  const std::size_t n = name.size();
  if (n == 0 || name == "." || name == "..") return false;
  // Sixteen characters are tested at a time, the name's last sixteen read
  // where they overlap the ones before: a character tested twice is tested
  // the same. The character loop of the safe-name test and the quote's
  // search after it took some hundred and fifty steps a name, and a load
  // tests every slot's.
  const auto refused = [](__m128i x) {
    // The unsigned minimum equals the byte exactly when it is 0x1f or less. A signed comparison
    // would also refuse bytes from 0x80 up, which accented letters use.
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x1f)), x);
    const __m128i rubout = _mm_cmpeq_epi8(x, _mm_set1_epi8(0x7f));
    const __m128i slash = _mm_cmpeq_epi8(x, _mm_set1_epi8('/'));
    const __m128i backslash = _mm_cmpeq_epi8(x, _mm_set1_epi8('\\'));
    const __m128i colon = _mm_cmpeq_epi8(x, _mm_set1_epi8(':'));
    const __m128i quote = _mm_cmpeq_epi8(x, _mm_set1_epi8('"'));
    return _mm_or_si128(_mm_or_si128(_mm_or_si128(control, rubout), _mm_or_si128(slash, backslash)),
                        _mm_or_si128(colon, quote));
  };
  const char* p = name.data();
  __m128i found;
  if (n >= 16) {
    // For 40 characters the last load covers 24 to 39 and the loop adds 0 to 15 and 16 to 31. With
    // exactly 16 the loop does not run.
    found = refused(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
    for (std::size_t at = 0; at + 16 < n; at += 16)
      found = _mm_or_si128(found, refused(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at))));
  } else {
    // A shorter name's characters gathered into one vector, none read past
    // its end; every byte of the vector is one of them.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    // Two overlapping halves cover 8 to 15 characters: for 11 they are 0 to 7 and 3 to 10. Names
    // of 4 to 7 are handled the same way with 4-byte pieces.
    if (n >= 8) {
      std::memcpy(&low, p, 8);
      std::memcpy(&high, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + n - 4, 4);
      low = high = first | std::uint64_t{last} << 32;
    } else {
      const auto at = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
      // One to three characters: the first is copied into all eight bytes, then bytes 1 and 2 are
      // replaced by the middle and last ones. Zero filling would not do, because a zero byte
      // counts as a control character and would refuse the name.
      low = high = (at(0) * 0x0101010101010101ULL & ~0xFFFF00ULL) | at(n / 2) << 8 | at(n - 1) << 16;
    }
    found = refused(_mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low)));
  }
  return _mm_movemask_epi8(found) == 0;
#else
  return IsSafeBareName(name) && name.find('"') == std::string_view::npos;
#endif
}

// Splitting names comes first, since short names and photo names are built from the parts. The
// durability base comes last because it is taken from the rating after CapDurabilityByGames has
// lowered it.
void CompletePlayerNamesAndProfiles(TeamLoadRun& run) {
  PlaySide& side = run.side;

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerRatingsRecord& r = run.Block(slot).ratings;
    if (r.originalTeamMarker == kOriginalTeamMarker) continue;
    // Marked for slots outside the team as well, with an empty origin. Once marked, a player who
    // changes teams keeps the origin first recorded.
    r.originalTeamMarker = kOriginalTeamMarker;
    r.originalTeam = run.OfTeam(slot) ? side.team.abbreviation : std::string();
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(side, slot);

  // Players of the team who share a last name are told apart by their first
  // initial. Sorted by last name, the team's players who share one stand
  // side by side, rather than each being held against every other slot. Any
  // order that puts equal names together will do, so they are sorted by
  // their first eight bytes taken as a number, and only names whose first
  // eight bytes agree are compared whole: nearly every pair differs there.
  struct Member {
    std::uint64_t key;
    int slot;
  };
  const auto lastName = [&](int slot) -> const std::string& { return side.lastNames[slot]; };
  std::array<Member, kMaxPlayerSlot> members;
  std::size_t memberCount = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    const std::string& name = lastName(slot);
    // Starts at zero so that a name shorter than eight bytes leaves the rest of the key the same
    // each time. How the bytes rank depends on the machine, so the sorted order is not
    // alphabetical and serves only for grouping.
    std::uint64_t key = 0;
    std::memcpy(&key, name.data(), std::min(name.size(), sizeof key));
    members[memberCount++] = {key, slot};
  }
  const auto sameName = [&](const Member& a, const Member& b) {
    return a.key == b.key && lastName(a.slot) == lastName(b.slot);
  };
  std::sort(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(memberCount),
            [&](const Member& a, const Member& b) {
              return a.key != b.key ? a.key < b.key : lastName(a.slot) < lastName(b.slot);
            });
  for (std::size_t i = 0; i < memberCount;) {
    std::size_t end = i + 1;
    while (end < memberCount && sameName(members[end], members[i])) ++end;
    // A name held by one player keeps the short name it had. Two called Smith, Adam and Bob,
    // become "Smith,A" and "Smith,B"; equal initials remain equal, and an empty first name leaves
    // just the comma.
    if (end - i > 1)
      for (std::size_t k = i; k < end; ++k) {
        const int a = members[k].slot;
        side.shortNames[a] = side.lastNames[a] + "," + side.firstNames[a].substr(0, 1);
      }
    i = end;
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    PlayerBlock& b = run.Block(slot);
    // College sides skip the limits, which start at 14 games or fewer and would mark down players
    // of shorter schedules.
    if (!run.College()) CapDurabilityByGames(b);
    RaiseWorkloadFromRealSeason(b);
    if (b.realSeason.seasonYearByte == kPenaltyTableSeason - kSeasonYearByteBase) AssignPenaltyTendencies(side, slot);
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (run.OfTeam(slot)) UpgradeProfile(run, slot);
  }

  // B9. A roster where many players share an impossible or placeholder
  // number was numbered by an import, not by the teams.
  int oddNumbers = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const std::uint8_t n = run.Block(slot).player.uniformNumber;
    if (run.OfTeam(slot) && (n > 99 || n == 32)) ++oddNumbers;
  }
  // Takes at least 11 odd numbers among the team's players, but then clears the number in every
  // slot, not just the odd ones.
  if (oddNumbers > kCrowdedUniformLimit) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) run.Block(slot).player.uniformNumber = 0;
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) RepairPhotoName(run, slot);

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    if (b.depth.durabilityBaseMarker == kDurabilityBaseMarker) continue;
    b.depth.durabilityBaseMarker = kDurabilityBaseMarker;
    // Whole-number halving maps the rating back to the 1 to 5 scale: 10 gives 5, 7 gives 3, and 1
    // gives 0, which the clamp lifts to 1.
    b.player.durabilityBase = static_cast<std::uint8_t>(PlayerLoadClamp(b.depth.durabilityRating / 2, 1, 5));
  }
}

}  // namespace fb
