// A game on the game thread, its people answered by a script on another
// thread, plays exactly as the same game answered on its own thread; and a
// game abandoned at a question ends its thread and leaves the league's files
// as they were.

#include <gtest/gtest.h>

#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "season/GameThreadHost.h"
#include "store/RandomDraw.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

using test::RealLeague;

constexpr std::uint64_t kSeed = 53;
constexpr int kVisitor = 2;
constexpr int kHome = 5;

// How the two human coaches answer: plain calls in turn, no draw of their
// own, so the answers cannot move the game's generator from either thread.
struct PeopleScript {
  int offenseCalls = 0;
  int questions = 0;

  void CallOffense(Game& game) {
    static const char* const kCalls[] = {"DIVE", "SWEEP", "SLANT"};
    game.offense.OffensivePlayCall = kCalls[offenseCalls++ % 3];
    ++questions;
  }
  void CallDefense(Game& game) {
    game.defense.DefensivePlayCall = "BASIC";
    ++questions;
  }
  SpecialTeamsAnswer SpecialTeams() {
    ++questions;
    return {};
  }
  CoinTossChoice CoinToss() {
    ++questions;
    return CoinTossChoice::ReceiveFirstHalf;
  }
};

// The people answered on the game's own thread.
class ScriptedPeopleHost final : public GameHost {
 public:
  void CallOffense(Game& game, PlayBoxCode) override { script.CallOffense(game); }
  void CallDefense(Game& game, PlayBoxCode) override { script.CallDefense(game); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override {
    return script.SpecialTeams();
  }
  AudibleAnswer AskAudible(const Game&, const AudibleOffer&) override { return {}; }
  bool AskDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool AskChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override { return script.CoinToss(); }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return SecondHalfChoice::Receive; }
  bool AskOvertime(const Game&, const OvertimeQuestion&) override { return false; }
  AutoplayResume PauseAutoplay(const Game&) override { return AutoplayResume::Continue; }
  void Pace(PaceKind, int) override {}

  PeopleScript script;
};

// The window thread of the test: runs what the game thread posts, in order.
class AnswererThread {
 public:
  AnswererThread() : thread_([this] { Loop(); }) {}
  ~AnswererThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    thread_.join();
  }

  GameRequestPost Poster() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ready_.notify_all();
    };
  }
  std::thread::id Id() const { return thread_.get_id(); }

 private:
  void Loop() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

// The people answered on the answerer thread, each request at once unless
// the test holds it.
class ScriptedWindowSide final : public GameWindowSide {
 public:
  explicit ScriptedWindowSide(ComputerDecisions& computer) : GameWindowSide(computer) {}

  // The calls run on the game thread, as the screen's panels' do.
  void CallOffense(Game& game, PlayBoxCode, GameReply<CoachCall> reply) override {
    Note();
    if (Hold(game)) return;
    reply([this](Game& g, GameEnvironment&) {
      if (std::this_thread::get_id() == expectedThread) offThread = true;
      script.CallOffense(g);
      return CallVerdict::Take();
    });
  }
  void CallDefense(Game&, PlayBoxCode, GameReply<CoachCall> reply) override {
    Note();
    reply([this](Game& g, GameEnvironment&) {
      script.CallDefense(g);
      return CallVerdict::Take();
    });
  }
  void ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&, GameReply<SpecialTeamsAnswer> reply) override {
    Note();
    reply(script.SpecialTeams());
  }
  void AskAudible(const Game&, const AudibleOffer&, GameReply<AudibleAnswer> reply) override {
    Note();
    reply({});
  }
  void AskDefenseTimeout(const Game&, int, GameReply<bool> reply) override {
    Note();
    reply(false);
  }
  void DecidePenalty(const Game&, const PenaltyQuestion&, GameReply<PenaltyAnswer> reply) override {
    Note();
    if (holdAtPenalty) {
      holdAtPenalty = false;
      stopped.set_value(true);
      return;
    }
    reply({});
  }
  void AskChallenge(const Game&, const ChallengeQuestion&, GameReply<bool> reply) override {
    Note();
    reply(false);
  }
  void ChooseCoinToss(const Game&, const CoinTossQuestion&, GameReply<CoinTossChoice> reply) override {
    Note();
    reply(script.CoinToss());
  }
  void ChooseSecondHalf(const Game&, int, GameReply<SecondHalfChoice> reply) override {
    Note();
    reply(SecondHalfChoice::Receive);
  }
  void AskOvertime(const Game&, const OvertimeQuestion&, GameReply<bool> reply) override {
    Note();
    reply(false);
  }
  void UpdateScreen(const Game&, ScreenUpdate, GameReply<void> reply) override {
    Note();
    ++notices;
    reply();
  }
  void Inform(std::string_view, std::string_view, GameReply<void> reply) override { reply(); }
  void AskYesNo(std::string_view, std::string_view, PromptKind, GameReply<bool> reply) override { reply(true); }
  void AskYesNoCancel(std::string_view, std::string_view, GameReply<PromptAnswer> reply) override {
    reply(PromptAnswer::Yes);
  }

  PeopleScript script;
  int notices = 0;
  std::thread::id expectedThread;
  bool offThread = false;
  // Set to hold the first offence call of this quarter: the request stays
  // pending and `stopped` says true (false when the game ends first).
  int holdInQuarter = 0;
  // Set to hold the first penalty question a person is asked instead.
  bool holdAtPenalty = false;
  std::promise<bool> stopped;

 private:
  void Note() {
    if (std::this_thread::get_id() != expectedThread) offThread = true;
  }
  bool Hold(const Game& game) {
    if (holdInQuarter == 0 || game.situation.Quarter < holdInQuarter) return false;
    holdInQuarter = 0;
    stopped.set_value(true);
    return true;
  }
};

