#pragma once
// One run of the Scheduled Games window: the autoplay runner loops on the
// game thread, one whole game and its saves at a time, while the window
// thread follows it through posted updates and steers it with flags that
// the run reads between games and at its pauses. The window thread never
// waits on the run.

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "season/AutoplayRunner.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameThreadHost.h"
#include "season/KeyPlayPause.h"
#include "season/ScheduledGamesView.h"

namespace fb {

// The now-playing panel of a game followed live.
struct NowPlayingView {
  std::array<std::string, 3> teams;   // by side 1, 2: a blank and the city
  std::array<std::string, 3> scores;  // the score and a blank
  std::array<int, 3> teamNumbers{};
  std::string quarter;
  std::string clock;
  std::string down;
  std::string ballOn;
  int offenseSide = 1;
  std::vector<std::string> newLines;  // the play's narration, then the separator
  bool decided = false;               // the fourth quarter is over with a winner
  // By side: the pictures that pass their checks, empty where none does (a
  // quarterback without one shows the stock figure).
  std::array<std::filesystem::path, 3> logos;
  std::array<std::filesystem::path, 3> uniforms;
  std::array<std::filesystem::path, 3> quarterbacks;
};

// Where the panel's pictures are read.
struct NowPlayingFolders {
  std::filesystem::path logos;
  std::filesystem::path uniforms;
  std::filesystem::path photos;
};

NowPlayingView BuildNowPlayingView(const Game& game, const std::vector<std::string>& cities,
                                   const NowPlayingFolders& folders);
// The picture `name` in `folder` when its name has one of `endings` (the
// last four characters, upper-cased) and the file holds at least
// `minimumBytes`; empty otherwise.
std::filesystem::path PanelPicture(const std::filesystem::path& folder, std::string_view name,
                                   std::initializer_list<std::string_view> endings, std::uintmax_t minimumBytes);
// The down and distance as the panel reads it ("3rd - 4 ", "1st - goal ").
std::string DownText(const Game& game);

// What the window is told, each on the window thread.
struct AutoplayUpdates {
  // A game starts: it is game `played` + 1 of `total`.
  std::function<void(int played, int total, int week, const std::string& visitor, const std::string& home)> gameStarted;
  // A game is over (played, dropped or failed): the season as it left it.
  std::function<void(std::shared_ptr<const SeasonSnapshot>, int played)> gameEnded;
  // After a play of a game followed live.
  std::function<void(const NowPlayingView&)> nowPlaying;
  // The run has stopped: by itself, or as asked.
  std::function<void(AutoplayStart last, int played)> finished;
};

class AutoplaySession {
 public:
  // `post` hands the updates to the window thread. The services must
  // outlive the session; the session must outlive its run.
  AutoplaySession(GameEnvironmentOwner& owner, ProgramState& program, League& league, GameRequestPost post,
                  AutoplayUpdates updates);
  AutoplaySession(const AutoplaySession&) = delete;
  AutoplaySession& operator=(const AutoplaySession&) = delete;
  ~AutoplaySession();

  // Game thread: plays the marked games as the Play command and the timer
  // do, until none is left or the run is stopped. `requests` is the game
  // thread's environment: its prompt reports, its host asks the window at a
  // pause (PauseAutoplay) and answers with the user's command.
  void Run(GameEnvironment& requests);

  // Any thread. Pause: stop after the current game, marks kept. Cancel:
  // stop after the current game, as Pause. Follow live: the panel is
  // updated and the pause rules asked.
  void RequestStop();
  void FollowLive(bool on);
  bool Following() const { return followLive_.load(); }

  // The games marked when the run began.
  int Total() const { return total_; }

 private:
  class Listener;
  void Post(std::function<void()> task);

  GameEnvironmentOwner& owner_;
  ProgramState& program_;
  League& league_;
  GameRequestPost post_;
  AutoplayUpdates updates_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> followLive_{false};
  int total_ = 0;
};

}  // namespace fb
