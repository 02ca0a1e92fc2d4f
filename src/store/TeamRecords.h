#pragma once
// The team-level records of a season folder: one record per team number in
// each per-team file, and the per-player records that are numbered by team
// and slot. Layouts are byte for byte those of the files; fields that belong
// to other subsystems are kept at their offsets under neutral names so that
// the loader and saver can move them untouched.

#include <array>
#include <cstdint>
#include <string>

#include "platform/OneBased.h"
#include "platform/RecordCodec.h"
#include "store/LeagueTypes.h"

namespace fb {

// Index of a season total in TeamRecord::seasonTotals, named by the offset
// the total has in the record. Indexes not listed are only ever zeroed.
constexpr int TeamTotalIndex(int recordOffset) { return (recordOffset - 63) / 2; }

enum TeamTotal : int {
  kSackYardsLost = TeamTotalIndex(67),
  kOpponentSackYardsLost = TeamTotalIndex(69),
  kPenalties = TeamTotalIndex(71),
  kOpponentPenalties = TeamTotalIndex(73),
  kPenaltyYards = TeamTotalIndex(75),
  kOpponentPenaltyYards = TeamTotalIndex(77),
  kPointsScored = TeamTotalIndex(79),
  kPointsAllowed = TeamTotalIndex(81),
  kFumbles = TeamTotalIndex(83),
  kRushingAttempts = TeamTotalIndex(85),
  kRushingYards = TeamTotalIndex(87),
  kRushingTouchdowns = TeamTotalIndex(89),
  kPassAttempts = TeamTotalIndex(91),
  kCompletions = TeamTotalIndex(93),
  kPassingYards = TeamTotalIndex(95),
  kTimesSacked = TeamTotalIndex(97),
  kInterceptionsThrown = TeamTotalIndex(99),
  kTouchdownPasses = TeamTotalIndex(101),
  kSafetiesScored = TeamTotalIndex(103),
  kTurnovers = TeamTotalIndex(105),
  kFirstDowns = TeamTotalIndex(107),
  kThirdDownsConverted = TeamTotalIndex(125),
  kThirdDownsPlayed = TeamTotalIndex(127),
  kOpponentThirdDownsConverted = TeamTotalIndex(129),
  kOpponentThirdDownsPlayed = TeamTotalIndex(131),
  kOpponentFumbles = TeamTotalIndex(143),
  kOpponentRushingAttempts = TeamTotalIndex(145),
  kOpponentRushingYards = TeamTotalIndex(147),
  kOpponentRushingTouchdowns = TeamTotalIndex(149),
  kOpponentPassAttempts = TeamTotalIndex(151),
  kOpponentCompletions = TeamTotalIndex(153),
  kOpponentPassingYards = TeamTotalIndex(155),
  kOpponentTimesSacked = TeamTotalIndex(157),
  kOpponentInterceptionsThrown = TeamTotalIndex(159),
  kOpponentTouchdownPasses = TeamTotalIndex(161),
  kOpponentSafetiesScored = TeamTotalIndex(163),
  kOpponentTurnovers = TeamTotalIndex(165),
  kOpponentFirstDowns = TeamTotalIndex(167),
  kPuntReturns = TeamTotalIndex(183),
  kPuntReturnYards = TeamTotalIndex(185),
  kKickReturns = TeamTotalIndex(187),
  kKickReturnYards = TeamTotalIndex(189),
  kExtraPointsAttempted = TeamTotalIndex(191),
  kExtraPointsMade = TeamTotalIndex(193),
  kFieldGoalsAttempted = TeamTotalIndex(195),
  kFieldGoalsMade = TeamTotalIndex(197),
  kPunts = TeamTotalIndex(199),
  kPuntingYards = TeamTotalIndex(201),
  kOpponentPuntReturns = TeamTotalIndex(203),
  kOpponentPuntReturnYards = TeamTotalIndex(205),
  kOpponentKickReturns = TeamTotalIndex(207),
  kOpponentKickReturnYards = TeamTotalIndex(209),
  kOpponentExtraPointsAttempted = TeamTotalIndex(211),
  kOpponentExtraPointsMade = TeamTotalIndex(213),
  kOpponentFieldGoalsAttempted = TeamTotalIndex(215),
  kOpponentFieldGoalsMade = TeamTotalIndex(217),
  kOpponentPunts = TeamTotalIndex(219),
  kOpponentPuntingYards = TeamTotalIndex(221),
};

// File TEAMS, record = team number.
struct TeamRecord {
  static constexpr int kLength = 420;
  static constexpr int kBytesUsed = 420;
  static constexpr int kSeasonTotalCount = 80;

