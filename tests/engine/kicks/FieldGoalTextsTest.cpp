/*
 * Calls the field goal text and booking functions directly on a fixture game, without running a
 * play. KickingGame names the two teams and the kicker, and the tests then supply a score,
 * distance or result. The functions write into scoring lines, narration, the drive log and the
 * kicker's statistics, which are compared with exact values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/kicks/FieldGoalTexts.h"
#include "engine/stats/GameRecords.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

using test::FixtureSlot;

// Builds a new game on each call, so scores and statistics do not carry over between cases.
// kickingSide must be 1 or 2, because the defence is found as 3 less that number.
std::unique_ptr<Game> KickingGame(int kickingSide) {
  auto game = test::MakeFixtureGame();
  game->Side(1).team.city = "Visitors";
  game->Side(1).team.abbreviation = "VIS";
  game->Side(2).team.city = "Home Town";
  game->Side(2).team.abbreviation = "HOM";
  game->situation.OffenseSide = kickingSide;
  game->situation.DefenseSide = 3 - kickingSide;
  PlaySide& kicking = game->Side(kickingSide);
  kicking.roles.kicker = static_cast<std::uint8_t>(FixtureSlot("Tully"));
  kicking.lastNames[kicking.roles.kicker] = "Tully";
  return game;
}

// The kicks write the score onto their scoring lines in place: it must read
// as the score text the other scoring lines end with, the one-figure first
// score set right.
TEST(FieldGoalTexts, TheScoreWrittenOntoAScoringLineIsTheScoreText) {
  auto game = KickingGame(1);
  // The pairs run from one figure to three and below zero, since the width of the first number
  // decides how it is padded.
  for (const auto& [first, second] :
       {std::pair{0, 0}, {7, 3}, {9, 10}, {10, 9}, {14, 10}, {99, 100}, {123, 7}, {-1, 3}, {-10, -2}}) {
    game->situation.Score[1] = first;
    game->situation.Score[2] = second;
    std::string line = "VIS FG Tully 45";
    AppendScoreText(line, game->situation);
    // The expected ending comes from ScoreText rather than a literal, so a change to only one of
    // the two ways of writing the score fails here.
    EXPECT_EQ(line, "VIS FG Tully 45" + ScoreText(*game)) << first << "-" << second;
  }
}

TEST(FieldGoalTexts, TyingKickPutsTheVisitorFirstInTheNarrationAndTheKickersFirstAtPeriodEnd) {
  auto game = KickingGame(2);
  game->situation.Score[1] = 10;
  game->situation.Score[2] = 7;
  AppendFieldGoalScoreNarration(*game, 2);
  // Both functions count the kick's three points themselves: 7 is stored and 10 is shown. This
  // second call also gives 10, not 13, so the first must leave the stored score alone.
  AppendFieldGoalPeriodEndScore(*game, 2);
  EXPECT_EQ(game->narration.Text(1), "");
  EXPECT_EQ(game->narration.Text(2), "Visitors 10 Home Town 10");
  EXPECT_EQ(game->marks.PeriodEndText, " , Home Town 10, Visitors 10");

  // A kick that still trails names the leader first in both.
  auto behind = KickingGame(2);
  // Home Town has no points set, so its 3 is this kick alone.
  behind->situation.Score[1] = 14;
  AppendFieldGoalScoreNarration(*behind, 2);
  AppendFieldGoalPeriodEndScore(*behind, 2);
  EXPECT_EQ(behind->narration.Text(2), "Visitors 14 Home Town 3");
  EXPECT_EQ(behind->marks.PeriodEndText, " , Visitors 14, Home Town 3");
}

TEST(FieldGoalTexts, LongKicksCountInTheirDistanceBands) {
  struct Case {
    int distance;
    bool made;
    bool blocked;
    // The 50-yard band lies inside the 40-yard one, so a made kick of 52 counts in both and one of
    // 45 only in the first.
    int attempts40, made40, attempts50, made50;
  };
  for (const Case& c :
       {Case{45, true, false, 1, 1, 0, 0}, Case{52, true, false, 1, 1, 1, 1}, Case{52, false, false, 1, 0, 1, 0},
        Case{52, false, true, 0, 0, 0, 0}, Case{39, true, false, 0, 0, 0, 0}}) {
    auto game = KickingGame(1);
    const FieldGoalCrew crew = FieldGoalCrewOf(*game, 1);
    // A blocked kick is booked as an attempt with its yards but stays out of both bands, even from
    // 52.
    BookFieldGoalAttempt(*game, crew, c.distance, c.made, c.blocked);
    const PlayerStatLine& line = PlayerStats(game->Side(1), StatsKindCode::CurrentGame, crew.kicker);
    const PlayerDepthRecord& depth = game->Side(1).players[crew.kicker].depth;
    SCOPED_TRACE(testing::Message() << c.distance << (c.made ? " made" : " missed") << (c.blocked ? " blocked" : ""));
    EXPECT_EQ(line.fieldGoalsAttempted, 1);
    EXPECT_EQ(line.fieldGoalsMade, c.made ? 1 : 0);
    EXPECT_EQ(depth.fieldGoalAttemptYards[kGameElement], c.distance);
    EXPECT_EQ(depth.fieldGoalMadeYards[kGameElement], c.made ? c.distance : 0);
    EXPECT_EQ(line.fieldGoalsAttempted40Plus, c.attempts40);
    EXPECT_EQ(line.fieldGoalsMade40Plus, c.made40);
    EXPECT_EQ(line.fieldGoalsAttempted50Plus, c.attempts50);
    EXPECT_EQ(line.fieldGoalsMade50Plus, c.made50);
    EXPECT_EQ(game->tables.TeamFieldGoalAttempts[1], 1);
  }
}

// Every wording of the sentence spoken after a kick, as the narration's
// draws pick them, and the grid text the kick leaves.
TEST(FieldGoalTexts, TheSpokenResultAndTheGridTextNameTheKickerAndTheDistance) {
  struct Case {
    const char* result;
    std::set<std::string> spoken;
  };
  // The second blank before the distance is part of the exact text. The blocked sentence names the
  // blocker and gives no distance.
  const Case cases[] = {
      {"G",
       {"Tully is good from  45 yards", "Tully connects from  45 yards", "Tully made the  45 yard field goal",
        "Tully is good from  45"}},
      {"M",
       {"Tully missed the  45 yard field goal", "Tully missed the  45 yard kick", "Tully missed the  45 yard attempt",
        "Tully missed from  45 yards", "Tully missed from  45"}},
      {"BK", {"the kick by Tully is blocked by Swatter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    auto game = KickingGame(1);
    game->kick.BlockedKickByName = "Swatter";
    const FieldGoalCrew crew = FieldGoalCrewOf(*game, 1);
    std::set<std::string> spoken;
    // Each seed restarts the narration draws and the set drops repeats. The comparison after the
    // loop works both ways: an unexpected wording fails, and so does a listed one that none of the
    // 200 seeds reached, so a much smaller range could miss one.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      game->narrationDraws = LocalDraws(seed);
      spoken.insert(FieldGoalSpokenResult(*game, crew, 45, c.result));
    }
    EXPECT_EQ(spoken, c.spoken);
  }
  auto game = KickingGame(1);
  // The text lands in the row that DriveGridRowCount points at, so that count must already stand
  // at the kick's row when this is called.
  SetKickGridText(*game, FieldGoalCrewOf(*game, 1), 45, "M");
  EXPECT_EQ(game->log.Row(game->situation.DriveGridRowCount).Column(DriveGridColumn::ResultText).substr(0, 17),
            "VIS FG Tully 45/M");
}

}  // namespace
}  // namespace fb
