#pragma once
// The autoplay runner: plays the schedule games marked "N", one after
// another, each instantly with the computer coaching both sides and every
// end-of-game save. The Scheduled Games window drives it with its Play
// command, its timer and its stop commands; a headless run makes the same
// start requests in a loop. A game that needs the game screen (a human coach,
// or the "REGULAR" display speed) ends a headless run instead.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/InstantHost.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "season/GameEnvironmentOwner.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/ScheduleFile.h"
#include "team/TeamLoad.h"

namespace fb {

inline constexpr const char* kNoGamesMarkedMessage = "No games are marked to play";
inline constexpr const char* kAllGamesPlayedMessage = "All requested games have been played.";

// What the window follows of a run. Every call comes on the thread that runs
// the games.
class AutoplayListener {
 public:
  virtual ~AutoplayListener() = default;
  // Both teams are loaded and the weather drawn; the game starts next.
  virtual void GameStarted(const Game&, int /*gameIndex*/) {}
  // The play box has returned: the game is over and saved, or was dropped.
  virtual void GameEnded(const Game&, int /*gameIndex*/) {}
  // The engine's now-playing moments of a game played out of sight. A pause
  // waits inside this call; the stop commands may be given from it.
  virtual void NowPlaying(Game&) {}
  // A game followed live is played on its own, so that its plays can be
  // shown and paused; the others of a week are played side by side.
  virtual bool FollowsLive() const { return false; }
  // Asked on the thread that runs the games before each save of a week
  // played side by side but the week's first: true leaves the games not yet saved unplayed,
  // their marks kept.
  virtual bool StopRequested() const { return false; }
};

// The order of the marked games: week first, then the weekday (Wednesday
// first, undated games before Sunday, Tuesday last), then the home team's
// time zone, east before west.
int AutoplayOrderKey(const ScheduleGame& game, int homeTimeZone);

// The 1-based index of the marked game with the smallest key, the lowest
// index among equal keys; 0 when no game is marked.
int NextMarkedGame(const Schedule& schedule, const std::function<int(int homeTeam)>& timeZoneOf);

// What leaving the Scheduled Games window saves: the schedule, and the
// leaders kept in memory during a run (only a table read from this league's
// folder). Failures are told through `prompt`.
void SaveScheduleAndLeaders(const ProgramState& program, League& league, Prompt& prompt);

// What one start request did.
enum class AutoplayStart {
  Swallowed,        // the request that follows a Join
  NothingMarked,    // the user's Play found no marked game
  RunEnded,         // no marked game is left
  Played,           // a game was played instantly to its end
  Dropped,          // the game was left with Exit and stays unplayed
  TeamNotLoaded,    // a team of the game could not be loaded; the run stops
  SaveFailed,       // the game or the schedule could not be saved; the game
                    // stays unplayed and the run stops
  NeedsGameScreen,  // the game is to be played on the game screen
};

// The runner's state that the window reads and its commands change.
struct AutoplayFlags {
  bool AutoplayStopRequested = false;
  bool AutoplayPause = false;
  bool AutoplayFinishGame = false;
  bool AutoplayNextPlay = false;
  bool GameAbandoned = false;
  bool JoinPending = false;
  bool NowPlayingLive = false;
  bool StartedByTimer = false;
  bool ScheduleGameFlag = false;
  bool GameSetupCancelled = false;
  int CurrentGameIndex = 0;
  int CurrentWeek = 0;
};

class AutoplayRunner {
 public:
  // The program and the open league: their rules, teams, schedule and
  // leaders; each game's environment comes from `owner`. `prompt` shows the
  // runner's messages and the failures of the saves. The window is taken as
  // shown unless `headless`.
  AutoplayRunner(GameEnvironmentOwner& owner, ProgramState& program, League& league, Prompt& prompt,
                 AutoplayListener* listener = nullptr, bool headless = false);
  // A runner with an owner of its own, for a run outside the program's
  // windows.
  AutoplayRunner(ProgramState& program, League& league, Prompt& prompt, AutoplayListener* listener = nullptr,
                 bool headless = false);
  AutoplayRunner(const AutoplayRunner&) = delete;
  AutoplayRunner& operator=(const AutoplayRunner&) = delete;
  ~AutoplayRunner();

  // The Play command, and the timer's request.
  AutoplayStart StartRequest();
  // The timer: nothing while a pause waits, after Finish or Exit, or when no
  // run goes on; otherwise the next start request.
  std::optional<AutoplayStart> TimerTick();

