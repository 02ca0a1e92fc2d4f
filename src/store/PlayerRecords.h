#pragma once
// The player block: the seven 100-byte records of one player slot and his
// profile record. Roster files, the free-agent pool, the encyclopedia seasons
// and the one-player transfer files all store a player as this same block, so
// the layouts live here once and the files only decide the record numbers.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/OneBased.h"
#include "platform/RecordCodec.h"
#include "store/LeagueTypes.h"

namespace fb {

// Every record of the block, the profile included, is 100 bytes on disk.
constexpr int kPlayerRecordLength = 100;
constexpr int kPlayerBlockRecordCount = 7;
constexpr int kPlayerBlockBytes = kPlayerBlockRecordCount * kPlayerRecordLength;

// Statistics lines store the season as a byte: the year minus this base, 0
// for a line that has no season (156 is the 2006 season).
constexpr int kSeasonYearByteBase = 1850;

// The counters of PlayerDepthRecord are pairs: the replay season first, the
// current game second; the after-game statistics add the game's into the
// season's.
constexpr int kSeasonElement = 0;
constexpr int kGameElement = 1;
using ByteCounter = std::array<std::uint8_t, 2>;
using IntegerCounter = std::array<std::int16_t, 2>;

// Record 7p - 6: who the player is and his game-day roles.
constexpr std::uint8_t kInactiveListMark = 99;  // status byte of a player on the inactive list
// The team byte of a slot that holds no player, and the other value that the
// lineups treat as "no team".
constexpr std::uint8_t kNoTeam = 0;
constexpr std::uint8_t kNoTeamAlternate = 255;

struct PlayerRecord {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  std::string rushingStyle;           // "O", "I", "B" or "Q"
  std::uint8_t breakawayBase = 0;     // 1..5
  std::uint8_t shortYardageBase = 0;  // 1..5
  std::string fullName;               // "Last,First"
  std::string shortName;
  std::uint8_t age = 0;
  std::uint8_t audibleBase = 0;    // quarterbacks, 0..5
  std::uint8_t pressureBase = 0;   // quarterbacks, 0..5
  std::uint8_t kickoffKicker = 0;  // game-day role, 0 or 1
  std::uint8_t canLongSnap = 0;
  std::uint8_t canHold = 0;
  std::uint8_t longSnapper = 0;  // game-day role
  std::uint8_t holder = 0;       // game-day role
  std::string penaltyTendency;   // "+", "-" or blank
  std::string offensePosition;
  std::string defensePosition;
  std::string specialTeamsPosition;
  std::array<std::uint8_t, 7> passTargetSettings{};  // read by the coach's choice of pass target
  std::array<std::uint8_t, 7> awardSettings{};
  std::uint8_t kickReturnerNumber = 0;  // game-day kick returner 1..3, 0 none
  std::uint8_t puntReturner = 0;        // game-day roles, 0 or 1 each
  std::uint8_t punter = 0;
  std::uint8_t kicker = 0;                            // field goals and extra points
  std::array<std::uint8_t, 2> baseBlockingRatings{};  // 0..15
  std::array<std::uint8_t, 3> baseDefenseRatings{};   // 0..15
  std::uint8_t kickoffAverage = 0;                    // yards
  std::int16_t kickoffReturnAdjustment = 0;
  std::array<std::uint8_t, 3> usageSettings{};  // running back, receiver, quarterback
  std::uint8_t injuryKind = 0;                  // index of the injury's body-part text
  std::uint8_t importValue = 0;                 // written only by the new-season import
  std::int32_t salary = 0;                      // 0..32000
  // Last, so that the team and league sit next to the real season's year,
  // which opens the next record of the block: a check of a whole roster's
  // men then reads one cache line a man instead of two.
  std::uint8_t uniformNumber = 0;     // 0..99
  std::uint8_t durabilityBase = 0;    // 1..5
  std::uint8_t injuryGames = 0;       // games he still misses, 0..52
  std::uint8_t status = 0;            // kInactiveListMark or 0
  std::uint8_t leagueOfOrigin = 0;    // 1, or 2 for the second league of a two-league season
  std::uint8_t teamNumber = 0;        // kNoTeam when the slot holds no player

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.uniformNumber);
    io.Byte(1, r.leagueOfOrigin);
    io.Byte(2, r.teamNumber);
    io.Byte(4, r.durabilityBase);
    io.Byte(5, r.injuryGames);
    io.Byte(6, r.status);
    io.Text(7, 1, r.rushingStyle);
    io.Byte(8, r.breakawayBase);
    io.Byte(9, r.shortYardageBase);
    io.Text(10, 20, r.fullName);
    io.Text(30, 10, r.shortName);
    io.Byte(40, r.age);
    io.Byte(41, r.audibleBase);
    io.Byte(42, r.pressureBase);
    io.Byte(43, r.kickoffKicker);
    io.Byte(44, r.canLongSnap);
    io.Byte(45, r.canHold);
    io.Byte(47, r.longSnapper);
    io.Byte(48, r.holder);
    io.Text(49, 1, r.penaltyTendency);
    io.Text(50, 5, r.offensePosition);
    io.Text(55, 5, r.defensePosition);
    io.Text(60, 5, r.specialTeamsPosition);
    io.Bytes(65, r.passTargetSettings);
    io.Bytes(72, r.awardSettings);
    io.Byte(79, r.kickReturnerNumber);
    io.Byte(80, r.puntReturner);
    io.Byte(81, r.punter);
    io.Byte(82, r.kicker);
    io.Bytes(83, r.baseBlockingRatings);
    io.Bytes(85, r.baseDefenseRatings);
    io.Byte(88, r.kickoffAverage);
    io.Integer(89, r.kickoffReturnAdjustment);
    io.Bytes(91, r.usageSettings);
    io.Byte(94, r.injuryKind);
    io.Byte(95, r.importValue);
    io.Long(96, r.salary);
  }
};

