/*
 * Drives RunPlanLoadUpgrades over one team's plan and checks what it changes, which upgrades it
 * logs and which plan copies it hands out for writing. The fixture owns the side, and its stub
 * services only count calls, so no real lineups or pictures are built here. Some tests look at a
 * single load. The repair tests load once to get an upgraded plan, then alter cells or zero a
 * marker and load again, so the second log holds just the effect of that change. The receiver and
 * renumbering tests work the same way, with players set up between the two loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "coach/GamePlanLoad.h"
#include "platform/RecordCodec.h"

namespace fb {
namespace {

// The side and the counted receivers carry this number; the receiver test gives one player this
// number plus one to put him on another team.
constexpr int kGamePlanLoadTeam = 7;

// A side with its team record, a loaded (zero) era table and services that
// count their calls.
struct LoadFixture {
  // The unique_ptr makes the fixture non-copyable, so callbacks that hold its address cannot end
  // up counting on behalf of a copy.
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
  EraTables era{};
  // The counters add up over all loads of one fixture and are not reset, so a 1 after two loads
  // means that the second load did not call the service.
  int lineupsBuilt = 0;
  int neutralRebuilds = 0;
  int fieldPictures = 0;
  int workload = 0;
  // Each entry is a copy of the plan taken at the moment of the write, so a test can see which
  // markers later steps had not set yet.
  std::vector<TeamGamePlan> writes;

  // City and coach name end up in the expected picture names, such as "Uni-Home-Green Bay.jpg" and
  // "Pat Doe.jpg", so changing them here means changing those checks too.
  explicit LoadFixture(int season) {
    side->teamNumber = kGamePlanLoadTeam;
    side->team.seasonYear = static_cast<std::int16_t>(season);
    side->team.city = "Green Bay";
    side->team.coachName = "Pat Doe";
  }

  // The services capture this, so the returned context must not be used once the fixture is gone
  // or moved from. It is built afresh for each load, while the side and the counters carry over.
  PlanLoadContext Context() {
    PlanLoadServices services;
    services.buildLineups = [this](PlaySide&) { ++lineupsBuilt; };
    services.rebuildNeutralLineups = [this](PlaySide&) { ++neutralRebuilds; };
    services.assignFieldPictures = [this](PlaySide&) { ++fieldPictures; };
    services.deriveWorkloadDurability = [this](PlaySide&) { ++workload; };
    return PlanLoadContext{*side, era, 100.0, false, services};
  }

  // The log is new on each call and lists the upgrades of this load alone, whereas writes keeps
  // growing. Tests that want only the second load's writes must clear it in between.
  PlanLoadLog Load() {
    PlanLoadLog log;
    PlanLoadContext context = Context();
    RunPlanLoadUpgrades(context, log, [this](const TeamGamePlan& p) { writes.push_back(p); });
    return log;
  }

  // Gives the live plan, not a copy: what a test stores through it is what the next Load() works
  // on, and a reference kept across Load() sees the result.
  TeamGamePlan& Plan() { return side->plan; }
};

// The array's operator[] makes no bounds check, so the offset must lie between 0 and kLength - 1.
std::uint8_t ByteAt(const std::array<std::uint8_t, TeamGamePlan::kLength>& bytes, int offset) {
  return bytes[static_cast<std::size_t>(offset)];
}

// Uses a 1975 season because the list below includes steps that a 2015 team skips, such as
// OldEraOffense, WorkloadDurability and HistoricalSides.
TEST(GamePlanLoad, ZeroPlanGetsEveryDefaultAndEveryMarker) {
  LoadFixture f(1975);
  // The plan is decoded from no bytes at all. The checks on writes[0] further down rely on
  // PlanValidMarker still being 0 at the first write.
  f.Plan() = DecodeRecord<TeamGamePlan>(std::vector<std::uint8_t>{});
  const PlanLoadLog log = f.Load();

  using U = PlanUpgrade;
  // Vector equality compares order as well as content, so this list also fixes the sequence in
  // which the steps are logged. A new or moved step has to be entered at its place, not just
  // appended.
  const std::vector<U> expected{U::CoverReceivers,      U::CoverTightEnd,   U::UniformPictures,
                                U::CoachPicture,        U::FlexFormations,  U::SpecialFormations,
                                U::NickelRunWeights,    U::FreeSafetySlots, U::OtherTwoBackSet,
                                U::LineupsBuilt,        U::PlanGenerated,   U::OldEraOffense,
                                U::DefensePlan,         U::RunMix,          U::FieldPictures,
                                U::WorkloadDurability,  U::SwapOptions,     U::DefenseSpecialCell,
                                U::NextGameAdjustments, U::FourthDownPlan,  U::QuickDefenses,
                                U::FormationNumbering,  U::ReceiverLimits,  U::TeamFont,
                                U::HistoricalSides};
  EXPECT_EQ(log.applied, expected);
  EXPECT_TRUE(log.lineupsBuilt);
  EXPECT_EQ(f.lineupsBuilt, 1);
  EXPECT_EQ(f.neutralRebuilds, 1);
  EXPECT_EQ(f.fieldPictures, 1);
  EXPECT_EQ(f.workload, 1);

  // Every marker at its offset in the record, read from the bytes.
  const auto bytes = EncodeRecord(f.Plan());
  // The first two bytes form one number with the low byte first: 85 is stored as 85 followed by 0.
  EXPECT_EQ(ByteAt(bytes, 0) | (ByteAt(bytes, 1) << 8), 85);
  // Pairs of byte offset and expected value. Reading the encoded bytes rather than the fields
  // catches a change of record layout: a field that grew by one byte would shift the markers after
  // it, though each would still read correctly by name.
  const std::vector<std::pair<int, int>> markers{
      {103, 99},  {1082, 99}, {1949, 99},  {2063, 82},  {2083, 123}, {2084, 123}, {2087, 99}, {2145, 15},
      {2966, 99}, {2971, 22}, {3047, 33},  {3048, 177}, {3733, 123}, {3748, 99},  {3806, 99}, {3807, 66},
      {3808, 33}, {3869, 33}, {3900, 123}, {3945, 22},  {3946, 99},  {3947, 99},  {3950, 99}, {3951, 99}};
  for (auto [offset, value] : markers) EXPECT_EQ(ByteAt(bytes, offset), value) << "marker at " << offset;

  const TeamGamePlan& plan = f.Plan();
  // The limits match the repair cases below, where a 14 in an offensive choice or a 0 in a
  // defensive one makes the load generate the plan again.
  EXPECT_TRUE(std::all_of(plan.OffenseFormationChoice.begin(), plan.OffenseFormationChoice.end(),
                          [](std::uint8_t v) { return v >= 1 && v <= 13; }));
  EXPECT_TRUE(std::all_of(plan.DefenseFormationChoice.begin(), plan.DefenseFormationChoice.end(),
                          [](std::uint8_t v) { return v >= 1 && v <= 16; }));
  EXPECT_TRUE(
      std::all_of(plan.FourthDownPlan.begin(), plan.FourthDownPlan.end(), [](std::uint8_t v) { return v == 2; }));
  EXPECT_FALSE(plan.QuickDefenseLabel[0].empty());
  // The same name is the fallback in the font cases below: "Yu Gothic" and " Times" are both
  // replaced by it, while "times New Roman" is kept, so a small first letter is accepted.
  EXPECT_EQ(plan.TeamFontName, "Arial");
  // Entry 0 is the road uniform and entry 1 the home uniform; both names are made from the team's
  // city.
  EXPECT_EQ(plan.UniformPictureName[0], "Uni-Road-Green Bay.jpg");
  EXPECT_EQ(plan.UniformPictureName[1], "Uni-Home-Green Bay.jpg");
  EXPECT_EQ(plan.CoachPictureName, "Pat Doe.jpg");
  EXPECT_EQ(plan.CoverReceiversBasis, 2);
  EXPECT_EQ(plan.CoverTightEndRatingMinimum, 8);
  EXPECT_EQ(plan.CoverTightEndAvgMinimum, 15);
  EXPECT_EQ(plan.NextGameOffenseRunAdjustment, 5);
  EXPECT_EQ(plan.NextGameDefenseRunAdjustment, 5);
  // The flex entries are checked from index 1. These values are also what the flex repair cases
  // expect back after a bad entry.
  EXPECT_EQ(plan.FlexOffenseFormation[1], 3);
  EXPECT_EQ(plan.FlexOffenseFormation[2], 3);
  EXPECT_EQ(plan.FlexOffenseFormation[3], 3);
  EXPECT_EQ(plan.FlexDefenseFormation[1], 1);
  EXPECT_EQ(plan.FlexDefenseFormation[2], 2);
  EXPECT_EQ(plan.BaseDefenseFormation, 1);
  // The 4-3 has four backs: the free safety stands in slot 4 + 3 + 4.
  EXPECT_EQ(plan.FreeSafetySlotByFormation[0], 11);

  // Written at once twice: after the flex step and after the run mix, the
  // second carrying the whole plan as it stood then.
  ASSERT_EQ(f.writes.size(), 2U);
  // FlexFormations, SpecialFormations, NickelRunWeights, DefensePlan and RunMix each cause a write
  // when they run alone in the repair cases, yet this load makes only two, so steps share a write.
  // The first copy predates plan generation, which is why its PlanValidMarker is 0.
  EXPECT_EQ(f.writes[0].FlexMarker, 123);
  EXPECT_EQ(f.writes[0].PlanValidMarker, 0);
  EXPECT_EQ(f.writes[1].RunMixMarker, 66);
  EXPECT_EQ(f.writes[1].PlanValidMarker, 177);
  EXPECT_EQ(f.writes[1].QuickDefenseMarker, 0) << "the quick defences reach the disk with the team's save";
}

TEST(GamePlanLoad, ModernTeamSkipsTheOldSeasonUpgrades) {
  // This plan is the fixture's default one, not a decoded one. The season is far beyond the
  // old-era limits, so only the skipped steps and their markers matter here.
  LoadFixture f(2015);
  const PlanLoadLog log = f.Load();
  const auto has = [&](PlanUpgrade u) { return std::count(log.applied.begin(), log.applied.end(), u) > 0; };
  EXPECT_FALSE(has(PlanUpgrade::OldEraOffense));
  EXPECT_FALSE(has(PlanUpgrade::HistoricalSides));
  EXPECT_FALSE(has(PlanUpgrade::WorkloadDurability));
  EXPECT_EQ(f.workload, 0);
  // This marker reaches 99 although the workload service was not called, while the two markers
  // below stay 0. A set marker therefore does not prove that an upgrade was logged.
  EXPECT_EQ(f.Plan().PlayerUpgradeMarker1, 99);
  EXPECT_EQ(f.Plan().OldEraOffenseMarker, 0);
  EXPECT_EQ(f.Plan().HistoricalSidesMarker, 0);
}

TEST(GamePlanLoad, SecondLoadOfAnUpgradedPlanChangesNothing) {
  LoadFixture f(1975);
  f.Load();
  // The encoded bytes serve as the snapshot, so the final comparison covers the whole record and
  // not just the fields this test happens to know.
  const auto before = EncodeRecord(f.Plan());
  // The first load has already written the plan; without this the check for no writes would see
  // those earlier entries.
  f.writes.clear();
  const PlanLoadLog log = f.Load();
  EXPECT_TRUE(log.applied.empty());
  EXPECT_TRUE(f.writes.empty());
  EXPECT_EQ(f.lineupsBuilt, 1);
  EXPECT_EQ(EncodeRecord(f.Plan()), before);
}

// One repair: a change to an upgraded plan, what the load must make of it,
// and the upgrades it must report.
struct RepairCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and hold only characters GoogleTest accepts there, with no spaces or hyphens.
  const char* name;
  int season;
  // Runs on a plan that one load has already upgraded, so its markers are set. A case that wants a
  // step to run again has to zero that step's marker itself.
  std::function<void(TeamGamePlan&)> damage;
  std::function<void(const TeamGamePlan&)> check;
  // Compared as a whole with the second load's log. An empty list with a changed plan means a
  // silent repair: the value is corrected but no upgrade is reported.
  std::vector<PlanUpgrade> applied;
  // Only tells whether there was a write at all during the second load; the number of writes is
  // not compared.
  bool writesAtOnce;
};

// The overload for a mutable plan returns a reference, so a case can assign to the cell; the const
// overload returns the value for the checks. Down, band and choice are passed counting from 1, and
// the cases use downs 1 to 4, bands 1 to 7 and choices 1 to 5.
std::uint8_t& OffenseChoiceAt(TeamGamePlan& p, int down, int band, int choice) {
  return p.OffenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
std::uint8_t OffenseChoiceAt(const TeamGamePlan& p, int down, int band, int choice) {
  return p.OffenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
std::uint8_t& DefenseChoiceAt(TeamGamePlan& p, int down, int band, int choice) {
  return p.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
std::uint8_t DefenseChoiceAt(const TeamGamePlan& p, int down, int band, int choice) {
  return p.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
// The call kinds go through the same index function as the formation choices, so kind takes the
// place of choice in the layout.
std::uint8_t& DefenseCallAt(TeamGamePlan& p, int down, int band, int kind) {
  return p.DefenseCallPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}
std::uint8_t DefenseCallAt(const TeamGamePlan& p, int down, int band, int kind) {
  return p.DefenseCallPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}
// Run percentages have one cell per down and band, hence the two-part index here instead of the
// three-part one.
std::uint8_t& RunPercentAt(TeamGamePlan& p, int down, int band) {
  return p.RunPercent[static_cast<std::size_t>(DownBandIndex(down, band))];
}
std::uint8_t RunPercentAt(const TeamGamePlan& p, int down, int band) {
  return p.RunPercent[static_cast<std::size_t>(DownBandIndex(down, band))];
}
std::uint8_t& RunKindAt(TeamGamePlan& p, int down, int band, int kind) {
  return p.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}
std::uint8_t RunKindAt(const TeamGamePlan& p, int down, int band, int kind) {
  return p.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}

class PlanRepair : public ::testing::TestWithParam<RepairCase> {};

// The first load absorbs all the upgrades of a fresh plan and its writes are dropped, so
// everything compared afterwards stems from the damage. The check comes last and sees the plan as
// the second load left it.
TEST_P(PlanRepair, LoadRepairsThePlan) {
  const RepairCase& c = GetParam();
  LoadFixture f(c.season);
  f.Load();
  f.writes.clear();
  c.damage(f.Plan());
  const PlanLoadLog log = f.Load();
  EXPECT_EQ(log.applied, c.applied);
  EXPECT_EQ(!f.writes.empty(), c.writesAtOnce);
  c.check(f.Plan());
}

using U = PlanUpgrade;

// Each case holds its name, season, damage, check, expected upgrades and whether a write must
// happen. The season matters since some steps depend on it: most cases use 2000, which lies past
// the old-era offence.
INSTANTIATE_TEST_SUITE_P(
    GamePlanLoad, PlanRepair,
    ::testing::Values(RepairCase{"TightEndMinimumOutOfRange",
                                 2000,
                                 [](TeamGamePlan& p) { p.CoverTightEndRatingMinimum = 11; },
                                 [](const TeamGamePlan& p) {
                                   // 11 is out of range although the step's marker is still set,
                                   // so this repair is triggered by the value. Both minimums
                                   // return to the defaults a zero plan gets, 8 and 15.
                                   EXPECT_EQ(p.CoverTightEndRatingMinimum, 8);
                                   EXPECT_EQ(p.CoverTightEndAvgMinimum, 15);
                                 },
                                 {U::CoverTightEnd},
                                 false},
                      RepairCase{"FlexOffenseAbove13",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // Only the 14 is above the offensive limit of 13. The other two
                                   // changes are there to show how far the reset reaches.
                                   p.FlexOffenseFormation[2] = 14;
                                   p.FlexDefenseFormation[2] = 9;
                                   p.RotateFlexOffenses = 1;
                                 },
                                 [](const TeamGamePlan& p) {
                                   // One bad entry resets the whole flex set: the offensive entry
                                   // returns to 3, the defensive one from 9 to 2, and the rotation
                                   // is switched off.
                                   EXPECT_EQ(p.FlexOffenseFormation[2], 3);
                                   EXPECT_EQ(p.FlexDefenseFormation[2], 2);
                                   EXPECT_EQ(p.RotateFlexOffenses, 0);
                                 },
                                 {U::FlexFormations},
                                 true},
                      RepairCase{"FlexDefenseZero",
                                 2000,
                                 [](TeamGamePlan& p) { p.FlexDefenseFormation[1] = 0; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.FlexDefenseFormation[1], 1); },
                                 {U::FlexFormations},
                                 true},
                      RepairCase{"UnusedFlexEntriesRefilled",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // These entries lie outside the ones whose bad values count as
                                   // damage to the flex set. They are refilled with 1, but nothing
                                   // is logged and nothing is written.
                                   p.FlexOffenseFormation[20] = 0;
                                   p.FlexDefenseFormation[3] = 9;
                                 },
                                 [](const TeamGamePlan& p) {
                                   EXPECT_EQ(p.FlexOffenseFormation[20], 1);
                                   EXPECT_EQ(p.FlexDefenseFormation[3], 1);
                                 },
                                 {},
                                 false},
                      RepairCase{"SpecialFormationFiveBecomesSix",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // Zeroing the marker makes the conversion run again. Entries 0
                                   // and 87 show that it covers far more than the start of the
                                   // array, and the 4 in entry 1 shows that other values pass
                                   // through unchanged.
                                   p.SpecialFormationMarker = 0;
                                   p.OffenseSpecialFormation[0] = 5;
                                   p.OffenseSpecialFormation[87] = 5;
                                   p.OffenseSpecialFormation[1] = 4;
                                 },
                                 [](const TeamGamePlan& p) {
                                   EXPECT_EQ(p.OffenseSpecialFormation[0], 6);
                                   EXPECT_EQ(p.OffenseSpecialFormation[87], 6);
                                   EXPECT_EQ(p.OffenseSpecialFormation[1], 4);
                                 },
                                 {U::SpecialFormations},
                                 true},
                      RepairCase{"NickelRunWeightOnEarlyDownsOnly",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   p.NickelRunMarker = 0;
                                   for (int b : {5, 6}) {  // band 5 counts on first down, band 6 does not
                                     // The cell gets first choice 5 and call weights 50, 77 and
                                     // 25. Kind 2 starts at 77 so that a recomputed cell can be
                                     // told from an untouched one.
                                     DefenseChoiceAt(p, 1, b, 1) = 5;
                                     DefenseCallAt(p, 1, b, 1) = 50;
                                     DefenseCallAt(p, 1, b, 2) = 77;
                                     DefenseCallAt(p, 1, b, 3) = 25;
                                   }
                                   // Here the first choice is 4 instead of 5, so the 77 has to
                                   // survive.
                                   DefenseChoiceAt(p, 2, 1, 1) = 4;
                                   DefenseCallAt(p, 2, 1, 2) = 77;
                                 },
                                 [](const TeamGamePlan& p) {
                                   EXPECT_EQ(DefenseCallAt(p, 1, 5, 2), 5);  // (100 + 25) / 25
                                   EXPECT_EQ(DefenseCallAt(p, 1, 6, 2), 77);
                                   EXPECT_EQ(DefenseCallAt(p, 2, 1, 2), 77);
                                 },
                                 {U::NickelRunWeights},
                                 true},
                      RepairCase{"BaseFormationsOutOfRange",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // 13 is a valid offensive choice and 16 a valid defensive one,
                                   // yet neither is accepted as a base formation. Both fall back
                                   // to 1 without being logged; the next case shows the same for
                                   // an offensive base of 8.
                                   p.BaseOffenseFormation = 13;
                                   p.BaseDefenseFormation = 16;
                                 },
                                 [](const TeamGamePlan& p) {
                                   EXPECT_EQ(p.BaseOffenseFormation, 1);
                                   EXPECT_EQ(p.BaseDefenseFormation, 1);
                                 },
                                 {},
                                 false},
                      RepairCase{"BaseOffenseEightIsNoBase",
                                 2000,
                                 [](TeamGamePlan& p) { p.BaseOffenseFormation = 8; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.BaseOffenseFormation, 1); },
                                 {},
                                 false},
                      RepairCase{"OffenseChoice14RegeneratesKeepingBases",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // A single bad cell is enough to have the plan generated again.
                                   // The base formations are changed to 5 and 3 first, because
                                   // leaving them at their defaults could not show that they are
                                   // kept.
                                   OffenseChoiceAt(p, 3, 5, 2) = 14;
                                   p.BaseOffenseFormation = 5;
                                   p.BaseDefenseFormation = 3;
                                 },
                                 [](const TeamGamePlan& p) {
                                   // Only the absence of 14 is checked, since the new value is up
                                   // to the generator. The generated plan is not written at once,
                                   // unlike the one from DefensePlan.
                                   EXPECT_NE(OffenseChoiceAt(p, 3, 5, 2), 14);
                                   EXPECT_EQ(p.BaseOffenseFormation, 5);
                                   EXPECT_EQ(p.BaseDefenseFormation, 3);
                                   EXPECT_EQ(p.PlanValidMarker, 177);
                                 },
                                 {U::PlanGenerated},
                                 false},
                      RepairCase{"OffenseChoice13IsValid",
                                 2000,
                                 [](TeamGamePlan& p) { OffenseChoiceAt(p, 1, 1, 1) = 13; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 1), 13); },
                                 {},
                                 false},
                      RepairCase{"DefenseChoiceZeroRegenerates",
                                 2000,
                                 [](TeamGamePlan& p) { DefenseChoiceAt(p, 4, 7, 5) = 0; },
                                 [](const TeamGamePlan& p) { EXPECT_NE(DefenseChoiceAt(p, 4, 7, 5), 0); },
                                 {U::PlanGenerated},
                                 false},
                      RepairCase{"StackOnLongThirdDownReplaced",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // First choice 9 gives the replacement a recognisable value:
                                   // the 12 in choice 3 of the same cell must turn into 9.
                                   DefenseChoiceAt(p, 3, 4, 1) = 9;
                                   DefenseChoiceAt(p, 3, 4, 3) = 12;
                                   DefenseChoiceAt(p, 2, 4, 3) = 12;  // second down keeps it
                                   DefenseChoiceAt(p, 4, 5, 3) = 10;  // not a stack
                                 },
                                 [](const TeamGamePlan& p) {
                                   // Third down in band 4 is replaced, while the same formation on
                                   // second down stays and formation 10 on fourth down is left
                                   // alone. The repair is silent, with no log entry and no write.
                                   EXPECT_EQ(DefenseChoiceAt(p, 3, 4, 3), 9);
                                   EXPECT_EQ(DefenseChoiceAt(p, 2, 4, 3), 12);
                                   EXPECT_EQ(DefenseChoiceAt(p, 4, 5, 3), 10);
                                 },
                                 {},
                                 false},
                      RepairCase{"RunMixRescaled",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   p.RunMixMarker = 0;
                                   // Clearing all percentages leaves only the two cells set below
                                   // as input, so the third and fourth down results can be traced
                                   // to one source.
                                   p.RunPercent.fill(0);
                                   RunPercentAt(p, 1, 1) = 99;
                                   RunPercentAt(p, 2, 3) = 60;
                                   // Weights 10, 50 and 40 add up to 100, which lets the new
                                   // shares be read directly as percentages.
                                   RunKindAt(p, 3, 3, 1) = 10;
                                   RunKindAt(p, 3, 3, 2) = 50;
                                   RunKindAt(p, 3, 3, 3) = 40;
                                 },
                                 [](const TeamGamePlan& p) {
                                   // The rescaling multiplies by 1.03: 99 x 1.03 is 101.97, cut to
                                   // 100, and 60 x 1.03 is 61.8, rounded to 62.
                                   EXPECT_EQ(RunPercentAt(p, 1, 1), 100);  // 101.97 capped
                                   EXPECT_EQ(RunPercentAt(p, 2, 3), 62);   // 61.8
                                   // The third and fourth down values are taken from the
                                   // second-down cell of the same band after its rescaling, 62 and
                                   // not 60. Starting from 60 would give 21 instead of 22 on third
                                   // down.
                                   EXPECT_EQ(RunPercentAt(p, 3, 3), 22);   // 62 x 0.35 = 21.7
                                   EXPECT_EQ(RunPercentAt(p, 4, 3), 9);    // 62 x 0.15 = 9.3
                                   // The sum of the three old weights is split 70, 20 and 10
                                   // percent, whatever their former proportions were.
                                   EXPECT_EQ(RunKindAt(p, 3, 3, 1), 70);
                                   EXPECT_EQ(RunKindAt(p, 3, 3, 2), 20);
                                   EXPECT_EQ(RunKindAt(p, 3, 3, 3), 10);
                                 },
                                 {U::RunMix},
                                 true},
                      RepairCase{"RunMixOfDamagedWeightsStaysInAByte",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   p.RunMixMarker = 0;
                                   // Three times 255 makes a sum of 765, far more than a byte
                                   // holds, so the shares have to be worked out in a wider type
                                   // and limited before they are stored.
                                   RunKindAt(p, 4, 7, 1) = 255;
                                   RunKindAt(p, 4, 7, 2) = 255;
                                   RunKindAt(p, 4, 7, 3) = 255;
                                 },
                                 [](const TeamGamePlan& p) {
                                   // 70 percent of 765 is 535.5, which is capped at 255; 20
                                   // percent is 153 and fits as it is.
                                   EXPECT_EQ(RunKindAt(p, 4, 7, 1), 255);
                                   EXPECT_EQ(RunKindAt(p, 4, 7, 2), 153);
                                   EXPECT_EQ(RunKindAt(p, 4, 7, 3), 76);  // 76.5, half to even
                                 },
                                 {U::RunMix},
                                 true},
                      RepairCase{"DefensePlanRegeneratedKeepingItsBase",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // The marker alone triggers this regeneration, as the plan's
                                   // choices are still valid. The base is set to 6 so that its
                                   // survival can be seen.
                                   p.DefensePlanMarker = 0;
                                   p.BaseDefenseFormation = 6;
                                 },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.BaseDefenseFormation, 6); },
                                 {U::DefensePlan},
                                 true},
                      RepairCase{"SwapOptionsForAnOldSeason",
                                 1965,
                                 [](TeamGamePlan& p) {
                                   // All the options are filled with 3 so that clearing them is
                                   // visible; the check takes entry 27 as its sample and expects
                                   // 0.
                                   p.SwapOptionsMarker = 0;
                                   p.CornerbackSwapOption.fill(3);
                                 },
                                 [](const TeamGamePlan& p) {
                                   EXPECT_EQ(p.CornerMatchOption, 1);
                                   EXPECT_EQ(p.CornerbackSwapOption[27], 0);
                                 },
                                 {U::SwapOptions},
                                 false},
                      RepairCase{"FontWithBadFirstLetter",
                                 2000,
                                 [](TeamGamePlan& p) { p.TeamFontName = "Yu Gothic"; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.TeamFontName, "Arial"); },
                                 {U::TeamFont},
                                 false},
                      RepairCase{"FontWithLeadingBlank",
                                 2000,
                                 [](TeamGamePlan& p) { p.TeamFontName = " Times"; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.TeamFontName, "Arial"); },
                                 {U::TeamFont},
                                 false},
                      RepairCase{"FontKeptWhenValid",
                                 2000,
                                 [](TeamGamePlan& p) { p.TeamFontName = "times New Roman"; },
                                 [](const TeamGamePlan& p) { EXPECT_EQ(p.TeamFontName, "times New Roman"); },
                                 {},
                                 false},
                      RepairCase{"PreviousNumberingRenumbered",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   // Marker 55 stands for the numbering just before the current
                                   // one, which needs a smaller conversion than marker 0 in the
                                   // next case.
                                   p.FormationNumberingMarker = 55;
                                   OffenseChoiceAt(p, 1, 1, 1) = 12;
                                   OffenseChoiceAt(p, 2, 5, 4) = 9;
                                   OffenseChoiceAt(p, 2, 6, 4) = 9;  // band 6 was already in the current numbering
                                   DefenseChoiceAt(p, 1, 1, 1) = 9;
                                 },
                                 [](const TeamGamePlan& p) {
                                   // Formation 12 becomes 7, and 9 moves up to 10 because the old
                                   // 7 to 11 make room for it. Defensive numbers stay as they are
                                   // at this marker, whereas from marker 0 the same 9 becomes 10.
                                   EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 1), 7);
                                   EXPECT_EQ(OffenseChoiceAt(p, 2, 5, 4), 10);
                                   EXPECT_EQ(OffenseChoiceAt(p, 2, 6, 4), 9);
                                   EXPECT_EQ(DefenseChoiceAt(p, 1, 1, 1), 9);
                                 },
                                 {U::FormationNumbering},
                                 false},
                      RepairCase{"OlderNumberingRenumbered",
                                 2000,
                                 [](TeamGamePlan& p) {
                                   p.FormationNumberingMarker = 0;
                                   OffenseChoiceAt(p, 1, 1, 5) = 12;
                                   DefenseChoiceAt(p, 1, 1, 1) = 9;
                                   DefenseChoiceAt(p, 1, 1, 2) = 13;
                                   DefenseChoiceAt(p, 1, 1, 3) = 14;
                                   DefenseChoiceAt(p, 2, 2, 3) = 4;
                                   DefenseChoiceAt(p, 2, 2, 4) = 9;  // choices 4 and 5 were not renumbered
                                 },
                                 [](const TeamGamePlan& p) {
                                   // From marker 0 defensive numbers change as well, in choices 1
                                   // to 3: 9 becomes 10, 13 becomes 15, 14 falls back to 1 and 4
                                   // becomes 5. Running this conversion twice would shift numbers
                                   // again, so the marker must be set along with it.
                                   EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 5), 1);
                                   EXPECT_EQ(DefenseChoiceAt(p, 1, 1, 1), 10);
                                   EXPECT_EQ(DefenseChoiceAt(p, 1, 1, 2), 15);
                                   EXPECT_EQ(DefenseChoiceAt(p, 1, 1, 3), 1);
                                   EXPECT_EQ(DefenseChoiceAt(p, 2, 2, 3), 5);
                                   EXPECT_EQ(DefenseChoiceAt(p, 2, 2, 4), 9);
                                 },
                                 {U::FormationNumbering},
                                 false}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

// Three counted receivers, each with more than 19 catches: formation 8
// becomes 6, and every 6 and 7, those just made included, becomes 4.
TEST(GamePlanLoad, ReceiverLimitsFollowTheCountedReceivers) {
  // The first load runs before the players exist, so the second one meets a plan whose only open
  // step is the receiver limit.
  LoadFixture f(2000);
  f.Load();
  // The first three entries count, with 20, 25 and 40 catches. The plain "TE" does not count
  // despite his 60, and the last "WR" has only 2.
  const char* positions[] = {"WR", "RB-WR", "TE-WR", "TE", "WR"};
  const int receptions[] = {20, 25, 40, 60, 2};
  for (int i = 0; i < 5; ++i) {
    auto& block = f.side->players[i + 1];
    block.player.teamNumber = kGamePlanLoadTeam;
    block.player.offensePosition = positions[i];
    block.realSeason.receptions = static_cast<std::uint8_t>(receptions[i]);
  }
  // A receiver of another team does not count.
  f.side->players[6].player.teamNumber = kGamePlanLoadTeam + 1;
  // With 50 catches at "WR" he would be a fourth counted receiver, so the team number alone keeps
  // him out.
  f.side->players[6].player.offensePosition = "WR";
  f.side->players[6].realSeason.receptions = 50;

  TeamGamePlan& p = f.Plan();
  p.PlayerUpgradeMarker2 = 0;
  OffenseChoiceAt(p, 1, 1, 1) = 8;
  OffenseChoiceAt(p, 1, 1, 2) = 7;
  OffenseChoiceAt(p, 1, 1, 3) = 4;
  OffenseChoiceAt(p, 1, 1, 4) = 9;
  const PlanLoadLog log = f.Load();
  EXPECT_EQ(log.applied, std::vector<PlanUpgrade>{PlanUpgrade::ReceiverLimits});
  // This cell passes through two changes in order, 8 to 6 and then 6 to 4. With the steps swapped
  // it would stop at 6.
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 1), 4);
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 2), 4);
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 3), 4);
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 4), 9);
}

TEST(GamePlanLoad, ReceiverLimitsWithoutReceiversFallBackToTwoBacks) {
  LoadFixture f(2000);
  f.Load();
  TeamGamePlan& p = f.Plan();
  p.PlayerUpgradeMarker2 = 0;
  // The fixture has no receivers here, so formations 4 and 11 in the first three choices must give
  // way to formation 1.
  OffenseChoiceAt(p, 1, 1, 1) = 4;
  OffenseChoiceAt(p, 1, 1, 4) = 4;  // choices 4 and 5 keep formation 4
  OffenseChoiceAt(p, 2, 7, 3) = 11;
  f.Load();
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 1), 1);
  EXPECT_EQ(OffenseChoiceAt(p, 1, 1, 4), 4);
  EXPECT_EQ(OffenseChoiceAt(p, 2, 7, 3), 1);
}

TEST(GamePlanLoad, RenumberingShiftsThePlayersFormationEntries) {
  LoadFixture f(2000);
  f.Load();
  PlaySide& side = *f.side;
  auto& ratings = side.players[3].ratings;
  // Offence: formations 1..12 hold 5, 0, 0, 0, 0, 3, 7, 8, 9, 10, 11, 2.
  const std::array<std::uint8_t, 12> offense{5, 0, 0, 0, 0, 3, 7, 8, 9, 10, 11, 2};
  // Defence: formation 1 slot 7, formation 2 slot 5, formation 4 slot 8;
  // formations 7 and 11 hold what the old numbering put there.
  const std::array<std::uint8_t, 15> defense{7, 5, 0, 8, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 0};
  // Each slot is kept twice: in the player's ratings, indexed from formation 0, and in the side's
  // table, indexed from formation 1 and then by player. Both are filled alike, and the load must
  // move both or they would disagree.
  for (int k = 1; k <= 12; ++k) {
    ratings.offenseFormationSlots[static_cast<std::size_t>(k - 1)] = offense[static_cast<std::size_t>(k - 1)];
    side.offenseFormationSlots[k][3] = offense[static_cast<std::size_t>(k - 1)];
  }
  for (int k = 1; k <= 15; ++k) {
    ratings.defenseFormationSlots[static_cast<std::size_t>(k - 1)] = defense[static_cast<std::size_t>(k - 1)];
    side.defenseFormationSlots[k][3] = defense[static_cast<std::size_t>(k - 1)];
  }
  // The lineup marker stays set, so no lineups are built in this load and the shift of the stored
  // slots applies.
  f.Plan().FormationNumberingMarker = 55;
  f.Load();

  // Formations 7..11 moved up to 8..12; the new formation 7 takes the
  // formation-6 receiver one slot up.
  const std::array<std::uint8_t, 12> offenseAfter{5, 0, 0, 0, 0, 3, 2, 7, 8, 9, 10, 11};
  // Formation 7 from formation 1's slot 7 (slot 4); formation 11 from
  // formation 2's slot 5 (slot 6).
  const std::array<std::uint8_t, 15> defenseAfter{7, 5, 0, 8, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0};
  for (int k = 1; k <= 12; ++k) {
    // The 3 in formation 6 yields the 2 in formation 7, and the former 7 to 11 stand one place
    // higher. Moving them in ascending order without a copy would overwrite entries not yet moved.
    EXPECT_EQ(ratings.offenseFormationSlots[static_cast<std::size_t>(k - 1)],
              offenseAfter[static_cast<std::size_t>(k - 1)])
        << "ratings, offensive formation " << k;
    EXPECT_EQ(side.offenseFormationSlots[k][3], offenseAfter[static_cast<std::size_t>(k - 1)])
        << "side, offensive formation " << k;
  }
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(ratings.defenseFormationSlots[static_cast<std::size_t>(k - 1)],
              defenseAfter[static_cast<std::size_t>(k - 1)])
        << "ratings, defensive formation " << k;
    EXPECT_EQ(side.defenseFormationSlots[k][3], defenseAfter[static_cast<std::size_t>(k - 1)])
        << "side, defensive formation " << k;
  }
}

TEST(GamePlanLoad, LineupsBuiltInTheSameLoadAreNotShifted) {
  LoadFixture f(2000);
  f.Load();
  // Index 6 is formation 7. A shift would carry this 7 to formation 8, index 7, which the last
  // check expects to be 0.
  f.side->players[3].ratings.offenseFormationSlots[6] = 7;
  f.Plan().FormationNumberingMarker = 55;
  // With this marker cleared the lineups are built in the same load, so their slots count as
  // already following the current numbering. The stub changes no slots, so what remains shows
  // whether the shift ran.
  f.Plan().LineupsBuiltMarker = 0;
  const PlanLoadLog log = f.Load();
  EXPECT_TRUE(log.lineupsBuilt);
  EXPECT_EQ(f.side->players[3].ratings.offenseFormationSlots[6], 7);
  EXPECT_EQ(f.side->players[3].ratings.offenseFormationSlots[7], 0);
}

TEST(GamePlanLoad, TwoBackSetLevelAndOldEraOffenseFollowTheSeason) {
  // The rows sit on both sides of each limit: the level rises from 0 to 1 in 1971 and to 2 in
  // 1980, while the old-era offence ends after 1978.
  struct Case {
    int season;
    std::uint8_t level;
    bool oldEraOffense;
  };
  for (const Case& c :
       std::vector<Case>{{1970, 0, true}, {1971, 1, true}, {1978, 1, true}, {1979, 1, false}, {1980, 2, false}}) {
    LoadFixture f(c.season);
    const PlanLoadLog log = f.Load();
    EXPECT_EQ(f.Plan().OtherTwoBackSetLevel[13], c.level) << c.season;
    EXPECT_EQ(std::count(log.applied.begin(), log.applied.end(), PlanUpgrade::OldEraOffense) == 1, c.oldEraOffense)
        << c.season;
  }
}

TEST(GamePlanLoad, WritesAtOnceNamesTheStepsThatReachTheDiskAtOnce) {
  // These answers must agree with the writes seen in the tests above. A step answering false
  // leaves its change in memory until the team is saved.
  EXPECT_TRUE(WritesAtOnce(PlanUpgrade::FlexFormations));
  EXPECT_TRUE(WritesAtOnce(PlanUpgrade::RunMix));
  EXPECT_TRUE(WritesAtOnce(PlanUpgrade::DefensePlan));
  EXPECT_FALSE(WritesAtOnce(PlanUpgrade::PlanGenerated));
  EXPECT_FALSE(WritesAtOnce(PlanUpgrade::QuickDefenses));
}

}  // namespace
}  // namespace fb
