#include <gtest/gtest.h>

#include <string>

#include "gamescreen/InfoPanels.h"
#include "gamescreen/PanelFixture.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

CallLogEntry OffenseEntry(int down, int band, int formation, int play, int blowout = 0) {
  CallLogEntry e{};
  e[0] = static_cast<std::uint8_t>(down);
  e[1] = static_cast<std::uint8_t>(band);
  e[3] = static_cast<std::uint8_t>(formation);
  e[4] = static_cast<std::uint8_t>(play);
  e[7] = static_cast<std::uint8_t>(blowout);
  return e;
}

CallLogEntry DefenseEntry(int down, int band, int formation, int call, int coverage, int blitzers, int key) {
  CallLogEntry e{};
  e[0] = static_cast<std::uint8_t>(down);
  e[1] = static_cast<std::uint8_t>(band);
  e[3] = static_cast<std::uint8_t>(formation);
  e[4] = static_cast<std::uint8_t>(call);
  e[5] = static_cast<std::uint8_t>(coverage);
  e[6] = static_cast<std::uint8_t>(blitzers);
  e[7] = static_cast<std::uint8_t>(key);
  return e;
}

void LogOffense(Game& g, int side, const CallLogEntry& e) {
  g.tables.OffenseCallLogs[side][static_cast<std::size_t>(++g.tables.OffenseCallCount[side])] = e;
}

void LogDefense(Game& g, int side, const CallLogEntry& e) {
  g.tables.DefenseCallLogs[side][static_cast<std::size_t>(++g.tables.DefenseCallCount[side])] = e;
}

void SetSeasonEntry(ScoutingLog& log, int entry, const CallLogEntry& e) {
  std::copy(e.begin(), e.end(), log.entries.begin() + entry * ScoutingLog::kEntryLength);
}

TEST(InfoPanelsTest, TendencyBandsAndTheHeadingFollowTheYardsToGo) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {11, 4}, {12, 5}, {-2, 5}};
  for (const auto& [toGo, band] : cases) EXPECT_EQ(TendencyBand(toGo), band) << toGo;
  test::PanelFixture f;
  f.G().situation.Down = 3;
  f.G().situation.YardsToGo = 5;
  const SituationTendencies t = BuildSituationTendencies(f.G());
  EXPECT_EQ(t.heading, "Down: 3        To Go: 5-8");
  EXPECT_EQ(t.band, 3);
}

TEST(InfoPanelsTest, TheOffenceCountsItsPlatoonFormationsTogetherAndOtherFormationsAlone) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.Down = 3;
  g.situation.YardsToGo = 5;
  for (int formation : {1, 2, 3, 7}) LogOffense(g, 1, OffenseEntry(3, 3, formation, 22));
  LogOffense(g, 1, OffenseEntry(3, 3, 2, 1));
  LogOffense(g, 1, OffenseEntry(3, 3, 2, 1, 1));  // a blowout call is left out
  LogOffense(g, 1, OffenseEntry(2, 3, 2, 1));     // another down
  LogOffense(g, 1, OffenseEntry(3, 2, 2, 1));     // another band
  g.offense.OffenseFormation = 2;
  SituationTendencies t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "4");
  EXPECT_EQ(t.cells[1][1], " 75.0") << "passes";
  EXPECT_EQ(t.cells[4][1], " 75.0") << "short passes";
  EXPECT_EQ(t.cells[9][1], " 25.0") << "draws";
  EXPECT_EQ(t.cells[10][1], "");
  g.offense.OffenseFormation = 7;
  t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "1");
  EXPECT_EQ(t.cells[1][1], " 100.0");
}

