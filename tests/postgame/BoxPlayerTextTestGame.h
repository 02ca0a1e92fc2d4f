/*
 * Builds one finished game by hand on top of MakeBoxTextGame and passes its ownership to the
 * caller. Names go in first, then the score and team tallies, then the player lines of both sides,
 * all written through references into the same heap object. Team and player figures are stored
 * separately and nothing here derives one from the other, so a changed figure has to be carried by
 * hand to its counterpart. Often that reaches the other side too: a sack, an interception or a
 * punt return stands in the lines of both teams.
 */
#pragma once
// The box text game with its players' figures: a visitor whose quarterback
// went 12 of 20 for 150 yards with an interception and two touchdown passes,
// a second quarterback who was only sacked, rushers tied on yards and a
// lateral, a receiver with a drop only, a kicker 2 of 3 and 3 of 3, returns,
// fumbles and a defence; a home team with six rushers, a long short name and
// a fair catch without a return. The game's tallies agree with the players.

#include <memory>
#include <string>
#include <utility>

#include "postgame/BoxScoreTextTestGame.h"

namespace fb::test {

// Visitor slots (the fixture roster).
inline constexpr int kArcher = 1, kBascom = 2, kDunmore = 4, kEaling = 5, kGarber = 7, kHale = 8, kIves = 9,
                     kJarvis = 10, kMarsh = 13, kAbbot = 25, kDrake = 28, kGrant = 31, kIngle = 33, kKirk = 35,
                     kLowe = 36, kMoss = 37, kPratt = 40, kQuinn = 41, kTully = 44, kUmber = 45;

inline std::unique_ptr<Game> MakeBoxPlayerTextGame() {
  auto game = MakeBoxTextGame();
  Game& g = *game;
  PlaySide& vis = g.Side(1);
  PlaySide& hom = g.Side(2);
  vis.team.nickname = "Roamers";
  hom.team.nickname = "Homers";
  // Each name is held twice, in the side's own table and in the player record, so both are set to
  // agree before some home names are replaced below.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    vis.shortNames[p] = vis.players[p].player.shortName;
    hom.shortNames[p] = hom.players[p].player.shortName;
  }
  const std::pair<int, const char*> homeNames[] = {
      {1, "Yorke"},        {2, "Zeller"}, {4, "Voss"},    {5, "Ulrich"}, {6, "Trent"},  {7, "Sayer"},
      {8, "Wetherington"}, {9, "Rowan"},  {10, "Quade"},  {12, "Pell"},  {13, "Oakes"}, {25, "Nye"},
      {28, "Mott"},        {31, "Lyle"},  {38, "Irving"}, {44, "Gage"},  {45, "Ford"}};
  // The side's table takes the whole name while the player record takes at most ten characters, so
  // slot 8 reads "Wetherington" in one and "Wetheringt" in the other.
  for (const auto& [slot, name] : homeNames) {
    hom.shortNames[slot] = name;
    hom.players[slot].player.shortName = std::string(name).substr(0, 10);
  }

  // Element 0 is unused; 1 is the visitor and 2 the home team. The visitor's 27 is three
  // touchdowns (18), three extra points and two field goals (6), and its quarters below add up to
  // it: 7 + 7 + 3 + 10.
  g.situation.Score = {0, 27, 17};
  PerGameTables& t = g.tables;
  t.QuarterScores[1] = {0, 7, 7, 3, 10, 0, 0};
  t.TeamRushAttempts = {0, 26, 32};
  t.TeamRushYards = {0, 77, 95};
  t.TeamCompletions = {0, 12, 16};
  t.TeamPassAttempts = {0, 20, 30};
  t.TeamPassYards = {0, 150, 162};
  t.TeamSacksTaken = {0, 3, 1};
  t.TeamInterceptionsThrown = {0, 1, 2};
  t.TeamFumbles = {0, 1, 1};
  t.TeamKickReturns = {0, 3, 3};
  t.TeamKickReturnYards = {0, 67, 60};
  t.TeamPuntReturns = {0, 2, 1};
  t.TeamPuntReturnYards = {0, 14, 3};

