/*
 * Checks how a scenario gets from typed boxes into a running game. CheckScenario turns the texts
 * of a ScenarioEntry into either a refusal or a situation, ApplyScenario writes that situation
 * into a Game, and RandomScenario fills the boxes from dice. CountedDraws hands out scripted rolls
 * in order, so those tests depend on the exact sequence of draws in the code: a draw added,
 * dropped or moved shifts all the later ones. The last test plays a scenario to its end in a
 * league folder.
 */
#include <gtest/gtest.h>

#include "engine/PlayBox.h"
#include "platform/FolderSession.h"
#include "postgame/GameResults.h"
#include "season/ScenarioSetup.h"
#include "support/CountedDraws.h"
#include "support/SavingLeague.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::kHigh;
using test::RollOf;

// Just the clock boxes are filled. The others keep the defaults of ScenarioEntry, which pass the
// checks, so a case can spoil one box and know which message to expect.
ScenarioEntry ScenarioSetupEntry(std::string quarter, std::string minutes, std::string seconds) {
  ScenarioEntry e;
  e.quarter = std::move(quarter);
  e.minutes = std::move(minutes);
  e.seconds = std::move(seconds);
  return e;
}

struct RefusalCase {
  const char* name;
  ScenarioEntry entry;
  std::string_view refusal;
};

class ScenarioRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(ScenarioRefusals, TheFirstFailedCheckNamesItself) {
  CountedDraws draws;
  // The 15 is the league's quarter length in minutes, the upper limit for the clock boxes.
  const ScenarioCheck check = CheckScenario(GetParam().entry, 15, draws);
  EXPECT_EQ(check.refusal, GetParam().refusal);
  // A refusal and a situation exclude each other: an empty refusal must come with a situation, and
  // a message must come without one.
  EXPECT_EQ(check.situation.has_value(), GetParam().refusal.empty());
}

// The entry is taken by value, so changing one box through the member pointer leaves the shared
// kFourthQuarter as it was.
ScenarioEntry With(ScenarioEntry e, std::string ScenarioEntry::*box, std::string value) {
  e.*box = std::move(value);
  return e;
}

const ScenarioEntry kFourthQuarter = ScenarioSetupEntry("4", "2", "0");