TEST(InfoPanelsTest, TheDefenceCountsEveryFormationWhileTheOffenceCalls) {
  test::PanelFixture f;
  Game& g = f.G();
  g.defense.DefenseFormation = 1;
  LogDefense(g, 2, DefenseEntry(1, 4, 1, 2, 2, 1, 1));
  LogDefense(g, 2, DefenseEntry(1, 4, 5, 3, 6, 0, 2));
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  SituationTendencies t = BuildSituationTendencies(g);
  EXPECT_NE(t.cells[0][2].find(": Situation"), std::string::npos) << t.cells[0][2];
  EXPECT_EQ(t.cells[14][3], "2");
  EXPECT_EQ(t.cells[2][3], " 50.0") << "run calls";
  EXPECT_EQ(t.cells[7][3], " 50.0") << "blitzes";
  EXPECT_EQ(t.cells[9][3], " 50.0") << "doubled";
  EXPECT_EQ(t.cells[10][3], " 50.0") << "short cover";
  EXPECT_EQ(t.cells[11][3], " 50.0") << "deep cover";
  const double backs = (kFormationTables.formationDBCount[1] + kFormationTables.formationDBCount[5]) / 2.0;
  EXPECT_DOUBLE_EQ(std::stod(t.cells[12][3]), backs) << "the average number of backs, not a share";
  EXPECT_NE(t.summary.find(" Defense (1st, 9-11)    DB Avg "), std::string::npos) << t.summary;
  EXPECT_NE(t.summary.find("     Run 50%"), std::string::npos) << t.summary;

  g.situation.PlayBoxState = PlayBoxCode::Defense;
  t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][3], "1") << "only the defence's own formation once it has chosen";
  EXPECT_EQ(t.cells[0][2].find(": Situation"), std::string::npos);
}

TEST(InfoPanelsTest, EmptySamplesStayBlankAndSmallSharesDropTheLeadingZero) {
  test::PanelFixture f;
  Game& g = f.G();
  SituationTendencies t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "");
  EXPECT_EQ(t.cells[1][1], "");
  EXPECT_EQ(t.summary, "") << "no summary without the defence's sample";

  // One draw in 300 calls, all in the season log; the full log is read whole.
  ScoutingLog& season = g.Offense().load.scoutOffense;
  season.entries.fill(0);
  for (int k = 0; k < 299; ++k) SetSeasonEntry(season, k, OffenseEntry(1, 4, 1, 22));
  SetSeasonEntry(season, 299, OffenseEntry(1, 4, 1, 1));
  t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "300");
  EXPECT_EQ(t.cells[9][1], " .3");
  for (int k = 300; k < ScoutingLog::kEntryCount; ++k) SetSeasonEntry(season, k, OffenseEntry(2, 4, 1, 22));
  SetSeasonEntry(season, ScoutingLog::kEntryCount - 1, OffenseEntry(1, 4, 1, 1));
  t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "301") << "the last entry of a full log counts";
  // An unused entry ends the walk.
  SetSeasonEntry(season, 100, OffenseEntry(0, 4, 1, 1));
  t = BuildSituationTendencies(g);
  EXPECT_EQ(t.cells[14][1], "100");
}

TEST(InfoPanelsTest, RecentPlaysListTheLastFifteenRowsThatWereSnapsOrKickoffs) {
  test::PanelFixture f;
  Game& g = f.G();
  for (int row = 1; row <= 30; ++row) {
    DriveGridRow& r = g.log.Row(row);
    r.SetColumn(DriveGridColumn::DownDistance, row == 20 ? "  KO" : row == 21 ? "" : "1-10");
    r.SetColumn(DriveGridColumn::ResultText, "row " + std::to_string(row));
    r.SetColumn(DriveGridColumn::OffenseCode, "A VERY LONG OFFENSIVE CALL");
  }
  g.situation.DriveGridRowCount = 30;
  const std::vector<std::string> lines = InfoBoxLines(g, InfoBoxMode::RecentPlays);
  ASSERT_EQ(lines.size(), 2u + 14u + 1u) << "rows 16 to 30 without the blank one, and a closing blank";
  EXPECT_NE(lines[2].find("row 16"), std::string::npos);
  EXPECT_NE(lines[6].find("  KO"), std::string::npos) << "the kickoff row is listed";
  EXPECT_NE(lines[15].find("row 30"), std::string::npos);
  EXPECT_NE(lines[2].find(" A VERY LONG OFFENSIV "), std::string::npos) << "calls are cut to 20";
  g.situation.DriveGridRowCount = 0;
  EXPECT_EQ(InfoBoxLines(g, InfoBoxMode::RecentPlays).size(), 2u);
}

