#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/snap/PlayerParticipation.h"
#include "store/FormationLineups.h"
#include "support/FixtureGame.h"
#include "support/SnapLogFixture.h"

namespace fb {
namespace {

using test::FixtureSlot;

class PlayerParticipation : public ::testing::Test, public test::SnapLogFixture {
 protected:
  PlayerDepthRecord& Depth(int side, const char* lastName) {
    return game.Side(side).players[FixtureSlot(lastName)].depth;
  }
  const std::string& Starter(int table, int side, int slot) {
    return game.tables.StartingLineupNames[static_cast<std::size_t>(table)][side].at(static_cast<std::size_t>(slot));
  }
};

TEST_F(PlayerParticipation, TheFirstScrimmagePlayRecordsBothSidesStarters) {
  game.result.PlayKind = kPlayKindRun;
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(0, 1, 6), "   QB Archer");
  EXPECT_EQ(Starter(0, 1, 1), "   RB Dunmore");
  EXPECT_EQ(Starter(1, 2, 5), "  OLB Grant");
  EXPECT_EQ(Depth(1, "Archer").gamesStartedOffense[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Grant").gamesStartedDefense[kGameElement], 1);
  EXPECT_EQ(game.tables.OffenseStartersLogged[1], 1);
  EXPECT_EQ(game.tables.DefenseStartersLogged[2], 1);
  EXPECT_EQ(Starter(0, 2, 6), "") << "the defence's offensive starters wait for its first play";
}

TEST_F(PlayerParticipation, LaterPlaysRecordOnlyADefenceWithoutStarters) {
  game.result.PlayKind = kPlayKindPass;
  game.tables.TeamPassAttempts[1] = 1;
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(0, 1, 6), "") << "not the offence's first scrimmage play";
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot");

  game.Side(2).defenseLineups[1][1] = static_cast<std::uint8_t>(FixtureSlot("Moss"));
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot") << "the defence already has its starters";

  game.Side(2).defenseLineups[1].fill(0);
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot") << "its starters count off the field too";

  game.result.PlayKind = kPlayKindPunt;
  game.tables.TeamPassAttempts[1] = 0;
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(0, 1, 6), "") << "a kick is no scrimmage play";
}

TEST_F(PlayerParticipation, ARunOrPassCountsPlaysTeamPlaysAndBlitzes) {
  game.result.PlayKind = kPlayKindRun;
  const int grant = FixtureSlot("Grant");
  game.defense.BlitzFlags[grant] = 1;
  CountParticipation(game, env);
  EXPECT_EQ(Depth(1, "Archer").offensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Quinn").defensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Quinn").offensivePlays[kGameElement], 0);
  EXPECT_EQ(Depth(1, "Moss").offensivePlays[kGameElement], 0) << "not on the field";
  EXPECT_EQ(Depth(1, "Moss").teamOffensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Archer").teamDefensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Archer").teamOffensivePlays[kGameElement], 0);
  EXPECT_EQ(Depth(2, "Grant").blitzes[kGameElement], 1);
  EXPECT_EQ(game.tables.BlitzCounts[2][grant], 1);
  EXPECT_EQ(Depth(2, "Abbot").blitzes[kGameElement], 0);
}

TEST_F(PlayerParticipation, AFlagOrAKickCountsNothing) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    test::SnapLogFixture f;
    f.game.result.PlayKind = kPlayKindPass;
    if (variant == 0) f.game.penalty.FoulCategory = "DEF";
    if (variant == 1) f.game.kick.KickOutcome = "BK";
    if (variant == 2) f.game.result.PlayKind = kPlayKindPunt;
    CountParticipation(f.game, f.env);
    EXPECT_EQ(f.game.Side(1).players[FixtureSlot("Archer")].depth.offensivePlays[kGameElement], 0);
  }
}

TEST_F(PlayerParticipation, EachReceiverFacesHisCoverMan) {
  const int hale = FixtureSlot("Hale");
  const int pratt = FixtureSlot("Pratt");
  game.snap.CoverageAssignment[hale] = pratt;
  game.snap.CoverageAssignment[FixtureSlot("Marsh")] = FixtureSlot("Odom");  // not on the field
  game.snap.Matchups.hostLines[5] = "stale";
  WriteCoverageMatchupLines(game, env);
  const auto lines = CoverageMatchupLines(game);
  EXPECT_EQ(lines[3], "WR Hale vs S Pratt");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[5], "");
}

// The lines are put together when read: what the next snap changes (the
// lineups, the coverage, the ball changing hands) must not reach them.
TEST_F(PlayerParticipation, TheLinesReadLaterStillNameThePlaysMen) {
  const int hale = FixtureSlot("Hale");
  const int pratt = FixtureSlot("Pratt");
  game.snap.CoverageAssignment[hale] = pratt;
  WriteCoverageMatchupLines(game, env);

  // Formations whose labels differ from the play's where the pair stands.
  const auto& offenseLabels = kFormationTables.offenseSlotPositions;
  int offenseOther = 2;
  while (offenseOther < kOffenseFormationCount &&
         offenseLabels[offenseOther][3] == offenseLabels[game.offense.EffectiveOffenseFormation][3])
    ++offenseOther;
  ASSERT_NE(offenseLabels[offenseOther][3], offenseLabels[game.offense.EffectiveOffenseFormation][3]);
  const int prattSlot = 10;
  ASSERT_EQ(game.Side(2).defenseLineups[game.defense.DefenseFormation][prattSlot], pratt);
  const auto& defenseLabels = kFormationTables.defenseSlotPositions;
  int defenseOther = 2;
  while (defenseOther < kDefenseFormationCount &&
         defenseLabels[defenseOther][prattSlot] == defenseLabels[game.defense.EffectiveDefenseFormation][prattSlot])
    ++defenseOther;
  ASSERT_NE(defenseLabels[defenseOther][prattSlot], defenseLabels[game.defense.EffectiveDefenseFormation][prattSlot]);

  game.snap.CoverageAssignment[hale] = 0;
  game.Side(1).offenseLineups[game.offense.OffenseFormation][3] = 0;
  game.Side(2).defenseLineups[game.defense.DefenseFormation].fill(0);
  game.offense.EffectiveOffenseFormation = offenseOther;
  game.defense.EffectiveDefenseFormation = defenseOther;
  std::swap(game.situation.OffenseSide, game.situation.DefenseSide);
  EXPECT_EQ(CoverageMatchupLines(game)[3], "WR Hale vs S Pratt");
}

TEST_F(PlayerParticipation, ALongNameIsWrittenWhole) {
  const int hale = FixtureSlot("Hale");
  game.snap.CoverageAssignment[hale] = FixtureSlot("Pratt");
  const std::string longName(120, 'x');
  game.Side(1).lastNames[hale] = longName;
  WriteCoverageMatchupLines(game, env);
  EXPECT_EQ(CoverageMatchupLines(game)[3], "WR " + longName + " vs S Pratt");
}

}  // namespace
}  // namespace fb
