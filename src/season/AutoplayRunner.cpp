#include "season/AutoplayRunner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/ForwardingGameHost.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "postgame/FinishGame.h"
#include "roster/LineupAutofill.h"
#include "season/WeatherDraw.h"
#include "store/FormationLineups.h"
#include "store/LeagueLeadersFile.h"
#include "store/RandomDraw.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr int kWeekWeight = 100000;
constexpr int kNoKeyYet = 9999999;
constexpr char kAutoplayRunnerComputerCoach = 'C';
constexpr char kAutoplayRunnerHumanCoach = 'H';

// By `WeekdayCode` 0..7: a week runs Wednesday, Thursday, Friday, Saturday,
// undated games, Sunday, Monday, Tuesday.
constexpr std::array<int, 8> kWeekdayOffsets = {400, 500, 600, 700, 10, 100, 200, 300};

char CoachCode(const std::string& code) {
  if (code.empty()) return kAutoplayRunnerComputerCoach;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
}

// More threads than a week has games, or than a desktop has cores, only
// wait on the saves.
constexpr int kMostWorkerThreads = 8;

// The season length below which a team load raises the rules' (to this).
constexpr int kShortestSeasonALoadKeeps = 4;

int MachineThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostWorkerThreads);
}

// splitmix64's finaliser: neighbouring schedule indexes give unrelated
// seeds.
std::uint64_t MixSeed(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// The running counts the engine keeps in the program state. A game of a
// week played side by side counts into a copy of its own; the counts join
// the program's when the game is handed on.
struct EngineTallies {
  std::int64_t manCoverageInterceptions = 0;
  std::int64_t coverManInterceptions = 0;
  ProgramState::PenaltyTallies penalties;
};

EngineTallies TakeTallies(ProgramState& from) {
  EngineTallies taken{std::exchange(from.ManCoverageInterceptions, 0), std::exchange(from.CoverManInterceptions, 0),
                      std::exchange(from.penaltyTallies, {})};
  return taken;
}

void AddTallies(ProgramState& into, const EngineTallies& add) {
  into.ManCoverageInterceptions += add.manCoverageInterceptions;
  into.CoverManInterceptions += add.coverManInterceptions;
  auto& to = into.penaltyTallies;
  const auto& more = add.penalties;
  to.OffensePenaltyTally += more.OffensePenaltyTally;
  to.DefensePenaltyTally += more.DefensePenaltyTally;
  to.SpecialPenaltyTally += more.SpecialPenaltyTally;
  to.InterferenceTally += more.InterferenceTally;
  to.OffenseHoldingTally += more.OffenseHoldingTally;
  to.PersonalFoulTally += more.PersonalFoulTally;
  to.FalseStartTally += more.FalseStartTally;
  to.EncroachmentTally += more.EncroachmentTally;
  to.RoughingPasserTally += more.RoughingPasserTally;
  to.EjectionTally += more.EjectionTally;
}

// The start of a game played instantly with the computer coaching both
// sides: its modes, and the preparation that draws its weather again for the
// month it is played in.
void StartInstantGame(Game& game, GameEnvironment& env, ProgramState& program, FormulaDraws& draws) {
  program.AutoplayRunning = true;
  game.modes.GameOver = false;
  game.prepared.AutoCoinToss = true;
  game.modes.InstantMode = true;
  program.InstantMode = true;
  game.situation.CoachControl[1] = kAutoplayRunnerComputerCoach;
  game.situation.CoachControl[2] = kAutoplayRunnerComputerCoach;
  program.GameInProgress = true;

  ClearPlayResultState(game);
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
  const int park = game.weather.StadiumIndex;
  StartQuickAutoplayGame(game, env, [&](std::string_view month) {
    const int bucket = MonthBucketOf(MonthIndexOf(month));
    ApplyWeather(game, park, SetWeather(program.parks.Park(park), bucket, false, draws));
  });
}

}  // namespace

int AutoplayOrderKey(const ScheduleGame& game, int homeTimeZone) {
  const int offset = game.Weekday < kWeekdayOffsets.size() ? kWeekdayOffsets[game.Weekday] : 0;
  return game.Week * kWeekWeight + offset + homeTimeZone;
}

int NextMarkedGame(const Schedule& schedule, const std::function<int(int homeTeam)>& timeZoneOf) {
  int best = 0;
  int bestKey = kNoKeyYet;
  // From the last game down, equal keys replacing the best: the lowest
  // index wins a tie.
  for (int index = schedule.ScheduleGameCount(); index >= 1; --index) {
    const ScheduleGame& game = schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    if (game.GameStatus != kGamePlayNext) continue;
    const int key = AutoplayOrderKey(game, timeZoneOf(game.HomeTeam));
    if (key <= bestKey) {
      bestKey = key;
      best = index;
    }
  }
  return best;
}

// The instant host with the window's now-playing panel behind it.
class AutoplayRunner::RunnerHost final : public ForwardingGameHost {
 public:
  RunnerHost(InstantHost& instant, AutoplayListener* listener) : ForwardingGameHost(instant), listener_(listener) {}

  void UpdateNowPlaying(Game& game) override {
    if (listener_ != nullptr) listener_->NowPlaying(game);
  }

 private:
  AutoplayListener* listener_;
};

// What a thread of a week played side by side plays with: a copy of the
// program state for the flags and counts the engine sets, and an environment
// owner of its own (coach, snap phases, narration, norms), so that nothing
// one game changes is seen by another.
struct AutoplayRunner::Lane {
  Lane(const ProgramState& main, League& league)
      : program(main), owner(program, league, prompt), host(owner.Computer()) {
    // The lane counts only its own games: the program's counts so far stay
    // with the program, or the first game handed on would add them again.
    TakeTallies(program);
  }

  ProgramState program;
  ScriptedPrompt prompt;
  GameEnvironmentOwner owner;
  InstantHost host;
  GameDraws draws;
  // A game played on it waits for its save.
  bool held = false;
};

