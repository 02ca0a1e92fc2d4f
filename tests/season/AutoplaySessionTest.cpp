// The Scheduled Games window's runs, with this thread in the window's place:
// the season plays on the game thread, a stop lands between two games, a run
// goes on where the last one stopped, and Exit in a key-play pause drops the
// game and every mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "store/TeamFiles.h"
#include "support/SavingLeague.h"
#include "support/SessionRun.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Each game counts for two teams, so 256 games make 512 team results, or 16 for each of 32 teams.
constexpr int kSeasonGames = 256;
constexpr int kStopAfter = 40;

struct Counts {
  int played = 0;
  int marked = 0;
  int unplayed = 0;
};

// Loads the schedule from the folder, so the counts show what was saved. Each comparison adds 0 or
// 1, and a game with any other status is left out of all three.
Counts CountsOnDisk(test::DemoSeason& demo) {
  Schedule sked;
  EXPECT_TRUE(LoadSchedule(demo.Folder(), demo.season.teams.TeamCities, sked, demo.prompt));
  Counts counts;
  for (const ScheduleGame& g : sked.ScheduleGames) {
    counts.played += g.GameStatus == kGamePlayed;
    counts.marked += g.GameStatus == kGamePlayNext;
    counts.unplayed += g.GameStatus == kGameUnplayed;
  }
  return counts;
}

int BoxFiles(const std::filesystem::path& folder) {
  int boxes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // Names are raised to upper case first, so box files count however the folder spells them. The
    // parameter is an unsigned char because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    boxes += name.rfind("BOX", 0) == 0 && name.ends_with(".BOX");
  }
  return boxes;
}

// Works from the file size alone: a missing file holds 0 records, and the division drops an
// incomplete last one. Each booked game adds two records.
std::uintmax_t ResultRecords(const std::filesystem::path& folder) {
  const auto file = folder / std::string(kGameResultsFileName);
  return std::filesystem::exists(file) ? std::filesystem::file_size(file) / GameResultRecord::kLength : 0;
}

// Only the rules a test sets pause its games.
void OnlyPauseTeams(LeagueRulesRecord& rules) {
  // The list holds pointers into the record, so one loop can clear them all. PauseEndOfGame and
  // PauseEndOfQuarter are among them, so a test must set its own rule after this call.
  for (std::uint8_t* setting :
       {&rules.PauseRushingPlays, &rules.PausePassingPlays, &rules.PauseOffensiveTDs, &rules.PauseKickReturns,
        &rules.PausePuntReturns, &rules.PauseFieldGoals, &rules.PauseInjuries, &rules.PauseTurnovers,
        &rules.PauseEndOfQuarter, &rules.PauseDefensiveTouchdowns, &rules.PauseAllScoringPlays, &rules.PauseEndOfGame,
        &rules.PauseFourthQuarterScore, &rules.PauseFourthQuarterTime, &rules.PauseEnteredRedZone, &rules.PauseOn})
    *setting = 0;
  rules.PauseTeams.fill(255);
}

// Matches the whole text of a message, at any place in the history.
bool Told(const test::DemoSeason& demo, const std::string& text) {
  const auto& history = demo.prompt.History();
  return std::any_of(history.begin(), history.end(), [&](const auto& entry) { return entry.text == text; });
}