  auto& v = vis.gameStats;
  // This slot is cleared as a whole, so nothing MakeBoxTextGame left in it survives. The other
  // slots are set field by field and keep earlier values in fields not named here.
  v[kArcher] = {};
  v[kArcher].passAttempts = 20;
  v[kArcher].completions = 12;
  v[kArcher].passingYards = 150;
  v[kArcher].interceptionsThrown = 1;
  v[kArcher].passingTouchdowns = 2;
  v[kArcher].longestPass = 45;
  v[kArcher].timesSacked = 2;
  v[kArcher].badPasses = 3;
  v[kArcher].completionsOf25Plus = 2;
  v[kArcher].rushingAttempts = 3;
  v[kArcher].rushingYards = 5;
  v[kArcher].longestRun = 4;
  v[kArcher].fumbles = 1;
  // One sack here and two on kArcher make the three in TeamSacksTaken, and the home defenders in
  // slots 25 and 28 are credited with the same three.
  v[kBascom].timesSacked = 1;
  v[kEaling].rushingAttempts = 15;
  v[kEaling].rushingYards = 70;
  v[kEaling].longestRun = 18;
  v[kEaling].rushingTouchdowns = 1;
  v[kEaling].rushingFirstDowns = 4;
  v[kEaling].runsOf10Plus = 3;
  v[kDunmore].runsOf10Plus = 0;
  v[kDunmore].rushingAttempts = 8;
  // Level with kArcher at 5 yards but on 8 carries against 3, so the yards alone cannot order the
  // two.
  v[kDunmore].rushingYards = 5;
  v[kDunmore].longestRun = 6;
  v[kDunmore].rushingFirstDowns = 1;
  v[kDunmore].receptions = 3;
  v[kDunmore].receivingYards = 22;
  v[kDunmore].passTargets = 4;
  v[kDunmore].longestReception = 11;
  v[kDunmore].receivingFirstDowns = 1;
  v[kDunmore].kickReturns = 2;
  v[kDunmore].kickReturnYards = 45;
  v[kDunmore].longestKickReturn = 25;
  // Yards without an attempt: the team's 77 is 5 + 70 + 5 - 3, while its 26 attempts are 3 + 15 +
  // 8 and leave this slot out.
  v[kGarber].rushingYards = -3;
  v[kHale].receptions = 5;
  v[kHale].receivingYards = 80;
  v[kHale].passTargets = 8;
  v[kHale].longestReception = 45;
  v[kHale].receivingTouchdowns = 2;
  v[kHale].receptionsOf25Plus = 2;
  v[kHale].receivingFirstDowns = 4;
  v[kHale].puntReturns = 2;
  v[kHale].puntReturnYards = 14;
  v[kHale].longestPuntReturn = 10;
  v[kHale].fairCatches = 1;
  v[kIves].receptions = 4;
  v[kIves].receivingYards = 48;
  v[kIves].passTargets = 5;
  v[kIves].longestReception = 20;
  v[kIves].receivingFirstDowns = 2;
  v[kMarsh].drops = 1;
  v[kMarsh].passTargets = 1;
  v[kJarvis].kickReturns = 1;
  v[kJarvis].kickReturnYards = 22;
  v[kJarvis].longestKickReturn = 22;
  v[kTully].fieldGoalsAttempted = 3;
  v[kTully].fieldGoalsMade = 2;
  v[kTully].longestFieldGoal = 40;
  v[kTully].fieldGoalsAttempted40Plus = 2;
  v[kTully].fieldGoalsMade40Plus = 1;
  v[kTully].extraPointsAttempted = 3;
  v[kTully].extraPointsMade = 3;
  // The sums of distances fit the counts above: makes of 40 and 33 give 73, and a miss from 48
  // brings the attempts to 121. That is two tries of 40 or more with one good.
  vis.players[kTully].depth.fieldGoalAttemptYards[kGameElement] = 121;
  vis.players[kTully].depth.fieldGoalMadeYards[kGameElement] = 73;
  v[kUmber].punts = 4;
  v[kUmber].puntingYards = 171;
  v[kUmber].longestPunt = 52;
  v[kUmber].puntTouchbacks = 1;
  v[kUmber].puntsInside20 = 2;
  // Mirrors the single punt return for 3 yards of home slot 8.
  v[kUmber].puntsReturned = 1;
  v[kUmber].puntReturnYardsAllowed = 3;
  v[kAbbot].tackles = 3;
  v[kAbbot].sacks = 1;
  v[kAbbot].hurries = 2;
  v[kDrake].tackles = 5;
  v[kDrake].stuffs = 1;
  v[kGrant].tackles = 7;
  v[kGrant].forcedFumbles = 1;
  v[kGrant].fumblesRecovered = 1;
  v[kIngle].tackles = 8;
  v[kKirk].tackles = 2;
  v[kLowe].tackles = 1;
  v[kMoss].tackles = 4;
  v[kMoss].passesDeflected = 2;
  v[kMoss].interceptions = 1;
  v[kMoss].interceptionReturnYards = 12;
  v[kMoss].longestInterceptionReturn = 12;
  v[kPratt].tackles = 6;
  v[kPratt].interceptions = 1;
  v[kQuinn].hurries = 1;