// A game of the week, loaded, then played on a lane and saved in its turn.
struct AutoplayRunner::WeekGame {
  int index = 0;
  std::uint64_t seed = 0;
  std::unique_ptr<Game> game;
  // The lane it was played on, and its environment, held until its save.
  Lane* lane = nullptr;
  std::unique_ptr<GameEnvironment> env;
  // The end of the game as worked out on the lane from the game alone,
  // and the modes it left, which the play box changes again after the end.
  bool reachedEnd = false;
  EndOfGameWorkPtr endOfGame;
  GameModes modesAtEnd;
  GameModes modesAfterBox;
  bool saveRan = false;
  EngineTallies tallies;
  PlayTallies plays;
  ScrimmageSnapCounts snaps;
  std::vector<ScriptedPrompt::Shown> told;
  std::exception_ptr error;
  // A load beside the others: whether it succeeded, what it threw, and the
  // game plans it handed on for this thread to write.
  bool loaded = false;
  std::exception_ptr loadError;
  std::vector<HandedOnGamePlan> planWrites;
};

// The games of a week as the lanes finish them and the saver takes them. A
// lane plays on while the saver holds its finished game: it has two lanes'
// worth of state and takes one up again only once its game is saved.
class AutoplayRunner::WeekTurns {
 public:
  explicit WeekTurns(std::size_t games) : played_(games, false), loadEnded_(games, kLoadPending) {}

  // A load beside the others has ended: the games before the first not
  // loaded may be played at once.
  void LoadFinished(std::size_t slot, bool ok) {
    {
      const std::lock_guard lock(mutex_);
      loadEnded_[slot] = ok ? kLoadDone : kLoadFailed;
      while (loaded_ < loadEnded_.size() && loadEnded_[loaded_] == kLoadDone) ++loaded_;
    }
    changed_.notify_all();
  }

  // The games loaded so far; `last` when no more will be.
  // A thread has no more of the week's loads to take.
  void LoadsDone() {
    {
      const std::lock_guard lock(mutex_);
      ++loadersDone_;
    }
    changed_.notify_all();
  }
  void WaitLoadsDone(std::size_t loaders) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return loadersDone_ >= loaders; });
  }

  void Loaded(std::size_t count, bool last) {
    {
      const std::lock_guard lock(mutex_);
      loaded_ = count;
      loadsEnded_ = last;
    }
    changed_.notify_all();
  }
  // False when the week ends before the slot.
  bool WaitLoaded(std::size_t slot) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return loaded_ > slot || loadsEnded_; });
    return loaded_ > slot;
  }

  void Played(std::size_t slot) {
    {
      const std::lock_guard lock(mutex_);
      played_[slot] = true;
    }
    changed_.notify_all();
  }
  void WaitPlayed(std::size_t slot) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return played_[slot]; });
  }
  void Release(Lane& lane) {
    {
      const std::lock_guard lock(mutex_);
      lane.held = false;
    }
    changed_.notify_all();
  }
  void Hold(Lane& lane) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !lane.held; });
    lane.held = true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> played_;
  std::size_t loaded_ = 0;
  bool loadsEnded_ = false;
  std::size_t loadersDone_ = 0;
  static constexpr std::uint8_t kLoadPending = 0, kLoadDone = 1, kLoadFailed = 2;
  std::vector<std::uint8_t> loadEnded_;
};

// The threads a run plays its weeks on, started with the first week played
// side by side and kept to the runner's end: starting them costs the saving
// thread its time once, not once a week. Between weeks they wait.
class AutoplayRunner::WeekThreads {
 public:
  using Job = std::function<void(std::size_t thread)>;

  explicit WeekThreads(std::size_t count) {
    threads_.reserve(count);
    for (std::size_t t = 0; t < count; ++t) threads_.emplace_back([this, t] { Serve(t); });
  }
  ~WeekThreads() {
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    threads_.clear();
  }
  WeekThreads(const WeekThreads&) = delete;
  WeekThreads& operator=(const WeekThreads&) = delete;

  std::size_t Count() const { return threads_.size(); }

  // Runs `job` on threads 0..count-1 and returns at once; Join waits for
  // them. A job started is joined before the next.
  void Start(std::size_t count, Job job) {
    {
      const std::lock_guard lock(mutex_);
      job_ = std::move(job);
      jobThreads_ = std::min(count, threads_.size());
      busy_ = jobThreads_;
      ++round_;
    }
    wake_.notify_all();
  }
  void Join() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }

  // Joins on the way out of the scope that started the job, however it is
  // left: the job holds that scope's variables.
  class Joined {
   public:
    explicit Joined(WeekThreads& threads) : threads_(threads) {}
    ~Joined() { threads_.Join(); }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

   private:
    WeekThreads& threads_;
  };

 private:
  void Serve(std::size_t thread) {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || round_ != seen; });
        if (quit_) return;
        seen = round_;
        if (thread >= jobThreads_) continue;
      }
      job_(thread);
      {
        const std::lock_guard lock(mutex_);
        if (--busy_ > 0) continue;
      }
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  Job job_;
  std::size_t jobThreads_ = 0;
  std::size_t busy_ = 0;
  std::uint64_t round_ = 0;
  bool quit_ = false;
  std::vector<std::jthread> threads_;
};

// The one sync at the end of a headless run would otherwise wait for the
// disk to take the whole season: a hundred megabytes of box scores and films.
// A thread of its own syncs after each week instead, while the games go on;
// a sync asked for while one runs is made once it ends.
class AutoplayRunner::DiskCatchUp {
 public:
  DiskCatchUp() : thread_([this] { Serve(); }) {}
  ~DiskCatchUp() {
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
  }
  DiskCatchUp(const DiskCatchUp&) = delete;
  DiskCatchUp& operator=(const DiskCatchUp&) = delete;

  void Ask() {
    {
      const std::lock_guard lock(mutex_);
      asked_ = true;
    }
    wake_.notify_all();
  }

