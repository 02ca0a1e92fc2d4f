#include <gtest/gtest.h>

#include <string>

#include "engine/snap/PlayerParticipation.h"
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
  game.snap.CoverageMatchupLines[5] = "stale";
  WriteCoverageMatchupLines(game, env);
  EXPECT_EQ(game.snap.CoverageMatchupLines[3], "WR Hale vs S Pratt");
  EXPECT_EQ(game.snap.CoverageMatchupLines[1], "");
  EXPECT_EQ(game.snap.CoverageMatchupLines[5], "");
}

}  // namespace
}  // namespace fb
