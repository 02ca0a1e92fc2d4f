// The booking rules of an imported game, record by record, and the leader
// texts its schedule entry gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "office/GameLeaderTexts.h"
#include "office/ImportedGame.h"

namespace fb {
namespace {

// Side 1 is the visitor and side 2 the home team; index 0 is not used here. The team numbers
// matter to the booking, which skips players whose number differs from their side's.
std::unique_ptr<Game> TwoTeams(int visitorTeam, int homeTeam, int visitorPoints, int homePoints) {
  auto g = std::make_unique<Game>();
  g->SideTeamNumber[1] = visitorTeam;
  g->SideTeamNumber[2] = homeTeam;
  g->situation.Score[1] = visitorPoints;
  g->situation.Score[2] = homePoints;
  return g;
}

// Slot `slot` of `side` holds a player of the side's team named `name`.
PlayerStatLine& ImportGamesRulesTestPlayer(Game& g, int side, int slot, const std::string& name) {
  // Gives the slot the side's team number, without which BookPlayers would pass over it. The
  // returned reference points into the game, so the game must outlive it.
  PlayerBlock& block = g.Side(side).players[slot];
  block.player.teamNumber = static_cast<std::uint8_t>(g.SideTeamNumber[side]);
  block.player.shortName = name;
  return g.Side(side).gameStats[slot];
}

// The league record is the one that accumulates; the other two describe the game. 20001 is out of
// range and starts again, so adding 7 gives 7. The 1001 is ignored, leaving 100. 32760 + 50 stops
// at 32767. The yardstick for the side's own value is its 1700, the 1750 passed in lands beside
// it, and the opponent's 1800 goes to the separate allowed pair.
TEST(ImportGamesRules, TeamMiscCountersCapTheirBlockAndTakeTheOtherSidesAllowed) {
  TeamMiscRecord own;
  TeamMiscRecord other;
  TeamMiscRecord league;
  league.pairs247[0] = 20001;  // season, reset before the game counts
  own.pairs247[20] = 7;
  league.pairs247[1] = 100;
  own.pairs247[21] = 1001;  // no game holds this many
  league.pair67[0] = 32760;
  own.pair67[1] = 50;  // stops at the top of its Integer
  other.doublePair631[1] = 1800;
  own.doublePair631[1] = 1700;
  BookTeamMiscCounters(own, other, 1750, league);
  EXPECT_EQ(league.pairs247[0], 7);
  EXPECT_EQ(league.pairs247[1], 100);
  EXPECT_EQ(league.pair67[0], 32767);
  EXPECT_DOUBLE_EQ(league.doublePair631[0], 1700);
  EXPECT_DOUBLE_EQ(league.doublePair631[1], 1750);
  EXPECT_DOUBLE_EQ(league.doublePair647[0], 1800);
}

// Won, lost and tied are summed, so a row needs to show just whether the game was counted in a
// group, whatever its score. The home split moves for the home team alone, and with the flag
// passed as false the further record stays at zero.
TEST(ImportGamesRules, SplitRecordsFollowTheStandingsGroups) {
  struct Case {
    int visitor, home, v, h;
    bool division, conference;
  };
  // Slots 1 and 2 share a division; 1 and 17 a conference but not a
  // division; 1 and 9 neither.
  for (const Case& c :
       std::vector<Case>{{1, 2, 10, 10, true, true}, {1, 17, 3, 7, false, true}, {1, 9, 7, 3, false, false}}) {
    TeamMiscRecord visitor;
    TeamMiscRecord home;
    home.homeWon = 150;  // out of range: starts again from 0
    BookSplitRecords(c.visitor, c.home, c.v, c.h, false, visitor, home);
    EXPECT_EQ(home.homeWon + home.homeLost + home.homeTied, 1) << c.visitor << "-" << c.home;
    EXPECT_EQ(visitor.homeWon + visitor.homeLost + visitor.homeTied, 0);
    EXPECT_EQ(visitor.divisionWon + visitor.divisionLost + visitor.divisionTied, c.division ? 1 : 0);
    EXPECT_EQ(home.conferenceWon + home.conferenceLost + home.conferenceTied, c.conference ? 1 : 0);
    EXPECT_EQ(visitor.furtherWon + visitor.furtherLost + visitor.furtherTied, 0);
  }
}

// Books one game line onto season totals that are already close to their limits. The longest run
// is a maximum, so 45 outlasts 30; yards stop at 32767 although 32760 + 105 is more. Byte counters
// near their top do not simply add: 240 and 12 give 242, and 250 and 5 give 205. Plays come from
// the box score's side: its 61 is copied as the game value and added to the season's 100.
TEST(ImportGamesRules, PlayersTakeTheGameByRule) {
  auto g = TwoTeams(3, 4, 0, 0);
  PlaySide& league = g->Side(1);
  Game box;
  PlayerStatLine& line = ImportGamesRulesTestPlayer(*g, 1, 5, "Runner");
  line.rushingAttempts = 20;
  line.rushingYards = 105;
  line.longestRun = 30;
  line.tackles = 12;
  line.injuryStatus = "Q";
  line.injuryMarker = 3;
  PlayerBlock& block = league.players[5];
  block.replaySeason.tackles = 240;
  block.replaySeason.longestRun = 45;
  block.replaySeason.rushingYards = 32760;
  block.player.injuryGames = 4;
  block.lineStats.kindIntegerTables[0][0] = 250;
  league.gameLineStats[5].kindIntegerTables[0][0] = 5;
  box.Side(1).players[5].depth.offensivePlays[kGameElement] = 61;
  block.depth.offensivePlays[kSeasonElement] = 100;
  // Slot 6 belongs to another team and is left alone.
  league.players[6].player.teamNumber = 9;
  // These 5 attempts would show up in slot 6's season if the team number were not checked.
  league.gameStats[6].rushingAttempts = 5;

  // The 3 matches the team number of side 1, which slot 5 carries and slot 6 does not.
  BookPlayers(league, box.Side(1), 3);
  EXPECT_EQ(block.replaySeason.games, 1);
  EXPECT_EQ(block.replaySeason.tackles, 242);
  EXPECT_EQ(block.replaySeason.longestRun, 45);
  EXPECT_EQ(block.replaySeason.rushingYards, 32767);
  EXPECT_EQ(block.replaySeason.rushingAttempts, 20);
  // A "Q" clears: no injury games, whatever the box said.
  EXPECT_EQ(block.player.injuryGames, 0);
  EXPECT_EQ(block.depth.injuryStatus, "");
  EXPECT_EQ(block.depth.offensivePlays[kSeasonElement], 161);
  EXPECT_EQ(block.depth.offensivePlays[kGameElement], 61);
  EXPECT_EQ(block.lineStats.kindIntegerTables[0][0], 205);
  EXPECT_EQ(league.players[6].replaySeason.rushingAttempts, 0);
}

TEST(ImportGamesRules, ABigWinIsWorthItsBandAndTheRoad) {
  auto g = TwoTeams(3, 4, 35, 0);
  BookTeamRecords(*g);
  // s = 25 + 0.3 x 5 = 26.5: 50 + 13.25, the least win bonus 2, the road
  // 1.5; the loser 50 - 13.25 - 1.5.
  EXPECT_EQ(g->Side(1).team.powerFigure, 67);
  // The sums are rounded to whole figures: 35.25 becomes 35 here, and 66.75 becomes 67 for the
  // winner.
  EXPECT_EQ(g->Side(2).team.powerFigure, 35);
  EXPECT_EQ(g->Side(1).team.won, 1);
  EXPECT_EQ(g->Side(2).team.lost, 1);
  EXPECT_EQ(g->Side(1).team.Total(kPointsScored), 35);
  EXPECT_EQ(g->Side(2).team.Total(kPointsAllowed), 35);
  // The visitor's record comes first and the home team's second, both carrying the same game
  // number and week.
  const auto results = ImportedResultRecords(*g, 12, 3);
  EXPECT_EQ(results[0].ImportedMark, "Y");
  EXPECT_EQ(results[1].TeamNumber, 4);
  EXPECT_EQ(results[1].Wins + results[1].Losses, 1);
  EXPECT_EQ(results[0].GameNumber, 12);
  EXPECT_EQ(results[0].Week, 3);
}

// Team 4 wins game 3 at home, 17 to 10, and is entered as visitor of game 10, the next one on its
// path. The box number is kept under the game it belongs to.
TEST(ImportGamesRules, APlayoffWinnerMovesOn) {
  auto g = TwoTeams(3, 4, 10, 17);
  g->tables.PlayoffGameFlag = true;
  g->tables.PlayoffGameNumber = 3;
  PlayoffRecord bracket;
  BookImportedPlayoffGame(*g, 40, bracket);
  EXPECT_EQ(bracket.PlayoffWinners[3], 4);
  EXPECT_EQ(bracket.PlayoffVisitorTeams[10], 4);
  EXPECT_EQ(bracket.PlayoffBoxNumbers[3], 40);
  // With the visitor's place taken by another team, booking the same result again must put the
  // winner in the home place.
  bracket.PlayoffVisitorTeams[10] = 7;
  BookImportedPlayoffGame(*g, 40, bracket);
  EXPECT_EQ(bracket.PlayoffHomeTeams[10], 4);
}

// Rushing reads attempts-yards and passing reads attempts-completions-yards, each followed by
// touchdowns or interceptions. Nobody caught a ball, so the receiving line already in the entry is
// left as it was. The star of the game is written to InjuryNote.
TEST(ImportGamesRules, LeaderTextsAndTheStarOfTheGame) {
  auto g = TwoTeams(3, 4, 21, 14);
  PlayerStatLine& runner = ImportGamesRulesTestPlayer(*g, 1, 2, "Runner");
  runner.rushingAttempts = 20;
  runner.rushingYards = 105;
  runner.rushingTouchdowns = 2;
  PlayerStatLine& passer = ImportGamesRulesTestPlayer(*g, 2, 1, "Passer");
  passer.passAttempts = 30;
  passer.completions = 18;
  passer.passingYards = 240;
  passer.interceptionsThrown = 1;
  // 3 sacks score 14 (13.5 to the even neighbour), 2 interceptions 14 too:
  // the first scanned keeps the star text.
  ImportGamesRulesTestPlayer(*g, 1, 9, "Rusher").sacks = 3;
  ImportGamesRulesTestPlayer(*g, 2, 9, "Thief").interceptions = 2;
  ScheduleGame entry;
  entry.ReceivingLeaderLine = "kept";
  WriteGameLeaderTexts(*g, entry);
  EXPECT_EQ(entry.RushingLeaderLine, "Runner 20-105 2 Td");
  EXPECT_EQ(entry.PassingLeaderLine, "Passer 30-18-240 1 Int");
  EXPECT_EQ(entry.ReceivingLeaderLine, "kept");
  EXPECT_EQ(entry.InjuryNote, "Rusher 3 sacks");

  // Equal scores never replace: 10 tackles (9) before 12 catches (9).
  auto h = TwoTeams(3, 4, 0, 0);
  // The same tie within one side: the lower slot is scanned first, so Tackler in slot 1 stays
  // ahead of Catcher in slot 2.
  ImportGamesRulesTestPlayer(*h, 1, 1, "Tackler").tackles = 10;
  ImportGamesRulesTestPlayer(*h, 1, 2, "Catcher").receptions = 12;
  ScheduleGame second;
  WriteGameLeaderTexts(*h, second);
  EXPECT_EQ(second.InjuryNote, "Tackler 10 tackles");
}

}  // namespace
}  // namespace fb