 private:
  void Serve() {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || asked_; });
        if (quit_) return;
        asked_ = false;
      }
      sys::SyncAll();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool quit_ = false;
  // Last, so that it starts once the rest is made and is joined first.
  std::jthread thread_;
};

AutoplayRunner::AutoplayRunner(GameEnvironmentOwner& owner, ProgramState& program, League& league, Prompt& prompt,
                               AutoplayListener* listener, bool headless)
    : program_(program),
      league_(league),
      prompt_(prompt),
      listener_(listener),
      headless_(headless),
      owner_(owner),
      instant_(owner.Computer()),
      host_(std::make_unique<RunnerHost>(instant_, listener)),
      env_(owner.MakeEnvironment(*host_, draws_, &prompt)),
      timeZones_(kTeamSlotCount + 1, -1),
      workerThreads_(MachineThreads()) {}

AutoplayRunner::AutoplayRunner(ProgramState& program, League& league, Prompt& prompt, AutoplayListener* listener,
                               bool headless)
    : program_(program),
      league_(league),
      prompt_(prompt),
      listener_(listener),
      headless_(headless),
      ownOwner_(std::make_unique<GameEnvironmentOwner>(program, league, prompt)),
      owner_(*ownOwner_),
      instant_(owner_.Computer()),
      host_(std::make_unique<RunnerHost>(instant_, listener)),
      env_(owner_.MakeEnvironment(*host_, draws_, &prompt)),
      timeZones_(kTeamSlotCount + 1, -1),
      workerThreads_(MachineThreads()) {}

AutoplayRunner::~AutoplayRunner() = default;

bool AutoplayRunner::SaveScheduleNow() {
  Schedule& schedule = league_.schedule;
  if (!schedule.Loaded) return false;
  return SaveSchedule(program_.setup.LeagueFolder, league_.teams.TeamCities, schedule, prompt_);
}

int AutoplayRunner::HomeTimeZone(int team) {
  if (team < 1 || team > kTeamSlotCount) return 0;
  int& zone = timeZones_[static_cast<std::size_t>(team)];
  if (zone < 0) {
    try {
      zone = ReadTeamMiscRecord(program_.setup.LeagueFolder, team).timeZone;
    } catch (const FileError&) {
      zone = 0;
    }
  }
  return zone;
}

std::string AutoplayRunner::GameName(int index) const {
  const ScheduleGame& game = league_.schedule.ScheduleGames.at(static_cast<std::size_t>(index - 1));
  const auto city = [&](int team) {
    return team >= 1 && team <= kTeamSlotCount ? league_.teams.TeamCities[team] : std::string();
  };
  return "week " + std::to_string(game.Week) + ", " + city(game.VisitorTeam) + " at " + city(game.HomeTeam);
}

std::string AutoplayRunner::NeedsGameScreenMessage(int index) const {
  return "The game of " + GameName(index) + " needs the game screen: autoplay stops before it.";
}

void AutoplayRunner::EndRun() {
  program_.AutoplayRunning = false;
  flags_.AutoplayPause = false;
  program_.GameInProgress = false;
  program_.GameStarted = false;
  if (!headless_) prompt_.Inform(kAllGamesPlayedMessage, kAllGamesPlayedMessage);
}

AutoplayStart AutoplayRunner::StartRequest() {
  if (flags_.JoinPending) {
    flags_.JoinPending = false;
    return AutoplayStart::Swallowed;
  }
  if (!played_.empty()) return HandOnPlayedGame();
  // A new game: its lineups, score and toss start empty, and the shared
  // coach and snap phases are joined to its environment, since the launch
  // may have played a game of its own since the last.
  program_.GameOver = false;
  program_.GameInProgress = true;
  flags_.GameSetupCancelled = false;
  if (game_ != nullptr) retired_.push_back(std::move(game_));
  game_ = TakeSpareGame();
  env_ = owner_.MakeEnvironment(*host_, draws_, &prompt_);
  flags_.AutoplayStopRequested = false;
  // A schedule that cannot take its marks cannot take a game's result
  // either: the run stops before it plays a game it could not keep.
  if (league_.schedule.Loaded && !SaveScheduleNow()) return StopAfterFailedSave();

  const auto& games = league_.schedule.ScheduleGames;
  const bool anyMarked =
      std::any_of(games.begin(), games.end(), [](const ScheduleGame& g) { return g.GameStatus == kGamePlayNext; });
  if (!anyMarked && !flags_.StartedByTimer) {
    // Nothing is played, so nothing is in progress either.
    program_.GameInProgress = false;
    prompt_.Inform(kNoGamesMarkedMessage, kNoGamesMarkedMessage);
    return AutoplayStart::NothingMarked;
  }

  program_.AutoplayRunning = true;
  flags_.ScheduleGameFlag = false;
  const int index = NextMarkedGame(league_.schedule, [this](int team) { return HomeTimeZone(team); });
  if (index == 0) {
    EndRun();
    return AutoplayStart::RunEnded;
  }
  if (PlaysSideBySide(index)) {
    const std::vector<int> order = WeekOrder(index);
    if (!order.empty()) return PlayWeek(order);
  }
  retired_.clear();
  SeedRandom(GameSeed(index));
  if (!PrepareScheduledGame(index)) {
    program_.AutoplayRunning = false;
    program_.GameInProgress = false;
    return AutoplayStart::TeamNotLoaded;
  }
  if (listener_ != nullptr) listener_->GameStarted(*game_, index);

  if (game_->prepared.AutoCoinToss) {
    SeedRandom(MixSeed(GameSeed(index)));
    QuickAutoLoadAndPlay();
    if (listener_ != nullptr) listener_->GameEnded(*game_, index);
    if (flags_.GameAbandoned) return AutoplayStart::Dropped;
    // A game whose saves failed was told by the end of the game and is
    // still marked: playing on would play it again and again.
    if (league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)].GameStatus == kGamePlayNext)
      return StopAfterFailedSave();
    return AutoplayStart::Played;
  }

  // The game screen takes this game over; the run ends here.
  program_.AutoplayRunning = false;
  if (headless_) {
    program_.GameInProgress = false;
    prompt_.Inform(NeedsGameScreenMessage(index), "Autoplay");
  }
  return AutoplayStart::NeedsGameScreen;
}

