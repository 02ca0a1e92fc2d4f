/*
 * Checks what a man is worth at the place where he stands, and what a whole formation is worth
 * from its men. ComputeDefenderRatings and ComputeBlockerRatings are tested first against figures
 * worked by hand. They then serve as the reference for PlaceRatingsMemo, which must give the same
 * answers from what it remembers, however the side changes between two asks.
 * CalculateFormationRatings sums the men into side.formationRatings, and its tests check weights,
 * rounding and limits before comparing a rating that uses FormationRatingsMemo with one that does
 * not. The cases build on MakeFixtureSide and change lineups, ratings or injuries before asking,
 * since results already computed do not follow later edits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "roster/EffectiveRatings.h"
#include "store/PositionCodes.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::MakeFixtureSide;

// Stores a total derived from the three ratings along with them. The total matters because it caps
// the effective one: a stale total left from the fixture could hold a case's result down for no
// reason the case shows.
void SetDefense(PlaySide& side, int slot, std::string defense, int rd, int pd, int pr) {
  PlayerBlock& b = side.players[slot];
  b.player.defensePosition = std::move(defense);
  b.ratings.runDefenseRating = static_cast<std::uint8_t>(rd);
  b.ratings.passDefenseRating = static_cast<std::uint8_t>(pd);
  b.ratings.passRushRating = static_cast<std::uint8_t>(pr);
  b.ratings.totalDefenseRating = static_cast<std::uint8_t>(TotalDefenseRating(rd, pd, pr));
}

// One man, the place he is put in and the ratings wanted there. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct DefenderCase {
  std::string name;
  std::string position;
  int rd, pd, pr;
  int formation, formationSlot;
  bool hurt;
  int wantRd, wantPd, wantPr, wantTd;
  bool wantInPosition;
};

class EffectiveRatingsDefenderRatings : public testing::TestWithParam<DefenderCase> {};

TEST_P(EffectiveRatingsDefenderRatings, FollowTheCostOfWhereHeStands) {
  const DefenderCase& c = GetParam();
  PlaySide side = MakeFixtureSide();
  const int slot = 1;
  SetDefense(side, slot, c.position, c.rd, c.pd, c.pr);
  // Being hurt is a count of plays still to sit out. A nonzero count lowers his ratings but leaves
  // him in position, as the hurt linebacker's row shows: 9/3/2 becomes 7/2/2 and inPosition stays
  // true.
  if (c.hurt) side.playsOut[slot] = 3;

  const EffectiveRatings r = ComputeDefenderRatings(side, slot, c.formation, c.formationSlot);
  EXPECT_EQ(r.EffectiveRunRating, c.wantRd);
  EXPECT_EQ(r.EffectivePassRating, c.wantPd);
  EXPECT_EQ(r.EffectivePassRush, c.wantPr);
  EXPECT_EQ(r.EffectiveTotalDefense, c.wantTd);
  EXPECT_EQ(r.inPosition, c.wantInPosition);
}

// Formation 1 is the 4-3 (DE DE DT DT OLB ILB OLB CB CB S S), 2 the 3-4.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveRatingsDefenderRatings,
    testing::Values(
        // 0.75 x 8 = 6, Int(0.7 x 6) - 1 + 1 = 4; PD Int(3.5) = 3; PR 8; TD Int(3.6 + 3.4 + 0.5) = 7.
        DefenderCase{"EndAtOutsideLinebackerOfThreeFour", "DE", 8, 4, 9, 2, 4, false, 4, 3, 8, 7, false},
        // On the line his pass defence does not count even at home.
        DefenderCase{"EndAtHome", "DE", 8, 4, 9, 1, 1, false, 8, 0, 9, 11, true},
        DefenderCase{"HurtLinebackerAtHome", "ILB", 9, 3, 2, 1, 6, true, 7, 2, 2, 8, true},
        DefenderCase{"EndAtTackleLosesRush", "DE", 8, 4, 9, 1, 3, false, 6, 0, 8, 9, false},
        DefenderCase{"TackleAtCornerbackKeepsAPoint", "DT", 9, 0, 6, 1, 8, false, 1, 0, 2, 2, false},
        DefenderCase{"OutsideBackerInsideGainsRunDefense", "OLB", 8, 1, 2, 1, 6, false, 7, 1, 1, 7, false},
        DefenderCase{"OutsideBackerAtEndGainsRunDefense", "OLB", 6, 2, 4, 1, 1, false, 5, 0, 4, 6, false},
        DefenderCase{"LinebackerAtSafetyKeepsAPointEach", "ILB", 9, 3, 2, 1, 10, false, 2, 1, 1, 3, false},
        DefenderCase{"SafetyAtLinebacker", "S", 3, 7, 1, 1, 6, false, 2, 3, 1, 5, false},
        DefenderCase{"CornerbackOnTheLineRatesNothing", "CB", 0, 9, 0, 1, 1, false, 0, 0, 0, 0, false},
        DefenderCase{"NoPositionFitsNoLabel", "", 5, 5, 5, 1, 9, false, 4, 4, 5, 7, false}),
    [](const testing::TestParamInfo<DefenderCase>& info) { return info.param.name; });

TEST(EffectiveRatingsDefenderRatings, TotalDefenseNeverExceedsTheStoredOne) {
  PlaySide side = MakeFixtureSide();
  SetDefense(side, 1, "DE", 8, 4, 9);
  // Must follow SetDefense, which writes its own total. The same end at the same place rates 7 in
  // the table above, so the 6 here can come only from the cap.
  side.players[1].ratings.totalDefenseRating = 6;
  EXPECT_EQ(ComputeDefenderRatings(side, 1, 2, 4).EffectiveTotalDefense, 6);
}

TEST(EffectiveRatingsDefenderRatings, AlternateRealityReplacesTheStoredDefense) {
  PlaySide side = MakeFixtureSide();
  SetDefense(side, 1, "ILB", 9, 3, 2);
  BySlot<AlternateDefenseRatings> alternate{};
  // The order is run defence, pass defence, pass rush. He stands at his home place, formation 1
  // slot 6, so the three figures come back without any cost taken off.
  alternate[1] = {5, 2, 1};
  EffectiveRatingContext context;
  // The context holds a pointer to the table, not the table, so the table must live as long as the
  // context is used.
  context.alternateRatings = &alternate;
  const EffectiveRatings r = ComputeDefenderRatings(side, 1, 1, 6, context);
  EXPECT_EQ(r.EffectiveRunRating, 5);
  EXPECT_EQ(r.EffectivePassRating, 2);
  EXPECT_EQ(r.EffectivePassRush, 1);
}

TEST(EffectiveRatings, PlayingTiredCountsOnlyWhileThePlayerWindowIsShown) {
  PlaySide side = MakeFixtureSide();
  const int guard = FixtureSlot("Stroud");  // G, run block 9, pass block 7
  EffectiveRatingContext boxOnly;
  boxOnly.playingTiredChecked = true;
  // He stands at home, so his full 9 shows that the checked box alone costs nothing.
  EXPECT_EQ(ComputeBlockerRatings(side, guard, 1, 8, boxOnly).EffectiveRunRating, 9);

  EffectiveRatingContext shown = boxOnly;
  shown.playerWindowShown = true;
  const EffectiveRatings r = ComputeBlockerRatings(side, guard, 1, 8, shown);
  // With both flags set, tiredness costs him what an injury does: the hurt guard's row further
  // down also goes from 9/7 to 7/5.
  EXPECT_EQ(r.EffectiveRunRating, 7);
  EXPECT_EQ(r.EffectivePassRating, 5);
}

TEST(EffectiveRatings, AnEmptyPlayerSlotRatesZero) {
  const PlaySide side = MakeFixtureSide();
  // Slot 0 stands for no man, so both computations must accept it and return zeros rather than the
  // ratings of some player.
  const EffectiveRatings d = ComputeDefenderRatings(side, 0, 1, 1);
  EXPECT_EQ(d.EffectiveRunRating + d.EffectivePassRating + d.EffectivePassRush + d.EffectiveTotalDefense, 0);
  const EffectiveRatings b = ComputeBlockerRatings(side, 0, 1, 7);
  EXPECT_EQ(b.EffectiveRunRating + b.EffectivePassRating, 0);
}

TEST(EffectiveRatings, AFormationOrSlotOutOfRangeRatesHimAsAtHome) {
  PlaySide side = MakeFixtureSide();
  SetDefense(side, 1, "ILB", 9, 3, 2);
  // The first formation past the end. With no place to judge him against, he keeps his stored 9
  // and 3 and counts as in position.
  const EffectiveRatings d = ComputeDefenderRatings(side, 1, kDefenseFormationCount + 1, 1);
  EXPECT_TRUE(d.inPosition);
  EXPECT_EQ(d.EffectiveRunRating, 9);
  EXPECT_EQ(d.EffectivePassRating, 3);
  // The blocker's half tries the other index: a valid formation with the first slot past its end.
  const EffectiveRatings b = ComputeBlockerRatings(side, FixtureSlot("Stroud"), 1, kFormationSlotCount + 1);
  EXPECT_TRUE(b.inPosition);
  EXPECT_EQ(b.EffectiveRunRating, 9);
}

// One fixture player at one place of formation 1. The blocking ratings are the fixture's own, so a
// change to a player there changes what these rows must expect.
struct BlockerCase {
  std::string name;
  std::string player;  // fixture last name
  int formationSlot;   // of formation 1: RB RB WR WR TE QB T G C G T
  bool hurt;
  int wantRb, wantPb;
  bool wantInPosition;
};

class BlockerRatings : public testing::TestWithParam<BlockerCase> {};

TEST_P(BlockerRatings, FollowTheCostOfWhereHeStands) {
  const BlockerCase& c = GetParam();
  PlaySide side = MakeFixtureSide();
  const int slot = FixtureSlot(c.player);
  // Slot 0 rates zero, so a name that led there could pass the rows wanting 0/0 without testing
  // anyone.
  ASSERT_NE(slot, 0);
  // One play out is enough; the defenders' cases use three.
  if (c.hurt) side.playsOut[slot] = 1;
  const EffectiveRatings r = ComputeBlockerRatings(side, slot, 1, c.formationSlot);
  EXPECT_EQ(r.EffectiveRunRating, c.wantRb);
  EXPECT_EQ(r.EffectivePassRating, c.wantPb);
  EXPECT_EQ(r.inPosition, c.wantInPosition);
}

// Tate's row at tight end also shows the floor of small ratings. The same arithmetic on his pass
// block of 7 gives Int(5.75) = 5, then Int(3.5) = 3, and 3 - 3 = 0.
INSTANTIATE_TEST_SUITE_P(Cases, BlockerRatings,
                         testing::Values(
                             // Guard Stroud 9/7 and Tate 8/7; tackle Pike 8/9; back Ealing 4/3.
                             BlockerCase{"GuardAtHome", "Stroud", 8, false, 9, 7, true},
                             BlockerCase{"HurtGuardRoundsDown", "Stroud", 8, true, 7, 5, true},
                             // Int(0.75 x 8 + 0.5) = 6, a lineman away from the center slot loses
                             // nothing more, then Int(0.7 x 6) - 3 = 1.
                             BlockerCase{"GuardAtTightEnd", "Tate", 5, false, 1, 0, false},
                             BlockerCase{"TackleAtTightEnd", "Pike", 5, false, 4, 5, false},
                             BlockerCase{"TackleAtCenter", "Pike", 9, false, 5, 6, false},
                             BlockerCase{"BackOnTheLine", "Ealing", 7, false, 2, 1, false},
                             BlockerCase{"QuarterbackAtTightEnd", "Archer", 5, false, 0, 0, false},
                             BlockerCase{"KickerAtTackle", "Tully", 7, false, 0, 0, false}),
                         [](const testing::TestParamInfo<BlockerCase>& info) { return info.param.name; });

// What the memo tests ask about, and may change between two asks besides
// the side.
struct MemoAsk {
  int playerSlot = 1;
  int formation = 0;
  int formationSlot = 0;
  EffectiveRatingContext context;
  // UseAlternateSeason points the context at this member, so the ask is handed on by reference. A
  // copied ask would still point into the one it was copied from.
  BySlot<AlternateDefenseRatings> alternate{};
};

// Compares the position flag and the layout used as well as the four numbers, so a remembered
// answer taken from the wrong layout fails even when its numbers happen to agree.
bool SameRatings(const EffectiveRatings& a, const EffectiveRatings& b) {
  return a.EffectiveRunRating == b.EffectiveRunRating && a.EffectivePassRating == b.EffectivePassRating &&
         a.EffectivePassRush == b.EffectivePassRush && a.EffectiveTotalDefense == b.EffectiveTotalDefense &&
         a.inPosition == b.inPosition && a.slotTableFormation == b.slotTableFormation;
}

// One input the memo must notice. Both steps are plain function pointers, so the lambdas given for
// them cannot capture anything and must reach the data through their arguments.
struct MemoChange {
  std::string name;
  void (*prime)(MemoAsk&);  // before the first ask; may be null
  void (*change)(PlaySide&, MemoAsk&);
};

// Serves in two ways: as the change itself, when the alternate season comes into use, and as the
// priming step, when a later change edits a table already in use.
void UseAlternateSeason(MemoAsk& ask) {
  ask.alternate[1] = {6, 2, 5};
  ask.context.alternateRatings = &ask.alternate;
}

void ShowTiredInThePlayerWindow(PlaySide&, MemoAsk& ask) {
  // Sets both flags, because the checked box by itself moves no rating and the change would then
  // prove nothing.
  ask.context.playerWindowShown = true;
  ask.context.playingTiredChecked = true;
}

// The memo answers a second ask after the change as a fresh computation
// does; each change moves the fresh answer, so a stale memo fails.
template <class Ask, class Fresh>
void ExpectFreshAfterChange(const MemoChange& c, PlaySide& side, MemoAsk& ask, Ask askMemo, Fresh fresh) {
  if (c.prime != nullptr) c.prime(ask);
  // Fills the memo with the answer that the change is about to make stale.
  const EffectiveRatings before = askMemo();
  c.change(side, ask);
  // Worked out without the memo, after the change, so it is what the second ask must return.
  const EffectiveRatings want = fresh();
  // If the change left the ratings alone, a memo that ignored it would still answer correctly, so
  // such a case is rejected instead of passing.
  ASSERT_FALSE(SameRatings(before, want)) << "the change must move the ratings";
  EXPECT_TRUE(SameRatings(askMemo(), want));
}

class PlaceRatingsMemoDefender : public testing::TestWithParam<MemoChange> {};

TEST_P(PlaceRatingsMemoDefender, AnswersAfreshWhenAnInputChanges) {
  PlaySide side = MakeFixtureSide();
  // An end at an outside linebacker's place is out of position, so changes to his position, the
  // place or the layout all have something to move.
  SetDefense(side, 1, "DE", 8, 4, 9);
  // The man that the AnotherMan case switches to. He needs ratings unlike slot 1's, or the switch
  // would go unnoticed.
  SetDefense(side, 2, "ILB", 9, 3, 2);
  MemoAsk ask;
  ask.formation = 2;  // 3-4: slot 4 is an outside linebacker's
  ask.formationSlot = 4;
  PlaceRatingsMemo memo;
  // Both lambdas read the side and the ask by reference each time they are called, so the second
  // call sees the change made between the two.
  ExpectFreshAfterChange(
      GetParam(), side, ask,
      [&] { return memo.Defender(side, ask.playerSlot, ask.formation, ask.formationSlot, ask.context); },
      [&] { return ComputeDefenderRatings(side, ask.playerSlot, ask.formation, ask.formationSlot, ask.context); });
}

// Two rows are easy to misread. AlternateSeasonRatings edits the table behind an unchanged
// pointer, so comparing pointers would not be enough for the memo. FlexLayout gives formation 2
// the layout of formation 1, where slot 4 belongs to a tackle instead of an outside linebacker,
// although formation and place as asked stay the same.
INSTANTIATE_TEST_SUITE_P(
    Changes, PlaceRatingsMemoDefender,
    testing::Values(
        MemoChange{"Position", nullptr, [](PlaySide& s, MemoAsk&) { s.players[1].player.defensePosition = "OLB"; }},
        MemoChange{"RunDefense", nullptr, [](PlaySide& s, MemoAsk&) { s.players[1].ratings.runDefenseRating = 3; }},
        MemoChange{"PassDefense", nullptr, [](PlaySide& s, MemoAsk&) { s.players[1].ratings.passDefenseRating = 9; }},
        MemoChange{"PassRush", nullptr, [](PlaySide& s, MemoAsk&) { s.players[1].ratings.passRushRating = 2; }},
        MemoChange{"TotalDefense", nullptr, [](PlaySide& s, MemoAsk&) { s.players[1].ratings.totalDefenseRating = 3; }},
        MemoChange{"Hurt", nullptr, [](PlaySide& s, MemoAsk&) { s.playsOut[1] = 2; }},
        MemoChange{"AlternateSeason", nullptr, [](PlaySide&, MemoAsk& a) { UseAlternateSeason(a); }},
        MemoChange{"AlternateSeasonRatings", UseAlternateSeason, [](PlaySide&, MemoAsk& a) { a.alternate[1].runDefense = 2; }},
        MemoChange{"TiredInThePlayerWindow", nullptr, ShowTiredInThePlayerWindow},
        MemoChange{"FlexLayout", nullptr, [](PlaySide& s, MemoAsk&) { s.plan.FlexDefenseFormation[2] = 1; }},
        MemoChange{"Formation", nullptr, [](PlaySide&, MemoAsk& a) { a.formation = 1; }},
        MemoChange{"Place", nullptr, [](PlaySide&, MemoAsk& a) { a.formationSlot = 1; }},
        MemoChange{"AnotherMan", nullptr, [](PlaySide&, MemoAsk& a) { a.playerSlot = 2; }}),
    [](const testing::TestParamInfo<MemoChange>& info) { return info.param.name; });

// Looked up by a function because the table's lambdas cannot capture a slot number.
int MemoGuard() { return FixtureSlot("Stroud"); }

class PlaceRatingsMemoBlocker : public testing::TestWithParam<MemoChange> {};

TEST_P(PlaceRatingsMemoBlocker, AnswersAfreshWhenAnInputChanges) {
  // The guard starts out of position at a tight end's place. That lets a change bring him home,
  // either by a new position of "TE" or by a move to slot 8, and so move his ratings.
  PlaySide side = MakeFixtureSide();
  MemoAsk ask;
  ask.playerSlot = MemoGuard();  // G, run block 9, pass block 7
  ask.formation = 1;
  ask.formationSlot = 5;  // a tight end's
  PlaceRatingsMemo memo;
  ExpectFreshAfterChange(
      GetParam(), side, ask,
      [&] { return memo.Blocker(side, ask.playerSlot, ask.formation, ask.formationSlot, ask.context); },
      [&] { return ComputeBlockerRatings(side, ask.playerSlot, ask.formation, ask.formationSlot, ask.context); });
}

// FlexLayout and Formation reach layout 5 by different roads: the first keeps asking for formation
// 1 and changes the plan, the second asks for formation 5 itself. The memo must notice both.
INSTANTIATE_TEST_SUITE_P(
    Changes, PlaceRatingsMemoBlocker,
    testing::Values(
        MemoChange{"Position", nullptr, [](PlaySide& s, MemoAsk&) { s.players[MemoGuard()].player.offensePosition = "TE"; }},
        MemoChange{"RunBlock", nullptr, [](PlaySide& s, MemoAsk&) { s.players[MemoGuard()].ratings.runBlockRating = 4; }},
        MemoChange{"PassBlock", nullptr, [](PlaySide& s, MemoAsk&) { s.players[MemoGuard()].ratings.passBlockRating = 9; }},
        MemoChange{"Hurt", nullptr, [](PlaySide& s, MemoAsk&) { s.playsOut[MemoGuard()] = 1; }},
        MemoChange{"TiredInThePlayerWindow", nullptr, ShowTiredInThePlayerWindow},
        // Formation 5 has three receivers and no tight end.
        MemoChange{"FlexLayout", nullptr, [](PlaySide& s, MemoAsk&) { s.plan.FlexOffenseFormation[1] = 5; }},
        MemoChange{"Formation", nullptr, [](PlaySide&, MemoAsk& a) { a.formation = 5; }},
        MemoChange{"Place", nullptr, [](PlaySide&, MemoAsk& a) { a.formationSlot = 8; }},
        MemoChange{"AnotherMan", nullptr, [](PlaySide&, MemoAsk& a) { a.playerSlot = FixtureSlot("Pike"); }}),
    [](const testing::TestParamInfo<MemoChange>& info) { return info.param.name; });

// Both teams' men at one place stay remembered, and a padded position is
// the same position.
TEST(PlaceRatingsMemo, KeepsBothTeamsAtAPlaceAndReadsPositionsTrimmed) {
  PlaySide home = MakeFixtureSide();
  // Both teams use player slot 1 at the same formation and place, so those three numbers cannot
  // tell the two men apart; their positions and ratings do.
  PlaySide visitors = MakeFixtureSide();
  SetDefense(home, 1, "DE", 8, 4, 9);
  SetDefense(visitors, 1, "OLB", 6, 2, 4);
  PlaceRatingsMemo memo;
  // In the second round each man is asked for again after the other team's man has been asked for
  // at the same place.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(SameRatings(memo.Defender(home, 1, 2, 4), ComputeDefenderRatings(home, 1, 2, 4)));
    EXPECT_TRUE(SameRatings(memo.Defender(visitors, 1, 2, 4), ComputeDefenderRatings(visitors, 1, 2, 4)));
  }
  SetDefense(visitors, 1, " DE  ", 8, 4, 9);
  // Compared with the home man on purpose: he has the same ratings and the position "DE" without
  // blanks, so the padded text must rate exactly alike.
  EXPECT_TRUE(SameRatings(memo.Defender(visitors, 1, 2, 4), ComputeDefenderRatings(home, 1, 2, 4)));
  // A position too long to key is figured each time.
  SetDefense(visitors, 1, "DEFENSIVE END", 8, 4, 9);
  EXPECT_TRUE(SameRatings(memo.Defender(visitors, 1, 2, 4), ComputeDefenderRatings(visitors, 1, 2, 4)));
}

// A whole lineup asked at once answers every place as a fresh computation
// of its man does, through the changes a game makes between two snaps: a
// man hurt, a rating, a substitution, a new position, the flex layout; an
// empty place, or one holding no roster slot, rates all zeros. The side's
// positions are coded, as in a game.
TEST(PlaceRatingsMemo, WholeLineupsAnswerEachPlaceAfresh) {
  PlaySide side = MakeFixtureSide();
  // The whole-lineup asks come after this coding, and it is repeated below each time a position
  // text is edited. Keep that order when adding a step that changes positions.
  CodePlayerPositions(side);
  const int defence = 2;  // 3-4, with a flex layout of its own
  const int offence = 1;
  // Place s gets defender slot 20 + s and blocker slot s, so place 1 holds men 21 and 1. The edits
  // further down pick their men by this rule.
  for (int s = 1; s <= kFormationSlotCount; ++s) {
    side.defenseLineups[defence][s] = static_cast<std::uint8_t>(s + 20);
    side.offenseLineups[offence][s] = static_cast<std::uint8_t>(s);
  }
  side.defenseLineups[defence][5] = 0;
  side.offenseLineups[offence][3] = 0;
  side.defenseLineups[defence][6] = 200;
  BySlot<AlternateDefenseRatings> alternate{};
  // Man 22 stands at defensive place 2, so he is the one whose alternate ratings are edited at the
  // end.
  alternate[22] = {6, 2, 5};
  EffectiveRatingContext alternateSeason;
  alternateSeason.alternateRatings = &alternate;

  PlaceRatingsMemo memo;
  // Asks for both lineups before reading either. The defenders are read through a reference after
  // Blockers has run, so that call must leave the defenders' result intact.
  const auto expectFresh = [&](const EffectiveRatingContext& context, const std::string& when) {
    const PlaceRatingsMemo::LineupRatings& defenders = memo.Defenders(side, defence, context);
    const PlaceRatingsMemo::LineupRatings& blockers = memo.Blockers(side, offence, context);
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const auto at = static_cast<std::size_t>(s);
      EXPECT_TRUE(SameRatings(defenders[at], ComputeDefenderRatings(side, side.defenseLineups[defence][s], defence, s,
                                                                    context)))
          << when << ", defender at " << s;
      EXPECT_TRUE(SameRatings(blockers[at],
                              ComputeBlockerRatings(side, side.offenseLineups[offence][s], offence, s, context)))
          << when << ", blocker at " << s;
    }
    // The empty places are checked against plain zeros too, because comparing two computations
    // would miss an error they share.
    EXPECT_EQ(defenders[5].EffectiveTotalDefense, 0) << when;
    EXPECT_EQ(defenders[6].EffectiveTotalDefense, 0) << when;
    EXPECT_EQ(blockers[3].EffectiveRunRating, 0) << when;
  };
  expectFresh({}, "first ask");
  // Nothing has changed since the first ask, so this is the plain case of answering from what was
  // kept.
  expectFresh({}, "asked again");
  // Men 21 and 7 stand at defensive place 1 and offensive place 7. Nobody else in the two lineups
  // changes, so the other places must keep their answers.
  side.playsOut[21] = 2;
  side.playsOut[7] = 1;
  expectFresh({}, "two men hurt");
  side.players[23].ratings.passRushRating = 1;
  side.players[8].ratings.runBlockRating = 2;
  expectFresh({}, "ratings changed");
  // Men 21 and 24 trade places 1 and 4, and man 40 replaces man 9. The places stay filled, so only
  // who stands where has changed.
  std::swap(side.defenseLineups[defence][1], side.defenseLineups[defence][4]);
  side.offenseLineups[offence][9] = 40;
  expectFresh({}, "men moved");
  // Picks whichever code he does not have now, so the position really changes whatever the fixture
  // gave him. The offensive man below is treated the same way.
  side.players[24].player.defensePosition = side.players[24].player.defensePosition == "CB" ? "DT" : "CB";
  side.players[10].player.offensePosition = side.players[10].player.offensePosition == "TE" ? "WR" : "TE";
  CodePlayerPositions(side);
  expectFresh({}, "positions changed");
  // The lineups and the formations asked for stay as they were; what changes is the layout that
  // judges each place.
  side.plan.FlexDefenseFormation[2] = 1;
  side.plan.FlexOffenseFormation[1] = 5;
  expectFresh({}, "flex layouts");
  EffectiveRatingContext tiredWindow;
  tiredWindow.playerWindowShown = true;
  tiredWindow.playingTiredChecked = true;
  expectFresh(tiredWindow, "player window, playing tired");
  // The flags are gone again, so the answers must return to the untired ones and not keep those
  // just given for the open window.
  expectFresh({}, "player window closed");
  expectFresh(alternateSeason, "alternate season");
  // The context still points to the same table, so the memo has to notice the new contents.
  alternate[22].passRush = 1;
  expectFresh(alternateSeason, "alternate season changed");
}

// A lineup figured place by place finds each place's slot fit in the layout
// its formation's flex choice gives it, or in its own labels while the player
// window is shown: every formation of both sides, the triple tight end's
// special places among them, with men of many positions, rates as each place
// does. (Formations count from 1: element 0 of the lineup tables is no
// formation's, and a checked build stops on reading it.)
TEST(PlaceRatingsMemo, EveryFormationsLineupAnswersEachPlaceAfresh) {
  PlaySide side = MakeFixtureSide();
  CodePlayerPositions(side);
  // Two defences and two offences borrow another formation's layout, and the rest use their own,
  // so one pass covers both kinds.
  side.plan.FlexDefenseFormation[2] = 1;
  side.plan.FlexDefenseFormation[7] = 3;
  side.plan.FlexOffenseFormation[1] = 5;
  side.plan.FlexOffenseFormation[4] = 2;
  // The remainder plus 1 lies between 1 and kMaxPlayerSlot, so no place is empty or out of range.
  // Formation 1 starts with men 11 and 14. Men are seated without regard to their positions, which
  // puts many of them where they do not belong.
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      side.defenseLineups[f][s] = static_cast<std::uint8_t>((f * 7 + s * 3) % kMaxPlayerSlot + 1);
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      side.offenseLineups[f][s] = static_cast<std::uint8_t>((f * 5 + s * 4) % kMaxPlayerSlot + 1);

  PlaceRatingsMemo memo;
  // One memo serves both passes, so the second must not hand back ratings kept while the window
  // was closed.
  for (const bool windowShown : {false, true}) {
    EffectiveRatingContext context;
    context.playerWindowShown = windowShown;
    for (int f = 1; f <= kDefenseFormationCount; ++f) {
      const PlaceRatingsMemo::LineupRatings& defenders = memo.Defenders(side, f, context);
      for (int s = 1; s <= kFormationSlotCount; ++s)
        EXPECT_TRUE(SameRatings(defenders[static_cast<std::size_t>(s)],
                                ComputeDefenderRatings(side, side.defenseLineups[f][s], f, s, context)))
            << "window " << windowShown << ", defence " << f << ", place " << s;
    }
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      const PlaceRatingsMemo::LineupRatings& blockers = memo.Blockers(side, f, context);
      for (int s = 1; s <= kFormationSlotCount; ++s)
        EXPECT_TRUE(SameRatings(blockers[static_cast<std::size_t>(s)],
                                ComputeBlockerRatings(side, side.offenseLineups[f][s], f, s, context)))
            << "window " << windowShown << ", offence " << f << ", place " << s;
    }
  }
}

// Two teams take turns at the same formations, as the ball changes hands:
// each team's lineup comes back after the other's, changed or not while the
// other had the ball, and a third lineup takes the place of one of the two
// kept. Every ask answers as a fresh computation does.
TEST(PlaceRatingsMemo, TeamsTakingTurnsAtAFormationAnswerAfresh) {
  PlaySide home = MakeFixtureSide();
  PlaySide visitors = MakeFixtureSide();
  const int defence = 2;
  const int offence = 1;
  for (PlaySide* side : {&home, &visitors}) {
    // The home team seats defenders 21 to 31 and blockers 2 to 12, the visitors 31 to 41 and 12 to
    // 22. Both sides copy the same fixture, so it is this offset that makes the two lineups
    // differ.
    const int first = side == &home ? 20 : 30;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      side->defenseLineups[defence][s] = static_cast<std::uint8_t>(first + s);
      side->offenseLineups[offence][s] = static_cast<std::uint8_t>(first - 19 + s);
    }
    CodePlayerPositions(*side);
  }
  PlaceRatingsMemo memo;
  // One ask by one team. The change is applied to that team's side just before its ask, so to the
  // memo it happened while the other team had the ball.
  struct Turn {
    const char* name;
    PlaySide* side;
    void (*change)(PlaySide&);
  };
  // The turns run in order and their changes add up. The hurt man stays hurt with a lower count
  // before he heals, and each side carries its earlier edits into its later turns.
  const Turn turns[] = {
      {"home", &home, nullptr},
      {"visitors", &visitors, nullptr},
      {"home again", &home, nullptr},
      {"visitors again", &visitors, nullptr},
      {"home, a man hurt meanwhile", &home, [](PlaySide& s) { s.playsOut[s.defenseLineups[2][3]] = 3; }},
      {"home, still hurt", &home, [](PlaySide& s) { s.playsOut[s.defenseLineups[2][3]] = 2; }},
      {"visitors, a rating changed meanwhile", &visitors,
       [](PlaySide& s) { s.players[s.offenseLineups[1][9]].ratings.passBlockRating = 1; }},
      {"home, healed", &home, [](PlaySide& s) { s.playsOut[s.defenseLineups[2][3]] = 0; }},
      {"home, another lineup", &home, [](PlaySide& s) {
         // Same men, same formation, but two pairs trade places, which makes this a lineup
         // different from both kept so far.
         std::swap(s.defenseLineups[2][1], s.defenseLineups[2][9]);
         std::swap(s.offenseLineups[1][2], s.offenseLineups[1][10]);
       }},
      {"visitors after a third lineup", &visitors, nullptr},
      {"home, the lineup before", &home, [](PlaySide& s) {
         // Swapping the same pairs again undoes the earlier swap, so a lineup asked for before
         // comes back after others have been asked for.
         std::swap(s.defenseLineups[2][1], s.defenseLineups[2][9]);
         std::swap(s.offenseLineups[1][2], s.offenseLineups[1][10]);
       }},
      {"visitors, a position changed meanwhile", &visitors,
       [](PlaySide& s) {
         std::string& position = s.players[s.defenseLineups[2][5]].player.defensePosition;
         position = position == "CB" ? "DT" : "CB";
         // Needed after editing the text, so that the coded position agrees with it before the
         // next ask.
         CodePlayerPositions(s);
       }},
  };
  for (const Turn& turn : turns) {
    PlaySide& side = *turn.side;
    if (turn.change != nullptr) turn.change(side);
    const PlaceRatingsMemo::LineupRatings& defenders = memo.Defenders(side, defence, {});
    const PlaceRatingsMemo::LineupRatings& blockers = memo.Blockers(side, offence, {});
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const auto at = static_cast<std::size_t>(s);
      EXPECT_TRUE(SameRatings(defenders[at], ComputeDefenderRatings(side, side.defenseLineups[defence][s], defence, s)))
          << turn.name << ", defender at " << s;
      EXPECT_TRUE(SameRatings(blockers[at], ComputeBlockerRatings(side, side.offenseLineups[offence][s], offence, s)))
          << turn.name << ", blocker at " << s;
    }
  }
}

// Formation 1's line from left tackle to right tackle.
void SeatLine(PlaySide& side, int formation) {
  // Fills places 7 to 11 of the formation and leaves the other places alone. The run blocks in
  // this order are 8, 9, 8, 8 and 7.
  const std::array<std::string_view, 5> line{"Pike", "Stroud", "Vance", "Tate", "Quill"};
  for (int s = 0; s < 5; ++s)
    side.offenseLineups[formation][7 + s] = static_cast<std::uint8_t>(FixtureSlot(line[static_cast<std::size_t>(s)]));
}

TEST(FormationRatings, LineDirectionsRoundTheRunningSumToEven) {
  PlaySide side = MakeFixtureSide();
  // A lone left guard of run block 9: 4.5 to the left, -4.5 to the right.
  side.offenseLineups[1][8] = static_cast<std::uint8_t>(FixtureSlot("Stroud"));
  CalculateFormationRatings(side);
  const FormationRatings& f = side.formationRatings;
  EXPECT_EQ(f.FormationRunBlock[1], 9);
  EXPECT_EQ(f.FormationPassBlock[1], 7);
  // Halves go to the even neighbour: 4.5 becomes 4 and -4.5 becomes -4. Rounding away from zero
  // would give 5 and -5.
  EXPECT_EQ(f.FormationRunBlockLeft[1], 4);
  EXPECT_EQ(f.FormationRunBlockMiddle[1], 0);
  EXPECT_EQ(f.FormationRunBlockRight[1], -4);
}

TEST(FormationRatings, FullLineAndAnEmptyRightTackle) {
  PlaySide side = MakeFixtureSide();
  SeatLine(side, 1);
  CalculateFormationRatings(side);
  // Run blocks 8 9 8 8 7, each addition rounded to even.
  const FormationRatings& full = side.formationRatings;
  EXPECT_EQ(full.FormationRunBlock[1], 40);
  EXPECT_EQ(full.FormationPassBlock[1], 9 + 7 + 8 + 7 + 8);
  EXPECT_EQ(full.FormationRunBlockLeft[1], 0);
  EXPECT_EQ(full.FormationRunBlockMiddle[1], 2);
  EXPECT_EQ(full.FormationRunBlockRight[1], -1);

  // Empties the last place of the line. The right tackle's run block of 7 accounts for both new
  // figures: 40 - 7 = 33, and -1 - 7 = -8 to the right.
  side.offenseLineups[1][11] = 0;
  // The stored figures do not follow a lineup edit; they change when the formation is rated again.
  CalculateFormationRatings(side);
  EXPECT_EQ(side.formationRatings.FormationRunBlock[1], 33);
  EXPECT_EQ(side.formationRatings.FormationRunBlockRight[1], -8);
}

TEST(FormationRatings, ReceiversCountAtMostOneAndTightEndsAtLeastOne) {
  PlaySide side = MakeFixtureSide();
  side.offenseLineups[1][3] = static_cast<std::uint8_t>(FixtureSlot("Nolan"));   // TE, run block 7, at WR
  side.offenseLineups[1][5] = static_cast<std::uint8_t>(FixtureSlot("Hale"));    // WR at TE
  side.offenseLineups[1][1] = static_cast<std::uint8_t>(FixtureSlot("Ealing"));  // RB at home, run block 4
  CalculateFormationRatings(side);
  // The end at a receiver's place is held down to 1, the receiver at an end's place is raised to
  // 1, and the back at home counts in full, for a total of 6.
  EXPECT_EQ(side.formationRatings.FormationRunBlock[1], 1 + 1 + 4);
}

TEST(FormationRatings, SingleWingCountsTheQuarterbackOnlyWhenAlwaysUsed) {
  PlaySide side = MakeFixtureSide();
  // Gives the quarterback something to add; his 3 appears in the total just when he is counted.
  side.players[FixtureSlot("Archer")].ratings.runBlockRating = 3;
  side.offenseLineups[1][6] = static_cast<std::uint8_t>(FixtureSlot("Archer"));
  FormationRatingContext context;
  context.offenseAlignment = kSingleWingAlignment;
  CalculateFormationRatings(side, context);
  EXPECT_EQ(side.formationRatings.FormationRunBlock[1], 0);

  // The alignment was already the single wing in the first check, so this setting alone brings in
  // his 3.
  side.plan.AlwaysUseSingleWing = 1;
  CalculateFormationRatings(side, context);
  EXPECT_EQ(side.formationRatings.FormationRunBlock[1], 3);
  // The setting stays on while the alignment changes, which shows that both are needed for him to
  // count.
  context.offenseAlignment = 1;
  CalculateFormationRatings(side, context);
  EXPECT_EQ(side.formationRatings.FormationRunBlock[1], 0);
}

TEST(FormationRatings, DefenseSumsDirectionsAndZones) {
  PlaySide side = MakeFixtureSide();
  // 4-3: right end Abbot (8/0/9) at slot 1, safeties at 10 and 11.
  SetDefense(side, FixtureSlot("Pratt"), "S", 3, 9, 1);
  SetDefense(side, FixtureSlot("Quinn"), "S", 2, 9, 0);
  side.defenseLineups[1][1] = static_cast<std::uint8_t>(FixtureSlot("Abbot"));
  side.defenseLineups[1][10] = static_cast<std::uint8_t>(FixtureSlot("Pratt"));
  side.defenseLineups[1][11] = static_cast<std::uint8_t>(FixtureSlot("Quinn"));
  CalculateFormationRatings(side);
  // The end's run rating of 8 gives the directions: -1 x 8 = -8, -0.5 x 8 = -4 and 1.5 x 8 = 12.
  // His pass defence is 0, so the zones come from the two safeties. Rounding after each man
  // matters there: two times -2.7 rounded once would be -5, not -6.
  const FormationRatings& f = side.formationRatings;
  EXPECT_EQ(f.FormationRunDefense[1], 8 + 3 + 2);
  EXPECT_EQ(f.FormationPassDefense[1], 0 + 9 + 9);
  EXPECT_EQ(f.FormationPassRush[1], 9 + 1 + 0);
  EXPECT_EQ(f.FormationDefenseTotal[1], 13 + 18 + 10);
  EXPECT_EQ(f.FormationRunDefenseLeft[1], -8);
  EXPECT_EQ(f.FormationRunDefenseMiddle[1], -4);
  EXPECT_EQ(f.FormationRunDefenseRight[1], 12);
  // Short -2.7 -> -3, then -5.7 -> -6; medium -0.9 -> -1, -1.9 -> -2; long
  // 7.2 -> 7, then 14.2 -> 14, kept to 10.
  EXPECT_EQ(f.FormationShortZone[1], -6);
  EXPECT_EQ(f.FormationMediumZone[1], -2);
  EXPECT_EQ(f.FormationLongZone[1], 10);
}

// A front place guards directions by its slot and its formation's line
// count; some slots of some lines guard none.
TEST(FormationRatings, FrontDirectionsFollowTheSlotAndTheLineCount) {
  // The three numbers are multiples of the man's run rating at that place, so a row does not
  // depend on how well he plays there.
  struct Case {
    int formation, slot;  // the line count is the formation's
    double left, middle, right;
  };
  const std::array<Case, 14> cases{{
      {1, 1, -1, -0.5, 1.5},    // 4-3 ends
      {1, 2, 1.5, -0.5, -1},
      {1, 3, -1.5, 1, 0.5},     // 4-3 tackles
      {1, 4, 0.5, 1, -1.5},
      {1, 5, 0.5, 1, -1.5},     // 4-3 outside linebacker
      {2, 3, -0.5, 1, -0.5},    // 3-4 nose
      {2, 4, -1, -0.5, 1.5},    // 3-4 outside linebacker at slot 4
      {2, 7, 0, 0, 0},          // ... and at slot 7
      {3, 3, -0.5, 1, -0.5},    // 5-2 nose
      {3, 4, 0, 0, 0},
      {3, 5, 0, 0, 0},
      {7, 1, -1, -0.5, 1.5},    // 2-4 end
      {7, 3, 0, 0, 0},          // 2-4 outside linebacker at slot 3
      {14, 3, 0, 0, 0},         // 6-2 tackle
  }};
  for (const Case& c : cases) {
    // A new side for each row, so the one man seated is the whole defence and the previous row's
    // man is gone.
    PlaySide side = MakeFixtureSide();
    const int man = FixtureSlot("Abbot");
    SetDefense(side, man, "DT", 8, 0, 6);
    side.defenseLineups[c.formation][c.slot] = static_cast<std::uint8_t>(man);
    CalculateFormationRatings(side);
    // Uses his rating at the place, not the stored 8, because a tackle standing elsewhere loses
    // part of it.
    const int run = ComputeDefenderRatings(side, man, c.formation, c.slot).EffectiveRunRating;
    // With a rating of 0 any multiple would give 0, and the row would pass whatever its weights
    // were.
    ASSERT_GT(run, 0) << c.formation << " slot " << c.slot;
    const FormationRatings& f = side.formationRatings;
    // nearbyint rounds halves to even in the default rounding mode, matching the formation's own
    // rounding: a rating of 5 times -0.5 is -2.5 and becomes -2.
    EXPECT_EQ(f.FormationRunDefenseLeft[c.formation], std::nearbyint(run * c.left)) << c.formation << " slot " << c.slot;
    EXPECT_EQ(f.FormationRunDefenseMiddle[c.formation], std::nearbyint(run * c.middle))
        << c.formation << " slot " << c.slot;
    EXPECT_EQ(f.FormationRunDefenseRight[c.formation], std::nearbyint(run * c.right))
        << c.formation << " slot " << c.slot;
  }
}

TEST(FormationRatings, DeepZoneBelowMinusTenIsKeptToMinusTen) {
  PlaySide side = MakeFixtureSide();
  // 3-4 linebackers at slots 4..7, each stored pass defence 5: long -4 x 4;
  // short 1.5 at a time, each half rounded to even: 2, 4, 6, 8.
  const std::array<std::string_view, 4> backers{"Grant", "Ingle", "Joyce", "Hearn"};
  for (int i = 0; i < 4; ++i) {
    const int slot = FixtureSlot(backers[static_cast<std::size_t>(i)]);
    side.players[slot].ratings.passDefenseRating = 5;
    side.defenseLineups[2][4 + i] = static_cast<std::uint8_t>(slot);
  }
  CalculateFormationRatings(side);
  // Four times -4 is -16, which the lower limit turns into -10.
  EXPECT_EQ(side.formationRatings.FormationLongZone[2], -10);
  // The running sum goes 1.5 to 2, 3.5 to 4, 5.5 to 6, 7.5 to 8. Adding first and rounding once
  // would give 6.
  EXPECT_EQ(side.formationRatings.FormationShortZone[2], 8);
}

TEST(FormationRatings, RebuildingDoesNotAccumulate) {
  PlaySide side = MakeFixtureSide();
  SeatLine(side, 3);
  side.defenseLineups[5][1] = static_cast<std::uint8_t>(FixtureSlot("Birch"));
  CalculateFormationRatings(side);
  // A copy, not a reference: the next call overwrites the side's figures, and a reference would
  // compare them with themselves.
  const FormationRatings first = side.formationRatings;
  CalculateFormationRatings(side);
  EXPECT_EQ(side.formationRatings.FormationRunBlock, first.FormationRunBlock);
  EXPECT_EQ(side.formationRatings.FormationRunBlockMiddle, first.FormationRunBlockMiddle);
  EXPECT_EQ(side.formationRatings.FormationDefenseTotal, first.FormationDefenseTotal);
  EXPECT_EQ(side.formationRatings.CoverageUnitRating, first.CoverageUnitRating);
}

// A man who stands in many formations is rated once at home and read at his
// other home places: on the line a defender's pass defence is gone, up to
// the line's last place however long the line, and a place away from home,
// or a man hurt since, is rated as it is.
TEST(FormationRatings, AManInManyFormationsRatesAsAtEachPlaceAlone) {
  PlaySide side = MakeFixtureSide();
  const int rover = FixtureSlot("Abbot");
  // The double code makes him at home both on the line and behind it, and a pass defence of 6
  // makes the difference between the two visible.
  SetDefense(side, rover, "DE-LB", 8, 6, 9);
  // OLB, DE, CB, DE, and the last place of a two-man and of a five-man line.
  const std::array<std::pair<int, int>, 6> defence{{{1, 5}, {2, 1}, {3, 9}, {4, 2}, {7, 2}, {6, 5}}};
  // He is the only man in each of these defences, so the formation's sums are his own ratings at
  // that place.
  for (const auto& [f, slot] : defence) side.defenseLineups[f][slot] = static_cast<std::uint8_t>(rover);
  const int guard = FixtureSlot("Stroud");
  const std::array<std::pair<int, int>, 3> offence{{{1, 8}, {2, 7}, {3, 10}}};  // G, T, G
  for (const auto& [f, slot] : offence) side.offenseLineups[f][slot] = static_cast<std::uint8_t>(guard);

  // The second pass rates the same side with both men hurt. Ratings found in the first pass must
  // not survive into it.
  for (const int playsOut : {0, 2}) {
    side.playsOut[rover] = static_cast<std::uint8_t>(playsOut);
    side.playsOut[guard] = static_cast<std::uint8_t>(playsOut);
    CalculateFormationRatings(side);
    const FormationRatings& out = side.formationRatings;
    for (const auto& [f, slot] : defence) {
      const EffectiveRatings alone = ComputeDefenderRatings(side, rover, f, slot);
      EXPECT_EQ(out.FormationRunDefense[f], alone.EffectiveRunRating) << f << " out " << playsOut;
      EXPECT_EQ(out.FormationPassDefense[f], alone.EffectivePassRating) << f << " out " << playsOut;
      EXPECT_EQ(out.FormationPassRush[f], alone.EffectivePassRush) << f << " out " << playsOut;
    }
    for (const auto& [f, slot] : offence) {
      const EffectiveRatings alone = ComputeBlockerRatings(side, guard, f, slot);
      EXPECT_EQ(out.FormationRunBlock[f], alone.EffectiveRunRating) << f << " out " << playsOut;
      EXPECT_EQ(out.FormationPassBlock[f], alone.EffectivePassRating) << f << " out " << playsOut;
    }
  }
  // The places asked cover each case: home off and on the line, and away.
  EXPECT_NE(side.formationRatings.FormationPassDefense[1], 0);
  // Both places are home to him. At formation 1 slot 5 he keeps a pass defence, while on the line
  // at formation 2 slot 1 it drops to 0, so a home rating cannot simply be copied from one to the
  // other.
  EXPECT_EQ(side.formationRatings.FormationPassDefense[2], 0);
  EXPECT_FALSE(ComputeDefenderRatings(side, rover, 3, 9).inPosition);
  EXPECT_FALSE(ComputeBlockerRatings(side, guard, 2, 7).inPosition);
}

// Besides the sums and directions it compares the zones and the coverage unit's rating and names,
// so two ratings count as the same only when these agree too.
bool SameFigures(const FormationRatings& a, const FormationRatings& b) {
  return a.FormationRunBlock == b.FormationRunBlock && a.FormationPassBlock == b.FormationPassBlock &&
         a.FormationRunBlockLeft == b.FormationRunBlockLeft && a.FormationRunBlockMiddle == b.FormationRunBlockMiddle &&
         a.FormationRunBlockRight == b.FormationRunBlockRight && a.FormationRunDefense == b.FormationRunDefense &&
         a.FormationPassDefense == b.FormationPassDefense && a.FormationPassRush == b.FormationPassRush &&
         a.FormationDefenseTotal == b.FormationDefenseTotal && a.FormationRunDefenseLeft == b.FormationRunDefenseLeft &&
         a.FormationRunDefenseMiddle == b.FormationRunDefenseMiddle &&
         a.FormationRunDefenseRight == b.FormationRunDefenseRight && a.FormationShortZone == b.FormationShortZone &&
         a.FormationMediumZone == b.FormationMediumZone && a.FormationLongZone == b.FormationLongZone &&
         a.CoverageUnitRating == b.CoverageUnitRating && a.CoverageUnitNames == b.CoverageUnitNames;
}

// Every formation full, the men turning from one formation to the next so
// that most stand out of position somewhere.
PlaySide SideInEveryFormation() {
  PlaySide side = MakeFixtureSide();
  const int firstDefender = FixtureSlot("Abbot");
  // Draws on player slots 1 to 24 and shifts by one man per formation: place 1 holds man 3 in
  // formation 1 and man 4 in formation 2.
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s) side.offenseLineups[f][s] = static_cast<std::uint8_t>(1 + (s + f) % 24);
  // Draws on 17 consecutive slots starting with Abbot. Steps of 3 do not repeat within 17, so the
  // men in one lineup are all different.
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s)
      side.defenseLineups[f][s] = static_cast<std::uint8_t>(firstDefender + (3 * s + f) % 17);
  return side;
}

// The change receives the context as well as the side, because the alignment and the player window
// are set there.
struct FormationMemoChange {
  std::string name;
  void (*change)(PlaySide&, FormationRatingContext&);
};

class FormationRatingsMemoKeys : public testing::TestWithParam<FormationMemoChange> {};

// A rating with the memo after a change rates as a fresh one, and so does
// the next, which reads what the last one kept; each change moves the
// figures, so a memo that missed it fails.
TEST_P(FormationRatingsMemoKeys, RateAsAFreshRatingAfterAChange) {
  PlaySide side = SideInEveryFormation();
  FormationRatingsMemo memo;
  FormationRatingContext context;
  context.gameInProgress = true;
  context.memo = &memo;
  // Fills the memo with the figures from before the change.
  CalculateFormationRatings(side, context);
  const FormationRatings before = side.formationRatings;

  GetParam().change(side, context);
  PlaySide fresh = side;
  // Copied after the change, so the reference keeps a new alignment or window flag and differs
  // only in having no memo.
  FormationRatingContext freshContext = context;
  freshContext.memo = nullptr;
  CalculateFormationRatings(fresh, freshContext);
  ASSERT_FALSE(SameFigures(before, fresh.formationRatings)) << "the change must move the figures";
  for (int turn = 0; turn < 2; ++turn) {
    CalculateFormationRatings(side, context);
    EXPECT_TRUE(SameFigures(side.formationRatings, fresh.formationRatings)) << "turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKeyedInput, FormationRatingsMemoKeys,
    testing::Values(FormationMemoChange{"AnOffensiveManMovesIn",
                                        [](PlaySide& side, FormationRatingContext&) {
                                          side.offenseLineups[4][9] = static_cast<std::uint8_t>(FixtureSlot("Tully"));
                                        }},
                    FormationMemoChange{"TwoDefendersSwapPlaces",
                                        [](PlaySide& side, FormationRatingContext&) {
                                          // The same eleven men remain, so noticing who is in the
                                          // lineup is not enough; their places count as well.
                                          std::swap(side.defenseLineups[6][1], side.defenseLineups[6][10]);
                                        }},
                    FormationMemoChange{"APlaceEmpties",
                                        [](PlaySide& side, FormationRatingContext&) {
                                          // The side starts with no empty place, so here a 0 takes
                                          // the place of a man already rated.
                                          side.defenseLineups[16][3] = 0;
                                          side.offenseLineups[13][8] = 0;
                                        }},
                    FormationMemoChange{"AManPlaysHurt",
                                        [](PlaySide& side, FormationRatingContext&) {
                                          // These men also stand elsewhere. The defender at place
                                          // 1 of formation 2 is at place 7 of formation 1 too, so
                                          // more than the formation named here has to be rated
                                          // again.
                                          side.playsOut[side.defenseLineups[2][1]] = 3;
                                          side.playsOut[side.offenseLineups[2][9]] = 3;
                                        }},
                    FormationMemoChange{"TheFlexLayoutsChange",
                                        [](PlaySide& side, FormationRatingContext&) {
                                          side.plan.FlexOffenseFormation[1] = 6;
                                          side.plan.FlexDefenseFormation[2] = 9;
                                        }},
                    FormationMemoChange{"TheSingleWingLinesUp",
                                        [](PlaySide& side, FormationRatingContext& context) {
                                          // Both lines are needed, since neither the plan's
                                          // setting nor the alignment makes the quarterback count
                                          // by itself.
                                          side.plan.AlwaysUseSingleWing = 1;
                                          context.offenseAlignment = kSingleWingAlignment;
                                        }},
                    FormationMemoChange{"ThePlayerWindowShowsThemTired",
                                        [](PlaySide&, FormationRatingContext& context) {
                                          context.ratings.playerWindowShown = true;
                                          context.ratings.playingTiredChecked = true;
                                        }}),
    [](const testing::TestParamInfo<FormationMemoChange>& info) { return info.param.name; });

// A hurt man back at full strength, the alternate season's ratings come and
// gone (the rating under them keeps nothing and takes nothing) and a new run
// of the loop.
TEST(FormationRatingsMemo, AHurtManBackAndTheAlternateSeasonGoneRateAsBefore) {
  PlaySide side = SideInEveryFormation();
  FormationRatingsMemo memo;
  FormationRatingContext context;
  context.memo = &memo;
  CalculateFormationRatings(side, context);
  // Kept by value as the mark to return to; the later ratings overwrite the side's own figures.
  const FormationRatings whole = side.formationRatings;

  const int man = side.defenseLineups[5][4];
  side.playsOut[man] = 2;
  CalculateFormationRatings(side, context);
  ASSERT_FALSE(SameFigures(side.formationRatings, whole));
  // His state is again the one rated first, so the figures must match the first ones and not those
  // of the hurt man rated in between.
  side.playsOut[man] = 0;
  CalculateFormationRatings(side, context);
  EXPECT_TRUE(SameFigures(side.formationRatings, whole));

  BySlot<AlternateDefenseRatings> alternate{};
  // Gives each player slot the same low ratings, so the defensive figures are sure to move away
  // from the stored ones.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) alternate[p] = {1, 1, 1};
  context.ratings.alternateRatings = &alternate;
  PlaySide fresh = side;
  FormationRatingContext freshContext = context;
  freshContext.memo = nullptr;
  CalculateFormationRatings(fresh, freshContext);
  ASSERT_FALSE(SameFigures(fresh.formationRatings, whole));
  CalculateFormationRatings(side, context);
  EXPECT_TRUE(SameFigures(side.formationRatings, fresh.formationRatings));
  // Back to the stored ratings: nothing computed from the alternate table may turn up in the next
  // result.
  context.ratings.alternateRatings = nullptr;
  CalculateFormationRatings(side, context);
  EXPECT_TRUE(SameFigures(side.formationRatings, whole));

  // Another run of the loop may find a man's ratings edited since.
  side.players[side.defenseLineups[1][1]].ratings.runDefenseRating += 3;
  // The edited rating comes with a new run number, and this is how the test expects the memo to
  // learn of it. Nothing here shows an edited rating being noticed within one run, so code that
  // edits ratings between two runs should change the number.
  context.memoRun = 2;
  fresh = side;
  // The default context has no memo and no alternate table, which is what the other context
  // amounts to by now apart from its memo.
  CalculateFormationRatings(fresh);
  ASSERT_FALSE(SameFigures(fresh.formationRatings, whole));
  CalculateFormationRatings(side, context);
  EXPECT_TRUE(SameFigures(side.formationRatings, fresh.formationRatings));
}

TEST(CoverageUnit, TakesTheBestThreeAndInAGameOnlyAvailablePlayers) {
  PlaySide side = MakeFixtureSide();
  // Coverage 3: Kirk, Odom, Rhodes; the first coverage 2 in slot order is Fenn.
  CalculateFormationRatings(side);
  EXPECT_EQ(side.formationRatings.CoverageUnitRating, 9);
  EXPECT_EQ(side.formationRatings.CoverageUnitNames, "Kirk-Odom-Rhodes");

  // Outside a game the injury is ignored, so the unit keeps its three names.
  side.players[FixtureSlot("Odom")].player.injuryGames = 2;
  CalculateFormationRatings(side);
  EXPECT_EQ(side.formationRatings.CoverageUnitNames, "Kirk-Odom-Rhodes");

  FormationRatingContext inGame;
  inGame.gameInProgress = true;
  // In the game both Odom, through his injury, and Kirk, through his plays out, are passed over.
  // Rhodes leads with 3, and the coverage 2 men Fenn and Garber follow in slot order.
  side.playsOut[FixtureSlot("Kirk")] = 4;
  CalculateFormationRatings(side, inGame);
  EXPECT_EQ(side.formationRatings.CoverageUnitRating, 3 + 2 + 2);
  EXPECT_EQ(side.formationRatings.CoverageUnitNames, "Rhodes-Fenn-Garber");
}

TEST(CoverageUnit, SkipsOtherTeamsAndLeavesNoTrailingDash) {
  PlaySide side = MakeFixtureSide();
  // Clears the fixture's own coverage men, so the two set below are the only candidates.
  for (auto& block : side.players) block.profile.coverageRating = 0;
  side.players[5].profile.coverageRating = 2;
  side.players[6].profile.coverageRating = 3;
  // He has the higher rating but belongs to another team, so counting him would show in both the
  // sum and the names.
  side.players[6].player.teamNumber = 99;
  CalculateFormationRatings(side);
  // One man is enough to form a unit: the sum is his 2 alone, and his name stands without a dash
  // because dashes come between names.
  EXPECT_EQ(side.formationRatings.CoverageUnitRating, 2);
  EXPECT_EQ(side.formationRatings.CoverageUnitNames, "Ealing");
}

}  // namespace
}  // namespace fb
