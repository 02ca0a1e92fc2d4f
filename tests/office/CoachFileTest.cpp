// The coach file of one team: the lineup block's layout and contents, and
// the file written into a folder under a safe name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "office/CoachFile.h"
#include "platform/RecordFile.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

constexpr int kCoachFileTeam = test::kFixtureTeamNumber;

TEST(CoachFileTest, TheLineupBlockFillsItsRecordUpToTheCoachSettings) {
  const LayoutProbe probe = ProbeLayout<CoachLineupBlock>();
  struct Expected {
    int offset;
    FieldKind kind;
  };
  // The gaps follow from 75 player slots: 300 to 1275 is 13 formations of 75 bytes, and 1275 to
  // 2475 is 16. The five rows of two-byte usage targets take 750 bytes from 5056, so 5804 is the
  // last of them and 5806 starts the next field. A field that moves or changes size shifts the
  // offsets after it, and files already written would then be misread.
  for (const Expected e :
       {Expected{0, FieldKind::Byte}, Expected{225, FieldKind::Byte}, Expected{300, FieldKind::Byte},
        Expected{1275, FieldKind::Byte}, Expected{2475, FieldKind::Byte}, Expected{2484, FieldKind::Byte},
        Expected{2486, FieldKind::Byte}, Expected{2861, FieldKind::Byte}, Expected{4361, FieldKind::Byte},
        Expected{5036, FieldKind::Long}, Expected{5052, FieldKind::Long}, Expected{5056, FieldKind::Integer},
        Expected{5804, FieldKind::Integer}, Expected{5806, FieldKind::Byte}, Expected{5807, FieldKind::Byte},
        Expected{6182, FieldKind::Byte}, Expected{6557, FieldKind::Byte}, Expected{7088, FieldKind::Byte},
        Expected{7098, FieldKind::Byte}}) {
    const FieldSpan* field = probe.At(e.offset);
    ASSERT_NE(field, nullptr) << e.offset;
    EXPECT_EQ(field->kind, e.kind) << e.offset;
  }
  EXPECT_EQ(probe.At(2482), nullptr) << "two characters never written";
  EXPECT_EQ(probe.At(2483), nullptr);
}

// Slot 1 holds a player of the team and slot 2 one who has left, so one side shows both what the
// block carries and what it leaves out. Most values differ from one another, so that fields
// swapped in the block are noticed.
PlaySide CoachedSide() {
  PlaySide side = test::MakeFixtureSide(kCoachFileTeam);
  PlayerBlock& qb = side.players[1];
  qb.player.usageSettings = {7, 8, 9};
  qb.player.status = kInactiveListMark;
  qb.ratings.offenseFormationSlots[0] = 1;
  qb.ratings.offenseFormationSlots[12] = 2;
  qb.ratings.defenseFormationSlots[15] = 3;
  // Each value is its index plus 11, so a number found in the block tells which chart it came
  // from: 14 is index 3.
  qb.depth.depthValues = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  qb.depth.gamesOff[0] = kGameOffMark;
  qb.ratings.runTargets = {120, 8};
  // One below the 32000 that ApplyCoachBlock turns away as no target.
  qb.ratings.passAttemptTarget = 31999;
  qb.profile.offenseUsage[4] = 0;
  qb.profile.restWhenTired = 1;
  qb.profile.otherUsageSetting = 4;
  // A player who has left keeps only his games off and usage targets.
  PlayerBlock& gone = side.players[2];
  gone.player.teamNumber = 255;
  gone.player.usageSettings = {1, 1, 1};
  gone.ratings.offenseFormationSlots[0] = 5;
  gone.depth.depthValues[0] = 10;
  gone.depth.gamesOff[19] = kGameOffMark;
  gone.ratings.catchTargets = {40, 3};

  side.roles.kickReturners[1] = 39;
  side.roles.kickReturners[2] = 4;
  side.roles.kicker = 44;
  side.roles.kickoffKicker = 44;
  side.roles.punter = 45;
  side.roles.returner = 8;
  side.roles.secondReturner = 12;
  side.roles.longSnapper = 22;
  side.roles.holder = 2;
  side.misc.primaryColor = 0x112233;
  side.misc.secondaryColor = 0x445566;
  side.misc.primaryColorCopy = 1;
  side.misc.secondaryColorCopy = 2;
  side.misc.thirdColor = 0x778899;
  side.plan.BaseOffenseFormation = 6;
  side.plan.RotateFlexOffenses = 43;
  side.plan.CoverReceiversBasis = 4;
  return side;
}

