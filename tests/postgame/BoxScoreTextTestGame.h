#pragma once
// A finished league game for the box text writers: the box score file's
// fixture game with a full header, scoring lines as the game records them
// (one with its time prefix twice), a drive chart, expanded totals, a
// challenge, injuries on both sides, players out, highlights and a drive
// grid with a kickoff, plays, a quarter break and a conversion.

#include <chrono>
#include <memory>
#include <string>

#include "engine/PlayLog.h"
#include "postgame/BoxScoreTestGame.h"
#include "postgame/BoxScoreText.h"

namespace fb::test {

// The settings and tables the writers read beside the Game, every box
// option on.
struct BoxTextFixture {
  ProgramSetupRecord setup;
  LeagueRulesRecord rules;
  ParkTable parks;

  BoxTextFixture() {
    setup.DriveSummaryInBox = 1;
    setup.ExpandedTeamTotals = 1;
    setup.PlayersNotAvailableInBox = 1;
    setup.NonScoringHighlightsInBox = 1;
    rules.HomeFieldOn = 1;
    parks.Park(2).StadiumName = "Lakeside Field";
    parks.Park(2).HomeAdvantage = 3;
  }

  BoxTextSettings Settings(bool compact = false) const {
    using namespace std::chrono;
    return {.setup = setup,
            .rules = rules,
            .parks = parks,
            .today = year_month_day{year{2026}, month{10}, day{4}},
            .hostSide = 0,
            .compact = compact};
  }
};

inline void SetGridRow(Game& g, int r, int down, int toGo, int spot, int clock, std::string_view result,
                       std::string_view offense, std::string_view play, std::string_view front,
                       std::string_view defense, std::string_view score, int film) {
  DriveGridRow& row = g.log.Row(r);
  if (down > 0) row.SetColumn(DriveGridColumn::DownDistance, DriveGridDownDistance(down, toGo));
  row.SetColumn(DriveGridColumn::Spot, DriveGridSpot(spot));
  row.SetColumn(DriveGridColumn::Time, DriveGridTime(clock));
  row.SetColumn(DriveGridColumn::ResultText, result);
  row.SetColumn(DriveGridColumn::OffenseFormationCode, offense);
  row.SetColumn(DriveGridColumn::OffenseCode, play);
  row.SetColumn(DriveGridColumn::DefenseFormationCode, front);
  row.SetColumn(DriveGridColumn::DefenseCode, defense);
  row.SetColumn(DriveGridColumn::Score, score);
  g.log.DriveGridPlayFilm.resize(std::max(g.log.DriveGridPlayFilm.size(), static_cast<std::size_t>(r) + 1));
  g.log.DriveGridPlayFilm[static_cast<std::size_t>(r)] = film;
}

inline std::unique_ptr<Game> MakeBoxTextGame() {
  auto game = MakeBoxScoreGame();
  Game& g = *game;
  g.SideTeamNumber = {0, 1, 2};
  g.Side(1).team.seasonYear = 1985;
  g.Side(2).team.seasonYear = 1985;
  g.situation.Quarter = 5;
  g.modes.GameOver = true;
  g.weather.StadiumIndex = 2;
  g.prepared.line = {.LineFavorite = 2, .LinePoints = 3};

  PerGameTables& t = g.tables;
  t.PlayerOfGameName = "Archer,Q    ";
  t.ScoringSummaryCount = 4;
  t.ScoringSummaryLines = {
      "", "1  3:12  1  3:12  Visitors        TD Archer 5 run, kick good                             7- 0",
      "2 12:40  Homers          Field Goal Cole 40 yards                                     7- 3",
      "4  0:35  Visitors        TD Archer 12 pass to Hale, kick good                        21-17"};
  t.ScoringPlayFilmIndex = {0, 12, 30, 118};
  t.DriveChartLines = {" 1 Visitors        HOM 35  5 plays  35 yards  2:35   Touchdown, 7-0                      ",
                       " 2 Homers          HOM 20  9 plays  43 yards  4:10   Field Goal, 7-3                     "};
  t.HighlightCount = 2;
  t.HighlightPlays = {{"2 12:34  VIS Archer 45 yard pass to Hale", 44}, {"3  8:02  HOM Dunmore 22 yard run", 71}};
  t.InjuryNotes[1] = {"Archer, knee (2 games)", "Hale, ankle"};
  t.InjuryNotes[2] = {"Dunmore, hamstring"};
  t.FirstDowns = {0, 19, 15};
  t.TeamRushAttempts = {0, 28, 24};
  t.TeamCompletions = {0, 18, 14};
  t.TeamPassAttempts = {0, 30, 27};
  t.TeamSacksTaken = {0, 2, 1};
  t.TeamFumbles = {0, 1, 0};
  t.PenaltiesBySide = {0, 5, 7};
  t.PenaltyYardsBySide = {0, 45, 60};
  t.GameTurnovers = {0, 1, 2};
  g.flow.ThirdDownConversions = {0, 6, 4};
  g.flow.ThirdDownAttempts = {0, 13, 12};
  g.Side(1).load.InjuredList = "Quill";
  g.Side(2).load.InjuredList = "Nash, Pratt";

  // A won challenge of the visitor, a lost one of the home team; red-zone
  // trips, touchdowns and field goals; the game's values are element 1.
  g.Side(1).misc.bytePair194 = {4, 1};
  g.Side(1).misc.bytePair196 = {2, 1};
  g.Side(2).misc.bytePair194 = {3, 1};
  g.Side(1).misc.bytePairs615 = {9, 3, 9, 2, 9, 1};
  g.Side(2).misc.bytePairs615 = {9, 2, 9, 1, 9, 1};

  PlaySide& visitor = g.Side(1);
  visitor.players[8].depth.missedTackles[kGameElement] = 2;
  visitor.gameStats[8].drops = 1;
  visitor.gameStats[1].badPasses = 3;
  visitor.gameStats[1].completionsOf25Plus = 2;
  visitor.gameStats[4].runsOf10Plus = 4;
  visitor.players[30].depth.blitzes[kGameElement] = 5;
  // A slot of another team counts for neither side.
  visitor.players[46].player.teamNumber = 99;
  visitor.gameStats[46].drops = 7;

  g.log.DriveGridRows.clear();
  g.log.DriveGridPlayFilm.clear();
  SetGridRow(g, 1, 0, 0, 35, 900, "HOM Cole kickoff 65 TB", "", "", "", "", "0-0", 1);
  SetGridRow(g, 2, 1, 10, 80, 900, "VIS R-Dunmore 5", "I2", "DIVE", "43 Zn", "BASIC", "0-0", 2);
  SetGridRow(g, 3, 0, 0, 50, 0, "", "", "", "", "", "", 0);
  g.log.Row(3).SetColumn(DriveGridColumn::DownDistance, "Qtr");
  SetGridRow(g, 4, 2, 5, 45, 872, "VIS Archer-Hale 45/TD/Pen 15(Birch)", "S3", "MEDIUM SIDELINE DEEP OUT", "Nickel",
             "COVER TWO DEEP HALVES ROBBER", "7-0", 3);
  SetGridRow(g, 5, 0, 0, 3, 872, "Kick good", "", "", "", "", "7-0", 4);
  g.situation.DriveGridRowCount = 5;
  return game;
}

}  // namespace fb::test
