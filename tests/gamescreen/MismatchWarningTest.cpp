// The defence panel's mismatch warning, line by line.

#include <gtest/gtest.h>

#include <string>

#include "engine/Game.h"
#include "engine/calls/CallReads.h"
#include "gamescreen/MismatchWarning.h"
#include "gamescreen/PanelFixture.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

TEST(MismatchWarningTest, UncoveredReceiversAndSpecialAlignmentsAreNamed) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.PlayBoxState = PlayBoxCode::Defense;
  PlaySide& offense = g.Offense();
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const std::string& full = offense.players[p].player.fullName;
    offense.lastNames[p] = full.substr(0, full.find(','));
  }
  const int formation = calls::OffenseFormation(g);
  int receiver = 0;
  for (int slot = 1; slot <= 5 && receiver == 0; ++slot)
    if (TrimBlanks(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)]
                                                        [static_cast<std::size_t>(slot)]) == "WR")
      receiver = calls::OffensePlayerAt(g, slot);
  ASSERT_NE(receiver, 0) << "the fixture's formation has a receiver";
  const std::string name(TrimBlanks(g.Offense().lastNames[receiver]));

  g.snap.CoverageAssignment = {};
  g.offense.OffenseAlignment = 0;
  const std::string open = DefensiveMismatchText(g);
  EXPECT_NE(open.find("\r " + name + " is not covered. "), std::string::npos) << open;
  EXPECT_EQ(open.find("Formation. "), std::string::npos) << open;

  // A defender covers him: his line goes, and a special alignment is told.
  const int defender = g.Defense().defenseLineups[calls::DefenseFormation(g)][11];
  ASSERT_NE(defender, 0);
  g.snap.CoverageAssignment[receiver] = defender;
  g.offense.OffenseAlignment = 7;
  const std::string covered = DefensiveMismatchText(g);
  EXPECT_EQ(covered.find(name + " is not covered."), std::string::npos) << covered;
  EXPECT_NE(covered.find("\r Single Wing Formation. "), std::string::npos) << covered;
  g.Defense().players[defender].player.defensePosition = "OLB";
  EXPECT_NE(DefensiveMismatchText(g).find("\r " + name + " is covered by a LB. "), std::string::npos);
}

}  // namespace
}  // namespace fb
