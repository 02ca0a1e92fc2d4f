#pragma once
// An autoplay session of the demo season on the game thread, the way the
// Scheduled Games window runs it, with this thread in the window's place:
// what the game thread posts runs here in order, and a script answers the
// key-play pauses.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/Game.h"
#include "season/AutoplaySession.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameThreadHost.h"
#include "support/DemoSeason.h"

namespace fb::test {

// The window thread's queue.
class PostedTasks {
 public:
  GameRequestPost Poster() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ready_.notify_all();
    };
  }
  // Runs the posted tasks as they come until `done` holds.
  void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

// The window's side: its messages go to the season's prompt; a pause is
// answered by `onPause` (Continue without one).
class ScriptedWindowSide final : public GameWindowSide {
 public:
  ScriptedWindowSide(ComputerDecisions& computer, Prompt& prompt) : GameWindowSide(computer), prompt_(prompt) {}

  void PauseAutoplay(const Game& game, GameReply<AutoplayResume> reply) override {
    ++pauses;
    reply(onPause ? onPause(game) : AutoplayResume::Continue);
  }
  void Inform(std::string_view message, std::string_view title, GameReply<void> reply) override {
    prompt_.Inform(message, title);
    reply();
  }
  void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) override {
    reply(prompt_.AskYesNo(question, title, kind));
  }
  void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) override {
    reply(prompt_.AskYesNoCancel(question, title));
  }

  std::function<AutoplayResume(const Game&)> onPause;
  int pauses = 0;

 private:
  Prompt& prompt_;
};

struct SessionOutcome {
  AutoplayStart last = AutoplayStart::RunEnded;
  int played = 0;
  int started = 0;
  GameThreadHost::Outcome thread = GameThreadHost::Outcome::Failed;
};

class SessionRun {
 public:
  explicit SessionRun(DemoSeason& demo)
      : demo_(demo),
        owner_(demo.program, demo.season, demo.prompt),
        games_(owner_, tasks_.Poster()),
        side(owner_.Computer(), demo.prompt) {}

  // Plays the marked games from draw seed `seed` until the run stops;
  // `afterGame` runs here after each game with the season it left.
  SessionOutcome Play(std::uint64_t seed, bool followLive = false,
                      std::function<void(AutoplaySession&, const SeasonSnapshot&, int played)> afterGame = {}) {
    SessionOutcome outcome;
    bool finished = false;
    bool done = false;
    AutoplaySession* running = nullptr;
    AutoplayUpdates updates;
    updates.gameStarted = [&outcome](int, int, int, const std::string&, const std::string&) { ++outcome.started; };
    updates.gameEnded = [&](std::shared_ptr<const SeasonSnapshot> season, int played) {
      // The window's models of the season, as the window builds them.
      std::vector<ScheduleGame> games = season->games;
      std::vector<int> zones = season->timeZones;
      models = BuildWeekGrid(games, zones, season->cities, season->records, 1, season->ticker, false).rows.size() +
               BuildStandings(*season, 0, false)[0].rows.size() + BuildLeaderGrids(season->leaders, false).size();
      if (afterGame) afterGame(*running, *season, played);
    };
    updates.finished = [&](AutoplayStart last, int played) {
      outcome.last = last;
      outcome.played = played;
      finished = true;
    };
    AutoplaySession session(owner_, demo_.program, demo_.season, tasks_.Poster(), std::move(updates));
    session.FollowLive(followLive);
    running = &session;
    current = &session;
    const bool started = games_.Play(
        std::make_unique<Game>(), side, seed, [&session](Game&, GameEnvironment& env) { session.Run(env); },
        [&](std::unique_ptr<Game>, GameThreadHost::Outcome how) {
          outcome.thread = how;
          done = true;
        });
    if (!started) return outcome;
    tasks_.RunUntil([&] { return done; });
    current = nullptr;
    if (!finished) outcome.played = -1;
    return outcome;
  }

  std::size_t models = 0;
  // The session of the run going on.
  AutoplaySession* current = nullptr;

 private:
  DemoSeason& demo_;
  PostedTasks tasks_;
  GameEnvironmentOwner owner_;
  GameThreadRunner games_;

 public:
  ScriptedWindowSide side;
};

}  // namespace fb::test
