/*
 * Checks which marked game is played next, how a run without a window plays and saves the marked
 * games, and what remains when a run is cut short. The order is tested on small schedules built by
 * hand, with no files involved. The run tests open a generated league in a folder, mark games in
 * memory, fix the random seed and then start an AutoplayRunner on it. Outcomes are mostly checked
 * against a schedule loaded again from the folder, so a change that stayed in memory does not pass
 * for a saved one. Prompts are scripted, and their history shows what the user would have been
 * told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/injuries/InjuryHistory.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "season/AutoplayRunner.h"
#include "store/League.h"
#include "store/LeagueLeadersFile.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "store/ScheduleFile.h"
#include "support/DemoSeason.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

// The visitor is always team 1, so two games differ only in week, weekday, home team and status.
// Without a status the game is marked to play.
ScheduleGame Marked(int week, int weekday, int home, const char* status = kGamePlayNext) {
  ScheduleGame game;
  game.GameStatus = status;
  game.Week = static_cast<std::uint8_t>(week);
  game.Weekday = static_cast<std::uint8_t>(weekday);
  game.VisitorTeam = 1;
  game.HomeTeam = static_cast<std::uint8_t>(home);
  return game;
}

// Team 2 plays at home in the east, team 3 in the west (Pacific).
int ZoneOf(int team) { return team == 3 ? 3 : 0; }

// The result is a place in the list counted from 1, and 0 means that no game is marked.
int Next(const std::vector<ScheduleGame>& games) {
  Schedule schedule;
  schedule.ScheduleGames = games;
  return NextMarkedGame(schedule, ZoneOf);
}

TEST(AutoplayRunnerTest, TheNextGameGoesByWeekThenWeekdayThenTimeZone) {
  // Weekdays are numbered from Sunday as 1, with 0 for a game without a date. The playing week
  // does not follow these numbers: Wednesday (4) comes before Saturday (7), which comes before
  // undated (0), Sunday (1) and Monday (2).
  constexpr int kSun = 1, kMon = 2, kTue = 3, kWed = 4, kSat = 7, kUndated = 0;
  struct Case {
    const char* name;
    std::vector<ScheduleGame> games;
    int next;
  };
  // In "week dominates" the second game is later by weekday and by zone, yet it wins because week
  // 2 precedes week 3, so next is 2. Among equal keys the first marked game wins: there game 1 is
  // unplayed but not marked, which leaves 2 ahead of 3.
  const std::vector<Case> cases = {
      {"nothing marked", {Marked(1, kSun, 2, kGameUnplayed), Marked(1, kSun, 2, kGamePlayed)}, 0},
      {"equal keys: the lower index", {Marked(2, kSun, 2, kGameUnplayed), Marked(2, kSun, 2), Marked(2, kSun, 2)}, 2},
      {"week dominates", {Marked(3, kWed, 2), Marked(2, kTue, 3)}, 2},
      {"Sunday before Monday", {Marked(4, kMon, 2), Marked(4, kSun, 2)}, 2},
      {"Saturday before Sunday", {Marked(4, kSun, 2), Marked(4, kSat, 2)}, 2},
      {"Wednesday opens the week", {Marked(4, kTue, 2), Marked(4, kSat, 2), Marked(4, kWed, 2)}, 3},
      {"undated between Saturday and Sunday", {Marked(4, kSun, 2), Marked(4, kUndated, 2), Marked(4, kSat, 2)}, 3},
      {"undated before Sunday", {Marked(4, kSun, 2), Marked(4, kUndated, 2)}, 2},
      {"east before west", {Marked(5, kSun, 3), Marked(5, kSun, 2)}, 2},
      {"played games are passed over", {Marked(1, kSun, 2, kGamePlayed), Marked(6, kSun, 2)}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Next(c.games), c.next) << c.name;
  // Compares the keys themselves: a Tuesday game in the west in week 1 must stay below a Wednesday
  // game in the east in week 2, so weekday and zone may not outweigh a week.
  EXPECT_LT(AutoplayOrderKey(Marked(1, kTue, 3), 3), AutoplayOrderKey(Marked(2, kWed, 2), 0));
}

// A small generated league opened as the program opens it, with a few of
// its games marked.
struct RunnerLeague {
  // The teams have to be in place before the schedule is loaded, because the loader takes their
  // city names. The marks are set in memory only and reach the disk when something saves the
  // schedule.
  explicit RunnerLeague(int marked) {
    program.setup.LeagueFolder = prepared.league.Folder();
    program.setup.record.DisplaySpeed = "INSTANT";
    program.eraTables = *prepared.era;
    LoadParks(prepared.league.ProgramFolder(), program.parks);
    league.rules = prepared.rules;
    league.teams = *prepared.teams;
    EXPECT_TRUE(LoadSchedule(Folder(), league.teams.TeamCities, league.schedule, prompt));
    auto& games = league.schedule.ScheduleGames;
    // The second condition keeps the loop inside the list when fewer games exist than are to be
    // marked.
    for (int i = 0; i < marked && i < static_cast<int>(games.size()); ++i)
      games[static_cast<std::size_t>(i)].GameStatus = kGamePlayNext;
    // With "C" on both sides no game asks for the game screen. A test that wants such a game
    // changes the coach afterwards.
    for (ScheduleGame& game : games) {
      game.VisitorCoach = "C";
      game.HomeCoach = "C";
    }
    // A fixed seed gives every run of these tests the same draws.
    SeedRandom(2024);
  }

  const std::filesystem::path& Folder() { return prepared.league.Folder(); }
  // Loads a separate copy from the folder and leaves league.schedule alone, so the two can be
  // compared.
  Schedule SkedOnDisk() {
    Schedule onDisk;
    EXPECT_TRUE(LoadSchedule(Folder(), league.teams.TeamCities, onDisk, prompt));
    return onDisk;
  }

  test::PreparedLeague prepared;
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
};

struct Listener : AutoplayListener {
  void GameStarted(const Game&, int index) override { started.push_back(index); }
  void GameEnded(const Game&, int index) override { ended.push_back(index); }
  // A listener that leaves a game at one of its moments follows it.
  bool FollowsLive() const override { return exitAt > 0; }
  // Counts the moments and leaves from inside the callback, while the game is still being played.
  // With exitAt at 0 it only counts.
  void NowPlaying(Game&) override {
    ++moments;
    if (exitAt > 0 && moments == exitAt && runner != nullptr) runner->Exit();
  }
  std::vector<int> started;
  std::vector<int> ended;
  int moments = 0;
  int exitAt = 0;
  // Not owned. It is filled in after construction, because the runner itself takes the listener in
  // its constructor.
  AutoplayRunner* runner = nullptr;
};

TEST(AutoplayRunnerTest, AHeadlessRunPlaysEveryMarkedGameAndSavesIt) {
  RunnerLeague l(3);
  const int total = l.league.schedule.ScheduleGameCount();
  // More than three games are needed so that at least one unmarked game is left to prove
  // untouched.
  ASSERT_GT(total, 3);
  Listener heard;
  AutoplayRunner runner(l.program, l.league, l.prompt, &heard, true);
  const AutoplayRunner::HeadlessRun run = runner.RunHeadless();

  EXPECT_EQ(run.played, 3);
  EXPECT_EQ(run.last, AutoplayStart::RunEnded);
  EXPECT_EQ(heard.started, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(heard.ended, heard.started);
  // Nobody follows the games, so the week's are played side by side and
  // none calls in at its moments.
  EXPECT_EQ(heard.moments, 0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // history.
  EXPECT_TRUE(l.prompt.History().empty()) << l.prompt.History().front().text;
  EXPECT_FALSE(l.program.AutoplayRunning);

  const Schedule onDisk = l.SkedOnDisk();
  ASSERT_EQ(onDisk.ScheduleGameCount(), total);
  std::vector<int> boxes;
  for (int i = 0; i < total; ++i) {
    const ScheduleGame& game = onDisk.ScheduleGames[static_cast<std::size_t>(i)];
    if (i < 3) {
      EXPECT_EQ(game.GameStatus, kGamePlayed) << i;
      EXPECT_NE(game.ScoreText.find('-'), std::string::npos) << game.ScoreText;
      EXPECT_GT(game.BoxNumber, 0);
      boxes.push_back(game.BoxNumber);
    } else {
      EXPECT_EQ(game.GameStatus, kGameUnplayed) << i;
    }
  }
  // Box numbers are handed out from 1 in the order of play, which here is also the order of the
  // schedule.
  EXPECT_EQ(boxes, (std::vector<int>{1, 2, 3}));

  // The leaders the run kept in memory reach the file when it ends.
  FolderSession season(l.Folder());
  LeagueLeadersRecord leaders;
  ASSERT_TRUE(ReadLeagueLeaders(season, leaders));
  EXPECT_EQ(leaders.Marker, kLeagueLeadersMarker);
  // The file must equal the totals still held in memory, so nothing counted during the run was
  // lost on the way.
  EXPECT_EQ(leaders.Values, l.league.leaders.record.Values);

  // A second Play with nothing marked says so.
  l.prompt.ClearHistory();
  // The first run turned all three marks into played games, so a new runner on the same league
  // finds nothing to do.
  AutoplayRunner again(l.program, l.league, l.prompt);
  EXPECT_EQ(again.StartRequest(), AutoplayStart::NothingMarked);
  ASSERT_EQ(l.prompt.History().size(), 1u);
  EXPECT_EQ(l.prompt.History()[0].text, kNoGamesMarkedMessage);
}

TEST(AutoplayRunnerTest, AGameForTheGameScreenEndsAHeadlessRunWithItsName) {
  RunnerLeague l(2);
  ScheduleGame& second = l.league.schedule.ScheduleGames[1];
  // A lower-case letter is enough to send the game to the game screen. The first game keeps its
  // "C" coaches and is played.
  second.HomeCoach = "h";
  const std::string home = l.league.teams.TeamCities[second.HomeTeam];
  AutoplayRunner runner(l.program, l.league, l.prompt, nullptr, true);
  const AutoplayRunner::HeadlessRun run = runner.RunHeadless();
  EXPECT_EQ(run.played, 1);
  EXPECT_EQ(run.last, AutoplayStart::NeedsGameScreen);
  ASSERT_EQ(l.prompt.History().size(), 1u);
  EXPECT_NE(l.prompt.History()[0].text.find(home), std::string::npos) << l.prompt.History()[0].text;
  const Schedule onDisk = l.SkedOnDisk();
  // The game finished before the stop stays saved, and the one that stopped the run keeps its
  // mark, so it can still be played.
  EXPECT_EQ(onDisk.ScheduleGames[0].GameStatus, kGamePlayed);
  EXPECT_EQ(onDisk.ScheduleGames[1].GameStatus, kGamePlayNext);
}

TEST(AutoplayRunnerTest, ExitDropsTheGameAndEveryMark) {
  RunnerLeague l(3);
  Listener heard;
  // The 40th moment falls within the first game, which is why only game 1 is ever started.
  heard.exitAt = 40;
  AutoplayRunner runner(l.program, l.league, l.prompt, &heard, true);
  // Must be set before the run: the listener does not call Exit while this pointer is null.
  heard.runner = &runner;
  const AutoplayRunner::HeadlessRun run = runner.RunHeadless();
  EXPECT_EQ(heard.started, (std::vector<int>{1}));
  EXPECT_TRUE(runner.Flags().GameAbandoned);
  // An empty tick means that no further start is due, so a window's timer would not begin the next
  // game.
  EXPECT_FALSE(runner.TimerTick().has_value());
  EXPECT_EQ(run.played, 0);
  EXPECT_EQ(run.last, AutoplayStart::Dropped);
  // The marks of the two games that never began are cleared as well, and the abandoned game has no
  // box number.
  for (const ScheduleGame& game : l.SkedOnDisk().ScheduleGames) {
    EXPECT_EQ(game.GameStatus, kGameUnplayed);
    EXPECT_EQ(game.BoxNumber, 0);
  }
}

// A save that fails (a folder where the game's box score goes) stops the run
// at that game with one message, and the game stays marked to play.
TEST(AutoplayRunnerTest, AFailedSaveStopsTheRunAndTheGameStaysUnplayed) {
  RunnerLeague l(3);
  // The first game saved gets box number 1, and a directory of that name keeps its file from being
  // written.
  std::filesystem::create_directory(l.Folder() / "BOX1.BOX");
  const ScheduleGame& first = l.league.schedule.ScheduleGames[0];
  const std::string visitor = l.league.teams.TeamCities[first.VisitorTeam];
  const std::string home = l.league.teams.TeamCities[first.HomeTeam];
  AutoplayRunner runner(l.program, l.league, l.prompt, nullptr, true);

  EXPECT_EQ(runner.StartRequest(), AutoplayStart::SaveFailed);
  EXPECT_FALSE(runner.TimerTick().has_value()) << "the timer would play the game again";
  EXPECT_FALSE(l.program.AutoplayRunning);
  EXPECT_FALSE(l.program.GameInProgress);
  ASSERT_EQ(l.prompt.History().size(), 1u);
  const std::string& told = l.prompt.History()[0].text;
  // City names are trimmed before the search, so blanks around a stored name do not matter.
  EXPECT_NE(told.find(std::string(TrimBlanks(visitor))), std::string::npos) << told;
  EXPECT_NE(told.find(std::string(TrimBlanks(home))), std::string::npos) << told;
  // Memory and disk have to agree that the game is still to be played. If one of them said
  // otherwise, a later run could skip it.
  EXPECT_EQ(l.league.schedule.ScheduleGames[0].GameStatus, kGamePlayNext);
  EXPECT_EQ(l.SkedOnDisk().ScheduleGames[0].GameStatus, kGamePlayNext);

  // A headless run over the same folder stops at the same game.
  l.prompt.ClearHistory();
  const AutoplayRunner::HeadlessRun run = runner.RunHeadless();
  EXPECT_EQ(run.played, 0);
  EXPECT_EQ(run.last, AutoplayStart::SaveFailed);
  EXPECT_EQ(l.prompt.History().size(), 1u);
}

// A game's injury lines go with its saves: a game whose saves fail leaves
// none, and the same game played again books its own lines once.
TEST(AutoplayRunnerTest, AGamesInjuryLinesGoWithItsSaves) {
  test::DemoSeason season;
  const std::filesystem::path history = season.Folder() / std::string(kInjuryHistoryFileName);
  // Reads at most 64 MiB. A history that cannot be read counts as empty text, so before may be
  // empty too.
  const auto readHistory = [&] {
    const auto bytes = ReadWholeFile(history, 64u << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  };
  const std::string before = readHistory();
  // A folder where the first game's box score goes refuses its whole commit.
  const std::filesystem::path box = season.Folder() / BoxScoreFileName(1);
  std::filesystem::create_directory(box);

  // The first draw seed whose first game has an injury line.
  std::string lines;
  std::uint64_t seed = 1;
  // Each seed starts from a freshly opened season, and the blocked save makes the run fail at its
  // first game. The loop ends with the first seed whose game has pending injury lines, or after
  // seed 20.
  for (; seed <= 20 && lines.empty(); ++seed) {
    season.Open();
    season.MarkWeeks(1);
    season.prompt.ClearHistory();
    SeedRandom(seed);
    AutoplayRunner runner(season.program, season.season, season.prompt, nullptr, true);
    const AutoplayRunner::HeadlessRun run = runner.RunHeadless();
    ASSERT_EQ(run.last, AutoplayStart::SaveFailed);
    // After a failed save the runner still holds the game, and its pending lines can be read from
    // there.
    ASSERT_NE(runner.CurrentGame(), nullptr);
    // Puts each line into the form it has in the file, in quotes and ended by CR LF, so that it
    // can be compared with the file's bytes.
    for (const std::string& line : runner.CurrentGame()->tables.InjuryHistoryPending) lines += "\"" + line + "\"\r\n";
    EXPECT_EQ(readHistory(), before) << "a game never booked left injury lines behind";
  }
  ASSERT_FALSE(lines.empty()) << "no first game with an injury";
  // The loop raises seed once more before it tests lines. If seed 3 gave the lines, it stands at 4
  // here and goes back to 3.
  --seed;

  // With the directory gone the same seed replays the same first game, and this time its save goes
  // through.
  std::filesystem::remove(box);
  season.Open();
  season.MarkWeeks(1);
  const AutoplayRunner::HeadlessRun run = season.Play(seed);
  EXPECT_EQ(run.played, 16);
  const std::string after = readHistory();
  ASSERT_TRUE(after.starts_with(before + lines)) << "the replayed game's lines come first, once";
  // The search starts one character past the beginning of the expected copy, so it can only find a
  // second one.
  EXPECT_EQ(after.find(lines, before.size() + 1), std::string::npos) << "the failed attempt's lines were booked too";
}

}  // namespace
}  // namespace fb