// Records 7p - 5 (the real season, which drives every formula) and 7p - 4
// (the replay season); the current game's line lives only in memory.
struct PlayerStatLine {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  // First, next to the team and league that close the player record before
  // it in the block.
  std::uint8_t seasonYearByte = 0;  // year - kSeasonYearByteBase, 0 = no season
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t games = 0;
  std::uint8_t fumbles = 0;
  std::uint8_t fumblesRecovered = 0;
  std::uint8_t fumbleReturnTouchdowns = 0;
  std::int16_t rushingAttempts = 0;
  std::int16_t rushingYards = 0;
  std::uint8_t rushingTouchdowns = 0;
  std::int16_t longestRun = 0;
  std::uint8_t runsOf10Plus = 0;
  std::uint8_t rushingFirstDowns = 0;
  std::int16_t passTargets = 0;
  std::uint8_t receptions = 0;
  std::int16_t receivingYards = 0;
  std::int16_t longestReception = 0;
  std::uint8_t receivingTouchdowns = 0;
  std::uint8_t receptionsOf25Plus = 0;
  std::uint8_t receivingFirstDowns = 0;
  std::uint8_t drops = 0;
  std::int16_t yardsAfterCatch = 0;
  std::int16_t passAttempts = 0;
  std::int16_t completions = 0;
  std::int16_t passingYards = 0;
  std::uint8_t passingTouchdowns = 0;
  std::uint8_t interceptionsThrown = 0;
  std::int16_t longestPass = 0;
  std::uint8_t timesSacked = 0;
  std::uint8_t completionsOf25Plus = 0;
  std::uint8_t badPasses = 0;
  std::uint8_t tackles = 0;
  std::uint8_t stuffs = 0;
  std::int16_t stuffYards = 0;
  std::uint8_t passesDeflected = 0;
  std::uint8_t hurries = 0;
  std::uint8_t sacks = 0;
  std::int16_t sackYards = 0;
  std::uint8_t safeties = 0;
  std::uint8_t interceptions = 0;
  std::int16_t interceptionReturnYards = 0;
  std::int16_t longestInterceptionReturn = 0;
  std::uint8_t interceptionReturnTouchdowns = 0;
  std::uint8_t kickReturns = 0;
  std::int16_t kickReturnYards = 0;
  std::int16_t longestKickReturn = 0;
  std::uint8_t kickReturnTouchdowns = 0;
  std::int16_t puntReturns = 0;
  std::int16_t puntReturnYards = 0;
  std::uint8_t fairCatches = 0;
  std::uint8_t puntReturnTouchdowns = 0;
  std::int16_t longestPuntReturn = 0;
  std::uint8_t extraPointsAttempted = 0;
  std::uint8_t extraPointsMade = 0;
  std::uint8_t fieldGoalsAttempted = 0;
  std::uint8_t fieldGoalsMade = 0;
  std::uint8_t longestFieldGoal = 0;
  std::uint8_t fieldGoalsMade40Plus = 0;
  std::uint8_t fieldGoalsAttempted40Plus = 0;
  std::uint8_t fieldGoalsMade50Plus = 0;
  std::uint8_t fieldGoalsAttempted50Plus = 0;
  std::uint8_t punts = 0;
  std::int16_t puntingYards = 0;
  std::int16_t longestPunt = 0;
  std::uint8_t puntTouchbacks = 0;
  std::uint8_t puntsBlocked = 0;
  std::uint8_t puntsReturned = 0;
  std::int16_t puntReturnYardsAllowed = 0;
  std::uint8_t puntsInside20 = 0;
  std::uint8_t twoPointConversions = 0;
  std::uint8_t injuryMarker = 0;    // games out when the line was written
  std::array<std::int16_t, 3> afterGameCounters{};
  std::uint8_t forcedFumbles = 0;
  std::string injuryStatus;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.games);
    io.Byte(1, r.fumbles);
    io.Byte(2, r.fumblesRecovered);
    io.Byte(3, r.fumbleReturnTouchdowns);
    io.Integer(4, r.rushingAttempts);
    io.Integer(6, r.rushingYards);
    io.Byte(8, r.rushingTouchdowns);
    io.Integer(9, r.longestRun);
    io.Byte(11, r.runsOf10Plus);
    io.Byte(12, r.rushingFirstDowns);
    io.Integer(13, r.passTargets);
    io.Byte(15, r.receptions);
    io.Integer(16, r.receivingYards);
    io.Integer(18, r.longestReception);
    io.Byte(20, r.receivingTouchdowns);
    io.Byte(21, r.receptionsOf25Plus);
    io.Byte(22, r.receivingFirstDowns);
    io.Byte(23, r.drops);
    io.Integer(24, r.yardsAfterCatch);
    io.Integer(26, r.passAttempts);
    io.Integer(28, r.completions);
    io.Integer(30, r.passingYards);
    io.Byte(32, r.passingTouchdowns);
    io.Byte(33, r.interceptionsThrown);
    io.Integer(34, r.longestPass);
    io.Byte(36, r.timesSacked);
    io.Byte(37, r.completionsOf25Plus);
    io.Byte(38, r.badPasses);
    io.Byte(39, r.tackles);
    io.Byte(40, r.stuffs);
    io.Integer(41, r.stuffYards);
    io.Byte(43, r.passesDeflected);
    io.Byte(44, r.hurries);
    io.Byte(45, r.sacks);
    io.Integer(46, r.sackYards);
    io.Byte(48, r.safeties);
    io.Byte(49, r.interceptions);
    io.Integer(50, r.interceptionReturnYards);
    io.Integer(52, r.longestInterceptionReturn);
    io.Byte(54, r.interceptionReturnTouchdowns);
    io.Byte(55, r.kickReturns);
    io.Integer(56, r.kickReturnYards);
    io.Integer(58, r.longestKickReturn);
    io.Byte(60, r.kickReturnTouchdowns);
    io.Integer(61, r.puntReturns);
    io.Integer(63, r.puntReturnYards);
    io.Byte(65, r.fairCatches);
    io.Byte(66, r.puntReturnTouchdowns);
    io.Integer(67, r.longestPuntReturn);
    io.Byte(69, r.extraPointsAttempted);
    io.Byte(70, r.extraPointsMade);
    io.Byte(71, r.fieldGoalsAttempted);
    io.Byte(72, r.fieldGoalsMade);
    io.Byte(73, r.longestFieldGoal);
    io.Byte(74, r.fieldGoalsMade40Plus);
    io.Byte(75, r.fieldGoalsAttempted40Plus);
    io.Byte(76, r.fieldGoalsMade50Plus);
    io.Byte(77, r.fieldGoalsAttempted50Plus);
    io.Byte(78, r.punts);
    io.Integer(79, r.puntingYards);
    io.Integer(81, r.longestPunt);
    io.Byte(83, r.puntTouchbacks);
    io.Byte(84, r.puntsBlocked);
    io.Byte(85, r.puntsReturned);
    io.Integer(86, r.puntReturnYardsAllowed);
    io.Byte(88, r.puntsInside20);
    io.Byte(89, r.twoPointConversions);
    io.Byte(90, r.injuryMarker);
    io.Byte(91, r.seasonYearByte);
    io.Integers(92, r.afterGameCounters);
    io.Byte(98, r.forcedFumbles);
    io.Text(99, 1, r.injuryStatus);
  }
};

