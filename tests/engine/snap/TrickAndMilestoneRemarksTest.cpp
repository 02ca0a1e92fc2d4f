/*
 * Checks the remarks that AddTrickAndMilestoneComments adds to the narration after a play: on
 * failed tricks, and on the marks of runners, receivers, passers, sackers and interceptors. A test
 * fills in the finished play and the figures as they stood before it, scripts the random draws,
 * and compares the added lines word for word and in order. Game and season figures are kept apart
 * and the play is in neither, so an expected total is season plus game plus this play. Cases in
 * one test share one game, so a value stays set until a later case overwrites it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/snap/SnapRemarksFixture.h"
#include "engine/snap/TrickAndMilestoneRemarks.h"

namespace fb {
namespace {

using test::FixturePlayer;
using test::kHigh;
using test::RollOf;

// Draws that make every chance come true, and draws that make none.
constexpr double kAlways = 0.0;
constexpr double kNever = kHigh;

class Remarks : public test::SnapRemarksFixture {
 protected:
  // The remarks after the six lines of the play.
  std::vector<std::string> Remark(std::vector<double> script = {}, double rest = kNever) {
    // Laying the six lines again on each call keeps the remarks of an earlier call out of the
    // result, so a test may call this as often as it likes. The script supplies the first draws in
    // order and rest answers those after it.
    Lines(6);
    AddTrickAndMilestoneComments(*game, Env(std::move(script), rest));
    return Added(6);
  }
  // Sets up a pass to Hale but touches no stat line, so figures set before the call still count.
  // The carrier goes in twice, as the player and as the name in the narration's cast.
  void Pass(const char* result, int yards) {
    game->result.PlayKind = kPlayKindPass;
    game->offense.OffensivePlayCall = "SHORT";
    game->offense.BallCarrier = FixturePlayer("Hale");
    game->narration.cast.CarrierName = "Hale";
    game->result.PassResult = result;
    game->result.PlayYards = yards;
  }
};

using Said = std::vector<std::string>;

TEST_F(Remarks, ALongScriptGetsNoRemarkAndOneOfTwentyLinesMayGetSeveral) {
  GameStats(1, "Dunmore").rushingYards = 95;
  GameStats(1, "Dunmore").rushingAttempts = 29;
  game->result.PlayYards = 10;

  // These figures earn two remarks and every chance would come true, so only the script's length
  // can explain the silence. No draw being taken shows that the length is tested before any chance
  // is rolled.
  Lines(21);
  AddTrickAndMilestoneComments(*game, Env({}, kAlways));
  EXPECT_EQ(game->narration.LineCount(), 21);
  EXPECT_EQ(Taken(), 0u);

  // Twenty lines is the longest script that still gets remarks, and the limit is not applied again
  // between them: the first makes 21 lines and the second still follows. The figures include this
  // run: 95 + 10 = 105 yards and 29 + 1 = 30 rushes.
  Lines(20);
  AddTrickAndMilestoneComments(*game, Env());
  EXPECT_EQ(Added(20), (Said{"105 yards for him today", "30 rushes, 105 yards for Dunmore"}));
}

TEST_F(Remarks, OnlyAFailedTrickIsRemarkedAndOnlyWhileTricksAreStillNews) {
  struct Case {
    const char* what;
    const char* call;
    int kind;
    const char* passResult;
    int gain;
    int tricks;
    std::vector<double> draws;
    double rest;
    Said lines;
  };
  // In the rows that expect a remark the last scripted draw, a roll of ten, picks the wording. The
  // draw before it matters at two tricks, where the script gives 1 of 2; at three or five it is
  // kNever and the remark still comes. Rows that expect nothing use kAlways, so the silence comes
  // from the call, the outcome or the count of tricks and not from an unlucky draw.
  const std::vector<Case> cases = {
      {"a short reverse",
       "REVERSE",
       kPlayKindRun,
       "",
       2,
       3,
       {kNever, kNever, RollOf(1, 10)},
       kNever,
       {"tricks aren't working anymore"}},
      {"a gadget",
       "ENDAROUND",
       kPlayKindRun,
       "",
       0,
       3,
       {kNever, kNever, RollOf(2, 10)},
       kNever,
       {"gadgets aren't working anymore"}},
      {"not fooling",
       "DOUBLEREV",
       kPlayKindRun,
       "",
       1,
       2,
       {kNever, RollOf(1, 2), RollOf(4, 10)},
       kNever,
       {"tricks are not fooling anyone"}},
      {"an incomplete flea flicker",
       "FLEAFLKR",
       kPlayKindPass,
       "X",
       0,
       5,
       {kNever, kNever, RollOf(6, 10)},
       kNever,
       {"gadgets are not fooling anyone"}},
      {"no fooling",
       "WRPASS",
       kPlayKindPass,
       "X",
       0,
       5,
       {kNever, kNever, RollOf(7, 10)},
       kNever,
       {"no fooling them anymore"}},
      // A call the word table lacks, kept as its text.
      {"a trick pass",
       "TRICKPASS",
       kPlayKindPass,
       "X",
       0,
       5,
       {kNever, kNever, RollOf(7, 10)},
       kNever,
       {"no fooling them anymore"}},
      {"a reverse for a first down", "REVERSE", kPlayKindRun, "", 10, 3, {}, kAlways, {}},
      {"a trick pass that scores", "FLEAFLKR", kPlayKindPass, "C", 40, 3, {}, kAlways, {}},
      {"a completed trick pass that gained", "TEPASS", kPlayKindPass, "C", 5, 3, {}, kAlways, {}},
      {"the sixth trick", "REVERSE", kPlayKindRun, "", 1, 6, {}, kAlways, {}},
      {"the first trick", "REVERSE", kPlayKindRun, "", 1, 1, {}, kAlways, {}},
      {"no trick", "OFFTACKLE", kPlayKindRun, "", 1, 3, {}, kAlways, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->offense.OffensivePlayCall = c.call;
    game->result.PlayKind = c.kind;
    game->result.PassResult = c.passResult;
    game->result.PlayYards = c.gain;
    game->prepared.TrickPlayCount[1] = c.tricks;
    EXPECT_EQ(Remark(c.draws, c.rest), c.lines);
  }
}

TEST_F(Remarks, ARunnerIsRemarkedAtHisMarksOfTheGameAndTheSeason) {
  struct Case {
    const char* what;
    int gameYards;
    int carriesBefore;
    int seasonYards;
    int gain;
    bool playoff;
    double rest;
    Said lines;
  };
  // A mark is remarked only by the run that crosses it: 95 + 10 passes 100, while a runner already
  // at 100 gets nothing for reaching 110. Season marks add the game so far, so 1975 + 20 + 8 =
  // 2003. The rushes line is certain at the 30th carry if the run gains; at 26 carries, or at 12
  // carries for 123 yards, it needs a lucky draw.
  const std::vector<Case> cases = {
      {"past 100", 95, 12, 0, 10, false, kNever, {"105 yards for him today"}},
      {"already past 100", 100, 12, 0, 10, false, kNever, {}},
      {"past 200 only", 190, 12, 0, 15, false, kNever, {"205 yards for him today!"}},
      {"past both", 95, 12, 0, 110, false, kNever, {"205 yards for him today", "205 yards for him today!"}},
      {"the 30th carry", 50, 29, 0, 4, false, kNever, {"30 rushes, 54 yards for Dunmore"}},
      {"the 30th carry for no gain", 50, 29, 0, 0, false, kAlways, {}},
      {"the 30th carry for a loss", 50, 29, 0, -2, false, kAlways, {}},
      {"a busy day by chance", 40, 25, 0, 3, false, kAlways, {"26 rushes, 43 yards for Dunmore"}},
      {"a busy day without the chance", 40, 25, 0, 3, false, kNever, {}},
      {"a big day by chance", 120, 11, 0, 3, false, kAlways, {"12 rushes, 123 yards for Dunmore"}},
      {"1000 on the season",
       95,
       12,
       900,
       10,
       false,
       kNever,
       {"105 yards for him today", "1005 yards on the season for him"}},
      {"2000 on the season", 20, 12, 1975, 8, false, kNever, {"2003 yards on the season for him!"}},
      {"no season marks in the playoffs", 95, 12, 900, 10, true, kNever, {"105 yards for him today"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStats(1, "Dunmore").rushingYards = static_cast<std::int16_t>(c.gameYards);
    GameStats(1, "Dunmore").rushingAttempts = static_cast<std::int16_t>(c.carriesBefore);
    SeasonStats(1, "Dunmore").rushingYards = static_cast<std::int16_t>(c.seasonYards);
    game->result.PlayYards = c.gain;
    // The flag is written for every row because the game is shared; otherwise a playoff row would
    // silence the season marks of any row placed after it.
    game->tables.PlayoffGameFlag = c.playoff;
    EXPECT_EQ(Remark({}, c.rest), c.lines);
  }
}

TEST_F(Remarks, ARushingTouchdownIsCountedWhenHeHasScoredOften) {
  game->situation.BallSpot = 5;
  game->result.PlayYards = 5;
  game->situation.TouchdownFlag = true;
  SeasonStats(1, "Dunmore").rushingTouchdowns = 7;
  GameStats(1, "Dunmore").rushingTouchdowns = 1;
  // The total is 7 on the season, 1 earlier in this game and this one, which makes 9. The fourth
  // draw decides: 3 of 5 gives the line and 4 of 5 does not.
  EXPECT_EQ(Remark({kNever, kNever, kNever, RollOf(3, 5)}), Said{"rushing TD number 9 for him"});
  EXPECT_EQ(Taken(), 4u);
  EXPECT_EQ(Remark({kNever, kNever, kNever, RollOf(4, 5)}), Said{});
}

TEST_F(Remarks, AReceiverIsRemarkedAtHisTenthCatchAndHisSeasonMarks) {
  Pass("C", 12);
  GameStats(1, "Hale").receptions = 9;
  GameStats(1, "Hale").receivingYards = 80;
  // This catch is counted in both figures: 9 + 1 = 10 catches and 80 + 12 = 92 yards.
  EXPECT_EQ(Remark(), Said{"10 catches,  92 yards for him"});

  GameStats(1, "Hale").receptions = 3;
  SeasonStats(1, "Hale").receivingYards = 960;
  GameStats(1, "Hale").receivingYards = 30;
  // 960 + 30 + 12 = 1002, so this catch crosses 1000. Starting from 1960 the same catch crosses
  // only 2000, and starting from 1002 it crosses neither.
  EXPECT_EQ(Remark(), Said{"1002 receiving yards for Hale"});
  SeasonStats(1, "Hale").receivingYards = 1960;
  EXPECT_EQ(Remark(), Said{"2002 receiving yards for Hale!"});
  SeasonStats(1, "Hale").receivingYards = 1002;
  EXPECT_EQ(Remark(), Said{});
  // A catch past both marks at once says both.
  SeasonStats(1, "Hale").receivingYards = 960;
  // The season total is 960 + 30 + 1012 = 2002. The game line appears too, at only four catches,
  // so a large yardage can earn it without the tenth catch.
  game->result.PlayYards = 1012;
  EXPECT_EQ(Remark(), (Said{"4 catches,  1042 yards for him", "2002 receiving yards for Hale",
                            "2002 receiving yards for Hale!"}));
  game->result.PlayYards = 12;

  game->tables.PlayoffGameFlag = true;
  EXPECT_EQ(Remark(), Said{});
}

TEST_F(Remarks, APasserLineNeedsMoreThanTenAttemptsBeforeThePass) {
  Pass("C", 35);
  PlayerStatLine& archer = GameStats(1, "Archer");
  archer.passAttempts = 10;
  archer.completions = 5;
  archer.passingYards = 60;
  // Ten attempts before the pass are too few even with every chance coming true.
  EXPECT_EQ(Remark({}, kAlways), Said{});  // 6 of 11

  archer.passAttempts = 25;
  archer.completions = 14;
  archer.passingYards = 200;
  EXPECT_EQ(Remark({}, kNever), Said{"Archer is now 15 of 26 for 235 yards"});

  // 20 of 26 is sharp enough for one time in two.
  archer.completions = 19;
  // Now 19 + 1 = 20 completions and 200 + 20 = 220 yards. Unlike the 35-yard pass above, this one
  // depends on the third draw.
  game->result.PlayYards = 20;
  EXPECT_EQ(Remark({}, kNever), Said{});
  EXPECT_EQ(Remark({kNever, kNever, RollOf(1, 2)}, kNever), Said{"Archer is now 20 of 26 for 220 yards"});
}

TEST_F(Remarks, ATouchdownPassCountsThePassersAndTheReceiversScores) {
  Pass("C", 40);
  game->situation.TouchdownFlag = true;
  SeasonStats(1, "Archer").passingTouchdowns = 15;
  GameStats(1, "Archer").passingTouchdowns = 5;
  SeasonStats(1, "Hale").receivingTouchdowns = 6;
  GameStats(1, "Hale").receivingTouchdowns = 1;
  // Archer's total is 15 + 5 + 1 = 21 and Hale's is 6 + 1 + 1 = 8.
  EXPECT_EQ(Remark({kNever, RollOf(3, 5)}), (Said{"TD pass number 21 for Archer", "TD catch number 8 for Hale"}));
  EXPECT_EQ(Taken(), 2u);

  game->tables.PlayoffGameFlag = true;
  // Touchdown totals are season remarks, so a playoff game drops both even when every chance comes
  // true.
  EXPECT_EQ(Remark({}, kAlways), Said{});
}

TEST_F(Remarks, ASackerIsRemarkedFromHisSecondSackOfTheGameAndForHisSeason) {
  Pass("K", -7);
  game->result.Sacker = FixturePlayer("Hearn");
  struct Case {
    int gameSacks;
    int seasonSacks;
    std::vector<double> draws;
    Said lines;
  };
  // The season line needs a total above 5 plus a roll of ten. With 10 + 0 + 1 = 11 sacks, a roll
  // of 5 passes (11 > 10) and a roll of 6 does not (11 > 11 is false). A second draw, of three,
  // then picks between the two wordings.
  const std::vector<Case> cases = {
      {0, 4, {}, {}},  // a first sack, 5 on the year: never above a draw of 10 plus 5
      {1, 0, {}, {"2nd sack today for Hearn"}},
      {2, 0, {}, {"3rd sack today for Hearn"}},
      {4, 0, {}, {"5th sack today for Hearn!"}},
      {6, 0, {}, {"7th sack today for Hearn!"}},
      {7, 0, {}, {""}},
      {0, 10, {RollOf(5, 10), RollOf(2, 3)}, {"sack number 11 on the year"}},
      {0, 10, {RollOf(5, 10), RollOf(1, 3)}, {"11 sacks on the year"}},
      {0, 10, {RollOf(6, 10)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameSacks * 100 + c.seasonSacks);
    // Hearn plays for side 2, the defence, so his figures are kept there and not with side 1.
    GameStats(2, "Hearn").sacks = static_cast<std::uint8_t>(c.gameSacks);
    SeasonStats(2, "Hearn").sacks = static_cast<std::uint8_t>(c.seasonSacks);
    EXPECT_EQ(Remark(c.draws, kNever), c.lines);
  }
}

TEST_F(Remarks, AnInterceptorAndThePasserAreRemarkedForThePick) {
  Pass("I", 0);
  game->result.Interceptor = FixturePlayer("Hearn");
  PlayerStatLine& hearn = GameStats(2, "Hearn");
  PlayerStatLine& hearnYear = SeasonStats(2, "Hearn");
  PlayerStatLine& archerYear = SeasonStats(1, "Archer");

  // The first of the season never gets the season line; the fifth always.
  EXPECT_EQ(Remark({}, kAlways), Said{});
  hearnYear.interceptions = 4;
  // 4 + 0 + 1 = 5, and the line comes although no chance does.
  EXPECT_EQ(Remark({}, kNever), Said{"interception number 5 for Hearn"});

  hearnYear.interceptions = 0;
  hearn.interceptions = 1;
  EXPECT_EQ(Remark({RollOf(3, 4)}), Said{"2nd pick today for Hearn!"});
  hearn.interceptions = 7;
  EXPECT_EQ(Remark({RollOf(4, 4)}), (Said{"", "interception number 8 for Hearn"}));

  // With no picks in the game or the season, Hearn earns no line of his own, which leaves only the
  // passer's remark to be seen.
  hearn.interceptions = 0;
  archerYear.passAttempts = 150;
  EXPECT_EQ(Remark(), Said{"the first int for Archer!"});
  archerYear.interceptionsThrown = 1;
  EXPECT_EQ(Remark(), Said{});

  // Putting the count back to zero makes the first-interception remark due again, so only the
  // playoff flag can account for the silence.
  archerYear.interceptionsThrown = 0;
  game->tables.PlayoffGameFlag = true;
  EXPECT_EQ(Remark({}, kAlways), Said{});
}

TEST_F(Remarks, ABadDayIsRemarkedOnlyAtItsAttempts) {
  struct Case {
    const char* result;
    int attemptsBefore;
    int completions;
    int picksBefore;
    Said lines;
  };
  // The attempt being remarked on is one more than the row's figure. Remarks come at the 20th,
  // 26th and 33rd here, but not at the 21st or 30th, even with 2 completions and three picks. At
  // the 26th, 5 completions (.19) is terrible and 10 (.38) is not; at the 33rd, 9 (.27) still is.
  const std::vector<Case> cases = {
      {"X", 25, 5, 0, {"Archer is having a terrible day!"}},
      {"X", 19, 5, 3, {"Archer is having a terrible day!", "he's thrown 3 picks today"}},
      {"X", 19, 5, 2, {}},  // 5 of 20 is no worse than .3 past 20 attempts, and two picks are not three
      {"I", 32, 9, 1, {"Archer is having a terrible day!"}},
      {"X", 20, 2, 3, {}},  // the 21st attempt
      {"X", 29, 2, 3, {}},  // the 30th attempt
      {"X", 25, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attemptsBefore);
    Pass(c.result, 0);
    PlayerStatLine& archer = GameStats(1, "Archer");
    archer.passAttempts = static_cast<std::int16_t>(c.attemptsBefore);
    archer.completions = static_cast<std::int16_t>(c.completions);
    archer.interceptionsThrown = static_cast<std::uint8_t>(c.picksBefore);
    EXPECT_EQ(Remark(), c.lines);
  }
}

}  // namespace
}  // namespace fb