// The time limits sit at the edges: 15:00 passes, 15:01 and 0:00 do not. An empty seconds box is
// accepted, and so is the quarter 2.6, which need not be typed as a whole number. Text that is no
// number gets the same message as a quarter out of range.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ScenarioRefusals,
    testing::Values(RefusalCase{"QuarterSix", ScenarioSetupEntry("6", "2", "0"), kInvalidQuarterMessage},
                    RefusalCase{"QuarterZero", ScenarioSetupEntry("0", "2", "0"), kInvalidQuarterMessage},
                    RefusalCase{"OvertimeQuarter", ScenarioSetupEntry("5", "2", "0"), ""},
                    RefusalCase{"FifteenOhOne", ScenarioSetupEntry("1", "15", "1"), kInvalidTimeMessage},
                    RefusalCase{"NoTimeLeft", ScenarioSetupEntry("2", "0", "0"), kInvalidTimeMessage},
                    RefusalCase{"FullQuarter", ScenarioSetupEntry("1", "15", ""), ""},
                    RefusalCase{"RoundedQuarter", ScenarioSetupEntry("2.6", "1", "0"), ""},
                    RefusalCase{"DownFive", With(kFourthQuarter, &ScenarioEntry::down, "5"), kInvalidDownMessage},
                    RefusalCase{"ToGo100", With(kFourthQuarter, &ScenarioEntry::toGo, "100"), kInvalidToGoMessage},
                    RefusalCase{"ToGoal100", With(kFourthQuarter, &ScenarioEntry::yardsToGoal, "100"),
                                kInvalidToGoalMessage},
                    RefusalCase{"NotANumber", ScenarioSetupEntry("x", "2", "0"), kInvalidQuarterMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioSetup, GoalToGoAFullGameAndARandomPossession) {
  // The single roll settles the random possession: 3 of 4 picks VisitorKicksOff.
  CountedDraws draws({RollOf(3, 4)});
  ScenarioEntry e = With(ScenarioSetupEntry("1", "15", "0"), &ScenarioEntry::yardsToGoal, "5");
  e.possession = ScenarioPossession::Random;
  const ScenarioCheck check = CheckScenario(e, 15, draws);
  ASSERT_TRUE(check.situation);
  // The entry never sets the yards to go to 5. They are cut to the distance to the goal, since a
  // first down cannot lie beyond it.
  EXPECT_EQ(check.situation->yardsToGo, 5);
  EXPECT_EQ(check.situation->ballSpot, 5);
  EXPECT_TRUE(check.situation->fullGame);
  EXPECT_EQ(check.situation->possession, ScenarioPossession::VisitorKicksOff);
  // One second off the clock of the first quarter is enough to make it no longer a full game.
  EXPECT_FALSE(CheckScenario(ScenarioSetupEntry("1", "14", "59"), 15, draws).situation->fullGame);
}

TEST(ScenarioSetup, AKickOffRowGivesTheBallToTheReceivingTeam) {
  struct Row {
    ScenarioPossession possession;
    int offense;
    PlayBoxCode box;
  };
  // Side 1 is the visitor and side 2 the home team. On a kickoff the receiving team counts as the
  // offense, so VisitorKicksOff gives side 2.
  for (const Row& row : {Row{ScenarioPossession::VisitorBall, 1, PlayBoxCode::Offense},
                         Row{ScenarioPossession::HomeBall, 2, PlayBoxCode::Offense},
                         Row{ScenarioPossession::VisitorKicksOff, 2, PlayBoxCode::Kickoff},
                         Row{ScenarioPossession::HomeKicksOff, 1, PlayBoxCode::Kickoff}}) {
    Game game;
    ScenarioSituation s;
    s.quarter = 4;
    // With 90 seconds left the two-minute mark has passed, so the warning of quarter 4 must
    // already be marked as given or it would still come up in play.
    s.clockSeconds = 90;
    s.possession = row.possession;
    s.score = {0, 10, 14};
    ApplyScenario(game, s);
    EXPECT_EQ(game.situation.OffenseSide, row.offense);
    // 3 minus the side gives the other side: 1 becomes 2 and 2 becomes 1.
    EXPECT_EQ(game.situation.DefenseSide, 3 - row.offense);
    EXPECT_EQ(game.situation.PlayBoxState, row.box);
    EXPECT_EQ(game.situation.Score[2], 14);
    EXPECT_TRUE(game.tables.TwoMinuteWarningGiven[4]);
    EXPECT_EQ(game.situation.GameType, GameTypeCode::Scenario);
  }
}

TEST(ScenarioSetup, RandomAtTwoMinutesOfTheFourthGivesThirtyNineScoringChances) {
  // Quarter 4, 2 minutes, 0 seconds, down 1, ten to go, at the 50, no
  // second field position draw, possession row 2; then every chance misses.
  CountedDraws draws({RollOf(4, 4), RollOf(2, 15), RollOf(1, 60), RollOf(1, 4), RollOf(10, 10), RollOf(50, 99),
                      RollOf(5, 5), RollOf(3, 4)},
                     kHigh);
  const ScenarioEntry e = RandomScenario(15, draws);
  // Eight rolls set up the situation, and a missed chance costs two, one for the side and one for
  // the kind of score. Of 3600 seconds 120 are left, and 3480 / 90 = 38.67 rounds to 39 chances.
  EXPECT_EQ(draws.Taken(), 8u + 39u * 2u);
  EXPECT_EQ(e.quarter, "4");
  EXPECT_EQ(e.minutes, "2");
  EXPECT_EQ(e.seconds, "0");
  EXPECT_EQ(e.yardsToGoal, "50");
  EXPECT_EQ(e.possession, ScenarioPossession::VisitorKicksOff);
  EXPECT_EQ(e.visitorScore, "0");
  EXPECT_EQ(e.homeScore, "0");
  // The generated boxes go through the same check as typed ones, so a random scenario must never
  // be refused.
  CountedDraws checks;
  EXPECT_TRUE(CheckScenario(e, 15, checks).situation);
}

TEST(ScenarioSetup, RandomScoresTouchdownsFieldGoalsAndSafeties) {
  // Quarter 1 with its full minute left in a 1-minute-quarter league:
  // (3600 - 240) / 90 rounds to 37 chances; the first three score.
  CountedDraws draws({RollOf(1, 4), RollOf(1, 1), RollOf(1, 60), RollOf(1, 4), RollOf(5, 10), RollOf(50, 99),
                      RollOf(5, 5), RollOf(1, 4),
                      // visitor touchdown with its try
                      RollOf(1, 2), RollOf(1, 100), RollOf(2, 30),
                      // home field goal
                      RollOf(2, 2), RollOf(15, 100),
                      // home safety
                      RollOf(2, 2), RollOf(19, 100), RollOf(1, 10)},
                     kHigh);
  const ScenarioEntry e = RandomScenario(1, draws);
  // The minute roll already uses up the whole quarter, so the seconds box stays blank, although
  // the same roll of 1 of 60 gave "0" in the test above.
  EXPECT_EQ(e.seconds, "");
  // The touchdown and its try make 6 + 1 = 7 for the visitor, and the field goal and safety make 3
  // + 2 = 5 for the home team.
  EXPECT_EQ(e.visitorScore, "7");
  EXPECT_EQ(e.homeScore, "5");
}

TEST(ScenarioSetup, AnInstantScenarioFromTwoMinutesOfTheFourthKeepsItsOwnBoxScoreAndNoResults) {
  test::SavingLeague league;
  // Measures the results file in the league folder anew at each call, so the lengths before and
  // after the game can be compared.
  const auto resultsLength = [&] { return FolderSession(league.Folder()).Length(kGameResultsFileName); };
  const auto before = resultsLength();
  std::unique_ptr<Game> game = league.Start(2, GameTypeCode::Exhibition);
  ASSERT_NE(game, nullptr);
  CountedDraws draws;
  ScenarioEntry e = ScenarioSetupEntry("4", "2", "0");
  e.visitorScore = "17";
  e.homeScore = "20";
  const ScenarioCheck check = CheckScenario(e, league.real.league.environment.rules.QuarterMinutes, draws);
  ASSERT_TRUE(check.situation);
  // The game was started as an exhibition. Applying the scenario changes its type, and this has to
  // happen before the flow starts to play.
  ApplyScenario(*game, *check.situation);

  GameFlow flow(*game, league.real.league.Env());
  ASSERT_EQ(SetPlaybox(flow), PlayBoxStop::GameDone);
  // Points can be added but not lost, so the scores entered above are the lower limits for a game
  // whose plays are not scripted.
  EXPECT_GE(game->situation.Score[1], 17);
  EXPECT_GE(game->situation.Score[2], 20);
  EXPECT_TRUE(fs::exists(league.Folder() / "SCENARIO1.BOX"));
  EXPECT_EQ(resultsLength(), before);
  EXPECT_TRUE(league.prompt.History().empty());
}

}  // namespace
}  // namespace fb