// The whole season in two runs: the first is stopped after its 40th game,
// the second plays the rest.
TEST(AutoplaySessionTest, AStoppedSeasonKeepsItsMarksAndTheNextRunFinishesIt) {
  test::DemoSeason demo;
  ASSERT_EQ(demo.MarkWholeSeason(), kSeasonGames);
  // Every game pauses once it is booked; the 40th pause is where the user
  // presses Pause, so the run stops after that game and before the next.
  OnlyPauseTeams(demo.season.rules);
  demo.season.rules.PauseEndOfGame = 1;
  test::SessionRun run(demo);
  // The count already includes the pause being answered, so it reads 40 at the 40th one. The
  // answer is still Continue: the stop request does not drop a game, it only keeps the next from
  // starting.
  run.side.onPause = [&](const Game&) {
    if (run.side.pauses == kStopAfter) run.current->RequestStop();
    return AutoplayResume::Continue;
  };
  test::SessionOutcome first = run.Play(7, true);
  EXPECT_EQ(first.played, kStopAfter);
  // Marked games remain, so the run reports its last game as played and not that it ended.
  EXPECT_EQ(first.last, AutoplayStart::Played);
  EXPECT_EQ(first.started, kStopAfter);
  EXPECT_EQ(first.thread, GameThreadHost::Outcome::Finished);
  EXPECT_EQ(run.side.pauses, kStopAfter);
  const Counts stopped = CountsOnDisk(demo);
  EXPECT_EQ(stopped.played, kStopAfter);
  EXPECT_EQ(stopped.marked, kSeasonGames - kStopAfter);
  // 40 games at two records each make 80.
  EXPECT_EQ(ResultRecords(demo.Folder()), 2u * kStopAfter);
  EXPECT_EQ(BoxFiles(demo.Folder()), kStopAfter);
  // No journal is left over, so no save was still open when the run stopped.
  EXPECT_FALSE(std::filesystem::exists(demo.Folder() / std::string(kJournalFileName)));
  EXPECT_FALSE(Told(demo, kAllGamesPlayedMessage));
  EXPECT_GT(run.models, 0u);

  // Nothing is marked again in between. The second run finds its 216 games by the marks that the
  // first one left on disk and in memory.
  test::SessionOutcome rest = run.Play(8);
  EXPECT_EQ(rest.played, kSeasonGames - kStopAfter);
  EXPECT_EQ(rest.last, AutoplayStart::RunEnded);
  EXPECT_TRUE(Told(demo, kAllGamesPlayedMessage));
  EXPECT_EQ(CountsOnDisk(demo).played, kSeasonGames);
  EXPECT_EQ(BoxFiles(demo.Folder()), kSeasonGames);
  int decisions = 0;
  FolderSession folder(demo.Folder());
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    // A slot without a city name holds no team and has no record to check.
    if (TrimBlanks(std::string_view(demo.season.teams.TeamCities[team])).empty()) continue;
    const TeamRecord record = ReadTeamRecord(folder, team);
    EXPECT_EQ(record.won + record.lost + record.tied, 16) << team;
    decisions += record.won + record.lost + record.tied;
  }
  // Each game gives one decision to either side, so a game booked twice or missed would change the
  // sum of 512.
  EXPECT_EQ(decisions, 2 * kSeasonGames);
}

TEST(AutoplaySessionTest, AMarkedWeekPlaysThatWeekOnly) {
  test::DemoSeason demo;
  const int week = demo.MarkWeeks(1);
  // MarkWeeks returns how many games it marked, not a week number.
  ASSERT_EQ(week, 16);
  test::SessionRun run(demo);
  const test::SessionOutcome outcome = run.Play(3);
  EXPECT_EQ(outcome.played, 16);
  EXPECT_EQ(outcome.last, AutoplayStart::RunEnded);
  const Counts counts = CountsOnDisk(demo);
  EXPECT_EQ(counts.played, 16);
  // The other 240 games must be neither played nor marked.
  EXPECT_EQ(counts.unplayed, kSeasonGames - 16);
}

TEST(AutoplaySessionTest, AGameForTheGameScreenStopsTheRunWithItsName) {
  test::DemoSeason demo;
  demo.MarkWeeks(1);
  // Every marked game gets the coach, so whichever comes first in playing order stops the run and
  // none is played before it.
  for (ScheduleGame& g : demo.season.schedule.ScheduleGames)
    if (g.GameStatus == kGamePlayNext) g.HomeCoach = "H";
  test::SessionRun run(demo);
  const test::SessionOutcome outcome = run.Play(4);
  EXPECT_EQ(outcome.last, AutoplayStart::NeedsGameScreen);
  EXPECT_EQ(outcome.played, 0);
  ASSERT_FALSE(demo.prompt.History().empty());
  EXPECT_NE(demo.prompt.History().back().text.find("needs the game screen"), std::string::npos);
  EXPECT_NE(demo.prompt.History().back().text.find("week 1, "), std::string::npos);
  EXPECT_EQ(CountsOnDisk(demo).marked, 16) << "the marks stay for the game screen";
}

