/*
 * Checks substitution during a game, from the click to the changed lineup. A click on a field
 * marker is either refused or becomes a selection of side, slot, box and player. The selection
 * then yields a sorted list of substitutes and a card of statistics, and a pick may raise a
 * question about fatigue or about the assigned starter before it is written into the lineup.
 * DefenceSub sets up this state for a defender, and each test builds its own, so changes do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamescreen/PanelFixture.h"
#include "gamescreen/QuickSub.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

// The fixture on defence with every player fresh and named as a load names
// him; the Quick Sub is for side 2's defender in `slot` of its 4-3.
struct DefenceSub {
  test::PanelFixture f;
  QuickSubSelection sel;

  explicit DefenceSub(int slot) {
    Game& g = f.G();
    g.situation.PlayBoxState = PlayBoxCode::Defense;
    g.defense.DefenseFormation = 1;
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = g.Side(s);
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        // Player numbers start at 1, and a full meter on both sides means that only a test's own
        // changes can make someone tired.
        side.fatigueMeter[p] = 100;
        const std::string& full = side.players[p].player.fullName;
        // Keeps the part before the comma. Without a comma the search returns npos and the whole
        // name is kept.
        side.lastNames[p] = full.substr(0, full.find(','));
      }
    }
    sel.side = 2;
    sel.slot = slot;
    sel.box = PlayBoxCode::Defense;
    // Read once when the selection is made. A test that later puts someone else in the slot leaves
    // this player as he was.
    sel.player = g.Side(2).defenseLineups[1][slot];
  }
  PlaySide& Side() { return f.G().Side(2); }
  int Slot(const char* last) { return test::FixtureSlot(last); }
  bool Listed(const QuickSubList& list, const char* last) {
    for (const QuickSubRow& row : list.rows)
      if (row.player == Slot(last)) return true;
    return false;
  }
};

TEST(QuickSubTest, HurtInactiveRestingAndBusyPlayersAreNeverListedAndTheRestComeBestFirst) {
  // Slot 1 of the 4-3 is a defensive end's.
  DefenceSub d(1);
  d.Side().players[d.Slot("Crane")].player.injuryGames = 2;
  d.Side().players[d.Slot("Frost")].player.status = kInactiveListMark;
  d.Side().playsOut[d.Slot("Lowe")] = 3;
  // The longer list must keep the same players out as the short one.
  for (const bool showMore : {false, true}) {
    const QuickSubList list = BuildQuickSubList(d.f.G(), d.sel, showMore);
    EXPECT_EQ(list.header, "     Possible Subs         Run Sack Pass Defense");
    EXPECT_FALSE(d.Listed(list, "Crane")) << "hurt for games";
    EXPECT_FALSE(d.Listed(list, "Frost")) << "on the inactive list";
    EXPECT_FALSE(d.Listed(list, "Lowe")) << "still sitting out plays";
    EXPECT_FALSE(d.Listed(list, "Birch")) << "stands in another slot of the formation";
    EXPECT_TRUE(d.Listed(list, "Abbot")) << "the replaced player himself fits his slot";
    // Stops here on an empty list, because front() below needs at least one row.
    ASSERT_FALSE(list.rows.empty());
    // Each key is compared with the one before it; equal keys are accepted.
    for (std::size_t i = 1; i < list.rows.size(); ++i) EXPECT_GE(list.rows[i - 1].key, list.rows[i].key);
    // A fresh player's row starts with five blanks over the fatigue column.
    EXPECT_EQ(list.rows.front().text.substr(0, 5), "     ");
  }
}

TEST(QuickSubTest, FatigueColumnAndTheReducedEffectivenessQuestionTurnAtTheirEdges) {
  // The column is five characters wide in each case. The meter is rounded to a whole percent with
  // halves going up, so 84.5 shows as 85 and 99.5 counts as 100, which is left blank.
  EXPECT_EQ(FatigueColumn(100), "     ");
  EXPECT_EQ(FatigueColumn(99.5), "     ");
  EXPECT_EQ(FatigueColumn(85), " 85% ");
  EXPECT_EQ(FatigueColumn(84.5), " 85% ");
  DefenceSub d(1);
  const int crane = d.Slot("Crane");
  // The question turns on the same rounding: 79.4 becomes 79 and asks, 79.5 becomes 80 and does
  // not.
  d.Side().fatigueMeter[crane] = 79.4;
  EXPECT_TRUE(NeedsReducedEffectivenessQuestion(d.Side(), crane));
  EXPECT_EQ(ReducedEffectivenessQuestion(d.Side(), crane), "Use Crane at reduced effectiveness?");
  d.Side().fatigueMeter[crane] = 79.5;
  EXPECT_FALSE(NeedsReducedEffectivenessQuestion(d.Side(), crane));
  // Plays still to sit out raise the question by themselves, with the meter left at the value that
  // passed just above.
  d.Side().playsOut[crane] = 1;
  EXPECT_TRUE(NeedsReducedEffectivenessQuestion(d.Side(), crane));
}

TEST(QuickSubTest, APickStandsInTheLineupAndAPermanentGlobalOneMovesTheAssignmentsToo) {
  DefenceSub d(1);
  PlaySide& side = d.Side();
  const int abbot = d.Slot("Abbot");
  const int crane = d.Slot("Crane");
  // Abbot is the assigned starter and has played today: the question names him
  // only once someone else stands in the slot.
  side.defenseFormationSlots[1][abbot] = 1;
  side.gameStats[abbot].games = 1;
  // Zero means there is no starter to ask about.
  EXPECT_EQ(QuickSubStarterToAsk(d.f.G(), d.sel, crane), 0) << "the starter is the player standing there";
  // With Frost in the slot, the player standing there and the assigned starter differ, which is
  // what brings up Abbot's name. Lineup cells are one byte wide, hence the cast.
  side.defenseLineups[1][1] = static_cast<std::uint8_t>(d.Slot("Frost"));
  EXPECT_EQ(QuickSubStarterToAsk(d.f.G(), d.sel, crane), abbot);
  EXPECT_EQ(PermanentChangeQuestion(side, abbot),
            "Also replace the orignal starter (Abbot) in this lineup for the remainder of the game?");

  // Formation 3 expects the same position at slot 1 and has Abbot there;
  // formation 2 is never touched by the global pass.
  side.defenseLineups[2][1] = static_cast<std::uint8_t>(abbot);
  side.defenseLineups[3][1] = static_cast<std::uint8_t>(abbot);
  side.defenseFormationSlots[3][abbot] = 1;
  ApplyQuickSub(d.f.G(), d.sel, crane, true, true);
  EXPECT_EQ(side.defenseLineups[1][1], crane);
  // The two tables are inverse views: a lineup gives the player for a slot, the assignments give
  // the slot for a player. A permanent change has to update both or they disagree about who
  // starts.
  EXPECT_EQ(side.defenseFormationSlots[1][crane], 1);
  EXPECT_EQ(side.defenseLineups[2][1], abbot);
  const auto& labels = kFormationTables.defenseSlotPositions;
  // Formation 3 changes only if its slot 1 expects the same position as formation 1's. The
  // position table decides that, so the test reads it and checks whichever outcome applies.
  if (labels[1][1] == labels[3][1]) {
    EXPECT_EQ(side.defenseLineups[3][1], crane);
    // Abbot's assignment goes back to 0; otherwise two players would be assigned to one slot.
    EXPECT_EQ(side.defenseFormationSlots[3][abbot], 0);
  } else {
    EXPECT_EQ(side.defenseLineups[3][1], abbot);
  }
}

TEST(QuickSubTest, FieldMarkersRefuseTheComputersPlayersAndTheWrongBox) {
  struct Case {
    bool offenseMarker;
    PlayBoxCode box;
    char defenseCoach;
    int marker;
    const char* message;
  };
  for (const Case c : {Case{false, PlayBoxCode::Defense, 'C', 3, "You can only change your team!"},
                       Case{true, PlayBoxCode::Defense, 'H', 3, "You can't change the offense."},
                       Case{false, PlayBoxCode::Offense, 'H', 3, "You can't change the defense."},
                       Case{false, PlayBoxCode::PuntReturn, 'H', 10, "You may only change the return man."},
                       Case{false, PlayBoxCode::KickReturn, 'H', 8, "You can only change your return men."}}) {
    // A new fixture for each case, so no box or coach setting is left over from the one before.
    DefenceSub d(1);
    Game& g = d.f.G();
    g.situation.PlayBoxState = c.box;
    g.situation.CoachControl[2] = c.defenseCoach;
    // On a kick return side 1 is given the same coach as side 2, so the refusal comes from the
    // marker and not from who controls the team.
    if (c.box == PlayBoxCode::KickReturn) g.situation.CoachControl[1] = c.defenseCoach;
    const MarkerClick click = c.offenseMarker ? OffenseMarkerClick(g, c.marker) : DefenseMarkerClick(g, c.marker);
    EXPECT_EQ(click.message, c.message);
    EXPECT_FALSE(click.selection.has_value());
  }
  DefenceSub d(1);
  d.f.G().situation.PlayBoxState = PlayBoxCode::KickReturn;
  // Marker 9 selects returner 3, while marker 8 was refused in the same box above.
  const MarkerClick third = DefenseMarkerClick(d.f.G(), 9);
  ASSERT_TRUE(third.selection.has_value());
  EXPECT_EQ(third.selection->returner, 3);
  d.f.G().situation.Tempo = 1;
  // The marker accepted a moment ago is clicked again, so the tempo alone explains the beep.
  EXPECT_TRUE(DefenseMarkerClick(d.f.G(), 9).beep) << "hurry-up leaves no time";
}


// Drops the bold marks so a whole card can be compared as plain text.
std::vector<std::string> CardTexts(const std::vector<QuickSubCardLine>& lines) {
  std::vector<std::string> texts;
  for (const QuickSubCardLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(QuickSubTest, TheCardPrintsTheLinesOfTheJob) {
  DefenceSub d(1);
  Game& g = d.f.G();
  PlaySide& home = d.Side();
  home.gameStats[d.sel.player].tackles = 4;
  home.gameStats[d.sel.player].sacks = 1;
  const auto defence = QuickSubCardLines(g, d.sel);
  // The size is checked first because the lines below are read by fixed index, up to 10.
  ASSERT_EQ(defence.size(), 11u);
  EXPECT_TRUE(defence[0].text.starts_with("   Overall Defense:"));
  EXPECT_TRUE(defence[0].bold);
  // The spacer on this card is three blanks, not an empty string as on the returner's card.
  EXPECT_EQ(defence[4].text, "   ");
  EXPECT_EQ(defence[5].text, "   Today");
  EXPECT_TRUE(defence[5].bold);
  EXPECT_EQ(defence[6].text, "   Tackles:4");
  EXPECT_EQ(defence[7].text, "   Sacks:1");
  EXPECT_EQ(defence[10].text, "   Deflections:0");

  // A punt returner: today's returns around the real season's average.
  QuickSubSelection punt = d.sel;
  punt.box = PlayBoxCode::PuntReturn;
  PlayerStatLine& season = home.players[punt.player].realSeason;
  season.puntReturns = 4;
  season.puntReturnYards = 38;
  home.gameStats[punt.player].puntReturns = 2;
  home.gameStats[punt.player].puntReturnYards = 30;
  // The average is the season's, 38 yards on 4 returns for 9.5; today's 30 yards on 2 returns
  // would give 15.
  EXPECT_EQ(CardTexts(QuickSubCardLines(g, punt)),
            (std::vector<std::string>{"Punt Returns", "", "  Returns: 2", "    Yards: 30", "      Ave: 9.5",
                                      "     Long: 0", "       TD: 0"}));
  // Changing only the box is enough to leave the same player without a card.
  punt.box = PlayBoxCode::Kickoff;
  EXPECT_TRUE(QuickSubCardLines(g, punt).empty());

  // The offence: a lineman's card ends at his bold blocking line; a skill
  // player who has thrown today also shows his passing and today's lines.
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  QuickSubSelection off;
  off.side = g.situation.OffenseSide;
  off.box = PlayBoxCode::Offense;
  off.slot = 8;
  PlaySide& visitors = g.Side(off.side);
  off.player = visitors.offenseLineups[std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount)][8];
  const auto line = QuickSubCardLines(g, off);
  ASSERT_FALSE(line.empty());
  EXPECT_TRUE(line.back().text.starts_with("   Run Block:")) << line.back().text;
  EXPECT_TRUE(line.back().bold);
  off.slot = kQuarterbackSlot;
  off.player = visitors.offenseLineups[std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount)][off.slot];
  // Counted before any pass is entered, so the lines added by today's passing can be found
  // relative to this size.
  const std::size_t withoutPasses = QuickSubCardLines(g, off).size();
  visitors.gameStats[off.player].passAttempts = 3;
  visitors.gameStats[off.player].completions = 2;
  visitors.gameStats[off.player].passingYards = 21;
  const auto passer = CardTexts(QuickSubCardLines(g, off));
  // Eight lines are added: three come before the blank at offset 3, "Today" follows at offset 4,
  // and today's passing closes the card at offset 7.
  ASSERT_EQ(passer.size(), withoutPasses + 8);
  EXPECT_EQ(passer[withoutPasses + 3], "");
  EXPECT_EQ(passer[withoutPasses + 4], "   Today");
  // Attempts come first, then completions and yards, so 3 throws with 2 caught for 21 yards print
  // as 3-2-21.
  EXPECT_EQ(passer.back(), "   Passing: 3-2-21  0 Td 0 Int");
}

}  // namespace
}  // namespace fb