// Record 7p - 3: blocking and penalty figures of the replay season; the
// current game's copy lives in memory. The per-kind tables (kinds 1..10 at
// elements 0..9) belong to the quarterback analysis and the player card.
struct PlayerLineStats {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  std::array<std::array<std::int16_t, 10>, 3> kindIntegerTables{};  // at 0, 20, 40
  std::array<std::array<std::uint8_t, 10>, 3> kindByteTables{};     // at 60, 70, 80
  std::uint8_t badRuns = 0;
  std::uint8_t bigHoles = 0;
  std::uint8_t sacksAllowed = 0;
  std::uint8_t penalties = 0;
  std::int16_t penaltyYards = 0;
  std::uint8_t gameCounter = 0;  // kept by the after-game statistics
  std::uint8_t kicksBlocked = 0;
  // Bytes 98 and 99 are a text nobody reads; `stored` carries them.

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    for (int t = 0; t < 3; ++t) io.Integers(20 * t, r.kindIntegerTables[static_cast<std::size_t>(t)]);
    for (int t = 0; t < 3; ++t) io.Bytes(60 + 10 * t, r.kindByteTables[static_cast<std::size_t>(t)]);
    io.Byte(90, r.badRuns);
    io.Byte(91, r.bigHoles);
    io.Byte(92, r.sacksAllowed);
    io.Byte(93, r.penalties);
    io.Integer(94, r.penaltyYards);
    io.Byte(96, r.gameCounter);
    io.Byte(97, r.kicksBlocked);
  }
};