std::string PlayLogOf(const Game& game) {
  std::ostringstream log;
  for (int row = 1; row <= game.situation.DriveGridRowCount; ++row) log << game.log.DriveGridRows[row].Text() << '\n';
  log << "score " << game.situation.Score[1] << '-' << game.situation.Score[2];
  return log.str();
}

// Both coaches are people; the game is taken to its end as the screen takes
// it, one stop at a time.
PlayBoxStop PlayToTheEnd(Game& game, GameEnvironment& env) {
  StartQuickAutoplayGame(game, env, nullptr);
  GameFlow flow(game, env);
  PlayBoxStop stop = PlayBoxStop::SpectatorTick;
  for (int tick = 0; tick < 20000; ++tick) {
    game.modes.SpectatorStepDone = false;
    stop = SetPlaybox(flow);
    if (stop == PlayBoxStop::GameDone) break;
  }
  return stop;
}

std::unique_ptr<Game> PeopleGame(RealLeague& l) {
  auto game = std::make_unique<Game>();
  if (!l.league.Load(*game, kVisitor, kHome)) return nullptr;
  game->situation.CoachControl = {' ', 'H', 'H', ' ', ' '};
  return game;
}

// The environment of `l` with another host, the coach and the snap phases
// joined to it.
GameEnvironment ThreadEnvironment(RealLeague& l, GameThreadHost& host) {
  GameEnvironment env = l.league.environment.WithHost(host);
  env.narration = &l.league.environment.gameNarration;
  env.postGame = &l.records;
  env.prompt = &host.GamePrompt();
  return env;
}