  auto& h = hom.gameStats;
  h[1].passAttempts = 27;
  h[1].completions = 14;
  h[1].passingYards = 150;
  h[1].passingTouchdowns = 1;
  h[1].interceptionsThrown = 2;
  h[1].longestPass = 38;
  h[1].timesSacked = 1;
  h[1].completionsOf25Plus = 1;
  h[1].rushingAttempts = 2;
  h[2].passAttempts = 3;
  h[2].completions = 2;
  h[2].passingYards = 12;
  h[2].longestPass = 8;
  // Pairs of slot and yards, matched by position with the carries in the next array. With the two
  // carries for no yards of slot 1 they make the team's 32 attempts and 95 yards.
  const std::pair<int, int> homeRuns[] = {{4, 66}, {5, 14}, {6, 9}, {7, 4}, {12, 2}};
  const int homeCarries[] = {18, 6, 3, 2, 1};
  for (int k = 0; k < 5; ++k) {
    h[homeRuns[k].first].rushingAttempts = static_cast<std::int16_t>(homeCarries[k]);
    h[homeRuns[k].first].rushingYards = static_cast<std::int16_t>(homeRuns[k].second);
  }
  h[4].longestRun = 12;
  h[4].rushingTouchdowns = 1;
  h[4].runsOf10Plus = 1;
  h[4].rushingFirstDowns = 3;
  h[4].fumbles = 1;
  h[4].receptions = 3;
  h[4].receivingYards = 22;
  h[4].passTargets = 3;
  h[8].receptions = 6;
  h[8].receivingYards = 70;
  h[8].passTargets = 9;
  h[8].longestReception = 38;
  h[8].receivingTouchdowns = 1;
  h[8].receptionsOf25Plus = 1;
  h[8].puntReturns = 1;
  h[8].puntReturnYards = 3;
  h[8].longestPuntReturn = 3;
  h[9].receptions = 4;
  h[9].receivingYards = 40;
  h[9].passTargets = 6;
  h[13].receptions = 3;
  h[13].receivingYards = 30;
  h[13].passTargets = 4;
  h[10].kickReturns = 3;
  h[10].kickReturnYards = 60;
  h[10].longestKickReturn = 24;
  // This slot has a fair catch and no punt return, so it must not be taken for a returner by its
  // return count.
  h[12].fairCatches = 1;
  h[44].fieldGoalsAttempted = 1;
  h[44].fieldGoalsMade = 1;
  h[44].longestFieldGoal = 40;
  h[44].extraPointsAttempted = 2;
  h[44].extraPointsMade = 2;
  h[45].punts = 5;
  h[45].puntingYards = 210;
  h[45].longestPunt = 51;
  h[45].puntsReturned = 2;
  h[45].puntReturnYardsAllowed = 14;
  h[25].tackles = 4;
  h[25].sacks = 2;
  h[28].tackles = 3;
  h[28].sacks = 1;
  h[31].tackles = 9;
  h[31].fumblesRecovered = 1;
  h[38].tackles = 5;
  h[38].interceptions = 1;
  h[38].interceptionReturnYards = 5;
  h[38].longestInterceptionReturn = 5;
  return game;
}

}  // namespace fb::test