  std::array<std::uint8_t, kLength> stored{};

  std::string city;  // or school name
  std::string nickname;
  // Also the base of the coach picture name.
  std::string coachName;
  std::uint8_t penaltySetting = 0;  // 1..5
  std::string levelCode;            // "P" pro, "D" draft, "C" college
  std::string abbreviation;
  std::uint8_t oneByteParkNumber = 0;  // older form of parkNumber
  std::int16_t seasonYear = 0;
  std::uint8_t primaryColorCode = 0;
  std::uint8_t secondaryColorCode = 0;
  std::uint8_t won = 0;
  std::uint8_t lost = 0;
  std::uint8_t tied = 0;
  // Replay-season sums in three blocks of 30, 30 and 20 Integers that lie
  // back to back; index them with TeamTotal.
  std::array<std::int16_t, kSeasonTotalCount> seasonTotals{};
  std::array<std::uint8_t, 10> flags223{};
  std::array<std::uint8_t, 10> flags233{};
  std::array<std::uint8_t, 10> flags283{};
  std::uint8_t scheduleStrength = 0;  // 1..10
  std::int16_t powerFigure = 0;       // 0..1999
  std::string contactStreet;
  std::string contactCity;
  std::string contactState;
  std::string contactPostalCode;
  std::string contactTelephone;
  std::string contactEmail;
  std::uint8_t informationSaved = 0;
  std::int16_t rosterFormat = 0;
  std::int16_t parkNumber = 0;  // record number in the parks file

  std::int16_t& Total(TeamTotal t) { return seasonTotals[static_cast<std::size_t>(t)]; }
  std::int16_t Total(TeamTotal t) const { return seasonTotals[static_cast<std::size_t>(t)]; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 15, r.city);
    io.Text(15, 15, r.nickname);
    io.Text(30, 20, r.coachName);
    io.Byte(50, r.penaltySetting);
    io.Text(51, 1, r.levelCode);
    io.Text(52, 3, r.abbreviation);
    io.Byte(55, r.oneByteParkNumber);
    io.Integer(56, r.seasonYear);
    io.Byte(58, r.primaryColorCode);
    io.Byte(59, r.secondaryColorCode);
    io.Byte(60, r.won);
    io.Byte(61, r.lost);
    io.Byte(62, r.tied);
    io.Integers(63, r.seasonTotals);
    io.Bytes(223, r.flags223);
    io.Bytes(233, r.flags233);
    io.Bytes(283, r.flags283);
    io.Byte(313, r.scheduleStrength);
    io.Integer(314, r.powerFigure);
    io.Text(316, 30, r.contactStreet);
    io.Text(346, 20, r.contactCity);
    io.Text(366, 2, r.contactState);
    io.Text(368, 5, r.contactPostalCode);
    io.Text(373, 12, r.contactTelephone);
    io.Text(385, 30, r.contactEmail);
    io.Byte(415, r.informationSaved);
    io.Integer(416, r.rosterFormat);
    io.Integer(418, r.parkNumber);
  }
};

// RGB values are stored with red in the low byte.
constexpr std::int32_t kRgbBlack = 0;
constexpr std::int32_t kRgbBlue = 16711680;
constexpr std::int32_t kRgbGreen = 65280;
constexpr std::int32_t kRgbCyan = 16776960;
constexpr std::int32_t kRgbRed = 255;
constexpr std::int32_t kRgbMagenta = 16711935;
constexpr std::int32_t kRgbYellow = 65535;
constexpr std::int32_t kRgbWhite = 16777215;