AutoplayStart AutoplayRunner::StopAfterFailedSave() {
  program_.AutoplayRunning = false;
  program_.GameInProgress = false;
  program_.InstantMode = false;
  flags_.AutoplayPause = false;
  return AutoplayStart::SaveFailed;
}

bool AutoplayRunner::NeedsGameScreen(const Game& game) const {
  const auto& coaches = game.situation.CoachControl;
  const bool bothComputer = coaches[1] == kAutoplayRunnerComputerCoach && coaches[2] == kAutoplayRunnerComputerCoach;
  return !bothComputer || !program_.setup.record.InstantDisplay();
}

bool AutoplayRunner::PrepareScheduledGame(int index) {
  flags_.CurrentGameIndex = index;
  flags_.ScheduleGameFlag = true;
  flags_.GameAbandoned = false;
  flags_.JoinPending = false;
  program_.AutoplayRunning = false;
  program_.GameOver = false;
  program_.GameStarted = false;
  program_.PlayoffGameFlag = false;
  program_.GameInProgress = true;

  // The two loads share one operation on the folder, which opens the team
  // files and lists the folder once for both; a folder that cannot even be
  // opened is left to each load, which reports why.
  std::optional<FolderSession> folder;
  try {
    folder.emplace(program_.setup.LeagueFolder);
  } catch (const FileError&) {
  }
  if (!LoadScheduledGame(*game_, index, folder ? &*folder : nullptr, prompt_, league_.rules)) return false;
  program_.ScreenMode = "GAME";
  program_.AutoplayRunning = true;
  return true;
}

bool AutoplayRunner::LoadScheduledGame(Game& game, int index, FolderSession* folder, Prompt& prompt,
                                       LeagueRulesRecord& rules, bool dropOnFailure, std::vector<HandedOnGamePlan>* planWrites,
                                       FormulaDraws* draws) {
  ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  GameSituation& situation = game.situation;
  situation.GameType = GameTypeCode::League;
  situation.CoachControl[1] = CoachCode(scheduled.VisitorCoach);
  situation.CoachControl[2] = CoachCode(scheduled.HomeCoach);
  if (program_.InternetHost) {
    scheduled.VisitorCoach = std::string(1, kAutoplayRunnerHumanCoach);
    scheduled.HomeCoach = std::string(1, kAutoplayRunnerHumanCoach);
    situation.CoachControl[1] = kAutoplayRunnerHumanCoach;
    situation.CoachControl[2] = kAutoplayRunnerHumanCoach;
  }
  game.modes.InstantMode = false;
  game.prepared.AutoCoinToss = !NeedsGameScreen(game);

  // Both teams, visitor first, with their lineups.
  const std::array<int, 3> teams = {0, scheduled.VisitorTeam, scheduled.HomeTeam};
  for (int s = 1; s <= 2; ++s) {
    const bool computer = situation.CoachControl[s] == kAutoplayRunnerComputerCoach;
    TeamLoadContext context{program_.setup.LeagueFolder, rules, league_.teams.TeamCities, program_.parks,
                            program_.eraTables,          prompt};
    context.folder = folder;
    context.gameInProgress = true;
    context.computerCoached = computer;
    context.sideDroppedOnFailure = dropOnFailure;
    context.planWrites = planWrites;
    if (!LoadTeam(game.Side(s), teams[static_cast<std::size_t>(s)], context)) return false;
    LineupBuildContext build;
    build.gameInProgress = true;
    build.leagueGame = true;
    build.computerCoached = computer;
    BuildGameLineups(game.Side(s), build);
    LineupFillSituation fill;
    fill.gameInProgress = true;
    fill.computerCoached = computer;
    AutofillLineups(game.Side(s), fill);
  }
  timeZones_[static_cast<std::size_t>(scheduled.HomeTeam)] = game.Side(2).misc.timeZone;

  // The home park, and its weather for the game's month.
  const int park = WeatherParkNumber(program_.parks, game.Side(2).team.parkNumber);
  const TeamRecord& home = game.Side(2).team;
  const int bucket = MonthBucketOf(MonthIndexOf(GameMonth(home.won + home.lost + home.tied)));
  ApplyWeather(game, park,
               SetWeather(program_.parks.Park(park), bucket, false, draws != nullptr ? *draws : draws_));
  game.tables.ScheduleGameFlag = "Y";
  game.tables.CurrentGameIndex = index;
  game.tables.ScheduleWeekday = scheduled.Weekday;
  return true;
}

void AutoplayRunner::QuickAutoLoadAndPlay() {
  Game& game = *game_;
  const int index = flags_.CurrentGameIndex;
  if (index == 0) return;
  flags_.NowPlayingLive = false;
  flags_.AutoplayFinishGame = false;
  flags_.ScheduleGameFlag = true;
  StartInstantGame(game, *env_, program_, draws_);
  GameFlow flow(game, *env_);
  SetPlaybox(flow);

  program_.GameStarted = true;
  const ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  flags_.CurrentWeek = scheduled.Week;
  game.tables.CurrentWeek = scheduled.Week;
}

std::uint64_t AutoplayRunner::GameSeed(int index) {
  // The run's first draw: the program's seed decides the run, and a game's
  // draws do not hang on the games played before it.
  if (!runSeed_) {
    const auto half = [] { return static_cast<std::uint64_t>(RandomReal() * 4294967296.0); };
    const std::uint64_t high = half();
    runSeed_ = (high << 32) | half();
  }
  return MixSeed(*runSeed_ ^ static_cast<std::uint64_t>(index));
}