TEST(AutoplaySessionTest, ExitInAPauseDropsTheGameAndEveryMark) {
  test::DemoSeason demo;
  demo.MarkWeeks(2);
  OnlyPauseTeams(demo.season.rules);
  // Set after the helper, which clears this rule along with the others. The first pause then comes
  // at the end of the first quarter, in the middle of a game.
  demo.season.rules.PauseEndOfQuarter = 1;
  // Taken after the marking and before the run, so later differences come from the run alone.
  const test::FolderSnapshot before = test::SnapshotFolder(demo.Folder());
  test::SessionRun run(demo);
  run.side.onPause = [](const Game& game) {
    // The quarter has not moved on yet when the pause is raised, so it still reads 1.
    EXPECT_EQ(game.situation.Quarter, 1);
    return AutoplayResume::Exit;
  };
  const test::SessionOutcome outcome = run.Play(5, true);
  EXPECT_EQ(outcome.last, AutoplayStart::Dropped);
  EXPECT_EQ(outcome.played, 0);
  EXPECT_EQ(run.side.pauses, 1);
  const Counts counts = CountsOnDisk(demo);
  EXPECT_EQ(counts.played, 0);
  // Both weeks lose their marks, not just the game that was left.
  EXPECT_EQ(counts.marked, 0);
  EXPECT_EQ(ResultRecords(demo.Folder()), 0u);
  EXPECT_EQ(BoxFiles(demo.Folder()), 0);
  // Nothing but the schedule's marks was written.
  const test::FolderSnapshot after = test::SnapshotFolder(demo.Folder());
  for (const auto& [name, bytes] : before) {
    // The schedule has to differ, since clearing the marks rewrites it. Every other file from
    // before must still be there with the same bytes.
    if (name == "SKED") continue;
    EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name;
  }
  EXPECT_FALSE(Told(demo, kAllGamesPlayedMessage));
}

TEST(AutoplaySessionTest, ThePanelReadsTheSituationAndChecksItsPictures) {
  auto game = std::make_unique<Game>();
  GameSituation& s = game->situation;
  s.PlayBoxState = PlayBoxCode::Offense;
  // With 0 yards to go the text says inches, and with 8 to go from spot 8 the line to gain is the
  // goal line, so it says goal. Down 5 shows only the spot and down 0 shows nothing. The blank at
  // the end is part of the text.
  const struct {
    int down, toGo, spot;
    const char* text;
  } downs[] = {{1, 10, 75, "1st - 10 "}, {3, 0, 40, "3rd - inches "}, {2, 8, 8, "2nd - goal "},
               {4, 1, 60, "4th - 1 "},   {5, 3, 30, "at  30"},        {0, 0, 20, ""}};
  for (const auto& d : downs) {
    s.Down = d.down;
    s.YardsToGo = d.toGo;
    s.BallSpot = d.spot;
    EXPECT_EQ(DownText(*game), d.text) << d.down << " " << d.toGo;
  }
  // Back to a down that would show text, so the empty result below can come only from the play box
  // state.
  s.Down = 1;
  s.YardsToGo = 10;
  s.PlayBoxState = PlayBoxCode::ExtraPoint;
  EXPECT_EQ(DownText(*game), "") << "a try shows no down";

  test::TempFolder folder;
  const auto write = [&](const char* name, std::size_t bytes) {
    // The temporary stream is closed at the end of the statement, so the file has its full size
    // before it is looked up.
    std::ofstream(folder.Path() / name, std::ios::binary) << std::string(bytes, 'x');
  };
  write("logo.gif", 50);
  write("small.gif", 49);
  write("photo.jpeg", 50);
  write("note.txt", 500);
  // The minimum size is inclusive: 50 bytes pass a limit of 50, while the 49 of small.gif do not.
  EXPECT_EQ(PanelPicture(folder.Path(), "logo.gif", {".GIF"}, 50), folder.Path() / "logo.gif");
  // Blanks around the name and its case are ignored in the lookup, and the path returned carries
  // the spelling found in the folder.
  EXPECT_EQ(PanelPicture(folder.Path(), " LOGO.GIF ", {".GIF"}, 50).filename(), "logo.gif")
      << "the folder decides the case";
  EXPECT_TRUE(PanelPicture(folder.Path(), "small.gif", {".GIF"}, 50).empty());
  EXPECT_TRUE(PanelPicture(folder.Path(), "photo.jpeg", {"JPEG"}, 51).empty()) << "a photo must hold more than 50";
  // The file is large enough, so it is the extension that rules it out.
  EXPECT_TRUE(PanelPicture(folder.Path(), "note.txt", {".GIF", "JPEG"}, 50).empty());
  EXPECT_TRUE(PanelPicture(folder.Path(), "missing.gif", {".GIF"}, 50).empty());
  // Only the last part of a stored Windows path is used, and it is looked up in the given folder.
  // The directory in the setting plays no part.
  EXPECT_EQ(PanelPicture(folder.Path(), "C:\\Pics\\logo.gif", {".GIF"}, 50), folder.Path() / "logo.gif");
  // A name that ends in a parent step gives an empty path, although logo.gif itself exists.
  EXPECT_TRUE(PanelPicture(folder.Path(), "logo.gif/..", {".GIF"}, 50).empty());
}

}  // namespace
}  // namespace fb
