/*
 * Takes a scenario from team choice through setup and the scenario window to an instant finish.
 * The entered quarter, clock and scores are checked first and then applied to the launch's current
 * game, which must happen before the launch continues. Afterwards the game must have a box score
 * file of its own and the league's list of exportable games must not have grown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "office/ExportGames.h"
#include "platform/Paths.h"
#include "season/GameLaunch.h"
#include "season/ScenarioSetup.h"
#include "support/CountedDraws.h"
#include "support/LaunchEnvironment.h"
#include "support/LaunchLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

TEST(ScenarioLaunchTest, AnInstantScenarioFromTwoMinutesOfTheFourthKeepsItsOwnBoxScoreAndNoResults) {
  test::LaunchLeague l;
  test::LaunchEnvironment env(l.program, l.league, l.prompt);
  GameLaunch launch(l.program, l.league, l.prompt);
  launch.Begin(LaunchCommand::Scenario);
  ASSERT_TRUE(launch.ChooseTeam(1, 1));
  ASSERT_TRUE(launch.ChooseTeam(2, 2));
  ASSERT_EQ(launch.Play(env.Env()).step, LaunchStep::ShowSetup);

  // Two computer coaches still get the scenario window.
  GameStartChoices computers;
  computers.computerCoach[1] = true;
  computers.computerCoach[2] = true;
  ASSERT_EQ(launch.StartAfterSetup(computers, env.Env()).step, LaunchStep::ShowScenario);
  Game& game = *launch.CurrentGame();
  ScenarioEntry entry;
  entry.quarter = "4";
  entry.minutes = "2";
  entry.seconds = "0";
  entry.visitorScore = "10";
  entry.homeScore = "13";
  test::CountedDraws draws;
  const ScenarioCheck check = CheckScenario(entry, l.league.rules.QuarterMinutes, draws);
  // The situation is optional and is dereferenced below, so a refused entry has to end the test
  // here.
  ASSERT_TRUE(check.situation);
  ApplyScenario(game, *check.situation);

  const std::size_t scoresBefore = ReadExportableGames(l.Folder()).size();
  ASSERT_EQ(launch.ContinueAfterScenario(true).step, LaunchStep::PlayInstant);
  launch.RunInstant(env.Env());
  EXPECT_TRUE(game.modes.GameOver);
  // The home side started at 13 and points are not taken away, so a lower score would mean the
  // scenario was not applied.
  EXPECT_GE(game.situation.Score[2], 13);
  EXPECT_TRUE(fs::exists(ResolveInFolder(l.Folder(), "SCENARIO1.BOX")));
  EXPECT_EQ(ReadExportableGames(l.Folder()).size(), scoresBefore);
  launch.DropGame();
}

}  // namespace
}  // namespace fb
