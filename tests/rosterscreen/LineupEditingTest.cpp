/*
 * Exercises the commands that change a team's lineups, depth charts, special teams jobs and game
 * plan from the lineup screen. The tests call the editing functions with the screen's context and
 * then compare the side's tables with what was there before. Answers are scripted in advance on
 * the screen's prompt, which also records the boxes and questions shown; a question with no
 * scripted answer left counts as accepted. List items are mostly counted from 0 while formations
 * and places count from 1, so item 5 means place 6. Slot 0 stands for nobody throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "roster/DepthChart.h"
#include "roster/LineupEditRules.h"
#include "rosterscreen/LineupEditing.h"
#include "rosterscreen/LineupScreenSide.h"

namespace fb {
namespace {

using test::LineupScreenSide;

// The first player of `code` who is none of `others`; 0 when there is none.
int PlayerOtherThan(LineupScreenSide& screen, std::string_view code, std::initializer_list<int> others) {
  for (int p = screen.Find(code); p != 0; p = screen.Find(code, false, p)) {
    bool taken = false;
    for (const int other : others) taken = taken || other == p;
    if (!taken) return p;
  }
  return 0;
}

// Gives the titles in the order shown, so comparing the whole list catches a prompt that is
// absent, extra or out of order.
std::vector<std::string> Titles(const ScriptedPrompt& prompt) {
  std::vector<std::string> titles;
  for (const auto& shown : prompt.History()) titles.push_back(shown.title);
  return titles;
}

// ---------------------------------------------------------------- depth

TEST(LineupEditingTest, DepthClickTakesTheRankFromItsHolder) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  ClearDepthCharts(side);
  const int starter = screen.Find("QB");
  const int backup = screen.Find("QB", false, starter);
  ASSERT_NE(backup, 0);
  // A rank is stored as 11 less its row number: 10 is rank 1 and 8 is rank 3.
  DepthNumber(side.players[starter], DepthChart::QB) = 10;
  DepthNumber(side.players[backup], DepthChart::QB) = 8;

  // The starter clicked into row 3 leaves rank 1, and the backup the chart.
  EXPECT_TRUE(PlaceOnDepthChart(screen.context, DepthGridKind::Skill, 0, 3, starter));
  // Row 3 gives 11 - 3 = 8, the number the backup held. He drops to 0, off the chart, and is not
  // moved to another rank.
  EXPECT_EQ(DepthNumber(side.players[starter], DepthChart::QB), 8);
  EXPECT_EQ(DepthNumber(side.players[backup], DepthChart::QB), 0);
  EXPECT_TRUE(screen.prompt.History().empty());
  const TextGrid grid = BuildDepthGrid(screen.context, DepthGridKind::Skill, 0, 3300);
  // The rank the starter left stays empty; nobody moves up to fill it.
  EXPECT_EQ(grid.rowSlots[0], 0);
  EXPECT_EQ(grid.rowSlots[2], starter);
}

TEST(LineupEditingTest, DepthClickAsksAboutAnotherPosition) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  ClearDepthCharts(side);
  const int corner = screen.Find("CB", true);
  ASSERT_NE(corner, 0);
  const std::string question =
      "Use " + std::string(TrimBlanks(side.players[corner].player.fullName)) + " out of position?";

  // The single No is used up by the first call. The same click further down finds no scripted
  // answer and goes through.
  screen.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(PlaceOnDepthChart(screen.context, DepthGridKind::Defense, 5, 1, corner));
  EXPECT_EQ(DepthNumber(side.players[corner], DepthChart::Safety), 0);
  ASSERT_EQ(screen.prompt.History().size(), 1u);
  EXPECT_EQ(screen.prompt.History()[0].text, question);
  // The question serves as its own title, so both fields carry the player's name with its padding
  // trimmed.
  EXPECT_EQ(screen.prompt.History()[0].title, question);

  EXPECT_TRUE(PlaceOnDepthChart(screen.context, DepthGridKind::Defense, 5, 1, corner));
  EXPECT_EQ(DepthNumber(side.players[corner], DepthChart::Safety), 10);

  screen.prompt.ClearHistory();
  // Slot 0 means that no player is highlighted. This ends in a notice and a refusal, before any
  // question about position.
  EXPECT_FALSE(PlaceOnDepthChart(screen.context, DepthGridKind::Defense, 4, 1, 0));
  EXPECT_EQ(Titles(screen.prompt), std::vector<std::string>{"You must highlight a player to enter!"});
}

TEST(LineupEditingTest, DepthCommandsAskFirst) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  const int starter = screen.Find("QB");
  ClearDepthCharts(side);
  DepthNumber(side.players[starter], DepthChart::QB) = 10;

  // Covers the first clear alone; the second clear and the computer's charts are accepted without
  // a script.
  screen.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(ClearDepthCommand(screen.context));
  EXPECT_EQ(DepthNumber(side.players[starter], DepthChart::QB), 10);
  EXPECT_TRUE(ClearDepthCommand(screen.context));
  EXPECT_EQ(DepthNumber(side.players[starter], DepthChart::QB), 0);
  EXPECT_TRUE(ComputerDepthCommand(screen.context));
  // Which rank the computer picks is left open. It just has to list the quarterback again after
  // the clear has set him to 0.
  EXPECT_NE(DepthNumber(side.players[starter], DepthChart::QB), 0);
  EXPECT_EQ(Titles(screen.prompt),
            (std::vector<std::string>{"Clear Depth Charts?", "Clear Depth Charts?", "Generate Default Depth Charts?"}));
}

// ---------------------------------------------------------------- lineups

TEST(LineupEditingTest, QuarterbackOfFormationOneStartsThroughFormationEleven) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  // Place 6 of an offensive lineup is the quarterback's, and the screen reaches it as item 5.
  const int starter = side.offenseLineups[1][6];
  const int backup = PlayerOtherThan(screen, "QB", {starter});
  ASSERT_NE(backup, 0);
  const int blowoutPasser = side.offenseLineups[13][6];
  const auto& twelve = side.offenseFormationSlots[12];
  // Formation 12 is compared by its assignments, the players whose entry is 6, and formation 13 by
  // the lineup itself. Both lie outside the range 1 to 11 that the change spreads over.
  std::vector<int> holdersOfTwelve;
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (twelve[p] == 6) holdersOfTwelve.push_back(p);

  LineupView view;
  // A fresh view stands on formation 1, and that is what makes the change spread.
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 5, backup));
  for (int f = 1; f <= 11; ++f) {
    // Two tables describe one fact from opposite ends: the lineup maps a place to a player, the
    // formation slots map a player to his place. A change must update both, and must also clear
    // the old starter's entry, or two men would claim place 6.
    EXPECT_EQ(side.offenseLineups[f][6], backup) << "formation " << f;
    EXPECT_EQ(side.offenseFormationSlots[f][backup], 6) << "formation " << f;
    EXPECT_EQ(side.offenseFormationSlots[f][starter], 0) << "formation " << f;
  }
  std::vector<int> holdersAfter;
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (side.offenseFormationSlots[12][p] == 6) holdersAfter.push_back(p);
  EXPECT_EQ(holdersAfter, holdersOfTwelve);
  EXPECT_EQ(side.offenseLineups[13][6], blowoutPasser);

  // Formation 2 alone keeps the others.
  view.offenseItem = 1;
  // Item 1 is formation 2, and a change made there does not spread: formations 1 and 3 on either
  // side keep the backup.
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 5, starter));
  EXPECT_EQ(side.offenseLineups[2][6], starter);
  EXPECT_EQ(side.offenseLineups[1][6], backup);
  EXPECT_EQ(side.offenseLineups[3][6], backup);
}

TEST(LineupEditingTest, KickerAndHolderGiveUpTheJobsThatClash) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  const int kicker = side.roles.kicker;
  const int holder = side.roles.holder;
  ASSERT_NE(kicker, 0);
  ASSERT_NE(holder, 0);
  ASSERT_NE(kicker, holder);
  // A special teams job is stored twice, as a slot in the side's roles and as a mark on the
  // player. Both are set here for one man, so that the holder is also the long snapper and has two
  // jobs to lose.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.players[p].player.longSnapper = 0;
  side.players[holder].player.longSnapper = 1;
  side.roles.longSnapper = static_cast<std::uint8_t>(holder);

  LineupView view;
  // In this mode the item picks a special teams job: 0 is the kicker, 9 the holder, 5 and 6 the
  // two kick return places.
  view.mode = 'S';
  // The holder kicks: he neither holds nor snaps any more.
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 0, holder));
  EXPECT_EQ(side.roles.kicker, holder);
  EXPECT_EQ(side.players[holder].player.kicker, 1);
  EXPECT_EQ(side.players[kicker].player.kicker, 0);
  EXPECT_EQ(side.roles.holder, 0);
  EXPECT_EQ(side.players[holder].player.holder, 0);
  // Rules out just this one man; the test accepts an empty job as well as another snapper.
  EXPECT_NE(side.roles.longSnapper, holder);
  EXPECT_EQ(side.players[holder].player.longSnapper, 0);

  // The kicker holds: he neither kicks nor snaps any more.
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 9, holder));
  EXPECT_EQ(side.roles.holder, holder);
  // The job falls empty and does not go back to the earlier kicker.
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_EQ(side.players[holder].player.kicker, 0);
  EXPECT_EQ(side.players[holder].player.holder, 1);

  // A second kick-return place moves a returner, and the place's holder
  // leaves.
  const int first = screen.Find("WR");
  const int second = screen.Find("WR", false, first);
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 5, first));
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 6, second));
  EXPECT_TRUE(PutPlayerInLineup(screen.context, view, 6, first));
  // Trace: the first man takes place 1, the second place 2, then the first moves to place 2. Place
  // 1 is left at 0, and the second man, pushed out, does not inherit it.
  EXPECT_EQ(side.roles.kickReturners[1], 0);
  EXPECT_EQ(side.roles.kickReturners[2], first);
  EXPECT_EQ(side.players[first].player.kickReturnerNumber, 2);
  EXPECT_EQ(side.players[second].player.kickReturnerNumber, 0);
}

// One attempt to put a receiver into a lineup, with the state that may block it. setUp runs once
// the player is chosen; answers are used in order, and titles must match the whole prompt history.
// When changed is false, the call must return false and leave lineups and assignments as they
// were.
struct RefusalCase {
  const char* name;
  bool inGame;
  std::function<void(LineupScreenSide&, LineupView&, int player)> setUp;
  std::vector<PromptAnswer> answers;
  std::vector<std::string> titles;  // of every box and question shown
  bool changed;
  int beeps = 0;
  // Expected mark on the player for being let in while resting. It is separate from changed, since
  // a later refusal does not take it back.
  int enteredWhileResting = 0;
};

class LineupRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(LineupRefusalTest, PutsInOrRefuses) {
  const RefusalCase& c = GetParam();
  // Some cases need a running game and others none, so the screen is held by pointer to let one
  // test body serve both.
  std::unique_ptr<LineupScreenSide> owned =
      c.inGame ? LineupScreenSide::InGame(1) : std::make_unique<LineupScreenSide>();
  LineupScreenSide& screen = *owned;
  PlaySide& side = screen.Side();
  // Another receiver into the first receiver's place of formation 3.
  const int p = PlayerOtherThan(screen, "WR", {side.offenseLineups[3][3]});
  ASSERT_NE(p, 0);
  LineupView view;
  // Item 2 is formation 3, and the item 2 passed to the call is place 3.
  view.offenseItem = 2;
  c.setUp(screen, view, p);
  for (const PromptAnswer answer : c.answers) screen.prompt.Script(answer);
  // Copied after setUp, so that what a case arranges does not count as a change made by the call.
  const auto before = side.offenseLineups;
  const auto assignmentsBefore = side.offenseFormationSlots;

  EXPECT_EQ(PutPlayerInLineup(screen.context, view, 2, p), c.changed);
  EXPECT_EQ(Titles(screen.prompt), c.titles);
  EXPECT_EQ(screen.beeps, c.beeps);
  EXPECT_EQ(side.restingPlayerEntered[p], c.enteredWhileResting);
  if (c.changed) {
    // His own place; the lineup built from it leaves out a man held out of
    // the game.
    EXPECT_EQ(side.offenseFormationSlots[3][p], 3);
  } else {
    EXPECT_EQ(side.offenseLineups, before);
    EXPECT_EQ(side.offenseFormationSlots, assignmentsBefore);
  }
}

// The one notice shared by the cases where the player himself may not play: hurt, inactive, not
// fully fit or scheduled off.
const std::vector<std::string> kNotAvailable{"Illegal Substitution"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LineupRefusalTest,
    testing::Values(
        RefusalCase{"Injured",
                    false,
                    [](auto& s, auto&, int p) { s.Block(p).player.injuryGames = 2; },
                    {},
                    kNotAvailable,
                    false},
        RefusalCase{"Inactive",
                    false,
                    [](auto& s, auto&, int p) { s.Block(p).player.status = kInactiveListMark; },
                    {},
                    kNotAvailable,
                    false},
        RefusalCase{"OnlyProbable",
                    true,
                    [](auto& s, auto&, int p) { s.Block(p).depth.injuryStatus = "p"; },
                    {},
                    kNotAvailable,
                    false},
        RefusalCase{"ScheduledOffInLeagueGame",
                    true,
                    [](auto& s, auto&, int p) { s.Side().scheduledRest[p] = 1; },
                    {},
                    kNotAvailable,
                    false},
        RefusalCase{"ScheduledOffInExhibition",
                    true,
                    [](auto& s, auto&, int p) {
                      // The same rest mark as in the league game case, where it blocks the player.
                      // The exhibition type alone lifts it, without any question.
                      s.Side().scheduledRest[p] = 1;
                      s.game->situation.GameType = GameTypeCode::Exhibition;
                    },
                    {},
                    {},
                    true},
        RefusalCase{"HurryUp", true, [](auto& s, auto&, int) { s.game->situation.Tempo = 1; }, {}, {}, false},
        RefusalCase{"NoHuddle", true, [](auto& s, auto&, int) { s.game->offense.NoHuddle = true; }, {}, {}, false},
        RefusalCase{"OtherMachinesSide",
                    true,
                    [](auto& s, auto&, int) {
                      // The screen shows side 1 while this client plays side 2. The refusal is one
                      // beep with no box, which is why titles is empty and beeps is 1.
                      s.program.InternetClient = true;
                      s.program.RemoteSide = 2;
                    },
                    {},
                    {},
                    false,
                    1},
        RefusalCase{"HostsOwnSide",
                    true,
                    [](auto& s, auto&, int) {
                      // The host owns side 1, the side on the screen, so the edit goes ahead as it
                      // would without a connection.
                      s.program.InternetHost = true;
                      s.program.HostSide = 1;
                    },
                    {},
                    {},
                    true},
        RefusalCase{"NoFormationHighlighted",
                    false,
                    [](auto&, auto& view, int) { view.offenseItem = -1; },
                    {},
                    {"Tolvane"},
                    false},
        RefusalCase{"RestingPlayerKeptOut",
                    true,
                    [](auto& s, auto&, int p) { s.Side().playsOut[p] = 3; },
                    {PromptAnswer::No},
                    {"Enter a resting player?"},
                    false},
        // He was let in before the position question was declined.
        RefusalCase{"RestingPlayerOutOfPositionDeclined",
                    true,
                    [](auto& s, auto&, int p) {
                      // Two questions come in a fixed order, resting first and position second.
                      // The Yes marks him as entered at once, so the mark is 1 although the No
                      // then keeps him out of the lineup.
                      s.Side().playsOut[p] = 3;
                      s.Block(p).player.offensePosition = "T";
                    },
                    {PromptAnswer::Yes, PromptAnswer::No},
                    {"Enter a resting player?", "Player Out Of Position!"},
                    false,
                    0,
                    1},
        RefusalCase{"OutOfPositionAccepted",
                    false,
                    [](auto& s, auto&, int p) { s.Block(p).player.offensePosition = "T"; },
                    {PromptAnswer::Yes},
                    {"Player Out Of Position!"},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// During a game the lineup and the assignments may differ: the lineup says who plays now, the
// assignments who starts. The test puts in a new man twice, once leaving the assignments alone and
// once changing them.
TEST(LineupEditingTest, GameSubstitutionAsksWhetherTheStarterGoes) {
  auto screen = LineupScreenSide::InGame(1);
  PlaySide& side = screen->Side();
  const int starter = side.offenseLineups[3][3];
  ASSERT_NE(starter, 0);
  // The starter, the substitute and the other man must be three different receivers, or the checks
  // could not tell whose entry changed.
  const int sub = PlayerOtherThan(*screen, "WR", {starter});
  const int other = PlayerOtherThan(*screen, "WR", {starter, sub});
  ASSERT_TRUE(sub && other);
  // A substitute stands in the starter's place for this game.
  SubstituteOffense(side, 3, 3, sub);
  LineupView view;
  view.offenseItem = 2;

  // No: only the game lineup changes, and the starter keeps his place.
  screen->prompt.Script(PromptAnswer::No);
  EXPECT_TRUE(PutPlayerInLineup(screen->context, view, 2, other));
  // Lineup and assignment now disagree on purpose: the new man plays in place 3, while the starter
  // still owns it and the new man's own entry stays 0.
  EXPECT_EQ(side.offenseLineups[3][3], other);
  EXPECT_EQ(side.offenseFormationSlots[3][starter], 3);
  EXPECT_EQ(side.offenseFormationSlots[3][other], 0);
  // It names the man who owns the place by assignment, not the substitute who is being replaced in
  // the lineup.
  const std::string question = "Also replace the original starter (" + side.lastNames[starter] +
                               ") in this lineup for the remainder of the game?";
  ASSERT_EQ(screen->prompt.History().size(), 1u);
  EXPECT_EQ(screen->prompt.History()[0].text, question);
  EXPECT_EQ(screen->prompt.History()[0].title, "Make This Change Permanent?");

  // Yes: the starter gives up his place, and the rebuilt lineup keeps the
  // new man whatever the slot numbers.
  EXPECT_TRUE(PutPlayerInLineup(screen->context, view, 2, sub));
  // The history was not cleared, so 2 means exactly one more question, and without a script it
  // counts as Yes.
  EXPECT_EQ(screen->prompt.History().size(), 2u);
  EXPECT_EQ(side.offenseFormationSlots[3][starter], 0);
  EXPECT_EQ(side.offenseFormationSlots[3][sub], 3);
  EXPECT_EQ(side.offenseLineups[3][3], sub);
}

// ---------------------------------------------------------------- game plan

TEST(LineupEditingTest, BaseDefenceRewritesThePlanOnYes) {
  LineupScreenSide screen;
  TeamGamePlan& plan = screen.Side().plan;
  plan.BaseDefenseFormation = 1;
  // 5 differs from both the old and the new base, so an entry that still reads 5 was not touched.
  // One entry is set to the old base 1 and has to follow the change.
  plan.DefenseFormationChoice.fill(5);
  plan.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(3, 2, 4))] = 1;
  plan.FormationOverride.fill(0);
  plan.FormationOverride[6] = 1;
  const TeamGamePlan before = plan;

  // The list set by the screen only stores.
  ChooseBaseDefense(screen.context, 2, true);
  // List item 2 is stored as formation 3. With the last argument true nothing is asked.
  EXPECT_EQ(plan.BaseDefenseFormation, 3);
  EXPECT_TRUE(screen.prompt.History().empty());

  // Declined: the base changes, the plan does not.
  plan.BaseDefenseFormation = 1;
  screen.prompt.Script(PromptAnswer::No);
  ChooseBaseDefense(screen.context, 1, false);
  EXPECT_EQ(plan.BaseDefenseFormation, 2);
  EXPECT_EQ(plan.DefenseFormationChoice, before.DefenseFormationChoice);
  ASSERT_EQ(screen.prompt.History().size(), 1u);
  EXPECT_EQ(screen.prompt.History()[0].text,
            "Would you like to replace '4-3 Basic' with '3-4 Basic' in your computer game plan?");
  EXPECT_EQ(screen.prompt.History()[0].title, "Change Computer Game Plan?");

  // Back to 1, because the rewrite looks for the base that is being replaced; left at 2, the
  // entries holding 1 would not match.
  plan.BaseDefenseFormation = 1;
  ChooseBaseDefense(screen.context, 1, false);
  // These five entries held 5, not the old base, and still become 2. Elsewhere an entry changes if
  // it held the old base: (3, 2, 4) goes from 1 to 2, while (3, 2, 3) keeps its 5.
  for (int choice = 1; choice <= 5; ++choice)
    EXPECT_EQ(plan.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(1, 4, choice))], 2);
  EXPECT_EQ(plan.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(3, 2, 4))], 2);
  EXPECT_EQ(plan.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(3, 2, 3))], 5);
  // Overrides follow the same match: the 1 becomes 2, and the 0 next to it stays.
  EXPECT_EQ(plan.FormationOverride[6], 2);
  EXPECT_EQ(plan.FormationOverride[5], 0);
}

TEST(LineupEditingTest, BaseOffenceAndTwoBackSet) {
  LineupScreenSide screen;
  TeamGamePlan& plan = screen.Side().plan;
  plan.BaseOffenseFormation = 4;
  plan.OffenseFormationChoice.fill(6);
  plan.OffenseFormationChoice[10] = 4;
  // List item 8 is formation 9. Entry 10 held the old base 4 and follows to 9; entry 11 holds 6
  // and stays.
  ChooseBaseOffense(screen.context, 8, false);
  EXPECT_EQ(plan.BaseOffenseFormation, 9);
  EXPECT_EQ(plan.OffenseFormationChoice[10], 9);
  EXPECT_EQ(plan.OffenseFormationChoice[11], 6);

  ChooseDefaultTwoBackSet(screen.context, 1);
  // Unlike the formation lists, this number is stored as given, with no 1 added. The 7 passed next
  // is out of range and leaves the stored 1 alone.
  EXPECT_EQ(plan.DefaultTwoBackSet, 1);
  ChooseDefaultTwoBackSet(screen.context, 7);
  EXPECT_EQ(plan.DefaultTwoBackSet, 1);
}

TEST(LineupEditingTest, AutofillAndEraseOnlyOnThisMachinesSide) {
  auto screen = LineupScreenSide::InGame(2);
  // The host plays side 1 but the screen shows side 2, so erasing is refused, here without a beep.
  screen->program.InternetHost = true;
  screen->program.HostSide = 1;
  PlaySide& side = screen->Side();
  const auto before = side.offenseLineups;
  EXPECT_FALSE(EraseSideLineups(screen->context));
  EXPECT_EQ(side.offenseLineups, before);
  EXPECT_EQ(screen->beeps, 0);

  screen->program.HostSide = 2;
  EXPECT_TRUE(EraseSideLineups(screen->context));
  // Erasing has to come before the autofill: with the place at 0, a filled place afterwards can
  // come just from the autofill.
  EXPECT_EQ(side.offenseLineups[1][6], 0);
  EXPECT_TRUE(AutofillSideLineups(screen->context));
  EXPECT_NE(side.offenseLineups[1][6], 0);
}

}  // namespace
}  // namespace fb
