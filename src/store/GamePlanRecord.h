#pragma once
// A team's computer game plan, one record per team number in FbGameplan.
// The coaching tables are unsigned bytes indexed by the situation bands; the
// index helpers below give an element's position inside its table, so that
// a table's base offset plus the position is the element's record offset.

#include <array>
#include <cstdint>
#include <string>

#include "platform/RecordCodec.h"

namespace fb {

// (down 1..4, to-go band 1..7): 28-byte tables.
constexpr int DownBandIndex(int down, int toGoBand) { return (down - 1) + (toGoBand - 1) * 4; }
// (down, to-go band, choice or kind 1..): 28 bytes per choice or kind.
constexpr int DownBandChoiceIndex(int down, int toGoBand, int choice) {
  return DownBandIndex(down, toGoBand) + (choice - 1) * 28;
}
// (time band 0..7, score band 0..10): 88-byte tables.
constexpr int TimeScoreIndex(int timeBand, int scoreBand) { return timeBand + scoreBand * 8; }
// FourthDownPlan: (fourth-down to-go band 1..7, field band 1..7).
constexpr int FourthDownIndex(int toGoBand, int fieldBand) { return (toGoBand - 1) + (fieldBand - 1) * 7; }
// QuickDefenseBlitzer: (quick defence 1..20, blitz-list entry 1..9).
constexpr int QuickDefenseBlitzerIndex(int quickDefense, int entry) { return (quickDefense - 1) + (entry - 1) * 20; }

struct TeamGamePlan {
  static constexpr int kLength = 10000;
  // The plan proper; the bytes after it are carried as they were read.
  static constexpr int kBytesUsed = 5453;

  // Upgrade markers: a field group whose marker holds another value gets its
  // defaults at the next load. Only the plan-valid marker is ever cleared again:
  // by a loader that finds an impossible formation choice.
  static constexpr std::int16_t kLineupsBuiltMarker = 85;          // depth charts and lineups built
  static constexpr std::uint8_t kFourthDownMarker = 99;            // FourthDownPlan initialised
  static constexpr std::uint8_t kOffenseOptionMarker = 99;         // OtherTwoBackSetLevel initialised
  static constexpr std::uint8_t kFontMarker = 99;                  // TeamFontName valid
  static constexpr std::uint8_t kFieldPictureMarker = 82;          // field pictures assigned
  static constexpr std::uint8_t kFreeSafetyMarker = 123;           // FreeSafetySlotByFormation initialised
  static constexpr std::uint8_t kFormationNumberingMarker = 123;   // formations in the current numbering
  static constexpr std::uint8_t kPreviousFormationNumbering = 55;  // formations in the numbering before it
  static constexpr std::uint8_t kPlayerUpgradeMarker1 = 99;        // durability qualifiers derived from workload
  static constexpr std::uint8_t kQuickDefenseMarker = 15;          // default quick defences installed
  static constexpr std::uint8_t kPlayerUpgradeMarker2 = 99;    // formation choices limited by the roster's receivers
  static constexpr std::uint8_t kNextGameMarker = 22;          // both next-game adjustments initialised
  static constexpr std::uint8_t kDefenseSpecialMarker = 33;    // one DefenseSpecialAdjustment cell set
  static constexpr std::uint8_t kPlanValidMarker = 177;        // every formation choice valid
  static constexpr std::uint8_t kHistoricalSidesMarker = 123;  // fixed sides set for old seasons
  static constexpr std::uint8_t kSwapOptionsMarker = 99;       // corner match and swap tables initialised
  static constexpr std::uint8_t kSpecialFormationMarker = 99;  // OffenseSpecialFormation converted
  static constexpr std::uint8_t kRunMixMarker = 66;            // run percentages and mix rescaled
  static constexpr std::uint8_t kUniformMarker = 33;           // uniform picture names initialised
  static constexpr std::uint8_t kCoachPictureMarker = 33;      // coach picture name initialised
  static constexpr std::uint8_t kFlexMarker = 123;             // flex formations valid
  static constexpr std::uint8_t kDefensePlanMarker = 22;       // defensive plan regenerated once
  static constexpr std::uint8_t kOldEraOffenseMarker = 99;     // offensive plan regenerated once, old seasons
  static constexpr std::uint8_t kCoverTightEndMarker = 99;     // tight-end cover minimums valid
  static constexpr std::uint8_t kNickelRunMarker = 99;         // nickel RUN weights recomputed
  static constexpr std::uint8_t kCoverReceiversMarker = 99;    // CoverReceiversBasis initialised

