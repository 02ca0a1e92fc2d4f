/*
 * Gives the box score tests one game whose figures agree where it matters, along with the inputs a
 * file writer needs besides the game. Sides, quarters and slots count from 1, so element 0 in many
 * of these tables is only a placeholder.
 */
#pragma once
// A finished game between the fixture sides with something in every region
// of the box score file: tallies, scoring lines, a drive chart, a drive
// grid, a player's breakdowns, injuries, highlights, starters and stars.

#include <memory>
#include <string>

#include "postgame/BoxScoreFile.h"
#include "support/FixtureGame.h"

namespace fb::test {

inline std::unique_ptr<Game> MakeBoxScoreGame() {
  auto game = MakeFixtureGame();
  Game& g = *game;
  g.SideTeamNumber = {0, 12, 31};
  g.Side(1).team.city = "Visitors";
  g.Side(1).team.abbreviation = "vis";
  g.Side(2).team.city = "Homers";
  g.Side(2).team.abbreviation = "HOM";
  g.Side(2).team.won = 2;
  g.Side(2).team.lost = 1;
  GameSituation& s = g.situation;
  s.CoachControl = {'\0', 'C', 'H'};
  s.Score = {0, 21, 17};
  s.Quarter = 4;
  s.ClockSeconds = 0;
  s.Down = 2;
  s.YardsToGo = 7;
  s.BallSpot = 35;
  s.TimeoutsLeft = {0, 1, 2};
  s.FilmPlayCount = 120;
  s.PlayBoxState = PlayBoxCode::GameDone;
  g.offense.OffensivePlayCall = "DIVE";
  g.defense.DefensivePlayCall = "BASIC";
  g.weather.Temperature = 55;
  g.weather.WindSpeed = 12;
  g.weather.WeatherFactor = -0.3;
  g.modes.GameStarted = true;

  PerGameTables& t = g.tables;
  t.WindText = "10-20";
  t.PrecipitationText = "Light Rain";
  t.ScheduleGameFlag = "Y";
  t.CurrentGameIndex = 44;
  // The quarters add up to the scores set above: 7 + 7 + 0 + 7 = 21 and 3 + 0 + 7 + 7 = 17.
  t.QuarterScores[1] = {0, 7, 7, 0, 7, 0, 0};
  t.QuarterScores[2] = {0, 3, 0, 7, 7, 0, 0};
  // Rushing plus passing less the tally below gives 120 + 200 - 15 = 305 and 80 + 150 - 9 = 221,
  // the same figures as the net offense row in BoxScoreTextTest.cpp.
  t.TeamRushYards = {0, 120, 80};
  t.TeamPassYards = {0, 200, 150};
  t.YardageTally = {0, 15, 9};
  t.FourthDownAttempts = {0, 2, 1};
  t.FourthDownConversions = {0, 3, 1};
  // The half seconds give rounding something to do, while the sum stays at 3600.
  t.TimeOfPossession = {0, 1800.5, 1799.5};
  // The count includes the empty entry 0, so two scores make 3. The drive chart below has no such
  // entry, and its count of 2 equals its lines.
  t.ScoringSummaryCount = 3;
  t.ScoringSummaryLines = {"", "1st VIS Archer 5 run", "2nd HOM FG 40"};
  t.ScoringPlayFilmIndex = {0, 12, 30};
  t.DriveChartCount = 2;
  t.DriveChartLines = {"VIS 80 yards TD", "HOM punt"};
  t.DriveChartFilmIndex = {12, 25};
  t.InjuryNotes[1] = {"Archer, knee (2 games)"};
  t.InjuryHistoryLines = {"4th-Archer (VIS-knee)"};
  t.InjuryNoteText = "Archer hurt";
  t.HighlightCount = 1;
  t.HighlightPlays = {{"Archer 60 yard pass to Hale", 44}};
  t.StarSlots[1] = {0, 1, 8, 0};
  t.StartingLineupNames[0][1][1] = "QB Archer";
  t.StartingLineupNames[1][2][11] = "SS Quinn";
  t.OffenseCallCount = {0, 60, 55};
  t.OffenseCallLogs[1][1] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

  // Grid rows start at 1 and get film numbers 11 to 13. DriveGridRowCount has to be set to the
  // same 3.
  for (int row = 1; row <= 3; ++row) {
    g.log.Row(row).SetColumn(DriveGridColumn::ResultText, "Play " + std::to_string(row));
    g.log.DriveGridPlayFilm[static_cast<std::size_t>(row)] = row + 10;
  }
  s.DriveGridRowCount = 3;

  PlaySide& visitor = g.Side(1);
  visitor.gameStats[1].games = 1;
  visitor.gameStats[1].passAttempts = 30;
  visitor.gameLineStats[1].kindIntegerTables[1][0] = 18;
  visitor.gamePlayKindStats[1].byteTables[3][2] = 4;
  visitor.players[1].depth.blitzes[kGameElement] = 2;
  visitor.players[1].depth.injuryStatus = "q";
  visitor.playsOut[1] = 3;
  visitor.players[1].player.injuryGames = 2;
  return game;
}

inline BoxScoreInputs BoxScoreTestInputs() {
  BoxScoreInputs inputs;
  inputs.dateText = "10-04-2026";
  inputs.versionText = "Version: 4-2-20";
  inputs.week = 5;
  // The text ends with the line "Game", which is where a reader of the stored box text stops.
  inputs.boxText = {"Visitors 21 at Homers 17", "", "Game"};
  return inputs;
}

}  // namespace fb::test