// The colour codes of TeamRecord; an unknown primary code shows white and an
// unknown secondary code red, so that the two never vanish into one another.
std::int32_t PrimaryColorRgb(std::uint8_t code);
std::int32_t SecondaryColorRgb(std::uint8_t code);

// File TEAMMISC, record = team number. Counter pairs hold the replay season
// in the first element and the current game in the second: element 2k is
// entry k's season value, 2k + 1 its game value.
struct TeamMiscRecord {
  static constexpr int kLength = 1000;
  static constexpr int kBytesUsed = 1000;

  // Upgrade markers: a loader that finds another value fills the group's
  // defaults and sets the marker.
  static constexpr std::uint8_t kFieldPicturesCheckedMarker = 99;      // field pictures checked against the logo
  static constexpr std::uint8_t kParkRenumberedMarker = 99;            // park numbers renumbered
  static constexpr std::uint8_t kColorsFilledMarker = 1;               // colours and logo filled, salaries cleared
  static constexpr std::uint8_t kTimeZoneMarker = 99;                  // time zone assigned
  static constexpr std::uint8_t kAlternativeAbbreviationsMarker = 99;  // alternative abbreviations filled
  static constexpr std::uint8_t kParkCopiedMarker = 99;         // park number copied from TeamRecord's one-byte field
  static constexpr std::uint8_t kManagerPrioritiesMarker = 99;  // general-manager priorities filled ("c")
  static constexpr std::uint8_t kAbbreviationsCorrectedMarker = 22;  // abbreviations corrected by the built-in table
  static constexpr std::uint8_t kSoundNameMarker = 23;               // sound name filled
  // Format mark the saver always writes; not an upgrade marker.
  static constexpr std::int16_t kFormatValue = 2000;
  static constexpr std::uint8_t kValidatedMark = 8;  // what the post-load check leaves at offset 999
  static constexpr std::uint8_t kDefaultManagerPriority = 5;
  static constexpr const char* kDefaultSoundName = "Tlv Cheer 4";

  // Time zone codes at offset 177.
  static constexpr std::uint8_t kEastern = 0;
  static constexpr std::uint8_t kCentral = 1;
  static constexpr std::uint8_t kMountain = 2;
  static constexpr std::uint8_t kPacific = 3;

  std::array<std::uint8_t, kLength> stored{};