TEST(InfoPanelsTest, TheBoxSetsItsFiguresAtFixedColumns) {
  test::PanelFixture f;
  Game& g = f.G();
  PerGameTables& t = g.tables;
  t.FirstDowns = {0, 12, 7};
  t.TeamRushYards = {0, 110, 45};
  t.TeamPassYards = {0, 230, 1500};
  t.YardageTally = {0, 10, 0};
  t.PenaltiesBySide = {0, 5, 11};
  t.PenaltyYardsBySide = {0, 45, 105};
  g.flow.ThirdDownConversions = {0, 4, 10};
  g.flow.ThirdDownAttempts = {0, 11, 12};
  t.FourthDownConversions = {0, 1, 0};
  t.FourthDownAttempts = {0, 2, 1};
  t.TimeOfPossession = {0, 1685.7, 65};
  const std::vector<std::string> lines = InfoBoxLines(g, InfoBoxMode::Box);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[3], " First Downs   12     7");
  EXPECT_EQ(lines[5], " Passing      220   500") << "a wider figure keeps its last digits";
  EXPECT_EQ(lines[6], " Total        330   545");
  EXPECT_EQ(lines[7], " Penalties   5-4511-105");
  EXPECT_EQ(lines[9], " Third Down  4-11 10-12");
  EXPECT_EQ(lines[10], " Fourth Down  1-2   0-1");
  EXPECT_EQ(lines[11], " Possession 28:05  1:05");
  for (std::size_t k = 3; k < lines.size(); ++k) EXPECT_EQ(lines[k].size(), 23u) << lines[k];
}

TEST(InfoPanelsTest, TheOutPageMarksEachKindOfAbsence) {
  test::PanelFixture f;
  Game& g = f.G();
  g.modes.GameStarted = true;
  PlaySide& side = g.Side(1);
  std::vector<int> players;
  for (int p = 1; p <= kMaxPlayerSlot && players.size() < 4; ++p)
    if (side.players[p].player.teamNumber == side.teamNumber && side.teamNumber != 0) players.push_back(p);
  ASSERT_EQ(players.size(), 4u);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.fatigueMeter[p] = 100;
  side.playsOut[players[0]] = 3;
  side.players[players[0]].depth.injuryStatus = "Q";
  side.playsOut[players[1]] = 2;
  side.players[players[1]].depth.injuryStatus = "q";
  side.players[players[2]].player.injuryGames = 3;
  side.players[players[2]].player.status = kInactiveListMark;
  side.fatigueMeter[players[3]] = 70;
  auto text = [&](const SideGrid& grid, int player) {
    std::vector<std::string> found;
    for (std::size_t r = 0; r < grid.players.size(); ++r)
      if (grid.players[r] == player) found.push_back(grid.cells[r][0]);
    return found;
  };
  SideGrid grid = BuildOutGrid(g, 1, true);
  ASSERT_EQ(text(grid, players[0]).size(), 1u);
  EXPECT_TRUE(text(grid, players[0])[0].ends_with(" Inj-Q")) << text(grid, players[0])[0];
  ASSERT_EQ(text(grid, players[1]).size(), 1u);
  EXPECT_FALSE(text(grid, players[1])[0].ends_with("Inj-Q"));
  EXPECT_TRUE(text(grid, players[1])[0].starts_with("  ")) << "an empty status";
  const auto injured = text(grid, players[2]);
  ASSERT_EQ(injured.size(), 2u) << "injured and inactive: listed twice";
  EXPECT_TRUE(injured[0].starts_with("X ") && injured[0].ends_with(" Inj-3")) << injured[0];
  EXPECT_TRUE(injured[1].ends_with(" I/A")) << injured[1];
  ASSERT_EQ(text(grid, players[3]).size(), 1u);
  EXPECT_TRUE(text(grid, players[3])[0].ends_with(" 70%"));
  EXPECT_EQ(grid.players.front(), 0) << "the header";
  // The first two passes list the hurt by plays out, fewest first.
  EXPECT_EQ(grid.players[1], players[3]);
  EXPECT_EQ(grid.players[2], players[1]);
  grid = BuildOutGrid(g, 1, false);
  EXPECT_TRUE(text(grid, players[3]).empty()) << "tired players only with the fatigue rule";
}

