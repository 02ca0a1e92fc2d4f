/*
 * Pins the byte layout of the game plan record, so that a change to its fields cannot silently
 * shift where data is read or written. Field positions are first listed by probing the record and
 * compared with fixed offsets and widths. Hand-built byte images are then decoded to tie named
 * fields and table indexes to record offsets, and one image is encoded again to prove that no byte
 * is lost. The last tests cover text padding and the range of one option.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "store/GamePlanRecord.h"
#include "support/ByteImage.h"

namespace fb {
namespace {

// Puts the probed fields in offset order. The tests below walk them with a running offset or
// compare them with ascending lists, so they depend on this order.
std::vector<FieldSpan> SortedFields() {
  auto fields = ProbeLayout<TeamGamePlan>().Fields();
  std::sort(fields.begin(), fields.end(), [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
  return fields;
}

TEST(GamePlanRecord, FieldsArePackedWithoutGapsOverTheUsedBytes) {
  EXPECT_EQ(TeamGamePlan::kLength, 10000);
  EXPECT_EQ(TeamGamePlan::kBytesUsed, 5453);
  int next = 0;
  for (const auto& f : SortedFields()) {
    // next is where the previous field ended. A larger offset means unused bytes and a smaller one
    // an overlap. The check is fatal because after one mismatch the later fields would tend to
    // fail for the same reason.
    ASSERT_EQ(f.offset, next) << "gap or overlap before offset " << f.offset;
    next += f.width;
  }
  // Contiguous fields could still stop short, so the end must match the used length too. Bytes
  // 5453 to 9999 belong to the record but to no field.
  EXPECT_EQ(next, TeamGamePlan::kBytesUsed);
}

TEST(GamePlanRecord, TextsAndIntegersFollowTheFileFraming) {
  std::vector<std::pair<int, int>> texts;
  std::vector<int> integers;
  for (const auto& f : SortedFields()) {
    if (f.kind == FieldKind::Text) texts.emplace_back(f.offset, f.width);
    if (f.kind == FieldKind::Integer) integers.push_back(f.offset);
  }
  // Pairs of offset and width, in ascending order of offset. The twenty labels of 25 bytes start
  // at 2146, the last at 2146 + 25 * 19 = 2621, and they end just before 2646, where the formation
  // numbers begin.
  std::vector<std::pair<int, int>> wantTexts = {{1950, 20}, {1973, 30}, {2003, 30}, {2033, 30}, {2085, 1}};
  for (int i = 0; i < 20; ++i) wantTexts.emplace_back(2146 + 25 * i, 25);
  wantTexts.insert(wantTexts.end(), {{3809, 30}, {3839, 30}, {3870, 30}, {3953, 1500}});
  EXPECT_EQ(texts, wantTexts);

  std::vector<int> wantIntegers = {0, 2967, 2969};
  // Two tables of 76 two-byte integers, with entry 0 included. The first covers 3049 to 3200, and
  // the second starts at 3277, after a table of single bytes.
  for (int p = 0; p <= 75; ++p) wantIntegers.push_back(3049 + 2 * p);
  for (int p = 0; p <= 75; ++p) wantIntegers.push_back(3277 + 2 * p);
  std::sort(wantIntegers.begin(), wantIntegers.end());
  EXPECT_EQ(integers, wantIntegers);
}

TEST(GamePlanRecord, TableIndexesGiveTheDocumentedRecordOffsets) {
  // 3rd down, to-go band 5, choice 2.
  EXPECT_EQ(DownBandChoiceIndex(3, 5, 2), 46);
  // 4th and 3 at the opponent's 25: to-go band 4, field band 4.
  EXPECT_EQ(FourthDownIndex(4, 4), 24);
  EXPECT_EQ(TimeScoreIndex(7, 10), 87);
  // Twenty quick defences with nine entries each make 180, so the last pair of arguments must give
  // 179.
  EXPECT_EQ(QuickDefenseBlitzerIndex(20, 9), 179);
  // The loader's own form of the formation-matrix rule: base + 28c + 4b + a - 33.
  for (int c = 1; c <= 5; ++c)
    for (int b = 1; b <= 7; ++b)
      for (int a = 1; a <= 4; ++a) ASSERT_EQ(DownBandChoiceIndex(a, b, c), 28 * c + 4 * b + a - 33);

  test::ByteImage img(TeamGamePlan::kLength);
  // The offsets are table start plus index: 110 + 46 = 156 for the formation choice, and 54 + 24 =
  // 78 for the fourth-down plan. Each table gets its own value, so reading the wrong table shows
  // up.
  img.Byte(156, 9).Byte(54 + 24, 4).Byte(1374 + TimeScoreIndex(4, 2), 1).Byte(1223 + DownBandChoiceIndex(3, 4, 3), 12);
  img.Byte(3902, 5).Byte(3904, 7).Byte(3923, 11).Byte(3924, 16);
  const auto plan = DecodeRecord<TeamGamePlan>(img.Bytes());
  EXPECT_EQ(plan.OffenseFormationChoice[DownBandChoiceIndex(3, 5, 2)], 9) << "record offset 156";
  EXPECT_EQ(plan.FourthDownPlan[FourthDownIndex(4, 4)], 4);
  EXPECT_EQ(1374 + TimeScoreIndex(4, 2), 1394);
  EXPECT_EQ(plan.DefenseSpecialAdjustment[TimeScoreIndex(4, 2)], 1);
  EXPECT_EQ(1223 + DownBandChoiceIndex(3, 4, 3), 1293);
  EXPECT_EQ(plan.DefenseFormationChoice[DownBandChoiceIndex(3, 4, 3)], 12);
  // Platoon numbers index these arrays directly. Platoon 1 is at offset 3902 although the array
  // starts at 3901, so entry 0 takes up a byte as well.
  EXPECT_EQ(plan.FlexOffenseFormation[1], 5);
  EXPECT_EQ(plan.FlexOffenseFormation[3], 7);
  EXPECT_EQ(plan.FlexDefenseFormation[1], 11);
  EXPECT_EQ(plan.FlexDefenseFormation[2], 16);
}

TEST(GamePlanRecord, EveryMarkerReadsAtItsOffset) {
  using P = TeamGamePlan;
  // Ties a file offset to the named constant expected there and to a reader for the field that
  // should pick it up.
  struct Case {
    int offset;
    int value;
    std::function<int(const P&)> field;
  };
  const std::vector<Case> cases = {
      {103, P::kFourthDownMarker, [](const P& p) { return p.FourthDownMarker; }},
      {1082, P::kOffenseOptionMarker, [](const P& p) { return p.OffenseOptionMarker; }},
      {1949, P::kFontMarker, [](const P& p) { return p.FontMarker; }},
      {2063, P::kFieldPictureMarker, [](const P& p) { return p.FieldPictureMarker; }},
      {2083, P::kFreeSafetyMarker, [](const P& p) { return p.FreeSafetyMarker; }},
      {2084, P::kFormationNumberingMarker, [](const P& p) { return p.FormationNumberingMarker; }},
      {2087, P::kPlayerUpgradeMarker1, [](const P& p) { return p.PlayerUpgradeMarker1; }},
      {2145, P::kQuickDefenseMarker, [](const P& p) { return p.QuickDefenseMarker; }},
      {2966, P::kPlayerUpgradeMarker2, [](const P& p) { return p.PlayerUpgradeMarker2; }},
      {2971, P::kNextGameMarker, [](const P& p) { return p.NextGameMarker; }},
      {3047, P::kDefenseSpecialMarker, [](const P& p) { return p.DefenseSpecialMarker; }},
      {3048, P::kPlanValidMarker, [](const P& p) { return p.PlanValidMarker; }},
      {3733, P::kHistoricalSidesMarker, [](const P& p) { return p.HistoricalSidesMarker; }},
      {3748, P::kSwapOptionsMarker, [](const P& p) { return p.SwapOptionsMarker; }},
      {3806, P::kSpecialFormationMarker, [](const P& p) { return p.SpecialFormationMarker; }},
      {3807, P::kRunMixMarker, [](const P& p) { return p.RunMixMarker; }},
      {3808, P::kUniformMarker, [](const P& p) { return p.UniformMarker; }},
      {3869, P::kCoachPictureMarker, [](const P& p) { return p.CoachPictureMarker; }},
      {3900, P::kFlexMarker, [](const P& p) { return p.FlexMarker; }},
      {3945, P::kDefensePlanMarker, [](const P& p) { return p.DefensePlanMarker; }},
      {3946, P::kOldEraOffenseMarker, [](const P& p) { return p.OldEraOffenseMarker; }},
      {3947, P::kCoverTightEndMarker, [](const P& p) { return p.CoverTightEndMarker; }},
      {3950, P::kNickelRunMarker, [](const P& p) { return p.NickelRunMarker; }},
      {3951, P::kCoverReceiversMarker, [](const P& p) { return p.CoverReceiversMarker; }},
  };
  // The same markers as literal numbers, in the order of the cases. The image is built from the
  // constants, so a changed constant would still round trip; this list is what catches it.
  const std::vector<int> wantValues = {99,  99, 99, 82, 123, 123, 99,  15, 99, 22, 33, 177,
                                       123, 99, 99, 66, 33,  33,  123, 22, 99, 99, 99, 99};
  // Fatal on purpose, since the loop below uses one index for both lists.
  ASSERT_EQ(cases.size(), wantValues.size());
  test::ByteImage img(P::kLength);
  // The lineups-built marker is a two-byte integer, unlike the single-byte markers in the table,
  // so it is set and checked apart from them.
  img.Integer(0, 85);
  for (const auto& c : cases) img.Byte(static_cast<std::size_t>(c.offset), static_cast<unsigned>(c.value));
  const auto plan = DecodeRecord<P>(img.Bytes());
  EXPECT_EQ(plan.LineupsBuiltMarker, P::kLineupsBuiltMarker);
  EXPECT_EQ(P::kLineupsBuiltMarker, 85);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].value, wantValues[i]) << "marker at " << cases[i].offset;
    EXPECT_EQ(cases[i].field(plan), cases[i].value) << "marker at " << cases[i].offset;
  }
}

TEST(GamePlanRecord, HandWrittenBytesRoundTripExactly) {
  // Values are placed mostly at the first or last element of a table, where a wrong start or
  // length shows. For example, byte 53 is Reserved5[48], and the 49 bytes filled from 54 end at
  // 102, directly before the marker at 103.
  test::ByteImage img(TeamGamePlan::kLength);
  img.Integer(0, 85).Byte(2, 6).Byte(3, 11).Byte(4, 16).Byte(53, 0x21).Fill(54, 49, 2).Byte(104, 3).Byte(109, 2);
  img.Byte(110, 13).Byte(249, 1).Byte(250, 55).Byte(624, 0x30).Byte(801, 1).Byte(1081, 4).Byte(1948, 10);
  img.Text(1950, 20, "Arial").Byte(1970, 17).Text(1973, 30, "Field-Clear.jpg").Text(2033, 30, "Field-Snow.jpg");
  img.Byte(2064, 1).Byte(2082, 8).Text(2085, 1, "X").Byte(2088, 1).Byte(2144, 4);
  img.Text(2146, 25, "Nickel Blitz").Text(2146 + 25 * 19, 25, "Prevent Deep").Byte(2646, 5).Byte(2965, 2);
  // The -1 checks that the two-byte integers are read as signed.
  img.Integer(2967, 5).Integer(2969, -1).Byte(2972, 3).Byte(3046, 7);
  img.Integer(3049 + 2 * 1, 301).Integer(3049 + 2 * 75, 12).Byte(3201 + 75, 88).Integer(3277 + 2 * 10, 520);
  img.Byte(3656 + 76, 9).Byte(3735, 16).Byte(3805, 1).Text(3809, 30, "Uni-Road-Rivermouth.jpg");
  img.Text(3839, 30, "Uni-Home-Rivermouth.jpg").Text(3870, 30, "Dale Ambers.jpg");
  img.Byte(3943, 1).Byte(3944, 1).Byte(3948, 8).Byte(3949, 15).Byte(3952, 2);
  img.Text(3953, 1500, "Run early, pass late.");
  img.Byte(5453, 0x99).Byte(9999, 0x42);  // past the plan: carried as read

  const auto plan = DecodeRecord<TeamGamePlan>(img.Bytes());
  EXPECT_EQ(plan.Reserved2, 6);
  EXPECT_EQ(plan.BaseOffenseFormation, 11);
  EXPECT_EQ(plan.BaseDefenseFormation, 16);
  EXPECT_EQ(plan.Reserved5[48], 0x21);
  EXPECT_EQ(plan.FourthDownPlan[48], 2);
  EXPECT_EQ(plan.OnsideKickOption, 3);
  EXPECT_EQ(plan.DeepPuntReturnersOption, 2);
  EXPECT_EQ(plan.OffenseFormationChoice[0], 13);
  EXPECT_EQ(plan.OffenseFormationChoice[139], 1);
  EXPECT_EQ(plan.RunPercent[0], 55);
  EXPECT_EQ(plan.OffenseFieldPositionAdjustment[10], 0x30);
  EXPECT_EQ(plan.DefaultTwoBackSet, 1);
  EXPECT_EQ(plan.QbOptionPlaysLevel[27], 4);
  EXPECT_EQ(plan.GoalLineInside, 10);
  // Texts come back without the rest of their fixed width: the font field is 20 bytes but compares
  // equal to five characters.
  EXPECT_EQ(plan.TeamFontName, "Arial");
  EXPECT_EQ(plan.PlanTeamNumber, 17);
  EXPECT_EQ(plan.FieldPictureName[0], "Field-Clear.jpg");
  EXPECT_EQ(plan.FieldPictureName[2], "Field-Snow.jpg");
  EXPECT_EQ(plan.AlwaysUseSingleWing, 1);
  EXPECT_EQ(plan.FreeSafetySlotByFormation[15], 8);
  EXPECT_EQ(plan.Reserved2085, "X");
  EXPECT_EQ(plan.AlwaysUseWishbone, 1);
  EXPECT_EQ(plan.RunVersusThreeBacksOption[27], 4);
  EXPECT_EQ(plan.QuickDefenseLabel[0], "Nickel Blitz");
  EXPECT_EQ(plan.QuickDefenseLabel[19], "Prevent Deep");
  EXPECT_EQ(plan.QuickDefenseFormation[0], 5);
  EXPECT_EQ(plan.QuickDefenseLinePlay[19], 2);
  EXPECT_EQ(plan.NextGameOffenseRunAdjustment, 5);
  EXPECT_EQ(plan.NextGameDefenseRunAdjustment, -1);
  EXPECT_EQ(plan.UsageBaseGamesMissed[0], 3);
  // This table has 75 entries, so its last index is 74, while the usage tables that follow it run
  // to 75.
  EXPECT_EQ(plan.UsageBaseGamesMissed[74], 7);
  EXPECT_EQ(plan.UsageBaseRushes[1], 301);
  EXPECT_EQ(plan.UsageBaseRushes[75], 12);
  EXPECT_EQ(plan.UsageBaseReceptions[75], 88);
  EXPECT_EQ(plan.UsageBasePasses[10], 520);
  EXPECT_EQ(plan.UsageBaseFieldGoals[75], 9);
  EXPECT_EQ(plan.FormationOverride[0], 16);
  EXPECT_EQ(plan.CornerMatchOption, 1);
  EXPECT_EQ(plan.UniformPictureName[1], "Uni-Home-Rivermouth.jpg");
  EXPECT_EQ(plan.CoachPictureName, "Dale Ambers.jpg");
  EXPECT_EQ(plan.RotateFlexOffenses, 1);
  EXPECT_EQ(plan.RotateFlexDefenses, 1);
  EXPECT_EQ(plan.CoverTightEndRatingMinimum, 8);
  EXPECT_EQ(plan.CoverTightEndAvgMinimum, 15);
  EXPECT_EQ(plan.CoverReceiversBasis, 2);
  EXPECT_EQ(plan.Reserved3953, "Run early, pass late.");

  const auto out = EncodeRecord(plan);
  // The comparison covers the encoded record from start to end, including the two bytes beyond the
  // last field, so a field that is decoded but not written back would fail here.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(GamePlanRecord, ChangedTextsAreWrittenBlankPadded) {
  TeamGamePlan plan{};
  plan.TeamFontName = "Arial";
  plan.QuickDefenseLabel[1] = "Goal Line";
  const auto out = EncodeRecord(plan);
  // The expected text is five letters and fifteen blanks, filling the 20-byte field. The second
  // label starts at 2146 + 25 = 2171.
  EXPECT_EQ(std::string(out.begin() + 1950, out.begin() + 1970), "Arial               ");
  EXPECT_EQ(std::string(out.begin() + 2171, out.begin() + 2196), "Goal Line                ");
  // The plan began as zeros and this label was not assigned, so its first byte stays 0 rather than
  // becoming a blank.
  EXPECT_EQ(out[2146], 0) << "an untouched label keeps its bytes";
}

TEST(GamePlanRecord, CoverageRankMethodReadsUnknownBasesAsTheBlend) {
  TeamGamePlan plan{};
  for (int basis : {0, 1, 2, 3, 4}) {
    plan.CoverReceiversBasis = static_cast<std::uint8_t>(basis);
    EXPECT_EQ(CoverageRankMethod(plan), basis);
  }
  // The basis is a single byte, so 5 and 255 are the two ends of the range outside the known
  // methods. Each must read as method 2 without the stored value being corrected first.
  for (int basis : {5, 99, 255}) {
    plan.CoverReceiversBasis = static_cast<std::uint8_t>(basis);
    EXPECT_EQ(CoverageRankMethod(plan), 2);
  }
}

}  // namespace
}  // namespace fb