// Joins the environment to the host that runs the game with it.
void Attach(RealLeague& l, GameThreadHost& host, GameEnvironment& env) {
  host.SetEnvironment(&env);
  l.league.environment.engineSnap.Attach(env);
  l.league.environment.realCoach.Attach(env);
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FolderImage(const std::filesystem::path& folder) {
  std::map<std::string, std::string> image;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    image[entry.path().lexically_relative(folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return image;
}

TEST(GameThreadHost, APeopleGameOnTheGameThreadPlaysAsOnItsOwnThread) {
  ScriptedPeopleHost syncHost;
  RealLeague l(&syncHost, true);
  l.league.environment.program->setup.record.DisplaySpeed = "REGULAR";
  // The games' resume points go to the league, not the working folder.
  l.league.environment.program->setup.LeagueFolder = l.league.league.Folder();

  auto reference = PeopleGame(l);
  ASSERT_NE(reference, nullptr);
  SeedRandom(kSeed);
  EXPECT_EQ(PlayToTheEnd(*reference, l.league.Env()), PlayBoxStop::GameDone);
  const std::string expected = PlayLogOf(*reference);
  ASSERT_GT(syncHost.script.questions, 0) << "the people were asked";
  const int finishedBefore = l.finishedGames;

  // The test's own generator moves meanwhile: the game's must not follow.
  SeedRandom(1);
  AnswererThread answerer;
  ScriptedWindowSide window(l.league.environment.realCoach);
  window.expectedThread = answerer.Id();
  GameThreadHost host(l.league.environment.realCoach, window, answerer.Poster());
  GameEnvironment env = ThreadEnvironment(l, host);
  Attach(l, host, env);

  std::promise<std::pair<std::string, GameThreadHost::Outcome>> ended;
  std::thread::id gameThread;
  ASSERT_TRUE(host.RunGame(
      PeopleGame(l), kSeed,
      [&](Game& game) {
        gameThread = std::this_thread::get_id();
        PlayToTheEnd(game, env);
      },
      [&](std::unique_ptr<Game> game, GameThreadHost::Outcome outcome) {
        ended.set_value({PlayLogOf(*game), outcome});
      }));
  EXPECT_FALSE(host.RunGame(std::make_unique<Game>(), kSeed, [](Game&) {}, {})) << "one game at a time";
  for (int i = 0; i < 1000; ++i) RandomReal();
  const auto [log, outcome] = ended.get_future().get();

  EXPECT_EQ(outcome, GameThreadHost::Outcome::Finished);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(window.script.questions, syncHost.script.questions);
  EXPECT_GT(window.notices, 0) << "the screen of a watched game was brought up to date";
  EXPECT_FALSE(window.offThread) << "every request was answered on the answerer thread";
  EXPECT_NE(gameThread, std::this_thread::get_id());
  EXPECT_NE(gameThread, answerer.Id());
  EXPECT_EQ(l.finishedGames, finishedBefore + 1);
  EXPECT_FALSE(host.Running());
}

TEST(GameThreadHost, AGameAbandonedAtAQuestionEndsItsThreadAndWritesNothingMore) {
  ScriptedPeopleHost unused;
  RealLeague l(&unused, true);
  l.league.environment.program->setup.record.DisplaySpeed = "REGULAR";
  const std::filesystem::path folder = l.league.league.Folder();
  l.league.environment.program->setup.LeagueFolder = folder;

  AnswererThread answerer;
  ScriptedWindowSide window(l.league.environment.realCoach);
  window.expectedThread = answerer.Id();
  window.holdInQuarter = 3;
  bool doneCalled = false;
  std::map<std::string, std::string> atTheQuestion;
  {
    GameThreadHost host(l.league.environment.realCoach, window, answerer.Poster());
    GameEnvironment env = ThreadEnvironment(l, host);
    Attach(l, host, env);
    ASSERT_TRUE(host.RunGame(
        PeopleGame(l), kSeed, [&](Game& game) { PlayToTheEnd(game, env); },
        [&](std::unique_ptr<Game>, GameThreadHost::Outcome) {
          doneCalled = true;
          window.stopped.set_value(false);
        }));
    ASSERT_TRUE(window.stopped.get_future().get()) << "the game reached the third quarter";
    // The game waits for the third quarter's first call.
    atTheQuestion = FolderImage(folder);
    EXPECT_TRUE(host.Running());
    host.Abandon();
    EXPECT_FALSE(host.Running());
  }
  EXPECT_FALSE(doneCalled);
  EXPECT_EQ(l.finishedGames, 0) << "the end of the game never ran";
  EXPECT_EQ(FolderImage(folder), atTheQuestion);
}

// The folder without the saved game that every resume point rewrites.
std::map<std::string, std::string> WithoutSavedGame(std::map<std::string, std::string> image) {
  std::erase_if(image, [](const auto& entry) {
    std::string extension = std::filesystem::path(entry.first).extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == ".HAL";
  });
  return image;
}

TEST(GameThreadHost, AGameAbandonedAtAPenaltyQuestionWritesNothingButItsSavedGame) {
  ScriptedPeopleHost unused;
  RealLeague l(&unused, true);
  l.league.environment.program->setup.record.DisplaySpeed = "REGULAR";
  const std::filesystem::path folder = l.league.league.Folder();
  l.league.environment.program->setup.LeagueFolder = folder;
  const auto before = FolderImage(folder);

  AnswererThread answerer;
  ScriptedWindowSide window(l.league.environment.realCoach);
  window.expectedThread = answerer.Id();
  window.holdAtPenalty = true;
  bool doneCalled = false;
  {
    GameThreadHost host(l.league.environment.realCoach, window, answerer.Poster());
    GameEnvironment env = ThreadEnvironment(l, host);
    Attach(l, host, env);
    ASSERT_TRUE(host.RunGame(
        PeopleGame(l), kSeed, [&](Game& game) { PlayToTheEnd(game, env); },
        [&](std::unique_ptr<Game>, GameThreadHost::Outcome) {
          doneCalled = true;
          window.stopped.set_value(false);
        }));
    ASSERT_TRUE(window.stopped.get_future().get()) << "a person was asked about a penalty";
    EXPECT_TRUE(host.Running());
    host.Abandon();
    EXPECT_FALSE(host.Running()) << "the game thread has been joined";
  }
  EXPECT_FALSE(doneCalled);
  EXPECT_EQ(l.finishedGames, 0);
  const auto after = FolderImage(folder);
  EXPECT_EQ(WithoutSavedGame(after), WithoutSavedGame(before));
  EXPECT_FALSE(window.offThread);
}

}  // namespace
}  // namespace fb
