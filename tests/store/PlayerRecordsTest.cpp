/*
 * Checks the 100-byte player records byte by byte, and the block that joins seven of them with a
 * separate profile record. A typed sweep applies the same layout rules to each record type, and
 * one test compares the covered bytes with the documented tables. The round-trip tests write bytes
 * by hand, decode, check fields and expect identical bytes back, so offsets are pinned from
 * outside the codec. The last tests cover block order, reuse of a block and input that is too
 * short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "store/PlayerRecords.h"
#include "support/ByteImage.h"
#include "support/RecordLayout.h"

namespace fb {
namespace {

using test::ByteImage;

using test::CoveredBytes;
using test::DocumentedField;
using test::ExpectFields;

// Carries no state of its own; it lets the tests below run once for each record type in the list.
// A new 100-byte player record gets these checks by being added there.
template <class R>
class PlayerRecordSweep : public ::testing::Test {};

using PlayerRecordTypes = ::testing::Types<PlayerRecord, PlayerStatLine, PlayerLineStats, PlayerPlayKindStats,
                                           PlayerRatingsRecord, PlayerDepthRecord, PlayerProfile>;
TYPED_TEST_SUITE(PlayerRecordSweep, PlayerRecordTypes);

TYPED_TEST(PlayerRecordSweep, FieldsFitTheUsedBytesWithoutOverlap) {
  EXPECT_EQ(TypeParam::kLength, 100);
  auto fields = ProbeLayout<TypeParam>().Fields();
  // A record may name its fields out of byte order, as the ratings record does with formation 13
  // at byte 38, so they are sorted before neighbours are compared.
  std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  int end = 0;
  for (const auto& f : fields) {
    // At least, not equal: gaps are allowed here, since some records leave bytes unnamed. Which
    // bytes those are is checked separately below.
    EXPECT_GE(f.offset, end) << "field at " << f.offset << " overlaps the one before";
    end = f.offset + f.width;
  }
  EXPECT_LE(end, TypeParam::kBytesUsed);
}

// An all-zero record must not pick up default values or blank padding on the way through, or a
// record that was never filled would change when saved.
TYPED_TEST(PlayerRecordSweep, ZeroBytesDecodeToZeroFieldsAndEncodeBackToZeros) {
  const auto r = DecodeRecord<TypeParam>(std::vector<std::uint8_t>(100, 0));
  const auto out = EncodeRecord(r);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0; }));
}

// The bytes each record leaves unnamed, from the documented tables.
TEST(PlayerRecordLayout, EveryDocumentedByteIsCoveredAndNoOther) {
  // Builds the expected set: bytes 0 up to but not including the used length, less the listed
  // gaps.
  auto allBut = [](int used, std::set<int> gaps) {
    std::set<int> s;
    for (int i = 0; i < used; ++i)
      if (!gaps.count(i)) s.insert(i);
    return s;
  };
  // The first number is the used length and the set lists holes inside it. The line stats, for
  // example, use 98 bytes without a hole, which leaves bytes 98 and 99 unnamed. Both directions
  // count: a field that is missing and one that covers an undocumented byte fail alike.
  EXPECT_EQ(CoveredBytes<PlayerRecord>(), allBut(100, {3, 46}));
  EXPECT_EQ(CoveredBytes<PlayerStatLine>(), allBut(100, {}));
  EXPECT_EQ(CoveredBytes<PlayerLineStats>(), allBut(98, {}));
  EXPECT_EQ(CoveredBytes<PlayerPlayKindStats>(), allBut(100, {}));
  EXPECT_EQ(CoveredBytes<PlayerRatingsRecord>(), allBut(100, {34, 35, 36, 37, 43, 57}));
  EXPECT_EQ(CoveredBytes<PlayerDepthRecord>(), allBut(99, {}));
  EXPECT_EQ(CoveredBytes<PlayerProfile>(), allBut(71, {}));
}

// Each round trip writes the bytes by hand, fills the unnamed bytes with a
// pattern, decodes, checks the fields, and expects the very same bytes back.
template <class R>
void PlayerRecordsTestExpectByteExact(const ByteImage& img, const R& r) {
  // The whole record is compared, unnamed bytes included, so a codec that dropped what it does not
  // understand would fail here.
  const auto out = EncodeRecord(r);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(PlayerRecordRoundTrip, PlayerRecord) {
  ByteImage img(100);
  // Bytes 3 and 46 belong to no field. Their marks are there to be carried through unchanged.
  img.Byte(0, 12).Byte(2, 7).Byte(3, 0xEE).Byte(5, 3).Byte(6, kInactiveListMark).Text(7, 1, "O");
  img.Text(10, 20, "Walker,Doak").Text(30, 10, "D.Walker").Byte(40, 24).Byte(46, 0xDD).Text(49, 1, "+");
  img.Text(50, 5, "HB").Text(55, 5, "").Text(60, 5, "KR").Byte(71, 9).Byte(79, 2).Byte(82, 1).Byte(84, 14);
  // The negative number shows that two-byte figures are signed. The four-byte salary at 96 ends
  // exactly at the record's last byte.
  img.Integer(89, -4).Byte(93, 3).Long(96, 32000);
  const auto r = DecodeRecord<PlayerRecord>(img.Bytes());
  EXPECT_EQ(r.uniformNumber, 12);
  EXPECT_EQ(r.teamNumber, 7);
  EXPECT_EQ(r.status, kInactiveListMark);
  EXPECT_EQ(r.rushingStyle, "O");
  EXPECT_EQ(r.fullName, "Walker,Doak");
  EXPECT_EQ(r.shortName, "D.Walker");
  EXPECT_EQ(r.penaltyTendency, "+");
  EXPECT_EQ(r.offensePosition, "HB");
  EXPECT_EQ(r.defensePosition, "");
  EXPECT_EQ(r.specialTeamsPosition, "KR");
  // Array elements are checked away from the first one to pin the starting offset: element 6 at
  // byte 71 puts the start at 65.
  EXPECT_EQ(r.passTargetSettings[6], 9);
  EXPECT_EQ(r.kickReturnerNumber, 2);
  EXPECT_EQ(r.kicker, 1);
  EXPECT_EQ(r.baseBlockingRatings[1], 14);
  EXPECT_EQ(r.kickoffReturnAdjustment, -4);
  EXPECT_EQ(r.usageSettings[2], 3);
  EXPECT_EQ(r.salary, 32000);
  PlayerRecordsTestExpectByteExact(img, r);
}

TEST(PlayerRecordRoundTrip, PlayerStatLine) {
  ByteImage img(100);
  img.Byte(0, 16).Integer(4, 250).Integer(6, -12).Integer(9, 71).Integer(13, 301).Byte(15, 88);
  // The season is one byte counted from a base year: 2006 - 1850 = 156, which fits where the full
  // year would not.
  img.Integer(30, 4102).Byte(39, 140).Integer(61, 40).Byte(73, 55).Integer(86, 377).Byte(91, 2006 - 1850);
  img.Integer(92, 5).Integer(94, 6).Integer(96, 7).Byte(98, 4).Text(99, 1, "q");
  const auto r = DecodeRecord<PlayerStatLine>(img.Bytes());
  EXPECT_EQ(r.games, 16);
  EXPECT_EQ(r.rushingAttempts, 250);
  EXPECT_EQ(r.rushingYards, -12);
  EXPECT_EQ(r.longestRun, 71);
  EXPECT_EQ(r.passTargets, 301);
  EXPECT_EQ(r.receptions, 88);
  EXPECT_EQ(r.passingYards, 4102);
  EXPECT_EQ(r.tackles, 140);
  EXPECT_EQ(r.puntReturns, 40);
  EXPECT_EQ(r.longestFieldGoal, 55);
  EXPECT_EQ(r.puntReturnYardsAllowed, 377);
  EXPECT_EQ(r.seasonYearByte + kSeasonYearByteBase, 2006);
  // Three two-byte counters from 92 on; the last, at 92 + 2 x 2 = 96, ends just before the forced
  // fumbles at 98.
  EXPECT_EQ(r.afterGameCounters[2], 7);
  EXPECT_EQ(r.forcedFumbles, 4);
  EXPECT_EQ(r.injuryStatus, "q");
  PlayerRecordsTestExpectByteExact(img, r);
}

TEST(PlayerRecordRoundTrip, LineAndPlayKindStats) {
  ByteImage line(100);
  // First and last elements pin the tables. Three tables of ten two-byte figures fill bytes 0 to
  // 59, so table 2, element 9 sits at (20 + 9) x 2 = 58. Three byte tables follow, ending at 60 +
  // 29 = 89.
  line.Integer(0, 11).Integer(58, -3).Byte(60, 1).Byte(89, 2).Byte(90, 3).Byte(92, 4).Integer(94, 85);
  line.Byte(96, 9).Byte(97, 1).Text(98, 2, "zz");
  const auto l = DecodeRecord<PlayerLineStats>(line.Bytes());
  EXPECT_EQ(l.kindIntegerTables[0][0], 11);
  EXPECT_EQ(l.kindIntegerTables[2][9], -3);
  EXPECT_EQ(l.kindByteTables[0][0], 1);
  EXPECT_EQ(l.kindByteTables[2][9], 2);
  EXPECT_EQ(l.badRuns, 3);
  EXPECT_EQ(l.sacksAllowed, 4);
  EXPECT_EQ(l.penaltyYards, 85);
  EXPECT_EQ(l.kicksBlocked, 1);
  PlayerRecordsTestExpectByteExact(line, l);

  ByteImage kinds(100);
  // Byte and integer tables alternate here: two byte tables up to 19, an integer table from 20,
  // two byte tables from 40, an integer table from 60 and two more byte tables from 80. Values at
  // the edges catch a table read from its neighbour's place.
  kinds.Byte(9, 1).Byte(10, 2).Integer(20, 300).Integer(38, -1).Byte(40, 3).Byte(59, 4).Integer(60, 500);
  kinds.Byte(80, 5).Byte(99, 6);
  const auto k = DecodeRecord<PlayerPlayKindStats>(kinds.Bytes());
  EXPECT_EQ(k.byteTables[0][9], 1);
  EXPECT_EQ(k.byteTables[1][0], 2);
  EXPECT_EQ(k.integerTables[0][0], 300);
  EXPECT_EQ(k.integerTables[0][9], -1);
  EXPECT_EQ(k.byteTables[2][0], 3);
  EXPECT_EQ(k.byteTables[3][9], 4);
  EXPECT_EQ(k.integerTables[1][0], 500);
  EXPECT_EQ(k.byteTables[4][0], 5);
  EXPECT_EQ(k.byteTables[5][9], 6);
  PlayerRecordsTestExpectByteExact(kinds, k);
}

TEST(PlayerRecordRoundTrip, RatingsRecordKeepsTheFormationSlotsInFormationOrder) {
  ByteImage img(100);
  // Bytes 34 to 37, 43 and 57 are unnamed and get patterns of their own, so a loss shows up in the
  // final byte comparison.
  img.Text(0, 30, "walker.jpg").Text(30, 3, "DET").Byte(33, kOriginalTeamMarker).Fill(34, 4, 0xAA);
  img.Byte(38, 4).Byte(39, 9).Text(40, 3, "NYG").Byte(43, 0xBB).Text(44, 6, "3/1.2").Byte(50, kPhotoFileMarker);
  img.Byte(51, 7).Byte(56, 8).Byte(57, 0xCC).Byte(58, 13).Byte(59, 1).Byte(70, 11).Byte(71, 2).Byte(85, 10);
  img.Integer(86, kRatingsStandMarker).Byte(88, kCollegeRatingsMarker).Byte(89, kUsageTargetsMarker);
  img.Integer(90, 240).Integer(92, 15).Integer(94, 60).Integer(96, 4).Integer(98, 520);
  const auto r = DecodeRecord<PlayerRatingsRecord>(img.Bytes());
  EXPECT_EQ(r.photoFileName, "walker.jpg");
  EXPECT_EQ(r.originalTeam, "DET");
  EXPECT_EQ(r.currentTeam, "NYG");
  EXPECT_EQ(r.contract, "3/1.2");
  EXPECT_EQ(r.runDefenseRating, 7);
  EXPECT_EQ(r.totalDefenseRating, 8);
  EXPECT_EQ(r.receivingRating, 13);
  // Array index is formation number less one, although the bytes are not in one run. Offence 1 to
  // 12 lie at 59 to 70 and 13 at 38; defence 1 to 15 lie at 71 to 85 and 16 at 39. Code that uses
  // the arrays need not know about the split.
  EXPECT_EQ(r.offenseFormationSlots[0], 1) << "formation 1 at 59";
  EXPECT_EQ(r.offenseFormationSlots[11], 11) << "formation 12 at 70";
  EXPECT_EQ(r.offenseFormationSlots[12], 4) << "formation 13 at 38";
  EXPECT_EQ(r.defenseFormationSlots[0], 2) << "formation 1 at 71";
  EXPECT_EQ(r.defenseFormationSlots[14], 10) << "formation 15 at 85";
  EXPECT_EQ(r.defenseFormationSlots[15], 9) << "formation 16 at 39";
  EXPECT_EQ(r.ratingsMarker, kRatingsStandMarker);
  EXPECT_EQ(r.runTargets[0], 240);
  EXPECT_EQ(r.runTargets[1], 15);
  EXPECT_EQ(r.catchTargets[1], 4);
  EXPECT_EQ(r.passAttemptTarget, 520);
  PlayerRecordsTestExpectByteExact(img, r);
}

TEST(PlayerRecordRoundTrip, DepthRecordKeepsTheChartsInChartOrder) {
  ByteImage img(100);
  // Byte 5 is the salary marker although it follows directly on the first five charts, so chart 6
  // cannot be stored there and continues at 56.
  img.Byte(0, 10).Byte(4, 6).Byte(5, kSalaryMarker).Byte(6, kDurabilityBaseMarker).Byte(7, kDerivedRatingsMarker);
  img.Byte(10, 9).Text(13, 1, "d").Integer(14, 410).Integer(16, 45).Byte(22, 70).Byte(23, 5).Integer(32, 4400);
  img.Byte(38, kGameOffMark).Byte(56, 8).Byte(64, 3).Integer(65, 900).Integer(67, 61).Integer(79, 70);
  img.Byte(81, 12).Byte(82, 1).Byte(85, 'e').Byte(86, kReceivingBonusMarker).Integer(87, 14).Byte(96, 2);
  img.Byte(97, 1).Byte(98, 1).Text(99, 1, "x");
  const auto r = DecodeRecord<PlayerDepthRecord>(img.Bytes());
  EXPECT_EQ(r.depthValues[0], 10);
  EXPECT_EQ(r.depthValues[4], 6);
  EXPECT_EQ(r.depthValues[5], 8) << "chart 6 at 56";
  EXPECT_EQ(r.depthValues[13], 3) << "chart 14 at 64";
  EXPECT_EQ(r.durabilityRating, 9);
  EXPECT_EQ(r.injuryStatus, "d");
  // Many figures come in pairs, one for the season and one for the game. Here they are two bytes
  // each, at 14 and 16; swapping the element constants would exchange 410 and 45.
  EXPECT_EQ(r.fieldGoalAttemptYards[kSeasonElement], 410);
  EXPECT_EQ(r.fieldGoalAttemptYards[kGameElement], 45);
  EXPECT_EQ(r.kickoffs[kGameElement], 5);
  EXPECT_EQ(r.kickoffDistance[kSeasonElement], 4400);
  EXPECT_EQ(r.gamesOff[2], kGameOffMark);
  EXPECT_EQ(r.offensivePlays[kSeasonElement], 900);
  EXPECT_EQ(r.offensivePlays[kGameElement], 61);
  EXPECT_EQ(r.teamDefensivePlays[kGameElement], 70);
  EXPECT_EQ(r.gamesStartedOffense[kGameElement], 1);
  EXPECT_EQ(r.durabilityQualifier, 'e');
  EXPECT_EQ(r.blitzes[kSeasonElement], 14);
  EXPECT_EQ(r.missedTackles[kGameElement], 2);
  EXPECT_EQ(r.secondPuntReturner, 1);
  EXPECT_EQ(r.balancedRunnerMark, 1);
  PlayerRecordsTestExpectByteExact(img, r);
}

TEST(PlayerRecordRoundTrip, Profile) {
  ByteImage img(100);
  img.Byte(0, kProfileMarker).Text(1, 30, "Southern Methodist").Byte(31, 5).Byte(32, 11).Integer(33, 173);
  // Bytes 36 and 40 are both set in the offence flags, but just the first belongs to a situation;
  // byte 49 is the last defence situation.
  img.Byte(36, 1).Byte(40, 1).Byte(49, 1).Byte(55, 2).Byte(57, 1).Byte(60, 3).Byte(62, kUsageFlagsMarker);
  img.Byte(63, kPullWhenOutOfPositionMarker).Byte(64, 1).Byte(65, kUsageSituationsMarker);
  img.Byte(66, kCrunchAndBlowoutMarker).Byte(67, kRushingStyleClassifiedMark).Byte(68, kCoverageResetMarker);
  // Bytes 71 to 99 lie past the used part and must survive the round trip as they are.
  img.Byte(69, 6).Byte(70, kWorkloadDurabilityMarker).Fill(71, 29, 0x5A);
  const auto r = DecodeRecord<PlayerProfile>(img.Bytes());
  EXPECT_EQ(r.college, "Southern Methodist");
  EXPECT_EQ(r.heightFeet, 5);
  EXPECT_EQ(r.heightInches, 11);
  EXPECT_EQ(r.weight, 173);
  // Usage situation j is byte 34 + j (offence) and 44 + j (defence).
  EXPECT_EQ(UsageSituationFlag(r.offenseUsage, 2), 1);
  // Situations count from 1 while the array counts from 0: situation 2 is element 1, byte 36.
  // Situations 1 and 5 read 0, so neither a shift by one nor the set byte 40 may leak into them.
  EXPECT_EQ(UsageSituationFlag(r.offenseUsage, 1), 0);
  EXPECT_EQ(UsageSituationFlag(r.offenseUsage, 5), 0);
  EXPECT_EQ(r.offenseUsage[5], 1);  // byte 40: past the five situations
  EXPECT_EQ(UsageSituationFlag(r.defenseUsage, 5), 1);
  EXPECT_EQ(r.offensePreferredSide, 2);
  EXPECT_EQ(r.restWhenTired, 1);
  EXPECT_EQ(r.passBlockChoice, 3);
  EXPECT_EQ(r.pullWhenOutOfPosition, 1);
  EXPECT_EQ(r.coverageRating, 6);
  EXPECT_EQ(r.workloadDurabilityMarker, kWorkloadDurabilityMarker);
  PlayerRecordsTestExpectByteExact(img, r);
}

// The other direction from the tests above: fields are set on fresh records and looked for in the
// encoded bytes, so a decoder and encoder that share a wrong offset cannot hide it.
TEST(PlayerRecordRoundTrip, ChangedFormationSlotsAndChartsLandAtTheirScatteredOffsets) {
  PlayerRatingsRecord ratings;
  ratings.offenseFormationSlots[12] = 6;
  ratings.defenseFormationSlots[15] = 3;
  ratings.offenseFormationSlots[0] = 5;
  const auto r = EncodeRecord(ratings);
  EXPECT_EQ(r[38], 6);
  EXPECT_EQ(r[39], 3);
  EXPECT_EQ(r[59], 5);

  PlayerDepthRecord depth;
  depth.depthValues[5] = 7;
  const auto d = EncodeRecord(depth);
  EXPECT_EQ(d[56], 7);
  // Byte 5 is where chart 6 would land if the charts were written in one run, and that would
  // overwrite the salary marker.
  EXPECT_EQ(d[5], 0);
}

TEST(PlayerBlockCodec, SevenRecordsInOrderThenTheProfile) {
  ByteImage seven(kPlayerBlockBytes);
  // Each value is placed at record start plus field offset: 390 is byte 90 of the fourth record,
  // the bad runs, and 499 is the last byte of the fifth. Values in all seven records show up any
  // exchange of their order.
  seven.Text(10, 20, "Layne,Bobby").Byte(100, 12).Byte(200, 11).Byte(390, 3).Byte(499, 8).Text(500, 30, "layne.jpg");
  // Byte 699 is unnamed byte 99 of the depth record, so unnamed bytes must also survive within a
  // block.
  seven.Byte(600, 9).Byte(699, 0x77);
  ByteImage profile(kPlayerRecordLength);
  profile.Byte(0, kProfileMarker).Text(1, 30, "Texas");

  const auto b = DecodePlayerBlock(seven.Bytes(), profile.Bytes());
  EXPECT_EQ(b.player.fullName, "Layne,Bobby");
  EXPECT_EQ(b.realSeason.games, 12);
  EXPECT_EQ(b.replaySeason.games, 11);
  EXPECT_EQ(b.lineStats.badRuns, 3);
  EXPECT_EQ(b.playKindStats.byteTables[5][9], 8);
  EXPECT_EQ(b.ratings.photoFileName, "layne.jpg");
  EXPECT_EQ(b.depth.depthValues[0], 9);
  EXPECT_EQ(b.profile.college, "Texas");

  // The profile goes to a buffer of its own, as it is not part of the 700 bytes.
  std::vector<std::uint8_t> outSeven(kPlayerBlockBytes), outProfile(kPlayerRecordLength);
  EncodePlayerBlock(b, outSeven, outProfile);
  EXPECT_EQ(outSeven, seven.Bytes());
  EXPECT_EQ(outProfile, profile.Bytes());
}

// A roster read into the blocks of an earlier load: nothing of the player who
// held the block before may be left, whatever his records held.
TEST(PlayerBlockCodec, ReadInPlaceLeavesNothingOfTheBlockBefore) {
  // Nonzero in each byte, named or not, so whatever the second read fails to reset shows up as
  // 0x5A.
  const std::vector<std::uint8_t> before(kPlayerBlockBytes, 0x5A), beforeProfile(kPlayerRecordLength, 0x5A);
  ByteImage seven(kPlayerBlockBytes);
  seven.Text(10, 20, "Layne,Bobby").Byte(100, 12).Text(500, 30, "layne.jpg").Byte(699, 0x77);
  // A full block, one that stops after three records, and no records. The shorter ones matter
  // most, because the records they lack must be cleared too, not skipped.
  for (const std::size_t length :
       {std::size_t{kPlayerBlockBytes}, std::size_t{3 * kPlayerRecordLength}, std::size_t{0}}) {
    SCOPED_TRACE(length);
    const auto records = std::span<const std::uint8_t>(seven.Bytes()).first(length);
    // Fills the block with the earlier player first; the next call then decodes over it in place.
    PlayerBlock b = DecodePlayerBlock(before, beforeProfile);
    DecodePlayerBlock(records, {}, b);
    const PlayerBlock fresh = DecodePlayerBlock(records, {});

    std::vector<std::uint8_t> inPlace(kPlayerBlockBytes), inPlaceProfile(kPlayerRecordLength);
    std::vector<std::uint8_t> anew(kPlayerBlockBytes), anewProfile(kPlayerRecordLength);
    EncodePlayerBlock(b, inPlace, inPlaceProfile);
    EncodePlayerBlock(fresh, anew, anewProfile);
    // A fresh decode of the same input is the measure. Comparing encoded bytes also covers unnamed
    // ones that no field would reveal.
    EXPECT_EQ(inPlace, anew);
    // The profile was passed as empty, so it must come back as zeros although the block held 0x5A
    // before.
    EXPECT_EQ(inPlaceProfile, std::vector<std::uint8_t>(kPlayerRecordLength, 0));
    EXPECT_EQ(b.player.fullName, fresh.player.fullName);
    EXPECT_EQ(b.ratings.photoFileName, fresh.ratings.photoFileName);
    EXPECT_EQ(b.depth.injuryStatus, fresh.depth.injuryStatus);
    EXPECT_EQ(b.profile.college, "");
  }
}

TEST(PlayerBlockCodec, MissingRecordsReadAsZerosAndShortBuffersAreRefused) {
  ByteImage three(3 * kPlayerRecordLength);
  three.Byte(200, 5);
  // The input ends after the third record, the replay season, whose first byte is 200. The records
  // after it and the empty profile read as zeros, so their markers say that nothing was set.
  const auto b = DecodePlayerBlock(three.Bytes(), {});
  EXPECT_EQ(b.replaySeason.games, 5);
  EXPECT_EQ(b.ratings.ratingsMarker, 0);
  EXPECT_EQ(b.depth.salaryMarker, 0);
  EXPECT_EQ(b.profile.profileMarker, 0);

  // One byte short is already refused. Reading tolerates missing records, but writing needs room
  // for the full block.
  std::vector<std::uint8_t> small(kPlayerBlockBytes - 1), profile(kPlayerRecordLength);
  EXPECT_THROW(EncodePlayerBlock(b, small, profile), std::invalid_argument);
}

}  // namespace
}  // namespace fb