bool AutoplayRunner::PlaysSideBySide(int index) const {
  if (listener_ != nullptr && listener_->FollowsLive()) return false;
  const ScheduleGame& game = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  return !program_.InternetHost && program_.setup.record.InstantDisplay() &&
         CoachCode(game.VisitorCoach) == kAutoplayRunnerComputerCoach &&
         CoachCode(game.HomeCoach) == kAutoplayRunnerComputerCoach;
}

std::vector<int> AutoplayRunner::WeekOrder(int first) {
  // The marked games of the week in the order the start requests would take
  // them, up to the first that shares a team with one before it or needs
  // the game screen.
  const auto& games = league_.schedule.ScheduleGames;
  const int week = games[static_cast<std::size_t>(first - 1)].Week;
  std::vector<std::pair<int, int>> keyed;
  for (int index = 1; index <= league_.schedule.ScheduleGameCount(); ++index) {
    const ScheduleGame& game = games[static_cast<std::size_t>(index - 1)];
    if (game.GameStatus == kGamePlayNext && game.Week == week)
      keyed.emplace_back(AutoplayOrderKey(game, HomeTimeZone(game.HomeTeam)), index);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> order;
  std::set<int> teams;
  for (const auto& [key, index] : keyed) {
    const ScheduleGame& game = games[static_cast<std::size_t>(index - 1)];
    if (!PlaysSideBySide(index) || !teams.insert(game.VisitorTeam).second || !teams.insert(game.HomeTeam).second) break;
    order.push_back(index);
  }
  if (order.empty() || order.front() != first) return {};
  return order;
}

AutoplayStart AutoplayRunner::PlayWeek(const std::vector<int>& order) {
  program_.GameInProgress = true;
  const std::size_t threads = std::min(order.size(), static_cast<std::size_t>(workerThreads_));
  if (threads > 1 && (weekThreads_ == nullptr || weekThreads_->Count() < threads))
    weekThreads_ = std::make_unique<WeekThreads>(static_cast<std::size_t>(workerThreads_));
  // The week's games are prepared with the norms as the week began. The
  // loads write nothing the norms read (only game plans), so the norms are
  // the same taken before them; nothing changes the owner's norms before the
  // next week. The teams saved last week are read again by every thread.
  const auto spread = [&](std::size_t count, const std::function<void(std::size_t)>& each) {
    std::atomic<std::size_t> next{0};
    std::mutex failedMutex;
    std::exception_ptr failed;
    const auto take = [&](std::size_t) {
      try {
        for (std::size_t i = next++; i < count; i = next++) each(i);
      } catch (...) {
        const std::lock_guard lock(failedMutex);
        if (!failed) failed = std::current_exception();
      }
    };
    {
      weekThreads_->Start(threads, take);
      const WeekThreads::Joined joined(*weekThreads_);
      take(threads);
    }
    if (failed) std::rethrow_exception(failed);
  };
  const LeagueNorms& norms = threads > 1 ? owner_.Norms().Get(spread) : owner_.Norms().Get();
  // A team load raises a season shorter than four games in the rules the
  // games read: the loads run side by side, each thread on a copy of the
  // rules, only when no load can.
  const bool loadBeside = threads > 1 && league_.rules.GamesPerSeason >= kShortestSeasonALoadKeeps;
  const auto teamNotLoaded = [&] {
    flags_.CurrentGameIndex = order.front();
    program_.AutoplayRunning = false;
    program_.GameInProgress = false;
    return AutoplayStart::TeamNotLoaded;
  };

  std::vector<std::unique_ptr<WeekGame>> week(order.size());
  std::size_t loaded = 0;
  if (!loadBeside) {
    // Every team of the week is loaded on this thread, before any game of
    // it is played, in one operation on the folder.
    std::optional<FolderSession> folder;
    try {
      folder.emplace(program_.setup.LeagueFolder);
    } catch (const FileError&) {
    }
    ScriptedPrompt quiet;
    const auto loadNext = [&] {
      const int index = order[loaded];
      auto game = std::make_unique<WeekGame>();
      game->index = index;
      game->seed = GameSeed(index);
      game->game = TakeSpareGame();
      SeedRandom(game->seed);
      // A team of a later game that cannot be loaded ends the week before
      // it; its own start request tries again and tells why.
      Prompt& told = loaded == 0 ? prompt_ : static_cast<Prompt&>(quiet);
      if (!LoadScheduledGame(*game->game, index, folder ? &*folder : nullptr, told, league_.rules, true)) return false;
      week[loaded++] = std::move(game);
      return true;
    };
    if (!loadNext()) return teamNotLoaded();
    while (loaded < order.size() && loadNext()) {
    }
  } else {
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      week[slot] = std::make_unique<WeekGame>();
      week[slot]->index = order[slot];
      week[slot]->seed = GameSeed(order[slot]);
    }
  }

  // On more than one thread each has a second lane, to play its next game on
  // while this thread saves the last.
  const std::size_t lanesEach = threads > 1 ? 2 : 1;
  // Loading beside the others, this thread plays the week's first game on a
  // lane of its own: it would only wait for that game before its first save.
  const std::size_t laneCount = threads * lanesEach + (loadBeside ? 1 : 0);
  while (lanes_.size() < laneCount) lanes_.push_back(std::make_unique<Lane>(program_, league_));
  for (std::size_t t = 0; t < laneCount; ++t) lanes_[t]->held = false;
  // The league's norms are large: each thread copies them into its own
  // lanes, rather than this thread into all of them while the rest wait.
  const auto takeNorms = [&](std::size_t thread) {
    for (std::size_t k = 0; k < lanesEach; ++k)
      lanes_[thread * lanesEach + k]->owner.Norms() = LeagueNormsCache(norms);
  };

  // The saves are made on this thread, one at a time in the order of the
  // schedule; their syncs wait for the end of the week (below).
  bool stopped = false;
  std::exception_ptr loadError;
  std::size_t plansWritten = order.size();
  if (threads == 1) {
    retired_.clear();
    takeNorms(0);
    const DeferredSyncScope quiet(DeferredSyncScope::AtEnd::NoSync);
    for (std::size_t slot = 0; slot < loaded; ++slot) {
      WeekGame& game = *week[slot];
      try {
        PlayOnLane(*lanes_[0], game);
      } catch (...) {
        game.error = std::current_exception();
      }
      SaveInTurn(game, slot, stopped);
    }
  } else {
    WeekTurns turns(order.size());
    if (!loadBeside) turns.Loaded(loaded, true);
    // Beside each other the threads load every game of the week, each with
    // an operation on the folder of its own, before any game is saved: a
    // load reads no file a save of the week changes. A game is played once
    // it and the games before it are loaded. What a load would write (game
    // plans) is written by this thread once all are loaded, before the
    // first save.
    std::vector<LeagueRulesRecord> rules(loadBeside ? threads + 1 : 0, league_.rules);
    std::atomic<std::size_t> nextLoad{1};
    // The loads beside each other take the games made last week in turn.
    std::vector<std::unique_ptr<Game>> spares;
    if (loadBeside) spares = std::exchange(spareGames_, {});
    std::atomic<std::size_t> nextSpare{0};
    const auto loadOne = [&](std::size_t slot, FolderSession* folder, Prompt& told, LeagueRulesRecord& rulesCopy) {
      WeekGame& game = *week[slot];
      GameDraws draws;
      try {
        const std::size_t spare = nextSpare++;
        game.game = spare < spares.size() && spares[spare] != nullptr ? std::move(spares[spare])
                                                                      : std::make_unique<Game>();
        SeedRandom(game.seed);
        game.loaded =
            LoadScheduledGame(*game.game, game.index, folder, told, rulesCopy, true, &game.planWrites, &draws);
      } catch (...) {
        game.loadError = std::current_exception();
      }
      turns.LoadFinished(slot, game.loaded);
    };
    const auto loadTheRest = [&](std::optional<FolderSession>& folder, LeagueRulesRecord& rulesCopy) {
      try {
        if (!folder) folder.emplace(program_.setup.LeagueFolder);
      } catch (...) {
      }
      ScriptedPrompt quiet;
      for (std::size_t slot = nextLoad++; slot < week.size(); slot = nextLoad++)
        loadOne(slot, folder ? &*folder : nullptr, quiet, rulesCopy);
      folder.reset();
      turns.LoadsDone();
    };
    std::atomic<std::size_t> next{loadBeside ? 1U : 0U};
    // The games handed on since the last week are freed by the threads once
    // they have played, while this thread saves the week's last games.
    std::vector<std::unique_ptr<Game>> toFree = std::move(retired_);
    retired_.clear();
    std::atomic<std::size_t> nextFree{0};
    // A new game is large to make too: the threads make the next week's
    // (and the next start request's) once they have played.
    std::vector<std::unique_ptr<Game>> made(order.size() + 1);
    std::atomic<std::size_t> nextMade{0};
    const auto work = [&](std::size_t thread) {
      takeNorms(thread);
      if (loadBeside) {
        std::optional<FolderSession> folder;
        loadTheRest(folder, rules[thread + 1]);
      }
      std::size_t played = 0;
      for (std::size_t slot = next++; slot < week.size() && turns.WaitLoaded(slot); slot = next++) {
        Lane& lane = *lanes_[thread * lanesEach + played++ % lanesEach];
        turns.Hold(lane);
        WeekGame& game = *week[slot];
        try {
          PlayOnLane(lane, game);
        } catch (...) {
          game.error = std::current_exception();
        }
        turns.Played(slot);
      }
      for (std::size_t k = nextFree++; k < toFree.size(); k = nextFree++) toFree[k].reset();
      for (std::size_t k = nextMade++; k < made.size(); k = nextMade++) made[k] = std::make_unique<Game>();
    };
    weekThreads_->Start(threads, work);
    std::optional<WeekThreads::Joined> pool(std::in_place, *weekThreads_);
    if (loadBeside) {
      // The first game's load tells this thread's prompt why it failed; a
      // later game that cannot be loaded ends the week before it, and its
      // own start request tries again and tells why.
      try {
        std::optional<FolderSession> folder;
        try {
          folder.emplace(program_.setup.LeagueFolder);
        } catch (const FileError&) {
        }
        loadOne(0, folder ? &*folder : nullptr, prompt_, rules[0]);
        if (week[0]->loaded) {
          // The folder's operation ends with the load, not with the game.
          folder.reset();
          Lane& lane = *lanes_[threads * lanesEach];
          try {
            lane.owner.Norms() = LeagueNormsCache(norms);
            PlayOnLane(lane, *week[0]);
          } catch (...) {
            week[0]->error = std::current_exception();
          }
          turns.Played(0);
          turns.LoadsDone();
        } else {
          loadTheRest(folder, rules[0]);
        }
      } catch (...) {
        if (!week[0]->loadError) week[0]->loadError = std::current_exception();
      }
      turns.WaitLoadsDone(threads + 1);
      while (loaded < week.size() && week[loaded]->loaded) ++loaded;
      if (loaded < week.size() && week[loaded]->loadError) {
        loadError = week[loaded]->loadError;
        stopped = true;
      }
      turns.Loaded(loaded, true);
      if (loaded == 0) {
        pool.reset();
        if (loadError) std::rethrow_exception(loadError);
        return teamNotLoaded();
      }
      // The games from the first whose plans could not be written are played
      // (the lanes may have begun them) but not saved.
      plansWritten = WriteHandedOnPlans(week, loaded);
    }
    const DeferredSyncScope quiet(DeferredSyncScope::AtEnd::NoSync);
    for (std::size_t slot = 0; slot < loaded; ++slot) {
      if (slot == plansWritten) stopped = true;
      turns.WaitPlayed(slot);
      WeekGame& game = *week[slot];
      SaveInTurn(game, slot, stopped);
      if (game.lane != nullptr) turns.Release(*game.lane);
    }
    pool.reset();
    spareGames_ = std::move(made);
  }
  week.resize(loaded);
  if (plansWritten == 0) return teamNotLoaded();
  // One sync for the week's saves, unless this thread's run syncs once at
  // its own end.
  { const DeferredSyncScope weekEnd(DeferredSyncScope::AtEnd::Sync); }
  if (diskCatchUp_ != nullptr) diskCatchUp_->Ask();
  if (loadError) std::rethrow_exception(loadError);
  for (const auto& game : week)
    if (game->error) std::rethrow_exception(game->error);

  // The saved games, and the first whose save failed, are handed on one by
  // one; a game left unsaved by a stop stays marked.
  for (auto& game : week) {
    if (!game->saveRan) break;
    const bool kept =
        league_.schedule.ScheduleGames[static_cast<std::size_t>(game->index - 1)].GameStatus != kGamePlayNext;
    played_.push_back(std::move(game));
    if (!kept) break;
  }
  if (played_.empty()) {
    program_.GameInProgress = false;
    program_.AutoplayRunning = false;
    return AutoplayStart::Dropped;
  }
  return HandOnPlayedGame();
}