TEST(CoachFileTest, TheBlockCarriesThePlayersOfTheTeamAndTheTeamsJobsAndColours) {
  const PlaySide side = CoachedSide();
  const CoachLineupBlock block = BuildCoachLineupBlock(side, kCoachFileTeam);

  // The block's second index is usually the slot less one, so slot 1 is found at 0 and the
  // departed slot 2 at 1.
  EXPECT_EQ(block.usageSettings[0][0], 7);
  EXPECT_EQ(block.usageSettings[2][0], 9);
  EXPECT_EQ(block.status[0], kInactiveListMark);
  EXPECT_EQ(block.offenseSlots[0][0], 1);
  EXPECT_EQ(block.offenseSlots[12][0], 2);
  EXPECT_EQ(block.defenseSlots[15][0], 3);
  // Charts in the file's order: bytes 0, 1, 3, 4, 2, then 57, 56, 58 ...
  EXPECT_EQ((std::vector<int>{block.backDepth[0][0], block.backDepth[1][0], block.backDepth[2][0],
                              block.backDepth[3][0], block.backDepth[4][0]}),
            (std::vector<int>{11, 12, 14, 15, 13}));
  // Less 11, these values are indexes 6, 5, 11, 10 and 13. The first two line charts are therefore
  // stored in swapped order, and so are charts 5 and 6. Reading the file in plain index order
  // would mix up the positions.
  EXPECT_EQ((std::vector<int>{block.lineDepth[0][0], block.lineDepth[1][0], block.lineDepth[5][0],
                              block.lineDepth[6][0], block.lineDepth[8][0]}),
            (std::vector<int>{17, 16, 22, 21, 24}));
  EXPECT_EQ(block.gamesOff[0][0], kGameOffMark);
  // The first two rows are the run targets and the fifth is the pass attempts. The departed
  // player's 40, checked below in row 2, shows where the catch targets begin.
  EXPECT_EQ(block.usageTargets[0][0], 120);
  EXPECT_EQ(block.usageTargets[1][0], 8);
  EXPECT_EQ(block.usageTargets[4][0], 31999);
  EXPECT_EQ(block.offenseUsage[0][0], 1);
  EXPECT_EQ(block.offenseUsage[4][0], 0);
  // This table is indexed by the slot itself, so slot 1 is at 1 and the unused place 0 stays zero.
  EXPECT_EQ(block.profileSettings[2][1], 1) << "rest when tired, by slot from 0";
  EXPECT_EQ(block.profileSettings[6][1], 4);
  EXPECT_EQ(block.profileSettings[2][0], 0);

  // Coaching values of the departed player are written as zero although his own records still hold
  // them, while his games off and targets go through.
  EXPECT_EQ(block.usageSettings[0][1], 0);
  EXPECT_EQ(block.offenseSlots[0][1], 0);
  EXPECT_EQ(block.backDepth[0][1], 0);
  EXPECT_EQ(block.offenseUsage[0][1], 0);
  EXPECT_EQ(block.gamesOff[19][1], kGameOffMark);
  EXPECT_EQ(block.usageTargets[2][1], 40);

  // The roles count kick returners from 1 and the block from 0, so entries 1 and 2 move to places
  // 0 and 1.
  EXPECT_EQ(block.kickReturners, (std::array<std::uint8_t, 3>{39, 4, 0}));
  EXPECT_EQ((std::vector<int>{block.returner, block.punter, block.kicker, block.kickoffKicker, block.longSnapper,
                              block.holder, block.secondReturner}),
            (std::vector<int>{8, 45, 44, 44, 22, 2, 12}));
  EXPECT_EQ(block.teamColors, (std::array<std::int32_t, 4>{0x112233, 0x445566, 1, 2}));
  EXPECT_EQ(block.borderColor, 0x778899);
  EXPECT_EQ(block.coachSettings[2], 6) << "byte 3, the base offence";
  EXPECT_EQ(block.coachSettings[3], 43);
  EXPECT_EQ(block.coachSettings[9], 4);
}