TEST(InfoPanelsTest, SeasonComparisonShowsPerGameFiguresOrOnlyTheLabels) {
  test::PanelFixture f;
  Game& g = f.G();
  TeamRecord& r = g.Side(1).team;
  r.won = r.lost = r.tied = 0;
  SideGrid grid = BuildSeasonComparison(g, 1, false);
  ASSERT_EQ(grid.cells.size(), 13u);
  EXPECT_EQ(grid.cells[1][0], "Pts");
  EXPECT_EQ(grid.cells[1][1], "") << "no games, no figures";
  EXPECT_EQ(grid.cells[0][1], "  Off");
  r.won = 3;
  r.lost = 1;
  r.Total(kPointsScored) = 90;
  r.Total(kPointsAllowed) = 50;
  r.Total(kRushingAttempts) = 100;
  r.Total(kRushingYards) = 450;
  r.Total(kPassAttempts) = 100;
  r.Total(kCompletions) = 60;
  r.Total(kPassingYards) = 800;
  r.Total(kSackYardsLost) = 40;
  r.Total(kTouchdownPasses) = 5;
  r.Total(kInterceptionsThrown) = 2;
  r.Total(kTimesSacked) = 5;
  grid = BuildSeasonComparison(g, 1, true);
  EXPECT_EQ(grid.cells[0][2], "       Def");
  EXPECT_EQ(grid.cells[1][1], "22.5");
  EXPECT_EQ(grid.cells[1][2], "12.5");
  EXPECT_EQ(grid.cells[2][1], "302.5");
  EXPECT_EQ(grid.cells[4][1], "4.5");
  EXPECT_EQ(grid.cells[7][1], "60.0");
  EXPECT_EQ(grid.cells[12][1], std::to_string(1210.0 / 205).substr(0, 3));
  // Completions below 30 per cent add nothing negative to the rating.
  EXPECT_DOUBLE_EQ(PasserRating(100, 20, 1000, 10, 0), PasserRating(100, 30, 1000, 10, 0));
  EXPECT_DOUBLE_EQ(PasserRating(0, 0, 0, 0, 0), 0);
  EXPECT_NEAR(PasserRating(100, 60, 800, 5, 2), 93.7, 1e-9);
}