  // Stops the run after the current game; the marks stay.
  void Pause();
  // Drops the current game (during a pause): it stays unplayed and every
  // mark is cleared.
  void Exit();
  // Leaves the window: every mark is cleared and the schedule and leaders
  // saved. False, and nothing done, while a pause waits.
  bool Cancel();
  // No more pauses in this game, and no next game.
  void Finish();
  // The user takes over the current game on the game screen, coaching both
  // sides. False, and nothing done, once the game is decided.
  bool Join();
  // The schedule, and the leaders kept in memory during the run.
  void UnloadAutoPlayStuff();

  struct HeadlessRun {
    int played = 0;
    AutoplayStart last = AutoplayStart::RunEnded;
  };
  // Plays the marked games as the timer would, until none is left or one
  // stops the run; then saves as leaving the window does. Disk syncs wait
  // for the end of the run.
  HeadlessRun RunHeadless();

  // The games of one week share no team, so they are played side by side on
  // up to `threads` threads and saved one at a time in the order of the
  // schedule. Each game draws from a generator of its own, seeded from the
  // run's first draw and the game's schedule index, so the folder a run
  // leaves is the same for any number of threads. The machine's cores, up to
  // eight, unless set.
  void SetWorkerThreads(int threads);

  const AutoplayFlags& Flags() const { return flags_; }
  // "week 3, Home City at Away City" of the 1-based schedule index.
  std::string GameName(int index) const;
  // The message that stops a run before a game for the game screen.
  std::string NeedsGameScreenMessage(int index) const;
  // The game being played or last played; null before the first.
  Game* CurrentGame() { return game_.get(); }
  // The environment of the game being played or last played.
  GameEnvironment& Env() { return *env_; }

 private:
  class RunnerHost;
  struct Lane;
  struct WeekGame;
  class WeekTurns;
  class WeekThreads;
  class DiskCatchUp;

  bool SaveScheduleNow();
  std::uint64_t GameSeed(int index);
  bool PlaysSideBySide(int index) const;
  std::vector<int> WeekOrder(int first);
  AutoplayStart PlayWeek(const std::vector<int>& order);
  void PlayOnLane(Lane& lane, WeekGame& week);
  // Writes the game plans the loads of the week's first `loaded` games
  // handed on; the games before the first whose plans could not be written.
  std::size_t WriteHandedOnPlans(const std::vector<std::unique_ptr<WeekGame>>& week, std::size_t loaded);
  void SaveInTurn(WeekGame& week, std::size_t slot, bool& stopped);
  AutoplayStart HandOnPlayedGame();
  // A game made ahead on a thread of the last week, or a new one.
  std::unique_ptr<Game> TakeSpareGame();
  void HandOnSavedGames();
  // `dropOnFailure`: a game whose load fails is thrown away, and its sides
  // need not be kept for the put-back. A load on a thread beside others
  // hands its game-plan writes to `planWrites` and draws the weather from
  // `draws` (this thread's generator).
  bool LoadScheduledGame(Game& game, int index, FolderSession* folder, Prompt& prompt, LeagueRulesRecord& rules,
                         bool dropOnFailure = false, std::vector<HandedOnGamePlan>* planWrites = nullptr,
                         FormulaDraws* draws = nullptr);
  void EndRun();
  AutoplayStart StopAfterFailedSave();
  bool PrepareScheduledGame(int index);
  void QuickAutoLoadAndPlay();
  void ClearMarks();
  bool NeedsGameScreen(const Game& game) const;
  int HomeTimeZone(int team);

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  AutoplayListener* listener_;
  bool headless_;
  AutoplayFlags flags_;

  std::unique_ptr<GameEnvironmentOwner> ownOwner_;
  GameEnvironmentOwner& owner_;
  GameDraws draws_;
  InstantHost instant_;
  std::unique_ptr<RunnerHost> host_;
  std::unique_ptr<GameEnvironment> env_;

  std::unique_ptr<Game> game_;
  // By team slot: the home team's time zone as last read; -1 not yet read.
  std::vector<int> timeZones_;

  int workerThreads_;
  std::optional<std::uint64_t> runSeed_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  // Games of the week played side by side and saved, handed on one by one
  // as the start requests come.
  std::deque<std::unique_ptr<WeekGame>> played_;
  // Games handed on and done with, freed beside the next week's saves.
  std::vector<std::unique_ptr<Game>> retired_;
  // New games made by those threads for the next week's loads.
  std::vector<std::unique_ptr<Game>> spareGames_;
  // The threads the weeks are played on, kept from the first week played
  // side by side to the runner's end.
  std::unique_ptr<WeekThreads> weekThreads_;
  // A headless run syncs once at its end; meanwhile each week's saves are
  // taken to the disk behind the next week's games.
  std::unique_ptr<DiskCatchUp> diskCatchUp_;
};

}  // namespace fb
