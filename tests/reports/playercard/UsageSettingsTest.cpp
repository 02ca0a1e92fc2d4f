/*
 * Checks what the player card's usage page shows and what its setters accept. A fixture puts one
 * back in slot 4 of an in-memory PlaySide, and PlayerCardContext carries that side together with
 * the flags saying whether the roster is open and a game is running. The tests build a view or
 * call a setter through that context, then read the player's block again, because a refused edit
 * has to return false and leave the record as it was. Later cases cover the lineup and depth
 * texts, the note about removal from lineups, and the grid of real and replay usage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "reports/playercard/UsageSettings.h"
#include "store/FormationLineups.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A running back in slot 4 of a team that has played 10 games.
class UsageSettingsTest : public ::testing::Test {
 protected:
  // eraFolder lives only as long as this constructor, so the era table has to be read into
  // program.eraTables here; the usage grid takes the length of a real season from it later.
  UsageSettingsTest() {
    test::TempFolder eraFolder;
    LoadLeagueEraTable(eraFolder.Path(), program.eraTables);
    side->teamNumber = 2;
    side->lastNames[4] = "Brandt";
    PlayerBlock& block = Player();
    block.player.teamNumber = 2;
    block.player.offensePosition = "RB";
    // The year is held as a distance from kSeasonYearByteBase, so the fixture subtracts the base
    // to make this a 2010 season, the year the grid test looks up.
    block.realSeason.seasonYearByte = 2010 - kSeasonYearByteBase;
    block.realSeason.games = 14;
    block.realSeason.rushingAttempts = 210;
    block.realSeason.receptions = 31;
    block.replaySeason.games = 9;
    block.replaySeason.rushingAttempts = 120;
    block.profile.offenseUsage.fill(1);
    // Won and lost together give the team's games: 6 + 4 = 10. With 9 games played in the replay
    // season, the grid has to report 1 missed.
    league.teams.CompareTeams[2].won = 6;
    league.teams.CompareTeams[2].lost = 4;
  }

  PlayerBlock& Player() { return side->players[4]; }

  PlayerCardContext Context(bool rosterOpen, bool gameInProgress) {
    // The context refers to the fixture's program, league and side instead of copying them, so a
    // test may change a record after building the context and the next view sees the change.
    PlayerCardContext context{program, league, prompt, *side};
    context.slot = 4;
    context.rosterOpen = rosterOpen;
    context.gameInProgress = gameInProgress;
    // This flag is derived from the other two. Targets, injury weeks, contract and status depend
    // on it, while the usage boxes need just the open roster.
    context.rosterOpenWithoutGame = rosterOpen && !gameInProgress;
    return context;
  }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

TEST_F(UsageSettingsTest, ShowingNormalisesOnlyWhatIsShown) {
  PlayerProfile& profile = Player().profile;
  // Situations are numbered from 1 here but from 0 in the view, so situation 2 comes back as
  // offenseUsage[1]. A stored 2 shows as off, a stored 1 as on.
  UsageSituationFlag(profile.offenseUsage, 2) = 2;
  // The next values lie outside what the page can show, and each falls back in its own way: 5 for
  // blowouts shows as on, 3 for resting shows as off, and preferred side 7 shows as 0.
  profile.playInBlowouts = 5;
  profile.restWhenTired = 3;
  profile.offensePreferredSide = 7;
  Player().player.status = 40;
  Player().player.offensePosition = "WR";
  profile.otherUsageSetting = 2;
  profile.passBlockChoice = 3;
  // The copy is taken after the odd values are in place and before the view is built, so the
  // comparisons below would reveal a builder that wrote its tidied values back.
  const PlayerBlock before = Player();
  const UsageTabView view = BuildUsageTab(Context(true, false));
  EXPECT_FALSE(view.offenseUsage[1]);
  EXPECT_TRUE(view.offenseUsage[0]);
  EXPECT_TRUE(view.playInBlowouts);
  EXPECT_FALSE(view.restWhenTired);
  EXPECT_EQ(view.offensePreferredSide, 0);
  EXPECT_FALSE(view.active);
  EXPECT_FALSE(view.backSettingsShown) << "a wide receiver has no back settings";
  // Although otherUsageSetting holds 2, the view gives 0 for a wide receiver, because that choice
  // belongs to the back settings he doesn't have.
  EXPECT_EQ(view.splitWide, 0);
  // The records stay as stored.
  EXPECT_EQ(Player().profile.offenseUsage, before.profile.offenseUsage);
  EXPECT_EQ(Player().profile.playInBlowouts, 5);
  EXPECT_EQ(Player().profile.otherUsageSetting, 2);
  EXPECT_EQ(Player().profile.passBlockChoice, 3);
  EXPECT_EQ(Player().player.status, 40);
}

TEST_F(UsageSettingsTest, TargetsAndStatusNeedTheRosterWithoutAGame) {
  PlayerCardContext context = Context(true, false);
  struct Case {
    UsageTarget target;
    const char* typed;
    bool stored;
  };
  // Each target is tried once with a value that fits and once with one that doesn't: 999 and 1000,
  // 199 and 200, 99 and 100, and a negative number. The refused entry comes second, so the values
  // read after the loop also prove that a refusal keeps the earlier one.
  const Case cases[] = {
      {UsageTarget::RushSeason, "999", true},      {UsageTarget::RushSeason, "1000", false},
      {UsageTarget::ReceivingSeason, "199", true}, {UsageTarget::ReceivingSeason, "200", false},
      {UsageTarget::RushGame, "99", true},         {UsageTarget::RushGame, "100", false},
      {UsageTarget::ReceivingGame, "12.6x", true}, {UsageTarget::ReceivingGame, "-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SetUsageTarget(context, c.target, c.typed), c.stored) << c.typed;
  EXPECT_EQ(Player().ratings.runTargets[kSeasonElement], 999);
  EXPECT_EQ(Player().ratings.catchTargets[kSeasonElement], 199);
  EXPECT_EQ(Player().ratings.runTargets[kGameElement], 99);
  // "12.6x" is read up to the first character that is no longer part of the number and then
  // rounded, which gives 13; the refused "-1" after it leaves that 13 alone.
  EXPECT_EQ(Player().ratings.catchTargets[kGameElement], 13);

  EXPECT_TRUE(SetUsageInjuryWeeks(context, "3"));
  EXPECT_FALSE(SetUsageInjuryWeeks(context, "120"));
  EXPECT_EQ(Player().player.injuryGames, 3);
  // Blanks around the text are dropped and the rest is cut to six characters, so "  FA2019X " is
  // stored as "FA2019".
  EXPECT_TRUE(SetUsageContract(context, "  FA2019X "));
  EXPECT_EQ(Player().ratings.contract, "FA2019");
  EXPECT_TRUE(SetUsageActive(context, false));
  EXPECT_EQ(Player().player.status, kInactiveListMark);

  // During a game the roster's frames still take clicks, the status and
  // target boxes change nothing.
  const PlayerBlock before = Player();
  PlayerCardContext inGame = Context(true, true);
  EXPECT_FALSE(SetUsageTarget(inGame, UsageTarget::RushSeason, "50"));
  EXPECT_FALSE(SetUsageInjuryWeeks(inGame, "0"));
  EXPECT_FALSE(SetUsageContract(inGame, "NONE"));
  EXPECT_FALSE(SetUsageActive(inGame, true));
  EXPECT_EQ(Player().ratings.runTargets, before.ratings.runTargets);
  EXPECT_EQ(Player().player.status, kInactiveListMark);
  EXPECT_TRUE(BuildUsageTab(inGame).sidesEnabled);
  // The same context that refused the four edits above still accepts usage and resting choices, so
  // a running game locks one group of boxes and not the page as a whole.
  EXPECT_TRUE(SetOffenseUsage(inGame, 3, false));
  EXPECT_TRUE(SetUsageFlag(inGame, UsageFlag::RestWhenTired, true));
}

TEST_F(UsageSettingsTest, WithoutTheRosterOrForAnOutsidePlayerNothingIsStored) {
  PlayerCardContext closed = Context(false, false);
  PlayerCardContext outside = Context(true, false);
  // The roster is open in this context, so the refusals can come only from the outside player
  // mark; the closed context tests the other cause by itself.
  outside.outsidePlayer = true;
  const PlayerBlock before = Player();
  for (PlayerCardContext* context : {&closed, &outside}) {
    EXPECT_FALSE(SetOffenseUsage(*context, 1, false));
    EXPECT_FALSE(SetDefensePreferredSide(*context, 1));
    EXPECT_FALSE(SetSplitWide(*context, 2));
    EXPECT_FALSE(SetUsageFlag(*context, UsageFlag::PlayInBlowouts, false));
    EXPECT_FALSE(SetUsageTarget(*context, UsageTarget::RushSeason, "5"));
    EXPECT_FALSE(BuildUsageTab(*context).sidesEnabled);
  }
  EXPECT_EQ(Player().profile.offenseUsage, before.profile.offenseUsage);
  EXPECT_EQ(Player().profile.playInBlowouts, before.profile.playInBlowouts);
  EXPECT_EQ(Player().ratings.runTargets, before.ratings.runTargets);
}

TEST_F(UsageSettingsTest, LineupsDepthAndTheRemovalNote) {
  // In the formation slot tables the first index is the formation and the second the player's
  // slot, here 4. The lineup tables work the other way round: the slot number is the value stored
  // at a position.
  side->offenseFormationSlots[1][4] = 3;
  side->offenseFormationSlots[5][4] = 2;
  side->offenseLineups[9][6] = 4;      // playing, but no saved slot
  side->defenseLineups[16][2] = 4;     // the blowout defence is not listed
  // Depth values count down from 10, so the rank shown is 11 minus the value: 10 gives #1 and 8
  // gives #3.
  Player().depth.depthValues[1] = 10;  // running back #1
  Player().depth.depthValues[6] = 8;   // center #3
  PlayerCardContext context = Context(true, true);
  UsageTabView view = BuildUsageTab(context);
  const auto& names = kFormationTables.offenseFormationNames;
  EXPECT_EQ(view.offenseLineups,
            (std::vector<std::string>{std::string(names[1]), std::string(names[5]), std::string(names[9]) + "*"}));
  EXPECT_TRUE(view.defenseLineups.empty());
  EXPECT_EQ(view.offenseDepth, (std::vector<std::string>{"Running Back: #1", "Center: #3"}));
  EXPECT_TRUE(view.backSettingsShown);

  EXPECT_EQ(UsageRemovalNote(context), "");
  // The note is empty while all offensive flags are 1. Switching off situation 5 is enough to
  // bring it up, with the name taken from side->lastNames.
  ASSERT_TRUE(SetOffenseUsage(context, 5, false));
  EXPECT_EQ(UsageRemovalNote(context), " Brandt will be removed from some lineups based on his usage settings. ");
  // Defensive usage bytes count only for a player with a defensive position.
  Player().profile.offenseUsage.fill(1);
  // The fixture fills the offensive flags alone, so the defensive ones keep their defaults. This
  // lineup place therefore causes a note as soon as the player gets a defensive position, and not
  // before.
  side->defenseFormationSlots[2][4] = 5;
  EXPECT_EQ(UsageRemovalNote(context), "");
  Player().player.defensePosition = "LB";
  EXPECT_NE(UsageRemovalNote(context), "");
}

TEST_F(UsageSettingsTest, UsageGridRealAndReplay) {
  PlayerCardContext context = Context(true, false);
  TextGrid grid = BuildUsageGrid(context);
  ASSERT_EQ(grid.rows.size(), 8u);
  EXPECT_EQ(grid.columns[0].heading, "Usage");
  EXPECT_EQ(grid.rows[0], (std::vector<std::string>{"Rushing", "210", "120"}));
  EXPECT_EQ(grid.rows[1], (std::vector<std::string>{"Receiving", "31", ""}));
  // The last row holds missed games. The real column takes the length of the 2010 season from the
  // era table and subtracts the 14 games he played.
  EXPECT_EQ(grid.rows[7][1], std::to_string(program.eraTables.games(1, 2010) - 14));
  EXPECT_EQ(grid.rows[7][2], "1") << "10 team games, 9 played";

  // A playoff folder shows what the regular season left in the plan.
  league.rules.IsPlayoffFolder = 1;
  // The two plan arrays are indexed differently: rushes by the slot itself, 4, and missed games by
  // the slot less one, 3. Using one index for both would read another player's number.
  side->plan.UsageBaseRushes[4] = 250;
  side->plan.UsageBaseGamesMissed[3] = 2;
  grid = BuildUsageGrid(context);
  EXPECT_EQ(grid.rows[0][2], "250");
  EXPECT_EQ(grid.rows[7][2], "2");
}

}  // namespace
}  // namespace fb