  std::int32_t primaryColor = 0;
  std::int32_t secondaryColor = 0;
  std::int32_t primaryColorCopy = 0;
  std::int32_t secondaryColorCopy = 0;
  std::string logoFileName;
  std::uint8_t fieldPicturesCheckedMarker = 0;
  std::uint8_t parkRenumberedMarker = 0;
  std::uint8_t colorsFilledMarker = 0;
  std::array<std::int16_t, 2> pair67{};
  std::array<std::int16_t, 2> pair71{};
  std::array<std::int16_t, 14> pairs75{};
  std::array<std::int16_t, 12> pairs103{};
  std::array<std::int16_t, 12> pairs127{};
  std::string managerMessageAddress;
  std::uint8_t timeZoneMarker = 0;
  std::uint8_t timeZone = 0;
  std::uint8_t alternativeAbbreviationsMarker = 0;
  std::array<std::string, 3> alternativeAbbreviations;
  std::uint8_t byte193 = 0;
  std::array<std::uint8_t, 2> bytePair194{};
  std::array<std::uint8_t, 2> bytePair196{};
  std::uint8_t parkCopiedMarker = 0;
  // Entries 1..4 the quarters, 5 overtime.
  std::array<std::int16_t, 12> pointsByQuarter{};
  std::array<std::int16_t, 12> opponentPointsByQuarter{};
  std::array<std::int16_t, 40> pairs247{};
  std::array<std::int16_t, 2> pair327{};
  std::array<std::int16_t, 2> pair331{};
  std::array<std::int16_t, 2> pair335{};
  std::array<std::int16_t, 2> pair339{};
  std::array<std::int16_t, 2> pair343{};
  std::array<std::int16_t, 2> pair347{};
  std::array<std::int16_t, 30> pairs351{};  // 3 x 5 pairs
  std::array<std::int16_t, 30> pairs411{};  // 3 x 5 pairs
  std::array<std::int16_t, 4> pairs471{};
  std::array<std::int16_t, 2> pair479{};
  std::array<std::int16_t, 2> pair483{};
  std::array<std::int16_t, 2> pair487{};
  std::array<std::int16_t, 2> pair491{};
  std::array<std::int16_t, 2> pair495{};
  std::array<std::int16_t, 2> pair503{};
  std::array<std::int16_t, 2> pair507{};
  std::array<std::int16_t, 2> pair511{};
  std::array<std::int16_t, 2> pair515{};
  std::array<std::int16_t, 2> pair519{};
  std::uint8_t managerPrioritiesMarker = 0;
  std::array<std::uint8_t, 11> managerDraftPriorities{};
  std::uint8_t abbreviationsCorrectedMarker = 0;
  std::int32_t thirdColor = 0;
  std::int16_t seasonYearCopy = 0;
  std::string soundName;
  std::uint8_t soundNameMarker = 0;
  std::array<std::int16_t, 2> rushingFirstDowns{};
  std::array<std::int16_t, 2> passingFirstDowns{};
  std::array<std::int16_t, 2> penaltyFirstDowns{};
  std::array<std::int16_t, 2> opponentRushingFirstDowns{};
  std::array<std::int16_t, 2> opponentPassingFirstDowns{};
  std::array<std::int16_t, 2> opponentPenaltyFirstDowns{};
  std::array<std::int16_t, 2> fourthDownsTried{};
  std::array<std::int16_t, 2> fourthDownsMade{};
  std::array<std::int16_t, 2> opponentFourthDownsTried{};
  std::array<std::int16_t, 2> opponentFourthDownsMade{};
  std::array<std::uint8_t, 16> bytePairs615{};
  std::array<double, 2> doublePair631{};
  std::array<double, 2> doublePair647{};
  // The side's plays of the game, carried into the box file's images and read
  // back when a saved game resumes.
  std::uint8_t gamePlayCount = 0;
  std::uint8_t homeWon = 0;
  std::uint8_t homeLost = 0;
  std::uint8_t homeTied = 0;
  std::uint8_t divisionWon = 0;
  std::uint8_t divisionLost = 0;
  std::uint8_t divisionTied = 0;
  std::int16_t formatValue = 0;
  // By player slot; they travel with the record into the box-score file so
  // that a replayed box score restores them.
  OneBased<std::uint8_t, kMaxPlayerSlot> injuryGamesBySlot{};
  OneBased<std::uint8_t, kMaxPlayerSlot> playsOutBySlot{};
  std::uint8_t furtherWon = 0;
  std::uint8_t furtherLost = 0;
  std::uint8_t furtherTied = 0;
  std::uint8_t conferenceWon = 0;
  std::uint8_t conferenceLost = 0;
  std::uint8_t conferenceTied = 0;
  std::array<std::string, 2> pictureNames830;
  std::array<std::string, 3> horizontalFieldPictures;  // fair weather, rain, snow
  std::uint8_t validatedMark = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Long(0, r.primaryColor);
    io.Long(4, r.secondaryColor);
    io.Long(8, r.primaryColorCopy);
    io.Long(12, r.secondaryColorCopy);
    io.Text(16, 40, r.logoFileName);
    io.Byte(56, r.fieldPicturesCheckedMarker);
    io.Byte(65, r.parkRenumberedMarker);
    io.Byte(66, r.colorsFilledMarker);
    io.Integers(67, r.pair67);
    io.Integers(71, r.pair71);
    io.Integers(75, r.pairs75);
    io.Integers(103, r.pairs103);
    io.Integers(127, r.pairs127);
    io.Text(151, 25, r.managerMessageAddress);
    io.Byte(176, r.timeZoneMarker);
    io.Byte(177, r.timeZone);
    io.Byte(178, r.alternativeAbbreviationsMarker);
    io.Texts(179, 3, r.alternativeAbbreviations);
    io.Byte(193, r.byte193);
    io.Bytes(194, r.bytePair194);
    io.Bytes(196, r.bytePair196);
    io.Byte(198, r.parkCopiedMarker);
    io.Integers(199, r.pointsByQuarter);
    io.Integers(223, r.opponentPointsByQuarter);
    io.Integers(247, r.pairs247);
    io.Integers(327, r.pair327);
    io.Integers(331, r.pair331);
    io.Integers(335, r.pair335);
    io.Integers(339, r.pair339);
    io.Integers(343, r.pair343);
    io.Integers(347, r.pair347);
    io.Integers(351, r.pairs351);
    io.Integers(411, r.pairs411);
    io.Integers(471, r.pairs471);
    io.Integers(479, r.pair479);
    io.Integers(483, r.pair483);
    io.Integers(487, r.pair487);
    io.Integers(491, r.pair491);
    io.Integers(495, r.pair495);
    io.Integers(503, r.pair503);
    io.Integers(507, r.pair507);
    io.Integers(511, r.pair511);
    io.Integers(515, r.pair515);
    io.Integers(519, r.pair519);
    io.Byte(530, r.managerPrioritiesMarker);
    io.Bytes(531, r.managerDraftPriorities);
    io.Byte(542, r.abbreviationsCorrectedMarker);
    io.Long(543, r.thirdColor);
    io.Integer(548, r.seasonYearCopy);
    io.Text(550, 24, r.soundName);
    io.Byte(574, r.soundNameMarker);
    io.Integers(575, r.rushingFirstDowns);
    io.Integers(579, r.passingFirstDowns);
    io.Integers(583, r.penaltyFirstDowns);
    io.Integers(587, r.opponentRushingFirstDowns);
    io.Integers(591, r.opponentPassingFirstDowns);
    io.Integers(595, r.opponentPenaltyFirstDowns);
    io.Integers(599, r.fourthDownsTried);
    io.Integers(603, r.fourthDownsMade);
    io.Integers(607, r.opponentFourthDownsTried);
    io.Integers(611, r.opponentFourthDownsMade);
    io.Bytes(615, r.bytePairs615);
    io.Doubles(631, r.doublePair631);
    io.Doubles(647, r.doublePair647);
    io.Byte(663, r.gamePlayCount);
    io.Byte(664, r.homeWon);
    io.Byte(665, r.homeLost);
    io.Byte(666, r.homeTied);
    io.Byte(667, r.divisionWon);
    io.Byte(668, r.divisionLost);
    io.Byte(669, r.divisionTied);
    io.Integer(670, r.formatValue);
    io.Bytes(672, r.injuryGamesBySlot);
    io.Bytes(748, r.playsOutBySlot);
    io.Byte(824, r.furtherWon);
    io.Byte(825, r.furtherLost);
    io.Byte(826, r.furtherTied);
    io.Byte(827, r.conferenceWon);
    io.Byte(828, r.conferenceLost);
    io.Byte(829, r.conferenceTied);
    io.Texts(830, 30, r.pictureNames830);
    io.Texts(890, 30, r.horizontalFieldPictures);
    io.Byte(999, r.validatedMark);
  }
};

