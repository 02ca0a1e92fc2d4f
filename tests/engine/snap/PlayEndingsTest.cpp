/*
 * Plays out two endings of a play, one taken back by the whistle and one that gives a safety on a
 * penalty, and compares what each leaves behind. Both tests open a play log entry before the call,
 * and the first reads its result from that row. The draws are scripted, so the wording and the man
 * credited are fixed, and the checks then go through narration, flags, scores and summary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayLog.h"
#include "engine/snap/PlayEndings.h"
#include "engine/snap/SnapRemarksFixture.h"
#include "engine/stats/GameRecords.h"

namespace fb {
namespace {

using test::RollOf;

class PlayEndingsTest : public test::SnapRemarksFixture {};

TEST_F(PlayEndingsTest, AWhistledDeadPlayIsReplayedAndSaysWhy) {
  struct Case {
    std::vector<double> draws;
    int down;
    std::vector<std::string> lines;
  };
  // The first roll picks the opening line: 3 gives one wording, 4 and 9 the other. A second roll
  // of 1 adds a reason, which takes a third roll; with a 2 there is none, so that case uses only
  // two draws.
  const Case cases[] = {
      {{RollOf(3, 10), RollOf(2, 10)}, 2, {"the whistle blew before the play!", "they'll replay 2nd down"}},
      {{RollOf(4, 10), RollOf(1, 10), RollOf(5, 10)},
       4,
       {"the whistle had blown the play dead!", "we have a drunk fan on the field", "they'll replay 4th down"}},
      {{RollOf(9, 10), RollOf(1, 10), RollOf(2, 10)},
       1,
       {"the whistle had blown the play dead!", "we have an injured referee", "they'll replay 1st down"}},
  };
  for (const Case& c : cases) {
    Lines(3);
    game->situation.Down = c.down;
    // Both flags are raised beforehand so that the checks below can see them cleared.
    game->situation.TouchdownFlag = true;
    game->snap.SafetyFlag = true;
    AddPlayLogEntry(*game, environment.Env().program);
    NarrateCanceledPlay(*game, Env(c.draws));
    EXPECT_EQ(Added(3), c.lines);
    EXPECT_EQ(Taken(), c.draws.size());
    EXPECT_FALSE(game->situation.TouchdownFlag);
    EXPECT_FALSE(game->snap.SafetyFlag);
    const int last = game->narration.LineCount();
    EXPECT_EQ(game->narration.Line(last).displayCode, 99);
    EXPECT_EQ(game->narration.Line(last - 1).displayCode, 99);
    // The first four characters of the result are skipped; the next 13 are the length of "Canceled
    // Play".
    EXPECT_EQ(
        game->log.Row(game->situation.DriveGridRowCount).Column(DriveGridColumn::ResultText).substr(4).substr(0, 13),
        "Canceled Play");
  }
}

TEST_F(PlayEndingsTest, ASafetyByPenaltyScoresTwoForTheDefenceAndNamesTheFoul) {
  game->situation.Quarter = 3;
  game->situation.ClockSeconds = 125;
  game->situation.Score = {};
  game->penalty.PenaltyCallText = "Holding-Offense";
  AddPlayLogEntry(*game, environment.Env().program);
  const int defence = game->situation.DefenseSide;
  const int lines = game->tables.ScoringSummaryCount;
  ScoreSafetyByPenalty(*game, Env({RollOf(1, 4)}));

  EXPECT_EQ(game->situation.Score[defence], 2);
  EXPECT_EQ(game->tables.QuarterScores[defence][3], 2);
  EXPECT_EQ(game->tables.TeamSafeties[defence], 1);
  ASSERT_EQ(game->tables.ScoringSummaryCount, lines + 1);
  const std::string& line = game->tables.ScoringSummaryLines.back();
  // Quarter 3 with 125 seconds left reads as 3 and 2:05.
  EXPECT_EQ(line.substr(0, 9), "3  2:05  ");
  EXPECT_NE(line.find(" Safety "), std::string::npos) << line;
  EXPECT_NE(line.find(" (Holding-Offense)"), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 4), " 0-2") << line;
  const PlaySide& side = game->Side(defence);
  // The roll of 1 in 4 credits the man in place 1 of the defence's lineup.
  const int lineman = side.defenseLineups[game->defense.DefenseFormation][1];
  EXPECT_EQ(side.gameStats[lineman].safeties, 1);
}

}  // namespace
}  // namespace fb
