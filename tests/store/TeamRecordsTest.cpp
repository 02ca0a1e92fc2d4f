/*
 * Pins down the byte layout of the team-level records, so that a field moved, resized or read with
 * the wrong type shows up as a failed test. The layout tests compare lengths, offsets, kinds and
 * widths with literal numbers. The round-trip tests write values at raw offsets into a byte image,
 * decode it, compare the named members and end with the byte-exact check, which also covers bytes
 * that no member assertion mentions. Offsets are written out by hand rather than taken from the
 * record types, so a layout error can't appear on both sides of a comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "store/TeamRecords.h"
#include "support/ByteImage.h"
#include "support/RecordLayout.h"

namespace fb {
namespace {

using test::ExpectField;
using test::ExpectSoundLayout;

// R can't be deduced from the image, so each caller has to name the record type. The hand-written
// tests call this last: a failure here after the member checks have passed points to encoding or
// to bytes those checks don't cover.
template <class R>
void TeamRecordsTestExpectByteExact(const test::ByteImage& img) {
  test::ExpectByteExact<R>(img.Bytes());
}

// Googletest needs a class template to run one test body per type; it holds no state. A record
// type left out of the list below gets none of the general layout checks.
template <class R>
class TeamLevelRecordLayout : public ::testing::Test {};
using TeamLevelRecords = ::testing::Types<TeamRecord, TeamMiscRecord, CoachRecord, ScoutingLog, PlayerGameDataRecord,
                                          NicknameRecord, AlternateRealityRecord>;
TYPED_TEST_SUITE(TeamLevelRecordLayout, TeamLevelRecords);

TYPED_TEST(TeamLevelRecordLayout, FieldsLieWithinTheUsedBytesWithoutOverlap) {
  ExpectSoundLayout<TypeParam>();
  // Even a default record must encode to its full length and not just to the used part:
  // AlternateRealityRecord gives 50 bytes although its fields end at 39.
  EXPECT_EQ(EncodeRecord(TypeParam{}).size(), static_cast<std::size_t>(TypeParam::kLength));
}

// kLength is the whole record and kBytesUsed the part its fields reach. They are equal for
// TeamRecord, while CoachRecord uses 1370 of 2500 bytes and PlayerGameDataRecord 252 of 500; the
// rest is a tail that has to be carried along.
TEST(TeamRecordsLayout, LengthsAndBytesUsed) {
  EXPECT_EQ(TeamRecord::kLength, 420);
  EXPECT_EQ(TeamRecord::kBytesUsed, 420);
  EXPECT_EQ(TeamMiscRecord::kLength, 1000);
  EXPECT_EQ(CoachRecord::kLength, 2500);
  EXPECT_EQ(CoachRecord::kBytesUsed, 1370);
  EXPECT_EQ(ScoutingLog::kLength, 30000);
  // Ties the entry constants to the record length. If one of the three changed alone, the last
  // entry would no longer end at byte 30000.
  EXPECT_EQ(ScoutingLog::kEntryCount * ScoutingLog::kEntryLength, ScoutingLog::kLength);
  EXPECT_EQ(PlayerGameDataRecord::kLength, 500);
  EXPECT_EQ(PlayerGameDataRecord::kBytesUsed, 252);
  EXPECT_EQ(NicknameRecord::kLength, 25);
  EXPECT_EQ(AlternateRealityRecord::kLength, 50);
  EXPECT_EQ(AlternateRealityRecord::kBytesUsed, 39);
}

TEST(TeamRecordsLayout, TeamRecordFieldsSitAtTheirOffsets) {
  using K = FieldKind;
  ExpectField<TeamRecord>(0, K::Text, 15);
  ExpectField<TeamRecord>(15, K::Text, 15);
  ExpectField<TeamRecord>(30, K::Text, 20);
  ExpectField<TeamRecord>(50, K::Byte, 1);
  ExpectField<TeamRecord>(51, K::Text, 1);
  ExpectField<TeamRecord>(52, K::Text, 3);
  ExpectField<TeamRecord>(55, K::Byte, 1);
  ExpectField<TeamRecord>(56, K::Integer, 2);
  ExpectField<TeamRecord>(62, K::Byte, 1);
  ExpectField<TeamRecord>(63, K::Integer, 2);
  // The last two-byte season total. The totals start at 63, so this is element (221 - 63) / 2 =
  // 79, and the flag bytes begin right behind it at 223.
  ExpectField<TeamRecord>(221, K::Integer, 2);
  ExpectField<TeamRecord>(223, K::Byte, 1);
  ExpectField<TeamRecord>(292, K::Byte, 1);
  ExpectField<TeamRecord>(313, K::Byte, 1);
  ExpectField<TeamRecord>(314, K::Integer, 2);
  // From here the fields run to the end without a gap: 316 + 30 = 346, 346 + 20 = 366, then 368,
  // 373, 385, 415, 416 and 418, whose two bytes end at 420, the record length. Widening one of
  // them would push the others off their offsets.
  ExpectField<TeamRecord>(316, K::Text, 30);
  ExpectField<TeamRecord>(346, K::Text, 20);
  ExpectField<TeamRecord>(366, K::Text, 2);
  ExpectField<TeamRecord>(368, K::Text, 5);
  ExpectField<TeamRecord>(373, K::Text, 12);
  ExpectField<TeamRecord>(385, K::Text, 30);
  ExpectField<TeamRecord>(415, K::Byte, 1);
  ExpectField<TeamRecord>(416, K::Integer, 2);
  ExpectField<TeamRecord>(418, K::Integer, 2);
  const auto probe = ProbeLayout<TeamRecord>();
  // No field may lie in these 40 bytes or in the 20 from 293 to 312. The round-trip test below
  // puts values in both ranges and expects them back.
  for (int unused = 243; unused < 283; ++unused) EXPECT_EQ(probe.At(unused), nullptr) << unused;
  for (int unused = 293; unused < 313; ++unused) EXPECT_EQ(probe.At(unused), nullptr) << unused;
}

TEST(TeamRecordsLayout, TeamMiscFieldsSitAtTheirOffsets) {
  using K = FieldKind;
  // For a run of equal fields the table mostly gives the ends: 531 and 541, for instance, are the
  // first and last of eleven one-byte priorities.
  const std::vector<std::tuple<int, FieldKind, int>> table = {
      {0, K::Long, 4},      {12, K::Long, 4},     {16, K::Text, 40},    {56, K::Byte, 1},     {65, K::Byte, 1},
      {66, K::Byte, 1},     {67, K::Integer, 2},  {149, K::Integer, 2}, {151, K::Text, 25},   {176, K::Byte, 1},
      {177, K::Byte, 1},    {178, K::Byte, 1},    {179, K::Text, 3},    {185, K::Text, 3},    {193, K::Byte, 1},
      {197, K::Byte, 1},    {198, K::Byte, 1},    {199, K::Integer, 2}, {497, K::Integer, 2}, {503, K::Integer, 2},
      {521, K::Integer, 2}, {530, K::Byte, 1},    {531, K::Byte, 1},    {541, K::Byte, 1},    {542, K::Byte, 1},
      {543, K::Long, 4},    {548, K::Integer, 2}, {550, K::Text, 24},   {574, K::Byte, 1},    {575, K::Integer, 2},
      {613, K::Integer, 2}, {615, K::Byte, 1},    {630, K::Byte, 1},    {631, K::Double, 8},  {655, K::Double, 8},
      {663, K::Byte, 1},    {669, K::Byte, 1},    {670, K::Integer, 2}, {672, K::Byte, 1},    {748, K::Byte, 1},
      {823, K::Byte, 1},    {829, K::Byte, 1},    {830, K::Text, 30},   {860, K::Text, 30},   {890, K::Text, 30},
      {950, K::Text, 30},   {999, K::Byte, 1},
  };
  for (const auto& [offset, kind, width] : table) ExpectField<TeamMiscRecord>(offset, kind, width);
  // The counter blocks fill 67..150 and 199..498 completely.
  const auto probe = ProbeLayout<TeamMiscRecord>();
  // Steps of two visit 42 counters from 67 and 150 from 199. The table above names just a few of
  // them, so a hole in the middle of a block would show only here.
  for (int at = 67; at < 151; at += 2) EXPECT_NE(probe.At(at), nullptr) << at;
  for (int at = 199; at < 499; at += 2) EXPECT_NE(probe.At(at), nullptr) << at;
}

TEST(TeamRecordsLayout, SmallRecordFieldsSitAtTheirOffsets) {
  using K = FieldKind;
  ExpectField<CoachRecord>(0, K::Byte, 1);
  ExpectField<CoachRecord>(972, K::Byte, 1);
  ExpectField<CoachRecord>(973, K::Text, 12);
  ExpectField<CoachRecord>(985, K::Byte, 1);
  ExpectField<CoachRecord>(986, K::Byte, 1);
  ExpectField<CoachRecord>(987, K::Long, 4);
  ExpectField<CoachRecord>(991, K::Byte, 1);
  ExpectField<CoachRecord>(1007, K::Byte, 1);
  ExpectField<CoachRecord>(1039, K::Byte, 1);
  ExpectField<CoachRecord>(1369, K::Byte, 1);
  ExpectField<PlayerGameDataRecord>(0, K::Byte, 1);
  ExpectField<PlayerGameDataRecord>(1, K::Integer, 2);
  ExpectField<PlayerGameDataRecord>(61, K::Byte, 1);
  ExpectField<PlayerGameDataRecord>(91, K::Integer, 2);
  ExpectField<PlayerGameDataRecord>(149, K::Integer, 2);
  ExpectField<PlayerGameDataRecord>(151, K::Byte, 1);
  ExpectField<NicknameRecord>(0, K::Byte, 1);
  ExpectField<NicknameRecord>(1, K::Text, 24);
  // Single bytes run up to 11, two-byte values from 12 to 23, then one byte at 24 pushes the next
  // two-byte values to odd offsets, 25 to 32, before bytes again up to 38. Padding to even
  // addresses would break this layout.
  for (const int offset : {0, 1, 10, 11, 24, 33, 38}) ExpectField<AlternateRealityRecord>(offset, K::Byte, 1);
  for (const int offset : {12, 14, 16, 18, 20, 22, 25, 27, 29, 31})
    ExpectField<AlternateRealityRecord>(offset, K::Integer, 2);
}

TEST(TeamRecord, SeasonTotalsAreNamedByTheirRecordOffsets) {
  const std::vector<std::pair<TeamTotal, int>> table = {
      {kSackYardsLost, 67},
      {kOpponentPenaltyYards, 77},
      {kPointsScored, 79},
      {kFumbles, 83},
      {kInterceptionsThrown, 99},
      {kTurnovers, 105},
      {kFirstDowns, 107},
      {kThirdDownsConverted, 125},
      {kOpponentThirdDownsPlayed, 131},
      {kOpponentFumbles, 143},
      {kOpponentInterceptionsThrown, 159},
      {kOpponentTurnovers, 165},
      {kOpponentFirstDowns, 167},
      {kPuntReturns, 183},
      {kPuntingYards, 201},
      {kOpponentPuntReturns, 203},
      {kOpponentPuntingYards, 221},
  };
  // Each total gets a fresh image, so 1234 stands in one place only and a total that reads a
  // neighbouring offset can't pass on a value left by an earlier entry.
  for (const auto& [total, offset] : table) {
    test::ByteImage img(TeamRecord::kLength);
    img.Integer(static_cast<std::size_t>(offset), 1234);
    const auto r = DecodeRecord<TeamRecord>(img.Bytes());
    EXPECT_EQ(r.Total(total), 1234) << "offset " << offset;
  }
}

TEST(TeamRecord, HandWrittenBytesRoundTripExactly) {
  test::ByteImage img(TeamRecord::kLength);
  img.Text(0, 15, "Rivermouth").Text(15, 15, "Herons").Text(30, 20, "Dale Ambers").Byte(50, 3).Text(51, 1, "P");
  img.Text(52, 3, "RIV").Byte(55, 7).Integer(56, 1987).Byte(58, 4).Byte(59, 15).Byte(60, 9).Byte(61, 6).Byte(62, 1);
  // The -5 checks that an Integer is signed; read as unsigned it would come out as 65531.
  img.Integer(63, -5).Integer(83, 17).Integer(221, 3011);
  img.Fill(223, 10, 1).Byte(240, 1).Byte(250, 0x5A).Byte(290, 2).Byte(300, 0xA5);  // unused bytes must survive
  img.Byte(313, 5).Integer(314, 1450).Text(316, 30, "1 Harbour Way").Text(346, 20, "Rivermouth");
  img.Text(366, 2, "RM").Text(368, 5, "01234").Text(373, 12, "555-0100").Text(385, 30, "gm@example.org");
  img.Byte(415, 1).Integer(416, 2004).Integer(418, 2999);

  const auto r = DecodeRecord<TeamRecord>(img.Bytes());
  EXPECT_EQ(r.city, "Rivermouth");
  EXPECT_EQ(r.nickname, "Herons");
  EXPECT_EQ(r.coachName, "Dale Ambers");
  EXPECT_EQ(r.levelCode, "P");
  EXPECT_EQ(r.abbreviation, "RIV");
  EXPECT_EQ(r.oneByteParkNumber, 7);
  EXPECT_EQ(r.seasonYear, 1987);
  EXPECT_EQ(r.secondaryColorCode, 15);
  // Bytes 60 to 62 hold 9, 6 and 1, which add up to 16.
  EXPECT_EQ(r.won + r.lost + r.tied, 16);
  EXPECT_EQ(r.seasonTotals[0], -5);
  // Total finds the value written at 83, which is element (83 - 63) / 2 = 10 of seasonTotals.
  EXPECT_EQ(r.Total(kFumbles), 17);
  EXPECT_EQ(r.Total(kOpponentPuntingYards), 3011);
  // The flag arrays are indexed from the offset in their names: 223 + 9 = 232, 233 + 7 = 240 and
  // 283 + 7 = 290, all set above.
  EXPECT_EQ(r.flags223[9], 1);
  EXPECT_EQ(r.flags233[7], 1);
  EXPECT_EQ(r.flags283[7], 2);
  EXPECT_EQ(r.powerFigure, 1450);
  EXPECT_EQ(r.contactEmail, "gm@example.org");
  EXPECT_EQ(r.rosterFormat, kSevenRecordRosterFormat);
  // This two-byte field at 418 is separate from the one-byte park number at 55. The values differ
  // so that a mix-up shows, and 2999 would not fit in a byte.
  EXPECT_EQ(r.parkNumber, 2999);
  TeamRecordsTestExpectByteExact<TeamRecord>(img);
}

TEST(TeamRecord, ColourCodesGiveTheirRgbValues) {
  const std::int32_t cycle[8] = {0, 16711680, 65280, 16776960, 255, 16711935, 65535, 16777215};
  for (std::uint8_t code = 0; code < 16; ++code) {
    // The low three bits of a code switch on one colour channel each: bit 0 gives 16711680, bit 1
    // gives 65280 and bit 2 gives 255. Code 5 is therefore 16711680 + 255 = 16711935, and code 12
    // repeats code 4 with 255.
    const std::int32_t want = code == 8 ? 0 : cycle[code % 8];
    EXPECT_EQ(PrimaryColorRgb(code), want) << int{code};
    EXPECT_EQ(SecondaryColorRgb(code), want) << int{code};
  }
  // From 16 on the cycle no longer applies and the two functions part: the primary colour falls
  // back to white, the secondary to red. Continuing the cycle would give 99 the colour of code 3.
  for (std::uint8_t code : {16, 99, 255}) {
    EXPECT_EQ(PrimaryColorRgb(code), kRgbWhite);
    EXPECT_EQ(SecondaryColorRgb(code), kRgbRed);
  }
}

TEST(TeamMiscRecord, HandWrittenBytesRoundTripExactly) {
  test::ByteImage img(TeamMiscRecord::kLength);
  img.Long(0, 16711680).Long(4, 255).Long(8, 16711680).Long(12, 255).Text(16, 40, "Herons.jpg");
  // The text at 57, like that at 188, 499, 523 and 981 and the bytes at 547 and 980, has no member
  // assertion. Only the byte-exact check at the end covers it.
  img.Byte(56, 99).Text(57, 8, "keepme").Byte(65, 99).Byte(66, 1);
  img.Integer(67, 11).Integer(69, 2).Integer(149, -3).Text(151, 25, "herons-gm");
  img.Byte(176, 99).Byte(177, 3).Byte(178, 99).Text(179, 3, "RVM").Text(182, 3, "HER").Text(185, 3, "RH");
  img.Text(188, 5, "xyz").Byte(193, 4).Byte(194, 5).Byte(195, 6).Byte(196, 7).Byte(197, 8).Byte(198, 99);
  // Each period takes four bytes, a season value and then a game value. Period 3 starts at 199 +
  // 12 = 211, element 6; the game value of period 5 is at 221, element 11. The opponent's block
  // follows at 223 with the same shape.
  img.Integer(199 + 4 * 3, 14).Integer(199 + 4 * 5 + 2, 3).Integer(223 + 4 * 1, 7).Integer(497, 42);
  img.Text(499, 4, "ab").Integer(503, 9).Integer(521, 10).Text(523, 7, "cd").Byte(530, 99).Fill(531, 11, 5);
  img.Byte(542, 22).Long(543, 8421504).Byte(547, 0x77).Integer(548, 1987).Text(550, 24, "Tlv Cheer 4").Byte(574, 23);
  img.Integer(575, 120).Integer(577, 6).Integer(611, 1).Byte(615, 201).Byte(630, 9);
  // 12.5 and -0.25 have exact binary forms, so they can be compared without rounding getting in
  // the way.
  img.Double(631, 12.5).Double(655, -0.25).Byte(663, 1).Byte(664, 5).Byte(669, 2).Integer(670, 2000);
  img.Byte(673, 3).Byte(747, 1).Byte(749, 12).Byte(823, 4).Byte(824, 1).Byte(829, 20);
  img.Text(830, 30, "Pic1.jpg").Text(860, 30, "Pic2.jpg").Text(890, 30, "Fair.jpg").Text(920, 30, "Rain.jpg");
  img.Text(950, 30, "Snow.jpg").Byte(980, 0x33).Text(981, 18, "tail").Byte(999, 8);

  const auto r = DecodeRecord<TeamMiscRecord>(img.Bytes());
  // Blue sits in the high byte of a colour and red in the low one: 16711680 is 0xFF0000 and means
  // blue, 255 means red. Reading them in the usual red-first order would swap the two.
  EXPECT_EQ(r.primaryColor, kRgbBlue);
  EXPECT_EQ(r.secondaryColorCopy, kRgbRed);
  EXPECT_EQ(r.logoFileName, "Herons.jpg");
  EXPECT_EQ(r.colorsFilledMarker, TeamMiscRecord::kColorsFilledMarker);
  EXPECT_EQ(r.pair67[0], 11);
  EXPECT_EQ(r.pair67[1], 2);
  // Element 11 of two-byte values from 127 lies at 127 + 22 = 149, the last counter before the
  // text at 151.
  EXPECT_EQ(r.pairs127[11], -3);
  EXPECT_EQ(r.timeZone, TeamMiscRecord::kPacific);
  EXPECT_EQ(r.alternativeAbbreviations[2], "RH");
  EXPECT_EQ(r.bytePair196[1], 8);
  EXPECT_EQ(r.pointsByQuarter[2 * 3], 14) << "season points of the third quarter";
  EXPECT_EQ(r.pointsByQuarter[2 * 5 + 1], 3) << "game points in overtime";
  EXPECT_EQ(r.opponentPointsByQuarter[2], 7);
  EXPECT_EQ(r.pair495[1], 42);
  EXPECT_EQ(r.pair519[1], 10);
  EXPECT_EQ(r.managerDraftPriorities[10], TeamMiscRecord::kDefaultManagerPriority);
  EXPECT_EQ(r.thirdColor, 8421504);
  EXPECT_EQ(r.soundName, TeamMiscRecord::kDefaultSoundName);
  EXPECT_EQ(r.soundNameMarker, TeamMiscRecord::kSoundNameMarker);
  EXPECT_EQ(r.rushingFirstDowns[0], 120);
  EXPECT_EQ(r.rushingFirstDowns[1], 6);
  EXPECT_EQ(r.opponentFourthDownsMade[0], 1);
  EXPECT_EQ(r.bytePairs615[15], 9);
  EXPECT_DOUBLE_EQ(r.doublePair631[0], 12.5);
  EXPECT_DOUBLE_EQ(r.doublePair647[1], -0.25);
  EXPECT_EQ(r.homeWon, 5);
  EXPECT_EQ(r.divisionTied, 2);
  EXPECT_EQ(r.formatValue, TeamMiscRecord::kFormatValue);
  EXPECT_EQ(r.injuryGamesBySlot[1], 3);
  // Slot 75 is the last one: 672 + 75 = 747, and the other array starts at 748 and ends at 748 +
  // 75 = 823. They lie back to back, so index 76 of the first would already be slot 0 of the
  // second.
  EXPECT_EQ(r.injuryGamesBySlot[75], 1);
  EXPECT_EQ(r.playsOutBySlot[1], 12);
  EXPECT_EQ(r.playsOutBySlot[75], 4);
  EXPECT_EQ(r.furtherWon, 1);
  EXPECT_EQ(r.conferenceTied, 20);
  EXPECT_EQ(r.pictureNames830[1], "Pic2.jpg");
  EXPECT_EQ(r.horizontalFieldPictures[2], "Snow.jpg");
  EXPECT_EQ(r.validatedMark, TeamMiscRecord::kValidatedMark);
  TeamRecordsTestExpectByteExact<TeamMiscRecord>(img);
}

TEST(CoachRecord, HandWrittenBytesRoundTripExactly) {
  test::ByteImage img(CoachRecord::kLength);
  img.Byte(0, 1).Byte(972, 2).Text(973, 12, "hunter2").Byte(985, 1).Byte(986, 3).Long(987, 1000);
  // Writes the first and last byte of each array: the salt fills 991 to 1006 (16 bytes), the
  // digest 1007 to 1038 (32 bytes), and settings1039 runs on to 1369, the last used byte.
  img.Byte(991, 5).Byte(1006, 6).Byte(1007, 7).Byte(1038, 8).Byte(1039, 9).Byte(1369, 4);
  img.Fill(1370, 20, 0xEE).Byte(2499, 0x42);  // bytes past the used part are carried unchanged
  const auto r = DecodeRecord<CoachRecord>(img.Bytes());
  EXPECT_EQ(r.settings[0], 1);
  EXPECT_EQ(r.settings[972], 2);
  EXPECT_EQ(r.lockPassword, "hunter2");
  EXPECT_EQ(r.lockFlag, CoachRecord::kLocked);
  EXPECT_EQ(r.passwordHashMarker, 3);
  EXPECT_EQ(r.passwordIterations, 1000);
  EXPECT_EQ(r.passwordSalt.front(), 5);
  EXPECT_EQ(r.passwordSalt.back(), 6);
  EXPECT_EQ(r.passwordDigest.front(), 7);
  EXPECT_EQ(r.passwordDigest.back(), 8);
  EXPECT_EQ(r.settings1039.front(), 9);
  EXPECT_EQ(r.settings1039.back(), 4);
  TeamRecordsTestExpectByteExact<CoachRecord>(img);
}

TEST(ScoutingLog, EntriesAreTenBytesWithDownAndDefensiveCall) {
  test::ByteImage img(ScoutingLog::kLength);
  // Entry n starts at 10 * n, with the down in its first byte and the defensive call four bytes
  // later. Entry 2 thus uses 20 and 24, and entry 2999 uses 29990 and 29994. Bytes 29 and 29999
  // end their entries and are covered by the byte-exact check.
  img.Byte(20, 3).Byte(24, ScoutingLog::kPassCall).Byte(29, 0x7F).Byte(29990, 4).Byte(29994, 5).Byte(29999, 1);
  const auto log = DecodeRecord<ScoutingLog>(img.Bytes());
  EXPECT_TRUE(log.IsEmpty(0));
  EXPECT_EQ(log.Down(2), 3);
  EXPECT_EQ(log.DefensiveCall(2), ScoutingLog::kPassCall);
  EXPECT_EQ(log.Down(2999), 4);
  EXPECT_EQ(log.DefensiveCall(2999), ScoutingLog::kGoalLineCall);
  // Valid entries are 0 to 2999. Entry 3000 would start at byte 30000, just past the record, so
  // both ends of the range must throw instead of reading outside it.
  EXPECT_THROW(log.Down(3000), std::out_of_range);
  EXPECT_THROW(log.Down(-1), std::out_of_range);
  TeamRecordsTestExpectByteExact<ScoutingLog>(img);
}

TEST(PlayerGameDataRecord, HandWrittenBytesRoundTripExactly) {
  test::ByteImage img(PlayerGameDataRecord::kLength);
  // Thirty values fill 1 to 60, thirty game references 61 to 90 and thirty more values 91 to 150.
  // The 250 here and the 192 below exceed 127, so those bytes must be read as unsigned.
  img.Byte(0, 99).Integer(1, 212).Integer(59, -1).Byte(61, 17).Byte(90, 250).Integer(91, 33).Integer(149, 8);
  // The text spans 152 to 251 and so ends exactly with the 252 used bytes, while 400 lies in the
  // tail. Both must come back unchanged.
  img.Byte(151, 192).Text(152, 100, "a note the team loader leaves alone").Byte(400, 0x10);
  const auto r = DecodeRecord<PlayerGameDataRecord>(img.Bytes());
  EXPECT_EQ(r.marker, PlayerGameDataRecord::kCategoriesClearedMarker);
  EXPECT_EQ(r.bestValues[0], 212);
  EXPECT_EQ(r.bestValues[29], -1);
  EXPECT_EQ(r.bestGameReferences[0], 17);
  EXPECT_EQ(r.bestGameReferences[29], 250);
  EXPECT_EQ(r.lastGameValues[0], 33);
  EXPECT_EQ(r.lastGameValues[29], 8);
  EXPECT_EQ(r.lastGameOpponent, 192);
  TeamRecordsTestExpectByteExact<PlayerGameDataRecord>(img);
}

TEST(NicknameAndAlternateRecords, HandWrittenBytesRoundTripExactly) {
  test::ByteImage nick(NicknameRecord::kLength);
  nick.Byte(0, 22).Text(1, 24, "The Bus");
  const auto n = DecodeRecord<NicknameRecord>(nick.Bytes());
  EXPECT_EQ(n.marker, NicknameRecord::kBuiltInNicknamesMarker);
  EXPECT_EQ(n.nickname, "The Bus");
  TeamRecordsTestExpectByteExact<NicknameRecord>(nick);

  test::ByteImage alt(AlternateRealityRecord::kLength);
  // Neighbouring fields get different values, so reading one offset too far shows. The byte at 45
  // lies beyond the 39 used and is there for the byte-exact check.
  alt.Byte(0, 14).Byte(1, 77).Byte(7, 120).Byte(11, 2).Integer(12, 300).Integer(14, 9999).Integer(22, -7);
  alt.Byte(24, 9).Integer(25, 41).Integer(31, 5).Byte(33, 1).Byte(34, 3).Byte(35, 4).Byte(38, 6).Byte(45, 0xCC);
  const auto a = DecodeRecord<AlternateRealityRecord>(alt.Bytes());
  EXPECT_EQ(a.Games, 14);
  EXPECT_EQ(a.RushAverageFactor, 77);
  EXPECT_EQ(a.KickReturnFactor, 120);
  EXPECT_EQ(a.Fumbles, 2);
  EXPECT_EQ(a.RushUsage, 300);
  EXPECT_EQ(a.ReceivingUsage, 9999);
  EXPECT_EQ(a.ExtraUsage3, -7);
  EXPECT_EQ(a.FieldGoalFactor, 9);
  EXPECT_EQ(a.RushLong, 41);
  EXPECT_EQ(a.InterceptionLong, 5);
  EXPECT_EQ(a.RunDefense, 1);
  EXPECT_EQ(a.PassDefense, 3);
  EXPECT_EQ(a.PassRush, 4);
  EXPECT_EQ(a.Receiving, 6);
  TeamRecordsTestExpectByteExact<AlternateRealityRecord>(alt);
}

}  // namespace
}  // namespace fb
