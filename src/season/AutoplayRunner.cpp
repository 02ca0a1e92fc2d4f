#include "season/AutoplayRunner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "roster/LineupAutofill.h"
#include "season/WeatherDraw.h"
#include "store/FormationLineups.h"
#include "store/LeagueLeadersFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr int kWeekWeight = 100000;
constexpr int kNoKeyYet = 9999999;
constexpr char kComputerCoach = 'C';
constexpr char kHumanCoach = 'H';

// By `WeekdayCode` 0..7: a week runs Wednesday, Thursday, Friday, Saturday,
// undated games, Sunday, Monday, Tuesday.
constexpr std::array<int, 8> kWeekdayOffsets = {400, 500, 600, 700, 10, 100, 200, 300};

char CoachCode(const std::string& code) {
  if (code.empty()) return kComputerCoach;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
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
class AutoplayRunner::RunnerHost final : public GameHost {
 public:
  RunnerHost(InstantHost& instant, AutoplayListener* listener) : instant_(instant), listener_(listener) {}

  void CallOffense(Game& game, PlayBoxCode box) override { instant_.CallOffense(game, box); }
  void CallDefense(Game& game, PlayBoxCode box) override { instant_.CallDefense(game, box); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override {
    return instant_.ChooseSpecialTeams(game, panel);
  }
  AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) override {
    return instant_.AskAudible(game, offer);
  }
  bool AskDefenseTimeout(const Game& game, int side) override { return instant_.AskDefenseTimeout(game, side); }
  PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) override {
    return instant_.DecidePenalty(game, question);
  }
  bool AskChallenge(const Game& game, const ChallengeQuestion& question) override {
    return instant_.AskChallenge(game, question);
  }
  CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) override {
    return instant_.ChooseCoinToss(game, question);
  }
  SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) override {
    return instant_.ChooseSecondHalf(game, chooser);
  }
  bool AskOvertime(const Game& game, const OvertimeQuestion& question) override {
    return instant_.AskOvertime(game, question);
  }
  AutoplayResume PauseAutoplay(const Game& game) override { return instant_.PauseAutoplay(game); }
  void Pace(PaceKind kind, int milliseconds) override { instant_.Pace(kind, milliseconds); }
  void UpdateNowPlaying(Game& game) override {
    if (listener_ != nullptr) listener_->NowPlaying(game);
  }

 private:
  InstantHost& instant_;
  AutoplayListener* listener_;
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
      timeZones_(kTeamSlotCount + 1, -1) {}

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
      timeZones_(kTeamSlotCount + 1, -1) {}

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
  // A new game: its lineups, score and toss start empty, and the shared
  // coach and snap phases are joined to its environment, since the launch
  // may have played a game of its own since the last.
  program_.GameOver = false;
  program_.GameInProgress = true;
  flags_.GameSetupCancelled = false;
  game_ = std::make_unique<Game>();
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
  if (!PrepareScheduledGame(index)) {
    program_.AutoplayRunning = false;
    program_.GameInProgress = false;
    return AutoplayStart::TeamNotLoaded;
  }
  if (listener_ != nullptr) listener_->GameStarted(*game_, index);

  if (game_->prepared.AutoCoinToss) {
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

bool AutoplayRunner::NeedsGameScreen() const {
  const auto& coaches = game_->situation.CoachControl;
  const bool bothComputer = coaches[1] == kComputerCoach && coaches[2] == kComputerCoach;
  return !bothComputer || !program_.setup.record.InstantDisplay();
}

bool AutoplayRunner::PrepareScheduledGame(int index) {
  Game& game = *game_;
  ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  flags_.CurrentGameIndex = index;
  flags_.ScheduleGameFlag = true;
  flags_.GameAbandoned = false;
  flags_.JoinPending = false;
  program_.AutoplayRunning = false;
  program_.GameOver = false;
  program_.GameStarted = false;
  program_.PlayoffGameFlag = false;

  GameSituation& situation = game.situation;
  situation.GameType = GameTypeCode::League;
  situation.CoachControl[1] = CoachCode(scheduled.VisitorCoach);
  situation.CoachControl[2] = CoachCode(scheduled.HomeCoach);
  if (program_.InternetHost) {
    scheduled.VisitorCoach = std::string(1, kHumanCoach);
    scheduled.HomeCoach = std::string(1, kHumanCoach);
    situation.CoachControl[1] = kHumanCoach;
    situation.CoachControl[2] = kHumanCoach;
  }
  game.modes.InstantMode = false;
  game.prepared.AutoCoinToss = !NeedsGameScreen();
  program_.GameInProgress = true;

  // Both teams, visitor first, with their lineups. The two loads share one
  // operation on the folder, which opens the team files and lists the folder
  // once for both; a folder that cannot even be opened is left to each load,
  // which reports why.
  std::optional<FolderSession> folder;
  try {
    folder.emplace(program_.setup.LeagueFolder);
  } catch (const FileError&) {
  }
  const std::array<int, 3> teams = {0, scheduled.VisitorTeam, scheduled.HomeTeam};
  for (int s = 1; s <= 2; ++s) {
    const bool computer = situation.CoachControl[s] == kComputerCoach;
    TeamLoadContext context{program_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, program_.parks,
                            program_.eraTables,          prompt_};
    context.folder = folder ? &*folder : nullptr;
    context.gameInProgress = true;
    context.computerCoached = computer;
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
  program_.ScreenMode = "GAME";
  const int park = WeatherParkNumber(program_.parks, game.Side(2).team.parkNumber);
  const TeamRecord& home = game.Side(2).team;
  const int bucket = MonthBucketOf(MonthIndexOf(GameMonth(home.won + home.lost + home.tied)));
  ApplyWeather(game, park, SetWeather(program_.parks.Park(park), bucket, false, draws_));
  game.tables.ScheduleGameFlag = "Y";
  game.tables.CurrentGameIndex = index;
  game.tables.ScheduleWeekday = scheduled.Weekday;
  program_.AutoplayRunning = true;
  return true;
}

void AutoplayRunner::QuickAutoLoadAndPlay() {
  Game& game = *game_;
  const int index = flags_.CurrentGameIndex;
  if (index == 0) return;
  flags_.NowPlayingLive = false;
  flags_.AutoplayFinishGame = false;

  program_.AutoplayRunning = true;
  game.modes.GameOver = false;
  game.prepared.AutoCoinToss = true;
  game.modes.InstantMode = true;
  program_.InstantMode = true;
  flags_.ScheduleGameFlag = true;
  game.situation.CoachControl[1] = kComputerCoach;
  game.situation.CoachControl[2] = kComputerCoach;
  program_.GameInProgress = true;

  ClearPlayResultState(game);
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
  const int park = game.weather.StadiumIndex;
  StartQuickAutoplayGame(game, *env_, [&](std::string_view month) {
    const int bucket = MonthBucketOf(MonthIndexOf(month));
    ApplyWeather(game, park, SetWeather(program_.parks.Park(park), bucket, false, draws_));
  });
  GameFlow flow(game, *env_);
  SetPlaybox(flow);

  program_.GameStarted = true;
  const ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
  flags_.CurrentWeek = scheduled.Week;
  game.tables.CurrentWeek = scheduled.Week;
}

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
  s.CoachControl[1] = kHumanCoach;
  s.CoachControl[2] = kHumanCoach;
  const int index = flags_.CurrentGameIndex;
  if (index >= 1 && index <= league_.schedule.ScheduleGameCount()) {
    ScheduleGame& scheduled = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    scheduled.VisitorCoach = std::string(1, kHumanCoach);
    scheduled.HomeCoach = std::string(1, kHumanCoach);
  }
  game.modes.InstantMode = false;
  program_.InstantMode = false;
  game.prepared.AutoCoinToss = false;
  game.modes.GameStarted = true;
  program_.GameStarted = true;
  s.Down -= 1;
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
  return run;
}

}  // namespace fb