// File FbCoaches, record = team number. The loader and saver move it whole;
// the settings belong to the coach screens.
struct CoachRecord {
  static constexpr int kLength = 2500;
  static constexpr int kBytesUsed = 1370;
  static constexpr std::uint8_t kLocked = 1;  // the coach's screens ask for the password

  std::array<std::uint8_t, kLength> stored{};

  // The lock's password is never kept in clear: the text stays blank and a
  // salted PBKDF2-HMAC-SHA256 hash lives in bytes that nothing else uses.
  static constexpr std::uint8_t kPasswordHashMarker = 0xA7;  // a hash follows
  static constexpr int kPasswordSaltBytes = 16;
  static constexpr int kPasswordDigestBytes = 32;

  std::array<std::uint8_t, 973> settings{};
  std::string lockPassword;
  std::uint8_t lockFlag = 0;
  std::uint8_t passwordHashMarker = 0;
  std::int32_t passwordIterations = 0;  // the PBKDF2 count, read as unsigned
  std::array<std::uint8_t, kPasswordSaltBytes> passwordSalt{};
  std::array<std::uint8_t, kPasswordDigestBytes> passwordDigest{};
  std::array<std::uint8_t, 331> settings1039{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Bytes(0, r.settings);
    io.Text(973, 12, r.lockPassword);
    io.Byte(985, r.lockFlag);
    io.Byte(986, r.passwordHashMarker);
    io.Long(987, r.passwordIterations);
    io.Bytes(991, r.passwordSalt);
    io.Bytes(1007, r.passwordDigest);
    io.Bytes(1039, r.settings1039);
  }
};