std::size_t AutoplayRunner::WriteHandedOnPlans(const std::vector<std::unique_ptr<WeekGame>>& week,
                                               std::size_t loaded) {
  // Each game's plans are committed on their own, as its loads would have
  // committed them; a game whose plans cannot be written counts as not
  // loaded, and ends the week before it.
  std::optional<FolderSession> folder;
  for (std::size_t slot = 0; slot < loaded; ++slot) {
    const WeekGame& game = *week[slot];
    if (game.planWrites.empty()) continue;
    try {
      if (!folder) folder.emplace(program_.setup.LeagueFolder);
      for (const HandedOnGamePlan& written : game.planWrites) WriteGamePlan(*folder, written.team, written.plan);
      folder->Commit();
    } catch (const FileError& e) {
      if (folder) folder->Discard();
      if (slot == 0) {
        prompt_.Inform("Team " + std::to_string(game.planWrites.front().team) + " could not be loaded: " + e.what(),
                       "Load Team");
      }
      return slot;
    }
  }
  return loaded;
}

void AutoplayRunner::PlayOnLane(Lane& lane, WeekGame& week) {
  Game& game = *week.game;
  week.lane = &lane;
  lane.prompt.ClearHistory();
  // The save waits for its turn, which another thread may give it: the lane
  // works out all the end of the game takes from the game alone, draws
  // included, and leaves the rest to the save.
  lane.owner.SetFinishGame([&week](GameFlow& flow) {
    week.reachedEnd = true;
    week.endOfGame = PrepareEndOfGame(flow);
    week.modesAtEnd = flow.game.modes;
  });
  SeedRandom(MixSeed(week.seed));
  week.env = lane.owner.MakeEnvironment(lane.host, lane.draws, &lane.prompt);
  StartInstantGame(game, *week.env, lane.program, lane.draws);
  GameFlow flow(game, *week.env);
  SetPlaybox(flow);
  week.modesAfterBox = game.modes;
}

