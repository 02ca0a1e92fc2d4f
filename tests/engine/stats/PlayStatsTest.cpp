/*
 * Checks what UpdatePlayStats does to a game when one play is booked. A test builds a ready-made
 * game, writes the play's outcome straight into its fields, calls the booking with a test
 * environment, and reads back player lines, team tables, score, summary lines and the result
 * column. Single plays sit in a table of script-and-check pairs run by one parameterised test;
 * lineup marking, text cutting, highlights, the safety line and host notices have tests of their
 * own. Anything a play depends on, such as rules, preloaded totals or scripted draws, must be in
 * place before the booking call, since the checks see just the state it leaves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/stats/GameRecords.h"
#include "engine/stats/PlayStats.h"
#include "engine/stats/StatsFixture.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"

namespace fb {
namespace {

using test::Slot;

// One slot number indexes the arrays of either side, so a constant names a man only together with
// a side. The scripted plays have side 1 on offence, which puts the sacker, tackler and pickers on
// side 2.
const int kPasser = Slot("Archer");
const int kRunner = Slot("Ealing");
const int kTarget = Slot("Hale");
const int kLadder = Slot("Ives");
const int kSacker = Slot("Abbot");
const int kTackler = Slot("Ingle");
const int kPicker = Slot("Moss");
const int kPicker2 = Slot("Pratt");

// Returns a reference, so a script can preload a figure through it before the booking and a check
// can read the same field afterwards.
PlayerStatLine& GameLine(Game& g, int side, int slot) { return g.Side(side).gameStats[slot]; }

// Reads the row at index 1 of the drive grid. The expected strings are 25 characters wide,
// trailing blanks included, so a check fails on wrong padding as well as on wrong words.
std::string ResultColumn(const Game& g) {
  return std::string(g.log.DriveGridRows.at(1).Column(DriveGridColumn::ResultText));
}

// Sets just the fields of a plain run. The tackler is named whatever the outcome, so a touchdown
// case also proves that the booking withholds the tackle. A case that needs a fumble, a score or a
// ball spot adds it after this call.
void ScriptRun(Game& g, const char* call, int yards) {
  g.result.PlayKind = kPlayKindRun;
  g.offense.OffensivePlayCall = call;
  g.offense.BallCarrier = kRunner;
  g.result.PlayYards = yards;
  g.result.Tackler = kTackler;
}

// The result code picks the outcome: in these cases "C" is a catch, "I" an interception, "K" a
// sack and "R" a scramble. The target is stored as the ball carrier even when nothing is caught,
// so a case where somebody else has the ball must overwrite that field afterwards.
void ScriptPass(Game& g, const char* call, const char* result, int yards) {
  g.result.PlayKind = kPlayKindPass;
  g.offense.OffensivePlayCall = call;
  g.offense.BallCarrier = kTarget;
  g.snap.Passer = kPasser;
  g.result.PassResult = result;
  g.result.PlayYards = yards;
  g.result.Tackler = kTackler;
}

// Season usage rules on, and side 1's runner, target and passer have used
// exactly their real seasons.
void UseUpRealSeasons(Game& g, test::TestEnvironment& env) {
  // Must run before the booking, which reads the rules from this environment. The percentages are
  // filled in along with the switch, but the cases check the usage level and not a penalty worked
  // out from them.
  env.rules.SeasonUsagePenalties = 1;
  env.rules.UsagePenaltyPercent = {0, 0, 10, 20};
  for (const int slot : {kRunner, kTarget, kPasser}) {
    PlayerBlock& b = g.Side(1).players[slot];
    // Replay counts are made equal to the real ones, so the man is exactly at his limit and the
    // next carry, catch or pass is the first one over it. All three counts are levelled for each
    // man, which lets a case show that a level rises for the kind of play he took part in and for
    // nothing else.
    b.replaySeason.rushingAttempts = b.realSeason.rushingAttempts;
    b.replaySeason.receptions = b.realSeason.receptions;
    b.replaySeason.passAttempts = b.realSeason.passAttempts;
  }
}

// One row of the table. The play step may change both the game and the environment before the
// booking; the check step gets the game alone, after it. The name becomes part of the test's name,
// so it must be unique and hold nothing but letters, digits and underscores, or GoogleTest refuses
// it.
struct BookingCase {
  const char* name;
  std::function<void(Game&, test::TestEnvironment&)> play;
  std::function<void(Game&)> check;
};

class PlayBooking : public ::testing::TestWithParam<BookingCase> {};

// Builds a new game and environment for each row, so preloaded totals and rule changes can't leak
// from one case into the next.
TEST_P(PlayBooking, BooksThePlay) {
  auto game = test::MakeStatsGame();
  test::TestEnvironment env;
  GetParam().play(*game, env);
  // The fumble charge draws 15, 10 and 2: the first draw 1 takes it to the
  // center on a bad snap.
  const std::vector<double> draws = {0.5 / 15, 0.95, 0.95};
  // The script must be in force before the booking starts to draw. 0.5 / 15 is the middle of the
  // first fifteenth of the range, which gives the lowest of 15 results; 0.95 falls in the top
  // tenth and in the top half, giving the highest of 10 and of 2.
  ScopedRandomScript script(draws);
  UpdatePlayStats(*game, env.Env());
  GetParam().check(*game);
}

const BookingCase kBookings[] = {
    {"LadderCompletionSplitsTheYards",
     [](Game& g, test::TestEnvironment&) {
       ScriptPass(g, "MEDIUM", "C", 30);
       g.offense.PassRoute = "LADDER";
       g.statMarks.LadderReceiver = kLadder;
       // The depth splits the 30 yards: the target is booked for the 12 to the catch and the
       // lateral man for the remaining 30 - 12 = 18, while the passer keeps all 30.
       g.matchups.PassDepth = 12;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kTarget).receivingYards, 12);
       EXPECT_EQ(GameLine(g, 1, kLadder).receivingYards, 18);
       EXPECT_EQ(GameLine(g, 1, kTarget).longestReception, 12);
       EXPECT_EQ(GameLine(g, 1, kLadder).longestReception, 18);
       EXPECT_EQ(GameLine(g, 1, kPasser).passingYards, 30);
       // The passer's longest pass stays at zero on a lateral play, although his passing yards
       // take the whole gain.
       EXPECT_EQ(GameLine(g, 1, kPasser).longestPass, 0);
       // One catch is booked to the target. The lateral man gets yards and a longest gain without
       // needing a catch of his own.
       EXPECT_EQ(GameLine(g, 1, kTarget).receptions, 1);
       EXPECT_EQ(ResultColumn(g), "ABC Archer-Hale+Ives 30  ");
       // The by-kind breakdown books the whole gain to the target.
       EXPECT_EQ(g.Side(1).gamePlayKindStats[kTarget].integerTables[0][2], 30);
       EXPECT_EQ(g.Side(1).players[kPasser].lineStats.kindIntegerTables[0][2], 1);
     }},
    // A medium pass is booked at its kind's element (2), the third down's
    // (6) and the fourth quarter's (7), in the season's set and the game's;
    // only the kind's attempts are held. The ladder's lateral man takes the
    // touchdown, the target the catch.
    {"ThirdDownTouchdownInTheFourthIsBookedAtEachElement",
     [](Game& g, test::TestEnvironment&) {
       ScriptPass(g, "MEDIUM", "C", 30);
       g.offense.PassRoute = "LADDER";
       g.statMarks.LadderReceiver = kLadder;
       g.matchups.PassDepth = 12;
       g.situation.Down = 3;
       g.situation.Quarter = 4;
       g.situation.TouchdownFlag = true;
       g.result.FumbleState = "N";
       PlaySide& side = g.Side(1);
       // Starting from 300 separates the held element from the others. The kind's attempts end at
       // 251, while the third down's go on to 301. Both sets are preloaded because the booking
       // keeps the season's and the game's apart.
       for (PlayerLineStats* passer : {&side.players[kPasser].lineStats, &side.gameLineStats[kPasser]})
         passer->kindIntegerTables[0][2] = passer->kindIntegerTables[0][6] = 300;
     },
     [](Game& g) {
       PlaySide& side = g.Side(1);
       const PlayerLineStats* passers[] = {&side.players[kPasser].lineStats, &side.gameLineStats[kPasser]};
       const PlayerPlayKindStats* targets[] = {&side.players[kTarget].playKindStats, &side.gamePlayKindStats[kTarget]};
       const PlayerPlayKindStats* scorers[] = {&side.players[kLadder].playKindStats, &side.gamePlayKindStats[kLadder]};
       // Set 0 is the season's tables and set 1 the game's; the trace prints which one failed.
       // Both must show the same figures, since each was given the same start.
       for (int set = 0; set < 2; ++set) {
         SCOPED_TRACE(set);
         const PlayerLineStats& passer = *passers[set];
         EXPECT_EQ(passer.kindIntegerTables[0][2], 251);
         EXPECT_EQ(passer.kindIntegerTables[0][6], 301);
         EXPECT_EQ(passer.kindIntegerTables[0][7], 1);
         for (const std::size_t e : {2, 6, 7}) {
           EXPECT_EQ(passer.kindIntegerTables[1][e], 1) << e;
           EXPECT_EQ(passer.kindIntegerTables[2][e], 30) << e;
           EXPECT_EQ(passer.kindByteTables[0][e], 1) << e;
           EXPECT_EQ(targets[set]->byteTables[0][e], 1) << e;
           EXPECT_EQ(targets[set]->byteTables[1][e], 1) << e;
           EXPECT_EQ(targets[set]->integerTables[0][e], 30) << e;
           // The target's touchdown count has to stay at zero while the lateral man's rises, or
           // one score would be counted for two men.
           EXPECT_EQ(targets[set]->byteTables[2][e], 0) << e;
           EXPECT_EQ(scorers[set]->byteTables[2][e], 1) << e;
         }
         // A neighbouring element that this play has no part in must stay untouched.
         EXPECT_EQ(passer.kindIntegerTables[1][3], 0);
       }
     }},
    {"CollegeSackIsARun",
     [](Game& g, test::TestEnvironment& env) {
       // At college level a sack counts as a rush by the passer: one attempt for -7 yards, in his
       // line and in the team's. The yardage tally then stays at 0, whereas the professional case
       // below books the same loss there as 7.
       env.rules.LeagueLevel = kCollegeLeague;
       ScriptPass(g, "SHORT", "K", -7);
       g.result.Sacker = kSacker;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kPasser).rushingAttempts, 1);
       EXPECT_EQ(GameLine(g, 1, kPasser).rushingYards, -7);
       EXPECT_EQ(GameLine(g, 1, kPasser).timesSacked, 1);
       EXPECT_EQ(g.tables.TeamRushAttempts[1], 1);
       EXPECT_EQ(g.tables.TeamRushYards[1], -7);
       EXPECT_EQ(g.tables.YardageTally[1], 0);
       EXPECT_EQ(GameLine(g, 2, kSacker).sacks, 1);
       EXPECT_EQ(GameLine(g, 2, kSacker).sackYards, 7);
       // The tackle goes to the sacker, even though the script also names a tackler.
       EXPECT_EQ(GameLine(g, 2, kSacker).tackles, 1);
       // The script leaves the target in the ball carrier field, so this proves that a sack isn't
       // counted as a pass thrown his way.
       EXPECT_EQ(GameLine(g, 1, kTarget).passTargets, 0);
       EXPECT_EQ(ResultColumn(g), "ABC Sk-Abbot -7          ");
     }},
    // A figure of no loss keeps the blank a positive figure is written with.
    {"SackForNoLossKeepsTheFiguresBlank",
     [](Game& g, test::TestEnvironment& env) {
       env.rules.LeagueLevel = kCollegeLeague;
       ScriptPass(g, "SHORT", "K", 0);
       g.result.Sacker = kSacker;
     },
     [](Game& g) { EXPECT_EQ(ResultColumn(g), "ABC Sk-Abbot  0          "); }},
    // The team's rushing line is the sum of its runners' lines, also when a
    // fumbled punt snap loses ground.
    {"FumbledPuntSnapLossIsTheRunnersAsTheTeams",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "FUMBLEPUNT", -14);
       // "O" means that the offence kept the ball, in contrast to "D" in the cases where the
       // defence recovers. The lost ground is therefore booked as an ordinary carry.
       g.result.FumbleState = "O";
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingAttempts, 1);
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingYards, -14);
       EXPECT_EQ(g.tables.TeamRushAttempts[1], 1);
       EXPECT_EQ(g.tables.TeamRushYards[1], -14);
     }},
    {"ProSackCountsLostYards",
     [](Game& g, test::TestEnvironment&) {
       // The league level is left as the fixture sets it. Here the sack adds no rushing attempt;
       // the loss of 7 enters the yardage tally as a positive number and the sack is counted
       // against the team.
       ScriptPass(g, "SHORT", "K", -7);
       g.result.Sacker = kSacker;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kPasser).rushingAttempts, 0);
       EXPECT_EQ(g.tables.TeamRushAttempts[1], 0);
       EXPECT_EQ(g.tables.YardageTally[1], 7);
       EXPECT_EQ(g.tables.TeamSacksTaken[1], 1);
     }},
    {"ZeroYardTouchdownRunReadsOneYard",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "DIVE", 0);
       // The ball spot is the distance to the goal line, so a gain equal to it is a score. With
       // spot and gain both 0, the player's line and the result column keep the true 0, while the
       // scoring summary words it as a run of 1.
       g.situation.BallSpot = 0;
       g.situation.TouchdownFlag = true;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingYards, 0);
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingTouchdowns, 1);
       EXPECT_EQ(GameLine(g, 2, kTackler).tackles, 0);
       EXPECT_EQ(g.tables.TeamRushTDs[1], 1);
       // A touchdown is booked as 6 points; no extra point is added with it.
       EXPECT_EQ(g.situation.Score[1], 6);
       EXPECT_EQ(g.tables.QuarterScores[1][1], 6);
       // The game's first touchdown is line 2; line 1 stays empty.
       EXPECT_EQ(g.tables.ScoringSummaryCount, 2);
       // Stops the test here if the size is wrong, because the lines below index straight into the
       // list.
       ASSERT_EQ(g.tables.ScoringSummaryLines.size(), 2u);
       EXPECT_EQ(g.tables.ScoringSummaryLines[0], "");
       EXPECT_EQ(g.tables.ScoringSummaryLines[1], "Rivertown       TD Ealing 1 run");
       EXPECT_EQ(g.tables.ScoringPlayFilmIndex[1], 1);
       // In the by-kind tables a dive is element 0. The touchdown is counted there as well as in
       // the runner's line and the team's table.
       EXPECT_EQ(g.Side(1).gamePlayKindStats[kRunner].byteTables[4][0], 1);
       EXPECT_EQ(ResultColumn(g), "ABC R-Ealing 0/TD        ");
     }},
    {"InterceptionWithLateral",
     [](Game& g, test::TestEnvironment&) {
       ScriptPass(g, "LONG", "I", 0);
       g.result.Interceptor = kPicker;
       g.result.InterceptionReturnYards = 14;
       // The lateral divides the credit: the man who picked the ball off keeps the interception
       // with 0 return yards, and the man he handed it to gets all 14 yards and the longest
       // return, but no interception. The result column still names the first man.
       g.statMarks.InterceptionLateralTo = kPicker2;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 2, kPicker).interceptions, 1);
       EXPECT_EQ(GameLine(g, 2, kPicker).interceptionReturnYards, 0);
       EXPECT_EQ(GameLine(g, 2, kPicker2).interceptions, 0);
       EXPECT_EQ(GameLine(g, 2, kPicker2).interceptionReturnYards, 14);
       EXPECT_EQ(GameLine(g, 2, kPicker2).longestInterceptionReturn, 14);
       EXPECT_EQ(GameLine(g, 1, kPasser).interceptionsThrown, 1);
       EXPECT_EQ(g.tables.GameTurnovers[1], 1);
       EXPECT_EQ(g.tables.TeamInterceptionYards[2], 14);
       EXPECT_EQ(g.drive.DriveResultText, "Interception");
       // The interception ends the drive, so the play count starts over and a new series is
       // flagged for the next play.
       EXPECT_EQ(g.situation.DrivePlays, 0);
       EXPECT_TRUE(g.situation.NewSeries);
       EXPECT_EQ(ResultColumn(g), "ABC Archer-INT-Moss      ");
     }},
    {"LostFumbleOnARun",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "SWEEP", 4);
       // With "D" the defence has the ball. One play then touches several men: the runner is
       // charged with the fumble, the recoverer gets the recovery and the tackler a forced fumble,
       // and the offence is charged with a turnover.
       g.result.FumbleState = "D";
       g.snap.FumbleRecoverer = kPicker;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kRunner).fumbles, 1);
       EXPECT_EQ(GameLine(g, 2, kPicker).fumblesRecovered, 1);
       EXPECT_EQ(GameLine(g, 2, kTackler).forcedFumbles, 1);
       EXPECT_EQ(g.tables.GameTurnovers[1], 1);
       EXPECT_EQ(g.tables.TeamFumbles[1], 1);
       ASSERT_EQ(g.tables.DriveChartLines.size(), 1u);
       // The result part starts at column 45 and is padded to its full width: 14 characters of
       // time and word plus 29 blanks make 43, so the whole line is 88 long.
       EXPECT_EQ(g.tables.DriveChartLines[0].substr(45), " 0:00   Fumble" + std::string(29, ' '));
       EXPECT_EQ(ResultColumn(g), "ABC R-Ealing 4/F-Moss    ");
     }},
    {"ScrambleIsARunOfKindSeven",
     [](Game& g, test::TestEnvironment&) {
       ScriptPass(g, "SCRAMBLE", "R", 6);
       // The play still has the pass kind, so the passer must replace the target as ball carrier
       // for the yards to be his. Kind seven is stored at index 6, since the tables count from
       // zero.
       g.offense.BallCarrier = kPasser;
     },
     [](Game& g) {
       const PlayerPlayKindStats& kinds = g.Side(1).gamePlayKindStats[kPasser];
       EXPECT_EQ(kinds.byteTables[3][6], 1);
       EXPECT_EQ(kinds.integerTables[1][6], 6);
       EXPECT_EQ(g.Side(1).players[kPasser].playKindStats.byteTables[3][6], 1);
     }},
    {"RedZoneTouchdownPassInManCoverage",
     [](Game& g, test::TestEnvironment&) {
       ScriptPass(g, "SHORT", "C", 8);
       // Spot and gain are both 8, so the catch ends exactly on the goal line. The pass depth of
       // 10 set below is more than that gain; lowered to 8 it leaves 8 - 8 = 0 yards after the
       // catch instead of -2.
       g.situation.BallSpot = 8;
       g.situation.TouchdownFlag = true;
       g.drive.RedZonePlays = 1;
       g.defense.CoverageKind = "MAN";
       // Indexed by the receiver's slot and holding the defender's, this is how the booking finds
       // whom to charge with the pass and the completion in man coverage.
       g.snap.CoverageAssignment[kTarget] = kPicker;
       g.marks.MissedTackleCount = 2;
       // The list of missed tacklers is filled from index 1, so a count of 2 covers elements 1 and
       // 2.
       g.marks.MissedTacklers[1] = kTackler;
       g.marks.MissedTacklers[2] = kPicker2;
       g.matchups.PassDepth = 10;
     },
     [](Game& g) {
       EXPECT_EQ(g.Side(2).players[kPicker].depth.passesAgainst, (ByteCounter{0, 1}));
       EXPECT_EQ(g.Side(2).players[kPicker].depth.completionsAllowed, (ByteCounter{0, 1}));
       EXPECT_EQ(g.Side(2).players[kTackler].depth.missedTackles, (ByteCounter{0, 1}));
       EXPECT_EQ(g.Side(2).players[kPicker2].depth.missedTackles, (ByteCounter{0, 1}));
       // The numbers in the note below are turned into indexes by taking off 615: 617 gives
       // elements 2 and 3, and 623 gives 8 and 9. The checks add up the two bytes of a pair, so
       // they fix the total and not how it is divided.
       const auto& offense = g.Side(1).misc.bytePairs615;
       const auto& defense = g.Side(2).misc.bytePairs615;
       // The red-zone touchdown at 617 and the one allowed at 623; the
       // field goals and the trips are left alone.
       EXPECT_EQ(offense[2] + offense[3], 2);
       EXPECT_EQ(defense[8] + defense[9], 2);
       EXPECT_EQ(offense[4] + offense[5] + defense[6] + defense[7], 0);
       // A touchdown catch ends at the goal line: no tackle, the pass depth
       // lowered to the gain.
       EXPECT_EQ(GameLine(g, 2, kTackler).tackles, 0);
       EXPECT_EQ(GameLine(g, 1, kTarget).yardsAfterCatch, 0);
       EXPECT_EQ(GameLine(g, 1, kTarget).receivingTouchdowns, 1);
       EXPECT_EQ(GameLine(g, 1, kPasser).passingTouchdowns, 1);
       EXPECT_EQ(g.tables.TeamTouchdownPasses[1], 1);
       EXPECT_EQ(g.tables.ScoringSummaryLines.at(1), "Rivertown       TD Archer 8 pass to Hale");
       // A game played is marked for the men in the lineups of the play on both sides; a man on
       // the bench keeps 0.
       EXPECT_EQ(GameLine(g, 1, Slot("Archer")).games, 1);
       EXPECT_EQ(GameLine(g, 2, Slot("Quinn")).games, 1);
       EXPECT_EQ(GameLine(g, 1, Slot("Bascom")).games, 0);
     }},
    {"BadSnapFumbleGoesToTheCenterOnTheFirstDraw",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "BADSNAP", -6);
       g.result.FumbleState = "O";
       // The passer falls on the ball for his own side, so the team has a fumble but no turnover.
       // The low first draw moves the charge from the runner to the center.
       g.snap.FumbleRecoverer = kPasser;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, Slot("Vance")).fumbles, 1);
       EXPECT_EQ(GameLine(g, 1, kRunner).fumbles, 0);
       EXPECT_EQ(GameLine(g, 1, kPasser).fumblesRecovered, 1);
       EXPECT_EQ(g.tables.TeamFumbles[1], 1);
       EXPECT_EQ(g.tables.GameTurnovers[1], 0);
     }},
    {"BlockedPuntReturnedForATouchdown",
     [](Game& g, test::TestEnvironment&) {
       // Neither script helper fits a punt, so the fields are set by hand. No punter is named on
       // the play itself: the booking takes him from the side's roles and charges him with the
       // block.
       g.result.PlayKind = kPlayKindPunt;
       g.offense.OffensivePlayCall = "PUNTDEEP";
       g.kick.KickOutcome = "BK";
       g.result.FumbleState = "D";
       g.result.FumbleReturnYards = 9;
       g.situation.TouchdownFlag = true;
       g.snap.FumbleRecoverer = kPicker;
       g.Side(1).roles.punter = static_cast<std::uint8_t>(Slot("Umber"));
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, Slot("Umber")).puntsBlocked, 1);
       EXPECT_EQ(GameLine(g, 2, kPicker).fumbleReturnTouchdowns, 1);
       EXPECT_EQ(g.situation.Score[2], 6);
       EXPECT_EQ(g.tables.ScoringSummaryLines.at(1), "Lakeside        TD Moss 9 yd fumble recovery");
       // The scoring defence becomes the offence, once.
       EXPECT_EQ(g.situation.OffenseSide, 2);
       EXPECT_EQ(g.situation.DefenseSide, 1);
     }},
    {"CanceledPlayBooksNothing",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "DIVE", 8);
       // A canceled play must leave no trace at all. Even the games-played mark and the drive's
       // play count are checked, as they would move on any booked play.
       g.snap.CanceledPlay = 1;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingAttempts, 0);
       EXPECT_EQ(GameLine(g, 1, kRunner).games, 0);
       EXPECT_EQ(g.situation.DrivePlays, 0);
     }},
    {"TacklesAndByKindRunsAreHeld",
     [](Game& g, test::TestEnvironment&) {
       ScriptRun(g, "DRAW", 3);
       // Three limits are tried at once. A tackle count at 250 gets no further. The by-kind count
       // of 255 comes back to 251, as if cut to 250 before the run is added. The yards would reach
       // 32766 + 3 = 32769, past a signed 16-bit field, and stop at 32767.
       GameLine(g, 2, kTackler).tackles = 250;
       g.Side(1).gamePlayKindStats[kRunner].byteTables[3][1] = 255;
       GameLine(g, 1, kRunner).rushingYards = 32766;
     },
     [](Game& g) {
       EXPECT_EQ(GameLine(g, 2, kTackler).tackles, 250);
       EXPECT_EQ(g.Side(1).gamePlayKindStats[kRunner].byteTables[3][1], 251);
       // Any other count stops at its field's limit instead of wrapping.
       EXPECT_EQ(GameLine(g, 1, kRunner).rushingYards, 32767);
     }},
    // Each real season's carries, catches and passes used up to the last
    // one; the play's own is one more than the season allows.
    {"RunRaisesTheCarriersUsageLevel",
     [](Game& g, test::TestEnvironment& env) {
       UseUpRealSeasons(g, env);
       ScriptRun(g, "DIVE", 4);
     },
     [](Game& g) {
       // The passer had used up his season too, but he threw no pass on this play, so his level
       // stays at 0.
       EXPECT_EQ(g.Side(1).rushingUsageLevel[kRunner], 1);
       EXPECT_EQ(g.Side(1).passingUsageLevel[kPasser], 0);
     }},
    {"PassRaisesTheTargetsAndThePassersLevels",
     [](Game& g, test::TestEnvironment& env) {
       UseUpRealSeasons(g, env);
       // A completed pass counts against two seasons at once, the target's catches and the
       // passer's attempts, so both levels must rise.
       ScriptPass(g, "SHORT", "C", 8);
     },
     [](Game& g) {
       EXPECT_EQ(g.Side(1).receivingUsageLevel[kTarget], 1);
       EXPECT_EQ(g.Side(1).passingUsageLevel[kPasser], 1);
     }},
    {"FumbleReturnedForATouchdownRaisesTheCarriersLevelNotTheScorers",
     [](Game& g, test::TestEnvironment& env) {
       UseUpRealSeasons(g, env);
       // The return for a touchdown turns side 2 into the offence during the booking. Giving that
       // side's man in the same slot 500 carries makes a lookup on the wrong side visible, because
       // his level would rise in place of the real carrier's.
       g.Side(2).players[kRunner].replaySeason.rushingAttempts = 500;
       ScriptRun(g, "DIVE", 2);
       g.result.FumbleState = "D";
       g.result.FumbleReturnYards = 40;
       g.situation.TouchdownFlag = true;
       g.snap.FumbleRecoverer = kPicker;
     },
     [](Game& g) {
       // Without the change of sides the two checks below would prove nothing, so the case stops
       // if it didn't happen.
       ASSERT_EQ(g.situation.OffenseSide, 2);
       EXPECT_EQ(g.Side(1).rushingUsageLevel[kRunner], 1);
       EXPECT_EQ(g.Side(2).rushingUsageLevel[kRunner], 0);
     }},
};

// The row's name is used as the suffix, giving names such as
// Bookings/PlayBooking.BooksThePlay/CollegeSackIsARun instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Bookings, PlayBooking, ::testing::ValuesIn(kBookings),
                         [](const auto& info) { return std::string(info.param.name); });

// In a run of the play box's loop a lineup marked once is passed over while
// its men are as they were: a man sent into it is marked, and so is a man
// whose game was set back to unplayed before a new run or a change from
// outside.
TEST(PlayBookingGamesPlayed, ALineupIsMarkedAgainOnceItOrTheRunChanges) {
  // Each case is one way to make the booking forget that it has already marked the lineup. The
  // steps before and after it are the same.
  struct Case {
    const char* name;
    std::function<void(Game&)> change;
  };
  const Case cases[] = {
      {"a new run", [](Game& g) { g.platoons.checkMemos = {}; }},
      {"a change from outside", [](Game& g) { g.ChangedFromOutside(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = test::MakeStatsGame();
    Game& g = *game;
    test::TestEnvironment env;
    // The passing over of a marked lineup belongs to a running loop, so the flag has to be on for
    // this test to exercise it.
    g.flow.LoopRunning = true;
    // Scripts the same run and installs a fresh set of draws on each call, so every booking starts
    // from the same outcome and the lineup is all that differs.
    const auto book = [&] {
      ScriptRun(g, "DIVE", 3);
      const std::vector<double> draws = {0.95, 0.95, 0.95};
      ScopedRandomScript script(draws);
      UpdatePlayStats(g, env.Env());
    };
    // A reference into the game, so the substitution below changes the lineup that the next
    // booking reads.
    FormationLineup& lineup = g.Side(1).offenseLineups[g.offense.OffenseFormation];
    const int starter = lineup[1];
    const int bench = Slot("Bascom");
    // An empty position, or a bench man who already starts, would let the checks pass without any
    // new mark being made.
    ASSERT_TRUE(starter >= 1 && starter != bench);
    book();
    EXPECT_EQ(GameLine(g, 1, starter).games, 1);
    ASSERT_EQ(GameLine(g, 1, bench).games, 0);

    lineup[1] = static_cast<std::uint8_t>(bench);
    book();
    EXPECT_EQ(GameLine(g, 1, bench).games, 1);

    // Setting the count back by hand leaves the lineup itself unchanged. The new mark therefore
    // depends on the change that follows, not on a different man being found.
    GameLine(g, 1, bench).games = 0;
    c.change(g);
    book();
    EXPECT_EQ(GameLine(g, 1, bench).games, 1);
  }
}

TEST(PlayBookingResult, LongResultTextIsCutAtItsColumn) {
  auto game = test::MakeStatsGame();
  test::TestEnvironment env;
  Game& g = *game;
  g.Side(1).lastNames[kRunner] = "Weatherspoon";
  ScriptRun(g, "DIVE", 12);
  g.situation.BallSpot = 12;
  g.situation.TouchdownFlag = true;
  // The penalty adds a further piece to the text. "ABC R-Weatherspoon 12/TD/" already fills the 25
  // columns, so that piece is lost and just the slash before it remains.
  g.penalty.FlagOnPlay = true;
  g.penalty.PenaltyAddedToPlay = true;
  g.penalty.PenaltyYards = -15;
  g.statMarks.PenalizedPlayerName = "Moss";
  UpdatePlayStats(g, env.Env());
  EXPECT_EQ(ResultColumn(g), "ABC R-Weatherspoon 12/TD/");
}

// A name past the short copy's reach, and one past the text's own room, are
// cut where the column ends like any other piece.
TEST(PlayBookingResult, NamesPastTheShortCopyAreCutAtTheColumn) {
  for (const std::size_t length : {50u, 70u}) {
    auto game = test::MakeStatsGame();
    test::TestEnvironment env;
    Game& g = *game;
    // The closing "z" differs from the rest of the name, so a copy that kept the wrong end of it
    // would show. The 6 characters of "ABC R-" leave 25 - 6 = 19 columns for the name.
    const std::string name = std::string(length - 1, 'W') + "z";
    g.Side(1).lastNames[kRunner] = name;
    ScriptRun(g, "DIVE", 3);
    UpdatePlayStats(g, env.Env());
    EXPECT_EQ(ResultColumn(g), "ABC R-" + name.substr(0, 19)) << length;
  }
}

TEST(PlayBookingHighlights, RulesOfTheSettings) {
  struct Case {
    const char* name;
    int yards;
    int down;
    int toGo;
    const char* measure;
    bool touchdown;
    const char* expected;  // "" for no highlight
  };
  // The rows come in pairs around a limit: 10 yards is told and 9 isn't, and a fourth down counts
  // when measured good but not when short. The 45-yard touchdown is far past the limit and still
  // gives no highlight.
  const Case cases[] = {
      {"TenYardRun", 10, 1, 10, "", false, "1 15:00  ABC Ealing,S 10 yard run"},
      {"NineYardRun", 9, 1, 10, "", false, ""},
      {"FourthDownMeasuredGood", 2, 4, 2, "GOOD", false, "1 15:00  ABC Ealing,S 2 yard run, 4th down converted"},
      {"FourthDownShort", 2, 4, 2, "SHORT", false, ""},
      {"TouchdownIsNoHighlight", 45, 1, 10, "", true, ""},
  };
  for (const Case& c : cases) {
    auto game = test::MakeStatsGame();
    test::TestEnvironment env;
    // Just these two settings are switched on by the test. They live in the environment, which is
    // new for each row.
    env.program->setup.record.HighlightRushingLong = 1;
    env.program->setup.record.HighlightFourthDown = 1;
    Game& g = *game;
    ScriptRun(g, "DIVE", c.yards);
    g.situation.Down = c.down;
    g.situation.YardsToGo = c.toGo;
    g.snap.MeasureResult = c.measure;
    g.situation.TouchdownFlag = c.touchdown;
    // Puts the ball exactly as far from the goal as the run gains, so that the score agrees with
    // the yards.
    if (c.touchdown) g.situation.BallSpot = c.yards;
    UpdatePlayStats(g, env.Env());
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(g.tables.HighlightCount, 0) << c.name;
    } else {
      ASSERT_EQ(g.tables.HighlightCount, 1) << c.name;
      EXPECT_EQ(g.tables.HighlightPlays[0].text, c.expected) << c.name;
      EXPECT_EQ(g.tables.HighlightPlays[0].film, 1) << c.name;
    }
  }
}

TEST(PlayBookingSafety, ScoresTwoForTheDefenceAndWritesACompleteLine) {
  auto game = test::MakeStatsGame();
  test::TestEnvironment env;
  Game& g = *game;
  ScriptRun(g, "DIVE", -2);
  // 99 yards from the goal is the offence's own 1, so a loss of 2 ends behind its own goal line.
  g.situation.BallSpot = 99;
  // 125 seconds must appear as 2:05 in the summary line, with the seconds padded to two digits.
  g.situation.ClockSeconds = 125;
  g.situation.Quarter = 2;
  g.snap.SafetyFlag = true;
  UpdatePlayStats(g, env.Env());
  EXPECT_EQ(g.situation.Score[2], 2);
  EXPECT_EQ(g.tables.QuarterScores[2][2], 2);
  EXPECT_EQ(GameLine(g, 2, kTackler).safeties, 1);
  EXPECT_EQ(g.tables.TeamSafeties[2], 1);
  ASSERT_EQ(g.tables.ScoringSummaryCount, 2);
  const std::string line = g.tables.ScoringSummaryLines[1];
  // The line has fixed columns: 25 for quarter, clock and padded team name, then the text, and the
  // score in the last 5 from column 82, which makes 87.
  EXPECT_EQ(line.size(), 87u);
  EXPECT_EQ(line.substr(0, 37), "2  2:05  Lakeside" + std::string(8, ' ') + "Safety Ingle");
  EXPECT_EQ(line.substr(82), "  0-2");
}

// Counts the three notices a booked play can send and shows nothing. The counters start at 0 with
// each new host, so a test reads the calls of its own booking.
class NotedHost final : public test::IdleHost {
 public:
  void ShowStarPlayerNote(const Game&, const StarNote&) override { ++starNotes; }
  void SendStatsUpdate(const Game&) override { ++updatesSent; }
  void UpdateNowPlaying(Game&) override { ++nowPlaying; }
  int starNotes = 0;
  int updatesSent = 0;
  int nowPlaying = 0;
};

// The run takes the back to 100 yards today, a note worth showing.
TEST(PlayBookingNotices, TheHostHearsOfEveryBookedPlay) {
  struct Case {
    bool instant;
    bool notables;
    bool internetHost;
    int starNotes;
    int updatesSent;
  };
  // The first row is a watched game with notes on, the second an instant game that is also an
  // internet host, the third has everything off. The now-playing notice is expected once in all
  // three, whatever the settings.
  for (const Case& c :
       {Case{false, true, false, 1, 0}, Case{true, true, true, 0, 1}, Case{false, false, false, 0, 0}}) {
    auto game = test::MakeStatsGame();
    NotedHost host;
    test::TestEnvironment env;
    // The environment keeps a pointer, so the host is declared before it and outlives it. It has
    // to be set before Env() is called for the booking.
    env.host = &host;
    env.program->setup.record.NotablesPopUp = c.notables ? 1 : 0;
    env.program->InternetHost = c.internetHost;
    game->modes.InstantMode = c.instant;
    GameLine(*game, 1, kRunner).rushingYards = 97;
    ScriptRun(*game, "DIVE", 3);
    UpdatePlayStats(*game, env.Env());
    EXPECT_EQ(host.starNotes, c.starNotes);
    EXPECT_EQ(host.updatesSent, c.updatesSent);
    EXPECT_EQ(host.nowPlaying, 1);
  }
}

}  // namespace
}  // namespace fb