// Files FbScoutOffense and FbScoutDefense, record = team number: the calls
// logged against the team, appended after each game.
struct ScoutingLog {
  static constexpr int kLength = 30000;
  static constexpr int kBytesUsed = 30000;
  static constexpr int kEntryCount = 3000;
  static constexpr int kEntryLength = 10;
  static constexpr int kDownOffset = 0;           // 1..4; 0 marks an empty entry
  static constexpr int kDefensiveCallOffset = 4;  // DefensiveCallType, defensive log only

  enum DefensiveCallType : std::uint8_t { kOtherCall = 1, kRunCall, kPassCall, kPreventCall, kGoalLineCall };

  std::array<std::uint8_t, kLength> stored{};

  std::array<std::uint8_t, kLength> entries{};

  // Entries count from 0; an index outside the log is a caller's fault.
  std::uint8_t Down(int entry) const { return entries.at(EntryByte(entry, kDownOffset)); }
  std::uint8_t DefensiveCall(int entry) const { return entries.at(EntryByte(entry, kDefensiveCallOffset)); }
  bool IsEmpty(int entry) const { return Down(entry) == 0; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Bytes(0, r.entries);
  }

 private:
  static std::size_t EntryByte(int entry, int offset) {
    if (entry < 0 || entry >= kEntryCount) throw std::out_of_range("scouting log entry out of range");
    return static_cast<std::size_t>(entry * kEntryLength + offset);
  }
};

// File FbGameData, record = team x 100 + slot - 100: a player's single-game
// bests and his last game, by category.
struct PlayerGameDataRecord {
  static constexpr int kLength = 500;
  static constexpr int kBytesUsed = 252;
  static constexpr int kCategoryCount = 30;
  static constexpr std::uint8_t kCategoriesClearedMarker = 99;  // record valid, categories cleared

  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t marker = 0;
  std::array<std::int16_t, kCategoryCount> bestValues{};
  std::array<std::uint8_t, kCategoryCount> bestGameReferences{};
  std::array<std::int16_t, kCategoryCount> lastGameValues{};
  std::uint8_t lastGameOpponent = 0;  // team number

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.marker);
    io.Integers(1, r.bestValues);
    io.Bytes(61, r.bestGameReferences);
    io.Integers(91, r.lastGameValues);
    io.Byte(151, r.lastGameOpponent);
  }
};

// File FBNicknames, record = team x 192 + slot - 192.
struct NicknameRecord {
  static constexpr int kLength = 25;
  static constexpr int kBytesUsed = 25;
  static constexpr std::uint8_t kBuiltInNicknamesMarker = 22;  // built-in nickname table applied
  // The field is 24 wide but a nickname uses only its first 20 characters.
  static constexpr int kNicknameWidth = 20;

  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t marker = 0;
  std::string nickname;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.marker);
    io.Text(1, 24, r.nickname);
  }
};