void AutoplayRunner::SaveInTurn(WeekGame& week, std::size_t slot, bool& stopped) {
  // A save that fails, a game that never reached its end, or a stop asked
  // for leaves the games after it unsaved. The first game is the current
  // one: a stop comes after it.
  const bool go = !stopped && week.reachedEnd && !week.error &&
                  (slot == 0 || listener_ == nullptr || !listener_->StopRequested());
  bool kept = false;
  if (go) {
    Game& game = *week.game;
    game.modes = week.modesAtEnd;
    try {
      GameFlow flow(game, *week.env);
      CommitEndOfGame(flow, std::move(week.endOfGame));
      kept = league_.schedule.ScheduleGames[static_cast<std::size_t>(week.index - 1)].GameStatus != kGamePlayNext;
      week.saveRan = true;
    } catch (...) {
      week.error = std::current_exception();
    }
    // What the play box sets once the end of the game has run.
    game.modes.InstantMode = week.modesAfterBox.InstantMode;
    game.modes.GameStarted = week.modesAfterBox.GameStarted;
  }
  if (!kept) stopped = true;
  if (week.lane != nullptr) {
    week.tallies = TakeTallies(week.lane->program);
    week.plays = std::exchange(week.lane->owner.Tallies(), {});
    week.snaps = std::exchange(week.lane->owner.SnapCounts(), {});
    week.told = week.lane->prompt.History();
  }
  week.env.reset();
}

std::unique_ptr<Game> AutoplayRunner::TakeSpareGame() {
  while (!spareGames_.empty()) {
    std::unique_ptr<Game> game = std::move(spareGames_.back());
    spareGames_.pop_back();
    if (game != nullptr) return game;
  }
  return std::make_unique<Game>();
}

AutoplayStart AutoplayRunner::HandOnPlayedGame() {
  const std::unique_ptr<WeekGame> played = std::move(played_.front());
  played_.pop_front();
  const int index = played->index;
  // A game is large: freeing it is left to the threads of the next week.
  if (game_ != nullptr) retired_.push_back(std::move(game_));
  game_ = std::move(played->game);
  env_ = owner_.MakeEnvironment(*host_, draws_, &prompt_);
  flags_.CurrentGameIndex = index;
  flags_.ScheduleGameFlag = true;
  flags_.GameAbandoned = false;
  flags_.JoinPending = false;
  flags_.GameSetupCancelled = false;
  flags_.NowPlayingLive = false;
  flags_.AutoplayFinishGame = false;
  program_.PlayoffGameFlag = false;
  program_.ScreenMode = "GAME";
  AddTallies(program_, played->tallies);
  AddPlayTallies(owner_.Tallies(), played->plays);
  AddSnapCounts(owner_.SnapCounts(), played->snaps);
  for (const auto& shown : played->told) prompt_.Inform(shown.text, shown.title);
  if (listener_ != nullptr) listener_->GameStarted(*game_, index);
  PublishGameFlags(*game_, program_);
  program_.AutoplayRunning = true;
  program_.GameStarted = true;
  const ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  flags_.CurrentWeek = scheduled.Week;
  game_->tables.CurrentWeek = scheduled.Week;
  if (listener_ != nullptr) listener_->GameEnded(*game_, index);
  if (scheduled.GameStatus == kGamePlayNext) {
    played_.clear();
    return StopAfterFailedSave();
  }
  return AutoplayStart::Played;
}

