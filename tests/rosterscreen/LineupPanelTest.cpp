/*
 * Checks the texts of the roster screen's lineup pages: the formation lists, the eleven places of
 * a formation, the special teams jobs and the rating lines. Each test takes a LineupScreenSide,
 * whose teams are copies, so whatever it writes into plans, lineups, names or statistics stays its
 * own. It then fills a LineupView and compares the built strings, spacing included. Items in the
 * view count from 0 and formations from 1, and the builders put the formation they settled on back
 * into the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/LineupAutofill.h"
#include "rosterscreen/LineupPanel.h"
#include "rosterscreen/LineupScreenSide.h"
#include "platform/TextGrid.h"

namespace fb {
namespace {

using test::LineupScreenSide;

// What the panel lists when every place is empty: the labels alone.
std::vector<std::string> EmptyLabels(LineupScreenSide& screen, char mode, int item) {
  // Clearing the lineups leaves no player to add a name or figure, and giving both pages the same
  // item lets the mode alone decide which list it selects from.
  EraseLineups(screen.Side());
  LineupView view;
  view.mode = mode;
  view.offenseItem = item;
  view.defenseItem = item;
  return BuildLineupPanel(screen.context, view).slots;
}

TEST(LineupPanelTest, FormationListsNameTheFlexLayouts) {
  LineupScreenSide screen;
  TeamGamePlan& plan = screen.Side().plan;
  plan.FlexOffenseFormation[1] = 5;
  plan.FlexOffenseFormation[2] = 0;
  plan.FlexDefenseFormation[1] = 3;

  const FormationLists lists = BuildFormationLists(screen.context);
  // The sizes are asserted, not just expected, because the lines below index up to 12 and 15.
  ASSERT_EQ(lists.offense.size(), 13u);
  ASSERT_EQ(lists.defense.size(), 16u);
  EXPECT_EQ(lists.offense[0], " 1> 3 WR - 2 RB     *FLEX 1");
  EXPECT_EQ(lists.offense[1], " 2> 2 WR - 2 RB     *FLEX 2");
  EXPECT_EQ(lists.offense[3], " 4> 3 WR - 1 RB");
  EXPECT_EQ(lists.offense[12], "13> Blowout");
  // The basic lists have a format of their own: the number is not padded on the left, two blanks
  // follow the bracket, and no FLEX mark is added.
  EXPECT_EQ(lists.basicOffense[0], "1>  3 WR - 2 RB  ");
  EXPECT_EQ(lists.basicOffense[12], "13>  Blowout");
  EXPECT_EQ(lists.defense[0], " 1> 5-2 Basic       *FLEX 1");
  EXPECT_EQ(lists.defense[15], "16> Blowout");
  EXPECT_EQ(lists.basicDefense[1], "2>  3-4 Basic    ");
}

TEST(LineupPanelTest, OffenceEntriesShowCodeNameAndFigure) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  EraseLineups(side);
  const int back = screen.Find("RB");
  const int receiver = screen.Find("WR");
  const int passer = screen.Find("QB");
  const int guard = screen.Find("G");
  const int center = screen.Find("C");
  // Find gives 0 when the team has nobody at a position, so the test stops here before it would
  // write names and figures into slot 0.
  ASSERT_TRUE(back && receiver && passer && guard && center);
  // Emptied season records leave only the numbers set below to make up the figures.
  for (const int p : {back, receiver, passer, guard, center}) side.players[p].realSeason = {};
  // Item 2 of the page is formation 3, hence lineup 3. Places in a lineup count from 1 while
  // panel.slots counts from 0, so place 1 is read back as slots[0].
  auto& lineup = side.offenseLineups[3];
  lineup[1] = static_cast<std::uint8_t>(back);
  side.shortNames[back] = "Runner,A";
  // A back's figure is yards per rush: 45 / 10 = 4.5.
  side.players[back].realSeason.rushingAttempts = 10;
  side.players[back].realSeason.rushingYards = 45;
  lineup[3] = static_cast<std::uint8_t>(receiver);
  // Longer than the column, so the panel must cut it to the twelve characters "Catcher,Bart". The
  // rating of 12 prints as "10+", followed by 125 / 10 = 12.5 yards a catch.
  side.shortNames[receiver] = "Catcher,Bartholomew";
  side.players[receiver].ratings.receivingRating = 12;
  side.players[receiver].realSeason.receptions = 10;
  side.players[receiver].realSeason.receivingYards = 125;
  lineup[6] = static_cast<std::uint8_t>(passer);
  side.shortNames[passer] = "Thrower,C";
  // These give the standard passer rating: 1.5 for 60 % completed, 1.25 for 8 yards an attempt,
  // 1.0 for 5 % touchdowns and 1.875 for 2 % interceptions make 5.625, and 5.625 / 6 * 100 =
  // 93.75, shown as 93.8.
  auto& passing = side.players[passer].realSeason;
  passing.passAttempts = 100;
  passing.completions = 60;
  passing.passingYards = 800;
  passing.passingTouchdowns = 5;
  passing.interceptionsThrown = 2;
  lineup[8] = static_cast<std::uint8_t>(guard);
  side.shortNames[guard] = "Pulling,D";
  // A lineman's figure is the mean of his two block ratings, (7 + 8) / 2 = 7.5. The center's mean
  // of 11.5 is past the top of the scale and prints as "10+".
  side.players[guard].ratings.runBlockRating = 7;
  side.players[guard].ratings.passBlockRating = 8;
  lineup[9] = static_cast<std::uint8_t>(center);
  side.shortNames[center] = "Snapper,E";
  side.players[center].ratings.runBlockRating = 12;
  side.players[center].ratings.passBlockRating = 11;
  // A guard at right tackle plays out of position.
  lineup[11] = static_cast<std::uint8_t>(guard);
  // The cleared flag puts the "!" behind the runner's figure and fills the tooltip; setting it to
  // 1 at the end of the test empties the tooltip again.
  UsageSituationFlag(side.players[back].profile.offenseUsage, 2) = 0;

  LineupView view;
  view.offenseItem = 2;
  const LineupPanelText panel = BuildLineupPanel(screen.context, view);
  // The view passed in comes back with the formation number, item 2 plus 1.
  EXPECT_EQ(view.formation, 3);
  EXPECT_EQ(panel.lineupLabel, "3> 2 WR - 2 RB");
  ASSERT_EQ(panel.slots.size(), 11u);
  EXPECT_EQ(panel.slots[0], " RB Runner,A            4.5 !");
  EXPECT_EQ(panel.slots[1], " RB");
  EXPECT_EQ(panel.slots[2], "LWR Catcher,Bart   10+ 12.5");
  EXPECT_EQ(panel.slots[3], "RWR");
  EXPECT_EQ(panel.slots[4], " TE");
  EXPECT_EQ(panel.slots[5], " QB Thrower,C          93.8");
  EXPECT_EQ(panel.slots[6], " LT");
  EXPECT_EQ(panel.slots[7], " LG Pulling,D           7.5");
  EXPECT_EQ(panel.slots[8], "  C Snapper,E           10+");
  EXPECT_EQ(panel.slots[9], " RG");
  const std::string& outOfPosition = panel.slots[10];
  EXPECT_EQ(outOfPosition.substr(0, 17), " RT Pulling,D    ");
  // The reduced figure itself is left open: only the width, the closing star and a character in
  // column 25 are required. The size is asserted before that column is read.
  ASSERT_EQ(outOfPosition.size(), 27u);
  EXPECT_EQ(outOfPosition.back(), '*');
  EXPECT_NE(outOfPosition[25], ' ');
  EXPECT_EQ(panel.slotPlayers[0], back);
  EXPECT_EQ(panel.slotPlayers[1], 0);
  EXPECT_EQ(panel.slotsToolTip, "  ! Indicates player may be removed from lineup based on usage settings.  ");

  UsageSituationFlag(side.players[back].profile.offenseUsage, 2) = 1;
  EXPECT_EQ(BuildLineupPanel(screen.context, view).slotsToolTip, "");
}

TEST(LineupPanelTest, FlexLayoutGivesTheCodesAndReceiverSides) {
  LineupScreenSide screen;
  screen.Side().plan.FlexOffenseFormation[1] = 5;
  // No selection shows formation 1, laid out as formation 5.
  EXPECT_EQ(EmptyLabels(screen, 'O', -1),
            (std::vector<std::string>{" RB", " RB", "LWR", "RWR", "LWR", " QB", " LT", " LG", "  C", " RG", " RT"}));
  // Item 3 is formation 4, with one back and three receivers. The sides alternate in the order of
  // the receivers, so the third is on the left again.
  EXPECT_EQ(EmptyLabels(screen, 'O', 3),
            (std::vector<std::string>{" RB", "LWR", "RWR", "LWR", " TE", " QB", " LT", " LG", "  C", " RG", " RT"}));
}

TEST(LineupPanelTest, DefenceLabelsTakeTheirSides) {
  LineupScreenSide screen;
  // A position held by one man has no side, a pair is split: here two tackles are LDT and RDT
  // around a single ILB, while the next layout has a single DT and the pair LILB and RILB.
  EXPECT_EQ(EmptyLabels(screen, 'D', 0), (std::vector<std::string>{" RDE", " LDE", " LDT", " RDT", "ROLB", " ILB",
                                                                   "LOLB", " RCB", " LCB", "   S", "  FS"}));
  EXPECT_EQ(EmptyLabels(screen, 'D', 1), (std::vector<std::string>{" RDE", " LDE", "  DT", "ROLB", "LILB", "RILB",
                                                                   "LOLB", " RCB", " LCB", "   S", "  FS"}));

  // A corner at end plays out of position.
  PlaySide& side = screen.Side();
  // The second argument makes Find compare defensive positions instead of offensive ones.
  const int corner = screen.Find("CB", true);
  ASSERT_NE(corner, 0);
  side.shortNames[corner] = "Cover,F";
  side.defenseLineups[1][1] = static_cast<std::uint8_t>(corner);
  LineupView view;
  view.mode = 'D';
  const std::string entry = BuildLineupPanel(screen.context, view).slots[0];
  EXPECT_EQ(entry.substr(0, 16), " RDE Cover,F    ");
  ASSERT_EQ(entry.size(), 27u);
  EXPECT_EQ(entry.back(), '*');
}

TEST(LineupPanelTest, SpecialTeamsListTheJobs) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  const int kicker = screen.Find("QB");
  const int returner = screen.Find("WR");
  // With the roles emptied, the jobs not assigned below must come out as bare labels.
  side.roles = {};
  side.roles.kicker = static_cast<std::uint8_t>(kicker);
  side.roles.secondReturner = static_cast<std::uint8_t>(returner);
  side.shortNames[kicker] = "Boot,G";
  // The trailing blanks show that the name is trimmed before the star goes on: "Fast,H*", not
  // "Fast,H  *".
  side.shortNames[returner] = "Fast,H  ";
  // Option 1 stars the second punt returner and raises the note about him; option 2, set further
  // down, drops both while he keeps his line.
  side.plan.DeepPuntReturnersOption = 1;
  screen.league.rules.SpecialTeamsCoverage = 1;

  LineupView view;
  view.mode = 'S';
  const LineupPanelText panel = BuildLineupPanel(screen.context, view);
  EXPECT_EQ(panel.lineupLabel, "Special Teams");
  EXPECT_EQ(panel.slots, (std::vector<std::string>{"  FG Boot,G", "  KO ", "   P ", " PR1 ", " PR2 Fast,H*", " KR1 ",
                                                   " KR2 ", " KR3 ", "  LS ", " HLD "}));
  EXPECT_EQ(panel.slotPlayers[4], returner);
  EXPECT_TRUE(panel.secondPuntReturnerNote);
  EXPECT_TRUE(panel.coverageLabelShown);

  side.plan.DeepPuntReturnersOption = 2;
  screen.league.rules.SpecialTeamsCoverage = 0;
  const LineupPanelText two = BuildLineupPanel(screen.context, view);
  EXPECT_EQ(two.slots[4], " PR2 Fast,H");
  EXPECT_FALSE(two.secondPuntReturnerNote);
  EXPECT_FALSE(two.coverageLabelShown);
}

TEST(LineupPanelTest, GameShowsTheFormationInPlay) {
  auto visitor = LineupScreenSide::InGame(1);
  Game& game = *visitor->game;
  // Side 1 has the ball, so its offence page follows the game's OffenseFormation 4, which is item
  // 3, whatever the view held before.
  game.situation.OffenseSide = 1;
  game.situation.DefenseSide = 2;
  game.offense.OffenseFormation = 4;
  game.defense.DefenseFormation = 6;

  LineupView view;
  SelectShownFormation(visitor->context, view);
  EXPECT_EQ(view.offenseItem, 3);
  EXPECT_EQ(view.formation, 4);
  // The side with the ball shows its own choice on the defence page.
  view.mode = 'D';
  // Item 20 lies beyond the sixteen defences and falls back to the first, item 0 and formation 1.
  // The game's DefenseFormation 6 must not show here.
  view.defenseItem = 20;
  SelectShownFormation(visitor->context, view);
  EXPECT_EQ(view.defenseItem, 0);
  EXPECT_EQ(view.formation, 1);

  auto home = LineupScreenSide::InGame(2);
  home->game->situation.DefenseSide = 2;
  home->game->defense.DefenseFormation = 6;
  // The view still holds mode 'D' and item 0 from the visitor, so the 5 can only come from the
  // game's formation 6.
  SelectShownFormation(home->context, view);
  EXPECT_EQ(view.defenseItem, 5);
  EXPECT_EQ(view.formation, 6);
}

TEST(LineupPanelTest, HelpRecomputesTheFormationRatings) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  // Emptied ratings can be filled only by BuildLineupHelp itself, which is what the test is after.
  side.formationRatings = {};
  side.plan.RotateFlexOffenses = 1;
  LineupView view;
  view.offenseItem = 0;
  view.defenseItem = 1;

  const LineupHelpTexts help = BuildLineupHelp(screen.context, view);
  const FormationRatings& r = side.formationRatings;
  // Without this, a help text built from ratings left at 0 would agree with the zeros it is
  // compared to.
  ASSERT_GT(r.FormationRunBlock[1], 0);
  EXPECT_EQ(help.offense, "Offense #1    Run: " + std::to_string(r.FormationRunBlock[1]) +
                              "  Pass: " + std::to_string(r.FormationPassBlock[1]));
  EXPECT_EQ(help.defense, "Defense #2    Run: " + std::to_string(r.FormationRunDefense[2]) +
                              " Pass: " + std::to_string(r.FormationPassDefense[2]) +
                              " Rush: " + std::to_string(r.FormationPassRush[2]));
  EXPECT_EQ(help.offenseTip, " " + help.offense +
                                 " (Run is lower when ball carrier removed. Pass is higher if RB or receivers are held "
                                 "in to block). ");
  // RotateFlexOffenses changes the wording for the offence alone; the defence stays plain "Base".
  EXPECT_EQ(help.offenseBase, "Base(FLEX)");
  EXPECT_EQ(help.defenseBase, "Base");
  EXPECT_EQ(help.coverage, "ST Coverage: " + std::to_string(r.CoverageUnitRating) + "\r" + r.CoverageUnitNames);
}

}  // namespace
}  // namespace fb