// Record 7p - 2: run breakdowns by kind of run and pass breakdowns by depth,
// eight tables of kinds 1..10 that the team files move as one plain block.
struct PlayerPlayKindStats {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  // The tables in file order: bytes, bytes, Integers, bytes, bytes, Integers,
  // bytes, bytes.
  static constexpr std::array<int, 6> kByteTableOffsets{0, 10, 40, 50, 80, 90};
  static constexpr std::array<int, 2> kIntegerTableOffsets{20, 60};
  std::array<std::array<std::uint8_t, 10>, 6> byteTables{};
  std::array<std::array<std::int16_t, 10>, 2> integerTables{};

  // Unrolled, so that each table's offset is known while compiling and its
  // bounds test settled there: as a loop, each of the six tables took a
  // load of its offset and two tests at every record read or written.
  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
#pragma GCC unroll 6
    for (std::size_t t = 0; t < kByteTableOffsets.size(); ++t) io.Bytes(kByteTableOffsets[t], r.byteTables[t]);
    for (std::size_t t = 0; t < kIntegerTableOffsets.size(); ++t)
      io.Integers(kIntegerTableOffsets[t], r.integerTables[t]);
  }
};

// Record 7p - 1: ratings, the player's slot in every formation and his usage
// targets. Each marker guards a group of fields that the team loader fills
// once; a record without the marker value gets the group's defaults.
constexpr std::uint8_t kOriginalTeamMarker = 22;
constexpr std::uint8_t kPhotoFileMarker = 22;
// Ratings that stand as they are and are not recomputed from the statistics.
constexpr std::int16_t kRatingsStandMarker = 32033;
constexpr std::uint8_t kCollegeRatingsMarker = 4;
constexpr std::uint8_t kUsageTargetsMarker = 22;

constexpr int kOffenseFormationCount = 13;
constexpr int kDefenseFormationCount = 16;