void AutoplayRunner::HandOnSavedGames() {
  while (!played_.empty()) HandOnPlayedGame();
}

void AutoplayRunner::SetWorkerThreads(int threads) { workerThreads_ = std::clamp(threads, 1, kMostWorkerThreads); }

std::optional<AutoplayStart> AutoplayRunner::TimerTick() {
  if (flags_.AutoplayPause || flags_.AutoplayFinishGame || !program_.AutoplayRunning || flags_.GameAbandoned)
    return std::nullopt;
  program_.AutoplayRunning = false;
  if (flags_.AutoplayStopRequested) return std::nullopt;
  flags_.StartedByTimer = true;
  return StartRequest();
}

void AutoplayRunner::ClearMarks() {
  for (ScheduleGame& game : league_.schedule.ScheduleGames)
    if (game.GameStatus == kGamePlayNext) game.GameStatus = kGameUnplayed;
}

void AutoplayRunner::Pause() {
  // The week's games saved before the pause are told first.
  HandOnSavedGames();
  flags_.ScheduleGameFlag = false;
  program_.AutoplayRunning = false;
  program_.InstantMode = false;
  flags_.AutoplayStopRequested = true;
  program_.GameInProgress = false;
  program_.PlayoffGameFlag = false;
  program_.GameStarted = false;
  if (game_ != nullptr) game_->prepared.AutoCoinToss = false;
  SaveScheduleNow();
}

void AutoplayRunner::Exit() {
  flags_.GameAbandoned = true;
  if (game_ != nullptr) game_->modes.AutoplayExitRequested = 1;
  program_.NewsRebuildPending = true;
  program_.GameInProgress = false;
  program_.AutoplayRunning = true;
  flags_.ScheduleGameFlag = false;
  flags_.StartedByTimer = false;
  flags_.AutoplayStopRequested = true;
  program_.ScreenMode.clear();
  ClearMarks();
  SaveScheduleNow();
  flags_.AutoplayPause = false;
}

bool AutoplayRunner::Cancel() {
  if (flags_.AutoplayPause) return false;
  HandOnSavedGames();
  program_.InstantMode = false;
  program_.NewsRebuildPending = true;
  flags_.AutoplayPause = false;
  flags_.AutoplayFinishGame = false;
  program_.GameInProgress = false;
  program_.AutoplayRunning = false;
  ClearMarks();
  SaveScheduleNow();
  flags_.ScheduleGameFlag = false;
  UnloadAutoPlayStuff();
  flags_.AutoplayNextPlay = false;
  return true;
}

void AutoplayRunner::Finish() { flags_.AutoplayFinishGame = true; }

bool AutoplayRunner::Join() {
  if (game_ == nullptr) return false;
  Game& game = *game_;
  GameSituation& s = game.situation;
  const bool decided = s.Quarter > 3 && game.marks.QuarterEnded == 1 && s.Score[1] != s.Score[2];
  if (decided) return false;
  program_.AutoplayRunning = false;
  flags_.JoinPending = true;
  s.CoachControl[1] = kAutoplayRunnerHumanCoach;
  s.CoachControl[2] = kAutoplayRunnerHumanCoach;
  const int index = flags_.CurrentGameIndex;
  if (index >= 1 && index <= league_.schedule.ScheduleGameCount()) {
    ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    scheduled.VisitorCoach = std::string(1, kAutoplayRunnerHumanCoach);
    scheduled.HomeCoach = std::string(1, kAutoplayRunnerHumanCoach);
  }
  game.modes.InstantMode = false;
  program_.InstantMode = false;
  game.prepared.AutoCoinToss = false;
  game.modes.GameStarted = true;
  program_.GameStarted = true;
  // Joining leaves the down as the play left it.
  return true;
}

void SaveScheduleAndLeaders(const ProgramState& program, League& league, Prompt& prompt) {
  if (league.schedule.Loaded)
    SaveSchedule(program.setup.LeagueFolder, league.teams.TeamCities, league.schedule, prompt);
  // Only a table read from this folder is the league's: one never read
  // would replace the leaders with an empty table.
  const LeagueLeaders& leaders = league.leaders;
  if (!leaders.read || leaders.folder != program.setup.LeagueFolder) return;
  try {
    FolderSession season(program.setup.LeagueFolder);
    StageLeagueLeaders(season, leaders.record);
    season.Commit();
  } catch (const FileError& e) {
    prompt.Inform(std::string("FbLeaders could not be saved: ") + e.what(), "Autoplay");
  }
}

void AutoplayRunner::UnloadAutoPlayStuff() { SaveScheduleAndLeaders(program_, league_, prompt_); }

AutoplayRunner::HeadlessRun AutoplayRunner::RunHeadless() {
  DeferredSyncScope sync;
  diskCatchUp_ = std::make_unique<DiskCatchUp>();
  HeadlessRun run;
  flags_.StartedByTimer = false;
  std::optional<AutoplayStart> outcome = StartRequest();
  while (outcome) {
    run.last = *outcome;
    if (*outcome != AutoplayStart::Played) break;
    ++run.played;
    outcome = TimerTick();
  }
  UnloadAutoPlayStuff();
  // A sync under way ends before the run's own.
  diskCatchUp_.reset();
  return run;
}

}  // namespace fb
