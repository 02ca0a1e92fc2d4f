/*
 * Follows who was on the field for a play: the starters recorded, the plays and blitzes counted
 * for each man, and the lines that pair receivers with defenders. The tests set lineups and a play
 * kind on a fixture game, call the function and read the depth records and game tables. Plays of
 * the whole team are first gathered on the side and reach the men's records only in
 * SettleTeamPlays, so the read functions have to add the two. Coverage lines also work in two
 * steps, written at the play and put together when read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/snap/PlayerParticipation.h"
#include "roster/PlayerEntry.h"
#include "store/FormationLineups.h"
#include "support/FixtureGame.h"
#include "support/SnapLogFixture.h"

namespace fb {
namespace {

using test::FixtureSlot;

class PlayerParticipation : public ::testing::Test, public test::SnapLogFixture {
 protected:
  // A slot is looked up by last name alone, so one name gives the same slot on both sides; the
  // side decides whose record is returned.
  PlayerDepthRecord& Depth(int side, const char* lastName) {
    return game.Side(side).players[FixtureSlot(lastName)].depth;
  }
  // Table 0 holds the offence's starters and table 1 the defence's, each by side and then by place
  // in the formation.
  const std::string& Starter(int table, int side, int slot) {
    return game.tables.StartingLineupNames[static_cast<std::size_t>(table)][side].at(static_cast<std::size_t>(slot));
  }
};

TEST_F(PlayerParticipation, TheFirstScrimmagePlayRecordsBothSidesStarters) {
  game.result.PlayKind = kPlayKindRun;
  RecordStartingLineups(game, env);
  // The position is set to the right in five characters, followed by a blank and the last name, so
  // QB gets three blanks and OLB two.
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
  // One earlier pass attempt is enough to make this a later play for the offence. The defence has
  // no starters logged yet and is still recorded.
  game.tables.TeamPassAttempts[1] = 1;
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(0, 1, 6), "") << "not the offence's first scrimmage play";
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot");

  // Another man now stands in place 1, so a second recording would show as Moss.
  game.Side(2).defenseLineups[1][1] = static_cast<std::uint8_t>(FixtureSlot("Moss"));
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot") << "the defence already has its starters";

  // Even an empty lineup must not bring on a new recording or wipe the names.
  game.Side(2).defenseLineups[1].fill(0);
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(1, 2, 1), "   DE Abbot") << "its starters count off the field too";

  game.result.PlayKind = kPlayKindPunt;
  // The attempts go back to zero so that the punt is the only thing left that keeps the offence's
  // starters out.
  game.tables.TeamPassAttempts[1] = 0;
  RecordStartingLineups(game, env);
  EXPECT_EQ(Starter(0, 1, 6), "") << "a kick is no scrimmage play";
}

TEST_F(PlayerParticipation, ARunOrPassCountsPlaysTeamPlaysAndBlitzes) {
  game.result.PlayKind = kPlayKindRun;
  const int grant = FixtureSlot("Grant");
  // The flag is kept by roster slot, not by place in the formation.
  game.defense.BlitzFlags[grant] = 1;
  CountParticipation(game, env);
  EXPECT_EQ(Depth(1, "Archer").offensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Quinn").defensivePlays[kGameElement], 1);
  EXPECT_EQ(Depth(2, "Quinn").offensivePlays[kGameElement], 0);
  EXPECT_EQ(Depth(1, "Moss").offensivePlays[kGameElement], 0) << "not on the field";
  // Moss did not play, yet his team's plays go up. Setting this beside his own count gives the
  // share of plays he was in.
  EXPECT_EQ(TeamOffensivePlaysInGame(game.Side(1), FixtureSlot("Moss")), 1);
  EXPECT_EQ(TeamDefensivePlaysInGame(game.Side(2), FixtureSlot("Archer")), 1);
  // Side 2 only defended, so its offensive count stays at zero although Archer's slot is filled
  // there too.
  EXPECT_EQ(TeamOffensivePlaysInGame(game.Side(2), FixtureSlot("Archer")), 0);
  EXPECT_EQ(Depth(2, "Grant").blitzes[kGameElement], 1);
  EXPECT_EQ(game.tables.BlitzCounts[2][grant], 1);
  EXPECT_EQ(Depth(2, "Abbot").blitzes[kGameElement], 0);
}

// A place's number is read straight into the roster: an empty place, the
// roster's last number and numbers past it must count only the men named,
// and a blitz flag counts only on a man in his place.
TEST_F(PlayerParticipation, OnlyThePlacesNamingARosterManCountHisPlay) {
  game.result.PlayKind = kPlayKindPass;
  FormationLineup& offense = game.Side(1).offenseLineups[game.offense.OffenseFormation];
  FormationLineup& defense = game.Side(2).defenseLineups[game.defense.DefenseFormation];
  // The four edge values: an empty place, the last valid slot, the first one past it, and the
  // largest number a byte can hold.
  const std::array<std::uint8_t, 4> odd{0, kMaxPlayerSlot, kMaxPlayerSlot + 1, 255};
  for (int k = 0; k < 4; ++k) {
    // The values go to places 1 to 4 of the offence and 2 to 5 of the defence; the other places
    // keep their men.
    offense[k + 1] = odd[static_cast<std::size_t>(k)];
    defense[k + 2] = odd[static_cast<std::size_t>(k)];
  }
  // With every flag raised, the blitzes must equal the defensive plays man for man, and a flag
  // alone must count nothing.
  game.defense.BlitzFlags.fill(1);
  // The counts expected, worked out from the lineups themselves: index 1 for the offence and 2 for
  // the defence, then by slot.
  std::array<std::array<int, kMaxPlayerSlot + 1>, 3> on{};
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    if (offense[k] >= 1 && offense[k] <= kMaxPlayerSlot) ++on[1][offense[k]];
    if (defense[k] >= 1 && defense[k] <= kMaxPlayerSlot) ++on[2][defense[k]];
  }
  // Makes sure the last slot stands in each lineup exactly once, since the test would otherwise
  // not touch that edge.
  ASSERT_EQ(on[1][kMaxPlayerSlot], 1);
  ASSERT_EQ(on[2][kMaxPlayerSlot], 1);
  CountParticipation(game, env);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerDepthRecord& o = game.Side(1).players[slot].depth;
    const PlayerDepthRecord& d = game.Side(2).players[slot].depth;
    EXPECT_EQ(o.offensivePlays[kGameElement], on[1][slot]) << slot;
    EXPECT_EQ(o.defensivePlays[kGameElement], 0) << slot;
    EXPECT_EQ(d.defensivePlays[kGameElement], on[2][slot]) << slot;
    EXPECT_EQ(d.blitzes[kGameElement], on[2][slot]) << slot;
    EXPECT_EQ(game.tables.BlitzCounts[2][slot], on[2][slot]) << slot;
    EXPECT_EQ(d.offensivePlays[kGameElement], 0) << slot;
  }
  // Slot 0 is outside the loop above, so its record is looked at separately.
  EXPECT_EQ(game.Side(1).players.elements[0].depth.offensivePlays[kGameElement], 0) << "an empty place is nobody";
  EXPECT_EQ(game.Side(2).players.elements[0].depth.defensivePlays[kGameElement], 0) << "an empty place is nobody";
}

// The team's plays reach each man when read or settled as if every play had
// raised his block: only while he is the side's, and never past the field's
// largest count.
TEST_F(PlayerParticipation, TeamPlaysReadAndSettleAsEachPlayRaisedThem) {
  constexpr int kMost = std::numeric_limits<std::int16_t>::max();
  const int moss = FixtureSlot("Moss");
  const int archer = FixtureSlot("Archer");
  const int newcomer = 46;
  // Moss now belongs to another team, so plays of side 1 must pass him by.
  game.Side(1).players[moss].player.teamNumber = 9;
  // One short of the top, 32766. Side 2 defends twice in the first round, which would make 32768,
  // and the count must stop at 32767.
  game.Side(2).players[archer].depth.teamDefensivePlays[kGameElement] = kMost - 1;
  game.Side(2).players[archer].depth.teamOffensivePlays[kGameElement] = 5;

  // What the one-by-one raise of every block gave, by side, slot and kind.
  std::array<std::array<std::array<int, 2>, kMaxPlayerSlot + 1>, 3> expected{};
  // Starts from the stored counts, since plays gathered later are added to what a record already
  // holds.
  for (int s = 1; s <= 2; ++s)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerDepthRecord& d = game.Side(s).players[slot].depth;
      expected[s][slot] = {d.teamOffensivePlays[kGameElement], d.teamDefensivePlays[kGameElement]};
    }
  // Runs one play and raises the expected counts in step with it. A play that does not count gets
  // a foul category, and the category is set on every call so that it does not stay on for the
  // next play.
  const auto play = [&](int offenseSide, bool counted) {
    game.situation.OffenseSide = offenseSide;
    // The sides are 1 and 2, so 3 minus one gives the other.
    game.situation.DefenseSide = 3 - offenseSide;
    game.result.PlayKind = kPlayKindPass;
    game.penalty.FoulCategory = counted ? "" : "DEF";
    CountParticipation(game, env);
    if (!counted) return;
    for (int s = 1; s <= 2; ++s)
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        // The team number is looked at on every play, so a man who joins later is raised only from
        // then on.
        if (game.Side(s).players[slot].player.teamNumber != game.Side(s).teamNumber) continue;
        int& n = expected[s][slot][s == offenseSide ? 0 : 1];
        n = std::min(n + 1, kMost);
      }
  };
  const auto expectRead = [&](const char* when) {
    for (int s = 1; s <= 2; ++s)
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        EXPECT_EQ(TeamOffensivePlaysInGame(game.Side(s), slot), expected[s][slot][0]) << when << s << '/' << slot;
        EXPECT_EQ(TeamDefensivePlaysInGame(game.Side(s), slot), expected[s][slot][1]) << when << s << '/' << slot;
      }
  };

  // Three of these four plays count: side 1 has the ball twice and side 2 once.
  for (const auto& [offense, counted] : {std::pair{1, true}, std::pair{1, true}, std::pair{2, false}, std::pair{2, true}})
    play(offense, counted);
  expectRead("before the newcomer, side/slot ");
  EXPECT_EQ(TeamDefensivePlaysInGame(game.Side(2), archer), kMost);

  // A man joining the side has none of the plays before he joined.
  PrepareNewPlayerSlot(game.Side(1), newcomer);
  ASSERT_EQ(game.Side(1).players[newcomer].player.teamNumber, 1);
  // Side 1 defends once and attacks once before a play that does not count, so the newcomer ends
  // with one of each while the men there from the start have 3 and 2.
  for (const auto& [offense, counted] : {std::pair{2, true}, std::pair{1, true}, std::pair{1, false}}) play(offense, counted);
  expectRead("after the newcomer, side/slot ");
  EXPECT_EQ(TeamOffensivePlaysInGame(game.Side(1), newcomer), 1);
  EXPECT_EQ(TeamDefensivePlaysInGame(game.Side(1), newcomer), 1);
  EXPECT_EQ(TeamOffensivePlaysInGame(game.Side(1), moss), 0) << "another team's man";

  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game.Side(s);
    // Moves the gathered plays into each man's record and sets the side's counters to zero.
    SettleTeamPlays(side);
    EXPECT_EQ(side.unsettledOffensivePlays, 0);
    EXPECT_EQ(side.unsettledDefensivePlays, 0);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerDepthRecord& d = side.players[slot].depth;
      EXPECT_EQ(d.teamOffensivePlays[kGameElement], expected[s][slot][0]) << s << '/' << slot;
      EXPECT_EQ(d.teamDefensivePlays[kGameElement], expected[s][slot][1]) << s << '/' << slot;
    }
  }
  // Reading again after settling must give the same numbers; a play left in both places would be
  // counted twice.
  expectRead("settled, side/slot ");
}

TEST_F(PlayerParticipation, AFlagOrAKickCountsNothing) {
  // Each variant changes one thing about a pass that would otherwise count: a foul category, a
  // kick outcome, or the kind of play. The fixture is new each time, so no change adds to another.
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
  // The assignment is indexed by the receiver's slot and holds the defender's slot.
  game.snap.CoverageAssignment[hale] = pratt;
  game.snap.CoverageAssignment[FixtureSlot("Marsh")] = FixtureSlot("Odom");  // not on the field
  // An old text is put in a place that has no pair on this play, to see that it does not come
  // through.
  game.snap.Matchups.hostLines[5] = "stale";
  WriteCoverageMatchupLines(game, env);
  const auto lines = CoverageMatchupLines(game);
  // Lines go by the receiver's place in the offence, and Hale stands in place 3. A place without a
  // pair reads as empty.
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
  // Looks for a formation with another label at place 3. The loop also ends at the last formation,
  // so the assertion after it tells whether one was really found.
  int offenseOther = 2;
  while (offenseOther < kOffenseFormationCount &&
         offenseLabels[offenseOther][3] == offenseLabels[game.offense.EffectiveOffenseFormation][3])
    ++offenseOther;
  ASSERT_NE(offenseLabels[offenseOther][3], offenseLabels[game.offense.EffectiveOffenseFormation][3]);
  // The label search for the defence needs the place where Pratt stands, and the next line
  // confirms it.
  const int prattSlot = 10;
  ASSERT_EQ(game.Side(2).defenseLineups[game.defense.DefenseFormation][prattSlot], pratt);
  const auto& defenseLabels = kFormationTables.defenseSlotPositions;
  int defenseOther = 2;
  while (defenseOther < kDefenseFormationCount &&
         defenseLabels[defenseOther][prattSlot] == defenseLabels[game.defense.EffectiveDefenseFormation][prattSlot])
    ++defenseOther;
  ASSERT_NE(defenseLabels[defenseOther][prattSlot], defenseLabels[game.defense.EffectiveDefenseFormation][prattSlot]);

  // From here on everything the line was made from is changed: the pair, both lineups, both label
  // formations and the sides. The line can stay right only if the play's own values were kept when
  // it was written.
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
  // At 120 characters the name is far longer than the others, and the line must hold all of it
  // with the defender still after it.
  const std::string longName(120, 'x');
  game.Side(1).lastNames[hale] = longName;
  WriteCoverageMatchupLines(game, env);
  EXPECT_EQ(CoverageMatchupLines(game)[3], "WR " + longName + " vs S Pratt");
}

}  // namespace
}  // namespace fb