struct PlayerRatingsRecord {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  std::string photoFileName;
  std::string originalTeam;  // abbreviation
  std::uint8_t originalTeamMarker = 0;
  std::string currentTeam;  // abbreviation
  std::string contract;
  std::uint8_t photoFileMarker = 0;
  std::uint8_t runDefenseRating = 0;
  std::uint8_t passRushRating = 0;
  std::uint8_t passDefenseRating = 0;
  std::uint8_t runBlockRating = 0;
  std::uint8_t passBlockRating = 0;
  std::uint8_t totalDefenseRating = 0;
  std::uint8_t receivingRating = 0;  // 0..13
  // His slot 1..11 in each formation (element f - 1 for formation f), 0 when
  // he is not in that lineup. The last formation of each kind was added after
  // the others and sits apart from them on disk.
  std::array<std::uint8_t, kOffenseFormationCount> offenseFormationSlots{};
  std::array<std::uint8_t, kDefenseFormationCount> defenseFormationSlots{};
  std::int16_t ratingsMarker = 0;
  std::uint8_t collegeRatingsMarker = 0;
  std::uint8_t usageTargetsMarker = 0;
  IntegerCounter runTargets{};    // season, per game
  IntegerCounter catchTargets{};  // season, per game
  std::int16_t passAttemptTarget = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 30, r.photoFileName);
    io.Text(30, 3, r.originalTeam);
    io.Byte(33, r.originalTeamMarker);
    io.Byte(38, r.offenseFormationSlots[kOffenseFormationCount - 1]);
    io.Byte(39, r.defenseFormationSlots[kDefenseFormationCount - 1]);
    io.Text(40, 3, r.currentTeam);
    io.Text(44, 6, r.contract);
    io.Byte(50, r.photoFileMarker);
    io.Byte(51, r.runDefenseRating);
    io.Byte(52, r.passRushRating);
    io.Byte(53, r.passDefenseRating);
    io.Byte(54, r.runBlockRating);
    io.Byte(55, r.passBlockRating);
    io.Byte(56, r.totalDefenseRating);
    io.Byte(58, r.receivingRating);
    for (int f = 0; f < kOffenseFormationCount - 1; ++f)
      io.Byte(59 + f, r.offenseFormationSlots[static_cast<std::size_t>(f)]);
    for (int f = 0; f < kDefenseFormationCount - 1; ++f)
      io.Byte(71 + f, r.defenseFormationSlots[static_cast<std::size_t>(f)]);
    io.Integer(86, r.ratingsMarker);
    io.Byte(88, r.collegeRatingsMarker);
    io.Byte(89, r.usageTargetsMarker);
    io.Integers(90, r.runTargets);
    io.Integers(94, r.catchTargets);
    io.Integer(98, r.passAttemptTarget);
  }
};

// Record 7p: depth values, derived ratings and per-game counters.
constexpr std::uint8_t kSalaryMarker = 71;
constexpr std::uint8_t kDurabilityBaseMarker = 13;
constexpr std::uint8_t kDerivedRatingsMarker = 22;  // breakaway, short yardage, durability
constexpr std::uint8_t kReceivingBonusMarker = 99;  // running-back receiving bonus applied
constexpr std::uint8_t kGameOffMark = 13;           // games-off table: he sits out that game

constexpr int kDepthChartCount = 14;
constexpr int kGamesOffEntries = 20;