TEST(InfoPanelsTest, UsageStatusFollowsTheLeagueRules) {
  test::PanelFixture f;
  Game& g = f.G();
  g.modes.GameStarted = true;
  LeagueRulesRecord rules = f.Env().rules;
  rules.SeasonUsagePenalties = 0;
  rules.GameUsagePenalties = 0;
  rules.AlternateRealityMode = 0;
  const PlaySide before = g.Side(1);
  SideGrid grid = BuildUsageGrid(g, 1, UsageRules{rules, f.Env().era});
  ASSERT_EQ(grid.cells.size(), 7u);
  EXPECT_EQ(grid.cells[0][1], "Run");
  for (std::size_t row = 1; row < grid.cells.size(); ++row)
    for (std::size_t c = 1; c < grid.cells[row].size(); ++c)
      EXPECT_TRUE(grid.cells[row][c] == "Ok" || grid.cells[row][c].starts_with("*")) << row << " " << grid.cells[row][c];
  rules.AlternateRealityMode = 1;
  grid = BuildUsageGrid(g, 1, UsageRules{rules, f.Env().era});
  EXPECT_EQ(grid.cells[1][1], "n\\a");
  EXPECT_EQ(grid.cells[6][3], "n\\a");

  // A back with no real-season runs who has run today is past every level.
  rules.AlternateRealityMode = 0;
  rules.SeasonUsagePenalties = 1;
  const int back = g.Side(1).offenseLineups[g.offense.OffenseFormation][1];
  ASSERT_NE(back, 0);
  g.Side(1).players[back].realSeason.rushingAttempts = 0;
  g.Side(1).gameStats[back].rushingAttempts = 3;
  grid = BuildUsageGrid(g, 1, UsageRules{rules, f.Env().era});
  EXPECT_EQ(grid.cells[1][1], "***");
  // The levels were raised on a copy only.
  EXPECT_EQ(g.Side(1).rushingUsageLevel[back], before.rushingUsageLevel[back]);

  // A receiver past the league's exemption threshold is "Ok".
  const int receiver = g.Side(1).offenseLineups[g.offense.OffenseFormation][3];
  g.Side(1).players[receiver].realSeason.receptions = 40;
  g.Side(1).receivingUsageLevel[receiver] = 0;
  rules.ReceivingSeasonUsage = 3;
  grid = BuildUsageGrid(g, 1, UsageRules{rules, f.Env().era});
  EXPECT_EQ(grid.cells[3][2], "Ok");
}

TEST(InfoPanelsTest, TheStatPageListsTheSkillSlotsWithTheirGameFigures) {
  test::PanelFixture f;
  Game& g = f.G();
  PlaySide& side = g.Side(1);
  const int qb = side.offenseLineups[g.offense.OffenseFormation][6];
  const int back = side.offenseLineups[g.offense.OffenseFormation][1];
  side.gameStats[back].rushingAttempts = 12;
  side.gameStats[back].rushingYards = 57;
  side.gameStats[qb].completions = 9;
  side.gameStats[qb].passAttempts = 15;
  side.gameStats[qb].passingYards = 120;
  side.gameStats[qb].interceptionsThrown = 2;
  const PlayerStatsPanel panel = BuildPlayerStatsPanel(g, 1);
  ASSERT_EQ(panel.lines.size(), 7u);
  EXPECT_EQ(panel.lines[0], "                  Rush   Rec");
  EXPECT_EQ(panel.lines[1].substr(17), "12/57   0/0  ") << panel.lines[1];
  EXPECT_EQ(panel.lines[6].substr(17), "  9/15/120   2 Int") << panel.lines[6];
  EXPECT_EQ(panel.lines[6].substr(0, 4), " QB ");
}

TEST(InfoPanelsTest, TheCardWarnsOfAPenaltyLevelReached) {
  test::PanelFixture f;
  Game& g = f.G();
  g.modes.GameStarted = true;
  const UsageRules usage{f.Env().rules, f.Env().era};
  PlaySide& side = g.Offense();
  const int formation = EffectiveOffenseFormationOf(side, g.offense.OffenseFormation);
  int back = 0;
  for (int slot = 1; slot <= 5 && back == 0; ++slot)
    if (std::string(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)]
                                                         [static_cast<std::size_t>(slot)]) == "RB")
      back = slot;
  ASSERT_NE(back, 0) << "the fixture's formation has a running back";
  const int player = side.offenseLineups[g.offense.OffenseFormation][back];
  side.rushingUsageLevel[player] = 2;
  EXPECT_EQ(CardUsageWarning(g, back, usage), "Rushing Penalty Level 2!");
  EXPECT_EQ(CardUsageWarning(g, 8, usage), "") << "a lineman carries no warning";
  EXPECT_EQ(CardUsageWarning(g, -3, usage), "") << "nor does a defender";
  side.rushingUsageLevel[player] = 0;
  const std::string warning = CardUsageWarning(g, back, usage);
  EXPECT_TRUE(warning.empty() || warning.starts_with("Rushing Usage: ")) << warning;
}

}  // namespace
}  // namespace fb
