/*
 * Checks the player views that are found by a key, such as "PLAY" or "USAGE-O": their columns,
 * which players they list, the cell texts and the sort keys. One generated team is loaded for the
 * whole suite and copied for each test, which gives a player his positions through Player, sets
 * his numbers through Block and calls Build. Build runs the view's column function and then its
 * row function, and the cells it returns count from the first column after the frame's six. The
 * UsagePenaltyText tests need no team and hand margins, real total and rules straight to the
 * function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextTrim.h"
#include "rosterscreen/PlayerViewParts.h"
#include "rosterscreen/UsagePenaltyText.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace fb::test {
namespace {

constexpr int kTeam = 2;

// A team of a generated league loaded as the roster screen holds it; each
// test copies it and changes the few players it is about.
class OtherPlayerViews : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since generating and loading a league is the
  // slow part. The two objects are shared by the tests and only copied from, then freed in
  // TearDownTestSuite.
  static void SetUpTestSuite() {
    season_ = new DemoSeason(4, 31);
    loaded_ = new PlaySide;
    TeamLoadContext load{season_->Folder(),      season_->season.rules,      season_->season.teams.TeamCities,
                         season_->program.parks, season_->program.eraTables, season_->prompt};
    ASSERT_TRUE(LoadTeam(*loaded_, kTeam, load));
  }
  static void TearDownTestSuite() {
    delete loaded_;
    delete season_;
  }

  // Runs anew for each test, so changed rules, setup or players do not reach the next one.
  // RosterStatsChoice 1 makes the sort keys use the real season; 2 would take the replay.
  OtherPlayerViews() : side_(std::make_unique<PlaySide>(*loaded_)) {
    league_ = season_->season;
    program_.eraTables = season_->program.eraTables;
    program_.setup.record.RosterStatsChoice = 1;
  }

  // The first slots of the team, given the positions of the case.
  int Player(int n, std::string_view offense, std::string_view defense, std::string_view special) {
    // Finds the n-th man of the team. The count drops only on team members and reaches 0 once, so
    // the slot stays fixed though the loop runs on. Calling it again with the same n gives the
    // same slot and rewrites only his positions, which later tests rely on.
    int slot = 0;
    for (int s = 1; s <= kMaxPlayerSlot; ++s) {
      if (side_->players[s].player.teamNumber == kTeam && --n == 0) slot = s;
    }
    PlayerRecord& p = side_->players[slot].player;
    p.offensePosition = std::string(offense);
    p.defensePosition = std::string(defense);
    p.specialTeamsPosition = std::string(special);
    return slot;
  }

  PlayerBlock& Block(int slot) { return side_->players[slot]; }

  // What one visit of a view yields. The row means something only when listed is true.
  struct Built {
    std::vector<GridColumn> columns;
    bool listed = false;
    ViewRow row;
  };

  // The view's columns after the frame's six, and its row of `slot`, as the
  // frame asks for them.
  Built Build(std::string_view key, int slot, double aspect = 16.0 / 9.0) {
    const PlayerViewDef* view = FindOtherPlayerView(key);
    EXPECT_NE(view, nullptr) << key;
    // The context refers to the fixture's own members, so rules or setup changed between two calls
    // of Build show in the second.
    RosterContext context{program_, league_, prompt_, *side_, 1, nullptr, {}};
    ViewEnv env{context, 0, key, aspect};
    Built b;
    // The frame's columns with their starting widths. A view may change these as well as add its
    // own: "PLAY" widens the position to 900 and sets the age to 0, which hides it.
    b.columns = {{"", 0}, {"", 0}, {"Status", 540}, {"Pos", 650}, {"Player", 1200}, {"Age", 360}};
    view->columns(env, b.columns);
    const PlayerRecord& p = side_->players[slot].player;
    // Views get the positions trimmed, so a blank-filled field counts as no position.
    ListedPlayer listed{slot, std::string(TrimBlanks(p.offensePosition)), std::string(TrimBlanks(p.defensePosition)),
                        std::string(TrimBlanks(p.specialTeamsPosition)), side_->shortNames[slot]};
    b.listed = view->row(env, listed, b.row);
    return b;
  }

  static DemoSeason* season_;
  static PlaySide* loaded_;
  std::unique_ptr<PlaySide> side_;
  ProgramState program_;
  League league_;
  ScriptedPrompt prompt_;
};

DemoSeason* OtherPlayerViews::season_ = nullptr;
PlaySide* OtherPlayerViews::loaded_ = nullptr;

TEST_F(OtherPlayerViews, EachViewHasItsColumnsAndTheFrameHidesNoneOfTheirs) {
  struct Case {
    std::string_view key;
    std::size_t columns;
    std::string_view last;
    int positionWidth;
    int nameWidth;
    int ageWidth;
  };
  // One man who fits all five views: tight end for "USAGE-O", kick returner for "USAGE-S" and
  // holder for "SPECIAL", which would not list him for his positions.
  const int slot = Player(1, "TE", "", "KR");
  Block(slot).player.canHold = 1;
  for (const Case& c : std::vector<Case>{{"SPECIAL", 10, " Value", 650, 1200, 360},
                                         {"PLAY", 17, "Dur", 900, 1200, 0},
                                         {"ALL", 13, " Value", 900, 1800, 360},
                                         {"USAGE-O", 18, "  Pace", 650, 1200, 0},
                                         {"USAGE-S", 18, "Rep", 650, 1200, 0}}) {
    SCOPED_TRACE(c.key);
    const Built b = Build(c.key, slot);
    ASSERT_EQ(b.columns.size(), c.columns);
    EXPECT_EQ(b.columns.back().heading, c.last);
    EXPECT_EQ(b.columns[3].width, c.positionWidth);
    EXPECT_EQ(b.columns[4].width, c.nameWidth);
    EXPECT_EQ(b.columns[5].width, c.ageWidth);
    ASSERT_TRUE(b.listed);
    // The six frame columns have no cells here, so the 17 columns of "PLAY" leave 11.
    EXPECT_EQ(b.row.cells.size(), c.columns - 6);
  }
  EXPECT_EQ(FindOtherPlayerView("QB"), nullptr);
  // A narrow screen narrows the name and value columns of "ALL" as well.
  const Built narrow = Build("ALL", slot, 5.0 / 4.0);
  EXPECT_EQ(narrow.columns[4].width, 680);
  EXPECT_EQ(narrow.columns.back().width, 480);
}

// Snapping or holding lists a player in any case, a coverage rating only while the coverage option
// is on. With the option off, a snapper stays listed but his rating of 3 is left blank. The value
// appears only if the setup shows it, and does not list anybody by itself.
TEST_F(OtherPlayerViews, SpecialListsSnappersHoldersAndCoverageMen) {
  struct Case {
    std::string_view what;
    int snapper, holder, coverage, option, showValue;
    bool listed;
    std::vector<std::string> cells;
  };
  const int slot = Player(1, "C", "", "");
  Block(slot).player.salary = 450;
  const std::vector<Case> cases = {
      {"long snapper, no holder", 1, 0, 0, 1, 0, true, {"Yes", "", "", ""}},
      {"holder with the value shown", 0, 1, 0, 1, 1, true, {"", "Yes", "", "450"}},
      {"coverage man while the option is on", 0, 0, 2, 1, 0, true, {"", "", "ST-2", ""}},
      {"coverage man while the option is off", 0, 0, 2, 0, 0, false, {}},
      {"snapper's coverage with the option off", 1, 0, 3, 0, 0, true, {"Yes", "", "", ""}},
      {"nobody", 0, 0, 0, 1, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same slot serves all cases, so each one sets all five inputs; otherwise the values of
    // the case before would carry over.
    Block(slot).player.canLongSnap = static_cast<std::uint8_t>(c.snapper);
    Block(slot).player.canHold = static_cast<std::uint8_t>(c.holder);
    Block(slot).profile.coverageRating = static_cast<std::uint8_t>(c.coverage);
    league_.rules.SpecialTeamsCoverage = static_cast<std::uint8_t>(c.option);
    program_.setup.record.RosterShowValue = static_cast<std::uint8_t>(c.showValue);
    const Built b = Build("SPECIAL", slot);
    ASSERT_EQ(b.listed, c.listed);
    // An unlisted player has no row to compare.
    if (!c.listed) continue;
    EXPECT_EQ(b.row.cells, c.cells);
    EXPECT_EQ(b.row.position, "C");
    EXPECT_EQ(b.row.sortKey, "0");
  }
}

// Games missed in the real season are the era's games less his own, not below 0: 16 - 14 = 2, and
// 18 games give 0. Games missed in the replay are the team's five less his own and may go
// negative, as for a man who came from another team: 5 - 6 = -1.
TEST_F(OtherPlayerViews, PlayShowsSnapsGamesAndGamesMissed) {
  struct Case {
    std::string_view what;
    int snaps, teamSnaps, realGames, replayGames, seasonYear;
    // Cells 6, 7, 11, 12, 13 and 14.
    std::vector<std::string> cells;
  };
  // After five team games.
  side_->team.won = 3;
  side_->team.lost = 1;
  side_->team.tied = 1;
  // The expected cells rest on these season lengths, so they are confirmed before the cases run.
  ASSERT_EQ(program_.eraTables.EraGames(1, 1985), 16);
  ASSERT_EQ(program_.eraTables.EraGames(1, 1975), 14);
  const int slot = Player(1, "RB", "", "");
  // The share is snaps over team snaps, 55 / 60 = 91.7 %. One snap with a team total of 0 shows
  // 100.0, and no snaps leave both cells blank rather than 0.
  const std::vector<Case> cases = {
      {"55 of 60 snaps in 14 of 16 games", 55, 60, 14, 4, 1985, {"55", "91.7", "14", "4", "2", "1"}},
      {"more games than his season had", 10, 60, 18, 5, 1985, {"10", "16.7", "18", "5", "0", "0"}},
      {"more games than his new team", 1, 0, 14, 6, 1975, {"1", "100.0", "14", "6", "0", "-1"}},
      {"no snaps", 0, 60, 0, 0, 1985, {"", "", "0", "0", "16", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerBlock& b = Block(slot);
    // Element 0 is the season and element 1 the game under way. The 3s and the 7 are there to show
    // that the view leaves the current game out.
    b.depth.offensivePlays = {static_cast<std::int16_t>(c.snaps), 3};
    b.depth.teamOffensivePlays = {static_cast<std::int16_t>(c.teamSnaps), 3};
    b.depth.defensivePlays = {0, 7};
    b.realSeason.games = static_cast<std::uint8_t>(c.realGames);
    b.replaySeason.games = static_cast<std::uint8_t>(c.replayGames);
    b.player.leagueOfOrigin = 1;
    // The year is kept in one byte as the distance from a base year.
    b.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.seasonYear - kSeasonYearByteBase);
    const Built built = Build("PLAY", slot);
    ASSERT_TRUE(built.listed);
    const std::vector<std::string>& cells = built.row.cells;
    // Cells from column 6: 0, 1 offence; 2, 3 defence (never on defence this
    // season, whatever this game holds); 5..8 games.
    EXPECT_EQ((std::vector<std::string>{cells[0], cells[1], cells[5], cells[6], cells[7], cells[8]}), c.cells);
    EXPECT_EQ(cells[2], "");
    EXPECT_EQ(cells[3], "");
  }
}

TEST_F(OtherPlayerViews, PositionsDurabilityAndPersonalDetails) {
  struct Case {
    std::string_view offense, defense, special;
    std::string position;
    int qualifier;
    std::string durability;
  };
  const int slot = Player(1, "", "", "");
  // Positions that are filled are joined by two blanks, "TE  KR", and empty ones leave no gap. The
  // qualifier 'e' adds a plus to the durability, 'c' a minus and 'd' nothing.
  for (const Case& c : std::vector<Case>{{"TE", "", "KR", "TE  KR", 'd', "7"},
                                         {"", "CB", "", "CB", 'e', "7+"},
                                         {"QB", "", "", "QB", 'c', "7-"},
                                         {"", "", "", "", 'd', "7"}}) {
    SCOPED_TRACE(c.position);
    // The slot is the one found above; this call only replaces the positions.
    Player(1, c.offense, c.defense, c.special);
    Block(slot).depth.durabilityRating = 7;
    Block(slot).depth.durabilityQualifier = static_cast<std::uint8_t>(c.qualifier);
    const Built b = Build("ALL", slot);
    EXPECT_EQ(b.row.position, c.position);
    EXPECT_EQ(b.row.cells[5], c.durability);
  }

  PlayerBlock& b = Block(slot);
  side_->lastNames[slot] = "Smith";
  side_->firstNames[slot] = "John";
  // A uniform number or weight of 0 means unknown and gives an empty cell, not "0".
  b.player.uniformNumber = 0;
  b.player.salary = 1250;
  b.profile.heightFeet = 6;
  b.profile.heightInches = 2;
  b.profile.weight = 0;
  b.profile.college = "State";
  b.ratings.contract = "2-Yr";
  const Built tall = Build("ALL", slot);
  EXPECT_EQ(tall.row.name, "Smith,John");
  EXPECT_EQ(tall.row.sortKey, "0");
  // College and contract carry blanks in front and behind as part of the cell, so the comparison
  // includes them.
  EXPECT_EQ(tall.row.cells,
            (std::vector<std::string>{"", "6-2", "", "   State                         ", "   2-Yr  ", "7", "1250"}));
  // The inches are still 2, but without feet the whole height is left blank.
  b.profile.heightFeet = 0;
  b.profile.weight = 215;
  b.player.uniformNumber = 88;
  const Built untall = Build("ALL", slot);
  EXPECT_EQ(untall.row.cells[0], "88");
  EXPECT_EQ(untall.row.cells[1], "");
  EXPECT_EQ(untall.row.cells[2], "215");
}

// Season and game penalties both on, the starting point from which the usage tests switch single
// rules.
LeagueRulesRecord UsageRules() {
  LeagueRulesRecord rules;
  rules.SeasonUsagePenalties = 1;
  rules.GameUsagePenalties = 1;
  return rules;
}

TEST(UsagePenaltyText, WordsTheLevelAndTheAttemptsToTheNext) {
  struct Case {
    std::string_view what;
    UsageKind kind;
    // Entries 1 to 3 are the attempts left before mild, moderate and major. A negative one is a
    // level already in force, so {0, -3, 12, 40} is mild with 12 to go to moderate.
    UsageMarginRow triggers;
    int real;
    std::string text;
  };
  // No level can be reached, yet the wording still depends on the real total: with 200 it is
  // "None", with 0 it warns of major after 1.
  const UsageMarginRow none = {0, kNoUsageLimit, kNoUsageLimit, kNoUsageLimit};
  // A margin of 0 is not yet past the limit and is worded as one attempt to go, as in the passing
  // case {0, -1, 0, 40}. Without a real season the margins to the next level are ignored: anything
  // short of major turns major after 1.
  const std::vector<Case> cases = {
      {"no limit", UsageKind::Rushing, none, 200, "None"},
      {"mild in force, 12 to moderate", UsageKind::Rushing, {0, -3, 12, 40}, 200, "*Mild, mod after 12*"},
      {"12 to mild", UsageKind::Rushing, {0, 12, 30, 40}, 200, "None, mild after 12"},
      {"one to mild", UsageKind::Receiving, {0, 1, 30, 40}, 60, "None, mild after 1"},
      {"mild, one to moderate, receiving", UsageKind::Receiving, {0, -1, 1, 40}, 60, "*Mild, mod after 1*"},
      {"mild, one to moderate, passing", UsageKind::Passing, {0, -1, 0, 40}, 300, "*Mild, mod after 1 pass*"},
      {"moderate, one to major", UsageKind::Passing, {0, -9, -2, 1}, 300, "*Moderate, major after 1 pass*"},
      {"moderate, 5 to major", UsageKind::KickReturns, {0, -9, -2, 5}, 30, "*Moderate, major after 5*"},
      {"major", UsageKind::Rushing, {0, -9, -5, -1}, 200, "*Major*"},
      {"no real season, no level", UsageKind::Rushing, none, 0, "None, major after 1"},
      {"no real season, mild", UsageKind::PuntReturns, {0, -1, 5, 9}, 0, "*Mild, major after 1*"},
      {"no real season, major", UsageKind::Rushing, {0, -1, -1, -1}, 0, "*Major*"},
  };
  const LeagueRulesRecord rules = UsageRules();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UsagePenaltyText(c.kind, c.triggers, c.real, rules), c.text);
  }
}

TEST(UsagePenaltyText, ExemptionListsOfTheirOwnKindAndRulesOff) {
  LeagueRulesRecord rules = UsageRules();
  // The limit itself is not exempt: 101 real rushes are, 100 are not.
  rules.RushingSeasonUsage = 2;  // above 100 real rushes
  rules.PuntingSeasonUsage = 1;  // above 10 real punts
  const UsageMarginRow mild = {0, -4, 20, 40};
  EXPECT_EQ(UsagePenaltyText(UsageKind::Rushing, mild, 101, rules), "Exempt");
  EXPECT_EQ(UsagePenaltyText(UsageKind::Rushing, mild, 100, rules), "*Mild, mod after 20*");
  EXPECT_EQ(UsagePenaltyText(UsageKind::Punting, mild, 11, rules), "Exempt");
  // Eleven is enough for the punting exemption but must not excuse returns or field goals.
  EXPECT_EQ(UsagePenaltyText(UsageKind::KickReturns, mild, 11, rules), "*Mild, mod after 20*");
  EXPECT_EQ(UsagePenaltyText(UsageKind::FieldGoals, mild, 11, rules), "*Mild, mod after 20*");

  // One of the two penalty rules is enough to keep the wording; only with both off does the text
  // become "n/a".
  rules.SeasonUsagePenalties = 0;
  EXPECT_EQ(UsagePenaltyText(UsageKind::Passing, mild, 101, rules), "*Mild, mod after 20*");
  rules.GameUsagePenalties = 0;
  EXPECT_EQ(UsagePenaltyText(UsageKind::Rushing, mild, 101, rules), "n/a");
  // This mode has a text of its own, with a backslash, and it goes before the other rules: it
  // stays even when game penalties are switched on again below.
  rules.AlternateRealityMode = 1;
  EXPECT_EQ(UsagePenaltyText(UsageKind::Rushing, mild, 101, rules), "n\\a");
  rules.GameUsagePenalties = 1;
  EXPECT_EQ(UsagePenaltyText(UsageKind::FieldGoals, mild, 3, rules), "n\\a");
}

TEST_F(OtherPlayerViews, OffenseUsageListsBacksReceiversAndPassersWithTheirPace) {
  league_.rules = UsageRules();
  league_.rules.GamesPerSeason = 16;
  side_->team.won = 3;
  side_->team.lost = 1;
  side_->team.tied = 0;
  // Starts at 0 so that the 4 found after each Build, 3 won plus 1 lost, was put there by the
  // visit.
  side_->load.SideGamesPlayed = 0;
  // Listed by position, with its sort key.
  struct Case {
    std::string_view position;
    bool listed;
    std::string key;
  };
  const int slot = Player(1, "RB", "", "");
  PlayerBlock& b = Block(slot);
  b.realSeason.rushingAttempts = 200;
  b.replaySeason.rushingAttempts = 60;
  b.realSeason.receptions = 30;
  b.replaySeason.receptions = 0;
  b.realSeason.passAttempts = 0;
  b.replaySeason.passAttempts = 3;
  // The key is a group by position plus a real season total: a back's 5000 + 200 rushes, a
  // receiver's 3000 + 30 catches, a passer's 6000 + 0 passes. "rb-wr" in small letters is matched
  // too and gives 4200, while "QB-RB" is listed with the plain key 0.
  for (const Case& c : std::vector<Case>{{"RB", true, "5200"},
                                         {"rb-wr", true, "4200"},
                                         {"WR", true, "3030"},
                                         {"QB", true, "6000"},
                                         {"QB-RB", true, "0"},
                                         {"T", false, ""},
                                         {"", false, ""}}) {
    SCOPED_TRACE(c.position);
    b.player.offensePosition = std::string(c.position);
    const Built built = Build("USAGE-O", slot);
    // Every visited slot counts the team's games, listed or not.
    EXPECT_EQ(side_->load.SideGamesPlayed, 4);
    ASSERT_EQ(built.listed, c.listed);
    if (!c.listed) continue;
    EXPECT_EQ(built.row.position, c.position);
    EXPECT_EQ(built.row.sortKey, c.key);
  }

  // The last case left the position empty, which would keep him off the list.
  b.player.offensePosition = "RB";
  // Four cells for each kind, rushing, receiving and passing in turn: penalty text, real total,
  // replay total and pace.
  const std::vector<std::string> cells = Build("USAGE-O", slot).row.cells;
  // 60 rushes in 4 of 16 games run at 240 a season, 120 % of his 200.
  EXPECT_EQ((std::vector<std::string>{cells[1], cells[2], cells[3]}), (std::vector<std::string>{"200", "60", "120% "}));
  // Receptions in the real season only: no pace; passes in the replay only.
  EXPECT_EQ((std::vector<std::string>{cells[5], cells[6], cells[7]}), (std::vector<std::string>{"30", "", ""}));
  EXPECT_EQ((std::vector<std::string>{cells[9], cells[10], cells[11]}), (std::vector<std::string>{"", "3", ""}));
  // Three replay passes without a real season are past every limit.
  EXPECT_EQ(cells[8].front(), '*');

  league_.rules.SeasonUsagePenalties = 0;
  league_.rules.GameUsagePenalties = 0;
  const std::vector<std::string> off = Build("USAGE-O", slot).row.cells;
  // These are the penalty cells that open each group of four.
  for (const std::size_t c : {0u, 4u, 8u}) EXPECT_EQ(off[c], "n/a");
}

TEST_F(OtherPlayerViews, SpecialUsageSkipsKindsThePlayerNeverTookPartIn) {
  league_.rules = UsageRules();
  league_.rules.SpecialTeamsUsagePenalties = 1;
  // Twelve cells, three each for kick returns, punt returns, punts and field goals: penalty text,
  // real and replay total. A kind with 0 in both seasons leaves all three empty, while the 40 real
  // punts are enough to give a text though none were made in the replay.
  const int slot = Player(1, "", "", "K");
  PlayerBlock& b = Block(slot);
  b.realSeason.kickReturns = 0;
  b.replaySeason.kickReturns = 0;
  b.realSeason.puntReturns = 0;
  b.replaySeason.puntReturns = 0;
  b.realSeason.punts = 40;
  b.replaySeason.punts = 0;
  b.realSeason.fieldGoalsAttempted = 30;
  b.replaySeason.fieldGoalsAttempted = 8;
  const Built kicker = Build("USAGE-S", slot);
  ASSERT_TRUE(kicker.listed);
  const std::vector<std::string>& cells = kicker.row.cells;
  EXPECT_EQ((std::vector<std::string>{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]}),
            (std::vector<std::string>{"", "", "", "", "", ""}));
  EXPECT_FALSE(cells[6].empty());
  EXPECT_EQ(cells[7], "40");
  EXPECT_EQ(cells[8], "");
  EXPECT_FALSE(cells[9].empty());
  EXPECT_EQ((std::vector<std::string>{cells[10], cells[11]}), (std::vector<std::string>{"30", "8"}));
  // A kicker's key is 1000 plus his 30 real field goal tries; the 40 punts do not enter it.
  EXPECT_EQ(kicker.row.sortKey, "1030");

  struct Case {
    std::string_view special;
    int kickReturns, puntReturns;
    std::string key;
  };
  // Cleared so that nothing but the returns can make up the keys below.
  b.realSeason.punts = 0;
  b.realSeason.fieldGoalsAttempted = 0;
  // "KR" gives 6000 + 10 kick returns, "pr" 4000 + 7 punt returns, and "RET" 5000 plus both kinds,
  // 40 + 20. The case of the letters does not matter, and the row shows them as stored.
  for (const Case& c : std::vector<Case>{{"KR", 10, 0, "6010"}, {"RET", 40, 20, "5060"}, {"pr", 0, 7, "4007"}}) {
    SCOPED_TRACE(c.special);
    Player(1, "", "", c.special);
    b.realSeason.kickReturns = static_cast<std::uint8_t>(c.kickReturns);
    b.realSeason.puntReturns = static_cast<std::int16_t>(c.puntReturns);
    const Built returner = Build("USAGE-S", slot);
    EXPECT_EQ(returner.row.position, c.special);
    EXPECT_EQ(returner.row.sortKey, c.key);
  }
  // The key follows the statistics shown.
  program_.setup.record.RosterStatsChoice = 2;
  // He is still the "pr" of the last case with 7 real returns, so a key of 4000 + 3 must come from
  // the replay.
  b.replaySeason.puntReturns = 3;
  EXPECT_EQ(Build("USAGE-S", slot).row.sortKey, "4003");
  // His return totals are still there, but without a special teams position he is not listed.
  Player(1, "WR", "", "");
  EXPECT_FALSE(Build("USAGE-S", slot).listed);
}

}  // namespace
}  // namespace fb::test