struct PlayerDepthRecord {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  // Element c - 1 for chart c: 11 minus his depth rank, 0 = not on the chart.
  // Charts 6..14 were added later and sit apart from 1..5 on disk.
  std::array<std::uint8_t, kDepthChartCount> depthValues{};
  std::uint8_t salaryMarker = 0;
  std::uint8_t durabilityBaseMarker = 0;
  std::uint8_t derivedRatingsMarker = 0;
  std::uint8_t shortYardageRating = 0;  // 1..10
  std::uint8_t breakawayRating = 0;     // 1..10
  std::uint8_t durabilityRating = 0;    // 1..10
  std::uint8_t audibleRating = 0;       // quarterbacks, 0..10
  std::uint8_t pressureRating = 0;      // quarterbacks, 0..10
  std::string injuryStatus;             // "p", "q", "d", "o" or blank
  IntegerCounter fieldGoalAttemptYards{};
  IntegerCounter fieldGoalMadeYards{};
  ByteCounter kickoffs{};
  ByteCounter kickoffFigure{};  // never more than kickoffs
  IntegerCounter kickoffYardTotal{};
  ByteCounter kickoffsCounted{};
  IntegerCounter kickoffDistance{};
  std::array<std::uint8_t, kGamesOffEntries> gamesOff{};  // kGameOffMark for a game he sits out
  IntegerCounter offensivePlays{};
  IntegerCounter defensivePlays{};
  IntegerCounter teamOffensivePlays{};  // while he was on the roster
  IntegerCounter teamDefensivePlays{};
  ByteCounter gamesStartedOffense{};
  ByteCounter gamesStartedDefense{};
  std::uint8_t durabilityQualifier = 0;  // character code: 'c' minus, 'd' none, 'e' plus
  std::uint8_t receivingBonusMarker = 0;
  IntegerCounter blitzes{};
  ByteCounter passesAgainst{};  // as the covering defender
  ByteCounter completionsAllowed{};
  ByteCounter missedTackles{};
  std::uint8_t secondPuntReturner = 0;  // game-day role, 0 or 1
  std::uint8_t balancedRunnerMark = 0;  // 1 once an early-era back was made a balanced runner

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    for (int c = 0; c < 5; ++c) io.Byte(c, r.depthValues[static_cast<std::size_t>(c)]);
    io.Byte(5, r.salaryMarker);
    io.Byte(6, r.durabilityBaseMarker);
    io.Byte(7, r.derivedRatingsMarker);
    io.Byte(8, r.shortYardageRating);
    io.Byte(9, r.breakawayRating);
    io.Byte(10, r.durabilityRating);
    io.Byte(11, r.audibleRating);
    io.Byte(12, r.pressureRating);
    io.Text(13, 1, r.injuryStatus);
    io.Integers(14, r.fieldGoalAttemptYards);
    io.Integers(18, r.fieldGoalMadeYards);
    io.Bytes(22, r.kickoffs);
    io.Bytes(24, r.kickoffFigure);
    io.Integers(26, r.kickoffYardTotal);
    io.Bytes(30, r.kickoffsCounted);
    io.Integers(32, r.kickoffDistance);
    io.Bytes(36, r.gamesOff);
    for (int c = 5; c < kDepthChartCount; ++c) io.Byte(51 + c, r.depthValues[static_cast<std::size_t>(c)]);
    io.Integers(65, r.offensivePlays);
    io.Integers(69, r.defensivePlays);
    io.Integers(73, r.teamOffensivePlays);
    io.Integers(77, r.teamDefensivePlays);
    io.Bytes(81, r.gamesStartedOffense);
    io.Bytes(83, r.gamesStartedDefense);
    io.Byte(85, r.durabilityQualifier);
    io.Byte(86, r.receivingBonusMarker);
    io.Integers(87, r.blitzes);
    io.Bytes(91, r.passesAgainst);
    io.Bytes(93, r.completionsAllowed);
    io.Bytes(95, r.missedTackles);
    io.Byte(97, r.secondPuntReturner);
    io.Byte(98, r.balancedRunnerMark);
  }
};

// Empties the current-game element of every usage and snap counter; the
// season's element stays.
void ClearGameCounters(PlayerDepthRecord& d);

// Record 525 + p: college, body and the coaching usage settings.
constexpr std::uint8_t kProfileMarker = 123;
constexpr std::uint8_t kUsageFlagsMarker = 22;
constexpr std::uint8_t kPullWhenOutOfPositionMarker = 99;
constexpr std::uint8_t kUsageSituationsMarker = 65;  // situations checked against the positions
constexpr std::uint8_t kCrunchAndBlowoutMarker = 123;
constexpr std::uint8_t kCoverageResetMarker = 99;
constexpr std::uint8_t kWorkloadDurabilityMarker = 99;  // durability qualifiers derived from workload
constexpr std::uint8_t kRushingStyleClassifiedMark = 11;

inline constexpr int kUsageSituationCount = 5;

// The flag of usage situation 1..5 in a profile's offensive or defensive
// list.
template <class Flags>
auto& UsageSituationFlag(Flags& flags, int situation) {
  return flags.at(static_cast<std::size_t>(situation - 1));
}