  std::array<std::uint8_t, kLength> stored{};

  std::int16_t LineupsBuiltMarker = 0;
  std::uint8_t Reserved2 = 0;
  std::uint8_t BaseOffenseFormation = 0;  // 1..13
  std::uint8_t BaseDefenseFormation = 0;  // 1..16
  std::array<std::uint8_t, 49> Reserved5{};
  std::array<std::uint8_t, 49> FourthDownPlan{};  // FourthDownIndex
  std::uint8_t FourthDownMarker = 0;
  std::uint8_t OnsideKickOption = 0;
  std::uint8_t SidelinePuntOption = 0;
  std::uint8_t EndZoneKickReturnOption = 0;
  std::uint8_t BlockPuntsOption = 0;
  std::uint8_t LongFieldGoalOption = 0;
  std::uint8_t DeepPuntReturnersOption = 0;
  std::array<std::uint8_t, 140> OffenseFormationChoice{};  // DownBandChoiceIndex, choices 1..5
  std::array<std::uint8_t, 28> RunPercent{};
  std::array<std::uint8_t, 168> RunPreference{};   // DownBandChoiceIndex, kinds 1..6
  std::array<std::uint8_t, 168> PassPreference{};  // DownBandChoiceIndex, kinds 1..6
  std::array<std::uint8_t, 11> OffenseFieldPositionAdjustment{};
  std::array<std::uint8_t, 88> OffenseSpecialAdjustment{};  // TimeScoreIndex
  std::array<std::uint8_t, 88> OffenseSpecialFormation{};   // TimeScoreIndex
  // The game screens call it the two-back alignment: 0 pro set, 1 I formation.
  std::uint8_t DefaultTwoBackSet = 0;
  std::array<std::uint8_t, 28> ShotgunLevel{};
  std::array<std::uint8_t, 28> PlayActionLevel{};
  std::array<std::uint8_t, 28> RunCounterLevel{};
  std::array<std::uint8_t, 28> RunWeakLevel{};
  std::array<std::uint8_t, 28> SpareOffenseLevel{};
  std::array<std::uint8_t, 28> ExtraPassBlockersLevel{};
  std::array<std::uint8_t, 28> OtherTwoBackSetLevel{};
  std::array<std::uint8_t, 28> PistolLevel{};
  std::array<std::uint8_t, 28> HardCountLevel{};
  std::array<std::uint8_t, 28> QbOptionPlaysLevel{};
  std::uint8_t OffenseOptionMarker = 0;
  std::array<std::uint8_t, 140> DefenseCallPreference{};   // DownBandChoiceIndex, kinds 1..5
  std::array<std::uint8_t, 140> DefenseFormationChoice{};  // DownBandChoiceIndex, choices 1..5
  std::array<std::uint8_t, 11> DefenseFieldPositionAdjustment{};
  std::array<std::uint8_t, 88> DefenseSpecialAdjustment{};  // TimeScoreIndex
  std::array<std::uint8_t, 88> DefenseSpecialFormation{};   // TimeScoreIndex
  std::array<std::uint8_t, 28> BlitzOneOption{};
  std::array<std::uint8_t, 28> BlitzTwoOption{};
  std::array<std::uint8_t, 28> BlitzThreeOption{};
  std::array<std::uint8_t, 28> BlitzFourPlusOption{};
  std::array<std::uint8_t, 28> DefensiveBackBlitzOption{};
  std::array<std::uint8_t, 28> KeyRunnersOption{};
  std::array<std::uint8_t, 28> DoubleReceiversOption{};
  std::array<std::uint8_t, 28> DoubleTwoReceiversOption{};
  std::array<std::uint8_t, 28> VaryCoverDepthOption{};
  std::array<std::uint8_t, 28> ManCoverageOption{};
  std::array<std::uint8_t, 28> LineSlantOption{};
  std::array<std::uint8_t, 28> AggressiveOption{};
  std::array<std::uint8_t, 28> ConservativeOption{};
  std::array<std::uint8_t, 28> CornerbackSwapOption{};
  std::array<std::uint8_t, 6> Reserved1942{};
  std::uint8_t GoalLineInside = 0;
  std::uint8_t FontMarker = 0;
  std::string TeamFontName;
  std::uint8_t PlanTeamNumber = 0;
  std::array<std::uint8_t, 2> Reserved1971{};
  std::array<std::string, 3> FieldPictureName;  // clear, rain, snow
  std::uint8_t FieldPictureMarker = 0;
  std::uint8_t AlwaysUseSingleWing = 0;
  std::array<std::uint8_t, 2> Reserved2065{};
  // The coverage code's free-safety slots; defensive formation f at f - 1.
  std::array<std::uint8_t, 16> FreeSafetySlotByFormation{};
  std::uint8_t FreeSafetyMarker = 0;
  std::uint8_t FormationNumberingMarker = 0;
  std::string Reserved2085;
  std::uint8_t Reserved2086 = 0;
  std::uint8_t PlayerUpgradeMarker1 = 0;
  std::uint8_t AlwaysUseWishbone = 0;  // the wishbone check box
  std::array<std::uint8_t, 28> QbSpyOption{};
  std::array<std::uint8_t, 28> RunVersusThreeBacksOption{};
  std::uint8_t QuickDefenseMarker = 0;
  std::array<std::string, 20> QuickDefenseLabel;
  std::array<std::uint8_t, 20> QuickDefenseFormation{};
  std::array<std::uint8_t, 20> QuickDefenseKeyRunner{};
  std::array<std::uint8_t, 20> QuickDefenseDoubleOne{};
  std::array<std::uint8_t, 20> QuickDefenseDoubleTwo{};
  std::array<std::uint8_t, 180> QuickDefenseBlitzer{};  // QuickDefenseBlitzerIndex
  std::array<std::uint8_t, 20> QuickDefenseCoverage{};
  std::array<std::uint8_t, 20> QuickDefenseRunSupport{};
  std::array<std::uint8_t, 20> QuickDefenseLinePlay{};
  std::uint8_t PlayerUpgradeMarker2 = 0;
  std::int16_t NextGameOffenseRunAdjustment = 0;
  std::int16_t NextGameDefenseRunAdjustment = 0;
  std::uint8_t NextGameMarker = 0;
  // Usage snapshots by roster slot. Note the two index bases: the games
  // table has no entry 0 (slot p at p - 1), the others do (slot p at p).
  std::array<std::uint8_t, 75> UsageBaseGamesMissed{};
  std::uint8_t DefenseSpecialMarker = 0;
  std::uint8_t PlanValidMarker = 0;
  std::array<std::int16_t, 76> UsageBaseRushes{};
  std::array<std::uint8_t, 76> UsageBaseReceptions{};
  std::array<std::int16_t, 76> UsageBasePasses{};
  std::array<std::uint8_t, 76> UsageBaseKickReturns{};
  std::array<std::uint8_t, 76> UsageBasePuntReturns{};
  std::array<std::uint8_t, 76> UsageBasePunts{};
  std::array<std::uint8_t, 76> UsageBaseFieldGoals{};
  std::uint8_t HistoricalSidesMarker = 0;
  std::uint8_t Reserved3734 = 0;
  std::array<std::uint8_t, 13> FormationOverride{};  // offensive formation k at k - 1
  std::uint8_t SwapOptionsMarker = 0;
  std::array<std::uint8_t, 28> DefensiveEndSwapOption{};
  std::array<std::uint8_t, 28> OutsideLinebackerSwapOption{};
  std::uint8_t CornerMatchOption = 0;  // corner match: 0 by rate, 1 by left/right
  std::uint8_t SpecialFormationMarker = 0;
  std::uint8_t RunMixMarker = 0;
  std::uint8_t UniformMarker = 0;
  std::array<std::string, 2> UniformPictureName;  // road, home
  std::uint8_t CoachPictureMarker = 0;
  std::string CoachPictureName;
  std::uint8_t FlexMarker = 0;
  // The formations stored for platoons (flex formations) 1 and 2, entry k at
  // index k; the other entries carry no formation.
  std::array<std::uint8_t, 21> FlexOffenseFormation{};
  std::array<std::uint8_t, 21> FlexDefenseFormation{};
  std::uint8_t RotateFlexOffenses = 0;
  std::uint8_t RotateFlexDefenses = 0;
  std::uint8_t DefensePlanMarker = 0;
  std::uint8_t OldEraOffenseMarker = 0;
  std::uint8_t CoverTightEndMarker = 0;
  // The tight-end cover rating and average minimums of the coverage code.
  std::uint8_t CoverTightEndRatingMinimum = 0;
  std::uint8_t CoverTightEndAvgMinimum = 0;
  std::uint8_t NickelRunMarker = 0;
  std::uint8_t CoverReceiversMarker = 0;
  std::uint8_t CoverReceiversBasis = 0;  // read through CoverageRankMethod
  std::string Reserved3953;              // the coach's notes

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Integer(0, r.LineupsBuiltMarker);
    io.Byte(2, r.Reserved2);
    io.Byte(3, r.BaseOffenseFormation);
    io.Byte(4, r.BaseDefenseFormation);
    io.Bytes(5, r.Reserved5);
    io.Bytes(54, r.FourthDownPlan);
    io.Byte(103, r.FourthDownMarker);
    io.Byte(104, r.OnsideKickOption);
    io.Byte(105, r.SidelinePuntOption);
    io.Byte(106, r.EndZoneKickReturnOption);
    io.Byte(107, r.BlockPuntsOption);
    io.Byte(108, r.LongFieldGoalOption);
    io.Byte(109, r.DeepPuntReturnersOption);
    io.Bytes(110, r.OffenseFormationChoice);
    io.Bytes(250, r.RunPercent);
    io.Bytes(278, r.RunPreference);
    io.Bytes(446, r.PassPreference);
    io.Bytes(614, r.OffenseFieldPositionAdjustment);
    io.Bytes(625, r.OffenseSpecialAdjustment);
    io.Bytes(713, r.OffenseSpecialFormation);
    io.Byte(801, r.DefaultTwoBackSet);
    io.Bytes(802, r.ShotgunLevel);
    io.Bytes(830, r.PlayActionLevel);
    io.Bytes(858, r.RunCounterLevel);
    io.Bytes(886, r.RunWeakLevel);
    io.Bytes(914, r.SpareOffenseLevel);
    io.Bytes(942, r.ExtraPassBlockersLevel);
    io.Bytes(970, r.OtherTwoBackSetLevel);
    io.Bytes(998, r.PistolLevel);
    io.Bytes(1026, r.HardCountLevel);
    io.Bytes(1054, r.QbOptionPlaysLevel);
    io.Byte(1082, r.OffenseOptionMarker);
    io.Bytes(1083, r.DefenseCallPreference);
    io.Bytes(1223, r.DefenseFormationChoice);
    io.Bytes(1363, r.DefenseFieldPositionAdjustment);
    io.Bytes(1374, r.DefenseSpecialAdjustment);
    io.Bytes(1462, r.DefenseSpecialFormation);
    io.Bytes(1550, r.BlitzOneOption);
    io.Bytes(1578, r.BlitzTwoOption);
    io.Bytes(1606, r.BlitzThreeOption);
    io.Bytes(1634, r.BlitzFourPlusOption);
    io.Bytes(1662, r.DefensiveBackBlitzOption);
    io.Bytes(1690, r.KeyRunnersOption);
    io.Bytes(1718, r.DoubleReceiversOption);
    io.Bytes(1746, r.DoubleTwoReceiversOption);
    io.Bytes(1774, r.VaryCoverDepthOption);
    io.Bytes(1802, r.ManCoverageOption);
    io.Bytes(1830, r.LineSlantOption);
    io.Bytes(1858, r.AggressiveOption);
    io.Bytes(1886, r.ConservativeOption);
    io.Bytes(1914, r.CornerbackSwapOption);
    io.Bytes(1942, r.Reserved1942);
    io.Byte(1948, r.GoalLineInside);
    io.Byte(1949, r.FontMarker);
    io.Text(1950, 20, r.TeamFontName);
    io.Byte(1970, r.PlanTeamNumber);
    io.Bytes(1971, r.Reserved1971);
    io.Texts(1973, 30, r.FieldPictureName);
    io.Byte(2063, r.FieldPictureMarker);
    io.Byte(2064, r.AlwaysUseSingleWing);
    io.Bytes(2065, r.Reserved2065);
    io.Bytes(2067, r.FreeSafetySlotByFormation);
    io.Byte(2083, r.FreeSafetyMarker);
    io.Byte(2084, r.FormationNumberingMarker);
    io.Text(2085, 1, r.Reserved2085);
    io.Byte(2086, r.Reserved2086);
    io.Byte(2087, r.PlayerUpgradeMarker1);
    io.Byte(2088, r.AlwaysUseWishbone);
    io.Bytes(2089, r.QbSpyOption);
    io.Bytes(2117, r.RunVersusThreeBacksOption);
    io.Byte(2145, r.QuickDefenseMarker);
    io.Texts(2146, 25, r.QuickDefenseLabel);
    io.Bytes(2646, r.QuickDefenseFormation);
    io.Bytes(2666, r.QuickDefenseKeyRunner);
    io.Bytes(2686, r.QuickDefenseDoubleOne);
    io.Bytes(2706, r.QuickDefenseDoubleTwo);
    io.Bytes(2726, r.QuickDefenseBlitzer);
    io.Bytes(2906, r.QuickDefenseCoverage);
    io.Bytes(2926, r.QuickDefenseRunSupport);
    io.Bytes(2946, r.QuickDefenseLinePlay);
    io.Byte(2966, r.PlayerUpgradeMarker2);
    io.Integer(2967, r.NextGameOffenseRunAdjustment);
    io.Integer(2969, r.NextGameDefenseRunAdjustment);
    io.Byte(2971, r.NextGameMarker);
    io.Bytes(2972, r.UsageBaseGamesMissed);
    io.Byte(3047, r.DefenseSpecialMarker);
    io.Byte(3048, r.PlanValidMarker);
    io.Integers(3049, r.UsageBaseRushes);
    io.Bytes(3201, r.UsageBaseReceptions);
    io.Integers(3277, r.UsageBasePasses);
    io.Bytes(3429, r.UsageBaseKickReturns);
    io.Bytes(3505, r.UsageBasePuntReturns);
    io.Bytes(3581, r.UsageBasePunts);
    io.Bytes(3657, r.UsageBaseFieldGoals);
    io.Byte(3733, r.HistoricalSidesMarker);
    io.Byte(3734, r.Reserved3734);
    io.Bytes(3735, r.FormationOverride);
    io.Byte(3748, r.SwapOptionsMarker);
    io.Bytes(3749, r.DefensiveEndSwapOption);
    io.Bytes(3777, r.OutsideLinebackerSwapOption);
    io.Byte(3805, r.CornerMatchOption);
    io.Byte(3806, r.SpecialFormationMarker);
    io.Byte(3807, r.RunMixMarker);
    io.Byte(3808, r.UniformMarker);
    io.Texts(3809, 30, r.UniformPictureName);
    io.Byte(3869, r.CoachPictureMarker);
    io.Text(3870, 30, r.CoachPictureName);
    io.Byte(3900, r.FlexMarker);
    io.Bytes(3901, r.FlexOffenseFormation);
    io.Bytes(3922, r.FlexDefenseFormation);
    io.Byte(3943, r.RotateFlexOffenses);
    io.Byte(3944, r.RotateFlexDefenses);
    io.Byte(3945, r.DefensePlanMarker);
    io.Byte(3946, r.OldEraOffenseMarker);
    io.Byte(3947, r.CoverTightEndMarker);
    io.Byte(3948, r.CoverTightEndRatingMinimum);
    io.Byte(3949, r.CoverTightEndAvgMinimum);
    io.Byte(3950, r.NickelRunMarker);
    io.Byte(3951, r.CoverReceiversMarker);
    io.Byte(3952, r.CoverReceiversBasis);
    io.Text(3953, 1500, r.Reserved3953);
  }
};

// How the coverage assignment ranks receivers; the game reads an unknown
// basis as the blend.
std::uint8_t CoverageRankMethod(const TeamGamePlan& plan);

}  // namespace fb
