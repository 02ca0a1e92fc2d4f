/*
 * Checks how a game is launched, from the team labels and the choice of teams through the set-up
 * screen to the finished game on disk. The first tests call the text and rule functions on
 * hand-made values. The last two run a GameLaunch over a league, with a LaunchEnvironment passed
 * to each step that starts or plays the game. There the order matters: Play or PlayScheduledGame
 * makes the game, StartAfterSetup takes the choices and picks instant play or the game screen, and
 * RunInstant plays to the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "office/ExportGames.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "season/GameLaunch.h"
#include "store/ScheduleFile.h"
#include "support/LaunchEnvironment.h"
#include "support/LaunchLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The city is padded with blanks, so the expected labels also show that the padding is cut before
// the year or record is added.
TeamRecord Team(int won, int lost, int tied) {
  TeamRecord team;
  team.city = "Harbor City    ";
  team.seasonYear = 1999;
  team.won = static_cast<std::uint8_t>(won);
  team.lost = static_cast<std::uint8_t>(lost);
  team.tied = static_cast<std::uint8_t>(tied);
  return team;
}

TEST(GameLaunchTest, TeamLabelsShowTheRecordOnceATeamHasPlayed) {
  struct Case {
    int won, lost, tied;
    GameTypeCode type;
    const char* choice;
    const char* preview;
  };
  // Ties appear only when there are some: "7-3" but "6-3-1". The choice label ends in two blanks.
  // The preview label is given no game type, so it shows the record of an exhibition team too.
  const Case cases[] = {
      {7, 3, 0, GameTypeCode::League, "Harbor City 1999  (7-3)  ", "Harbor City (7-3)"},
      {6, 3, 1, GameTypeCode::League, "Harbor City 1999  (6-3-1)  ", "Harbor City (6-3-1)"},
      {0, 0, 0, GameTypeCode::League, "Harbor City 1999  ", "Harbor City"},
      // An exhibition's team may be of any season: its record says nothing.
      {7, 3, 1, GameTypeCode::Exhibition, "Harbor City 1999  ", "Harbor City (7-3-1)"},
  };
  for (const Case& c : cases) {
    const TeamRecord team = Team(c.won, c.lost, c.tied);
    EXPECT_EQ(TeamChoiceLabel(team, c.type), c.choice);
    EXPECT_EQ(PreviewTeamLabel(team.city, team), c.preview);
  }
  EXPECT_EQ(PreviewWeekText(3), "  Week 3  ");
  EXPECT_EQ(PreviewArenaText(" Lakeside Field   "), "  Lakeside Field  ");
}

TEST(GameLaunchTest, PlayNeedsTwoTeamsAndOneSlotTwiceOnlyFromTwoSeasons) {
  LaunchState state;
  // Sides count from 1. Both get the same two cities, in slots 3 and 5; slot 4 stays blank for the
  // case that chooses it.
  for (int s : {1, 2}) {
    state.SideFolder[s] = "/seasons/1999";
    state.SideCities[s][3] = "Harbor City";
    state.SideCities[s][5] = "Lakeside";
  }
  struct Case {
    GameTypeCode type;
    int visitor, home;
    const char* homeFolder;
    std::string_view refusal;
  };
  const Case cases[] = {
      {GameTypeCode::League, 3, 5, "/seasons/1999", ""},
      {GameTypeCode::League, 0, 5, "/seasons/1999", kChooseTwoTeamsMessage},
      {GameTypeCode::League, 3, 4, "/seasons/1999", kChooseTwoTeamsMessage},  // a blank slot
      {GameTypeCode::League, 3, 3, "/seasons/1999", kDifferentTeamsMessage},
      {GameTypeCode::League, 3, 3, "/seasons/2000", kDifferentTeamsMessage},
      {GameTypeCode::Exhibition, 3, 3, "/seasons/1999", kDifferentTeamsMessage},
      {GameTypeCode::Exhibition, 3, 3, "/seasons/2000", ""},
      {GameTypeCode::Exhibition, 0, 3, "/seasons/2000", kChooseTwoTeamsMessage},
  };
  // The state is shared by all cases, so each one sets every field that varies. The visitor's
  // folder stays at 1999, which makes "/seasons/2000" the case of two seasons.
  for (const Case& c : cases) {
    state.GameType = c.type;
    state.SideTeamNumber[1] = c.visitor;
    state.SideTeamNumber[2] = c.home;
    state.SideFolder[2] = c.homeFolder;
    EXPECT_EQ(CheckTeamChoice(state), c.refusal) << c.visitor << " " << c.home << " " << c.homeFolder;
  }
}

// A target is the seconds left in the game: choice 7 is half of it, 1800 of 3600 with 15-minute
// quarters and 1200 of 2400 with 10-minute ones. Choice 0 and the out-of-range 14 give "N".
TEST(GameLaunchTest, ZoomTargetsScaleWithTheQuarterLength) {
  EXPECT_EQ(ZoomTargetFor(0, 15), "N");
  EXPECT_EQ(ZoomTargetFor(7, 15), "1800");
  EXPECT_EQ(ZoomTargetFor(1, 15), "3060");
  EXPECT_EQ(ZoomTargetFor(13, 15), "60");
  EXPECT_EQ(ZoomTargetFor(7, 10), "1200");
  EXPECT_EQ(ZoomTargetFor(14, 15), "N");
  EXPECT_EQ(SecondsLeftInGame(1, 900, 15), 3600);
  // One full quarter of 900 seconds is still to come, plus 120 on the clock. In a fifth quarter
  // nothing follows, so only the clock counts.
  EXPECT_EQ(SecondsLeftInGame(3, 120, 15), 1020);
  EXPECT_EQ(SecondsLeftInGame(5, 300, 15), 300);
}

using test::LaunchLeague;

// Zoom 0 means no target, as ZoomTargetFor gives "N" for it. Entries 1 and 2 are the two sides.
GameStartChoices BothComputer(int zoom = 0) {
  GameStartChoices choices;
  choices.computerCoach[1] = true;
  choices.computerCoach[2] = true;
  choices.zoomIndex = zoom;
  return choices;
}

TEST(GameLaunchTest, AnUnscheduledLeagueGamePlaysInstantlyToItsSaves) {
  LaunchLeague l;
  test::LaunchEnvironment env(l.program, l.league, l.prompt);
  GameLaunch launch(l.program, l.league, l.prompt);
  launch.Begin(LaunchCommand::UnscheduledLeague);
  // Without a game screen both sides start with the computer.
  EXPECT_EQ(launch.State().CoachControl[1], 'C');
  EXPECT_EQ(launch.State().GameType, GameTypeCode::League);

  ASSERT_TRUE(launch.ChooseTeam(1, 1));
  // One past the last slot. The refused choice leaves side 2 without a team, which is why Play
  // then asks for two teams.
  EXPECT_FALSE(launch.ChooseTeam(2, 1 + kTeamSlotCount));
  EXPECT_EQ(launch.Play(env.Env()).refusal, kChooseTwoTeamsMessage);
  // The same team on both sides is accepted here; it is Play that refuses the pair.
  ASSERT_TRUE(launch.ChooseTeam(2, 1));
  EXPECT_EQ(launch.Play(env.Env()).refusal, kDifferentTeamsMessage);
  ASSERT_TRUE(launch.ChooseTeam(2, 2));
  ASSERT_EQ(launch.Play(env.Env()).step, LaunchStep::ShowSetup);
  // Set as soon as Play succeeds, before the set-up screen is answered, and cleared once the game
  // has been played out.
  EXPECT_TRUE(l.program.GameInProgress);
  EXPECT_GE(launch.CurrentGame()->weather.StadiumIndex, 1);

  // The set-up screen's Cancel goes back to the team choice, which keeps
  // its teams for the next Play.
  launch.SetupCancelled();
  EXPECT_EQ(launch.State().SideTeamNumber[2], 2);
  ASSERT_EQ(launch.Play(env.Env()).step, LaunchStep::ShowSetup);

  // Counted beforehand, so the test holds whatever scores the league already has: one more must
  // appear, at the end.
  const std::size_t scoresBefore = ReadExportableGames(l.Folder()).size();
  const LaunchOutcome started = launch.StartAfterSetup(BothComputer(), env.Env());
  ASSERT_EQ(started.step, LaunchStep::PlayInstant);
  // Refers to the game that launch holds. RunInstant leaves it in place for the checks below, but
  // after DropGame the reference must not be used.
  Game& game = *launch.CurrentGame();
  EXPECT_EQ(game.situation.PlayBoxState, PlayBoxCode::Kickoff);
  // The ball spot is counted from the opposite goal: a kickoff spot of 35 would give 65.
  EXPECT_EQ(game.situation.BallSpot, 100 - l.league.rules.KickoffSpot);
  EXPECT_FALSE(game.modes.CoinTossDone);

  launch.RunInstant(env.Env());
  EXPECT_TRUE(game.modes.GameOver);
  EXPECT_TRUE(game.modes.GameOverHandled);
  EXPECT_EQ(env.gameOverShown, 1);
  EXPECT_FALSE(l.program.GameInProgress);

  const auto scores = ReadExportableGames(l.Folder());
  ASSERT_EQ(scores.size(), scoresBefore + 1);
  const ExportableGame& last = scores.back();
  EXPECT_EQ(last.visitor, 1);
  EXPECT_EQ(last.home, 2);
  EXPECT_EQ(last.visitorPoints, game.situation.Score[1]);
  EXPECT_EQ(last.homePoints, game.situation.Score[2]);
  // The score's number also names its box file, so number 7 would need BOX7.BOX.
  EXPECT_TRUE(fs::exists(ResolveInFolder(l.Folder(), "BOX" + std::to_string(last.number) + ".BOX")));
  launch.DropGame();
  EXPECT_EQ(launch.CurrentGame(), nullptr);
}

TEST(GameLaunchTest, AScheduledGameIsBookedInTheSchedule) {
  LaunchLeague l;
  test::LaunchEnvironment env(l.program, l.league, l.prompt);
  GameLaunch launch(l.program, l.league, l.prompt);
  // A copy, so the comparisons below use the entry as it stood before the game. The launch counts
  // games from 1 and the list from 0: game 1 is entry 0.
  const ScheduleGame first = l.league.schedule.ScheduleGames.at(0);
  ASSERT_EQ(launch.PlayScheduledGame(1, env.Env()).step, LaunchStep::ShowSetup);
  Game& game = *launch.CurrentGame();
  EXPECT_EQ(game.tables.ScheduleGameFlag, "Y");
  EXPECT_EQ(game.tables.CurrentGameIndex, 1);
  EXPECT_EQ(game.tables.ScheduleWeekday, first.Weekday);
  EXPECT_EQ(game.SideTeamNumber[1], first.VisitorTeam);
  EXPECT_EQ(game.SideTeamNumber[2], first.HomeTeam);

  // A zoom chosen before the kickoff leaves the game to be begun: the
  // kickoff is built, and the computer plays up to the target.
  GameStartChoices choices = BothComputer(7);
  choices.computerCoach[1] = false;
  // The display speed decides the next step: "REGULAR" opens the game screen, while "INSTANT"
  // further down plays without it.
  l.program.setup.record.DisplaySpeed = "REGULAR";
  const LaunchOutcome watched = launch.StartAfterSetup(choices, env.Env());
  EXPECT_EQ(watched.step, LaunchStep::OpenGameScreen);
  EXPECT_FALSE(game.modes.GameStarted);
  EXPECT_EQ(game.situation.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_EQ(game.flow.ZoomTarget, "1800");
  // The person's 'H' is put aside here while 'C' takes its place in the situation for the zoom.
  EXPECT_EQ(game.flow.SavedCoachControl[1], 'H');
  EXPECT_EQ(game.situation.CoachControl[1], 'C');
  EXPECT_EQ(watched.heading.names[2], std::string(TrimBlanks(game.Side(2).team.city)));

  l.program.setup.record.DisplaySpeed = "INSTANT";
  // The same game goes through the start a second time, now with the computer on both sides; it
  // had not begun yet.
  ASSERT_EQ(launch.StartAfterSetup(BothComputer(), env.Env()).step, LaunchStep::PlayInstant);
  launch.RunInstant(env.Env());

  // Read afresh from the folder, because the schedule in memory would not prove that the booking
  // was saved.
  Schedule onDisk;
  ASSERT_TRUE(LoadSchedule(l.Folder(), l.league.teams.TeamCities, onDisk, l.prompt));
  const ScheduleGame& booked = onDisk.ScheduleGames.at(0);
  EXPECT_EQ(booked.GameStatus, kGamePlayed);
  // The game is really played, so no fixed score can be expected; the text need only hold two
  // parts joined by a dash.
  EXPECT_EQ(booked.ScoreText.find('-') != std::string::npos, true) << booked.ScoreText;
  EXPECT_GT(booked.BoxNumber, 0);
}

}  // namespace
}  // namespace fb