struct PlayerProfile {
  static constexpr int kLength = kPlayerRecordLength;
  static constexpr int kBytesUsed = 71;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t profileMarker = 0;
  std::string college;
  std::uint8_t heightFeet = 0;
  std::uint8_t heightInches = 0;
  std::int16_t weight = 0;  // pounds
  // Situations 1..5 (obvious passing, likely passing, neutral, likely
  // running, obvious running) in elements 0..4, bytes 35..39 and 45..49 of
  // the record; 1 when he plays in that situation. Read them through
  // UsageSituationFlag.
  std::array<std::uint8_t, 10> offenseUsage{};
  std::array<std::uint8_t, 10> defenseUsage{};
  std::uint8_t offensePreferredSide = 0;  // 0..2
  std::uint8_t defensePreferredSide = 0;  // 0..2
  std::uint8_t restWhenTired = 0;
  std::uint8_t playAtCrunchTime = 0;
  std::uint8_t playInBlowouts = 0;
  std::uint8_t passBlockChoice = 0;  // list index, running backs and tight ends
  std::uint8_t otherUsageSetting = 0;
  std::uint8_t usageFlagsMarker = 0;
  std::uint8_t pullWhenOutOfPositionMarker = 0;
  std::uint8_t pullWhenOutOfPosition = 0;
  std::uint8_t usageSituationsMarker = 0;
  std::uint8_t crunchAndBlowoutMarker = 0;
  std::uint8_t rushingStyleClassified = 0;  // kRushingStyleClassifiedMark once classified
  std::uint8_t coverageResetMarker = 0;
  std::uint8_t coverageRating = 0;  // special-teams coverage
  std::uint8_t workloadDurabilityMarker = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.profileMarker);
    io.Text(1, 30, r.college);
    io.Byte(31, r.heightFeet);
    io.Byte(32, r.heightInches);
    io.Integer(33, r.weight);
    io.Bytes(35, r.offenseUsage);
    io.Bytes(45, r.defenseUsage);
    io.Byte(55, r.offensePreferredSide);
    io.Byte(56, r.defensePreferredSide);
    io.Byte(57, r.restWhenTired);
    io.Byte(58, r.playAtCrunchTime);
    io.Byte(59, r.playInBlowouts);
    io.Byte(60, r.passBlockChoice);
    io.Byte(61, r.otherUsageSetting);
    io.Byte(62, r.usageFlagsMarker);
    io.Byte(63, r.pullWhenOutOfPositionMarker);
    io.Byte(64, r.pullWhenOutOfPosition);
    io.Byte(65, r.usageSituationsMarker);
    io.Byte(66, r.crunchAndBlowoutMarker);
    io.Byte(67, r.rushingStyleClassified);
    io.Byte(68, r.coverageResetMarker);
    io.Byte(69, r.coverageRating);
    io.Byte(70, r.workloadDurabilityMarker);
  }
};

// One player slot: the seven records in their order on disk, then the profile.
// Aligned to a cache line, as its size already is: a man's team and league,
// which close his player record, and his real season's year, which opens the
// next, then share a line in every block of a roster, not in seven of eight
// placements.
struct alignas(64) PlayerBlock {
  PlayerRecord player;
  PlayerStatLine realSeason;
  PlayerStatLine replaySeason;
  PlayerLineStats lineStats;
  PlayerPlayKindStats playKindStats;
  PlayerRatingsRecord ratings;
  PlayerDepthRecord depth;
  PlayerProfile profile;
};

// By player slot 1..75, the slot numbers the files and the rules use.
using RosterBlocks = OneBased<PlayerBlock, kMaxPlayerSlot>;

// `sevenRecords` holds the block's seven records in order (kPlayerBlockBytes)
// and `profile` one record; shorter spans read as zeros past their end.
PlayerBlock DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile);
// The same into `block` in place, every record of it replaced: a roster's
// 75 blocks are read without a block-sized copy each.
void DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile,
                       PlayerBlock& block);
// Writes the seven records into `sevenRecords` (at least kPlayerBlockBytes)
// and the profile into `profile` (at least kPlayerRecordLength).
void EncodePlayerBlock(const PlayerBlock& block, std::span<std::uint8_t> sevenRecords, std::span<std::uint8_t> profile);

}  // namespace fb