// File FBAlternate, record = team x 192 + slot - 192: a player's season as
// it turns out in alternate-reality play, built by BuildAlternateRealityData.
// A percentage of 100 leaves the real figure as it is. The play formulas
// know some fields by other names: `RushingYardsFactor` is
// `RushAverageFactor`, `CarriesFactor` and `AlternateRushingFactor` are
// `RushUsage`, `AlternateReceivingFactor` is `ReceivingUsage`,
// `ReceivingYardsFactor` is `ReceivingAverageFactor`, `PassingFactor` is
// `PassAverageFactor`, `FumbleFigure` is `Fumbles`, `AlternateCatchRating` is
// `Receiving` and `AlternatePassRush` is `PassRush`.
struct AlternateRealityRecord {
  static constexpr int kLength = 50;
  static constexpr int kBytesUsed = 39;

  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t Games = 0;  // games he plays in the alternate-reality season
  std::uint8_t RushAverageFactor = 0;
  std::uint8_t ReceivingAverageFactor = 0;
  std::uint8_t CompletionFactor = 0;
  std::uint8_t InterceptionFactor = 0;
  std::uint8_t TouchdownPassFactor = 0;
  std::uint8_t PassAverageFactor = 0;
  std::uint8_t KickReturnFactor = 0;
  std::uint8_t PuntReturnFactor = 0;
  std::uint8_t ExtraFactor1 = 0;
  std::uint8_t ExtraFactor2 = 0;
  std::uint8_t Fumbles = 0;
  std::int16_t RushUsage = 0;
  std::int16_t ReceivingUsage = 0;
  std::int16_t PassUsage = 0;
  std::int16_t ExtraUsage1 = 0;
  std::int16_t ExtraUsage2 = 0;
  std::int16_t ExtraUsage3 = 0;
  std::uint8_t FieldGoalFactor = 0;
  std::int16_t RushLong = 0;
  std::int16_t ReceivingLong = 0;
  std::int16_t PassLong = 0;
  std::int16_t InterceptionLong = 0;
  // Ratings that stand in for his stored ones.
  std::uint8_t RunDefense = 0;
  std::uint8_t PassDefense = 0;
  std::uint8_t PassRush = 0;
  std::uint8_t RunBlock = 0;
  std::uint8_t PassBlock = 0;
  std::uint8_t Receiving = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.Games);
    io.Byte(1, r.RushAverageFactor);
    io.Byte(2, r.ReceivingAverageFactor);
    io.Byte(3, r.CompletionFactor);
    io.Byte(4, r.InterceptionFactor);
    io.Byte(5, r.TouchdownPassFactor);
    io.Byte(6, r.PassAverageFactor);
    io.Byte(7, r.KickReturnFactor);
    io.Byte(8, r.PuntReturnFactor);
    io.Byte(9, r.ExtraFactor1);
    io.Byte(10, r.ExtraFactor2);
    io.Byte(11, r.Fumbles);
    io.Integer(12, r.RushUsage);
    io.Integer(14, r.ReceivingUsage);
    io.Integer(16, r.PassUsage);
    io.Integer(18, r.ExtraUsage1);
    io.Integer(20, r.ExtraUsage2);
    io.Integer(22, r.ExtraUsage3);
    io.Byte(24, r.FieldGoalFactor);
    io.Integer(25, r.RushLong);
    io.Integer(27, r.ReceivingLong);
    io.Integer(29, r.PassLong);
    io.Integer(31, r.InterceptionLong);
    io.Byte(33, r.RunDefense);
    io.Byte(34, r.PassDefense);
    io.Byte(35, r.PassRush);
    io.Byte(36, r.RunBlock);
    io.Byte(37, r.PassBlock);
    io.Byte(38, r.Receiving);
  }
};

}  // namespace fb