// Records count from 1, and the buffer has to be exactly one record long.
std::vector<std::uint8_t> Record(const std::filesystem::path& file, int number) {
  std::vector<std::uint8_t> bytes(kCoachFileRecordLength);
  ReadRecord(file, kCoachFileRecordLength, number, bytes);
  return bytes;
}

TEST(CoachFileTest, ExportOneCoachWritesThePlanAndTheBlock) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const PlaySide side = CoachedSide();
  // A file of the same name in other letters is the one replaced.
  ReplaceFileAtomically(folder / "fixture city.coa", std::string(40000, 'x'));

  const auto written = ExportOneCoach(side, kCoachFileTeam, folder.Path(), prompt);
  ASSERT_TRUE(written);
  // The city alone would give "Fixture City.COA". The existing file's spelling is kept, so a file
  // system that tells letter case apart does not end up with two files for one team.
  EXPECT_EQ(written->filename(), "fixture city.coa");
  EXPECT_EQ(std::filesystem::file_size(*written), 3u * kCoachFileRecordLength);
  // The export puts the team number into the plan it writes, so the expected plan needs it too. An
  // import reads the team from there.
  TeamGamePlan plan = side.plan;
  plan.PlanTeamNumber = kCoachFileTeam;
  const auto expectedPlan = EncodeRecord(plan);
  EXPECT_EQ(Record(*written, 1), std::vector<std::uint8_t>(expectedPlan.begin(), expectedPlan.end()));
  // The middle record is written as zeros and still has to be present, because the lineup block is
  // looked for in record 3.
  EXPECT_EQ(Record(*written, 2), std::vector<std::uint8_t>(kCoachFileRecordLength, 0));
  const auto expectedBlock = EncodeRecord(BuildCoachLineupBlock(side, kCoachFileTeam));
  EXPECT_EQ(Record(*written, 3), std::vector<std::uint8_t>(expectedBlock.begin(), expectedBlock.end()));
  EXPECT_TRUE(prompt.History().empty());
}

// Only the last part of a path is kept, with either kind of slash, so a city name cannot lead the
// export out of its folder. If nothing usable remains, there is no name.
TEST(CoachFileTest, TheCityBecomesABareFileName) {
  EXPECT_EQ(CoachFileName("Fixture City   "), "Fixture City.COA");
  EXPECT_EQ(CoachFileName("../x"), "x.COA");
  EXPECT_EQ(CoachFileName("C:\\Teams\\Hub"), "Hub.COA");
  EXPECT_EQ(CoachFileName(".."), std::nullopt);
  EXPECT_EQ(CoachFileName("   "), std::nullopt);

  test::TempFolder folder;
  ScriptedPrompt prompt;
  PlaySide side = CoachedSide();
  side.team.city = "..";
  // With no file name to use, the export tells the user once and leaves the folder empty.
  EXPECT_FALSE(ExportOneCoach(side, kCoachFileTeam, folder.Path(), prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Export Coach");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

  side.team.city = "Hub";
  // A directory that already has the file's name makes the write fail even though the name itself
  // is good.
  std::filesystem::create_directory(folder / "Hub.COA");
  EXPECT_FALSE(ExportOneCoach(side, kCoachFileTeam, folder.Path(), prompt));
  // The history was not cleared, so the count of 2 is the earlier message plus one for this
  // failure.
  EXPECT_EQ(prompt.History().size(), 2u) << "a file that cannot be written is told";
}

}  // namespace
}  // namespace fb
